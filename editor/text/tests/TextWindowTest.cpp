// The text window: its load (font list, placement, stored settings), the font choice and
// preview, the glyph editor's clicks, grid, undo and save (read back with the glyph reader and
// against bytes built by hand), the grid value, the options button and the captions.
#include "editor/core/EditorTestSupport.h"
#include "editor/core/Modul_Global.h"
#include "editor/options/OptionsLock.h"
#include "editor/options/formOptionen.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/text/SignFontFiles.h"
#include "editor/text/frmZeichensatz.h"
#include "platform/forms/Dialogs.h"
#include "platform/gfx/Color.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace Z = Zeichensatzdateien;
using Punkte = std::vector<Z::GlyphPunkt>;

constexpr int32_t kGrau = 125 + 125 * 256 + 125 * 65536;  // the grid at the default brightness

class TextWindowTest : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        StartCoreServices();
        folder = Root() + "/glyphs";
        std::filesystem::create_directories(folder);
        const char* const fenster[] = {"-8000", "-3000", "8000", "3000"};
        for (int i = 0; i <= 3; ++i) LaufschriftTextfenster(i) = fenster[i];
        SchriftartIndex = 0;
        SchriftartGroesse = "60";
        SchriftartQualitaet = 1;
        SchriftAbstand = 0;
        Merkerlaufschrift = false;
        rt::Screen.SetFonts({"Zeta Sans", "Arial", "DejaVu Serif", "aardvark"});
        for (int n : {1854, 1855}) MessageTable.Set(Sprache, n, "M" + std::to_string(n));
        formOptionen.Load();
        // Entry 0 of the list is the sign font of folder 2.
        formOptionen.txtPfadBuchstaben(2).SetText(folder);
        Neu();
    }
    void TearDown() override {
        if (frmZeichensatz.IsLoaded()) frmZeichensatz.Unload();
        // The close stored the list index and letter size of this test's list.
        SchriftartIndex = 0;
        SchriftartGroesse = "50";
        frmZeichensatz.VorlageX = frmZeichensatz.VorlageY = frmZeichensatz.VorlageGroesse = 0;
        frmZeichensatz.ScrollSpeed = -30;
        OptionenPasswort = kKeinOptionenPasswort;
        EditorTest::TearDown();
    }
    // A fresh load of the window (the options window's captions may have loaded it already);
    // `vorher` runs after the close, which stores the font index and letter size.
    static void Neu(const std::function<void()>& vorher = {}) {
        if (frmZeichensatz.IsLoaded()) frmZeichensatz.Unload();
        if (vorher) vorher();
        frmZeichensatz.Load();
    }
    static std::vector<std::string> Liste() {
        std::vector<std::string> out;
        for (int i = 0; i < frmZeichensatz.List1.ListCount(); ++i) out.push_back(frmZeichensatz.List1.List(i));
        return out;
    }
    static void Klick(double x, double y, int button = rt::vbLeftButton) {
        frmZeichensatz.pic_MouseDown(button, 0, static_cast<float>(x), static_cast<float>(y));
    }
    static const Punkte& Glyph() { return frmZeichensatz.ZeichenPunkte.Punkte; }
    // How many of the picture's points along the row at Y have the colour.
    static int Zaehlen(rt::PictureBox& box, double y, int32_t farbe, double von = 0, double bis = 12000) {
        int n = 0;
        for (double x = von; x <= bis; x += 10) n += box.Point(x, y) == farbe;
        return n;
    }
    std::string Datei(char c) const { return folder + "/" + std::to_string(static_cast<unsigned char>(c)) + ".sgn"; }
    std::string folder;
};

