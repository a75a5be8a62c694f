// Loading a figure's effect channels onto a track: restart values, what survives a reload,
// frame positioning, beat timing, the DMX coupling, bad parameters and the busy flag.
#include "editor/sequencer/TimelineFlags.h"
#include "PlaybackTestSupport.h"

#include "platform/forms/Controls.h"

namespace {

using playbacktest::PlaybackTest;
using Modul_Global::SpurEvent;
using Modul_Global::SpurEventsEmpfangen;

// The error test expects the text " Spur war=3", so this number cannot change without that string.
// The event lists and parameter maps are written out as literals too.
constexpr int16_t kSpur = 3;
constexpr int16_t kFigur = 2;

// An empty subclass: it only gives these tests their own suite name, while the fixture state and
// helpers come from PlaybackTest.
class Loader : public PlaybackTest {};

// ---- restart values ------------------------------------------------------------------------

struct NeustartFall {
    // The channel number is also the offset into each block of figure parameters: channel 1 has
    // its mode in 21, start direction in 41, start value in 61, AutoStart in 121 and set value in
    // 141.
    int k;
    bool absolut;   // parameter 20+k = 1
    double x;       // start value 60+k (speed) or the set value 140+k (absolute)
    double v;       // expected current value
    // Positive in each row because the test sets 40+k, which asks for the start direction. The
    // magnitude depends on the channel, 0.005 for the rotation rows and 0.01 for the others.
    double f;       // expected step factor
};

TEST_F(Loader, AutoStartRestartsEachFamilyFromItsStartOrSetValue) {
    // The rows pin the scaling at its ends. Squeeze runs from 1 at 0 to -1 at 127, intensity the
    // other way round, and the two centres divide by 127, so 63.5 gives 0.5. Size divides by 1.27
    // in speed mode only; as an absolute value 127 stays 127.
    const NeustartFall faelle[] = {
        {0, false, 127, 100, 0.01},   // size, speed: start value / 1.27
        {0, true, 127, 127, 0.01},    // size, absolute: the parameter itself
        {1, false, 45, 45, 0.005},    // rotation angles in degrees
        {1, true, 90, 90, 0.005},
        {16, false, 10, 10, 0.005},
        {2, false, 0, 1, 0.01},       // squeeze: 0 is unchanged, 127 fully inverted
        {3, true, 127, -1, 0.01},
        {4, false, 127, 1, 0.01},     // intensity: 127 full, 0 dark
        {6, true, 0, -1, 0.01},
        {7, false, 127, 1, 0.01},     // squeeze centre
        {9, true, 63.5, 0.5, 0.005},  // rotation centre
        {12, false, 0, 0, 0.01},      // shift
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE("channel " + std::to_string(c.k) + (c.absolut ? " absolute" : " speed"));
        // All rows share one figure and one track, so without the reset a value left by the
        // previous row could satisfy the next one.
        ResetAll();
        std::map<int, double> p{{120 + c.k, 1}, {40 + c.k, 1}, {20 + c.k, c.absolut ? 1.0 : 0.0}};
        // Only the slot that the mode should read gets the value. For channel 1 absolute that is
        // 141 = 90, and 61 is not in the map, so a loader reading the wrong block would not arrive
        // at 90.
        p[c.absolut ? 140 + c.k : 60 + c.k] = c.x;
        Figur(kFigur, 1, p);
        frmHaupt.ModusSetzen(kSpur, kFigur);
        EXPECT_DOUBLE_EQ(TrackEffects(kSpur, c.k), c.v);
        EXPECT_DOUBLE_EQ(EffektFaktoren(kSpur, c.k), c.f);
        EXPECT_EQ(EffektFlags(kSpur, c.k), c.absolut ? 1 : 0);
    }
}

TEST_F(Loader, RestartWithoutSameStartDirectionKeepsTheRunningDirection) {
    // A running direction opposite to the start direction, so a restart that wrongly set the
    // factor would show up as +0.005.
    EffektFaktoren(kSpur, 1) = -0.005;
    Figur(kFigur, 1, {{121, 1}, {61, 30}, {41, 0}});
    // AutoStart is on (121) but the start direction is off (41 = 0): the value jumps to 30 while
    // the sign of the factor stays.
    frmHaupt.ModusSetzen(kSpur, kFigur);
    EXPECT_DOUBLE_EQ(TrackEffects(kSpur, 1), 30);
    EXPECT_DOUBLE_EQ(EffektFaktoren(kSpur, 1), -0.005);
    // On a fresh track the factor is 0, so the channel stands still.
    EXPECT_DOUBLE_EQ(EffektFaktoren(kSpur + 1, 1), 0);
}

TEST_F(Loader, WithoutAutoStartValueAndDirectionSurviveAReload) {
    TrackEffects(kSpur, 2) = 0.3;
    EffektFaktoren(kSpur, 2) = -0.01;
    // Start value 99 in 62 and direction 1 in 42 are bait: without 122 neither may reach the
    // track. Mode, limits, flip-flop and the channel's own parameter are settings and load
    // regardless, as the checks below show.
    Figur(kFigur, 1, {{2, 50}, {22, 1}, {242, 0.8}, {262, -0.2}, {282, 1}, {62, 99}, {42, 1}});
    frmHaupt.ModusSetzen(kSpur, kFigur);
    EXPECT_DOUBLE_EQ(TrackEffects(kSpur, 2), 0.3);
    EXPECT_DOUBLE_EQ(EffektFaktoren(kSpur, 2), -0.01);
    EXPECT_DOUBLE_EQ(EffektStartWerte(kSpur, 2), 50);
    EXPECT_EQ(EffektFlags(kSpur, 2), 1);
    EXPECT_DOUBLE_EQ(EffektMax(kSpur, 2), 0.8);
    EXPECT_DOUBLE_EQ(EffektMin(kSpur, 2), -0.2);
    EXPECT_DOUBLE_EQ(EffektFlipFlop(kSpur, 2), 1);
}

TEST_F(Loader, AutoStartCopiesTheLastSetValueIntoTheFigure) {
    // Channel 0 has AutoStart, so its set value 77 replaces the 10. Channel 1 has a set value of 5
    // but no 121, so its 25 stays.
    Figur(kFigur, 1, {{120, 1}, {140, 77}, {0, 10}, {1, 25}, {141, 5}});
    frmHaupt.ModusSetzen(kSpur, kFigur);
    EXPECT_DOUBLE_EQ(Figures(kFigur).Params(0), 77);  // a live trigger's value is undone
    // The copy has to come before the track reads the parameter; in the other order the track
    // would still hold 10.
    EXPECT_DOUBLE_EQ(EffektStartWerte(kSpur, 0), 77);
    EXPECT_DOUBLE_EQ(Figures(kFigur).Params(1), 25);  // no AutoStart: kept
    EXPECT_DOUBLE_EQ(EffektStartWerte(kSpur, 1), 25);
}

TEST_F(Loader, TheFrameChannelHasNoSetValueOrRestart) {
    // Marker values that the figure does not contain, so an unwanted write to channel 13 is
    // visible.
    EffektStartWerte(kSpur, 13) = 7;
    TrackEffects(kSpur, 13) = 8;
    // 133 = 1 would restart an ordinary channel, as 121 does for channel 1. The frame channel is
    // positioned by the frame logic instead, so neither its start value nor its current value
    // moves.
    Figur(kFigur, 1, {{13, 100}, {133, 1}, {53, 1}, {173, 50}});
    frmHaupt.ModusSetzen(kSpur, kFigur);
    EXPECT_DOUBLE_EQ(EffektStartWerte(kSpur, 13), 7);
    EXPECT_DOUBLE_EQ(TrackEffects(kSpur, 13), 8);
}

// ---- frames --------------------------------------------------------------------------------

struct FrameFall {
    const char* name;
    int frames;
    double modus;       // parameter 396
    bool absolut;       // parameter 33 = 1
    double wert;        // parameter 13
    int32_t frame;      // expected frame
    double richtung;    // expected EffektFaktoren(t, 13)
};

TEST_F(Loader, FrameRunModeAndFrameChannelPositionTheTrack) {
    // With L = frames - 1, an absolute value gives the whole part of value * L / 127: 63 of L = 10
    // is 4.96, so frame 4, and backwards 10 - 4 = 6. The rows with 14 and 105 frames guard the
    // rounding: a product landing just below 13 or 104 would be cut to the frame before the last.
    const FrameFall faelle[] = {
        {"backwards from the last frame", 10, 1, false, 0, 9, -1},
        {"forwards from the first", 10, 0, false, 0, 0, 1},
        {"mode 2 forwards too", 10, 2, false, 0, 0, 1},
        {"unknown mode changes nothing", 10, 3, false, 0, 5, 0.5},
        {"absolute 63 of L = 10", 11, 0, true, 63, 4, 1},
        {"absolute 63 backwards", 11, 1, true, 63, 6, -1},
        {"absolute 127 reaches the last frame", 11, 0, true, 127, 10, 1},
        {"absolute 127 backwards is frame 0", 11, 1, true, 127, 0, -1},
        {"absolute 127 reaches the last of 14 frames", 14, 0, true, 127, 13, 1},
        {"absolute 127 reaches the last of 105 frames", 105, 2, true, 127, 104, 1},
        {"absolute, unknown mode", 11, 3, true, 63, 5, 0.5},
        {"one frame is always frame 0", 1, 1, true, 127, 0, -1},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.name);
        ResetAll();
        // Frame 5 and factor 0.5 are expected only in the unknown-mode rows, so there they prove
        // that nothing was written.
        Tracks(kSpur).Frame = 5;
        EffektFaktoren(kSpur, 13) = 0.5;
        Figur(kFigur, c.frames, {{396, c.modus}, {33, c.absolut ? 1.0 : 0.0}, {13, c.wert}});
        frmHaupt.ModusSetzen(kSpur, kFigur);
        EXPECT_EQ(Tracks(kSpur).Frame, c.frame);
        // The fractional position has to follow the whole frame. In the unknown-mode rows the test
        // sets only Frame, so the loader brings the position to 5 itself.
        EXPECT_DOUBLE_EQ(SpurFramePosition(kSpur), c.frame);
        EXPECT_DOUBLE_EQ(EffektFaktoren(kSpur, 13), c.richtung);
    }
}

