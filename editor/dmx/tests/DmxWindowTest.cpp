// The DMX window as a whole: its design (place, state, panels, the 21 coloured buttons), the
// creation pass's last steps, and that the window stays minimised until the user opens it.
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/dmx/DmxFixtures.h"
#include "editor/dmx/tests/DmxFixture.h"
#include "platform/forms/Input.h"
#include "platform/gfx/Font.h"
#include "platform/vb/Numbers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace dmxtest;

// The window loaded afresh and not shown, as start-up finds it; its placement file is the
// test's own.
class DmxWindowDesign : public DmxPlayback {
protected:
    void SetUp() override {
        DmxPlayback::SetUp();
        IniQuellDatei = Root() + "/placement.ini";
        // The settings readers log every read: the debug log lies in the test's own folder.
        std::filesystem::create_directories(TempDir());
        TempPfad = TempDir() + "/";
        OpenDebugLog();
        FensterpositionAktiv = false;
        Neu();
    }
    // Unloaded, with the bank's count not set: the next reference loads the window anew.
    static void Neu() {
        frmDMX.Unload();
        frmDMX.ReglerAnzahl = 0;
    }
    static void PlatzSpeichern(int showCmd, int links, int oben, int rechts, int unten) {
        for (const auto& [schluessel, wert] : std::vector<std::pair<const char*, int>>{
                 {".WPM.showCmd", showCmd}, {".WPM.rcNormalPosition.Left", links}, {".WPM.rcNormalPosition.Top", oben},
                 {".WPM.rcNormalPosition.Right", rechts}, {".WPM.rcNormalPosition.Bottom", unten}})
            INI_Schreiben_Lesen::IniWriteSingle("Fensterposition", std::string("frmdmx") + schluessel,
                                                static_cast<float>(wert), IniQuellDatei);
    }
};

TEST_F(DmxWindowDesign, TheWindowIsLoadedHiddenAndMinimisedWithItsClientAreaAndWithoutControlBox) {
    frmDMX.Load();
    EXPECT_FALSE(frmDMX.Visible());
    EXPECT_EQ(frmDMX.WindowState(), rt::vbMinimized);
    EXPECT_FALSE(frmDMX.ControlBox());
    EXPECT_TRUE(frmDMX.KeyPreview());
    EXPECT_EQ(frmDMX.Caption(), "DMX");
    EXPECT_EQ(frmDMX.NormalBounds().left, 60);
    EXPECT_EQ(frmDMX.NormalBounds().top, 750);
    EXPECT_EQ(frmDMX.ScaleWidth(), 15450);
    EXPECT_EQ(frmDMX.ScaleHeight(), 11085);
    EXPECT_EQ(frmDMX.WindowStyle() & rt::kWsSysMenu, 0) << "no system menu, no boxes in the title bar";
}

