// Input on the timeline window besides the lane tools, as the user gives it: library entries
// dragged onto the lanes, the fade tools' ranges, the fader strip, the lane labels, and the
// info tool's audition without output switching (that one is in InfoToolOutputTest.cpp).
#include "TimelineTestSupport.h"

#include "editor/canvas/CanvasView.h"
#include "editor/core/ShowData.h"
#include "editor/live/TrackEvents.h"
#include "editor/media/MediaData.h"
#include "editor/sequencer/Lanes.h"
#include "editor/sequencer/TimelineData.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Input.h"
#include "platform/gfx/Color.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using rt::vbLeftButton;
using rt::vbRightButton;
namespace in = rt::input;
using Empfangen = std::vector<Modul_Global::SpurEvent>;

// Fixture for pointer input on the shown timeline. Pointer x is a time in ms and y a height in
// lane units, so a test names a spot as (time, Zeile(row)). On output n, counted from 0, row r is
// lane 57 * n + r + 1: row 0 is lane 1 on output A and lane 58 on output B.
class LaneInput : public timelinetest::TimelineTest {
protected:
    void SetUp() override {
        TimelineTest::SetUp();
        h = ZeitleisteGezeigt(100000);  // 1 … 100010 ms, 57 lanes
        // The fader sends to selected lanes, so a selection left standing here would add entries
        // to the dispatched list that the fader tests compare as a whole.
        for (long k = RecordSpuren.LBound(); k <= RecordSpuren.UBound(); ++k) RecordSpuren(k) = false;
    }
    void TearDown() override {
        // The window and the timeline data are globals that outlive a test, so editing state and
        // the laser start flag are put back before the base class tears down.
        BearbeitungZuruecksetzen();
        frmSequenzer.InfoLaserstartGestellt = false;
        TimelineTest::TearDown();
    }
    // The middle of display row r (0 is lane band 1, at the bottom).
    float Zeile(double r) const { return static_cast<float>((r + 0.5) * h); }
    // Returns the live list, not a copy. It grows until ResetLiveTrackEvents(), which is why tests
    // with several cases reset it before each one.
    static const Empfangen& Dispatcher() { return Modul_Global::SpurEventsEmpfangen(); }
    // Setting the value runs the button's click, so the tool is chosen the way a user chooses it.
    static void Werkzeug(rt::OptionButton& o) { o.SetValue(true); }
    // Presses on a lane: (start, lane, type, key slot, value).
    static void Liste(const std::vector<std::tuple<double, int, int, int, int>>& ev) { EventsSetzen(ev); }
    // Set by SetUp() from the timeline's lane height. Until then Zeile() gives 0 for any row.
    double h = 0;
};

// ---- dropping library entries ------------------------------------------------------------------