TEST_F(Loader, FrameTempoComesFromASpeedFrameChannelOfSeveralFrames) {
    // FrameTempo is one global value, not one per track, so loading a figure with a single frame
    // must not disturb it.
    FrameTempo = 0.25;
    Figur(kFigur, 1, {{13, 63.5}});
    frmHaupt.ModusSetzen(kSpur, kFigur);
    EXPECT_DOUBLE_EQ(FrameTempo, 0.25);  // a single frame leaves it alone
    // Parameter 33 is not set, so channel 13 is in speed mode and its value becomes the tempo:
    // 63.5 / 127 = 0.5.
    Figur(kFigur, 4, {{13, 63.5}});
    frmHaupt.ModusSetzen(kSpur, kFigur);
    EXPECT_DOUBLE_EQ(FrameTempo, 0.5);
}

TEST_F(Loader, NoFigureTouchesOnlyTheBeamMaskAndTheDmxTest) {
    for (int k = 0; k <= 20; ++k) {
        // Each table gets its own number, so a write that lands in the wrong table is noticed as
        // well as a plain overwrite.
        EffektFlags(kSpur, k) = 1;
        EffektStartWerte(kSpur, k) = 11;
        TrackEffects(kSpur, k) = 12;
        EffektFaktoren(kSpur, k) = 13;
        EffektMax(kSpur, k) = 14;
        EffektMin(kSpur, k) = 15;
        EffektFlipFlop(kSpur, k) = 16;
    }
    Tracks(kSpur).Frame = 4;
    SpurFramePosition(kSpur) = 4.5;
    SpurPerspektive(kSpur) = 1234;
    FrameTempo = 0.75;
    // Row -1 of the figures exists and is read even without a figure. Its beam mask and coupling
    // flag are the two inputs that still take effect in this case.
    Figures(-1).Params(168) = 5;
    Figures(-1).Params(394) = 1;
    frmHaupt.ModusSetzen(kSpur, -1);
    for (int k = 0; k <= 20; ++k) {
        EXPECT_EQ(EffektFlags(kSpur, k), 1);
        EXPECT_EQ(EffektStartWerte(kSpur, k), 11);
        EXPECT_EQ(TrackEffects(kSpur, k), 12);
        EXPECT_EQ(EffektFaktoren(kSpur, k), 13);
        EXPECT_EQ(EffektMax(kSpur, k), 14);
        EXPECT_EQ(EffektMin(kSpur, k), 15);
        EXPECT_EQ(EffektFlipFlop(kSpur, k), 16);
    }
    EXPECT_EQ(Tracks(kSpur).Frame, 4);
    EXPECT_EQ(SpurFramePosition(kSpur), 4.5);
    EXPECT_EQ(SpurPerspektive(kSpur), 1234);
    EXPECT_EQ(FrameTempo, 0.75);
    EXPECT_EQ(SpurStrahlSchalter(kSpur), 5);
    // Every bank's space key holds -1: the lowest of them is slot 32.
    EXPECT_EQ(SpurEventsEmpfangen(), (std::vector<SpurEvent>{{19, 143, 32, 0}}));
}