TEST_F(TextWindowTest, LoadListsTheSignFontsFirstAndRestoresTheSettings) {
    EXPECT_EQ(Liste(), (std::vector<std::string>{"@@ QD Font 3D Shaddow Arial", "@@ QD Font 3D Shaddow BankGothic",
                                                 "@@ QD Font Normal", "aardvark", "Arial", "DejaVu Serif",
                                                 "Zeta Sans"}));
    EXPECT_EQ(frmZeichensatz.List1.ListIndex(), 0);
    EXPECT_EQ(BuchstabenOrdnerIndex, 2);
    EXPECT_TRUE(frmZeichensatz.fraZeichenErstellen.Visible());
    EXPECT_FALSE(frmZeichensatz.Picture1.Visible());
    EXPECT_EQ(frmZeichensatz.txtScrollSpeed.Text(), "-30");
    EXPECT_EQ(frmZeichensatz.VorlageGroesse, 20) << "a size of 0 becomes 20";
    EXPECT_EQ(frmZeichensatz.lblSize.Caption(), "Size:20");
    EXPECT_TRUE(frmZeichensatz.optLaufschrift(1).Value());

    // Stored values come back; a window box filled by the load leaves the stored window alone.
    const char* const fenster[] = {"1", "2", "3", "4"};
    Neu([&] {
        for (int i = 0; i <= 3; ++i) LaufschriftTextfenster(i) = fenster[i];
        SchriftartIndex = 4;
        SchriftartGroesse = "75";
        SchriftartQualitaet = 7;
        SchriftAbstand = 300;
        Merkerlaufschrift = true;
        frmZeichensatz.ScrollSpeed = 12;
    });
    EXPECT_EQ(frmZeichensatz.List1.Text(), "Arial");
    EXPECT_TRUE(frmZeichensatz.Picture1.Visible());
    EXPECT_FALSE(frmZeichensatz.fraZeichenErstellen.Visible());
    EXPECT_EQ(frmZeichensatz.txtSize.Text(), "75");
    EXPECT_EQ(frmZeichensatz.HScroll1.Value(), 7);
    EXPECT_EQ(frmZeichensatz.scrAbstand.Value(), 300);
    EXPECT_TRUE(frmZeichensatz.optLaufschrift(0).Value());
    EXPECT_EQ(frmZeichensatz.txtScrollSpeed.Text(), "12");
    for (int i = 0; i <= 3; ++i) {
        EXPECT_EQ(frmZeichensatz.txtFenster(i).Text(), fenster[i]);
        EXPECT_EQ(LaufschriftTextfenster(i), fenster[i]);
    }
    // Typing into a box afterwards copies all four.
    frmZeichensatz.txtFenster(2).SetText("9");
    EXPECT_EQ(LaufschriftTextfenster(2), "9");
    EXPECT_EQ(LaufschriftTextfenster(0), "1");

    // The close stores the list index and the letter-size text.
    frmZeichensatz.List1.SetListIndex(5);
    frmZeichensatz.txtSize.SetText("33");
    SchriftartGroesse = "other";
    frmZeichensatz.Unload();
    EXPECT_EQ(SchriftartIndex, 5);
    EXPECT_EQ(SchriftartGroesse, "33");
}

TEST_F(TextWindowTest, AStoredIndexBeyondTheListShowsTheLoadBoxAndKeepsEntryZero) {
    rt::Dialogs::respond(rt::vbOK, "Fehler # in Routiene Form_Load von frm Zeichensatz aufgetreten");
    Neu([] { SchriftartIndex = 40; });
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(frmZeichensatz.List1.ListIndex(), 0);
    // The load went on after the failing step.
    EXPECT_EQ(frmZeichensatz.VorlageGroesse, 20);
    EXPECT_EQ(frmZeichensatz.scrFontSize.Value(), 20);
}

TEST_F(TextWindowTest, PlacementBelowTheMinimumBecomesExactlyItAtTheTopLeft) {
    struct Fall {
        double l, t, w, h;
        double el, et, ew, eh;
    };
    const Fall faelle[] = {
        {300, 210, 15990, 12000, 300, 210, 15990, 12000},  // large enough: kept
        {300, 210, 9000, 12000, 0, 0, 11700, 11520},       // too narrow
        {300, 210, 15990, 11100, 0, 0, 11700, 11520},      // too low (the design height)
        {450, 600, 11700, 11520, 450, 600, 11700, 11520},  // exactly the minimum: kept
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.w);
        frmZeichensatz.Move(f.l, f.t, f.w, f.h);
        frmZeichensatz.Unload();  // stores the placement
        frmZeichensatz.Load();
        EXPECT_EQ(frmZeichensatz.Left(), f.el);
        EXPECT_EQ(frmZeichensatz.Top(), f.et);
        EXPECT_EQ(frmZeichensatz.Width(), f.ew);
        EXPECT_EQ(frmZeichensatz.Height(), f.eh);
    }
}

