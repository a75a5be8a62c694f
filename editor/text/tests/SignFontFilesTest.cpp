// Sign-font glyph files: the bytes the save writes under both decimal separators, reading
// hand-built files (commas, blanks, flags, truncation), the file name and the folder rule.
#include "editor/core/EditorTestSupport.h"
#include "editor/core/Globals.h"
#include "editor/options/formOptionen.h"
#include "editor/text/SignFontFiles.h"
#include "platform/vb/VbError.h"

#include <gtest/gtest.h>

namespace {

using namespace Zeichensatzdateien;

class SignFontFilesTest : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        folder = DataDir() + "/glyphs";
        std::filesystem::create_directories(folder);
    }
    std::string Folder() const { return folder; }
    int ErrorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const vb::VbError& e) {
            return e.Number();
        }
        return 0;
    }
    std::string folder;
};

// The glyph of a small "L": two lit strokes on the 500 grid, one point between grid lines.
GlyphEntwurf MusterL() {
    GlyphEntwurf e;
    e.PunktHinzufuegen(1000, 9000, false, 500);
    e.PunktHinzufuegen(1240, 1800, true, 500);  // snaps to (1000, 2000)
    e.PunktHinzufuegen(1760, 1000, true, 500);  // snaps to (2000, 1000)
    return e;
}

TEST_F(SignFontFilesTest, SaveWritesTheExactTextUnderEitherSeparator) {
    struct Row {
        char separator;
        double raster;
        std::string expected;
    };
    const std::string lines =
        " 2000 \r\n"  // advance: largest X 2000 - smallest 1000 + 1000
        " 1000 \r\n 9000 \r\n 0 \r\n"
        " 1000 \r\n 2000 \r\n 16777215 \r\n"
        " 2000 \r\n 1000 \r\n 16777215 \r\n"
        " 2000 \r\n 4500 \r\n 0 \r\n";  // the closing dark point at (largest X, 4500)
    const Row rows[] = {{'.', 500, lines}, {',', 500, lines}};
    for (const Row& r : rows) {
        vb::SetDecimalSeparator(r.separator);
        GlyphEntwurf e = MusterL();
        const std::string file = GlyphDateiName(Folder(), 'L');
        GlyphSpeichern(file, e, r.raster);
        EXPECT_EQ(editortest::ReadFile(Folder() + "/76.sgn"), r.expected) << r.separator;
        EXPECT_EQ(e.Punkte.size(), 4u);
    }
    // A grid of 250 gives fractions: 12.5 is printed with the locale's separator.
    for (char separator : {',', '.'}) {
        vb::SetDecimalSeparator(separator);
        SignGlyph g;
        g.Vorschub = 1500;
        g.Punkte = {{12.5, -250, true}};
        EXPECT_EQ(GlyphText(g), std::string(" 1500 \r\n 12") + separator + "5 \r\n-250 \r\n 16777215 \r\n");
    }
}

TEST_F(SignFontFilesTest, SavedGlyphReadsBackEqualUnderEitherSeparator) {
    for (char separator : {',', '.'}) {
        vb::SetDecimalSeparator(separator);
        GlyphEntwurf e = MusterL();
        e.Punkte.push_back({12.5, 7.25, true});
        GlyphSpeichern(GlyphDateiName(Folder(), 'L'), e, 500);
        // The reader turns a comma into a point whatever the locale.
        vb::SetDecimalSeparator(separator == ',' ? '.' : ',');
        const SignGlyph g = GlyphLesen(Folder(), "L");
        EXPECT_EQ(g.Vorschub, 2000);
        EXPECT_EQ(g.Punkte, e.Punkte);
    }
}

