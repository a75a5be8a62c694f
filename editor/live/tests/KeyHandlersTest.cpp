// The global key handlers: F-key banks, the held-key latch, the slot a key plays, transport
// and edit shortcuts, reserved keys while a key is assigned, point moves and grid taps.
#include "editor/live/tests/LiveTestSupport.h"

#include "editor/canvas/CanvasView.h"
#include "editor/canvas/PointSelection.h"
#include "editor/library/frmIcons.h"
#include "editor/live/KeyHandlers.h"
#include "editor/live/frmLive.h"
#include "editor/playback/FrameAdvance.h"
#include "editor/sequencer/TimelineData.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shows/Sequence.h"
#include "platform/gfx/Color.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Ev = Modul_Global::SpurEvent;
using Modul_Global::TasteGedrueckt;
using Modul_Global::TasteLosgelassen;

// The lane the handlers' triggers are routed to: an effect lane, apart from the figure lanes
// the live window stops when it loads.
constexpr long kGewaehlteSpur = 2;

class GlobalKeys : public livetest::LiveTest {
protected:
    void SetUp() override {
        LiveTest::SetUp();
        LoadShippedTexts();
        // The array is enlarged only when it is too short for the highest lane; the flag set next
        // would otherwise depend on what size it happened to have.
        if (RecordSpuren.UBound() < kLetzteTimelineSpur) RecordSpuren.ReDim(0, kLetzteTimelineSpur);
        RecordSpuren(kGewaehlteSpur) = true;
        // The live window loads on the first bank switch; load it first so its start-up
        // presses are not counted.
        frmLive.Load();
        ResetLiveTrackEvents();
    }
    // What reached the selected lane as (kind, slot); every trigger carries value 1.
    static std::vector<std::pair<int, int>> Gesendet() {
        std::vector<std::pair<int, int>> r;
        // Triggers to other lanes are skipped, so the expected lists hold only what went to the
        // selected lane. In the pairs, 143 is a press and 127 a release.
        for (const Ev& e : Modul_Global::SpurEventsEmpfangen())
            if (e.Spur == kGewaehlteSpur) {
                EXPECT_EQ(e.Wert, 1);
                r.emplace_back(e.Art, e.Taste);
            }
        // Reading empties the log, so each call returns only what was sent since the one before.
        // Tests that call it twice rely on this.
        ResetLiveTrackEvents();
        return r;
    }
    // The second argument names where the key came from; 2 stands for the timeline in the Ctrl+C
    // test, and 0 is used elsewhere.
    static void Druecken(int k, int quelle = 0) { TasteGedrueckt(static_cast<int16_t>(k), static_cast<int16_t>(quelle)); }
    static void Loslassen(int k) { TasteLosgelassen(static_cast<int16_t>(k), 0); }
};

using P = std::vector<std::pair<int, int>>;

// ---- banks ------------------------------------------------------------------------------------

TEST_F(GlobalKeys, ABankLastsWhileItsKeyIsHeldOrTogglesWhenReleasesAreIgnored) {
    // The bank is the one expected after the step, not one that is set.
    struct Schritt {
        int taste;
        bool runter;
        int bank;
    };
    struct Fall {
        const char* name;
        bool loesenIgnorieren;
        std::vector<Schritt> schritte;
    } const faelle[] = {
        {"releases used: held F3, its repeats, its release",
         false,
         {{114, true, 3}, {114, true, 3}, {114, true, 3}, {114, false, 0}}},
        {"releases used: another F key's release leaves the bank", false, {{114, true, 3}, {115, false, 3}}},
        {"releases ignored: F3, F3, F4",
         true,
         {{114, true, 3}, {114, false, 3}, {114, true, 0}, {114, false, 0}, {115, true, 4}, {115, false, 4}}},
        {"releases ignored: a repeat does not toggle back", true, {{114, true, 3}, {114, true, 3}}},
    };
    // The bank is the key code less 111, so F3 (114) gives 3 and F4 (115) gives 4. With releases
    // used, the release of F3 returns to 0 while that of F4 changes nothing. With releases
    // ignored, a second press of F3 returns to 0, but only after a release in between; a press
    // without one is a repeat and leaves the bank at 3.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case has to start in bank 0 with no F key remembered, or its first press could
        // count as a repeat or as switching off.
        ResetKeyBanks();
        TasteLoesenIgnorieren = f.loesenIgnorieren;
        for (const Schritt& s : f.schritte) {
            s.runter ? Druecken(s.taste) : Loslassen(s.taste);
            EXPECT_EQ(FTastenBank, s.bank);
            EXPECT_EQ(LiveBank, s.bank);
        }
        EXPECT_TRUE(Gesendet().empty()) << "F keys play nothing";
    }
}