TEST_F(TextWindowTest, TypingPreviewsOnlyForAnInstalledFontAboveEntryZero) {
    auto weiss = [] { return Zaehlen(frmZeichensatz.Picture1, 10, rt::vbWhite, 0, 300); };
    auto gezeichnet = [&] { return frmZeichensatz.Picture1.Visible() && weiss() < 31; };
    struct Fall {
        const char* eintrag;
        bool vorschau;
    };
    for (const Fall& f : {Fall{"Arial", true}, Fall{"@@ QD Font Normal", false}, Fall{"Zeta Sans", true}}) {
        SCOPED_TRACE(f.eintrag);
        for (int i = 0; i < frmZeichensatz.List1.ListCount(); ++i)
            if (frmZeichensatz.List1.List(i) == f.eintrag) frmZeichensatz.List1.SetListIndex(i);
        frmZeichensatz.txtEingabe.SetText(std::string("WWW ") + f.eintrag);
        EXPECT_EQ(gezeichnet(), f.vorschau);
        EXPECT_EQ(frmZeichensatz.fraZeichenErstellen.Visible(), !f.vorschau);
    }
    EXPECT_EQ(frmZeichensatz.Picture1.FontSize(), 15);

    // An installed font sorted before the sign fonts: clicking it previews, typing does not.
    rt::Screen.SetFonts({"!Bang", "Arial"});
    Neu([] { SchriftartIndex = 0; });
    ASSERT_EQ(frmZeichensatz.List1.List(0), "!Bang");
    frmZeichensatz.List1.SetListIndex(1);
    frmZeichensatz.List1.SetListIndex(0);
    EXPECT_TRUE(frmZeichensatz.Picture1.Visible());
    EXPECT_EQ(frmZeichensatz.pic.FontName(), "!Bang") << "the template takes the installed face";
    frmZeichensatz.txtEingabe.SetText("WWW");
    EXPECT_FALSE(frmZeichensatz.Picture1.Visible());
}

// A line wider than the preview box goes on in the next line instead of being cut at the
// box's right edge; a word is kept whole where it fits.
TEST_F(TextWindowTest, ThePreviewBreaksLinesAtTheBoxEdge) {
    for (int i = 0; i < frmZeichensatz.List1.ListCount(); ++i)
        if (frmZeichensatz.List1.List(i) == "Arial") frmZeichensatz.List1.SetListIndex(i);
    rt::PictureBox& vorschau = frmZeichensatz.Picture1;
    frmZeichensatz.txtEingabe.SetText("Type the text here that is to become a laser figure, in one line.\r\nHELLO 42");
    ASSERT_TRUE(vorschau.Visible());
    const gfx::Image& b = vorschau.ScreenImage();
    const int zeile = static_cast<int>(vorschau.TextHeight("H"));
    ASSERT_GT(zeile, 5);
    // Per line band of the box: its dark pixels and the right-most column they reach.
    std::vector<long> dunkel;
    int rechts = -1;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (b.At(x, y) != 0xFFFFFF) {
                const std::size_t band = static_cast<std::size_t>(y / zeile);
                if (dunkel.size() <= band) dunkel.resize(band + 1);
                ++dunkel[band];
                rechts = std::max(rechts, x);
            }
    ASSERT_GE(dunkel.size(), 3u) << "the long line in two, then the typed second line";
    for (std::size_t k = 0; k < 3; ++k) EXPECT_GT(dunkel[k], 20) << "line " << k;
    EXPECT_LT(rechts, b.Width() - 2) << "nothing reaches the right edge";
    EXPECT_GT(rechts, b.Width() / 2) << "the first line fills the box";
}