TEST_F(SignFontFilesTest, SavingWithoutPointsAndSavingAgain) {
    GlyphEntwurf leer;
    GlyphSpeichern(GlyphDateiName(Folder(), 'A'), leer, 500);
    EXPECT_EQ(editortest::ReadFile(Folder() + "/65.sgn"), " 1000 \r\n 0 \r\n 4500 \r\n 0 \r\n");
    // Saving again replaces the whole file.
    GlyphEntwurf e = MusterL();
    GlyphSpeichern(GlyphDateiName(Folder(), 'A'), e, 500);
    EXPECT_EQ(GlyphLesen(Folder(), "A").Punkte.size(), 4u);
    // A folder that does not exist is the caller's error; nothing is written.
    GlyphEntwurf f = MusterL();
    EXPECT_EQ(ErrorOf([&] { GlyphSpeichern(GlyphDateiName(Folder() + "/fehlt", 'A'), f, 500); }), vb::ErrPathNotFound);
}

TEST_F(SignFontFilesTest, ReadingHandBuiltFiles) {
    struct Row {
        const char* what;
        std::string text;
        double advance;
        std::vector<GlyphPunkt> points;
        int error;
    };
    const Row rows[] = {
        {"points as written", " 1500 \r\n 500 \r\n 1000 \r\n 16777215 \r\n 1000 \r\n 4500 \r\n 0 \r\n", 1500,
         {{500, 1000, true}, {1000, 4500, false}}, 0},
        {"commas read like points, blanks and tabs ignored", "1 500,5\r\n12,5\r\n\t- 7,25 \r\n 1\r\n", 1500.5,
         {{12.5, -7.25, true}}, 0},
        {"only the first comma is a point", "1,5,5\r\n0\r\n0\r\n0\r\n", 1.5, {{0, 0, false}}, 0},
        {"flags 1 and 255 are lit", "0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n255\r\n", 0, {{0, 0, true}, {0, 0, true}}, 0},
        {"flags 0, -5 and empty are dark", "0\r\n1\r\n1\r\n0\r\n2\r\n2\r\n-5\r\n3\r\n3\r\n\r\n", 0,
         {{1, 1, false}, {2, 2, false}, {3, 3, false}}, 0},
        {"a flag of text reads as 0", "0\r\n1\r\n1\r\nhell\r\n", 0, {{1, 1, false}}, 0},
        {"lines ended by LF or CR alone, no end after the last", "9\n1\r2\n3", 9, {{1, 2, true}}, 0},
        {"only the advance line", " 1500 \r\n", 0, {}, vb::ErrInputPastEnd},
        {"an empty file", "", 0, {}, vb::ErrInputPastEnd},
        {"ends inside a point", "1500\r\n1\r\n2\r\n", 0, {}, vb::ErrInputPastEnd},
        {"a blank line after the last point", "1500\r\n1\r\n2\r\n0\r\n\r\n", 0, {}, vb::ErrInputPastEnd},
        {"a number beyond Double", "1e999\r\n1\r\n2\r\n0\r\n", 0, {}, vb::ErrOverflow},
    };
    for (const Row& r : rows) {
        editortest::WriteFile(Folder() + "/90.sgn", r.text);
        SignGlyph g;
        EXPECT_EQ(ErrorOf([&] { g = GlyphLesen(Folder(), "Z"); }), r.error) << r.what;
        if (r.error) continue;
        EXPECT_EQ(g.Vorschub, r.advance) << r.what;
        EXPECT_EQ(g.Punkte, r.points) << r.what;
    }
}

