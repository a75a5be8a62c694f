// The fixture control on a simulated DMX device: the view toggle, filling the panel, the
// channel sliders and labels, the colour field and the pan/tilt pad with its grid.
#include "editor/dmx/tests/DmxGeraeteFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace dmxtest;

class DmxGeraeteSteuerung : public DmxGeraeteFenster {
protected:
    void SetUp() override {
        DmxGeraeteFenster::SetUp();
        PanelZeigen();
    }
    // Two fixtures of one kind at 1 and 11 (three labelled rows), with their own options on
    // row 3, both selected.
    static void ZweiGleiche() {
        DmxGeraet a = Geraet("A", 1, 3), b = Geraet("B", 11, 3);
        a.Ueberblenden(3) = -1;
        b.MasterWirkt(3) = -1;
        Liste({a, b});
        Klick(1);
        Klick(2, rt::vbCtrlMask);
    }
    static int Schreibvorgaenge() { return Schreibzugriffe(); }
    static bool Gruen(int i) {
        return frmDMX.lblBeschriftung(i).BackColor() == gfx::RGB(0, 255, 0) &&
               frmDMX.lblBeschriftung(i).ForeColor() == gfx::RGB(255, 0, 255);
    }
    static bool Rot(int i) {
        return frmDMX.lblBeschriftung(i).BackColor() == gfx::RGB(255, 0, 0) &&
               frmDMX.lblBeschriftung(i).ForeColor() == gfx::RGB(0, 255, 255);
    }
};

TEST_F(DmxGeraeteSteuerung, TheToggleSwitchesViewsCaptionsAndMenusAndPreparesTheGrid) {
    // Shown by the fixture: now the panel.
    EXPECT_EQ(frmDMX.cmdIntelligentDMX.Caption(), Text(448));
    EXPECT_TRUE(frmDMX.mnuIntelligentDMX.Checked());
    EXPECT_FALSE(frmDMX.mnuEinfacheDMXRegler.Checked());
    EXPECT_FALSE(frmDMX.frameDMXscrS.Visible());
    auto& grid = frmDMX.gridDMXBeschriftung;
    EXPECT_EQ(grid.TextMatrix(0, 1), Text(674));
    EXPECT_EQ(grid.TextMatrix(0, 3), Text(676));
    EXPECT_EQ(grid.TextMatrix(24, 0), Text(644) + " 24");
    EXPECT_EQ(grid.RowHeight(7), vb::CLng(grid.Height() / 25));
    // Either menu entry runs the same toggle.
    frmDMX.frmDMXmap.SetVisible(true);
    ASSERT_TRUE(rt::input::ChooseMenu(frmDMX.mnuIntelligentDMX));
    EXPECT_EQ(frmDMX.cmdIntelligentDMX.Caption(), Text(447));
    EXPECT_TRUE(frmDMX.mnuEinfacheDMXRegler.Checked());
    EXPECT_TRUE(frmDMX.frameDMXscrS.Visible());
    EXPECT_FALSE(frmDMX.frmIntelligentDMX.Visible());
    EXPECT_FALSE(frmDMX.frmDMXmap.Visible());
    ASSERT_TRUE(rt::input::ChooseMenu(frmDMX.mnuEinfacheDMXRegler));
    EXPECT_TRUE(frmDMX.frmIntelligentDMX.Visible());
}