TEST_F(TextWindowTest, ClicksSnapToTheGridAndCountUpToNinetyNine) {
    struct Fall {
        const char* raster;
        double x, y;
        int button;
        Z::GlyphPunkt erwartet;
    };
    const Fall faelle[] = {
        {"5", 740, 740, rt::vbLeftButton, {500, 500, true}},
        {"5", 760, 1249, rt::vbRightButton, {1000, 1000, false}},
        {"5", 250, 11990, rt::vbMiddleButton, {500, 12000, false}},
        {"5", 249, 0, rt::vbLeftButton, {0, 0, true}},
        {"1", 149, 150, rt::vbLeftButton, {100, 200, true}},
        {"2.5", 124, 125, rt::vbLeftButton, {0, 250, true}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.raster) + " " + std::to_string(f.x));
        frmZeichensatz.txtRaster.SetText(f.raster);
        frmZeichensatz.Text1.SetText("");
        frmZeichensatz.Text1.SetText("A");  // a new glyph
        Klick(f.x, f.y, f.button);
        ASSERT_EQ(Glyph().size(), 1u);
        EXPECT_EQ(Glyph()[0], f.erwartet);
        EXPECT_EQ(frmZeichensatz.Caption(), "Punktzahl= 1");
    }
    // The largest and smallest X of the glyph; 99 clicks fit, the 100th is refused.
    frmZeichensatz.txtRaster.SetText("5");
    frmZeichensatz.Text1.SetText("B");
    Klick(3000, 0);
    Klick(9000, 0);
    Klick(1000, 0);
    EXPECT_EQ(frmZeichensatz.ZeichenPunkte.ZeichenMaxX, 9000);
    EXPECT_EQ(frmZeichensatz.ZeichenPunkte.ZeichenMinX, 1000);
    for (int i = 3; i < 99; ++i) Klick(5000, 5000);
    EXPECT_EQ(frmZeichensatz.Caption(), "Punktzahl= 99");
    rt::Dialogs::respond(rt::vbOK, "M1854");
    Klick(5000, 5000);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(Glyph().size(), 99u);
    EXPECT_EQ(frmZeichensatz.Caption(), "Punktzahl= 99");
}

TEST_F(TextWindowTest, EveryTemplateDrawingDropsThePoints) {
    const std::vector<std::pair<const char*, std::function<void()>>> faelle = {
        {"size bar", [] { frmZeichensatz.scrFontSize.SetValue(30); }},
        {"X bar", [] { frmZeichensatz.scrPositionX.SetValue(500); }},
        {"Y bar", [] { frmZeichensatz.scrPosition.SetValue(-500); }},
        {"brightness", [] { frmZeichensatz.scrRasterHelligkeit.SetValue(200); }},
        {"typed text", [] { frmZeichensatz.txtEingabe.SetText("Hallo"); }},
        {"character", [] { frmZeichensatz.Text1.SetText("Q"); }},
    };
    for (const auto& [name, aenderung] : faelle) {
        SCOPED_TRACE(name);
        frmZeichensatz.Text1.SetText("A");
        Klick(3000, 3000);
        Klick(6000, 3000);
        ASSERT_EQ(Glyph().size(), 2u);
        aenderung();
        EXPECT_TRUE(Glyph().empty());
        EXPECT_EQ(frmZeichensatz.ZeichenPunkte.ZeichenMaxX, 0);
        EXPECT_EQ(frmZeichensatz.ZeichenPunkte.ZeichenMinX, 12000);
    }
    EXPECT_EQ(frmZeichensatz.VorlageGroesse, 30);
    EXPECT_EQ(frmZeichensatz.lblSize.Caption(), "Size:30");
    EXPECT_EQ(frmZeichensatz.lblXpos.Caption(), "X Pos:500");
    EXPECT_EQ(frmZeichensatz.lblYpos.Caption(), "y:-500");
    // Two characters typed: only the last stays.
    frmZeichensatz.Text1.SetText("xy");
    EXPECT_EQ(frmZeichensatz.Text1.Text(), "y");
}

TEST_F(TextWindowTest, GridLinesOfTheTemplateAndOfTheUndo) {
    // An apostrophe stays in the upper part of the box: the row at Y 2250 (between grid rows)
    // shows only the vertical grid lines.
    constexpr double y = 2250;
    frmZeichensatz.txtRaster.SetText("5");
    frmZeichensatz.Text1.SetText("'");
    EXPECT_EQ(frmZeichensatz.pic.Point(500, y), kGrau);
    EXPECT_EQ(frmZeichensatz.pic.Point(5000, y), kGrau);
    EXPECT_NE(frmZeichensatz.pic.Point(750, y), kGrau);
    EXPECT_GT(Zaehlen(frmZeichensatz.pic, y, kGrau), 20);

    // Grid 1: the template has no lines; the undo draws white ones every 100.
    frmZeichensatz.txtRaster.SetText("1");
    frmZeichensatz.Text1.SetText("x");
    frmZeichensatz.Text1.SetText("'");
    EXPECT_EQ(Zaehlen(frmZeichensatz.pic, y, kGrau), 0);
    EXPECT_EQ(Zaehlen(frmZeichensatz.pic, y, rt::vbWhite), 0);
    Klick(6000, 6000);
    Klick(3000, 9000, rt::vbRightButton);
    frmZeichensatz.cmdUndo_Click();
    EXPECT_EQ(Glyph().size(), 1u);
    for (int k = 1; k < 120; ++k) EXPECT_EQ(frmZeichensatz.pic.Point(100 * k, y), rt::vbWhite) << k;
    // The remaining lit point keeps its red mark (radius 600), the removed one has none: the
    // rows 250 above the centres cross the circles between grid lines.
    EXPECT_GT(Zaehlen(frmZeichensatz.pic, 6250, rt::vbRed, 5200, 6800), 0);
    EXPECT_EQ(Zaehlen(frmZeichensatz.pic, 9250, rt::vbRed, 2200, 3800), 0);

    // Undo on an empty glyph only draws the template: no grid, no marks.
    frmZeichensatz.cmdUndo_Click();
    ASSERT_TRUE(Glyph().empty());
    frmZeichensatz.cmdUndo_Click();
    EXPECT_EQ(Zaehlen(frmZeichensatz.pic, y, rt::vbWhite), 0);
    EXPECT_EQ(Zaehlen(frmZeichensatz.pic, 6250, rt::vbRed, 5200, 6800), 0);
}

