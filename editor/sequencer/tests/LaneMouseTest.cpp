// The lane area's mouse as the user works it: scripted presses, drags and releases on picSpur
// (virtual clock, scripted media), read back from the event list, the marking, the view, the
// caption and the lane picture's two layers.
#include "TimelineTestSupport.h"

#include "editor/live/TrackEvents.h"
#include "editor/media/LasershowStartModul.h"
#include "editor/media/MediaData.h"
#include "editor/sequencer/TimelineData.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Input.h"
#include "platform/forms/KeyCodes.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Color.h"
#include "platform/media/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using rt::vbLeftButton;
using rt::vbRightButton;
namespace in = rt::input;

constexpr int32_t kBlau = gfx::RGB(0, 0, 255), kRot = gfx::RGB(255, 0, 0), kOrange = gfx::RGB(255, 200, 0);

class LaneMouse : public timelinetest::TimelineTest {
protected:
    void SetUp() override {
        TimelineTest::SetUp();
        h = ZeitleisteGezeigt(20000);  // 1 … 20010 ms, 0 … 7238 units
        Werkzeug(frmSequenzer.optHand);
    }
    void TearDown() override {
        ResetTimelineData();
        ResetLiveTrackEvents();
        UndoSequenzZaehler = 0;
        LoopAnfang = LoopEnde = ZeitMausStart = 0;
        TimelineSpielt = false;
        ShowLadenMenueAktiv = false;
        frmSequenzer.LoopAnfangEndeBekannt = false;
        frmSequenzer.AutoLoop = false;
        TimelineTest::TearDown();
    }
    // Selects a tool as the user does (its click runs).
    static void Werkzeug(rt::OptionButton& o) {
        o.SetValue(true);
        ASSERT_TRUE(o.Value());
    }
    static void Liste(const std::vector<std::tuple<double, int>>& ev) {
        Sequence.ReDim(0, static_cast<long>(ev.size()));
        for (std::size_t i = 0; i < ev.size(); ++i) {
            SequenceEvent& e = Sequence(static_cast<long>(i) + 1);
            e.StartZeit = std::get<0>(ev[i]);
            e.Spur = static_cast<int16_t>(std::get<1>(ev[i]));
            e.Art = 143;
            e.Taste = 5;
        }
        frmSequenzer.Sequenz_EventOffTime_Ermitteln();
        frmSequenzer.TimeLineNeuZeinchen();
    }
    // (start, lane) of every event.
    static std::vector<std::tuple<double, int>> Ereignisse() {
        std::vector<std::tuple<double, int>> z;
        for (long i = 1; i <= Sequence.UBound(); ++i) z.emplace_back(Sequence(i).StartZeit, Sequence(i).Spur);
        std::sort(z.begin(), z.end());
        return z;
    }
    static std::vector<std::tuple<double, int>> Markierte() {
        std::vector<std::tuple<double, int>> z;
        for (long k = 1; k <= MarkierteEvents.UBound(); ++k) {
            const SequenceEvent& e = Sequence(static_cast<long>(MarkierteEvents(k)));
            z.emplace_back(e.StartZeit, e.Spur);
        }
        std::sort(z.begin(), z.end());
        return z;
    }
    // The middle of display row r (0 is lane band 1, at the bottom).
    float Zeile(double r) const { return static_cast<float>((r + 0.5) * h); }
    static rt::PictureBox& Spur() { return frmSequenzer.picSpur; }
    static void Druck(int b, float x, float y, int s = 0) { ASSERT_TRUE(in::MouseDown(Spur(), b, s, x, y)); }
    static void Zug(float x, float y, int s = 0) { ASSERT_TRUE(in::MouseMove(Spur(), s, x, y)); }
    static void Los(int b, float x, float y, int s = 0) { ASSERT_TRUE(in::MouseUp(Spur(), b, s, x, y)); }
    static void Ziehen(int b, float x1, float y1, float x2, float y2, int s = 0) {
        Druck(b, x1, y1, s);
        Zug((x1 + x2) / 2, (y1 + y2) / 2, s);
        Zug(x2, y2, s);
        Los(b, x2, y2, s);
    }
    static int32_t P(double x, double y) { return Spur().Point(x, y); }
    static std::string Titel(long n, const std::string& zeit) {
        return Text(306) + Text(903) + " = " + std::to_string(n) + std::string(12, ' ') + zeit;
    }
    double h = 0;
};

// ---- the common machinery -------------------------------------------------------------------