TEST_F(Loader, PerspectiveDefaultsWhenUnsetAndTheChangeLoaderWritesItBack) {
    // 0 stands for an unset perspective. This loader puts the default on the track only; 0x81
    // shows that the beam mask arrives with its high bit intact.
    Figur(kFigur, 1, {{190, 0}, {168, 0x81}});
    frmHaupt.ModusSetzen(kSpur, kFigur);
    EXPECT_EQ(SpurPerspektive(kSpur), 654000);
    EXPECT_EQ(Figures(kFigur).Params(190), 0);  // the figure keeps its own value
    EXPECT_EQ(SpurStrahlSchalter(kSpur), 0x81);

    // The limit is 1000: 999 counts as unset and becomes 654000 in the track and in the figure,
    // while 1000 is kept in both.
    struct {
        double gespeichert, spur, danach;
    } const faelle[] = {{999, 654000, 654000}, {1000, 1000, 1000}, {0, 654000, 654000}, {40000, 40000, 40000}};
    // The editor's track carries the same figure but is not the one being loaded, so the result
    // must land on the track passed in the call.
    EditorSpur = 7;
    Tracks(7).Figur = kFigur;
    // The rows run without a reset, so the row with 0 also has to replace the 1000 that the row
    // before left on the track.
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.gespeichert);
        Figures(kFigur).Params(190) = c.gespeichert;
        frmHaupt.ChangeEffektModusSetzen(kSpur, kFigur);
        EXPECT_EQ(SpurPerspektive(kSpur), c.spur);
        EXPECT_EQ(Figures(kFigur).Params(190), c.danach);
    }
}