// Every panel and the controls the load and the creation pass reach, at their places; the
// simple view shows after the load.
TEST_F(DmxWindowDesign, PanelsSitAtTheirPlacesAndOnlyTheSliderBankShows) {
    frmDMX.Load();
    struct Zeile {
        rt::Control* c;
        rt::Control* in;  // nullptr: the window
        double l, t, w, h;
        bool sichtbar;
    };
    FrmDMX& f = frmDMX;
    const Zeile tabelle[] = {
        {&f.frameDMXscrS, nullptr, 240, 0, 15135, 3735, true},
        {&f.frmDMXmap, nullptr, 120, 3720, 5175, 3255, false},
        {&f.frmIntelligentDMX, nullptr, 120, 0, 15255, 6975, false},
        {&f.frmDMXGeraete, &f.frmIntelligentDMX, 0, 0, 5535, 6975, true},
        {&f.frmSteuerung, &f.frmIntelligentDMX, 5520, 0, 9735, 6975, true},
        {&f.frmAddDMXGeraet, nullptr, 120, 0, 8535, 6975, false},
        {&f.Frame3, nullptr, 120, 6960, 3135, 2775, true},
        {&f.Frame5, nullptr, 3240, 6960, 2775, 1815, true},
        {&f.Frame1(1), nullptr, 6000, 6960, 1695, 1815, true},
        {&f.Frame7, nullptr, 7680, 6960, 2895, 2055, true},
        {&f.Frame2, nullptr, 10560, 6960, 975, 2775, true},
        {&f.frameDMXMakro, nullptr, 11520, 6960, 3855, 4095, true},
        {&f.Frame9, nullptr, 7680, 8880, 2895, 855, true},
        {&f.checkValuesByDMX, nullptr, 3240, 8760, 2415, 255, true},
        {&f.cmdHide, nullptr, 6000, 8760, 1695, 975, true},
        {&f.lblFTaste, nullptr, 3240, 9000, 1335, 375, true},
        {&f.lblKey, nullptr, 3360, 9480, 2535, 255, true},
        {&f.cmdSaveKeyList, nullptr, 12240, 5160, 1575, 375, false},
        {&f.scrMulti, &f.frameDMXscrS, 0, 120, 15135, 135, true},
    };
    for (const Zeile& z : tabelle) {
        SCOPED_TRACE(z.c->Name());
        EXPECT_EQ(z.c->Container(), z.in);
        EXPECT_EQ(z.c->Left(), z.l);
        EXPECT_EQ(z.c->Top(), z.t);
        EXPECT_EQ(z.c->Width(), z.w);
        EXPECT_EQ(z.c->Height(), z.h);
        EXPECT_EQ(z.c->Visible(), z.sichtbar);
    }
    // What the other views fill in lies in their panels, inside them.
    const std::pair<rt::Control*, rt::Control*> drinnen[] = {
        {&f.picRGB, &f.frmSteuerung},           {&f.picXY, &f.frmSteuerung},
        {&f.gridDMXBeschriftung, &f.frmAddDMXGeraet}, {&f.cmdUebernehmen, &f.frmAddDMXGeraet},
        {&f.cmdDMXGeraetBearbeiten, &f.frmDMXGeraete}, {&f.cmdSchliessen, &f.frmDMXmap}};
    for (const auto& p : drinnen) {
        SCOPED_TRACE(p.first->Name());
        EXPECT_EQ(p.first->Container(), p.second);
        EXPECT_GE(p.first->Left(), 0);
        EXPECT_GE(p.first->Top(), 0);
        EXPECT_LE(p.first->Left() + p.first->Width(), p.second->Width());
        EXPECT_LE(p.first->Top() + p.first->Height(), p.second->Height());
    }
    EXPECT_EQ(f.picRGB.ScaleWidth(), 208);
    EXPECT_EQ(f.picRGB.ScaleHeight(), 208);
    EXPECT_EQ(f.gridDMXBeschriftung.Rows(), 25);
    EXPECT_EQ(f.gridDMXBeschriftung.Cols(), 4);
}

// The load keeps the 21 design colours in their order; each button sits in its panel, the
// step buttons in "Makro Schritte" and the four of the output panel top to bottom.
TEST_F(DmxWindowDesign, TheLoadKeepsTheDesignColoursOfTheTwentyOneButtons) {
    frmDMX.Load();
    FrmDMX& f = frmDMX;
    struct Zeile {
        rt::CheckBox* k;
        rt::Control* in;
        int32_t farbe;
    };
    const Zeile tabelle[21] = {
        {&f.cmdUebernehmen, &f.frmAddDMXGeraet, gfx::RGB(192, 255, 192)},
        {&f.cmdDMXGeraetBearbeiten, &f.frmDMXGeraete, rt::vbButtonFace},
        {&f.cmdAddStep, &f.Frame3, gfx::RGB(255, 224, 192)},
        {&f.cmdLoescheFrame, &f.Frame3, gfx::RGB(255, 192, 128)},
        {&f.cmdInsertFrame, &f.Frame3, gfx::RGB(255, 128, 0)},
        {&f.cmdStepTimer, &f.Frame3, gfx::RGB(255, 0, 0)},
        {&f.cmdDo(1), &f.Frame5, gfx::RGB(192, 255, 192)},
        {&f.cmdDo(4), &f.Frame5, gfx::RGB(128, 255, 128)},
        {&f.cmdDo(0), &f.Frame5, gfx::RGB(0, 255, 0)},
        {&f.cmdNeu, &f.Frame5, gfx::RGB(0, 192, 0)},
        {&f.cmdSave, &f.Frame1(1), gfx::RGB(255, 255, 192)},
        {&f.cmdSaveAs, &f.Frame1(1), gfx::RGB(255, 255, 128)},
        {&f.cmdOpt(4), &f.Frame1(1), gfx::RGB(255, 255, 0)},
        {&f.cmdHide, nullptr, gfx::RGB(255, 255, 128)},
        {&f.cmdPlay, &f.Frame7, gfx::RGB(240, 192, 255)},
        {&f.cmdDMCcontrol, &f.Frame7, gfx::RGB(240, 128, 255)},
        {&f.cmdDMXMapper, &f.Frame7, gfx::RGB(244, 64, 244)},
        {&f.cmdIntelligentDMX, &f.Frame7, gfx::RGB(192, 0, 192)},
        {&f.cmdReload, &f.Frame9, gfx::RGB(192, 192, 255)},
        {&f.cmdKey, &f.Frame9, gfx::RGB(128, 128, 255)},
        {&f.cmdSchliessen, &f.frmDMXmap, gfx::RGB(255, 255, 192)},
    };
    for (std::size_t i = 0; i < 21; ++i) {
        const Zeile& z = tabelle[i];
        SCOPED_TRACE(z.k->Name());
        EXPECT_EQ(f.ButtonGrundfarben[i], z.farbe);
        EXPECT_EQ(z.k->BackColor(), z.farbe);
        EXPECT_EQ(z.k->Style(), rt::vbButtonGraphical);
        EXPECT_EQ(z.k->Container(), z.in);
        const double breite = z.in ? z.in->Width() : f.ScaleWidth(), hoehe = z.in ? z.in->Height() : f.ScaleHeight();
        EXPECT_LE(z.k->Left() + z.k->Width(), breite);
        EXPECT_LE(z.k->Top() + z.k->Height(), hoehe);
    }
    const double oben[] = {f.cmdPlay.Top(), f.cmdDMCcontrol.Top(), f.cmdDMXMapper.Top(), f.cmdIntelligentDMX.Top()};
    for (int i = 1; i < 4; ++i) EXPECT_GE(oben[i], oben[i - 1] + f.cmdPlay.Height());
    // The mapper button keeps the idiom: it shows released again.
    f.cmdDMXMapper.SetValue(rt::vbChecked);
    EXPECT_EQ(f.cmdDMXMapper.Value(), rt::vbUnchecked);
}