TEST_F(GlobalKeys, TheBankShowsInTheIconCaptionAndOnBothLabelsFromRedToBlue) {
    // Per bank, red falls by 21, green rises by 10 and blue rises by 21. Bank 5 gives 255 - 105 =
    // 150, 50 and 105; bank 12 gives 3, 120 and 252.
    for (auto [bank, farbe] : {std::pair{0, gfx::RGB(255, 0, 0)}, {12, gfx::RGB(3, 120, 252)}, {5, gfx::RGB(150, 50, 105)}}) {
        // Setting the variable alone updates no window, so the display routine is called by hand.
        FTastenBank = static_cast<int16_t>(bank);
        Modul_Global::FTasteAnzeigen();
        const std::string b = std::to_string(bank);
        EXPECT_EQ(frmIcons.Caption(), "F-Taste = " + b);
        for (rt::Label* l : {&frmSequenzer.lblFTaste, &frmDMX.lblFTaste}) {
            EXPECT_EQ(l->Caption(), "F-" + b);
            EXPECT_EQ(l->BackColor(), farbe) << "bank " << bank;
        }
    }
    // Bank 0 has no suffix, so a key outside the banks is shown by its bare name.
    EXPECT_EQ(Modul_Global::FTastenAnhang(0), "");
    EXPECT_EQ(Modul_Global::FTastenAnhang(12), "+F12");
    EXPECT_EQ(Modul_Global::FTastenAnhang(3), "+F3");
}

// ---- played keys --------------------------------------------------------------------------------

TEST_F(GlobalKeys, AKeyPlaysItsBankSlotAndSpaceAlwaysSlot32) {
    // With releases ignored, F2 works as a switch: the first press selects bank 2 and the second
    // returns to bank 0, with no release needed for the played keys.
    TasteLoesenIgnorieren = true;
    Druecken(65);
    Druecken(113);  // F2
    Druecken(65);
    Druecken(32);
    Druecken(113);  // back to bank 0
    Druecken(32);
    // A is slot 65 in bank 0 and 65 + 500 = 565 in bank 2. Space stays at 32 in both, where the
    // same sum would have given 532.
    EXPECT_EQ(Gesendet(), (P{{143, 65}, {143, 565}, {143, 32}, {143, 32}}));
}

TEST_F(GlobalKeys, TheLatchLetsOneKeySoundAtATimeWhenReleasesAreUsed) {
    struct Schritt {
        int taste;
        bool runter;
    };
    struct Fall {
        const char* name;
        bool loesenIgnorieren;
        std::vector<Schritt> schritte;
        P gesendet;
    } const faelle[] = {
        {"B while A is held plays nothing; A's release is sent; B plays next time",
         false,
         {{65, true}, {66, true}, {66, false}, {65, false}, {66, true}, {66, false}},
         {{143, 65}, {127, 65}, {143, 66}, {127, 66}}},
        {"releases ignored: every press plays, no release is sent",
         true,
         {{65, true}, {65, true}, {66, true}, {65, false}, {66, false}},
         {{143, 65}, {143, 65}, {143, 66}}},
        {"the active F key's release clears the latch; the key's later release sends nothing",
         false,
         {{113, true}, {65, true}, {113, false}, {65, false}, {66, true}},
         {{143, 565}, {143, 66}}},
        {"Esc released with nothing held sends slot 0", false, {{27, false}}, {{127, 0}}},
        {"Esc released while A is held releases A's slot", false, {{65, true}, {27, false}, {66, true}},
         {{143, 65}, {127, 65}, {143, 66}}},
        {"space clears the latch and plays", false, {{65, true}, {32, true}, {32, false}}, {{143, 65}, {143, 32}, {127, 32}}},
        {"Alt redraws only: no slot 18 and no latch", false, {{18, true}, {18, false}, {65, true}}, {{143, 65}}},
        {"Shift and Ctrl play nothing", false, {{16, true}, {16, false}, {17, true}, {17, false}, {65, true}}, {{143, 65}}},
    };
    // In the F2 case, A sounds as slot 565 and is latched. Releasing F2 frees the latch and
    // returns to bank 0, so the later release of A finds nothing to send and B plays slot 66. In
    // the first case the release of B is dropped because A holds the latch; only A's own release
    // sends 127 and lets B in.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ResetKeyBanks();
        // The latch holds the slot that is sounding, 0 for none. It has to be cleared here because
        // some cases end with a key still held.
        TastenMerker = 0;
        TasteLoesenIgnorieren = f.loesenIgnorieren;
        for (const Schritt& s : f.schritte) s.runter ? Druecken(s.taste) : Loslassen(s.taste);
        EXPECT_EQ(Gesendet(), f.gesendet);
    }
}