TEST_F(LaneMouse, WhileAShowLoadsPressesAndReleasesDoNothingButMovesRun) {
    Liste({{5000, 3}});
    Werkzeug(frmSequenzer.optloeschen);
    ShowLadenMenueAktiv = true;
    Druck(vbLeftButton, 5000, Zeile(2));
    Los(vbLeftButton, 5000, Zeile(2));
    EXPECT_EQ(Sequence.UBound(), 1) << "the delete tool's press did not run";
    EXPECT_FALSE(frmSequenzer.PicSpurMouseIstDown);
    EXPECT_EQ(frmSequenzer.MausZaehler, 0);
    Zug(61500, Zeile(2));
    EXPECT_EQ(frmSequenzer.Caption(), Titel(1, "1min. 2sec." + std::string(14, ' ') + "= 61500 ms"));
    EXPECT_EQ(frmSequenzer.PicSpur_MausWait, 0);
}

// A move that arrives while a press is still at work is dropped (not counted, no caption); an
// error that ends a handler leaves the counter raised, so presses are dropped until the next
// release puts it back to 0.
TEST_F(LaneMouse, BusyHandlersDropMovesAndTheReleaseResetsTheCounter) {
    frmSequenzer.SetCaption("vorher");
    // The fourth pause of the press comes after it raised the counter.
    bool geliefert = false;
    harness.AtDoEvents(4, [&] {
        EXPECT_EQ(frmSequenzer.PicSpur_MausWait, 1);
        geliefert = in::MouseMove(Spur(), 0, 3000, 100);
    });
    Druck(vbLeftButton, 1000, Zeile(1));
    EXPECT_TRUE(geliefert);
    EXPECT_EQ(frmSequenzer.MausZaehler, 1) << "the dropped move did not count";
    EXPECT_EQ(frmSequenzer.Caption().find("3000 ms"), std::string::npos);
    EXPECT_EQ(frmSequenzer.PicSpur_MausWait, 0);
    Los(vbLeftButton, 1000, Zeile(1));
    LoopAnfang = 0;

    // With the grid on, a press far beyond any time overflows the snapping; Cancel ends the
    // handler with the counter still up.
    Zeitraster.ReDim(0, 3);
    Zeitraster(1) = 1000, Zeitraster(2) = 2000, Zeitraster(3) = 3000;
    RasterAn = true;
    rt::Dialogs::respond(rt::vbCancel, "Fehler #  6 wurde ausgeloest in Sub picSpur_MouseDown frmSequenzer von ");
    Druck(vbLeftButton, 3e9f, Zeile(1));
    EXPECT_EQ(frmSequenzer.Antwort, rt::vbCancel);
    EXPECT_EQ(frmSequenzer.PicSpur_MausWait, 1);
    Druck(vbLeftButton, 1000, Zeile(1));
    EXPECT_EQ(LoopAnfang, 0) << "a press while the counter is up is dropped";
    Los(vbLeftButton, 2000, Zeile(1));
    EXPECT_EQ(frmSequenzer.PicSpur_MausWait, 0);
    EXPECT_FALSE(frmSequenzer.PicSpurMouseIstDown);
    LoopAnfang = 0;
    Druck(vbLeftButton, 1000, Zeile(1));
    EXPECT_EQ(LoopAnfang, 1000) << "the next press runs again";
    Los(vbLeftButton, 1000, Zeile(1));
}

// A release outside the view acts at its edge: a fade-in from (5000, row 10) shows it in the
// span and the lanes it lays its curve on (lane 1 and every 19th lane are figure key lanes).
TEST_F(LaneMouse, ReleasesOutsideTheViewActAtItsEdges) {
    Werkzeug(frmSequenzer.optFadeIn);
    struct Fall {
        const char* name;
        float x, y;
        double von, bis;
        int ersteSpur, letzteSpur;
    } faelle[] = {
        {"left", -3000, Zeile(12), 1, 5000, 11, 13},
        {"right", 30000, Zeile(12), 5000, 20010, 11, 13},
        {"above", 8000, 9000, 5000, 8000, 11, 57},
        {"on the top edge (index 57)", 8000, 7238, 5000, 8000, 11, 57},
        {"below", 8000, -500, 5000, 8000, 2, 11},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        Liste({});
        Druck(vbLeftButton, 5000, Zeile(10));
        Zug(c.x, c.y);
        Los(vbLeftButton, c.x, c.y);
        ASSERT_GT(Sequence.UBound(), 0);
        std::set<int> spuren;
        double von = 1e9, bis = -1e9;
        for (long i = 1; i <= Sequence.UBound(); ++i) {
            spuren.insert(Sequence(i).Spur);
            von = std::min(von, Sequence(i).StartZeit);
            bis = std::max(bis, Sequence(i).StartZeit);
        }
        EXPECT_EQ(von, c.von);
        EXPECT_EQ(bis, c.bis);
        EXPECT_EQ(*spuren.begin(), c.ersteSpur);
        EXPECT_EQ(*spuren.rbegin(), c.letzteSpur);
        EXPECT_EQ(spuren.count(20), 0u) << "figure key lane";
    }
}