TEST_F(Loader, TheChangeLoaderRefreshesSettingsButLeavesRunningChannelsRunning) {
    TrackEffects(kSpur, 1) = 200;
    EffektFaktoren(kSpur, 1) = -0.005;
    EffektFlags(kSpur, 1) = 0;
    Tracks(kSpur).Frame = 3;
    // Through ModusSetzen this figure would give value 9, factor 0.005, flag 1, frame 9 and
    // Params(1) = 9. The presets above differ from all of these, so the checks below tell the two
    // loaders apart.
    Figur(kFigur, 10, {{1, 45}, {21, 1}, {121, 1}, {141, 9}, {41, 1}, {241, 300}, {261, 10}, {281, 1},
                        {396, 1}, {168, 3}, {190, 5000}});
    EditorSpur = kSpur;
    Tracks(kSpur).Figur = kFigur;
    frmHaupt.ChangeEffektModusSetzen(kSpur, kFigur);
    EXPECT_EQ(EffektStartWerte(kSpur, 1), 45);
    EXPECT_EQ(EffektMax(kSpur, 1), 300);
    EXPECT_EQ(EffektMin(kSpur, 1), 10);
    EXPECT_EQ(EffektFlipFlop(kSpur, 1), 1);
    EXPECT_EQ(SpurStrahlSchalter(kSpur), 3);
    EXPECT_EQ(SpurPerspektive(kSpur), 5000);
    // No restart, no mode flag, no frame reset, no copy of the last set value.
    EXPECT_EQ(TrackEffects(kSpur, 1), 200);
    EXPECT_EQ(EffektFaktoren(kSpur, 1), -0.005);
    EXPECT_EQ(EffektFlags(kSpur, 1), 0);
    EXPECT_EQ(Tracks(kSpur).Frame, 3);
    EXPECT_EQ(Figures(kFigur).Params(1), 45);
    EXPECT_FALSE(frmHaupt.Besetzt);
}