// The timeline's "key release used" item: unticked, releases are ignored; ticked again while a
// key is held, that key's release goes to the selected lanes at once and the latch is free.
TEST_F(GlobalKeys, TickingKeyReleaseSendsTheHeldKeysRelease) {
    ResetKeyBanks();
    TastenMerker = 0;
    TasteLoesenIgnorieren = false;
    FrmSequenzer& f = frmSequenzer;
    // The tick and the flag are set to agree by hand, since the click handler switches both and
    // the test starts from "releases used".
    f.mnuTasteLoesen.SetChecked(true);
    Druecken(65);
    // A stays latched through the unticking, which is why the next click still has a release to
    // send.
    f.mnuTasteLoesen_Click();
    EXPECT_FALSE(f.mnuTasteLoesen.Checked());
    EXPECT_TRUE(TasteLoesenIgnorieren);
    EXPECT_EQ(Gesendet(), (P{{143, 65}})) << "unticking sends nothing";
    f.mnuTasteLoesen_Click();
    EXPECT_TRUE(f.mnuTasteLoesen.Checked());
    EXPECT_FALSE(TasteLoesenIgnorieren);
    EXPECT_EQ(Gesendet(), (P{{127, 65}}));
    // B can only sound if the latch was freed together with the release sent above.
    Druecken(66);
    EXPECT_EQ(Gesendet(), (P{{143, 66}})) << "no key waits any more";
}

TEST_F(GlobalKeys, CtrlLettersAreEditCommandsOfTheTimelineOrTheFigureAndNeverPlay) {
    TasteLoesenIgnorieren = true;
    // Two events, the second marked.
    Sequence.ReDim(0, 2);
    Sequence(1).StartZeit = 1000;
    Sequence(2).StartZeit = 2000;
    Sequence(2).Taste = 77;
    MarkierteEvents.ReDim(0, 1);
    MarkierteEvents(1) = 2;
    // Points 1 and 2 of the edited frame, point 2 marked.
    Tracks(EditorSpur).Figur = 1;
    Tracks(EditorSpur).Frame = 0;
    Figures(1).Frames(0).Punkte.ReDim(0, 2);
    Figures(1).Frames(0).Punkte(2).X = 1234;
    MarkiertePunkte.ReDim(0, 1);
    // Entry 0 holds the number of marked points, and the point numbers follow from entry 1.
    MarkiertePunkte(0) = 1;
    MarkiertePunkte(1) = 2;
    // An upper bound of 0 is an empty clipboard, so a copy shows as a bound of 1.
    FrameZwischenablage.ReDim(0, 0);
    FrameZwischenablage(0).Punkte.ReDim(0, 0);

    // Ctrl is remembered by its own press and stays in force until its release further down; the
    // letter calls do not carry it.
    Druecken(17);
    // The same shortcut serves two clipboards and the source decides: from the timeline it copies
    // the marked event and leaves the points alone.
    Druecken(67, 2);  // Ctrl+C in the timeline
    ASSERT_EQ(EventZwischenablage.UBound(), 1);
    EXPECT_EQ(EventZwischenablage(1).Taste, 77);
    EXPECT_EQ(FrameZwischenablage(0).Punkte.UBound(), 0) << "no points copied from the timeline";
    Druecken(67, 0);  // Ctrl+C elsewhere
    ASSERT_EQ(FrameZwischenablage(0).Punkte.UBound(), 1);
    // Point 2 of the frame arrives as point 1 of the clipboard, so marked points are packed from 1
    // without gaps.
    EXPECT_EQ(FrameZwischenablage(0).Punkte(1).X, 1234);
    Druecken(81);  // Ctrl+Q
    Loslassen(17);
    EXPECT_FALSE(StrgGedrueckt);
    // The same key is pressed again without Ctrl, to show that it was Ctrl that kept it silent and
    // not a missing assignment.
    Druecken(81);
    EXPECT_EQ(Gesendet(), (P{{143, 81}})) << "Q plays only without Ctrl";
}

