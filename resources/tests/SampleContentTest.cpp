// The sample folders as the build ships them, read back through the program's own readers:
// every sign font holds the characters a typed text needs and builds one without a box, the
// 3-D sets carry a shadow behind the letter, the test pictures load, the skins are complete
// and readable; and writing any of the files again gives the bytes the build wrote.
#include "resources/samplecontent/SampleContent.h"

#include "editor/core/EditorTestSupport.h"
#include "editor/core/ShowData.h"
#include "editor/library/frmIcons.h"
#include "editor/options/SkinFile.h"
#include "editor/options/formOptionen.h"
#include "editor/shell/frmHaupt.h"
#include "editor/text/SignFontFiles.h"
#include "editor/text/frmZeichensatz.h"
#include "editor/text/tests/TextBuildLibrary.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace {

namespace Z = Zeichensatzdateien;
namespace fs = std::filesystem;

const char* const kZeichensaetze[] = {"Buchstaben_Normal", "Buchstaben_3DShaddow_Arial",
                                      "Buchstaben_3DShaddow_BankGothic"};

// What a text may hold: letters, digits, the usual punctuation, the German letters and the
// euro, degree and section signs (Windows-1252).
std::string Zeichenvorrat() {
    std::string s;
    for (char c = 'A'; c <= 'Z'; ++c) s += c;
    for (char c = 'a'; c <= 'z'; ++c) s += c;
    for (char c = '0'; c <= '9'; ++c) s += c;
    s += " !\"#$%&'()*+,-./:;<=>?@[\\]_";
    s += "\xC4\xD6\xDC\xE4\xF6\xFC\xDF\x80\xB0\xA7";
    return s;
}

std::string Gebaut(const std::string& relativ) { return editortest::BuiltProgramFolder() + "/" + relativ; }

// A glyph's points cut into strokes: each begins with a dark point, the lit points follow.
std::vector<std::vector<Z::GlyphPunkt>> Striche(const Z::SignGlyph& g) {
    std::vector<std::vector<Z::GlyphPunkt>> striche;
    for (const Z::GlyphPunkt& p : g.Punkte) {
        if (!p.Hell || striche.empty()) striche.emplace_back();
        striche.back().push_back(p);
    }
    std::erase_if(striche, [](const auto& s) { return s.size() < 2; });
    return striche;
}

class SampleContentTest : public editortest::EditorTest {};

TEST_F(SampleContentTest, EverySignFontHasTheCharactersOfATypedText) {
    for (const char* ordner : kZeichensaetze) {
        for (const char c : Zeichenvorrat()) {
            const auto code = static_cast<unsigned char>(c);
            SCOPED_TRACE(std::string(ordner) + " " + std::to_string(code));
            Z::SignGlyph g;
            ASSERT_NO_THROW(g = Z::GlyphLesen(Gebaut(ordner), std::string(1, c)));
            EXPECT_GT(g.Vorschub, 1000) << "wider than the gap alone";
            ASSERT_FALSE(g.Punkte.empty());
            for (const Z::GlyphPunkt& p : g.Punkte) {
                EXPECT_GE(p.X, 0);
                EXPECT_LE(p.X, 12000);
                EXPECT_GE(p.Y, 0);
                EXPECT_LE(p.Y, 12000);
            }
            // The glyph editor's closing point: dark, at the right edge, at the waiting height.
            const Z::GlyphPunkt& ende = g.Punkte.back();
            EXPECT_FALSE(ende.Hell);
            EXPECT_EQ(ende.Y, Z::kSchlusspunktY);
            const double rechts = std::max_element(g.Punkte.begin(), g.Punkte.end(), [](const auto& a, const auto& b) {
                                      return a.X < b.X;
                                  })->X;
            EXPECT_EQ(ende.X, rechts);
            const bool hell = std::any_of(g.Punkte.begin(), g.Punkte.end(), [](const auto& p) { return p.Hell; });
            EXPECT_EQ(hell, c != ' ');
        }
    }
}

TEST_F(SampleContentTest, ShadowSetsDrawTheShadowOnlyWhereTheLetterDoesNotCoverIt) {
    // The I of a sans face is a plain bar: its first stroke, closed. The shadow lies right of
    // it and below it, never on its inside.
    struct Fall {
        const char* ordner;
        bool schatten;
    };
    for (const Fall f : {Fall{"Buchstaben_Normal", false}, Fall{"Buchstaben_3DShaddow_Arial", true},
                         Fall{"Buchstaben_3DShaddow_BankGothic", true}}) {
        SCOPED_TRACE(f.ordner);
        const auto striche = Striche(Z::GlyphLesen(Gebaut(f.ordner), "I"));
        ASSERT_FALSE(striche.empty());
        const auto& balken = striche.front();
        EXPECT_EQ(balken.front(), (Z::GlyphPunkt{balken.back().X, balken.back().Y, false}));
        double x0 = 12000, x1 = 0, y0 = 12000, y1 = 0;
        for (const auto& p : balken) {
            x0 = std::min(x0, p.X), x1 = std::max(x1, p.X);
            y0 = std::min(y0, p.Y), y1 = std::max(y1, p.Y);
        }
        if (f.schatten) {
            EXPECT_GE(striche.size(), 2u) << "the bar, then the visible part of its shadow";
        } else {
            EXPECT_EQ(striche.size(), 1u) << "the bar alone";
        }
        double sx1 = x1, sy0 = y0;
        for (std::size_t s = 1; s < striche.size(); ++s)
            for (std::size_t i = 1; i < striche[s].size(); ++i) {
                const Z::GlyphPunkt& p = striche[s][i];
                sx1 = std::max(sx1, p.X);
                sy0 = std::min(sy0, p.Y);
                EXPECT_FALSE(p.X > x0 + 1 && p.X < x1 - 1 && p.Y > y0 + 1 && p.Y < y1 - 1)
                    << "a lit shadow point inside the bar at " << p.X << ", " << p.Y;
            }
        if (f.schatten) {
            EXPECT_GE(sx1 - x1, 500) << "the shadow shows right of the bar";
            EXPECT_GE(y0 - sy0, 500) << "and below it";
        }
    }
}

