// The canvas redraw, read back as pixels: segments, circles, blanked points, marked points,
// the grid, the guards, the timeline preview and the frame-data marker.
#include "editor/canvas/tests/CanvasTestSupport.h"

#include "editor/sequencer/frmSequenzer.h"
#include "platform/vb/Numbers.h"

#include <gtest/gtest.h>

namespace {

using namespace canvastest;

class CanvasRedraw : public CanvasTest {};

TEST_F(CanvasRedraw, SegmentsAndCirclesFollowTheColoursOfTheFixtureFrame) {
    FixturFrame();
    frmHaupt.BildMalen(EditorSpur, false);
    // Axes over an empty grid.
    EXPECT_EQ(Pixel(0, -30000), kAchsen);
    EXPECT_EQ(Pixel(-30000, 0), kAchsen);
    // Element 0 is never drawn: no segment arrives at the first point, which is circled.
    EXPECT_EQ(Pixel(-25000, 15000), 0);
    EXPECT_GT(Zaehle(-20000, 20000, 6, kRot), 8) << "first point circled";
    EXPECT_EQ(Pixel(-10000, 20000), kRot) << "point 2 joined to point 1";
    // The blanked point: neither its segment nor a circle.
    EXPECT_EQ(Pixel(10000, 20000), 0);
    EXPECT_EQ(RechtsBis(20000, 20000, kGrau, 8), -1) << "no circle";
    // A lit point with a black palette entry: a dotted grey segment and a grey circle.
    int grau = 0, schwarz = 0;
    for (int y = 15000; y >= 2000; y -= 50) {
        const int32_t c = Pixel(20000, y);
        grau += c == kGrau;
        schwarz += c == 0;
    }
    EXPECT_GT(grau, 20);
    EXPECT_GT(schwarz, 20) << "dotted, not solid";
    EXPECT_GT(Zaehle(20000, -20000, 6, kGrau), 8);

    // "Blanking Sichtbar": the blanked point gets a solid grey segment and a grey circle.
    frmHaupt.mnuBlankingSichtbar.SetChecked(true);
    frmHaupt.BildMalen(EditorSpur, false);
    for (int x = 2000; x <= 18000; x += 500) ASSERT_EQ(Pixel(x, 20000), kGrau) << x;
    EXPECT_GT(Zaehle(20000, 20000, 6, kGrau), 8);

    // Without circles ("Punkte Sichtbar" off) only the segments stay.
    frmHaupt.KreiseAn = false;
    frmHaupt.BildMalen(EditorSpur, false);
    EXPECT_LT(Zaehle(-20000, 20000, 6, kRot), 8) << "the segment's pixels only";
}

TEST_F(CanvasRedraw, MarkedPointsGetThreeRingsAndAThickSegment) {
    FixturFrame();
    frmHaupt.BildMalen(EditorSpur, false);
    const int duenn = Zaehle(-10000, 20000, 4, kRot);
    Markieren({2, 1});
    frmHaupt.BildMalen(EditorSpur, false);
    for (int32_t c : {kRot, kGruen, kBlau}) EXPECT_GT(Zaehle(0, 20000, 8, c), 8) << c;
    EXPECT_GT(Zaehle(-20000, 20000, 8, kBlau), 8) << "the first point's rings";
    // The segment into point 2 is 4 pixels wide; into point 1 there is none.
    EXPECT_EQ(duenn, 9);
    EXPECT_GE(Zaehle(-10000, 20000, 4, kRot), 4 * 9);
    EXPECT_EQ(Pixel(-25000, 15000), 0);
    EXPECT_EQ(Leinwand().DrawWidth(), 1) << "the width is restored";
    // A marked entry outside the frame is passed over.
    Markieren({99});
    frmHaupt.BildMalen(EditorSpur, false);
    EXPECT_EQ(Zaehle(-10000, 20000, 4, kRot), duenn);
}

TEST_F(CanvasRedraw, CirclesKeepTheirSizeOnScreenAtAnyZoom) {
    FixturFrame();
    frmHaupt.BildMalen(EditorSpur, false);
    const int ganz = RechtsBis(0, 20000, kRot, 10);
    // 436.9 canvas units on a canvas of 65535 units.
    const double erwartet = 436.9 * Leinwand().PixelWidth() / 65535.0;
    EXPECT_NEAR(ganz, erwartet, 1.0);
    // A quarter of the width and height around point 2.
    FigurScaleXmin = -8192, FigurScaleXmax = 8191, FigurScaleYmin = 20000 - 8192, FigurScaleYmax = 20000 + 8191;
    Leinwand().Scale(FigurScaleXmin, FigurScaleYmax, FigurScaleXmax, FigurScaleYmin);
    frmHaupt.BildMalen(EditorSpur, false);
    // The segment leaves to the left: look right, along the row of the centre.
    EXPECT_NEAR(RechtsBis(0, 20000, kRot, 40), ganz, 1.0);
}

TEST_F(CanvasRedraw, BadFramesDrawWhatTheyCan) {
    // A colour number outside the table draws in the previous point's colour.
    auto& p = Figures(1).Frames(0).Punkte;
    p.ReDim(0, 3);
    p(1) = LaserPoint{-20000, 20000, 5, 0};
    p(2) = LaserPoint{0, 20000, 99999, 0};
    p(3) = LaserPoint{0, -20000, -7, 0};
    Tracks(EditorSpur) = TrackState{1, 0, 0};
    frmHaupt.BildMalen(EditorSpur, false);
    EXPECT_EQ(Pixel(-10000, 20000), kRot);
    EXPECT_EQ(Pixel(0, 10000), kRot);

    // No figure, a figure without frames, a frame of element 0 only: axes, no points.
    for (int16_t figur : {int16_t(-1), int16_t(2), int16_t(40)}) {
        Tracks(EditorSpur) = TrackState{figur, 0, 0};
        if (figur == 2) Figures(2).Frames(0).Punkte.ReDim(0, 0);
        frmHaupt.BildMalen(EditorSpur, false);
        EXPECT_EQ(Pixel(0, -30000), kAchsen);
        EXPECT_EQ(Pixel(-10000, 20000), 0) << figur;
    }
    EXPECT_TRUE(rt::Dialogs::Shown().empty());

    // A frame of 40000 points from a file shows its first 32767.
    auto& gross = Figures(2).Frames(0).Punkte;
    gross.ReDim(0, 40000);
    for (long i = 1; i <= 40000; ++i) gross(i) = LaserPoint{static_cast<int16_t>(i <= 32767 ? -20000 : 20000), static_cast<int16_t>(i % 2 ? -20000 : 20000), 5, 0};
    Tracks(EditorSpur) = TrackState{2, 0, 0};
    frmHaupt.KreiseAn = false;
    frmHaupt.BildMalen(EditorSpur, false);
    EXPECT_EQ(Pixel(-20000, 10000), kRot);
    EXPECT_EQ(Pixel(20000, 10000), 0);
}

TEST_F(CanvasRedraw, InitKeepsCanvasAndLabelAndPointNumbersLastOneRedraw) {
    FixturFrame();
    frmHaupt.BildMalen(EditorSpur, false);
    const gfx::Image vorher = Leinwand().ScreenImage();
    const std::string label = frmHaupt.frmHauptInfo.Caption();
    Figures(1).Frames(0).Punkte(2).X = 10000;
    frmHaupt.Init = true;
    frmHaupt.BildMalen(EditorSpur, false);
    EventSucheAktiv = true;
    frmHaupt.Init = false;
    frmHaupt.BildMalen(EditorSpur, false);
    EventSucheAktiv = false;
    EXPECT_TRUE(Leinwand().ScreenImage() == vorher);
    EXPECT_EQ(frmHaupt.frmHauptInfo.Caption(), label);

    // The numbers (Alt) appear beside the points in their colours; the next redraw drops them.
    frmHaupt.KreiseAn = false;
    frmHaupt.BildMalen(EditorSpur, false);
    const int ohne1 = Zaehle(-20000, 20000, 14, kRot), ohne2 = Zaehle(10000, 20000, 14, kRot);
    frmHaupt.BildMalen(EditorSpur, true);
    EXPECT_GT(Zaehle(-20000, 20000, 14, kRot), ohne1 + 3);
    EXPECT_GT(Zaehle(10000, 20000, 14, kRot), ohne2 + 3);
    frmHaupt.BildMalen(EditorSpur, false);
    EXPECT_EQ(Zaehle(-20000, 20000, 14, kRot), ohne1);
    EXPECT_EQ(Zaehle(10000, 20000, 14, kRot), ohne2);
}

// The grid as drawn by the redraw against one full line per step: the same pixels, at wide,
// narrow and sub-pixel steps, in full and zoomed views.
TEST_F(CanvasRedraw, GridHasThePixelsOfOneLinePerStep) {
    Tracks(EditorSpur).Figur = -1;
    auto naiv = [](float raster) {
        rt::PictureBox& p = Leinwand();
        p.Cls();
        const double g = static_cast<float>(raster * 100.0f);
        for (long k = 0; k * g <= 32767; ++k) p.Line(-32768, k * g, 32767, k * g, kGrau);
        for (long k = 0; -k * g >= -32768; ++k) p.Line(-32768, -k * g, 32767, -k * g, kGrau);
        for (long k = 0; k * g <= 32767; ++k) p.Line(k * g, -32768, k * g, 32767, kGrau);
        for (long k = 0; -k * g >= -32768; ++k) p.Line(-k * g, -32768, -k * g, 32767, kGrau);
        p.Line(0, -32768, 0, 32767, kAchsen);
        p.Line(-32768, 0, 32767, 0, kAchsen);
        return p.ScreenImage();
    };
    frmHaupt.RasterAbNullSichtbar.SetChecked(true);
    struct Ansicht { int xmin, ymax, xmax, ymin; };
    for (Ansicht a : {Ansicht{-32768, 32767, 32767, -32768}, Ansicht{-1000, 1500, 3000, -2500}}) {
        Leinwand().Scale(a.xmin, a.ymax, a.xmax, a.ymin);
        for (float raster : {0.01f, 0.37f, 1.0f, 3.0f, 5.0f, 300.0f}) {
            SCOPED_TRACE(raster);
            RasterWert = raster;
            frmHaupt.BildMalen(EditorSpur, false);
            const gfx::Image gezeichnet = Leinwand().ScreenImage();
            EXPECT_TRUE(gezeichnet == naiv(raster));
        }
    }
    // No grid value yet: no grid, no endless loop.
    Leinwand().Scale(-32768, 32767, 32767, -32768);
    RasterWert = 0;
    frmHaupt.BildMalen(EditorSpur, false);
    EXPECT_EQ(Zaehle(16000, 16000, 30, kGrau), 0);
}

TEST_F(CanvasRedraw, GridShowsByTheViewMenuAndTheGridValue) {
    Tracks(EditorSpur).Figur = -1;
    struct Fall { bool abNull, abFuenf; float raster; bool raster_da; };
    const Fall faelle[] = {
        {false, true, 5, true}, {false, true, 4, false}, {false, true, 4.5f, true},
        {true, false, 1, true}, {false, false, 50, false}, {true, true, 0.01f, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.raster);
        frmHaupt.RasterAbNullSichtbar.SetChecked(f.abNull);
        frmHaupt.mnuRasterSichtbar.SetChecked(f.abFuenf);
        RasterWert = f.raster;
        frmHaupt.BildMalen(EditorSpur, false);
        EXPECT_EQ(Zaehle(-16000, -16000, 30, kGrau) > 0, f.raster_da);
    }
}

TEST_F(CanvasRedraw, TimelinePreviewAndFrameDataWindow) {
    frmHaupt.lstFiguren.SetListIndex(1);
    FixturFrame();
    VorschauAktiv = true;
    TastenNamen(50) = "Z";
    KeyFigur(300) = 1;
    frmHaupt.BildMalen(EditorSpur, false);
    EXPECT_EQ(frmSequenzer.txtInfo.Text(), "Figur1.qdb\r\nKey = Z+F1");
    EXPECT_EQ(frmSequenzer.PicPreview.Point(-10000, 20000), kRot);
    // A track without a figure: an empty preview and the placeholder text.
    Tracks(EditorSpur).Figur = -1;
    frmHaupt.BildMalen(EditorSpur, false);
    EXPECT_EQ(frmSequenzer.txtInfo.Text(), "XXXXXXXX");
    EXPECT_EQ(frmSequenzer.PicPreview.Point(-10000, 20000), 0);
    VorschauAktiv = false;

    // The frame-data window open: a red square on its point, and its grid refilled.
    Tracks(EditorSpur).Figur = 1;
    frmFramedaten.Show();
    FramedatenPunkt = 4;
    frmFramedaten.Grid.SetRows(2);
    frmHaupt.BildMalen(EditorSpur, false);
    EXPECT_GT(Zaehle(20000, -20000, 2, kRot), 20);
    // The refill: a row per point 1 … 4, the selection marker cleared.
    EXPECT_EQ(frmFramedaten.Grid.Rows(), 5);
    EXPECT_EQ(FramedatenPunkt, -1);
    frmFramedaten.GridBesetzt = true;
    frmFramedaten.Grid.SetRows(2);
    FramedatenPunkt = 9;  // beyond the frame: no square
    frmHaupt.BildMalen(EditorSpur, false);
    EXPECT_EQ(Zaehle(20000, -20000, 2, kRot), 0);
    EXPECT_EQ(frmFramedaten.Grid.Rows(), 2) << "the grid is busy: not refilled";
    EXPECT_EQ(FramedatenPunkt, 9);
    frmFramedaten.GridBesetzt = false;
    frmFramedaten.Hide();
}

} // namespace

