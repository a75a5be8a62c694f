// Palette files, the colour table reset with the favourite colours, the old cyclic palette
// and the foreign colour table.
#include "IldaTestSupport.h"

#include "editor/canvas/ColourTable.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/library/ColourTables.h"
#include "platform/forms/Input.h"
#include "platform/gfx/Color.h"

#include <functional>

#include <filesystem>
#include <iterator>

namespace {

using namespace ildatest;
using Palettes = IldaTest;

// Writes the levels straight into Farbtabelle and nothing else. The tables in AusgabeFarbtabelle
// are separate, so a test that compares them as well has to call Farbtabellen::AusgabenKorrigieren
// after this.
void Farbe(long nr, double r, double g, double b) {
    Farbtabelle(nr, 0) = r;
    Farbtabelle(nr, 1) = g;
    Farbtabelle(nr, 2) = b;
}

// The last line gets its line end too, so a file built here stops right after a complete line, and
// an empty list gives an empty string.
std::string CrLf(const std::vector<std::string>& zeilen) {
    std::string s;
    for (const auto& z : zeilen) s += z + "\r\n";
    return s;
}

TEST_F(Palettes, ASavedFileLoadsBackTheSameTable) {
    // The three factors give the levels of one colour different values almost everywhere, so
    // swapped components or shifted lines show up. Colour 4368 becomes (16, 112, 208).
    for (long nr = 0; nr <= kFarbtabelleObergrenze; ++nr) Farbe(nr, nr % 256, (nr * 7) % 256, (nr * 13) % 256);
    const vb::VBArray2<double> gespeichert = Farbtabelle;
    // The target already exists with other content, so the save also has to replace an older file
    // completely.
    editortest::WriteFile(Path("p.qdp"), "an older file");
    editortest::SaveDialogAnswer(Path("p.qdp"), T(45));
    frmHaupt.cmdSavePalette.SetValue(true);

    const auto zeilen = editortest::ReadLines(Path("p.qdp"));
    // One title line, 3 * 4369 = 13107 levels and as many filler lines make 26215.
    ASSERT_EQ(zeilen.size(), 26215u);
    EXPECT_EQ(zeilen[0], "Farbpalette fuer Vantrel_2");
    EXPECT_EQ(zeilen[1 + 3 * 4368 + 1], std::to_string((4368 * 7) % 256));
    EXPECT_EQ(zeilen[13107], std::to_string((4368 * 13) % 256));
    EXPECT_EQ(zeilen[13108], "RealPalette not used");
    EXPECT_EQ(zeilen.back(), "RealPalette not used");
    EXPECT_EQ(frmHaupt.DateinameFarbpalette, Path("p.qdp"));

    // The table must differ from the saved one before the load, or a load that did nothing would
    // pass. Colour 4200 is changed by hand because it lies beyond the 4096 colours of the standard
    // cube.
    frmHaupt.Standard_QDL_Palette_erstellen();
    Farbe(4200, 1, 1, 1);
    rt::Dialogs::respond(rt::Answer::File(Path("p.qdp")), T(197));
    frmHaupt.cmdLoadPalette.SetValue(true);
    for (long nr = 0; nr <= kFarbtabelleObergrenze; ++nr)
        for (long c = 0; c <= 2; ++c) ASSERT_EQ(Farbtabelle(nr, c), gespeichert(nr, c)) << nr << "/" << c;
    EXPECT_FALSE(frmHaupt.PicFigur_Sperren);
}

TEST_F(Palettes, OldRefusedMissingAndUnnamedFiles) {
    StartCoreServices();
    // The old layout: colour numbers 0 … 254, then as many lines that are skipped.
    std::vector<std::string> alt{"Farbpalette"};
    // Every number is written with a blank on both sides, so the reader has to accept padding. The
    // single empty line is the red of colour 5.
    for (int nr = 0; nr <= 254; ++nr)
        for (int c = 0; c < 3; ++c) alt.push_back(nr == 5 && c == 0 ? "" : " " + std::to_string((nr + c) % 256) + " ");
    for (int i = 0; i < 765; ++i) alt.push_back("skipped");
    editortest::WriteFile(Path("alt.qdp"), CrLf(alt));
    Farbe(300, 1, 2, 3);
    frmHaupt.DateinameFarbpalette = Path("alt.qdp");
    frmHaupt.FarbpaletteLaden();
    // The sum is 256, so the file holds 0 here. This is the last value line before the lines to be
    // skipped.
    EXPECT_EQ(Farbtabelle(254, 2), (254 + 2) % 256);
    EXPECT_EQ(Farbtabelle(5, 0), 0);  // an empty line is 0
    EXPECT_EQ(Farbtabelle(5, 1), 6);
    EXPECT_EQ(Farbtabelle(255, 0), 255);  // yellow
    EXPECT_EQ(Farbtabelle(255, 1), 255);
    EXPECT_EQ(Farbtabelle(255, 2), 0);
    EXPECT_EQ(Farbtabelle(300, 2), 3);  // beyond the old range: kept

    // A first line with a "2" but not the current title is refused: a log entry and the
    // standard table.
    editortest::WriteFile(Path("x.qdp"), CrLf({"Farbpalette 2x", "1", "2", "3"}));
    frmHaupt.DateinameFarbpalette = Path("x.qdp");
    frmHaupt.FarbpaletteLaden();
    // The standard cube takes four bits per component, blue lowest, and multiplies each by 17.
    // Colour 5 has the blue digit 5, which gives 85.
    EXPECT_EQ(Farbtabelle(5, 2), 5 * 17);
    EXPECT_EQ(Farbtabelle(255, 1), 255);
    // The old-layout load above left yellow (255, 255, 0) here. Green is 255 in both tables, so it
    // is the red that proves the standard table replaced the earlier one.
    EXPECT_EQ(Farbtabelle(255, 0), 0);  // the cube's 255 is (0, 255, 255)
    const auto log = DebugLogLines();
    bool eintrag = false;
    // The bounds leave a line before and after each candidate, because the entry must stand
    // between two rows of 65 asterisks. Writing i + 1 < size rather than subtracting from the size
    // also keeps an empty log from wrapping round.
    for (std::size_t i = 1; i + 1 < log.size(); ++i)
        if (log[i].find("  Problem: Farbpalette laden. Dateiname: " + Path("x.qdp") + "        ErsteZeile=Farbpalette 2x") !=
                std::string::npos &&
            log[i - 1] == std::string(65, '*') && log[i + 1] == std::string(65, '*'))
            eintrag = true;
    EXPECT_TRUE(eintrag);

    // A missing file changes nothing and says nothing; no name resets to the standard table.
    Farbe(7, 99, 99, 99);
    // Colour 7 was just set to a value the standard table does not have, so the check tells an
    // untouched table from one that was reset.
    frmHaupt.DateinameFarbpalette = Path("missing.qdp");
    frmHaupt.FarbpaletteLaden();
    EXPECT_EQ(Farbtabelle(7, 0), 99);
    frmHaupt.DateinameFarbpalette.clear();
    frmHaupt.FarbpaletteLaden();
    EXPECT_EQ(Farbtabelle(7, 0), 0);
    EXPECT_EQ(Farbtabelle(7, 2), 7 * 17);
    // Covers all four loads of this test: old layout, refused title, missing file and empty name.
    // A refused title is reported in the log only.
    EXPECT_TRUE(Boxen().empty());
}

TEST_F(Palettes, AFileThatEndsEarlyIsReportedOnceAndChangesNothing) {
    // Empty, title only, and cut off inside the values of the new and the old layout; with
    // either answer the load ends after one box and the table stays as it was.
    std::vector<std::string> fastAlt{"Farbpalette"};
    // The old layout needs 3 * 255 = 765 values, and this builds 764.
    for (int i = 0; i < 3 * 255 - 1; ++i) fastAlt.push_back("9");
    struct Row {
        const char* name;
        std::string bytes;
    };
    // The rows with values would alter colour 0 or 1 if the loader wrote into the table while
    // still reading. In the fourth row the refused "abc" must not add a box of its own.
    const Row rows[] = {
        {"empty", ""},
        {"title only", CrLf({"Farbpalette fuer Vantrel_2"})},
        {"four values", CrLf({"Farbpalette fuer Vantrel_2", "10", "20", "30", "40"})},
        // A value only CInt could read (and would refuse) before the end: the end's box alone.
        {"a refused value, then the end", CrLf({"Farbpalette fuer Vantrel_2", "10", "abc", "30"})},
        {"old layout, one value short", CrLf(fastAlt)},
    };
    for (const Row& row : rows)
        for (int antwort : {rt::vbOK, rt::vbCancel}) {
            SCOPED_TRACE(std::string(row.name) + (antwort == rt::vbOK ? " / OK" : " / Cancel"));
            // Clears the boxes of the previous round, so the count of one below belongs to this
            // load alone.
            rt::Dialogs::ResetResponder();
            frmHaupt.Standard_QDL_Palette_erstellen();
            // Marks the first and the last colour with levels that differ from the files' values,
            // so a partial write or a fallback to the standard table is noticed at both ends.
            Farbe(0, 1, 2, 3);
            Farbe(4368, 4, 5, 6);
            const vb::VBArray2<double> vorher = Farbtabelle;
            editortest::WriteFile(Path("kurz.qdp"), row.bytes);
            frmHaupt.DateinameFarbpalette = Path("kurz.qdp");
            rt::Dialogs::respond(antwort, "Fehler # ");

            frmHaupt.FarbpaletteLaden();

            EXPECT_TRUE(rt::Dialogs::AllAnswered());
            ASSERT_EQ(Boxen().size(), 1u);
            // Error 62 is Visual Basic's "Input past end of file".
            EXPECT_NE(Boxen()[0].find(" 62 "), std::string::npos) << Boxen()[0];
            EXPECT_EQ(vb::ToBytes(Farbtabelle), vb::ToBytes(vorher));
        }
}

TEST_F(Palettes, CancelAfterAValueThatIsNoNumberChangesNothing) {
    std::vector<std::string> zeilen{"Farbpalette fuer Vantrel_2", "11", "abc"};
    // Together with the two values above this is more than a full table, so the box can only come
    // from "abc" and not from the end of the file.
    for (int i = 0; i < 3 * 4369; ++i) zeilen.push_back("33");
    editortest::WriteFile(Path("bad.qdp"), CrLf(zeilen));
    Farbe(0, 10, 20, 30);
    frmHaupt.DateinameFarbpalette = Path("bad.qdp");
    rt::Dialogs::respond(rt::vbCancel, "FarbpaletteLaden");
    frmHaupt.FarbpaletteLaden();
    // Red was already read as 11 when the green value "abc" was refused. Finding 10 here shows
    // that Cancel drops the values read before the error as well.
    EXPECT_EQ(Farbtabelle(0, 0), 10);
    EXPECT_EQ(Farbtabelle(0, 2), 30);
}

TEST_F(Palettes, EveryRefusedValueHasItsBoxInFileOrderAndKeepsItsOldLevel) {
    // Answered OK, each refused value shows its own box with its error (13 for no number, 6
    // beyond an Integer) and keeps the level it had; every other value is read.
    struct Refused {
        long nr, c;
        const char* text;
        int fehler;
    };
    // The limits come from the 16-bit Integer, -32768 to 32767: "-32769" is one below it. The rows
    // are in file order, and the last one is the very last level of the table.
    const Refused refused[] = {{0, 1, "abc", 13}, {5, 2, "70000", 6}, {300, 0, "1x", 13}, {4368, 2, "-32769", 6}};
    std::vector<std::string> zeilen{"Farbpalette fuer Vantrel_2"};
    for (long nr = 0; nr <= kFarbtabelleObergrenze; ++nr)
        for (long c = 0; c <= 2; ++c) zeilen.push_back(std::to_string((nr + c) % 200));
    for (const Refused& r : refused) zeilen[static_cast<std::size_t>(1 + 3 * r.nr + r.c)] = r.text;
    editortest::WriteFile(Path("refused.qdp"), CrLf(zeilen));
    frmHaupt.Standard_QDL_Palette_erstellen();
    // The file's levels are taken modulo 200, so 211 cannot come from it. Finding 211 afterwards
    // means that the old level was kept.
    for (const Refused& r : refused) Farbtabelle(r.nr, r.c) = 211;
    // One answer is queued per refused value, each tied to its error number. A box that is
    // missing, extra or out of order therefore fails the test.
    for (const Refused& r : refused) rt::Dialogs::respond(rt::vbOK, "Fehler #  " + std::to_string(r.fehler) + " ");
    frmHaupt.DateinameFarbpalette = Path("refused.qdp");

    frmHaupt.FarbpaletteLaden();

    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(Boxen().size(), std::size(refused));
    for (long nr = 0; nr <= kFarbtabelleObergrenze; ++nr)
        for (long c = 0; c <= 2; ++c) {
            double erwartet = static_cast<double>((nr + c) % 200);
            for (const Refused& r : refused)
                if (r.nr == nr && r.c == c) erwartet = 211;
            ASSERT_EQ(Farbtabelle(nr, c), erwartet) << nr << "/" << c;
        }
}

TEST_F(Palettes, CancelAfterALevelBeyondAByteKeepsTableAndOutputs) {
    // Read without error, refused by the outputs' correction (error 6): Cancel gives the load
    // up (the table and every output's table as before), OK keeps the table read.
    std::vector<std::string> zeilen{"Farbpalette"};
    // Value 40 is the green of colour 13, since 40 = 3 * 13 + 1. 680 fits an Integer, so reading
    // accepts it, but it is above 255.
    for (int i = 0; i < 3 * 255; ++i) zeilen.push_back(i == 40 ? "680" : std::to_string(i % 256));
    editortest::WriteFile(Path("gross.qdp"), CrLf(zeilen));
    for (int antwort : {rt::vbCancel, rt::vbOK}) {
        SCOPED_TRACE(antwort == rt::vbOK ? "OK" : "Cancel");
        rt::Dialogs::ResetResponder();
        frmHaupt.Standard_QDL_Palette_erstellen();
        Farbe(0, 10, 20, 30);
        // Brings the outputs' tables into line with the table just set up, so that the two copies
        // taken next belong to the same state.
        Farbtabellen::AusgabenKorrigieren();
        const vb::VBArray2<double> vorher = Farbtabelle;
        // Copies the first 300 colours of one output, 900 values in a row. That reaches past the
        // 255 colours of the old layout, so colours the file does not contain are compared too.
        const std::vector<double> ausgabeVorher(AusgabeFarbtabelle.Zeile(3, 0), AusgabeFarbtabelle.Zeile(3, 0) + 3 * 300);
        frmHaupt.DateinameFarbpalette = Path("gross.qdp");
        rt::Dialogs::respond(antwort, "FarbpaletteLaden");

        frmHaupt.FarbpaletteLaden();

        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_EQ(rt::Dialogs::Shown().size(), 1u);
        if (antwort == rt::vbCancel) {
            EXPECT_EQ(vb::ToBytes(Farbtabelle), vb::ToBytes(vorher));
            EXPECT_EQ(std::vector<double>(AusgabeFarbtabelle.Zeile(3, 0), AusgabeFarbtabelle.Zeile(3, 0) + 3 * 300), ausgabeVorher);
        } else {
            EXPECT_EQ(Farbtabelle(13, 1), 680);
            // The file's first value is 0 where the table held 10, so the rest of the file was
            // taken along with the 680.
            EXPECT_EQ(Farbtabelle(0, 0), 0);
        }
    }
}

// Loads in a row, a long file after a short one and back, one that ends early among them, and
// a load started from another load's box: each takes exactly its own file's values.
TEST_F(Palettes, LoadsInARowAndALoadFromABoxEachReadTheirOwnFile) {
    // The factor gives each file its own table, so levels left over from another load can be
    // recognised. Colour 0 is (0, 1, 2) for every factor and tells nothing.
    auto neueDatei = [this](const std::string& name, int mal) {
        std::vector<std::string> zeilen{"Farbpalette fuer Vantrel_2"};
        for (long nr = 0; nr <= kFarbtabelleObergrenze; ++nr)
            for (long c = 0; c <= 2; ++c) zeilen.push_back(std::to_string((nr * mal + c) % 256));
        editortest::WriteFile(Path(name), CrLf(zeilen));
    };
    auto istNeu = [](int mal) {
        for (long nr = 0; nr <= kFarbtabelleObergrenze; ++nr)
            for (long c = 0; c <= 2; ++c)
                if (Farbtabelle(nr, c) != (nr * mal + c) % 256) return false;
        return true;
    };
    neueDatei("a.qdp", 3);
    neueDatei("b.qdp", 5);
    std::vector<std::string> alt{"Farbpalette"};
    // Value i belongs to colour i / 3, component i % 3, which is why the check below expects (3 *
    // nr + c) % 250.
    for (int i = 0; i < 3 * 255; ++i) alt.push_back(std::to_string(i % 250));
    editortest::WriteFile(Path("alt.qdp"), CrLf(alt));
    editortest::WriteFile(Path("kurz.qdp"), CrLf({"Farbpalette fuer Vantrel_2", "1", "2"}));
    auto laden = [this](const char* name) {
        frmHaupt.DateinameFarbpalette = Path(name);
        frmHaupt.FarbpaletteLaden();
    };

    laden("a.qdp");
    EXPECT_TRUE(istNeu(3));
    laden("alt.qdp");
    for (long nr = 0; nr <= 254; ++nr)
        for (long c = 0; c <= 2; ++c) ASSERT_EQ(Farbtabelle(nr, c), (3 * nr + c) % 250) << nr;
    EXPECT_EQ(Farbtabelle(255, 0), 255);
    EXPECT_EQ(Farbtabelle(255, 2), 0);
    EXPECT_EQ(Farbtabelle(256, 1), (256 * 3 + 1) % 256); // the old layout keeps the colours beyond it
    EXPECT_EQ(Farbtabelle(4368, 2), (4368 * 3 + 2) % 256);
    laden("b.qdp");
    EXPECT_TRUE(istNeu(5));
    const std::string vorher = vb::ToBytes(Farbtabelle);
    // kurz.qdp has only two values. The table must still be b.qdp's afterwards, and the full load
    // that follows must not be disturbed by the one that broke off.
    rt::Dialogs::respond(rt::vbOK, "Fehler #  62 ");
    laden("kurz.qdp");
    EXPECT_EQ(vb::ToBytes(Farbtabelle), vorher);
    laden("a.qdp");
    EXPECT_TRUE(istNeu(3));
    EXPECT_TRUE(rt::Dialogs::AllAnswered());

    // A file whose first value is refused; its box loads b.qdp before it is answered.
    std::vector<std::string> zeilen{"Farbpalette fuer Vantrel_2", "abc"};
    // Starts at 1 because "abc" already stands for value 0.
    for (int i = 1; i < 3 * 4369; ++i) zeilen.push_back(std::to_string(i % 7));
    editortest::WriteFile(Path("abc.qdp"), CrLf(zeilen));
    // Answers message boxes in place of the usual responder, so that code can run while the outer
    // load waits in its box.
    struct ImKasten : rt::MessageBoxOnlyProvider {
        std::string innen;
        int kaesten = 0;
        bool innenGeladen = false;
        int MsgBox(const rt::MsgBoxRequest&) override {
            // Only the first box starts the inner load. Without the counter, a box shown by the
            // inner load would start another one inside it.
            if (kaesten++ == 0) {
                frmHaupt.DateinameFarbpalette = innen;
                frmHaupt.FarbpaletteLaden();
                innenGeladen = true;
                // Compares the table before the box is answered, since the outer load then
                // continues and replaces b.qdp's values.
                for (long nr = 0; nr <= kFarbtabelleObergrenze; ++nr)
                    for (long c = 0; c <= 2; ++c)
                        if (Farbtabelle(nr, c) != (nr * 5 + c) % 256) innenGeladen = false;
            }
            return rt::vbOK;
        }
    } kasten;
    kasten.innen = Path("b.qdp");
    // The provider is a local object known to rt::Dialogs by pointer, so the former one has to be
    // put back before this test ends. No ASSERT stands between the two SetProvider calls, so no
    // early return can skip that.
    rt::DialogProvider* bisher = rt::Dialogs::Provider();
    rt::Dialogs::SetProvider(&kasten);
    // The inner load sets this level to 0, so 77 at the end can only be the level from before the
    // outer load began.
    Farbtabelle(0, 0) = 77;
    laden("abc.qdp");
    rt::Dialogs::SetProvider(bisher);
    EXPECT_EQ(kasten.kaesten, 1);
    EXPECT_TRUE(kasten.innenGeladen);
    // The refused value keeps the level it had when its load began; the rest is abc.qdp's.
    EXPECT_EQ(Farbtabelle(0, 0), 77);
    for (long i = 1; i < 3 * 4369; ++i) ASSERT_EQ(Farbtabelle(i / 3, i % 3), i % 7) << i;
}

TEST_F(Palettes, ValuesAreReadAsCIntAndWrittenAsCStrWouldDoThemOneByOne) {
    // Spellings of levels CInt takes, among them those the loader reads without it.
    const std::vector<std::string> spellings = {"0",     "7",     "-12",    "0042",   "-0",    "255",  "9999", "-9999",
                                                "10000", "32767", "-32768", "00000",  " 5",    "5 ",   "+5",   "1.5",
                                                "2.5",   "-2.5",  "1e2",    "&H10",   "",      "0009", "-0000", "12,5"};
    std::vector<std::string> zeilen{"Farbpalette fuer Vantrel_2"};
    std::vector<double> erwartet;
    // There are 24 spellings, so the 13107 values go through the list more than 500 times. As 24
    // is divisible by 3, a given spelling lands on the same component each time.
    for (long i = 0; i < 3 * (kFarbtabelleObergrenze + 1); ++i) {
        const std::string& s = spellings[static_cast<std::size_t>(i) % spellings.size()];
        zeilen.push_back(s);
        // An empty line counts as 0 and is handled apart, because CInt refuses an empty string.
        // Halves go to the even neighbour as in Visual Basic, so "1.5" and "2.5" both become 2.
        erwartet.push_back(s.empty() ? 0 : vb::CInt(s));
    }
    editortest::WriteFile(Path("w.qdp"), CrLf(zeilen));
    frmHaupt.DateinameFarbpalette = Path("w.qdp");
    // Levels beyond a byte are taken and then refused by the outputs' correction (error 6).
    rt::Dialogs::respond(rt::vbOK, "FarbpaletteLaden");
    frmHaupt.FarbpaletteLaden();
    // Many levels are beyond a byte, yet the correction reports them with a single box for the
    // whole load.
    EXPECT_EQ(rt::Dialogs::Shown().size(), 1u);
    for (long nr = 0; nr <= kFarbtabelleObergrenze; ++nr)
        for (long c = 0; c <= 2; ++c)
            ASSERT_EQ(Farbtabelle(nr, c), erwartet[static_cast<std::size_t>(nr * 3 + c)]) << nr << "/" << c;

    // Written: whole levels, fractions, large and negative values, negative zero.
    const double werte[] = {0, 255, -7, 0.5, -2.25, 1e9 - 1, 1e9, -1e9, 123456789012.0, 1e15, 1e20, -0.0, 1.0 / 3};
    std::string text = "Farbpalette fuer Vantrel_2\r\n";
    for (long nr = 0; nr <= kFarbtabelleObergrenze; ++nr)
        for (long c = 0; c <= 2; ++c) {
            const double w = werte[static_cast<std::size_t>(nr * 3 + c) % std::size(werte)];
            // Set directly in the table, because fractions and numbers beyond an Integer could not
            // get there through a palette file.
            Farbtabelle(nr, c) = w;
            text += vb::CStr(w) + "\r\n";
        }
    for (int i = 0; i < 13107; ++i) text += "RealPalette not used\r\n";
    frmHaupt.DateinameFarbpalette = Path("v.qdp");
    frmHaupt.FarbpaletteSpeichern();
    // Compares the whole file byte by byte, so line ends, the filler and the order of the lines
    // count as well as the numbers.
    EXPECT_EQ(editortest::ReadFile(Path("v.qdp")), text);
}

TEST_F(Palettes, OldCyclicPalette) {
    // The old palette ends at colour 254. This marks colour 255, which the last row expects
    // unchanged.
    Farbe(255, 1, 2, 3);
    frmHaupt.alte_paletteErstellen();
    struct Row {
        long nr;
        double r, g, b;
    };
    // Colours 1 to 35 repeat a cycle of seven, so 8 is red like 1. From 39 on, a cube of six
    // levels in steps of 51 follows with blue fastest: 45 is 39 + 6, one step of green, 75 is 39 +
    // 36, one step of red, and 254 is 39 + 215, white.
    const Row rows[] = {
        {0, 0, 0, 0},      {1, 255, 0, 0},     {2, 0, 255, 0},     {4, 255, 255, 0}, {7, 255, 255, 255},
        {8, 255, 0, 0},    {36, 255, 0, 0},    {37, 0, 255, 0},    {38, 0, 0, 255},  {39, 0, 0, 0},
        {40, 0, 0, 51},    {45, 0, 51, 0},     {75, 51, 0, 0},     {219, 255, 0, 0}, {254, 255, 255, 255},
        {255, 1, 2, 3},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Farbtabelle(row.nr, 0), row.r) << row.nr;
        EXPECT_EQ(Farbtabelle(row.nr, 1), row.g) << row.nr;
        EXPECT_EQ(Farbtabelle(row.nr, 2), row.b) << row.nr;
    }
}