TEST_F(LaneInput, ADroppedEntryBecomesAPressOfItsLowestSlotUndoably) {
    // One drop: the dragged entry's number as text, the output shown (0 is A), the row dropped on,
    // whether grid and playback are on, and the press expected in the list.
    struct Fall {
        const char* name;
        std::string tag;
        int output;
        double zeile;
        bool raster, spielt;
        std::optional<SequenceEvent> erwartet;  // nothing: the list stays
        const char* box;                        // an expected message
    };
    // Builds the expected press. Only the start time, lane, type, slot and value are compared, so
    // the other fields keep their defaults.
    auto press = [](double t, int lane, int slot) {
        SequenceEvent e;
        e.StartZeit = t;
        e.Spur = static_cast<int16_t>(lane);
        e.Art = 143;
        e.Taste = static_cast<int16_t>(slot);
        e.Wert = 1;
        return e;
    };
    // Entry 7 sits in slots 40 and 300, and the lower one wins. Entry 0 matches a slot that holds
    // 0, and slot 0 is the first such. Row 1 is an effect lane and refuses the drop without a
    // message, while the unassigned entry 8 is refused with one.
    const std::vector<Fall> faelle = {
        {"slots 300 and 40 carry it", "7", 0, 0, false, false, press(12345, 1, 40), nullptr},
        {"output B's figure lane", "7", 1, 0, false, false, press(12345, 58, 40), nullptr},
        {"an effect lane takes nothing", "7", 0, 1, false, false, std::nullopt, nullptr},
        {"no slot carries it", "8", 0, 0, false, false, std::nullopt, "187"},
        {"entry 0 is the first unassigned slot", "0", 0, 0, false, false, press(12345, 1, 0), nullptr},
        {"the grid snaps the time", "7", 0, 0, true, false, press(12000, 1, 40), nullptr},
        {"playback stops", "7", 0, 0, false, true, press(12345, 1, 40), nullptr},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        ResetLiveTrackEvents();
        // Starts each case without older snapshots, so the Undo() below can only go back to the
        // one taken by this drop.
        UndoSequenzZaehler = 0;
        // One earlier press is already in the list. The dropped one, being later, must become
        // index 2, and undo must leave this one standing.
        Liste({{5000, 1, 143, 5, 1}});
        KeyFigur(300) = 7;
        KeyFigur(40) = 7;
        AngezeigteAusgabe = static_cast<int16_t>(c.output);
        // Clears the grid left by the case before. With the grid on, lines lie at 1000, 2000 …
        // 100000 ms, so 12345 snaps to 12000.
        Zeitraster.ReDim(0, 0);
        if (c.raster) {
            Zeitraster.ReDim(0, 100);
            for (long k = 1; k <= 100; ++k) Zeitraster(k) = 1000.0 * k;
        }
        RasterAn = c.raster;
        TimelineSpielt = c.spielt;
        // The answer has to be queued before the drop, because the message opens while the drop is
        // being handled. The box field only tells whether a message is due; the text comes from
        // the table.
        if (c.box) rt::Dialogs::respond(rt::vbOK, Text(187));
        frmSequenzer.lblFTaste.SetTag(c.tag);
        // The drag must have begun before Drop() can deliver the label, whose tag names the entry.
        frmSequenzer.lblFTaste.Drag(rt::vbBeginDrag);
        ASSERT_TRUE(in::Drop(frmSequenzer.picSpur, 12345, Zeile(c.zeile)));

        // Checked ahead of the branch for refused drops, so it holds for those too: afterwards
        // neither playback nor recording runs and nothing was recorded.
        EXPECT_FALSE(TimelineSpielt);
        EXPECT_FALSE(TimelineAufnahmeAktiv);
        EXPECT_EQ(AufnahmeEvents.UBound(), 0);
        // A refused drop leaves the one earlier press and plays nothing. The undo check is
        // skipped, as no press was added.
        if (!c.erwartet) {
            EXPECT_EQ(Sequence.UBound(), 1);
            EXPECT_TRUE(Dispatcher().empty());
            continue;
        }
        const SequenceEvent& w = *c.erwartet;
        ASSERT_EQ(Sequence.UBound(), 2);
        const SequenceEvent& e = Sequence(2);
        EXPECT_EQ(e.StartZeit, w.StartZeit);
        EXPECT_EQ(std::tie(e.Spur, e.Art, e.Taste, e.Wert), std::tie(w.Spur, w.Art, w.Taste, w.Wert));
        EXPECT_EQ(Dispatcher(), (Empfangen{{w.Spur, 143, w.Taste, 1}})) << "played at once";
        frmSequenzer.Undo();
        EXPECT_EQ(Sequence.UBound(), 1) << "undo removes the dropped press";
        EXPECT_EQ(Sequence(1).StartZeit, 5000);
    }
    RasterAn = false;
}