// A view shifted half a height below the lowest lane: a fade pressed there keeps to the lanes
// from 1 up (lane 1 is a figure key lane and gets none).
TEST_F(LaneMouse, FadeFromBelowTheLowestLaneKeepsToTheLanes) {
    Werkzeug(frmSequenzer.optFadeIn);
    Liste({});
    frmSequenzer.cmdVerschieben2_Click(0);
    ASSERT_LT(*frmSequenzer.ScaleYmax, -2000);
    Ziehen(vbLeftButton, 2000, -2000, 8000, Zeile(3));
    ASSERT_GT(Sequence.UBound(), 0);
    std::set<int> spuren;
    for (long i = 1; i <= Sequence.UBound(); ++i) spuren.insert(Sequence(i).Spur);
    EXPECT_EQ(spuren, (std::set<int>{2, 3, 4}));
}

// With the grid on, the press, every move (with or without a button) and the release take the
// snapped time, the caption and the cursor line too.
TEST_F(LaneMouse, TheGridSnapsPressMovesReleaseAndCaption) {
    Zeitraster.ReDim(0, 20);
    for (long k = 1; k <= 20; ++k) Zeitraster(k) = 1000.0 * k;
    RasterAn = true;
    Zug(3400, Zeile(5));
    EXPECT_EQ(frmSequenzer.Caption(), Titel(0, "0min. 3sec." + std::string(14, ' ') + "= 3000 ms"));
    EXPECT_EQ(P(3000, Zeile(30)), kBlau) << "the cursor line at the snapped time";
    EXPECT_NE(P(3400, Zeile(30)), kBlau);

    Druck(vbLeftButton, 2300, Zeile(5));
    EXPECT_EQ(LoopAnfang, 2000);
    Zug(6600, Zeile(8));
    EXPECT_EQ(frmSequenzer.Caption(), Titel(0, "0min. 7sec." + std::string(14, ' ') + "= 7000 ms"));
    Los(vbLeftButton, 8400, Zeile(8));
    EXPECT_EQ(frmSequenzer.SequenzMarkierStartX, 2000);
    EXPECT_EQ(frmSequenzer.SequenzMarkierEndX, 8000);
}

TEST_F(LaneMouse, CaptionShowsWholeSecondsAndTheTimeWithTheLocalesSeparator) {
    Liste({{1000, 2}, {2000, 3}});
    const std::string z14(14, ' ');
    struct Fall {
        float x;
        char trenner;
        std::string zeit;
    } faelle[] = {
        {61500, '.', "1min. 2sec." + z14 + "= 61500 ms"},   // 61.5 s rounds to 62 s
        {62500, '.', "1min. 2sec." + z14 + "= 62500 ms"},   // 62.5 s rounds to 62 s
        {1234.5f, ',', "0min. 1sec." + z14 + "= 1234,5 ms"},
        {1234.5f, '.', "0min. 1sec." + z14 + "= 1234.5 ms"},
    };
    for (const Fall& c : faelle) {
        vb::SetDecimalSeparator(c.trenner);
        Zug(c.x, Zeile(3));
        EXPECT_EQ(frmSequenzer.Caption(), Titel(2, c.zeit));
    }
}

// ---- the delete tool ------------------------------------------------------------------------

// A left press on an event deletes it and repaints its lane strip only: the rest of the
// event's bar stays in the picture until the release repaints everything.
TEST_F(LaneMouse, DeletePressDeletesTheEventAndRepaintsItsStripOnly) {
    Liste({{5000, 3}, {5000, 10}, {12000, 10}});
    Werkzeug(frmSequenzer.optloeschen);
    const long undo = UndoSequenzZaehler;  // the tool's button takes one
    const int32_t grund = Spur().BackColor();
    ASSERT_NE(P(8000, Zeile(2)), grund) << "the event's bar runs to the show's end";

    Druck(vbLeftButton, 9000, Zeile(2));
    EXPECT_EQ(Ereignisse().size(), 3u) << "a click beside all events deletes nothing";
    Los(vbLeftButton, 9000, Zeile(2));

    Druck(vbLeftButton, 5050, Zeile(2));
    EXPECT_EQ(Ereignisse(), (std::vector<std::tuple<double, int>>{{5000, 10}, {12000, 10}}));
    EXPECT_EQ(UndoSequenzZaehler, undo) << "the delete tool takes no snapshot";
    Spur().Cls();
    EXPECT_EQ(P(5020, Zeile(2)), grund) << "the strip around the event";
    EXPECT_NE(P(8000, Zeile(2)), grund) << "beyond the strip the old picture stays";
    Los(vbLeftButton, 5050, Zeile(2));
    Spur().Cls();
    EXPECT_EQ(P(8000, Zeile(2)), grund) << "the release repaints all";
    EXPECT_NE(P(8000, Zeile(9)), grund) << "lane 10's event is still drawn";
}