// Start-up shows the minimised window: that first pass builds the bank (through the pass the
// minimise request stands for), so the user's restore finds it and the window stays open.
TEST_F(DmxWindowDesign, TheFirstShowBuildsTheBankMinimisedAndARestoreKeepsTheWindowOpen) {
    frmDMX.Load();
    frmDMX.Show();
    EXPECT_EQ(frmDMX.WindowState(), rt::vbMinimized);
    ASSERT_EQ(frmDMX.scrDMX.Count(), 50);
    EXPECT_EQ(frmDMX.ReglerAnzahl, 50);
    EXPECT_EQ(frmDMX.AktuellerSchieberegler, 1);
    EXPECT_EQ(frmDMX.lblNummer(50).Caption(), "50");
    const double links = frmDMX.scrDMX(50).Left();
    rt::input::SetWindowState(frmDMX, rt::vbNormal);
    EXPECT_EQ(frmDMX.WindowState(), rt::vbNormal);
    EXPECT_EQ(frmDMX.scrDMX(50).Left(), links);
    EXPECT_TRUE(frmDMX.scrDMX(50).Visible());

    // Load, then the inner and the outer pass each end with the line.
    const std::string ende = std::string(19, ' ') + "frmDMX  " + std::string(61, '-') + " frm_Load Ausgefuehrt";
    std::vector<std::string> zeilen;
    for (const std::string& z : DebugLogLines())
        if (z.find("frmDMX") != std::string::npos) zeilen.push_back(z.substr(z.find_first_not_of("0123456789")));
    EXPECT_EQ(zeilen, (std::vector<std::string>{
                          std::string(19, ' ') + "frmDMX " + std::string(61, '*') + "frm_Load Aufgerufen", ende, ende, ende}));
}

// The value above each slider and the channel number below it are written as large as the
// label lets "255" and the bank's highest channel stand on one line (at 5 points they were
// a few pixels high, which no one reads).
TEST_F(DmxWindowDesign, TheSliderLabelsAreLargeEnoughToReadAndFitTheirColumns) {
    frmDMX.Load();
    frmDMX.Show();
    ASSERT_EQ(frmDMX.scrDMX.Count(), 50);
    struct Fall {
        rt::Label& label;
        const char* muster;
    };
    for (const Fall& f : {Fall{frmDMX.lblValue(1), "255"}, Fall{frmDMX.lblValue(50), "255"}, Fall{frmDMX.lblNummer(50), "600"}}) {
        SCOPED_TRACE(f.label.Name() + " " + f.muster);
        EXPECT_GE(f.label.FontSize(), 6.5);
        const gfx::Font& schrift = gfx::Font::Get(gfx::FontSpec{f.label.FontName(), f.label.FontSize()});
        EXPECT_LE(schrift.TextWidth(f.muster), f.label.Width() / 15.0) << "within the column";
    }
}