TEST_F(GlobalKeys, EnterPlaysHomeRewindsAndPauseStopsBeforeAPendingShowMode) {
    medium->SetPositionSeconds(0);
    Druecken(13);
    ASSERT_TRUE(TimelineSpielt);
    harness.RunFor(200);
    // The position is moved away from 0 so that the rewind by Home can be seen.
    medium->SetPositionSeconds(30);
    // Both timers stand for a show mode about to start. Pause has to switch them off as well, or
    // playback would begin again after the stop.
    frmSequenzer.tmrBlack.SetEnabled(true);
    frmSequenzer.tmrTimelineStart.SetEnabled(true);
    Druecken(19);
    EXPECT_FALSE(TimelineSpielt);
    EXPECT_FALSE(frmSequenzer.tmrBlack.Enabled()) << "show mode stays off";
    EXPECT_FALSE(frmSequenzer.tmrTimelineStart.Enabled());
    Druecken(36);
    EXPECT_EQ(ShowMedienPlayer.DS_GetPosition(), 0);
    EXPECT_TRUE(Gesendet().empty());
}

// ---- assignment mode ----------------------------------------------------------------------------

TEST_F(GlobalKeys, WhileAKeyIsAssignedReservedKeysOnlyShowTheNoteAndFKeysStillSwitch) {
    TastenZuordnungAktiv = true;
    const std::string hinweis = MessageTable(Sprache, 785);
    ASSERT_FALSE(hinweis.empty());
    // In order: Enter, Space, Pause, Home, Esc, Left, Right, Up, Down and Delete.
    for (int k : {13, 32, 19, 36, 27, 37, 39, 38, 40, 46}) {
        SCOPED_TRACE(k);
        rt::Dialogs::respond(rt::vbOK, hinweis);
        Druecken(k);
        rt::Dialogs::respond(rt::vbOK, hinweis);
        Loslassen(k);
        // Passes only if both answers were used up, so the note came on the press and again on the
        // release.
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
    }
    EXPECT_FALSE(TimelineSpielt) << "Enter was not executed";
    EXPECT_TRUE(Modul_Global::SpurEventsEmpfangen().empty()) << "nothing was played or assigned";
    TasteLoesenIgnorieren = true;
    // F3 stays usable during the assignment, so a key can be assigned in another bank; switching
    // does not end the mode.
    Druecken(114);
    EXPECT_EQ(FTastenBank, 3);
    EXPECT_TRUE(TastenZuordnungAktiv);
}

// ---- figure editor and grid ---------------------------------------------------------------------

TEST_F(GlobalKeys, CtrlArrowsWithTheHandToolMoveTheMarkedPointsByTheGridClamped) {
    EditorSpur = 0;
    // Entry 1 of five selected: Up and Down find no entry five places away to browse to
    // first, so they only move the points.
    frmHaupt.lstFiguren.SetListIndex(1);
    Tracks(0).Figur = 1;
    Tracks(0).Frame = 0;
    auto& punkte = Figures(1).Frames(0).Punkte;
    punkte.ReDim(0, 3);
    punkte(1).X = 100;
    punkte(1).Y = -100;
    punkte(2).X = 32000;
    punkte(2).Y = -32500;
    punkte(3).X = 7;
    MarkiertePunkte.ReDim(0, 3);
    // The count comes first again: three marked points, namely 1, 2 and the non-existent 9. Point
    // 3 exists but is not marked.
    MarkiertePunkte(0) = 3;
    MarkiertePunkte(1) = 1;
    MarkiertePunkte(2) = 2;
    MarkiertePunkte(3) = 9;  // no such point: skipped
    // A grid value of 10 moves the points by 1000 units per key press, as the step from 100 to
    // 1100 below shows.
    RasterWert = 10;
    frmHaupt.optHand.SetValue(true);
    Druecken(17);
    Druecken(39);
    EXPECT_EQ(punkte(1).X, 1100);
    // 32000 + 1000 would be 33000, above the largest 16-bit value, so the point stops at 32767 and
    // does not wrap round to a negative number.
    EXPECT_EQ(punkte(2).X, 32767) << "clamped";
    Druecken(40);
    EXPECT_EQ(punkte(1).Y, -1100);
    // Down lowers Y: -32500 - 1000 = -33500 is held at -32768.
    EXPECT_EQ(punkte(2).Y, -32768);
    Druecken(37);
    Druecken(37);
    EXPECT_EQ(punkte(1).X, -900);
    // Counted from the clamped 32767, two steps left give 30767. The part cut off on the way right
    // is not remembered, so moving back does not restore the old distance between the points.
    EXPECT_EQ(punkte(2).X, 30767);
    EXPECT_EQ(punkte(3).X, 7) << "unmarked";
    ScrFrameHatFokus = true;
    // While the frame scroll bar has the focus, Left and Right are left to it even with Ctrl held
    // and points marked.
    Druecken(39);
    EXPECT_EQ(punkte(1).X, -900) << "the frame scroll bar takes Left and Right";
    ScrFrameHatFokus = false;
    Loslassen(17);
    Druecken(39);
    EXPECT_EQ(punkte(1).X, -900) << "without Ctrl nothing moves";
    EXPECT_TRUE(Gesendet().empty());
}