// Fixtures at 1 and 11, slider 2: channels 3 and 13, each with its own fixture's options, and
// one output.
TEST_F(DmxGeraeteSteuerung, ASliderWritesItsRowForEverySelectedFixtureAndOutputsOnce) {
    ZweiGleiche();
    const int vorher = Schreibvorgaenge();
    ASSERT_TRUE(rt::input::ScrollTo(frmDMX.scrIntelligentDMXWert(2), 77));
    EXPECT_EQ(Schreibvorgaenge(), vorher + 1);
    const DmxSchritt& s = Schritt();
    EXPECT_EQ(s.Wert(3), 77);
    EXPECT_EQ(s.Wert(13), 77);
    EXPECT_EQ(s.Gesetzt(3), -1);
    EXPECT_EQ(s.Gesetzt(13), 0);
    EXPECT_EQ(s.Flag(3), 0);
    EXPECT_EQ(s.Flag(13), 255);
    EXPECT_EQ(Ausgang(3), 77);
    EXPECT_EQ(Ausgang(13), 77);
    EXPECT_EQ(s.Wert(4), -1);
    EXPECT_TRUE(Gruen(2));
}

// A labelled row the step does not set shows the current output value in red; a set one its
// value in green; filling writes and sends nothing.
TEST_F(DmxGeraeteSteuerung, FillingShowsSetRowsGreenAndUnsetOnesWithTheirOutputInRed) {
    DmxGeraet g = Geraet("Par", 5, 2);
    g.Beschriftung(4) = "K4";
    Liste({g});
    Schritt().Wert(5) = 40;
    DmxIstWerte(6) = 99;
    const int vorher = Schreibvorgaenge();
    Klick(1);
    EXPECT_EQ(Schreibvorgaenge(), vorher);
    EXPECT_EQ(frmDMX.scrIntelligentDMXWert(0).Value(), 40);
    EXPECT_TRUE(Gruen(0));
    EXPECT_EQ(frmDMX.scrIntelligentDMXWert(1).Value(), 99);
    EXPECT_TRUE(Rot(1));
    EXPECT_EQ(Schritt().Wert(6), -1);
    const bool sichtbar[] = {true, true, false, true, false};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(frmDMX.scrIntelligentDMXWert(i).Visible(), sichtbar[i]) << i;
        EXPECT_EQ(frmDMX.lblBeschriftung(i).Visible(), sichtbar[i]) << i;
    }
    EXPECT_EQ(frmDMX.lblBeschriftung(3).Caption(), "K4");
    // No colour or pan/tilt channel: neither field shows.
    EXPECT_FALSE(frmDMX.picRGB.Visible());
    EXPECT_FALSE(frmDMX.scrRGBHelligkeit.Visible());
    EXPECT_FALSE(frmDMX.picXY.Visible());
}

// A step change while the panel shows lays it out again.
TEST_F(DmxGeraeteSteuerung, AStepChangeRefillsThePanel) {
    Liste({Geraet("Par", 1, 1)});
    Makro(0, 2);
    DmxMakros(0).Schritte(0).Wert(1) = -1;
    DmxMakros(0).Schritte(1).Wert(1) = 200;
    Waehle(0);
    Klick(1);
    ASSERT_TRUE(Rot(0));
    frmDMX.scrStep.SetValue(1);
    EXPECT_TRUE(Gruen(0));
    EXPECT_EQ(frmDMX.scrIntelligentDMXWert(0).Value(), 200);
}

// Left click: the row is unset for every selected fixture (nothing sent); right click: the
// slider and the rows go to 0, unless the slider stands at 0 already.
TEST_F(DmxGeraeteSteuerung, LabelClicksUnsetOrZeroTheRow) {
    ZweiGleiche();
    ASSERT_TRUE(rt::input::ScrollTo(frmDMX.scrIntelligentDMXWert(1), 50));
    const int vorher = Schreibvorgaenge();
    Druck(frmDMX.lblBeschriftung(1), rt::vbLeftButton);
    EXPECT_EQ(Schritt().Wert(2), -1);
    EXPECT_EQ(Schritt().Wert(12), -1);
    EXPECT_TRUE(Rot(1));
    EXPECT_EQ(Schreibvorgaenge(), vorher);

    Druck(frmDMX.lblBeschriftung(1), rt::vbRightButton);
    EXPECT_EQ(Schritt().Wert(2), 0);
    EXPECT_EQ(Schritt().Wert(12), 0);
    EXPECT_EQ(Schreibvorgaenge(), vorher + 1);
    Schritt().Wert(2) = -1;
    Druck(frmDMX.lblBeschriftung(1), rt::vbRightButton);
    EXPECT_EQ(Schritt().Wert(2), -1);
    EXPECT_EQ(Schreibvorgaenge(), vorher + 1);
}