// With events marked, a left click anywhere deletes what the last marking rectangle holds,
// widened by one unit up and down.
TEST_F(LaneMouse, DeleteWithAMarkingDeletesTheLastRectangleWidenedByOneUnit) {
    Werkzeug(frmSequenzer.optloeschen);
    Liste({{3000, 3}, {3500, 4}, {4000, 5}, {9000, 4}});
    // The rectangle starts just above lane 3's upper border: only lane 4 is marked by it.
    double x1 = 2000, y1 = 3 * h + 0.5, x2 = 6000, y2 = 3 * h + 60;
    frmSequenzer.SequenzMarkierStartX = x1, frmSequenzer.SequenzMarkierStartY = y1;
    frmSequenzer.SequenzMarkierEndX = x2, frmSequenzer.SequenzMarkierEndY = y2;
    frmSequenzer.EventsMarkieren(x1, y1, x2, y2);
    ASSERT_EQ(Markierte(), (std::vector<std::tuple<double, int>>{{3500, 4}}));
    Druck(vbLeftButton, 15000, Zeile(40));
    Los(vbLeftButton, 15000, Zeile(40));
    EXPECT_EQ(Ereignisse(), (std::vector<std::tuple<double, int>>{{4000, 5}, {9000, 4}}));
    EXPECT_EQ(MarkierteEvents.UBound(), 0);
}

TEST_F(LaneMouse, DeleteDragErasesWhatPassesThePickWindow) {
    Werkzeug(frmSequenzer.optloeschen);
    Liste({{2000, 5}, {4000, 5}, {6000, 5}, {9000, 5}, {4000, 6}});
    Druck(vbLeftButton, 1000, Zeile(4));
    for (float x : {2000.f, 3000.f, 4050.f, 5000.f, 5950.f}) Zug(x, Zeile(4));
    Los(vbLeftButton, 5950, Zeile(4));
    EXPECT_EQ(Ereignisse(), (std::vector<std::tuple<double, int>>{{4000, 6}, {9000, 5}}));
    // Hovering only shows the pick window; the hover overlay leaves the cursor line.
    Zug(9000, Zeile(4));
    EXPECT_EQ(Ereignisse().size(), 2u);
    EXPECT_EQ(P(9000, Zeile(30)), kBlau);
}

// ---- fades and the effect tool --------------------------------------------------------------

TEST_F(LaneMouse, FadeDraggedEitherWayLaysTheSameCurve) {
    Werkzeug(frmSequenzer.optFadeIn);
    Liste({});
    Ziehen(vbLeftButton, 2000, Zeile(3), 8000, Zeile(6));
    const auto vorwaerts = Ereignisse();
    ASSERT_FALSE(vorwaerts.empty());
    EXPECT_EQ(std::get<1>(vorwaerts.front()), 4);
    EXPECT_EQ(std::get<1>(vorwaerts.back()), 7);
    EXPECT_EQ(UndoSequenzZaehler, 1);
    Liste({});
    Ziehen(vbLeftButton, 8000, Zeile(6), 2000, Zeile(3));
    EXPECT_EQ(Ereignisse(), vorwaerts);
}

// The right button shows the band while dragging; its release lays nothing.
TEST_F(LaneMouse, RightButtonFadeShowsTheBandAndLaysNothing) {
    Werkzeug(frmSequenzer.optFadeOut);
    Liste({});
    Druck(vbRightButton, 2000, Zeile(3));
    Zug(8000, Zeile(5));
    EXPECT_EQ(P(5000, Zeile(4)), kOrange);
    EXPECT_EQ(P(5000, Zeile(8)), Spur().BackColor());
    Los(vbRightButton, 8000, Zeile(5));
    EXPECT_EQ(Sequence.UBound(), 0);
    EXPECT_EQ(UndoSequenzZaehler, 0);
}