// The arrows browse the five-entry library by one (Left, Right) and five (Up, Down) entries and
// put the entry on the edited track. A list with nothing selected, as a folder just loaded leaves
// it, counts from -1: Right selects the first entry, Down the fifth, Left and Up find none.
TEST_F(GlobalKeys, ArrowsBrowseTheFigureListAlsoWhenNothingIsSelected) {
    struct Fall {
        int von;
        int taste;
        int nach;
    };
    // The entries are 0 to 4, and a step to an index outside them changes nothing. Down from -1
    // gives 4, Down from 0 would give 5 and stays at 0, and Up from 4 would give -1 and stays at
    // 4.
    const Fall faelle[] = {{-1, 39, 0}, {-1, 40, 4}, {-1, 37, -1}, {-1, 38, -1}, {2, 39, 3}, {2, 37, 1},
                           {4, 39, 4},  {0, 37, 0},  {0, 40, 0},   {4, 38, 4}};
    EditorSpur = 0;
    frmHaupt.optHand.SetValue(false);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.taste) + " from " + std::to_string(f.von));
        frmHaupt.lstFiguren.SetListIndex(f.von);
        // List and track start at the same entry, so a refused step has to leave both as they
        // were.
        Tracks(0).Figur = f.von;
        Druecken(f.taste);
        Loslassen(f.taste);
        EXPECT_EQ(frmHaupt.lstFiguren.ListIndex(), f.nach);
        EXPECT_EQ(Tracks(0).Figur, f.nach) << "the entry is on the edited track";
    }
    EXPECT_TRUE(Gesendet().empty()) << "an arrow plays no live key";
}

TEST_F(GlobalKeys, WhileAGridIsTappedEveryKeyButShiftCtrlAndFKeysAddsAMarkAndEscEnds) {
    frmSequenzer.Show();
    // The timeline opened its own empty medium when it loaded: back to the show's.
    ShowMedienPlayer.DS_OpenFile("show.wav", 0, 0, 0, 0, 0);
    Zeitraster.ReDim(0, 0);
    RasterAufnahme = true;
    // Shift at 1.5 s, Ctrl at 3.0 s and F3 at 3.5 s add no mark. A, Space and Alt do, each at the
    // media position of its press.
    for (auto [taste, sekunden] : {std::pair{65, 1.0}, {16, 1.5}, {32, 2.5}, {17, 3.0}, {114, 3.5}, {18, 4.0}}) {
        medium->SetPositionSeconds(sekunden);
        Druecken(taste);
    }
    // Ctrl is released before Esc so that Esc arrives as a plain key.
    Loslassen(17);
    ASSERT_EQ(Zeitraster.UBound(), 3);
    // Marks are stored in milliseconds from entry 1 on, so 1.0 s becomes 1000.
    EXPECT_EQ(Zeitraster(1), 1000);
    EXPECT_EQ(Zeitraster(2), 2500);
    EXPECT_EQ(Zeitraster(3), 4000) << "Alt taps too";
    Druecken(27);
    EXPECT_FALSE(RasterAufnahme);
    EXPECT_TRUE(RasterAn);
    EXPECT_TRUE(frmSequenzer.mnuRasterAnAus.Checked());
    // Esc ends the tapping without adding a mark at its own position.
    EXPECT_EQ(Zeitraster.UBound(), 3);
    EXPECT_TRUE(Gesendet().empty()) << "taps play nothing";
}

} // namespace
