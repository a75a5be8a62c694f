// Marking events (rectangle, add mode, select all, re-marking), the cursor-time search with a
// recording dispatcher, and the tool buttons as the user presses them.
#include "TimelineTestSupport.h"

#include "editor/canvas/CanvasView.h"
#include "editor/live/TrackEvents.h"
#include "editor/options/formOptionen.h"
#include "editor/playback/OutputClock.h"
#include "editor/sequencer/TimelineData.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Input.h"
#include "platform/gfx/Color.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class TimelineTools : public timelinetest::TimelineTest {
protected:
    void SetUp() override {
        TimelineTest::SetUp();
        ShowLaenge = 20000;
        MarkierteEvents.ReDim(0, 0);
        ResetLiveTrackEvents();
        frmSequenzer.Load();
        frmSequenzer.mnuAnsichtReset_Click();
        h = frmSequenzer.SpurHoehe;
    }
    void TearDown() override {
        MarkierteEvents.ReDim(0, 0);
        LoopAnfang = 0;
        LetzterSequenzIndex = 0;
        PlaySchnellstart = true;
        frmSequenzer.Verschiebeweite = 100;
        ResetLiveTrackEvents();
        TimelineTest::TearDown();
    }
    static void Ereignisse(const std::vector<SequenceEvent>& e) {
        Sequence.ReDim(0, static_cast<long>(e.size()));
        for (std::size_t i = 0; i < e.size(); ++i) Sequence(static_cast<long>(i) + 1) = e[i];
    }
    static SequenceEvent E(double start, int16_t spur, uint8_t art = 143, int16_t taste = 5, int16_t wert = 0) {
        SequenceEvent e;
        e.StartZeit = start;
        e.EndZeit = start + 100;
        e.Spur = spur;
        e.Art = art;
        e.Taste = taste;
        e.Wert = wert;
        return e;
    }
    static std::vector<double> Markiert() {
        std::vector<double> m;
        for (long k = 1; k <= MarkierteEvents.UBound(); ++k) m.push_back(MarkierteEvents(k));
        return m;
    }
    // A rectangle from (x1, row r1) to (x2, row r2), rows counted from 0 at the bottom.
    void Rechteck(double x1, double r1, double x2, double r2, const std::string& ss = "0") {
        double X1 = x1, Y1 = (r1 + 0.5) * h, X2 = x2, Y2 = (r2 + 0.5) * h;
        frmSequenzer.EventsMarkieren(X1, Y1, X2, Y2, ss);
        EXPECT_LE(X1, X2);
        EXPECT_LE(Y1, Y2);
    }
    double h = 0;
};

TEST_F(TimelineTools, MarkingByRectangle) {
    // Lanes 1, 2 and output B's 58 … 60, in list (time) order.
    Ereignisse({E(1000, 2), E(1000, 58), E(2000, 1), E(2000, 60), E(3000, 2), E(3000, 59), E(4000, 1), E(4000, 58)});
    struct Fall {
        double x1, r1, x2, r2;
        int16_t ausgabe;
        std::vector<double> erwartet;
    } faelle[] = {
        {2000, 0, 5000, 1, 0, {7, 5}},           // the left edge on a start: that event stays unmarked
        {1999, 0, 5000, 1, 0, {3, 7, 5}},        // 1 ms earlier it is marked; by lane, then time
        {5000, 1, 1999, 0, 0, {3, 7, 5}},        // reversed drag: the same
        {0, 0, 5000, 2, 1, {2, 8, 6, 4}},        // output B rows 1-3: lanes 58-60 only
        {999, 0, 1001, 0, 0, {}},                // lane 1 has nothing at 1000
    };
    for (const Fall& f : faelle) {
        AngezeigteAusgabe = f.ausgabe;
        Rechteck(f.x1, f.r1, f.x2, f.r2);
        EXPECT_EQ(Markiert(), f.erwartet) << f.x1 << ".." << f.x2 << " output " << f.ausgabe;
        EXPECT_EQ(frmSequenzer.optHand.BackColor(), f.erwartet.empty() ? gfx::RGB(255, 255, 255) : gfx::RGB(255, 0, 0));
    }
    AngezeigteAusgabe = 0;
    // A second plain drag replaces; with Shift it adds, duplicates included.
    Rechteck(1999, 0, 2001, 0);
    Rechteck(2999, 1, 3001, 1);
    EXPECT_EQ(Markiert(), std::vector<double>{5});
    Rechteck(1999, 0, 3001, 1, "1");
    EXPECT_EQ(Markiert(), (std::vector<double>{5, 3, 5}));
    // Clearing: the indicator white; clearing again changes nothing.
    frmSequenzer.MarkierungZuruecksetzen(true);
    EXPECT_EQ(MarkierteEvents.UBound(), 0);
    EXPECT_EQ(frmSequenzer.optHand.BackColor(), gfx::RGB(255, 255, 255));
    frmSequenzer.optHand.SetBackColor(gfx::RGB(1, 2, 3));
    frmSequenzer.MarkierungZuruecksetzen(false);
    EXPECT_EQ(frmSequenzer.optHand.BackColor(), gfx::RGB(1, 2, 3)) << "an empty marking: nothing changes";
}

