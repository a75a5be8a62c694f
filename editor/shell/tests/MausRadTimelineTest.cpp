// The wheel with the timeline's shift tool: the marked events move one step per notch.
#include "editor/sequencer/tests/TimelineTestSupport.h"

#include "editor/canvas/CanvasView.h"
#include "editor/core/Modul_Global.h"
#include "editor/editing/Undo.h"
#include "editor/live/TrackEvents.h"
#include "editor/sequencer/TimelineData.h"
#include "platform/forms/Input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Fills the global Sequence with events, marks some of them and checks that a wheel message shifts
// their start times. Events and marks count from index 1, and the marks hold indices into
// Sequence. Since these tables are global, they are reset before and after the test.
class MausRadZeitleiste : public timelinetest::TimelineTest {
protected:
    void SetUp() override {
        TimelineTest::SetUp();
        ShowLaenge = 20000;
        ResetTimelineData();
        ResetLiveTrackEvents();
        UndoSequenzZaehler = 0;
        frmSequenzer.Show();
        frmSequenzer.mnuAnsichtReset_Click();
        Modul_Global::Init_WindowProg(frmSequenzer.hWnd(), "frmSequenzer");
    }
    void TearDown() override {
        ResetTimelineData();
        ResetLiveTrackEvents();
        UndoSequenzZaehler = 0;
        // Mode 2 left behind would keep the main window from answering the wheel in a later test.
        MausRadModus = 0;
        TimelineTest::TearDown();
    }
    // Finds events by lane, so the checks do not depend on their position in Sequence.
    static std::vector<double> Zeiten(int16_t spur) {
        std::vector<double> z;
        for (long i = 1; i <= Sequence.UBound(); ++i)
            if (Sequence(i).Spur == spur) z.push_back(Sequence(i).StartZeit);
        return z;
    }
};

TEST_F(MausRadZeitleiste, ShiftToolMovesTheMarkedEventsOneStepPerNotchWithOneSnapshot) {
    Sequence.ReDim(0, 3);
    const double start[] = {1000, 2000, 3000};
    const int16_t spur[] = {20, 22, 24};
    for (long i = 1; i <= 3; ++i) {
        Sequence(i).StartZeit = start[i - 1];
        Sequence(i).Spur = spur[i - 1];
        Sequence(i).Art = 143;
        Sequence(i).Taste = 5;
    }
    frmSequenzer.Sequenz_EventOffTime_Ermitteln();
    MarkierteEvents.ReDim(0, 2);
    MarkierteEvents(1) = 1;
    MarkierteEvents(2) = 3;
    frmSequenzer.OptVerschieben.SetValue(true);
    MausRadModus = 2;
    frmSequenzer.Verschiebeweite = 100;
    // 240 is two notches of 120, so with a step of 100 the marked events move by 200, yet one undo
    // snapshot covers both notches.
    ASSERT_TRUE(rt::input::Wheel(frmSequenzer, 240));
    EXPECT_EQ(Zeiten(20), (std::vector<double>{1200}));
    EXPECT_EQ(Zeiten(22), (std::vector<double>{2000})) << "unmarked events stay";
    EXPECT_EQ(Zeiten(24), (std::vector<double>{3200}));
    EXPECT_EQ(UndoSequenzZaehler, 1);
}

} // namespace