TEST_F(SignFontFilesTest, FileNamesAndFolders) {
    // With and without the closing backslash the same file; the code in decimal.
    EXPECT_EQ(GlyphDateiName("C:\\Fonts\\Normal", 'A'), "C:\\Fonts\\Normal\\65.sgn");
    EXPECT_EQ(GlyphDateiName("C:\\Fonts\\Normal\\", 'A'), "C:\\Fonts\\Normal\\65.sgn");
    EXPECT_EQ(GlyphDateiName("x", '1'), "x\\49.sgn");
    EXPECT_EQ(GlyphDateiName("x", static_cast<unsigned char>('\xC4')), "x\\196.sgn");
    EXPECT_EQ(*GlyphDateiName("x", std::string_view("\x80uro")), "x\\128.sgn");
    EXPECT_EQ(*GlyphDateiNameUnicode("x", U'\u20AC'), "x\\128.sgn");  // the euro sign is 128 in the code page
    // Without a Windows-1252 code there is no file, and reading is "file not found".
    EXPECT_FALSE(GlyphDateiNameUnicode("x", U'\u4E2D'));
    EXPECT_FALSE(GlyphDateiName("x", std::string_view()));
    EXPECT_EQ(ErrorOf([&] { GlyphLesen(Folder(), ""); }), vb::ErrFileNotFound);
    EXPECT_EQ(ErrorOf([&] { GlyphLesen(Folder(), "Q"); }), vb::ErrFileNotFound);

    // The folder in use is the options field of BuchstabenOrdnerIndex, read at every call; a
    // file written into one folder is found through the other spelling of its name.
    editortest::WriteFile(Folder() + "/66.sgn", "1000\r\n0\r\n4500\r\n0\r\n");
    formOptionen.txtPfadBuchstaben(1).SetText(Folder());
    BuchstabenOrdnerIndex = 1;
    EXPECT_EQ(GlyphLesen("B").Vorschub, 1000);
    formOptionen.txtPfadBuchstaben(1).SetText(Folder() + "\\");
    EXPECT_EQ(GlyphLesen("B").Vorschub, 1000);
    BuchstabenOrdnerIndex = 0;
    EXPECT_EQ(ErrorOf([&] { GlyphLesen("B"); }), vb::ErrPathNotFound);
}

TEST_F(SignFontFilesTest, DefaultFoldersAndTheFolderRule) {
    ProgrammDataPfad = DataDir() + "/";
    EXPECT_EQ(formOptionen.txtPfadBuchstaben(0).Text(), ProgrammDataPfad + "Buchstaben_Normal/");
    EXPECT_EQ(formOptionen.txtPfadBuchstaben(1).Text(), ProgrammDataPfad + "Buchstaben_3DShaddow_BankGothic/");
    EXPECT_EQ(formOptionen.txtPfadBuchstaben(2).Text(), ProgrammDataPfad + "Buchstaben_3DShaddow_Arial/");

    struct Row {
        const char* entry;
        bool signFont;
        uint8_t folder;
    };
    const Row rows[] = {
        {"@@ QD Font Normal", true, 0},
        {"@@ QD Font 3D Shaddow BankGothic", true, 1},
        {"@@ QD Font 3D Shaddow Arial", true, 2},
        {"@@ QD Font Arial Normal", true, 0},  // "Normal" is tested first
        {"@@ qd font Normal", false, 0},       // letter case counts
        {"Arial", false, 2},
        {"DejaVu Sans", false, 1},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(IstZeichensatzEintrag(r.entry), r.signFont) << r.entry;
        EXPECT_EQ(OrdnerNummerVonEintrag(r.entry), r.folder) << r.entry;
    }
}

TEST_F(SignFontFilesTest, GridSnapping) {
    struct Row {
        double value, raster, snapped;
    };
    const Row rows[] = {{740, 500, 500}, {760, 500, 1000}, {250, 500, 500}, {249, 500, 0},
                        {-260, 500, -500}, {12000, 500, 12000}, {149, 100, 100}, {130, 250, 250},
                        {777, 0, 777}};
    for (const Row& r : rows) EXPECT_EQ(AufRaster(r.value, r.raster), r.snapped) << r.value << " / " << r.raster;
    // The closing point counts for the largest and smallest X.
    GlyphEntwurf e;
    e.PunktHinzufuegen(3000, 0, true, 500);
    e.PunktHinzufuegen(5100, 0, true, 500);
    EXPECT_EQ(e.ZeichenMaxX, 5000);
    EXPECT_EQ(e.ZeichenMinX, 3000);
}

} // namespace