TEST_F(Palettes, ResetPutsTheStandardTableAndTheFavouritesBack) {
    StartCoreServices();
    Farbe(100, 1, 2, 3);
    Farbe(4200, 4, 5, 6);
    // This favourite's standard tag is 0, so another value is needed to see the reset. Likewise
    // the current colour 77 must come through the reset unchanged.
    frmHaupt.Pic_Lieblingsfarbe(21).SetTag("1792");
    frmHaupt.Farbe = 77;

    frmHaupt.NewColorTable.Click();

    // 100 is 6 * 16 + 4, so its blue digit is 4 and the level 68.
    EXPECT_EQ(Farbtabelle(100, 2), 4 * 17);
    EXPECT_EQ(Farbtabelle(4200, 0), 4);  // beyond the cube: kept
    EXPECT_EQ(frmHaupt.Farbe, 77);
    // Tags are colour numbers of the standard cube: 3952 = 15 * 256 + 7 * 16 + 0, which is (255,
    // 119, 0), the back colour expected below for favourite 2.
    const std::pair<int, const char*> tags[] = {{0, "0"}, {1, "3840"}, {2, "3952"}, {12, "3847"},
                                                {19, "2039"}, {20, "0"}, {21, "0"}, {23, "0"}};
    for (const auto& [i, tag] : tags) {
        EXPECT_EQ(frmHaupt.Pic_Lieblingsfarbe(i).Tag(), tag) << i;
        // The reset must also store each tag in the INI. The default -1 is not one of the expected
        // tags, so a missing entry fails instead of passing as 0.
        EXPECT_EQ(INI_Schreiben_Lesen::IniGetSingle("Allgemein",
                                                    "frmhaupt.Pic_Lieblingsfarbe(" + std::to_string(i) + ").tag", -1),
                  std::stof(tag))
            << i;
    }
    EXPECT_EQ(frmHaupt.Pic_Lieblingsfarbe(2).BackColor(), gfx::RGB(255, 119, 0));
    EXPECT_EQ(frmHaupt.Pic_Lieblingsfarbe(21).BackColor(), 0);
}