TEST_F(TextWindowTest, GridValueIsItsLeadingNumberInTheLocaleAndAtLeastOne) {
    struct Fall {
        char trenner;
        const char* getippt;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {'.', "2.5", "2.5"}, {',', "2.5", "2"},  {',', "2,5", "2"}, {'.', "0", "1"},     {'.', "0.4", "1"},
        {'.', "-4", "1"},    {'.', " 3 x", "3"}, {'.', "abc", "1"}, {'.', "1e999", "1"}, {'.', "12", "12"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(1, f.trenner) + " " + f.getippt);
        vb::SetDecimalSeparator(f.trenner);
        frmZeichensatz.txtRaster.SetText("7");
        frmZeichensatz.txtRaster.SetText(f.getippt);
        EXPECT_EQ(frmZeichensatz.txtRaster.Text(), f.erwartet);
    }
    // A step of 2.5 under the decimal point snaps to 250.
    vb::SetDecimalSeparator('.');
    frmZeichensatz.txtRaster.SetText("2.5");
    EXPECT_EQ(frmZeichensatz.RasterSchritt(), 250);
}

TEST_F(TextWindowTest, SavingWritesTheGlyphTheReaderReadsBack) {
    // No click: the advance 1000 and the closing point, byte for byte.
    frmZeichensatz.Text1.SetText("A");
    frmZeichensatz.cmdSave_Click();
    EXPECT_EQ(editortest::ReadFile(Datei('A')), " 1000 \r\n 0 \r\n 4500 \r\n 0 \r\n");
    EXPECT_EQ(frmZeichensatz.Text1.Text(), "");
    EXPECT_EQ(Glyph().size(), 1u) << "the points stay until the next character";
    EXPECT_EQ(frmZeichensatz.Caption(), "Punktzahl= 1");

    // Points, an undo, the closing point: the advance still covers the removed point.
    frmZeichensatz.Text1.SetText("B");
    Klick(1000, 2000);
    Klick(6000, 8000, rt::vbRightButton);
    Klick(9000, 3000);
    frmZeichensatz.cmdUndo_Click();
    frmZeichensatz.cmdSave_Click();
    const Z::SignGlyph b = Z::GlyphLesen(folder, "B");
    EXPECT_EQ(b.Vorschub, 9000 - 1000 + 1000);
    EXPECT_EQ(b.Punkte, (Punkte{{1000, 2000, true}, {6000, 8000, false}, {9000, 4500, false}}));

    // 99 clicks give 100 points (grid 5: the last click at 9800 snaps to 10000).
    frmZeichensatz.Text1.SetText("C");
    for (int i = 0; i < 99; ++i) Klick(100 * i, 3000);
    frmZeichensatz.cmdSave_Click();
    const Z::SignGlyph c = Z::GlyphLesen(folder, "C");
    ASSERT_EQ(c.Punkte.size(), 100u);
    EXPECT_EQ(c.Vorschub, 10000 - 0 + 1000);
    EXPECT_EQ(c.Punkte.back(), (Z::GlyphPunkt{10000, 4500, false}));
    EXPECT_EQ(frmZeichensatz.Caption(), "Punktzahl= 100");
    // Saving again with the empty box: no room for another closing point.
    rt::Dialogs::respond(rt::vbOK, "M1855");
    frmZeichensatz.cmdSave_Click();
    EXPECT_EQ(Glyph().size(), 100u);
}