// ---- beat timing ---------------------------------------------------------------------------

struct BeatFall {
    // An index into the divider table, not the number of beats: 5 is one beat, 1 is sixteen, 2 is
    // eight, 9 is a sixteenth of a beat and 0 switches the timing off.
    int16_t teiler;
    int frames;
    double erwartet;
};

TEST_F(Loader, BeatFrameTimeFollowsTheLiveTempoAndDivider) {
    // Parameter 355 holds milliseconds per frame times 50. At 140 beats a minute one beat lasts
    // 428.57 ms; over 10 frames that is 42.857 ms each, stored as 2142.857.
    const BeatFall faelle[] = {
        {5, 10, 2142.857142857143},   // one beat per figure: 42.857 ms per frame
        {1, 16, 21428.571428571428},  // 16 beats over 16 frames: one beat per frame
        {0, 10, 0},                   // off
        {2, 1, 1000 / (140.0 / 8 / 60) / 1 * 50},
        {9, 4, 1000 / (16 * 140.0 / 60) / 4 * 50},
    };
    frmLive.txtBPMRate.SetText("140");
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.teiler);
        // 777 is a marker no row expects, so the row for "off" proves that 0 is really written and
        // not merely left over.
        Figur(kFigur, c.frames, {{355, 777}});
        LiveTasteAktiv = true;
        LiveBPMTeiler = c.teiler;
        frmHaupt.ModusSetzen(kSpur, kFigur);
        EXPECT_NEAR(Figures(kFigur).Params(355), c.erwartet, 1e-9);
    }
    // A divider outside the table leaves the frame time alone.
    LiveBPMTeiler = 10;
    Figur(kFigur, 4, {{355, 777}});
    frmHaupt.ModusSetzen(kSpur, kFigur);
    EXPECT_EQ(Figures(kFigur).Params(355), 777);
}

TEST_F(Loader, BeatTimingBelongsToALiveKeysTriggerOnly) {
    // The divider alone is set, without LiveTasteAktiv: a trigger that does not come from a live
    // key must leave the stored frame time alone.
    LiveBPMTeiler = 5;
    Figur(kFigur, 10, {{355, 777}});
    frmHaupt.ModusSetzen(kSpur, kFigur);
    EXPECT_EQ(Figures(kFigur).Params(355), 777);
}

TEST_F(Loader, ATempoThatIsNoNumberZeroOrNegativeKeepsTheFrameTimeAfterRetry) {
    LiveTasteAktiv = true;
    LiveBPMTeiler = 5;
    // A negative tempo is no tempo either: the same division error as 0.
    for (const auto& [tempo, meldung] : std::vector<std::pair<const char*, const char*>>{
             {"abc", " in frmHaupt SetFrameTiming"},
             {"0", "Fehler #  11 in frmHaupt SetFrameTiming"},
             {"", " in frmHaupt SetFrameTiming"},
             {"-120", "Fehler #  11 in frmHaupt SetFrameTiming"},
             {"-0.5", "Fehler #  11 in frmHaupt SetFrameTiming"}}) {
        SCOPED_TRACE(tempo);
        frmLive.txtBPMRate.SetText(tempo);
        Figur(kFigur, 10, {{355, 777}});
        // The answer has to be registered before the call, because the message box comes up inside
        // ModusSetzen.
        rt::Dialogs::respond(rt::vbRetry, meldung);
        frmHaupt.ModusSetzen(kSpur, kFigur);
        EXPECT_EQ(Figures(kFigur).Params(355), 777);
        EXPECT_EQ(frmHaupt.Antwortdbl, rt::vbRetry);
        // The busy flag has to be released on the error path too, otherwise the next load would
        // wait for it.
        EXPECT_FALSE(frmHaupt.Besetzt);
    }
}