TEST_F(Palettes, ForeignColourTableFromTheProgramFolder) {
    // copy_file without options throws if the target exists, so the program folder must not hold
    // the table yet.
    std::filesystem::copy_file(editortest::BuiltProgramFolder() + "/" + kFremdFarbtabelleDatei,
                               ProgramFolder() + "/" + kFremdFarbtabelleDatei);
    frmHaupt.DateinameFarbpalette = Path("mine.qdp");
    frmHaupt.mnuPangolinFarbtabelleLaden.Click();
    // The foreign table is not the user's palette file, so loading it must leave the chosen file
    // name alone.
    EXPECT_EQ(frmHaupt.DateinameFarbpalette, Path("mine.qdp"));
    // The 64 colours of the standard ILDA palette run round the hue circle; in force, colour 0
    // is the blanked black (the ILDA red of index 0 is the cube's red 3840, which stays).
    struct Row {
        long nr;
        double r, g, b;
    };
    // Colours 0 to 63 come from the foreign table and those above keep the standard cube: 64 is 4
    // * 16, so green 4 * 17 = 68, and 4095 is white.
    const Row rows[] = {{0, 0, 0, 0},       {1, 255, 16, 0},     {3840, 255, 0, 0},   {16, 255, 255, 0},   {24, 0, 255, 0},   {31, 0, 255, 255},
                        {40, 0, 0, 255},    {48, 255, 0, 255},   {56, 255, 255, 255}, {63, 255, 32, 32},
                        {64, 0, 68, 0},     {4095, 255, 255, 255}};
    for (const Row& row : rows) {
        EXPECT_EQ(Farbtabelle(row.nr, 0), row.r) << row.nr;
        EXPECT_EQ(Farbtabelle(row.nr, 1), row.g) << row.nr;
        EXPECT_EQ(Farbtabelle(row.nr, 2), row.b) << row.nr;
    }
}