// Channels past 512 are neither shown nor written.
TEST_F(DmxGeraeteSteuerung, RowsBeyondChannel512HaveNoSliderAndAreNotWritten) {
    DmxGeraet g = Geraet("Rand", 510, 5);
    g.XKanalHigh = 5;
    Liste({g});
    Klick(1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(frmDMX.scrIntelligentDMXWert(i).Visible(), i < 3) << i;
    ASSERT_TRUE(rt::input::ScrollTo(frmDMX.scrIntelligentDMXWert(2), 33));
    EXPECT_EQ(Schritt().Wert(512), 33);
    ASSERT_TRUE(rt::input::MouseDown(frmDMX.picXY, rt::vbLeftButton, 0, 0, 0));
    EXPECT_EQ(Schritt().Wert(512), 33);
}

class DmxFarbfeld : public DmxGeraeteSteuerung {
protected:
    void SetUp() override {
        DmxGeraeteSteuerung::SetUp();
        DmxGeraet g = Geraet("RGB", 1, 3);
        g.RotKanal = 1, g.GruenKanal = 2, g.BlauKanal = 3;
        g.MasterWirkt(2) = -1;
        Liste({g});
        Klick(1);
        ASSERT_TRUE(frmDMX.picRGB.Visible());
        ASSERT_TRUE(frmDMX.scrRGBHelligkeit.Visible());
        frmDMX.picRGB.SetAutoRedraw(true);
    }
    static std::vector<int> Werte() { return {Schritt().Wert(1), Schritt().Wert(2), Schritt().Wert(3)}; }
};

TEST_F(DmxFarbfeld, TheFieldRunsTheHuesAroundAWhiteCentre) {
    struct Punkt {
        int x, y, r, g, b;  // 1: the channel is full, 0: empty
    };
    const Punkt punkte[] = {{104, 205, 1, 0, 0}, {104, 2, 0, 1, 1}, {20, 56, 0, 0, 1},
                            {188, 56, 0, 1, 0},  {188, 152, 1, 1, 0}, {20, 152, 1, 0, 1}};
    for (const Punkt& p : punkte) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        const int32_t c = frmDMX.picRGB.Point(p.x, p.y);
        const int kanal[3] = {c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF};
        const int voll[3] = {p.r, p.g, p.b};
        for (int k = 0; k < 3; ++k) EXPECT_EQ(kanal[k] > 200, voll[k] == 1) << k;
    }
    const int32_t mitte = frmDMX.picRGB.Point(101, 107);
    EXPECT_GT(mitte & 0xFF, 230);
    EXPECT_GT((mitte >> 8) & 0xFF, 230);
    EXPECT_GT((mitte >> 16) & 0xFF, 230);
}