// The effect tool turns the press lane's events in the span into a curve (the editor window
// returns at once), whatever lane the release is on; the right button does nothing at all.
TEST_F(LaneMouse, EffectReleaseOpensTheCurveOfThePressLane) {
    Werkzeug(frmSequenzer.OptEffekt);
    Liste({{3000, 4}, {5000, 4}, {9000, 4}, {4000, 8}});
    Druck(vbRightButton, 2000, Zeile(3));
    Zug(7000, Zeile(7));
    Los(vbRightButton, 7000, Zeile(7));
    EXPECT_EQ(Ereignisse().size(), 4u);
    EXPECT_EQ(UndoSequenzZaehler, 0);

    Druck(vbLeftButton, 2000, Zeile(3));
    Zug(7000, Zeile(7));
    EXPECT_EQ(P(5000, Zeile(3)), kOrange) << "the band lies on the press lane";
    EXPECT_NE(P(5000, Zeile(5)), kOrange);
    KurveMitOkaySchliessen();
    Los(vbLeftButton, 7000, Zeile(7));
    EXPECT_EQ(UndoSequenzZaehler, 1);
    for (long i = 1; i <= Sequence.UBound(); ++i) {
        const SequenceEvent& e = Sequence(i);
        const bool imBereich = e.Spur == 4 && e.StartZeit > 2000 && e.StartZeit < 7000;
        EXPECT_EQ(e.Art == kArtKurvenWert, imBereich) << e.StartZeit << " lane " << e.Spur;
    }
    EXPECT_EQ(Ereignisse(), (std::vector<std::tuple<double, int>>{{3000, 4}, {4000, 8}, {5000, 4}, {9000, 4}}));
}

// ---- the hand tool --------------------------------------------------------------------------

// A right drag moves (or copies) the event under the pointer to the release point's time and
// lane; the snapshot taken first restores the list before the move.
TEST_F(LaneMouse, HandRightDragMovesOrCopiesTheEventUnderThePointer) {
    struct Fall {
        const char* name;
        int shift;
        std::vector<std::tuple<double, int>> danach;
    } faelle[] = {
        {"move", 0, {{6000, 7}, {9000, 2}}},
        {"Ctrl alone copies", rt::vbCtrlMask, {{4000, 5}, {6000, 7}, {9000, 2}}},
        {"Ctrl and Shift move", rt::vbCtrlMask | rt::vbShiftMask, {{6000, 7}, {9000, 2}}},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        Liste({{4000, 5}, {9000, 2}});
        const auto vorher = Ereignisse();
        const long undo = UndoSequenzZaehler;
        Ziehen(vbRightButton, 4020, Zeile(4), 6020, Zeile(6), c.shift);
        EXPECT_EQ(Ereignisse(), c.danach);
        EXPECT_EQ(MarkierteEvents.UBound(), 0) << "a picked event is unmarked afterwards";
        EXPECT_FALSE(frmSequenzer.MarkierungAufheben);
        EXPECT_EQ(UndoSequenzZaehler, undo + 1);
        frmSequenzer.Undo();
        EXPECT_EQ(Ereignisse(), vorher) << "the snapshot holds the list before the move";
    }
}

// A right drag begun on empty space picks the first event the pointer passes (the press
// height stays the pick's lower edge); the offset still counts from the press.
TEST_F(LaneMouse, HandRightDragPicksTheEventItPasses) {
    Liste({{4000, 5}, {4000, 9}});
    Druck(vbRightButton, 3000, Zeile(4));
    EXPECT_EQ(MarkierteEvents.UBound(), 0);
    Zug(3500, Zeile(4));
    Zug(4000, Zeile(4));
    EXPECT_EQ(Markierte(), (std::vector<std::tuple<double, int>>{{4000, 5}}));
    Zug(6000, Zeile(6));
    Los(vbRightButton, 6000, Zeile(6));
    EXPECT_EQ(Ereignisse(), (std::vector<std::tuple<double, int>>{{4000, 9}, {7000, 7}}));
    EXPECT_EQ(MarkierteEvents.UBound(), 0);
}

// Marked events all move by the drag's offset (negative to the left) and stay marked; a right
// click on empty space only writes the snapshot; a move that would leave the lanes is refused
// and loses nothing.
TEST_F(LaneMouse, HandRightDragMovesTheMarkedEvents) {
    Liste({{4000, 5}, {5000, 6}, {9000, 2}});
    double x1 = 3000, y1 = Zeile(4), x2 = 5500, y2 = Zeile(5);
    frmSequenzer.EventsMarkieren(x1, y1, x2, y2);
    ASSERT_EQ(MarkierteEvents.UBound(), 2);
    Ziehen(vbRightButton, 15000, Zeile(30), 13000, Zeile(31));
    EXPECT_EQ(Ereignisse(), (std::vector<std::tuple<double, int>>{{2000, 32}, {3000, 33}, {9000, 2}}));
    EXPECT_EQ(Markierte(), (std::vector<std::tuple<double, int>>{{2000, 32}, {3000, 33}}));

    frmSequenzer.MarkierungZuruecksetzen(true);
    const auto vorher = Ereignisse();
    Druck(vbRightButton, 15000, Zeile(50));
    Los(vbRightButton, 15000, Zeile(50));
    EXPECT_EQ(Ereignisse(), vorher);
    EXPECT_EQ(UndoSequenzZaehler, 2);

    // Lanes 32 and 33 dropped on output P's top lane 912 would need lane 913.
    x1 = 1000, y1 = Zeile(31), x2 = 4000, y2 = Zeile(32);
    frmSequenzer.EventsMarkieren(x1, y1, x2, y2);
    ASSERT_EQ(MarkierteEvents.UBound(), 2);
    AngezeigteAusgabe = 15;
    rt::Dialogs::respond(rt::vbOK, Text(1947));
    Ziehen(vbRightButton, 2000, Zeile(31), 2000, Zeile(56));
    AngezeigteAusgabe = 0;
    EXPECT_EQ(Ereignisse(), vorher) << "nothing deleted, nothing pasted";
    EXPECT_EQ(UndoSequenzZaehler, 3) << "the snapshot is taken all the same";
}