TEST_F(TimelineTools, SelectAllAndRemarking) {
    Ereignisse({});
    frmSequenzer.mnuAlleEventsMarkieren_Click();
    EXPECT_EQ(frmSequenzer.optHand.BackColor(), gfx::RGB(255, 0, 0)) << "red with nothing to operate on";
    EXPECT_EQ(MarkierteEvents.UBound(), 0);
    Ereignisse({E(1000, 2, 175, 1, 10), E(2000, 2, 175, 1, 620), E(3000, 3, 175, 1, 127), E(4000, 4, 175, 1, 500)});
    frmSequenzer.mnuAlleEventsMarkieren_Click();
    EXPECT_EQ(Markiert(), (std::vector<double>{1, 2, 3, 4}));
    frmSequenzer.EventsNeuMarkieren();
    EXPECT_EQ(Markiert(), (std::vector<double>{2, 4})) << "exactly the tagged events, in list order";
    const std::vector<int16_t> werte{Sequence(1).Wert, Sequence(2).Wert, Sequence(3).Wert, Sequence(4).Wert};
    EXPECT_EQ(werte, (std::vector<int16_t>{10, 120, 127, 0}));
    EXPECT_EQ(frmSequenzer.optHand.BackColor(), gfx::RGB(255, 0, 0));
}

// Each lane's latest event before the cursor, newest first; the play loop goes on after it.
TEST_F(TimelineTools, CursorTimeSearchReplaysEachLanesLatestEvent) {
    // Lanes 913 and -4 (damaged input) are not replayed.
    Ereignisse({E(2000, 1, 143, 5), E(3000, 20, 143, 6), E(5000, 2, 175, 1, 40), E(8000, 1, 143, 7), E(8500, 856, 143, 9),
                E(8600, 913, 143, 9), E(8700, -4, 143, 9), E(9000, 912, 175, 1, 30), E(9500, 856, 127, 9),
                E(9999, 2, 175, 1, 90), E(10000, 1, 143, 8), E(11000, 20, 143, 6)});
    LoopAnfang = 10000.7;
    frmSequenzer.Suche_Eventtime();
    using SE = Modul_Global::SpurEvent;
    const std::vector<SE> erwartet{{2, 175, 1, 90}, {856, 127, 9, 0}, {912, 175, 1, 30}, {1, 143, 7, 0}, {20, 143, 6, 0}};
    EXPECT_EQ(Modul_Global::SpurEventsEmpfangen(), erwartet);
    EXPECT_EQ(LetzterSequenzIndex, 10) << "the event at 10,000 is the play loop's first";
    EXPECT_FALSE(EventSucheAktiv);

    struct Fall {
        double cursor;
        bool schnellstart;
        double index;
    } faelle[] = {{0, true, 0}, {10000, false, 77}};
    for (const Fall& f : faelle) {
        ResetLiveTrackEvents();
        LoopAnfang = f.cursor;
        PlaySchnellstart = f.schnellstart;
        LetzterSequenzIndex = 77;
        frmSequenzer.Suche_Eventtime();
        EXPECT_TRUE(Modul_Global::SpurEventsEmpfangen().empty()) << f.cursor;
        EXPECT_EQ(LetzterSequenzIndex, f.index);
    }
}

TEST_F(TimelineTools, ToolButtons) {
    frmSequenzer.Show();
    Ereignisse({E(1000, 2), E(2000, 2)});
    // The move tool needs marked events.
    rt::Dialogs::respond(rt::vbOK, Text(1182));
    ASSERT_TRUE(rt::input::Click(frmSequenzer.OptVerschieben));
    EXPECT_FALSE(frmSequenzer.OptVerschieben.Value());
    frmSequenzer.mnuAlleEventsMarkieren_Click();
    struct Fall {
        const char* antwort;
        int32_t schritt;
    } faelle[] = {{"250", 250}, {"abc", 250}, {"99999", 250}, {"", 250}, {"-32768", -32768}, {"12.5", 12}};
    for (const Fall& f : faelle) {
        rt::Dialogs::respond(rt::Answer::Text(f.antwort), "Verschiebeweite in ms");
        ASSERT_TRUE(rt::input::Click(frmSequenzer.OptVerschieben, rt::vbRightButton));
        EXPECT_EQ(frmSequenzer.Verschiebeweite, f.schritt) << f.antwort;
    }
    MausRadModus = 0;
    ASSERT_TRUE(rt::input::Click(frmSequenzer.OptVerschieben));
    EXPECT_TRUE(frmSequenzer.OptVerschieben.Value());
    EXPECT_EQ(MausRadModus, 2);

    // The hand: a right click keeps the marking, a left click clears it.
    ASSERT_TRUE(rt::input::Click(frmSequenzer.optHand, rt::vbRightButton));
    EXPECT_TRUE(frmSequenzer.optHand.Value());
    EXPECT_EQ(MarkierteEvents.UBound(), 2);
    ASSERT_TRUE(rt::input::Click(frmSequenzer.optHand));
    EXPECT_EQ(MarkierteEvents.UBound(), 0);
    EXPECT_EQ(frmSequenzer.optHand.BackColor(), gfx::RGB(255, 255, 255));

    // The magnifier's left click shows 1 ms to the show length, its right click keeps the view.
    frmSequenzer.ScaleXmin = 5000;
    frmSequenzer.ScaleXmax = 6000;
    MausRadModus = 0;
    ASSERT_TRUE(rt::input::Click(frmSequenzer.optLupe, rt::vbRightButton));
    EXPECT_TRUE(frmSequenzer.optLupe.Value());
    EXPECT_EQ(frmSequenzer.ScaleXmin, 5000);
    EXPECT_EQ(MausRadModus, 2);
    ASSERT_TRUE(rt::input::Click(frmSequenzer.optLupe));
    EXPECT_EQ(frmSequenzer.ScaleXmin, 1);
    EXPECT_EQ(frmSequenzer.ScaleXmax, 20000);
    EXPECT_EQ(frmSequenzer.ScaleYmin, 7238);
    EXPECT_EQ(frmSequenzer.ScaleYmax, 0);
}

} // namespace