// The pixel's bytes times the brightness, cut to whole numbers; each channel with its options;
// the sliders follow; one output.
TEST_F(DmxFarbfeld, APixelTimesTheBrightnessGoesToRedGreenAndBlue) {
    const struct {
        int helligkeit;
        int32_t farbe;
        std::vector<int> erwartet;
    } faelle[] = {
        {50, gfx::RGB(255, 100, 0), {127, 50, 0}},
        {29, gfx::RGB(100, 255, 1), {29, 73, 0}},
        {0, gfx::RGB(255, 255, 255), {0, 0, 0}},
        {100, gfx::RGB(1, 2, 3), {1, 2, 3}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.helligkeit);
        frmDMX.picRGB.PSet(30, 30, f.farbe);
        const int vorher = Schreibvorgaenge();
        ASSERT_TRUE(rt::input::ScrollTo(frmDMX.scrRGBHelligkeit, f.helligkeit));
        EXPECT_EQ(Schreibvorgaenge(), vorher);  // the brightness alone writes nothing
        ASSERT_TRUE(rt::input::MouseDown(frmDMX.picRGB, rt::vbLeftButton, 0, 30, 30));
        ASSERT_TRUE(rt::input::MouseUp(frmDMX.picRGB, rt::vbLeftButton, 0, 30, 30));
        EXPECT_EQ(Werte(), f.erwartet);
        EXPECT_EQ(Schreibvorgaenge(), vorher + 1);
        EXPECT_EQ(frmDMX.scrIntelligentDMXWert(1).Value(), f.erwartet[1]);
        EXPECT_TRUE(Gruen(1));
    }
    EXPECT_EQ(Schritt().Flag(2), 255);
    EXPECT_EQ(Schritt().Flag(1), 0);
    EXPECT_EQ(Schritt().Gesetzt(1), 0);
}

// A drag that leaves the field reads white: H percent of 255 on all three; a move without a
// button writes nothing.
TEST_F(DmxFarbfeld, ADragOutsideTheFieldIsWhiteAMoveWithoutAButtonWritesNothing) {
    ASSERT_TRUE(rt::input::ScrollTo(frmDMX.scrRGBHelligkeit, 40));
    ASSERT_TRUE(rt::input::MouseMove(frmDMX.picRGB, 0, 30, 30));
    EXPECT_EQ(Werte(), std::vector<int>({-1, -1, -1}));
    frmDMX.picRGB.PSet(30, 30, gfx::RGB(0, 0, 0));
    ASSERT_TRUE(rt::input::MouseDown(frmDMX.picRGB, rt::vbLeftButton, 0, 30, 30));
    EXPECT_EQ(Werte(), std::vector<int>({0, 0, 0}));
    ASSERT_TRUE(rt::input::MouseMove(frmDMX.picRGB, 0, 250, -20));
    EXPECT_EQ(Werte(), std::vector<int>({102, 102, 102}));
}

class DmxPad : public DmxGeraeteSteuerung {
protected:
    void SetUp() override {
        DmxGeraeteSteuerung::SetUp();
        DmxGeraet g = Geraet("Scan", 1);
        g.XKanalHigh = 1, g.XKanalLow = 2, g.YKanalHigh = 3, g.YKanalLow = 4;
        Liste({g});
        Klick(1);
        ASSERT_TRUE(frmDMX.picXY.Visible());
    }
    static std::vector<int> Werte() {
        return {Schritt().Wert(1), Schritt().Wert(2), Schritt().Wert(3), Schritt().Wert(4)};
    }
    static void Raster(const std::string& text) { frmDMX.txtDmxXYRaster.SetText(text); }
};

// Pan from x, tilt from y: 0 … 65534 split into high and low bytes; the grid snaps to its
// crossings from grid text 3 on.
TEST_F(DmxPad, ThePointerGivesPanAndTiltBytesSnappedToTheGrid) {
    const struct {
        const char* raster;
        double x, y;
        std::vector<int> erwartet;
    } faelle[] = {
        {"1", 0, 0, {127, 255, 127, 255}},
        {"1", 32767, 0, {255, 254, 127, 255}},
        {"1", -32768, 32767, {0, 0, 255, 254}},
        {"1", -50000, -32768, {0, 0, 0, 0}},
        {"4", 10000, -20000, {191, 254, 64, 0}},
        {"2", 10000, 0, {167, 15, 127, 255}},
        {"-5", 10000, 0, {167, 15, 127, 255}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.raster) + " " + std::to_string(f.x) + " " + std::to_string(f.y));
        Raster(f.raster);
        const int vorher = Schreibvorgaenge();
        frmDMX.picXY_MouseMove(rt::vbLeftButton, static_cast<float>(f.x), static_cast<float>(f.y));
        EXPECT_EQ(Werte(), f.erwartet);
        EXPECT_EQ(Schreibvorgaenge(), vorher + 1);
        EXPECT_TRUE(frmDMX.picXY.Enabled());
    }
    EXPECT_EQ(frmDMX.txtDmxXYRaster.Text(), "1");
    EXPECT_EQ(frmDMX.DmxXYRaster, 0.5);
}