// A left drag held 500 ms or longer marks the events in the rectangle and makes its span the
// loop; done quicker it marks the same events and clears the loop.
TEST_F(LaneMouse, HandLeftDragMarksAndSetsTheLoopWhenHeldLongEnough) {
    Liste({{3000, 3}, {4000, 4}, {5000, 3}, {4500, 6}, {8000, 3}, {2000, 4}});
    const std::vector<std::tuple<double, int>> drei{{3000, 3}, {4000, 4}, {5000, 3}};
    struct Fall {
        const char* name;
        double halten;
        bool schleife;
    } faelle[] = {{"held 600 ms", 600, true}, {"quick", 0, false}};
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        frmSequenzer.LoopAnfangEndeBekannt = !c.schleife;
        Druck(vbLeftButton, 6000, Zeile(3.4));
        harness.RunFor(c.halten);
        Zug(4000, Zeile(3));
        Zug(2500, Zeile(2.2));
        EXPECT_EQ(P(4000, Zeile(2.2)), gfx::RGB(0, 0, 0)) << "the marking rectangle's lower edge";
        Los(vbLeftButton, 2500, Zeile(2.2));
        EXPECT_EQ(Markierte(), drei);
        EXPECT_EQ(frmSequenzer.LoopAnfangEndeBekannt, c.schleife);
        EXPECT_EQ(frmSequenzer.checkAutoLoop.Enabled(), c.schleife);
        EXPECT_EQ(LoopAnfang, 2500);
        if (c.schleife) {
            EXPECT_EQ(LoopEnde, 6000);
        }
    }
}

// A left click clears the marking (with Shift it stays), stops playback and seeks the media.
TEST_F(LaneMouse, HandLeftClickClearsTheMarkingStopsAndSeeks) {
    Liste({{3000, 3}, {4000, 4}});
    for (int shift : {rt::vbShiftMask, 0}) {
        SCOPED_TRACE(shift);
        frmSequenzer.mnuAlleEventsMarkieren_Click();
        TimelineSpielt = true;
        Medium().ClearLog();
        Druck(vbLeftButton, 7000, Zeile(10), shift);
        EXPECT_FALSE(TimelineSpielt);
        EXPECT_EQ(ShowMedienPlayer.DS_GetPosition(), 7);
        Los(vbLeftButton, 7000, Zeile(10), shift);
        EXPECT_EQ(MarkierteEvents.UBound() > 0, shift != 0);
        EXPECT_EQ(LoopAnfang, 7000);
        EXPECT_FALSE(frmSequenzer.LoopAnfangEndeBekannt);
    }
}

// Hovering with the hand tool shows the pick window and the cursor line; a right drag shows
// the move line inverted and leaves the draw mode as it was.
TEST_F(LaneMouse, HandOverlayAndTheDrawModeAfterARightDrag) {
    Liste({{4000, 5}});
    Zug(10000, Zeile(20));
    EXPECT_EQ(P(10000, Zeile(30)), kBlau);
    EXPECT_EQ(P(10050, Zeile(20)), kRot) << "the pick line, 1 % of the view wide";
    EXPECT_NE(P(10300, Zeile(20)), kRot);

    Spur().SetDrawMode(gfx::vbMergePen);
    Spur().Cls();
    const int32_t darunter = P(7000, Zeile(4));
    Druck(vbRightButton, 4000, Zeile(4));
    Zug(9000, Zeile(4));
    EXPECT_EQ(Spur().DrawMode(), gfx::vbMergePen);
    EXPECT_EQ(P(7000, Zeile(4)), (~darunter) & 0xFFFFFF) << "the move line inverts";
    Los(vbRightButton, 9000, Zeile(4));
    EXPECT_EQ(Spur().DrawMode(), gfx::vbMergePen);
    EXPECT_EQ(Ereignisse(), (std::vector<std::tuple<double, int>>{{9000, 5}}));
}