// The text window with the shipped sign-font folders in the options and one of them chosen.
class SignFontTextTest : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        LoadShippedTexts();
        const char* const fenster[] = {"-8000", "-3000", "8000", "3000"};
        for (int i = 0; i <= 3; ++i) LaufschriftTextfenster(i) = fenster[i];
        SchriftartIndex = 0;
        formOptionen.Load();
        formOptionen.checkWriteUndos.SetValue(rt::vbUnchecked);
        formOptionen.txtPfadBuchstaben(0).SetText(Gebaut("Buchstaben_Normal"));
        formOptionen.txtPfadBuchstaben(1).SetText(Gebaut("Buchstaben_3DShaddow_BankGothic"));
        formOptionen.txtPfadBuchstaben(2).SetText(Gebaut("Buchstaben_3DShaddow_Arial"));
        SchriftartGroesse = "60";
        frmHaupt.Farbe = 4095;
        EditorSpur = 1;
        editortest::LeereBibliothekFuerText();
        frmZeichensatz.Load();
    }
    void TearDown() override {
        if (frmZeichensatz.IsLoaded()) frmZeichensatz.Unload();
        SchriftartIndex = 0;
        SchriftartGroesse = "50";
        EditorTest::TearDown();
    }
    static void Waehlen(const std::string& eintrag) {
        rt::ListBox& liste = frmZeichensatz.List1;
        for (int i = 0; i < liste.ListCount(); ++i)
            if (liste.List(i) == eintrag) liste.SetListIndex(i);
        ASSERT_EQ(liste.Text(), eintrag);
    }
    static long LeuchtPunkte(long figur, long frame) {
        long n = 0;
        const auto& p = Figures(figur).Frames(frame).Punkte;
        for (long i = p.LBound(); i <= p.UBound(); ++i) n += p(i).Farbe != 0;
        return n;
    }
};

TEST_F(SignFontTextTest, EverySignFontBuildsATextAndTheClockWithoutABox) {
    // A box for a missing glyph would stay unanswered and fail the test with its text.
    for (const char* eintrag : {"@@ QD Font Normal", "@@ QD Font 3D Shaddow BankGothic", "@@ QD Font 3D Shaddow Arial"}) {
        SCOPED_TRACE(eintrag);
        if (!frmZeichensatz.IsLoaded()) frmZeichensatz.Load();
        Waehlen(eintrag);
        frmZeichensatz.optLaufschrift(1).SetValue(true);
        frmZeichensatz.txtEingabe.SetText("Gr\xFC\xDF" "e, Welt! 12:34 \x80");
        rt::Dialogs::respond(rt::vbNo, MessageTable(Sprache, 337));
        frmZeichensatz.TextErstellen("", "", "", "");
        ASSERT_TRUE(rt::Dialogs::AllAnswered());
        ASSERT_GE(Figures(0).Frames.UBound(), 1);
        EXPECT_GT(LeuchtPunkte(0, 0), 100);

        // The play loop's clock: the time appended to frame 0 of figure -2 on its track.
        if (!frmZeichensatz.IsLoaded()) frmZeichensatz.Load();
        Waehlen(eintrag);
        Tracks(4).Figur = -2;
        Tracks(4).Frame = 0;
        Figures(-2) = LeereFigur();
        frmZeichensatz.TextErstellen("12:34:56", "-15000", "10000", "4");
        EXPECT_GT(LeuchtPunkte(-2, 0), 50);
    }
}