TEST_F(TextWindowTest, SavingWithAnEmptyBoxOrAMissingFolderWritesNothing) {
    // Empty character box: the closing point is added and counted, nothing is written.
    frmZeichensatz.Text1.SetText("A");
    Klick(2000, 2000);
    frmZeichensatz.Text1.SetText("");
    frmZeichensatz.cmdSave_Click();
    EXPECT_EQ(Glyph().size(), 2u);
    EXPECT_EQ(Glyph().back(), (Z::GlyphPunkt{2000, 4500, false}));
    EXPECT_EQ(frmZeichensatz.Caption(), "Punktzahl= 2");
    EXPECT_TRUE(std::filesystem::is_empty(folder));

    // A missing folder: the trap's box, nothing written, the character kept.
    formOptionen.txtPfadBuchstaben(2).SetText(folder + "/fehlt");
    frmZeichensatz.Text1.SetText("A");
    rt::Dialogs::respond(rt::vbOK, "cmdSave frmZeichensatz");
    frmZeichensatz.cmdSave_Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_FALSE(std::filesystem::exists(folder + "/fehlt"));
    EXPECT_EQ(frmZeichensatz.Text1.Text(), "A");
}

TEST_F(TextWindowTest, OptionsButtonPassesTheLockAndShowsTheTextPage) {
    // No password: page 0 at once, modally.
    formOptionen.cmdOptionen_Click(3);
    int seite = -1;
    bool modal = false;
    harness.At(10, [&] {
        seite = formOptionen.SichtbareSeite();
        modal = formOptionen.IsModal();
        formOptionen.Hide();
    });
    frmZeichensatz.cmdOpt_Click();
    EXPECT_EQ(seite, 0);
    EXPECT_TRUE(modal);

    // A password: a wrong or cancelled answer shows "meep..." and the options stay shut.
    OptionenPasswort = OptionenPasswortDigest("geheim");
    formOptionen.cmdOptionen_Click(3);
    for (const rt::Answer& antwort : {rt::Answer::Text("Geheim"), rt::Answer::Cancel()}) {
        rt::Dialogs::respond(antwort, "Enter password");
        rt::Dialogs::respond(rt::vbOK, "meep...");
        frmZeichensatz.cmdOpt_Click();
        EXPECT_FALSE(formOptionen.Visible());
        EXPECT_EQ(formOptionen.SichtbareSeite(), 3);
    }
    rt::Dialogs::respond(rt::Answer::Text("geheim"), "Enter password");
    harness.At(10, [&] {
        seite = formOptionen.SichtbareSeite();
        formOptionen.Hide();
    });
    frmZeichensatz.cmdOpt_Click();
    EXPECT_EQ(seite, 0);

    // Already open: page 0 in front, no error and no second display.
    OptionenPasswort = kKeinOptionenPasswort;
    formOptionen.Show();
    formOptionen.cmdOptionen_Click(4);
    frmZeichensatz.cmdOpt_Click();
    EXPECT_TRUE(formOptionen.Visible());
    EXPECT_FALSE(formOptionen.IsModal());
    EXPECT_EQ(formOptionen.SichtbareSeite(), 0);
    EXPECT_EQ(rt::Screen.ActiveForm(), &formOptionen);
}