// The colour table in force (the foreign one, or a palette file the user loaded) stays while
// the main window is resized or maximised: the canvas and what the outputs send keep their
// colours. Colour 40 is the ILDA blue in both, the cube's dark blue in the standard table.
TEST_F(Palettes, TheColourTableInForceOutlastsResizingTheMainWindow) {
    std::filesystem::copy_file(editortest::BuiltProgramFolder() + "/" + kFremdFarbtabelleDatei,
                               ProgramFolder() + "/" + kFremdFarbtabelleDatei);
    // The same table serves as the user's palette file, so both ways of loading can be checked
    // against the same colour.
    std::filesystem::copy_file(ProgramFolder() + "/" + kFremdFarbtabelleDatei, Path("eigen.qdp"));
    struct Fall {
        const char* was;
        std::function<void()> inKraft;
        std::function<void()> fenster;
    };
    const auto fremd = [] { frmHaupt.mnuPangolinFarbtabelleLaden.Click(); };
    const auto datei = [this] {
        // The answer is queued inside the lambda because two of the cases load the file and each
        // load uses up one dialog.
        rt::Dialogs::respond(rt::Answer::File(Path("eigen.qdp")), T(197));
        frmHaupt.cmdLoadPalette.SetValue(true);
    };
    // A failing ASSERT inside a lambda leaves only the lambda, not the test, and it needs a lambda
    // that returns nothing.
    const auto groesser = [] { ASSERT_TRUE(rt::input::ResizeForm(frmHaupt, 16000, 11000)); };
    const auto maximiert = [] { frmHaupt.SetWindowState(rt::vbMaximized); };
    const Fall faelle[] = {{"the foreign table, resized", fremd, groesser},
                           {"the foreign table, maximised", fremd, maximiert},
                           {"a palette file, resized", datei, groesser},
                           {"a palette file, maximised", datei, maximiert}};
    frmHaupt.Show();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Each case starts from the same normal window and the standard table. Otherwise a window
        // still maximised or a table left by the case before could hide a failure.
        frmHaupt.SetWindowState(rt::vbNormal);
        ASSERT_TRUE(rt::input::ResizeForm(frmHaupt, 14000, 10000));
        frmHaupt.Standard_QDL_Palette_erstellen();
        f.inKraft();
        // Makes sure that the table really is in force before the window changes. In the standard
        // table colour 40 is 2 * 16 + 8, that is (0, 34, 136).
        ASSERT_EQ((std::vector<double>{Farbtabelle(40, 0), Farbtabelle(40, 1), Farbtabelle(40, 2)}),
                  (std::vector<double>{0, 0, 255}));
        f.fenster();
        EXPECT_EQ((std::vector<double>{Farbtabelle(40, 0), Farbtabelle(40, 1), Farbtabelle(40, 2)}),
                  (std::vector<double>{0, 0, 255}));
        // The output's own table is checked too, since it is held apart from Farbtabelle and could
        // change while that one stays right.
        const double* a = AusgabeFarbtabelle.Zeile(0, 40);
        EXPECT_EQ(std::vector<double>(a, a + 3), (std::vector<double>{0, 0, 255})) << "output A";
    }
    // The last case leaves the window maximised, so its normal state is put back here.
    frmHaupt.SetWindowState(rt::vbNormal);
}