// ---- zoom and move tools --------------------------------------------------------------------

TEST_F(LaneMouse, ZoomToTheDraggedRectangle) {
    Werkzeug(frmSequenzer.optLupe);
    FrmSequenzer& f = frmSequenzer;
    struct Fall {
        const char* name;
        float x1, y1, x2, y2;
        double xmin, xmax, ymin, ymax;
    } faelle[] = {
        {"down and right", 2000, 3000, 6000, 1000, 2000, 6000, 3000, 1000},
        {"up and left: the larger y on top", 6000, 1000, 2000, 3000, 2000, 6000, 3000, 1000},
        {"released outside: that edge", 2000, 3000, 40000, -200, 2000, 20010, 3000, 0},
        {"released above and left of the view", 6000, 1000, -100, 9000, 1, 6000, 7238, 1000},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        f.mnuAnsichtReset_Click();
        Ziehen(vbLeftButton, c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(*f.ScaleXmin, c.xmin);
        EXPECT_EQ(*f.ScaleXmax, c.xmax);
        EXPECT_EQ(*f.ScaleYmin, c.ymin);
        EXPECT_EQ(*f.ScaleYmax, c.ymax);
        EXPECT_FALSE(f.PicSpurMouseIstDown);
    }
}

// A click (or a drag under 1 ms or 1 unit) only redraws, and leaves the press state up; the
// right button does nothing.
TEST_F(LaneMouse, ZoomClickOnlyRedrawsAndTheRightButtonDoesNothing) {
    Werkzeug(frmSequenzer.optLupe);
    FrmSequenzer& f = frmSequenzer;
    for (auto [x2, y2] : {std::pair{5000.5f, 2000.f}, std::pair{9000.f, 1000.5f}}) {
        f.mnuAnsichtReset_Click();
        Ziehen(vbLeftButton, 5000, 1000, x2, y2);
        EXPECT_EQ(*f.ScaleXmin, 1);
        EXPECT_EQ(*f.ScaleXmax, 20010);
        EXPECT_EQ(*f.ScaleYmin, 7238);
        EXPECT_TRUE(f.PicSpurMouseIstDown) << "the click path skips the end of the release";
        EXPECT_EQ(f.PicSpur_MausWait, 0);
        EXPECT_EQ(f.SequenzZoomStartX, 0);
    }
    Ziehen(vbRightButton, 2000, 3000, 6000, 1000);
    EXPECT_EQ(*f.ScaleXmin, 1);
    EXPECT_EQ(*f.ScaleXmax, 20010);
    // Hovering, the anchor of the wheel zoom follows the pointer.
    Zug(7000, 2500);
    EXPECT_EQ(f.SequenzZoomStartX, 7000);
    EXPECT_EQ(f.SequenzZoomStartY, 2500);
}

// The move tool has no step here: only the cursor line and the caption.
TEST_F(LaneMouse, MoveToolShowsOnlyCursorLineAndCaption) {
    Liste({{4000, 5}});
    frmSequenzer.mnuAlleEventsMarkieren_Click();
    Werkzeug(frmSequenzer.OptVerschieben);
    const auto vorher = Ereignisse();
    Druck(vbLeftButton, 4000, Zeile(4));
    Zug(9000, Zeile(8));
    Los(vbLeftButton, 9000, Zeile(8));
    Druck(vbRightButton, 4000, Zeile(4));
    Los(vbRightButton, 9000, Zeile(8));
    EXPECT_EQ(Ereignisse(), vorher);
    EXPECT_EQ(UndoSequenzZaehler, 0);
    EXPECT_EQ(LoopAnfang, 0);
    Zug(12000, Zeile(8));
    EXPECT_EQ(P(12000, Zeile(30)), kBlau);
    EXPECT_NE(P(12050, Zeile(8)), kRot) << "no pick line";
    EXPECT_EQ(frmSequenzer.Caption(), Titel(1, "0min. 12sec." + std::string(14, ' ') + "= 12000 ms"));
}

// ---- the tools keep to the lanes and events that exist ----------------------------------------

// With output B shown and the view shifted down, the area below its lowest lane shows nothing:
// no tool may reach the lanes of output A there (or lane 0), which are not drawn. Lane 57 is
// output A's last lane (a DMX macro lane), lane 39 a figure lane of its third track.
TEST_F(LaneMouse, ToolsBelowTheLowestLaneKeepToTheShownOutput) {
    struct Fall {
        const char* name;
        std::function<void()> tun;
        std::vector<std::tuple<double, int, int>> erwartet;  // (start, lane, type) of all events
    };
    // The area below the lowest lane: display index 0, and the band where lane 39 would lie.
    const float unten = Zeile(-1), lane39 = Zeile(-19);
    const std::vector<std::tuple<double, int, int>> grund{{5000, 39, 143}, {5000, 57, 143}, {8000, 58, 143}};
    const std::vector<Fall> faelle = {
        {"effect tool drag below the lowest lane",
         [&] {
             Werkzeug(frmSequenzer.OptEffekt);
             // Were the curve editor opened, a point drawn in it would become an event.
             WennKurveOffen([] {
                 in::MouseDown(frmKurve.picKurve, vbLeftButton, 0, 5000, 50);
                 in::MouseUp(frmKurve.picKurve, vbLeftButton, 0, 5000, 50);
                 in::Click(frmKurve.cmdFertig);
             });
             Ziehen(vbLeftButton, 4000, unten, 6000, unten);
         },
         grund},
        {"fade-in drag from below the lowest lane to the second",
         [&] {
             Werkzeug(frmSequenzer.optFadeIn);
             Ziehen(vbLeftButton, 4000, unten, 4127, Zeile(1));
         },
         [&] {
             auto e = grund;
             for (int v = 0; v <= 127; ++v) e.emplace_back(4000 + v, 59, 223);
             return e;
         }()},
        {"delete tool click below the lowest lane", [&] {
             Werkzeug(frmSequenzer.optloeschen);
             Druck(vbLeftButton, 5000, unten);
             Los(vbLeftButton, 5000, unten);
         },
         grund},
        {"hand tool marking from below the lowest lane, then cut",
         [&] {
             Werkzeug(frmSequenzer.optHand);
             Ziehen(vbLeftButton, 4000, lane39, 9000, Zeile(0));
             frmSequenzer.EventsBearbeiten(7, 0, 0);
         },
         {{5000, 39, 143}, {5000, 57, 143}}},
        {"hand tool move released below the lowest lane",
         [&] {
             Werkzeug(frmSequenzer.optHand);
             Ziehen(vbRightButton, 8000, Zeile(0), 10000, unten);
         },
         {{5000, 39, 143}, {5000, 57, 143}, {10000, 58, 143}}},
        {"a figure dropped where lane 39 would lie",
         [&] {
             KeyFigur(40) = 7;
             frmSequenzer.lblFTaste.SetTag("7");
             frmSequenzer.lblFTaste.Drag(rt::vbBeginDrag);
             ASSERT_TRUE(in::Drop(Spur(), 7000, lane39));
         },
         grund},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        ResetLiveTrackEvents();
        frmSequenzer.mnuAnsichtReset_Click();
        Werkzeug(frmSequenzer.optHand);
        frmSequenzer.optDeviceNr(1).SetValue(true);
        ASSERT_EQ(AngezeigteAusgabe, 1);
        frmSequenzer.cmdVerschieben2_Click(0);  // half a height down: 3619 units below lane 58
        ASSERT_LT(*frmSequenzer.ScaleYmax, lane39);
        Liste({{5000, 39}, {5000, 57}, {8000, 58}});
        MarkierteEvents.ReDim(0, 0);
        c.tun();
        std::vector<std::tuple<double, int, int>> jetzt;
        for (long i = 1; i <= Sequence.UBound(); ++i) jetzt.emplace_back(Sequence(i).StartZeit, Sequence(i).Spur, Sequence(i).Art);
        std::sort(jetzt.begin(), jetzt.end());
        auto erwartet = c.erwartet;
        std::sort(erwartet.begin(), erwartet.end());
        EXPECT_EQ(jetzt, erwartet);
        frmSequenzer.optDeviceNr(0).SetValue(true);
    }
}

// After a shorter show replaced the list, the old marks point past its end: a right drag with
// the hand tool moves the event under the pointer and reads nothing beyond the list (no error
// box on the moves).
TEST_F(LaneMouse, HandRightDragWithMarksPastTheListMovesTheEventUnderThePointer) {
    Liste({{2000, 3}, {4000, 3}, {6000, 3}, {8000, 3}});
    MarkierteEvents.ReDim(0, 2);
    MarkierteEvents(1) = 3;
    MarkierteEvents(2) = 4;
    Liste({{2000, 3}});  // the shorter show
    Werkzeug(frmSequenzer.optHand);
    Druck(vbRightButton, 2000, Zeile(2));
    Zug(3000, Zeile(3));
    Zug(4000, Zeile(4));
    Los(vbRightButton, 4000, Zeile(4));
    EXPECT_EQ(Ereignisse(), (std::vector<std::tuple<double, int>>{{4000, 5}}));
    EXPECT_EQ(MarkierteEvents.UBound(), 0) << "the picked event is unmarked after the move";
}

} // namespace