TEST_F(Loader, CancelOnTheTempoMessageEndsTheProgramAndFreesTheFlag) {
    LiveTasteAktiv = true;
    LiveBPMTeiler = 1;
    frmLive.txtBPMRate.SetText("0");
    Figur(kFigur, 10);
    rt::Dialogs::respond(rt::vbCancel, "Fehler #  11 in frmHaupt SetFrameTiming");
    // Cancel in the timing step ends the program by an exception, unlike Cancel in ModusSetzen's
    // own message, which just returns. The flag therefore has to be freed while the stack unwinds.
    EXPECT_THROW(frmHaupt.ModusSetzen(kSpur, kFigur), rt::ProgramEnded);
    EXPECT_FALSE(frmHaupt.Besetzt);
}

TEST_F(Loader, ATempoChangeOnlyRetimesTheFigure) {
    LiveTasteAktiv = true;
    // Restricts the trigger to the timing: channels, frame, beam mask and busy flag are all left
    // out.
    BpmNurTiming = true;
    LiveBPMTeiler = 5;
    frmHaupt.Besetzt = true;  // held elsewhere: not waited for
    TrackEffects(kSpur, 1) = 33;
    Tracks(kSpur).Frame = 6;
    SpurStrahlSchalter(kSpur) = 2;
    // A full load would set channel 1 to 90, the frame to 0 and the beam mask to 1. The presets
    // 33, 6 and 2 make each of these steps visible.
    Figur(kFigur, 10, {{121, 1}, {141, 90}, {21, 1}, {396, 0}, {168, 1}});
    // A live key comes from the live window, loaded by then (its load lets events run).
    frmLive.Load();
    const auto vorher = rt::DoEventsCount();
    frmHaupt.ModusSetzen(kSpur, kFigur);
    // No event pass at all: a normal load costs one even when the flag is free, and a held flag
    // would cost many more.
    EXPECT_EQ(rt::DoEventsCount(), vorher);
    // No tempo is typed in here, so the expected value relies on the live window coming up with
    // 140.
    EXPECT_NEAR(Figures(kFigur).Params(355), 2142.857142857143, 1e-9);
    EXPECT_EQ(TrackEffects(kSpur, 1), 33);
    EXPECT_EQ(Tracks(kSpur).Frame, 6);
    EXPECT_EQ(SpurStrahlSchalter(kSpur), 2);
    EXPECT_TRUE(frmHaupt.Besetzt);
}

// ---- DMX coupling --------------------------------------------------------------------------

TEST_F(Loader, ACoupledFigureSelectsTheMacroOfItsLowestKeySlot) {
    // The higher slot is assigned first and the lower one second; slot 20 has to win by its
    // number, and it appears as the third field of the event.
    KeyFigur(300) = kFigur;
    KeyFigur(20) = kFigur;
    Figur(kFigur, 1, {{394, 1}});
    frmHaupt.ModusSetzen(kSpur, kFigur);
    EXPECT_EQ(SpurEventsEmpfangen(), (std::vector<SpurEvent>{{19, 143, 20, 0}}));

    // Events accumulate in the recording, so the one from the first load must go before an empty
    // list can prove anything.
    ResetLiveTrackEvents();
    Figures(kFigur).Params(394) = 0;
    frmHaupt.ModusSetzen(kSpur, kFigur);
    EXPECT_TRUE(SpurEventsEmpfangen().empty());

    // With no key slot holding figure 2 there is no macro to select, so even a coupled figure
    // sends nothing.
    KeyFigur(300) = 0;
    KeyFigur(20) = 0;
    Figures(kFigur).Params(394) = 1;
    frmHaupt.ModusSetzen(kSpur, kFigur);
    EXPECT_TRUE(SpurEventsEmpfangen().empty());
}

// ---- bad parameters ------------------------------------------------------------------------