TEST_F(LaneInput, DraggingOverTheLanesShowsTheSnappedTime) {
    Zeitraster.ReDim(0, 100);
    for (long k = 1; k <= 100; ++k) Zeitraster(k) = 1000.0 * k;
    RasterAn = true;
    frmSequenzer.lblFTaste.Drag(rt::vbBeginDrag);
    ASSERT_TRUE(in::DragOver(frmSequenzer.picSpur, 12345, Zeile(3)));
    // Sampled on row 10 while the pointer is on row 3: the cursor line spans the lanes and stands
    // at the snapped 12000, not at the pointer's 12345.
    EXPECT_EQ(frmSequenzer.picSpur.Point(12000, Zeile(10)), gfx::RGB(0, 0, 255));
    EXPECT_NE(frmSequenzer.picSpur.Point(12345, Zeile(10)), gfx::RGB(0, 0, 255));
    // The count is 0 because this test puts no events in the list; the seconds and the ms value
    // both come from the snapped time.
    EXPECT_EQ(frmSequenzer.Caption(),
              Text(306) + Text(903) + " = 0" + std::string(12, ' ') + "0min. 12sec." + std::string(14, ' ') + "= 12000 ms");
    // Ends the drag without a drop, so no drag is left open for the next test.
    frmSequenzer.lblFTaste.Drag(rt::vbCancel);
    RasterAn = false;
}

// ---- fade ranges -------------------------------------------------------------------------------

TEST_F(LaneInput, FadeRangesTakeTheRightButtonsAnswers) {
    // One click on a fade tool, with the answers in the order asked: maximum first, then minimum.
    // The last two fields are the range expected afterwards.
    struct Fall {
        const char* name;
        rt::OptionButton* werkzeug;
        int knopf;
        std::vector<const char*> antworten;
        int16_t max, min;
    };
    FrmSequenzer& s = frmSequenzer;
    // Fade in limits its answers to 0 … 127, so 200 gives 127 and -5 gives 0, but it accepts a
    // maximum below the minimum. Fade out takes -7 and 300 as they are. A first answer that is no
    // number, or that exceeds 32767 such as 40000, ends the questions and changes nothing, hence
    // the single answer in those cases.
    const std::vector<Fall> faelle = {
        {"beyond the limits", &s.optFadeIn, vbRightButton, {"200", "-5"}, 127, 0},
        {"a falling ramp stays", &s.optFadeIn, vbRightButton, {"60", "90"}, 60, 90},
        {"an empty minimum keeps it", &s.optFadeIn, vbRightButton, {"100", ""}, 100, 0},
        {"beyond 16 bits is no number", &s.optFadeIn, vbRightButton, {"40000"}, 127, 0},
        {"no number", &s.optFadeIn, vbRightButton, {"abc"}, 127, 0},
        {"the left button only selects", &s.optFadeIn, vbLeftButton, {}, 127, 0},
        {"fade out, odd ranges stay", &s.optFadeOut, vbRightButton, {"-7", "300"}, -7, 300},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        FadeInMax = FadeOutMax = 127;
        FadeInMin = FadeOutMin = 0;
        const bool ein = c.werkzeug == &s.optFadeIn;
        // Queued before the click that asks for them, and tied to the tool's own prompt text.
        for (const char* a : c.antworten) rt::Dialogs::respond(rt::Answer::Text(a), ein ? "FadeIn " : "FadeOut ");
        ASSERT_TRUE(in::MouseDown(*c.werkzeug, c.knopf, 0, 5, 5));
        ASSERT_TRUE(in::MouseUp(*c.werkzeug, c.knopf, 0, 5, 5));
        // No answer may be left over, which shows that the second question really was asked where
        // two are given.
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_EQ(ein ? FadeInMax : FadeOutMax, c.max);
        EXPECT_EQ(ein ? FadeInMin : FadeOutMin, c.min);
        EXPECT_EQ(ein ? FadeOutMax : FadeInMax, 127) << "the other tool's range stays";
    }
}

// ---- the fader ---------------------------------------------------------------------------------