TEST_F(SampleContentTest, TestPicturesLoadThroughTheReader) {
    struct Fall {
        const char* datei;
        std::size_t farben;  // distinct colours of the lit points
    };
    const Fall faelle[] = {
        {"TestBilder/Raster.bin", 1},       {"TestBilder/Kreis.bin", 1},        {"TestBilder/Fadenkreuz.bin", 1},
        {"TestBilder/Farbbalken.bin", 7},   {"TestBilder/Testmuster.bin", 5},   {"QD_s_TestBilder/Lissajous.bin", 1},
        {"QD_s_TestBilder/Stern.bin", 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei);
        Figures.ReDim(0, 0);
        Figures(0) = LeereFigur();
        // Any box of the reader (a damaged file) would stay unanswered and fail here.
        frmHaupt.TestbildLaden(Gebaut(f.datei), -5);
        ASSERT_EQ(Figures.LBound(), -5);
        const auto& p = Figures(-5).Frames(0).Punkte;
        ASSERT_GT(p.UBound(), 20);
        EXPECT_EQ(p(0).Farbe, 0) << "the picture starts with a dark move";
        std::set<int32_t> farben;
        for (long i = 0; i <= p.UBound(); ++i) {
            if (p(i).Farbe != 0) farben.insert(p(i).Farbe);
            EXPECT_LE(std::abs(p(i).X), 30000);
            EXPECT_LE(std::abs(p(i).Y), 30000);
        }
        EXPECT_EQ(farben.size(), f.farben);
    }
}

TEST_F(SampleContentTest, SkinsAreCompleteAndEveryTextStandsOutFromItsBackground) {
    auto helligkeit = [](int32_t c) { return 0.3 * (c & 0xFF) + 0.59 * ((c >> 8) & 0xFF) + 0.11 * ((c >> 16) & 0xFF); };
    std::vector<std::string> gesehen;
    for (const char* name : {"Dunkelgrau.Skin", "Hellgrau.Skin", "Nachtblau.Skin"}) {
        SCOPED_TRACE(name);
        const std::string bytes = editortest::ReadFile(Gebaut(std::string("Skinn_s/") + name));
        ASSERT_EQ(bytes.size(), kSkinDateiGroesse);
        SkinnFarbenSatz s;
        ASSERT_TRUE(SkinDateiLesen(bytes, s));
        const std::pair<int32_t, int32_t> paare[] = {
            {s.SkinnFensterHintergrund, s.SkinnFensterSchrift}, {s.SkinnTextHintergrund, s.SkinnTextSchrift},
            {s.SkinnLstHintergrund, s.SkinnLstSchrift},         {s.SkinnCheckHintergrund, s.SkinnCheckSchrift},
            {s.SkinnOptHintergrund, s.SkinnOptSchrift},         {s.SkinnCmdSchliessenHintergrund, s.SkinnCmdSchliessenSchrift},
            {s.SkinnCmdSonstigeHintergrund, s.SkinnCmdSonstigeSchrift}};
        for (const auto& [hinten, schrift] : paare) {
            EXPECT_GE(hinten, 0);
            EXPECT_LE(hinten, 0xFFFFFF);
            EXPECT_GE(schrift, 0);
            EXPECT_LE(schrift, 0xFFFFFF);
            EXPECT_GT(std::abs(helligkeit(hinten) - helligkeit(schrift)), 90);
        }
        EXPECT_TRUE(s.SkinnFrameBorderstyle == 0 || s.SkinnFrameBorderstyle == 1);
        EXPECT_TRUE(s.SkinnCmdBuntAn == 0 || s.SkinnCmdBuntAn == -1);
        EXPECT_EQ(std::count(gesehen.begin(), gesehen.end(), bytes), 0) << "each skin its own colours";
        gesehen.push_back(bytes);
    }
    // The first is the built-in skin.
    EXPECT_EQ(gesehen.front(), SkinDateiBytes(StandardSkinn()));
}

TEST_F(SampleContentTest, WritingAFileAgainGivesTheBytesTheBuildWrote) {
    const std::string gebaut = editortest::BuiltProgramFolder();
    std::vector<std::string> dateien;
    for (const char* ordner : {"Buchstaben_Normal", "Buchstaben_3DShaddow_Arial", "Buchstaben_3DShaddow_BankGothic",
                               "TestBilder", "QD_s_TestBilder", "Skinn_s"})
        for (const auto& e : fs::directory_iterator(gebaut + "/" + ordner)) {
            const std::string name = e.path().filename().string();
            if (name != "README.txt") dateien.push_back(std::string(ordner) + "/" + name);
        }
    ASSERT_GT(dateien.size(), 3u * 100 + 7 + 3);
    const std::string neu = Root() + "/neu";
    for (const std::string& d : dateien) {
        SCOPED_TRACE(d);
        ASSERT_EQ(SampleContent::Write(neu, d), "");
        EXPECT_EQ(editortest::ReadFile(neu + "/" + d), editortest::ReadFile(gebaut + "/" + d));
    }
    // Names it does not make are refused, and nothing is written for them.
    for (const char* fremd : {"TestBilder/Unbekannt.bin", "Buchstaben_Normal/065.sgn", "Buchstaben_Normal/10.sgn",
                              "Buchstaben_Normal/256.sgn", "Skinn_s/Bunt.Skin", "Kreis.bin", "../TestBilder/Kreis.bin",
                              "Buchstaben_Normal/sub/65.sgn"}) {
        SCOPED_TRACE(fremd);
        EXPECT_NE(SampleContent::Write(neu, fremd), "");
        EXPECT_FALSE(fs::exists(neu + "/" + fremd));
    }
}

} // namespace