TEST_F(TextWindowTest, CaptionsComeFromTheShippedTextsInBothLanguages) {
    LoadShippedTexts();
    const std::vector<std::pair<int, std::function<std::string()>>> felder = {
        {314, [] { return frmZeichensatz.cmdOK.Caption(); }},
        {329, [] { return frmZeichensatz.fraZeichenErstellen.Caption(); }},
        {330, [] { return frmZeichensatz.fraSchriftart.Caption(); }},
        {331, [] { return frmZeichensatz.Label14.Caption(); }},
        {332, [] { return frmZeichensatz.Label2.Caption(); }},
        {333, [] { return frmZeichensatz.fraTextErstellen.Caption(); }},
        {334, [] { return frmZeichensatz.cmdErstellen.Caption(); }},
        {335, [] { return frmZeichensatz.cmdOpt.Caption(); }},
        {336, [] { return frmZeichensatz.txtEingabe.Text(); }},
        {341, [] { return frmZeichensatz.lblAbstand.Caption(); }},
        {546, [] { return frmZeichensatz.optLaufschrift(0).Caption(); }},
        {547, [] { return frmZeichensatz.optLaufschrift(1).Caption(); }},
        {1225, [] { return frmZeichensatz.cmdSave.Caption(); }},
        {1226, [] { return frmZeichensatz.fraPosition.Caption(); }},
        {1227, [] { return frmZeichensatz.Label3.Caption(); }},
        {1228, [] { return frmZeichensatz.Label1.Caption(); }},
        {1229, [] { return frmZeichensatz.cmdUndo.Caption(); }},
        {1230, [] { return frmZeichensatz.lblSize.Caption(); }},
        {1231, [] { return frmZeichensatz.lblXpos.Caption(); }},
        {1232, [] { return frmZeichensatz.Label5.Caption(); }},
    };
    for (uint8_t sprache : {0, 1}) {
        Sprache = sprache;
        frmZeichensatz.Zeichensatz_Beschriften();
        for (const auto& [nummer, feld] : felder) {
            SCOPED_TRACE(std::to_string(sprache) + " " + std::to_string(nummer));
            EXPECT_FALSE(MessageTable(Sprache, nummer).empty());
            EXPECT_EQ(feld(), MessageTable(Sprache, nummer));
        }
        EXPECT_EQ(frmZeichensatz.lblYpos.Caption(), "Y") << "keeps its design text";
        EXPECT_EQ(frmZeichensatz.lblFenster(0).Caption(), "X1");
    }
    // The options window's captions give the letter-size label text 247; the text window's
    // own captions, later in the relabelling, give it 331.
    MessageTable.Set(Sprache, 247, "text 247");
    Modul_Global::BeschrifteAlles();
    EXPECT_EQ(frmZeichensatz.Label14.Caption(), MessageTable(Sprache, 331));
    Sprache = 0;
}

TEST_F(TextWindowTest, ReopeningKeepsTheTypedTextAndTheHintIsNeverBuilt) {
    LoadShippedTexts();
    Neu();
    const std::string hinweis = MessageTable(Sprache, 336);
    EXPECT_EQ(frmZeichensatz.txtEingabe.Text(), hinweis) << "nothing typed yet";
    frmZeichensatz.TextAuftraege.clear();

    // Building the hint asks for a text instead.
    rt::Dialogs::respond(rt::vbOK, MessageTable(Sprache, 1480));
    frmZeichensatz.cmdErstellen_Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_TRUE(frmZeichensatz.TextAuftraege.empty()) << "no text built";

    // A typed text survives closing and opening the window, and a change of language.
    frmZeichensatz.txtEingabe.SetText("Hallo Welt");
    Neu();
    EXPECT_EQ(frmZeichensatz.txtEingabe.Text(), "Hallo Welt");
    Sprache = 1;
    frmZeichensatz.Zeichensatz_Beschriften();
    EXPECT_EQ(frmZeichensatz.txtEingabe.Text(), "Hallo Welt");
    Sprache = 0;

    // An emptied box gives the hint back at the next opening, in the language of then.
    frmZeichensatz.txtEingabe.SetText("");
    Sprache = 1;
    Neu();
    EXPECT_EQ(frmZeichensatz.txtEingabe.Text(), MessageTable(1, 336));
    Sprache = 0;
}

TEST_F(TextWindowTest, ScrollStepAndSettingsMirrorTheirControls) {
    struct Fall {
        const char* getippt;
        int16_t erwartet;
    };
    for (const Fall& f : {Fall{"-45", -45}, Fall{"2.5", 2}, Fall{"3.5", 4}, Fall{"x", 0}, Fall{"99999", 32767},
                          Fall{"-99999", -32768}, Fall{"12abc", 12}}) {
        SCOPED_TRACE(f.getippt);
        frmZeichensatz.txtScrollSpeed.SetText(f.getippt);
        EXPECT_EQ(frmZeichensatz.ScrollSpeed, f.erwartet);
    }
    frmZeichensatz.txtSize.SetText("80");
    EXPECT_EQ(SchriftartGroesse, "80");
    frmZeichensatz.HScroll1.SetValue(9);
    EXPECT_EQ(SchriftartQualitaet, 9);
    frmZeichensatz.scrAbstand.SetValue(4000);
    EXPECT_EQ(SchriftAbstand, 4000);
    frmZeichensatz.optLaufschrift(0).SetValue(true);
    EXPECT_TRUE(Merkerlaufschrift);
    frmZeichensatz.optLaufschrift(1).SetValue(true);
    EXPECT_FALSE(Merkerlaufschrift);
}

} // namespace