TEST_F(LaneInput, TheFaderSnapsRoundsAndSendsToTheSelectedLanes) {
    struct Fall {
        int knopf;
        float y;
        int16_t wert;
    };
    // Runs all values with lane 5 selected and again with no lane: the fader takes its value
    // either way, but sends it only to a selected lane. The right button snaps to steps of 16, so
    // 9 gives 16, 7 gives 0, and 120 gives 128, cut to 127. The left button rounds halves to the
    // even number: 63.5 gives 64, 62.5 gives 62.
    for (bool gewaehlt : {true, false}) {
        RecordSpuren(5) = gewaehlt;
        for (const Fall& c : std::vector<Fall>{{vbRightButton, 9, 16},
                                               {vbRightButton, 7, 0},
                                               {vbRightButton, 120, 127},
                                               {vbRightButton, -40, 0},
                                               {vbLeftButton, 63.5f, 64},
                                               {vbLeftButton, 62.5f, 62},
                                               {vbLeftButton, 500, 127}}) {
            SCOPED_TRACE(std::to_string(c.y) + (gewaehlt ? " lane 5 selected" : " no lane"));
            ResetLiveTrackEvents();
            // A value the fader cannot produce, so a press that wrote nothing is noticed even
            // where 0 is expected.
            FadeWert = -1;
            ASSERT_TRUE(in::MouseDown(frmSequenzer.picFade, c.knopf, 0, 5, c.y));
            EXPECT_EQ(FadeWert, c.wert);
            // The marker at the value (0 lies on the strip's lower edge, outside its pixels).
            if (c.wert > 0) {
                EXPECT_EQ(frmSequenzer.picFade.Point(5, c.wert), gfx::RGB(255, 0, 0));
            }
            if (gewaehlt)
                EXPECT_EQ(Dispatcher(), (Empfangen{{5, 175, 1, static_cast<double>(c.wert)}}));
            else
                EXPECT_TRUE(Dispatcher().empty());
            ASSERT_TRUE(in::MouseUp(frmSequenzer.picFade, c.knopf, 0, 5, c.y));
        }
    }
    // A drag sends one value per move.
    RecordSpuren(5) = true;
    // Starts from an empty list, because the whole sequence of the drag is compared below.
    ResetLiveTrackEvents();
    ASSERT_TRUE(in::MouseDown(frmSequenzer.picFade, vbLeftButton, 0, 5, 10));
    ASSERT_TRUE(in::MouseMove(frmSequenzer.picFade, 0, 5, 20));
    ASSERT_TRUE(in::MouseMove(frmSequenzer.picFade, 0, 5, 30));
    ASSERT_TRUE(in::MouseUp(frmSequenzer.picFade, vbLeftButton, 0, 5, 30));
    // The press itself sends the first value, the two moves send one each, and the release at 30
    // adds none.
    EXPECT_EQ(Dispatcher(), (Empfangen{{5, 175, 1, 10}, {5, 175, 1, 20}, {5, 175, 1, 30}}));
}

TEST_F(LaneInput, HoveringTheFaderWithTheHandToolGivesItTheWheel) {
    for (bool hand : {false, true}) {
        SCOPED_TRACE(hand);
        Werkzeug(hand ? frmSequenzer.optHand : frmSequenzer.optLupe);
        // Both start values differ from what a wrong reaction would leave: the hand tool sets mode
        // 1, and a hover that moved the fader would give 90.
        MausRadModus = 2;
        FadeWert = 40;
        ASSERT_TRUE(in::MouseMove(frmSequenzer.picFade, 0, 5, 90));
        EXPECT_EQ(MausRadModus, hand ? 1 : 2);
        EXPECT_EQ(FadeWert, 40) << "hovering sets no value";
    }
}

// ---- the lane labels ---------------------------------------------------------------------------

