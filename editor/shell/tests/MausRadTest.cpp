// The mouse wheel by window: canvas zoom and point zoom on the main window, fader and zoom on
// the timeline, page scrolling on the icon window.
#include "editor/editing/tests/EditingTestSupport.h"

#include "editor/canvas/CanvasView.h"
#include "editor/core/Modul_Global.h"
#include "editor/library/frmIcons.h"
#include "editor/media/MediaData.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/sequencer/frmSequenzer.h"
#include "platform/forms/Input.h"

#include <gtest/gtest.h>

namespace {

// Sends wheel messages to the main, timeline and icon windows and reads back the view range,
// points, fader or scroll bar they changed. What a notch does depends on global state:
// MausRadModus and the option button selected in the window. A tool and its anchor are therefore
// set before the wheel is sent, and SetUp restores the full canvas range first. Tests on another
// window show it and pass its handle to Init_WindowProg before the first notch.
class MausRad : public editingtest::EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        Modul_Global::Init_WindowProg(frmHaupt.hWnd(), "frmhaupt");
        // The timeline test leaves 2 in this global, and with 1 or 2 the main window ignores the
        // wheel.
        MausRadModus = 0;
        PunkteZoomX = PunkteZoomY = true;
        GanzeLeinwandZeigen();
    }
    // Selects frame 1 and replaces the points of figure 1, frame 1. Because it resets Frame, a
    // test that wants another frame must set it after this call.
    static void Punkte(const std::vector<std::pair<int, int>>& xy) {
        Tracks(EditorSpur).Frame = 1;
        auto& p = Figures(1).Frames(1).Punkte;
        p.ReDim(0, static_cast<long>(xy.size()) - 1);
        for (std::size_t i = 0; i < xy.size(); ++i)
            p(static_cast<long>(i)) = LaserPoint{static_cast<int16_t>(xy[i].first), static_cast<int16_t>(xy[i].second), 5, 0};
    }
    static std::pair<int, int> Punkt(long i) {
        const auto& p = Figures(1).Frames(1).Punkte(i);
        return {p.X, p.Y};
    }
};

TEST_F(MausRad, MagnifierZoomsAboutTheCentreAndStopsAtTheWidestView) {
    frmHaupt.optLupe.SetValue(true);
    frmHaupt.MarkierungStartX = frmHaupt.MarkierungStartY = 0;
    ASSERT_TRUE(rt::input::Wheel(frmHaupt, -120));
    // One notch down narrows each limit by 5 percent: -32768 * 0.95 is -31129.6 and 32767 * 0.95
    // is 31128.65.
    EXPECT_DOUBLE_EQ(FigurScaleXmin, -31129.6);
    EXPECT_DOUBLE_EQ(FigurScaleXmax, 31128.65);
    EXPECT_DOUBLE_EQ(FigurScaleYmin, -31129.6);
    EXPECT_DOUBLE_EQ(FigurScaleYmax, 31128.65);
    GanzeLeinwandZeigen();
    rt::input::Wheel(frmHaupt, 120);
    EXPECT_DOUBLE_EQ(FigurScaleXmin, -34406.4);
    EXPECT_DOUBLE_EQ(FigurScaleYmax, 34405.35);
    // Seven notches in a row would reach 1.05^7, about 1.41 times the range, so the limit of 1.2
    // shows: 32768 * 1.2 is 39321.6.
    for (int k = 0; k < 6; ++k) rt::input::Wheel(frmHaupt, 120);
    EXPECT_DOUBLE_EQ(FigurScaleXmin, -39321.6);
    EXPECT_DOUBLE_EQ(FigurScaleYmin, -39321.6);
    EXPECT_DOUBLE_EQ(FigurScaleXmax, 39320.4);
    EXPECT_DOUBLE_EQ(FigurScaleYmax, 39320.4);
    EXPECT_DOUBLE_EQ(frmHaupt.picFigur.ScaleLeft(), -39321.6);
}

TEST_F(MausRad, PointZoomScalesTowardsTheCentreWithoutSnapshot) {
    frmHaupt.OptPunkteZoom.SetValue(true);
    frmHaupt.MarkierungStartX = frmHaupt.MarkierungStartY = 1000;
    Punkte({{0, 0}, {1000, 1000}, {32000, 10}});
    const auto vorher = Schnappschuesse().size();
    rt::input::Wheel(frmHaupt, 120);
    // The values fit a shift of -50, 5 percent of the centre at 1000, followed by a factor of
    // about 1.033: -50 becomes -52 and 950 becomes 981.
    EXPECT_EQ(Punkt(0), std::make_pair(-52, -52)) << "no marks: every point from index 0";
    EXPECT_EQ(Punkt(1), std::make_pair(981, 981));
    // 32000 would grow past the int16 range, so it stops at 32767 instead of wrapping.
    EXPECT_EQ(Punkt(2).first, 32767);
    EXPECT_EQ(Schnappschuesse().size(), vorher);

    // X only: Y moves by the shift alone; only the marked point changes.
    PunkteZoomY = false;
    Punkte({{0, 0}, {1000, 1000}, {300, 300}});
    Markieren({1});
    rt::input::Wheel(frmHaupt, 120);
    EXPECT_EQ(Punkt(1), std::make_pair(981, 950));
    EXPECT_EQ(Punkt(0), std::make_pair(0, 0));
    EXPECT_EQ(Punkt(2), std::make_pair(300, 300));
}