// A saved placement is restored as the window's normal place; the window still starts
// minimised and hidden, and no error box comes up (the bank's minimise inside the restore).
TEST_F(DmxWindowDesign, ASavedPlacementBecomesTheNormalPlaceAndTheWindowStaysMinimised) {
    struct Zeile {
        int showCmd;
        double links, oben;  // the normal place afterwards
    };
    for (const Zeile z : {Zeile{1, 1500, 3000}, Zeile{3, 1500, 3000}, Zeile{2, 60, 750}}) {
        SCOPED_TRACE(z.showCmd);
        Neu();
        PlatzSpeichern(z.showCmd, 100, 200, 1130, 939);
        frmDMX.Load();
        EXPECT_FALSE(frmDMX.Visible());
        EXPECT_EQ(frmDMX.WindowState(), rt::vbMinimized);
        EXPECT_EQ(frmDMX.NormalBounds().left, z.links);
        EXPECT_EQ(frmDMX.NormalBounds().top, z.oben);
        frmDMX.Show();
        EXPECT_EQ(frmDMX.scrDMX.Count(), 50);
        rt::input::SetWindowState(frmDMX, rt::vbNormal);
        EXPECT_EQ(frmDMX.Left(), z.links);
        EXPECT_EQ(frmDMX.Top(), z.oben);
    }
}

// The creation pass's last steps: the mark in the colour field, the pad's scale, the grid.
TEST_F(DmxWindowDesign, TheCreationPassMarksTheColourFieldScalesThePadAndPreparesTheGrid) {
    LoadShippedTexts();
    struct Zeile {
        int sprache;
        std::vector<std::string> kopf;  // row 0, columns 1 … 3
        std::string zeile1, zeile24;    // column 0
    };
    for (const Zeile& z : {Zeile{0, {"Beschriftung", "\xDC" "berblenden", "Master wirkt"}, "Kanal 1", "Kanal 24"},
                           Zeile{1, {"Label", "Crossfade", "Master applies"}, "Channel 1", "Channel 24"}}) {
        SCOPED_TRACE(z.sprache);
        Neu();
        Sprache = z.sprache;
        frmDMX.Show();
        ASSERT_EQ(frmDMX.scrDMX.Count(), 50);
        rt::PictureBox& rgb = frmDMX.picRGB;
        // 208 pixels: the square from 102 to 106 on both axes.
        for (double p : {102.0, 104.0, 106.0}) EXPECT_EQ(rgb.Point(p, p), 0) << p;
        for (double p : {100.0, 108.0}) EXPECT_NE(rgb.Point(p, p), 0) << p;
        EXPECT_NE(rgb.Point(104, 108), 0);
        rt::PictureBox& xy = frmDMX.picXY;
        EXPECT_EQ(xy.ScaleLeft(), -32768);
        EXPECT_EQ(xy.ScaleTop(), -32768);
        EXPECT_EQ(xy.ScaleWidth(), 65535);
        EXPECT_EQ(xy.ScaleHeight(), 65535);
        rt::FlexGrid& g = frmDMX.gridDMXBeschriftung;
        const double spalte = vb::CLng((g.Width() - g.ColWidth(0)) / 3);
        for (int c = 1; c <= 3; ++c) {
            EXPECT_EQ(g.ColWidth(c), spalte);
            EXPECT_EQ(g.TextMatrix(0, c), z.kopf[c - 1]);
        }
        for (int r : {0, 12, 24}) EXPECT_EQ(g.RowHeight(r), vb::CLng(g.Height() / 25));
        EXPECT_EQ(g.TextMatrix(1, 0), z.zeile1);
        EXPECT_EQ(g.TextMatrix(24, 0), z.zeile24);
    }
    Sprache = 0;
}

TEST_F(DmxWindowDesign, TheLoadSelectsTheWorkingFixtureAndResetsThePadGrid) {
    GeraeteAuswahlAnzahl = 3;
    GeraeteAuswahl(1) = 2;
    frmDMX.DmxXYRaster = 4;
    frmDMX.Load();
    EXPECT_EQ(GeraeteAuswahlAnzahl, 1);
    EXPECT_EQ(GeraeteAuswahl(1), 0);
    EXPECT_EQ(frmDMX.DmxXYRaster, 1);
}

} // namespace