namespace {

class GridBox : public CanvasRedraw {};

TEST_F(GridBox, TheBoxTakesOnlyGridValuesAndKeepsTheLastOnBadText) {
    MessageTable.Set(Sprache, 1178, "M1178");
    struct Fall {
        const char* getippt;
        const char* text;
        float wert;
    };
    RasterWert = 7;
    for (const Fall& f : {Fall{"600", "300", 300}, Fall{"0", "0.01", 0.01f}, Fall{"-5", "0.01", 0.01f}, Fall{"2.5", "2.5", 2.5f},
                          Fall{"", "", 2.5f}}) {
        frmHaupt.txtRaster.SetText(f.getippt);
        EXPECT_EQ(frmHaupt.txtRaster.Text(), f.text) << f.getippt;
        EXPECT_EQ(RasterWert, f.wert) << f.getippt;
    }
    rt::Dialogs::respond(rt::vbOK, "M1178");
    frmHaupt.txtRaster.SetText("abc");
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(frmHaupt.txtRaster.Text(), "");
    EXPECT_EQ(RasterWert, 2.5f);
}

// The preset box beside the grid box names the grid in force, whatever set it, and keeps
// naming it while the grid box is empty or was refused a text.
TEST_F(GridBox, ThePresetBoxShowsTheGridInForce) {
    MessageTable.Set(Sprache, 1178, "M1178");
    FrmHaupt& h = frmHaupt;
    h.ComboRaster.Clear();
    for (const char* r : {"0.01", "1", "50", "250"}) h.ComboRaster.AddItem(r);
    struct Fall {
        const char* getippt;
        const char* angezeigt;
        int eintrag;  // the preset it names, -1 for none
    };
    for (const Fall& f : {Fall{"50", "50", 2}, Fall{"600", "300", -1}, Fall{"0", "0.01", 0}, Fall{"2.5", "2.5", -1},
                          Fall{"", "2.5", -1}, Fall{"1", "1", 1}}) {
        h.txtRaster.SetText(f.getippt);
        EXPECT_EQ(h.ComboRaster.Text(), f.angezeigt) << f.getippt;
        EXPECT_EQ(h.ComboRaster.ListIndex(), f.eintrag) << f.getippt;
        EXPECT_FLOAT_EQ(static_cast<float>(vb::Val(h.ComboRaster.Text())), RasterWert) << f.getippt;
    }
    rt::Dialogs::respond(rt::vbOK, "M1178");
    h.txtRaster.SetText("abc");
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(h.ComboRaster.Text(), "1") << "the refused text is not the grid";
    // A preset chosen in the box is the grid, and the box keeps showing it.
    h.ComboRaster.SetListIndex(3);
    EXPECT_EQ(h.txtRaster.Text(), "250");
    EXPECT_EQ(h.ComboRaster.Text(), "250");
    EXPECT_EQ(RasterWert, 250.0f);
}

TEST_F(GridBox, APresetDrawsItsGridAndTheViewEntriesExcludeEachOther) {
    Tracks(EditorSpur).Figur = -1;
    frmHaupt.mnuRasterSichtbar.SetChecked(true);
    frmHaupt.RasterAbNullSichtbar.SetChecked(false);
    frmHaupt.RasterAbNullSichtbar_Click();
    EXPECT_TRUE(frmHaupt.RasterAbNullSichtbar.Checked());
    EXPECT_FALSE(frmHaupt.mnuRasterSichtbar.Checked());
    frmHaupt.ComboRaster.Clear();
    for (const char* r : {"0.01", "1", "250"}) frmHaupt.ComboRaster.AddItem(r);
    frmHaupt.ComboRaster.SetListIndex(2);
    EXPECT_EQ(frmHaupt.txtRaster.Text(), "250");
    EXPECT_EQ(RasterWert, 250.0f);
    EXPECT_GT(Zaehle(25000, 10000, 30, kGrau), 0) << "a line 25000 units from the axis";
    EXPECT_EQ(Zaehle(12500, 10000, 30, kGrau), 0);
    frmHaupt.RasterAbNullSichtbar_Click();
    EXPECT_FALSE(frmHaupt.RasterAbNullSichtbar.Checked());
    EXPECT_EQ(Zaehle(25000, 10000, 30, kGrau), 0) << "no entry checked: no grid";
}

} // namespace