TEST_F(MausRad, PointZoomFindsTheEditedFrameFirst) {
    frmHaupt.OptPunkteZoom.SetValue(true);
    frmHaupt.MarkierungStartX = frmHaupt.MarkierungStartY = 0;
    Punkte({{0, 0}, {1000, 1000}});
    // Beyond the last frame: pulled back to it, whose points zoom.
    Tracks(EditorSpur).Frame = 40;
    rt::input::Wheel(frmHaupt, 120);
    EXPECT_EQ(Tracks(EditorSpur).Frame, Figures(1).Frames.UBound());
    EXPECT_GT(Figures(1).Frames(Figures(1).Frames.UBound()).Punkte(1).X, 1004) << "the marker of frame 4, zoomed";
    // No frame to zoom: nothing happens.
    for (const auto& [figur, frame] : {std::pair<int16_t, int32_t>{-1, 0}, std::pair<int16_t, int32_t>{1, -1}}) {
        Punkte({{0, 0}, {1000, 1000}});
        Tracks(EditorSpur).Figur = figur;
        Tracks(EditorSpur).Frame = frame;
        EXPECT_NO_THROW(rt::input::Wheel(frmHaupt, 120));
        EXPECT_EQ(Punkt(1), std::make_pair(1000, 1000));
        Tracks(EditorSpur).Figur = 1;
    }
}

TEST_F(MausRad, MainWindowWaitsForTheCanvasHoverAfterTheTimelineTookTheWheel) {
    frmHaupt.optLupe.SetValue(true);
    for (int modus : {1, 2}) {
        MausRadModus = static_cast<int16_t>(modus);
        rt::input::Wheel(frmHaupt, 120);
        EXPECT_EQ(FigurScaleXmax, 32767);
    }
    // Moving over the canvas sets the mode back to 0, which hands the wheel back to the main
    // window.
    rt::input::MouseMove(frmHaupt.picFigur, 0, 123, 456);
    EXPECT_EQ(MausRadModus, 0);
    rt::input::Wheel(frmHaupt, 120);
    EXPECT_GT(FigurScaleXmax, 32767);
}

TEST_F(MausRad, TimelineFaderClampsAndSendsPerSelectedLane) {
    frmSequenzer.Show();
    Modul_Global::Init_WindowProg(frmSequenzer.hWnd(), "frmSequenzer");
    frmSequenzer.optHand.SetValue(true);
    MausRadModus = 1;
    for (long i = RecordSpuren.LBound(); i <= RecordSpuren.UBound(); ++i) RecordSpuren(i) = false;
    RecordSpuren(7) = true;
    TimelineAufnahmeAktiv = true;
    // Slot 0 stays unused, so the first recorded event lands at index 1.
    AufnahmeEvents.ReDim(0, 0);
    FadeWert = 120;
    // Twenty notches arrive in one message: the fader stops at 127 and a single event with that
    // final value is recorded for lane 7.
    rt::input::Wheel(frmSequenzer, 20 * 120);
    EXPECT_EQ(FadeWert, 127);
    ASSERT_EQ(AufnahmeEvents.UBound(), 1);
    EXPECT_EQ(AufnahmeEvents(1).Art, 175);
    EXPECT_EQ(AufnahmeEvents(1).Taste, 1);
    EXPECT_EQ(AufnahmeEvents(1).Wert, 127);
    EXPECT_EQ(AufnahmeEvents(1).Spur, 7);
    RecordSpuren(7) = false;
    rt::input::Wheel(frmSequenzer, -200 * 120);
    EXPECT_EQ(FadeWert, 0);
    EXPECT_EQ(AufnahmeEvents.UBound(), 1) << "no lane selected: nothing sent";
    TimelineAufnahmeAktiv = false;

    // The zoom tool zooms about the anchor.
    MausRadModus = 2;
    frmSequenzer.optLupe.SetValue(true);
    frmSequenzer.ScaleXmin = 1000;
    frmSequenzer.ScaleXmax = 2000;
    frmSequenzer.ScaleYmin = 10;
    frmSequenzer.ScaleYmax = 20;
    frmSequenzer.SequenzZoomStartX = 1500;
    frmSequenzer.SequenzZoomStartY = 10;
    rt::input::Wheel(frmSequenzer, 120);
    // The limits end up 1.5 times as far from the anchor: 1500 - 500 * 1.5 is 750, and 10 + 10 *
    // 1.5 is 25.
    EXPECT_DOUBLE_EQ(*frmSequenzer.ScaleXmin, 750);
    EXPECT_DOUBLE_EQ(*frmSequenzer.ScaleXmax, 2250);
    EXPECT_DOUBLE_EQ(*frmSequenzer.ScaleYmax, 25);
}

TEST_F(MausRad, IconWindowScrollsAWholePageOrNothing) {
    frmIcons.Show();
    Modul_Global::Init_WindowProg(frmIcons.hWnd(), "frmIcons");
    auto& bar = frmIcons.scrPosition;
    bar.SetMin(0);
    bar.SetMax(2500);
    bar.SetLargeChange(1000);
    bar.SetValue(1500);
    rt::input::Wheel(frmIcons, 120);
    EXPECT_EQ(bar.Value(), 500);
    // Another page up would give -500, below the minimum, so the bar keeps 500 rather than moving
    // to 0.
    rt::input::Wheel(frmIcons, 120);
    EXPECT_EQ(bar.Value(), 500) << "past the first page: nothing";
    // Two pages down from 500 land exactly on the maximum of 2500, which is still allowed.
    rt::input::Wheel(frmIcons, -240);
    EXPECT_EQ(bar.Value(), 2500);
    rt::input::Wheel(frmIcons, -120);
    EXPECT_EQ(bar.Value(), 2500);
}

} // namespace