TEST_F(DmxPad, TheGridTextSetsTheDivisionAndDrawsItsLines) {
    frmDMX.picXY.SetDrawLog(true);
    Raster("4");
    EXPECT_EQ(frmDMX.DmxXYRaster, 2);
    int linien = 0;
    for (const auto& c : frmDMX.picXY.DrawLog()) linien += c.call == "Line";
    EXPECT_EQ(linien, 4 * 3);  // at 0, S and 2S, each across and down on both sides
    EXPECT_FALSE(frmDMX.picXY.AutoRedraw());
    frmDMX.picXY.SetDrawLog(true);
    Raster("2");
    EXPECT_EQ(frmDMX.DmxXYRaster, 1);
    for (const auto& c : frmDMX.picXY.DrawLog()) EXPECT_NE(c.call, "Line");
    // Above 32767 the text becomes the largest grid, which the box then reads back.
    Raster("40000");
    EXPECT_EQ(frmDMX.txtDmxXYRaster.Text(), "16383.5");
    EXPECT_EQ(frmDMX.DmxXYRaster, 16383.5 / 2);
}

// Moving over the pad moves the marker (snapped) and writes nothing.
TEST_F(DmxPad, AMoveWithoutAButtonOnlyMovesTheMarker) {
    Raster("4");
    frmDMX.picXY.SetDrawLog(true);
    const int vorher = Schreibvorgaenge();
    ASSERT_TRUE(rt::input::MouseMove(frmDMX.picXY, 0, 10000, 10000));
    EXPECT_EQ(Werte(), std::vector<int>({-1, -1, -1, -1}));
    EXPECT_EQ(Schreibvorgaenge(), vorher);
    ASSERT_FALSE(frmDMX.picXY.DrawLog().empty());
    const auto& kreis = frmDMX.picXY.DrawLog().back();
    EXPECT_EQ(kreis.call, "Circle");
    EXPECT_EQ(kreis.x1, 16383.5);
    EXPECT_EQ(kreis.y1, 16383.5);
    EXPECT_EQ(kreis.x2, 200);
    EXPECT_EQ(kreis.color, gfx::RGB(255, 0, 0));
    EXPECT_TRUE(frmDMX.picXY.Enabled());
}

// A fixture with tilt high alone: the pad shows and writes that channel with its own options;
// with only the low bytes the pad is hidden.
TEST_F(DmxPad, OnlyTheChannelsAFixtureHasAreWritten) {
    DmxGeraet nurY = Geraet("Y", 20);
    nurY.YKanalHigh = 2;
    nurY.Ueberblenden(2) = -1;
    nurY.MasterWirkt(2) = -1;
    DmxGeraet nurLow = Geraet("Low", 30);
    nurLow.XKanalLow = 1;
    nurLow.YKanalLow = 2;
    Liste({nurY, nurLow});
    Klick(2);
    EXPECT_FALSE(frmDMX.picXY.Visible());
    EXPECT_FALSE(frmDMX.lblXY.Visible());
    Klick(1);
    EXPECT_TRUE(frmDMX.picXY.Visible());
    frmDMX.picXY_MouseMove(rt::vbLeftButton, 32767, 32767);
    for (int c = 19; c <= 23; ++c) EXPECT_EQ(Schritt().Wert(c), c == 21 ? 255 : -1) << c;
    EXPECT_EQ(Schritt().Gesetzt(21), -1);
    EXPECT_EQ(Schritt().Flag(21), 255);
}

} // namespace