TEST_F(LaneInput, LabelClicksSelectLanesAndCtrlAdds) {
    // Output C's lanes begin after 2 * 57 = 114, so row 19 is lane 115 + 19 = 134.
    AngezeigteAusgabe = 2;  // output C
    // Collects the selected lanes of all outputs in ascending order, so a selection left on an
    // output that is not shown is found as well.
    auto gewaehlt = [] {
        std::vector<int> z;
        for (long k = RecordSpuren.LBound(); k <= RecordSpuren.UBound(); ++k)
            if (RecordSpuren(k)) z.push_back(static_cast<int>(k));
        return z;
    };
    // The steps build on each other: danach is the whole selection after this click and the ones
    // before it. In shift, 2 is Ctrl and 3 is Ctrl with Shift.
    struct Schritt {
        int knopf, shift;
        double zeile;  // display index - 1
        std::vector<int> danach;
    };
    // A lane of output A, which is not shown. The first plain click must drop it too.
    RecordSpuren(3) = true;
    // Ctrl adds and does not toggle, so the repeated click on row 20 keeps lane 135. The right
    // button changes nothing. Ctrl with Shift counts as a plain click and leaves only lane 136.
    for (const Schritt& c : std::vector<Schritt>{{vbLeftButton, 0, 19, {134}},
                                                 {vbLeftButton, 2, 20, {134, 135}},
                                                 {vbLeftButton, 2, 20, {134, 135}},
                                                 {vbRightButton, 0, 30, {134, 135}},
                                                 {vbLeftButton, 3, 21, {136}}}) {
        ASSERT_TRUE(in::MouseDown(frmSequenzer.picBeschriftung, c.knopf, c.shift, 10, Zeile(c.zeile)));
        ASSERT_TRUE(in::MouseUp(frmSequenzer.picBeschriftung, c.knopf, c.shift, 10, Zeile(c.zeile)));
        EXPECT_EQ(gewaehlt(), c.danach) << "index " << c.zeile + 1 << " shift " << c.shift;
    }
}

// ---- the info tool without output switching ------------------------------------------------------

class InfoTool : public LaneInput {
protected:
    // Chooses the info tool with automatic laser switching unticked, so presses only play and show
    // events.
    void SetUp() override {
        LaneInput::SetUp();
        Werkzeug(frmSequenzer.opt_Info);
        frmSequenzer.mnuLaserAutomatik.SetChecked(false);
    }
    // Turns list indices into the dispatches expected for them, in the order given. It reads the
    // list when called, so the indices must still mean the same events after the press.
    static Empfangen Ereignisse(std::initializer_list<long> idx) {
        Empfangen z;
        for (long i : idx) z.push_back({Sequence(i).Spur, Sequence(i).Art, Sequence(i).Taste, static_cast<double>(Sequence(i).Wert)});
        return z;
    }
};

TEST_F(InfoTool, ALeftPressRunsTheEventUnderThePointerOrTheMarkedOnesInOrder) {
    // Row 2 is lane 3. Index 3 is the only event matching both lane and time: index 4 shares the
    // time on lane 9, index 5 the lane at 70000 ms.
    Liste({{2000, 2, 175, 1, 10}, {30000, 4, 175, 1, 20}, {50000, 3, 175, 1, 30}, {50000, 9, 175, 1, 40}, {70000, 3, 175, 1, 50}});
    in::MouseDown(frmSequenzer.picSpur, vbLeftButton, 0, 50000, Zeile(2));
    in::MouseUp(frmSequenzer.picSpur, vbLeftButton, 0, 50000, Zeile(2));
    EXPECT_EQ(Dispatcher(), Ereignisse({3})) << "only lane 3's event under the pointer";
    // A mark left behind here would be played by the next press in place of the event under the
    // pointer.
    EXPECT_EQ(MarkierteEvents.UBound(), 0);

    ResetLiveTrackEvents();
    // Marks are list indices stored from element 1 on. The order 5, 1, 2 is neither by time nor by
    // index, so a sorted run would show.
    MarkierteEvents.ReDim(0, 3);
    MarkierteEvents(1) = 5;
    MarkierteEvents(2) = 1;
    MarkierteEvents(3) = 2;
    in::MouseDown(frmSequenzer.picSpur, vbLeftButton, 0, 50000, Zeile(2));
    in::MouseUp(frmSequenzer.picSpur, vbLeftButton, 0, 50000, Zeile(2));
    EXPECT_EQ(Dispatcher(), Ereignisse({5, 1, 2})) << "the marked events, in marked order, whatever is under the pointer";
    EXPECT_EQ(MarkierteEvents.UBound(), 0) << "nothing marked afterwards";
    EXPECT_FALSE(VorschauAktiv);
}

