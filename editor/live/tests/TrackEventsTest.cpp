// The track-event dispatcher, the routing in front of it, the assignment modes and the
// set-up of the per-track tables.
#include "editor/live/tests/LiveTestSupport.h"

#include "editor/library/IldaGlobals.h"
#include "platform/forms/Runtime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <thread>
#include <utility>

namespace {

using Ev = Modul_Global::SpurEvent;
using Modul_Global::PC_Keyboard_Message;
using Modul_Global::SpurEventAusfuehren;
using Modul_Global::SpurEventsEmpfangen;

// Track 2 owns lanes 39 to 57, so Bahn(kSpur, 3) is 2 * 19 + 3 = 41.
constexpr long kSpur = 2;                 // the track the effect cases play on
// Lies outside the range of values the cases expect (-181 to 179), so a slot still holding 999
// shows that nothing was written to it.
constexpr double kUnberuehrt = 999;       // what the parameters and start values hold before
// Lane number of a position on a track: 19 lanes per track, with position 1 as the figure lane.
// Lane 20 is therefore track 1's figure lane, lane 40 is position 2 of track 2, and lane 77 is
// track 4's figure lane.
int32_t Bahn(long spur, int position) { return static_cast<int32_t>(spur * 19 + position); }

// Starts the cases with figure 1 on track 2 and with that figure's parameters and the track's
// start values all at 999. Tests that need a loadable figure or an empty track replace this state
// themselves before they trigger anything.
class Dispatcher : public livetest::LiveTest {
protected:
    void SetUp() override {
        LiveTest::SetUp();
        // The tests pick the box they answer by the prefixes T303 (slot refused) and T580 (slot
        // occupied), so these texts must keep them.
        MessageTable.Set(Sprache, 303, "T303 Leertaste");
        MessageTable.Set(Sprache, 580, "T580 belegt");
        Tracks(kSpur).Figur = 1;
        Vorbelegen();
    }
    // Also called between table cases, so that a value written by one case cannot pass for the
    // result of the next.
    static void Vorbelegen() {
        for (long k = 0; k <= kParameterObergrenze; ++k) Figures(1).Params(k) = kUnberuehrt;
        for (long k = 0; k <= EffektKanal::Obergrenze; ++k) EffektStartWerte(kSpur, k) = kUnberuehrt;
    }
};

// ---- effect lanes ------------------------------------------------------------------------------

TEST_F(Dispatcher, EffectLanesStoreTheirValueByPositionKindAndSlot) {
    // Positions 3, 9 and 18 store a scaled value, 2, 4 and 5 store it as it is. The scaled numbers
    // agree with (value - 64) * 360 / 127, rounded: 0 gives -181.4 and is stored as -181, 64 gives
    // 0, 127 gives 178.6 and is stored as 179. Kind 175 writes only with slot 1 here, whereas kind
    // 223 writes with slots 0 and 7; kinds 143, 127 and 100 write nothing.
    struct Fall {
        int position, art, slot;
        double wert;
        double erwartet;  // kUnberuehrt: nothing written
    } const faelle[] = {
        {3, 175, 1, 0, -181},   {3, 175, 1, 63, -3},   {3, 175, 1, 64, 0},      {3, 175, 1, 127, 179},
        {9, 175, 1, 127, 179},  {18, 175, 1, 0, -181}, {2, 175, 1, 100, 100},   {2, 175, 1, 5.5, 5.5},
        {4, 175, 1, 127, 127},  {3, 175, 0, 64, kUnberuehrt}, {3, 175, 2, 64, kUnberuehrt},
        {3, 223, 0, 127, 179},  {5, 223, 7, 40, 40},   {4, 143, 1, 30, kUnberuehrt}, {4, 127, 1, 30, kUnberuehrt},
        {4, 100, 1, 30, kUnberuehrt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "position " << f.position << " kind " << f.art << " slot " << f.slot
                                        << " value " << f.wert);
        Vorbelegen();
        SpurEventAusfuehren(Bahn(kSpur, f.position), f.art, f.slot, f.wert);
        // Position 2 is the first effect lane and belongs to parameter 0, so position 18 ends up
        // in parameter 16.
        const long k = f.position - 2;
        EXPECT_EQ(Figures(1).Params(k), f.erwartet);
        EXPECT_EQ(EffektStartWerte(kSpur, k), f.erwartet);
        // Checks the parameters on both sides to catch an index that is off by one. Position 2
        // gives k = 0, which has no left neighbour to look at.
        for (long andere : {k - 1, k + 1}) {
            if (andere >= 0) {
                EXPECT_EQ(Figures(1).Params(andere), kUnberuehrt);
            }
        }
        EXPECT_EQ(Tracks(kSpur).Figur, 1) << "an effect lane never stops the track";
    }
}

TEST_F(Dispatcher, Position15SetsTheFrameParameterAndRetimesTheFrames) {
    // 128 frames, the frame channel choosing the frame: value 64 puts the track on frame 64.
    Figures(1).Frames.ReDim(0, 127);
    Figures(1).Params(20 + EffektKanal::Frame) = 1;
    // Has to be cleared by hand because SetUp left 999 in it, like in the other parameters.
    Figures(1).Params(396) = 0;
    Tracks(kSpur).Frame = 0;
    SpurEventAusfuehren(Bahn(kSpur, 15), 175, 1, 64);
    EXPECT_EQ(Figures(1).Params(13), 64);
    EXPECT_EQ(Tracks(kSpur).Frame, 64) << "the frame timing was recomputed";
    // Unlike the lanes in the table above, position 15 writes the figure's parameter but leaves
    // the track's start value alone.
    EXPECT_EQ(EffektStartWerte(kSpur, 13), kUnberuehrt);
}

TEST_F(Dispatcher, AValueOnATrackWithoutFigureIsIgnored) {
    // Both -1 and another negative number count as "no figure", so the check must not compare with
    // -1 alone.
    for (int16_t ohne : {int16_t{-1}, int16_t{-3}}) {
        Tracks(kSpur).Figur = ohne;
        for (int position : {2, 3, 15}) SpurEventAusfuehren(Bahn(kSpur, position), 175, 1, 64);
        // Searches the whole library and not just figure 1, since a negative figure number used as
        // an index could hit a different entry.
        for (long f = Figures.LBound(); f <= Figures.UBound(); ++f)
            for (long k : {0L, 1L, 13L}) EXPECT_NE(Figures(f).Params(k), 64) << f << "," << k;
        EXPECT_EQ(EffektStartWerte(kSpur, 0), kUnberuehrt);
    }
}

// ---- the figure lane ---------------------------------------------------------------------------

TEST_F(Dispatcher, APressPutsTheSlotsEntryOnTheTrackAndAReleaseStopsIt) {
    Figures(1) = LeereFigur();  // a figure whose effect values load
    // Slot 65 leads to entry 1, a figure, and slot 66 to entry 2, which the next line marks as a
    // show part. The same press thus takes two different paths depending on the entry's kind.
    KeyFigur(65) = 1;
    KeyFigur(66) = 2;
    EintragsArt(2) = 1;  // a show part
    AusgabeStartZeit = 100;
    const long bahn = Bahn(kSpur, 1);
    Tracks(kSpur).Figur = -1;

    SpurEventAusfuehren(bahn, 143, 67, 1);  // nothing assigned
    EXPECT_EQ(Tracks(kSpur).Figur, -1);

    Stoppuhr.Halt();
    // The stored start time is the run time less AusgabeStartZeit: a press at run time 5000 gives
    // 4900. The exact moment of the press is unknown, so the value is bracketed by a reading
    // before and one after, with one unit of slack.
    const double vorher = Stoppuhr.RunTime();
    SpurEventAusfuehren(bahn, 143, 65, 1);
    EXPECT_EQ(Tracks(kSpur).Figur, 1);
    EXPECT_GE(Tracks(kSpur).StartZeit, vorher - 100);
    EXPECT_LE(Tracks(kSpur).StartZeit, Stoppuhr.RunTime() - 100 + 1);

    // Any value other than 0 will do; it makes the reset by the show part's press visible.
    ShowpartPosition(kSpur) = 7;
    SpurEventAusfuehren(bahn, 143, 66, 1);
    EXPECT_EQ(TrackShowparts(kSpur).Nr, 2);
    EXPECT_GT(TrackShowparts(kSpur).Start, 0);
    EXPECT_EQ(ShowpartPosition(kSpur), 0);
    EXPECT_EQ(Tracks(kSpur).Figur, 1) << "a show part leaves the figure";

    // While the timeline plays the start time is the show time.
    TimelineSpielt = true;
    // Far from what the stopwatch branch would store, so the check tells which clock was used.
    // Here the show time is taken unchanged, without subtracting AusgabeStartZeit.
    ShowZeit = 4321;
    SpurEventAusfuehren(bahn, 143, 65, 1);
    EXPECT_EQ(Tracks(kSpur).StartZeit, 4321);
    TimelineSpielt = false;

    // A release with any slot stops figure and show part; the space slot too.
    SpurEventAusfuehren(bahn, 127, 0, 1);
    EXPECT_EQ(Tracks(kSpur).Figur, -1);
    EXPECT_EQ(TrackShowparts(kSpur).Nr, -1);
    EXPECT_EQ(TrackShowparts(kSpur).Start, 0);
    SpurEventAusfuehren(bahn, 143, 65, 1);
    ASSERT_EQ(Tracks(kSpur).Figur, 1);
    SpurEventAusfuehren(bahn, 143, 32, 1);
    EXPECT_EQ(Tracks(kSpur).Figur, -1) << "slot 32 holds -1: stop";
}

// The macro lane is lane 19, position 19 of track 0. A press selects the macro held by its slot; a
// release, another kind or a slot without a macro falls back to list entry 3.
TEST_F(Dispatcher, TheDmxLaneSelectsMacros) {
    KeyMakro(70) = 5;
    frmDMX.lstDMXMakro.SetListIndex(0);
    const long bahn = Bahn(0, 19);
    // The cases build on each other because the list selection carries over. Entry 5 is selected
    // again before the release and before slot 3100, so the release is seen to move it to 3, while
    // a slot beyond the table leaves it at 5.
    struct Fall {
        int art, slot, eintrag;
    } const faelle[] = {{143, 70, 5}, {143, 32, 3}, {143, 71, 3}, {143, 70, 5}, {127, 70, 3},
                        {175, 70, 3}, {143, 70, 5}, {143, 3100, 5}};
    for (const Fall& f : faelle) {
        SpurEventAusfuehren(bahn, f.art, f.slot, 1);
        EXPECT_EQ(frmDMX.lstDMXMakro.ListIndex(), f.eintrag) << f.art << " " << f.slot;
    }
}

TEST_F(Dispatcher, TriggersOutsideTheTablesAreSkippedSilently) {
    KeyFigur(66) = 99;  // no such figure
    Tracks(kSpur).Figur = 1;
    // Lanes -1, 913 and 30000 lie outside the 48 * 19 = 912 lanes, slots 5000 and -7 outside the
    // key table, and slot 66 names a figure that does not exist. Each must return before it
    // indexes a table.
    for (const Ev& e : {Ev{-1, 143, 65, 1}, Ev{913, 143, 65, 1}, Ev{30000, 175, 1, 5}, Ev{Bahn(kSpur, 1), 143, 5000, 1},
                        Ev{Bahn(kSpur, 1), 143, -7, 1}, Ev{Bahn(kSpur, 1), 143, 66, 1}, Ev{Bahn(kSpur, 19), 143, 3200, 1}})
        SpurEventAusfuehren(e.Spur, e.Art, e.Taste, e.Wert);
    EXPECT_EQ(Tracks(kSpur).Figur, 1);
    EXPECT_EQ(Figures(1).Params(0), kUnberuehrt);
    // Unchanged state is not enough: an error caught and reported in a box would also leave the
    // figure in place.
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

// ---- routing and recording ---------------------------------------------------------------------

TEST_F(Dispatcher, RecordingRoutesADirectTriggerToTheSelectedLanesAndRecordsEach) {
    RecordSpuren(20) = RecordSpuren(40) = true;
    TimelineAufnahmeAktiv = true;
    Figures(1) = LeereFigur();
    KeyFigur(65) = 1;
    medium->SetPositionSeconds(12.5);
    // SetUp put figure 1 on track 2, so the tracks are emptied first; otherwise the check that
    // lane 40 started nothing would fail.
    for (long t : {1L, 2L, 4L}) Tracks(t).Figur = -1;
    PC_Keyboard_Message(143, 65, 1, 77, true);
    // While recording, the lane passed in (77) is replaced by the selected ones, visited in
    // ascending order.
    EXPECT_EQ(SpurEventsEmpfangen(), (std::vector<Ev>{{20, 143, 65, 1}, {40, 143, 65, 1}}));
    // Recorded events count from 1, so an upper bound of 2 means two events.
    ASSERT_EQ(AufnahmeEvents.UBound(), 2);
    for (long i : {1L, 2L}) {
        const SequenceEvent& e = AufnahmeEvents(i);
        EXPECT_EQ(e.Spur, i == 1 ? 20 : 40);
        // The medium's position of 12.5 seconds is recorded in milliseconds.
        EXPECT_EQ(e.StartZeit, 12500);
        EXPECT_EQ(e.EndZeit, 0);
        EXPECT_EQ(e.Art, 143);
        EXPECT_EQ(e.Taste, 65);
        EXPECT_EQ(e.Wert, 1);
    }
    EXPECT_EQ(Tracks(1).Figur, 1);  // lane 20: track 1's figure lane
    EXPECT_EQ(Tracks(2).Figur, -1); // lane 40: track 2's size lane, where a press does nothing
    EXPECT_EQ(Tracks(4).Figur, -1); // lane 77 (track 4) was not played

    // Releases are dropped while they are not used; straight to the dispatcher they stop.
    TasteLoesenIgnorieren = true;
    PC_Keyboard_Message(127, 65, 1, 0, false);
    EXPECT_EQ(SpurEventsEmpfangen().size(), 2u);
    EXPECT_EQ(AufnahmeEvents.UBound(), 2);
    EXPECT_EQ(Tracks(1).Figur, 1);
    // The filter for releases sits in PC_Keyboard_Message, not in the dispatcher. Code that calls
    // the dispatcher directly still stops the track.
    SpurEventAusfuehren(20, 127, 65, 1);
    EXPECT_EQ(Tracks(1).Figur, -1);

    // Not recording: a direct trigger goes to its own lane alone.
    TimelineAufnahmeAktiv = false;
    // Lanes 20 and 40 are still selected; it is the recording flag alone that makes the selection
    // count for a direct trigger.
    PC_Keyboard_Message(143, 65, 1, 77, true);
    EXPECT_EQ(SpurEventsEmpfangen().back(), (Ev{77, 143, 65, 1}));
    EXPECT_EQ(Tracks(4).Figur, 1);
    EXPECT_EQ(AufnahmeEvents.UBound(), 2);
}

TEST_F(Dispatcher, AFailureInTheRoutingAsksRetryOrCancelAndCancelEndsTheProgram) {
    RecordSpuren(20) = true;
    TimelineAufnahmeAktiv = true;
    // Recording needs the medium's position for the start time, so this makes the routing fail on
    // the way to the dispatch. It is set once and meets both calls below.
    medium->Fail(media::ScriptedPlayer::Call::Position, 100);
    rt::Dialogs::respond(rt::vbRetry, "in Modul Global PC_Keyboard_Message");
    PC_Keyboard_Message(143, 65, 1, 0, false);
    EXPECT_EQ(SpurEventsEmpfangen(), (std::vector<Ev>{{20, 143, 65, 1}})) << "Retry goes on with the dispatch";
    rt::Dialogs::respond(rt::vbCancel, "in Modul Global PC_Keyboard_Message");
    EXPECT_THROW(PC_Keyboard_Message(143, 65, 1, 0, false), rt::ProgramEnded);
    // Still the single event from the Retry call: Cancel leaves before the trigger is dispatched.
    EXPECT_EQ(SpurEventsEmpfangen().size(), 1u);
}

TEST_F(Dispatcher, ATriggerFromAnotherThreadRunsOnTheWindowThread) {
    KeyFigur(65) = 1;
    Figures(1) = LeereFigur();
    Tracks(1).Figur = -1;
    // Written by the input thread and read by this one, hence atomic.
    std::atomic<bool> fertig{false};
    std::thread eingabe([&] {
        PC_Keyboard_Message(143, 65, 1, 20, true);
        Modul_Global::SpurEventAusfuehren(Bahn(kSpur, 2), 175, 1, 42);
        fertig = true;
    });
    while (!fertig) rt::DoEvents();
    // Joining is only possible after the loop above. Called earlier, it would block this thread,
    // and work handed over to it by the other thread would wait for an event loop that no longer
    // runs.
    eingabe.join();
    EXPECT_EQ(SpurEventsEmpfangen(), (std::vector<Ev>{{20, 143, 65, 1}, {Bahn(kSpur, 2), 175, 1, 42}}));
    EXPECT_EQ(Tracks(1).Figur, 1);
    EXPECT_EQ(Figures(1).Params(0), 42);
}

// ---- assignment modes --------------------------------------------------------------------------

TEST_F(Dispatcher, FigureAssignmentTakesTheSlotAndEndsTheMode) {
    // The list selection (2) and the edited track's figure (4) differ on purpose: the number that
    // arrives in the slot shows which source was used.
    frmHaupt.lstFiguren.SetListIndex(2);
    EditorSpur = 3;
    Tracks(3).Figur = 4;
    // Slot 282 is 250 + 32, the space slot one bank further on. A previous value of 0 counts as
    // free, as the case of slot 68 shows.
    struct Fall {
        int slot;
        int16_t vorher;
        int antwort;  // 0: no box expected but 303's OK
        int16_t nachher;
    } const faelle[] = {
        {282, 0, rt::vbOK, 0},        // the space slot of bank 1: refused
        {32, -1, rt::vbOK, -1},       // of bank 0
        {66, 1, rt::vbYes, 2},        // occupied, Yes: the list selection
        {67, 1, rt::vbNo, 1},         // occupied, No: unchanged
        {68, 0, 0, 4},                // free: the edited track's figure, not the list selection
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.slot);
        KeyFigur(f.slot) = f.vorher;
        // Armed anew for each case because a single trigger ends the mode, whether the slot was
        // assigned, refused or left as it was.
        TastenZuordnungAktiv = true;
        const int gespeichert = keyListeGespeichert;
        if (f.antwort == rt::vbOK) rt::Dialogs::respond(rt::vbOK, "T303");
        if (f.antwort == rt::vbYes || f.antwort == rt::vbNo) rt::Dialogs::respond(f.antwort, "T580");
        SpurEventAusfuehren(Bahn(kSpur, 1), 143, f.slot, 1);
        // An answer left over would mean that the expected box did not appear.
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_EQ(KeyFigur(f.slot), f.nachher);
        EXPECT_FALSE(TastenZuordnungAktiv);
        // The key list is saved once per trigger, even when the slot was refused or the answer was
        // No.
        EXPECT_EQ(keyListeGespeichert, gespeichert + 1);
        EXPECT_EQ(Tracks(kSpur).Figur, 1) << "the assigning trigger is not played";
    }
}

TEST_F(Dispatcher, MacroAssignmentTakesTheMacroListSelection) {
    // The DMX window saves its key list into the show folder: one of the test's own.
    // (Set without the folder change's scan, which would replace the fixture's macro list.)
    std::filesystem::create_directories(Root() + "/show");
    // The handler is taken out for the duration of SetPath and put back right after it, so later
    // folder changes behave as usual.
    const auto wechsel = std::exchange(frmHaupt.lstDir.Change, nullptr);
    frmHaupt.lstDir.SetPath(Root() + "/show");
    frmHaupt.lstDir.Change = wechsel;
    frmDMX.lstDMXMakro.SetListIndex(4);
    DmxTasteZuordnen = true;
    // Slot 70 is still free, so the selection is taken without a question. The second pass finds
    // it occupied and needs the Yes to replace 4 with 1.
    SpurEventAusfuehren(Bahn(0, 19), 143, 70, 1);
    EXPECT_EQ(KeyMakro(70), 4);
    EXPECT_FALSE(DmxTasteZuordnen);
    DmxTasteZuordnen = true;
    frmDMX.lstDMXMakro.SetListIndex(1);
    rt::Dialogs::respond(rt::vbYes, "T580");
    SpurEventAusfuehren(Bahn(0, 19), 143, 70, 1);
    EXPECT_EQ(KeyMakro(70), 1);
    DmxTasteZuordnen = true;
    rt::Dialogs::respond(rt::vbOK, "T303");
    SpurEventAusfuehren(Bahn(0, 19), 143, 282, 1);
    EXPECT_FALSE(DmxTasteZuordnen);
    EXPECT_EQ(keyListeGespeichert, 0) << "the DMX key list is saved by the DMX window";
    EXPECT_TRUE(std::filesystem::exists(Root() + "/show/DMX.ord"));
}

TEST_F(Dispatcher, AnAssignmentThroughTheRoutingThenPlaysOnTheSelectedLanes) {
    // Lane 0 is visited first and completes the assignment; the selected lane plays the key.
    RecordSpuren(20) = true;
    EditorSpur = 3;
    Tracks(3).Figur = 4;
    TastenZuordnungAktiv = true;
    // The order of the two lanes matters: lane 0 stores figure 4 from track 3 in slot 68, and only
    // then can lane 20 find it there and start it on track 1.
    PC_Keyboard_Message(143, 68, 1, 0, false);
    EXPECT_EQ(KeyFigur(68), 4);
    EXPECT_EQ(Tracks(1).Figur, 4);
    EXPECT_EQ(SpurEventsEmpfangen(), (std::vector<Ev>{{0, 143, 68, 1}, {20, 143, 68, 1}}));
}

// ---- the per-track tables ----------------------------------------------------------------------

TEST_F(Dispatcher, TheTrackSetUpCreatesEveryTableWithItsDefaults) {
    SpurAnzahl = 912;
    SimRotation(0) = 9;
    SimRotation(1) = 3;
    SimRotation(2) = -1;
    // Fills the tables with values that differ from the defaults, so that a table the set-up fails
    // to reset is noticed.
    for (long t = Tracks.LBound(); t <= Tracks.UBound(); ++t) Tracks(t) = TrackState{7, 5, 3};
    EffektStartWerte(5, 3) = 8;
    Modul_Global::SpurenDimensionieren();

    EXPECT_EQ(Tracks.LBound(), -1);
    EXPECT_EQ(Tracks.UBound(), 47);
    for (long t = 0; t <= 47; ++t) {
        EXPECT_EQ(Tracks(t).Figur, -1) << t;
        EXPECT_EQ(Tracks(t).Frame, 0);
        EXPECT_EQ(Tracks(t).StartZeit, 0);
    }
    // Entry -1 keeps the plain zero and does not get the -1 for "no figure" that tracks 0 to 47
    // receive.
    EXPECT_EQ(Tracks(-1).Figur, 0);
    EXPECT_EQ(TrackShowparts.LBound(), -1);
    EXPECT_EQ(TrackShowparts.UBound(), 47);
    for (long t = -1; t <= 47; ++t) EXPECT_EQ(TrackShowparts(t).Nr, 0) << "show part 0, not -1";
    EXPECT_EQ(SpurFramePosition.LBound(), -1);
    EXPECT_EQ(SpurFramePosition.UBound(), 912);
    struct {
        int k;
        double max, min;
    } const grenzen[] = {{0, 127, 0} /* the size's 100 % */, {1, 360, 0}, {14, 360, 0}, {15, 360, 0}, {16, 360, 0},
                         {2, 1, -1},  {3, 1, -1},  {13, 1, -1},  {17, 1, -1},  {20, 1, -1}};
    for (const auto& g : grenzen) {
        EXPECT_EQ(EffektMax(5, g.k), g.max) << g.k;
        EXPECT_EQ(EffektMin(5, g.k), g.min) << g.k;
    }
    EXPECT_EQ(EffektStartWerte(5, 3), 0);
    // Row -1 exists and reads 0, while row 48, one past the last track, raises an error.
    EXPECT_EQ(EffektMax(-1, 0), 0);
    EXPECT_THROW(EffektMax(48, 0), vb::VbError);
    EXPECT_EQ(SimRotation(0), 9) << "the settings' view angles survive";
    EXPECT_EQ(SimRotation(1), 3);
    EXPECT_EQ(SimRotation(2), -1);
}

} // namespace