TEST_F(Palettes, UnreadableAndUnwritableFilesShowTheirAccessMessages) {
    // A folder with the palette's name exists but cannot be opened as a file, which gives Visual
    // Basic's error 75, a path or file access error, for reading and writing alike.
    std::filesystem::create_directories(Path("ordner.qdp"));
    Farbe(7, 99, 99, 99);
    frmHaupt.DateinameFarbpalette = Path("ordner.qdp");
    rt::Dialogs::respond(rt::vbOK, " 75. frmHaupt, Sub FarbpaletteLaden");
    frmHaupt.FarbpaletteLaden();
    rt::Dialogs::respond(rt::vbOK, " 75. frmHaupt, Sub FarbpaletteSpeichern_");
    frmHaupt.FarbpaletteSpeichern();
    // The texts are compared in full, so the spacing and wording must stay exactly as the program
    // shows them.
    EXPECT_EQ(Boxen(), (std::vector<std::string>{
                           "Fehler #  75 75. frmHaupt, Sub FarbpaletteLaden          Fehler bei Zugriff auf Datei: " +
                               Path("ordner.qdp"),
                           "Fehler #  75 75. frmHaupt, Sub FarbpaletteSpeichern_ was unable to safe file: " +
                               Path("ordner.qdp"),
                       }));
    EXPECT_EQ(Farbtabelle(7, 0), 99);
    EXPECT_TRUE(std::filesystem::is_directory(Path("ordner.qdp")));
    // FreeFile gives the lowest unused file number, so 1 means that neither failed access left a
    // file open.
    EXPECT_EQ(vb::FreeFile(), 1);
}

} // namespace