TEST_F(InfoTool, APressOnAReleaseClearsThePreview) {
    Liste({{50000, 2, 127, 5, 0}});
    // Old text is put in first; otherwise the empty text expected below would prove nothing.
    frmSequenzer.txtInfo.SetText("Figur");
    frmSequenzer.PicPreview.Line(0, 0, 100, 100, gfx::RGB(255, 255, 255));
    in::MouseDown(frmSequenzer.picSpur, vbLeftButton, 0, 50000, Zeile(1));
    EXPECT_EQ(Dispatcher(), Ereignisse({1}));
    EXPECT_EQ(frmSequenzer.txtInfo.Text(), "");
    in::MouseUp(frmSequenzer.picSpur, vbLeftButton, 0, 50000, Zeile(1));
}

TEST_F(InfoTool, ARightPressRunsEveryLaneInsideThePickWindowButNotOnItsEdges) {
    // The view is 100009 ms wide: the window is ±200.018 ms at single precision.
    const float W = static_cast<float>(*frmSequenzer.ScaleXmax - *frmSequenzer.ScaleXmin);
    // Half the window's width, in float like the view width. The two edge events must lie exactly
    // on the limits the tool computes, and double precision could put them slightly inside.
    const float rand = 0.002f * W;
    // Indices 1 and 5 lie on the edges, 2 and 4 one ms inside. Lanes 5, 60 and 200 belong to
    // outputs A, B and D, and none of the events is on the pointer's lane 41, so only the time
    // decides.
    Liste({{50000 - rand, 5, 175, 1, 1},
           {50000 - rand + 1, 5, 175, 1, 2},
           {50000, 60, 175, 1, 3},
           {50000 + rand - 1, 200, 175, 1, 4},
           {50000 + rand, 7, 175, 1, 5}});
    in::MouseDown(frmSequenzer.picSpur, vbRightButton, 0, 50000, Zeile(40));
    EXPECT_EQ(Dispatcher(), Ereignisse({2, 3, 4})) << "three outputs' lanes, edges left out";
    in::MouseUp(frmSequenzer.picSpur, vbRightButton, 0, 50000, Zeile(40));
}

TEST_F(InfoTool, HoveringShowsTimeAndLane) {
    // 65400 ms is 65.4 s, shown as 1 min 5 s beside the exact ms value. Row 2 is lane 3 on output
    // A; with output B shown, row 0 is lane 58.
    in::MouseMove(frmSequenzer.picSpur, 0, 65400, Zeile(2));
    EXPECT_EQ(frmSequenzer.txtInfo.Text(), "\r\n1min. 5sec.              = 65400 ms\r\nSpur3");
    EXPECT_TRUE(Dispatcher().empty());
    AngezeigteAusgabe = 1;
    in::MouseMove(frmSequenzer.picSpur, 0, 400, Zeile(0));
    EXPECT_EQ(frmSequenzer.txtInfo.Text(), "\r\n0min. 0sec.              = 400 ms\r\nSpur58");
}

TEST_F(InfoTool, UntickedPressAndReleaseLeaveOutputAlone) {
    Liste({{50000, 2, 175, 1, 10}});
    // A known caption, so that a release which switched output off would be seen by the change.
    frmHaupt.cmdPlay.SetCaption(Text(61));
    in::MouseDown(frmSequenzer.picSpur, vbLeftButton, 0, 50000, Zeile(1));
    // Checked while the button is still down, because a release could disarm the timer again and
    // hide that the press had armed it.
    EXPECT_FALSE(frmHaupt.tmrLaserausgabeStart.Enabled());
    in::MouseUp(frmSequenzer.picSpur, vbLeftButton, 0, 50000, Zeile(1));
    EXPECT_EQ(Dispatcher(), Ereignisse({1})) << "events still run";
    EXPECT_EQ(frmHaupt.cmdPlay.Caption(), Text(61));
}

} // namespace