TEST_F(Loader, AModeOutsideAByteIsReportedAndTheFlagKeepsItsValue) {
    EffektFlags(kSpur, 5) = 1;
    // 25 is the mode of channel 5, and 300 does not fit into a byte, which raises overflow error
    // 6. Channel 6 follows with good values to show that the loop goes on after OK.
    Figur(kFigur, 1, {{25, 300}, {5, 40}, {26, 1}, {6, 50}});
    rt::Dialogs::respond(rt::vbOK, "Fehler #  6 wurde ausgeloest in Sub ModusSetzen frmHaupt von ");
    frmHaupt.ModusSetzen(kSpur, kFigur);
    EXPECT_EQ(EffektFlags(kSpur, 5), 1);
    EXPECT_EQ(EffektStartWerte(kSpur, 5), 40);  // OK goes on with the next statement
    EXPECT_EQ(EffektFlags(kSpur, 6), 1);
    EXPECT_EQ(EffektStartWerte(kSpur, 6), 50);
    EXPECT_EQ(frmHaupt.Antwortdbl, rt::vbOK);
    // Stops the test here if no message was shown, because calling back() on an empty list is
    // undefined.
    ASSERT_FALSE(rt::Dialogs::Shown().empty());
    const std::string& text = rt::Dialogs::Shown().back().text;
    EXPECT_NE(text.find(" Spur war=3"), std::string::npos) << text;
    EXPECT_FALSE(frmHaupt.Besetzt);
}

TEST_F(Loader, CancelLeavesTheLoaderAndFreesTheFlag) {
    // -1 fails the byte conversion from below. The mode is loaded before the start value, and the
    // beam mask after the channels, so Cancel at 25 must leave 5, 6 and 168 unread.
    Figur(kFigur, 1, {{25, -1}, {5, 40}, {6, 50}, {168, 9}});
    rt::Dialogs::respond(rt::vbCancel, "Sub ModusSetzen frmHaupt");
    // No exception is expected: Cancel here only leaves the loader, and the program goes on.
    frmHaupt.ModusSetzen(kSpur, kFigur);
    EXPECT_EQ(EffektStartWerte(kSpur, 5), 0);
    EXPECT_EQ(EffektStartWerte(kSpur, 6), 0);
    EXPECT_EQ(SpurStrahlSchalter(kSpur), 0);
    EXPECT_EQ(frmHaupt.Antwortdbl, rt::vbCancel);
    EXPECT_FALSE(frmHaupt.Besetzt);
}

// ---- the busy flag -------------------------------------------------------------------------

// A window whose timer runs one loader call while something lower on the stack holds the
// busy flag and processes events.
struct Zeitgeber : rt::Form {
    Zeitgeber() : Form("frmTestZeitgeber") {
        tmr.OnTimer = [this] {
            // Switched off first, because the loader call processes events and the timer could
            // otherwise fire again inside its own handler.
            tmr.SetEnabled(false);
            const auto vorher = rt::DoEventsCount();
            aufruf();
            // The difference counts only the passes made inside the loader call, not those of the
            // loop that delivered the timer event.
            ereignisse = rt::DoEventsCount() - vorher;
            fertig = true;
        };
    }
    void Design() override {
        tmr.SetInterval(50);
        // Stays off until the test has filled aufruf and set the busy flag; calling an empty
        // std::function would throw.
        tmr.SetEnabled(false);
    }
    rt::Timer tmr{*this, "tmr"};
    std::function<void()> aufruf;
    std::uint64_t ereignisse = 0;
    bool fertig = false;
};

TEST_F(Loader, ALoaderEnteredWhileTheFlagIsHeldLowerOnTheStackGoesOnAfter801PassesAndLeavesItHeld) {
    Figur(kFigur, 1, {{1, 45}, {168, 4}});
    EditorSpur = kSpur;
    Tracks(kSpur).Figur = kFigur;
    const std::pair<const char*, std::function<void()>> loader[] = {
        {"ModusSetzen", [] { frmHaupt.ModusSetzen(kSpur, kFigur); }},
        {"ChangeEffektModusSetzen", [] { frmHaupt.ChangeEffektModusSetzen(kSpur, kFigur); }},
    };
    for (const auto& [name, aufruf] : loader) {
        SCOPED_TRACE(name);
        // Clears what the first loader wrote, so that the second one has to produce 45 and 4
        // itself.
        ResetEffectState();
        Zeitgeber z;
        z.aufruf = aufruf;
        frmHaupt.Besetzt = true;  // the holder below
        z.tmr.SetEnabled(true);
        // This loop plays the holder lower on the stack. It cannot continue until the timer
        // handler returns, so the loader would wait for ever without its limit on passes.
        ASSERT_TRUE(harness.RunUntil([&] { return z.fertig; }, 1000));
        EXPECT_EQ(z.ereignisse, 801u);
        EXPECT_EQ(EffektStartWerte(kSpur, 1), 45);
        EXPECT_EQ(SpurStrahlSchalter(kSpur), 4);
        // The holder below still runs: its controls must not write back yet.
        EXPECT_TRUE(frmHaupt.Besetzt);
        frmHaupt.Besetzt = false;  // the holder below ends
        z.Unload();
    }
}

TEST_F(Loader, AFreeFlagCostsOneEventPassAndIsFreeAgainAfterwards) {
    Figur(kFigur, 1);
    EditorSpur = kSpur;
    Tracks(kSpur).Figur = kFigur;
    // The unary plus turns each lambda into a plain function pointer. Two lambdas have different
    // types, and the braced list needs a single one.
    for (auto aufruf : {+[] { frmHaupt.ModusSetzen(kSpur, kFigur); },
                        +[] { frmHaupt.ChangeEffektModusSetzen(kSpur, kFigur); }}) {
        const auto vorher = rt::DoEventsCount();
        aufruf();
        // The pass happens even when the flag is free, so a caller must expect other events to run
        // during a load.
        EXPECT_EQ(rt::DoEventsCount() - vorher, 1u);
        EXPECT_FALSE(frmHaupt.Besetzt);
    }
}

TEST_F(Loader, TheChangeLoaderWithoutFigureReturnsAfterOnePassLeavingTheFlag) {
    EffektStartWerte(kSpur, 0) = 9;
    frmHaupt.Besetzt = true;
    const auto vorher = rt::DoEventsCount();
    // With figure -1 this loader neither waits for the held flag nor takes or clears it.
    // ModusSetzen, by contrast, still handles the beam mask and the coupling for -1.
    frmHaupt.ChangeEffektModusSetzen(kSpur, -1);
    EXPECT_EQ(rt::DoEventsCount() - vorher, 1u);
    EXPECT_TRUE(frmHaupt.Besetzt);
    EXPECT_EQ(EffektStartWerte(kSpur, 0), 9);
}

// ---- the track set-up --------------------------------------------------------------------

TEST_F(Loader, TheTrackSetUpGivesEveryTrackItsDefaultLimits) {
    // Fills the whole column, row -1 included, so that old values cannot pass for defaults.
    for (long t = -1; t <= 47; ++t) EffektMax(t, 0) = 5;
    Tracks(10).Figur = 4;
    SpurAnzahl = 912;  // as the settings loader sets it first: the defaults cover all 48 tracks
    Modul_Global::SpurenDimensionieren();
    // Back to a smaller number after the set-up; the checks on track 47 still hold, since the
    // tables keep the size they were given.
    SpurAnzahl = 12;
    struct {
        int k;
        double max, min;
    } const grenzen[] = {{0, 127, 0} /* the size's 100 % */, {1, 360, 0}, {14, 360, 0}, {16, 360, 0}, {2, 1, -1}, {13, 1, -1}, {20, 1, -1}};
    // The first and the last track stand for the whole range, where an off-by-one in the loop
    // would show.
    for (long t : {0L, 47L}) {
        for (const auto& g : grenzen) {
            EXPECT_EQ(EffektMax(t, g.k), g.max) << t << "," << g.k;
            EXPECT_EQ(EffektMin(t, g.k), g.min) << t << "," << g.k;
            EXPECT_EQ(EffektFlipFlop(t, g.k), 0);
        }
    }
    EXPECT_EQ(EffektMax(-1, 0), 0);  // row -1 stays zero
    EXPECT_EQ(Tracks(10).Figur, -1);
    // The tables end at track 47, and an index beyond the upper bound raises an error instead of
    // reading foreign memory.
    EXPECT_THROW(EffektMax(48, 0), vb::VbError);
}

} // namespace
