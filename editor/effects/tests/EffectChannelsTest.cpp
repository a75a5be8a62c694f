// The channel rows of the effects window: what a user's entry stores in the edited figure,
// which rows are enabled, and where the Resets put the running values.
#include "EffectsWindowTestSupport.h"

#include "editor/library/FigureParameters.h"
#include "platform/forms/KeyCodes.h"
#include "platform/vb/Numbers.h"

#include <limits>
#include <optional>

namespace {

using effectstest::EffectsWindowTest;
using EffectChannels = EffectsWindowTest;

constexpr double kUnberuehrt = -4242;  // a stored value no entry produces

// ---- value entry, limits and the value box after a slider move --------------------------------

TEST_F(EffectChannels, ValueEntryStoresTheConvertedCopyOnlyInsideTheChannelsRange) {
    struct Fall {
        int k;
        const char* text;
        std::optional<double> kopie;  // nullopt: nothing stored
    };
    const Fall faelle[] = {
        {0, "55", 69},  {0, "101", std::nullopt}, {0, "abc", 0},   {13, "abc", 127},
        {13, "100", 0}, {1, "-180", -180},        {1, "181", std::nullopt},       {9, "100", 140},
        // A squeeze is typed as its box shows it, the factor in percent: 100 is the slider's
        // right end (unchanged), -100 its left end (mirrored).
        {2, "100", 0},  {3, "-100", 127},         {2, "-50", 95},  {2, "101", std::nullopt}, {5, "-50", -64},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.k) + " \"" + f.text + "\"");
        P(1, 140 + f.k) = kUnberuehrt;
        EffektStartWerte(kSpur, f.k) = kUnberuehrt;
        Tippen(frmEffekts.txtValue(f.k), f.text);
        rt::input::KeyUp(frmEffekts, rt::vbKeyReturn);
        EXPECT_EQ(P(1, 140 + f.k), f.kopie.value_or(kUnberuehrt));
        // The entry moves no slider and reloads nothing.
        EXPECT_EQ(EffektStartWerte(kSpur, f.k), kUnberuehrt);
    }
}

TEST_F(EffectChannels, LimitEntryStoresOnItsScaleAndDropsOnlyTheCheckedChannelsOutOfRange) {
    struct Fall {
        int k;
        bool oben;
        const char* text;
        std::optional<double> wert;  // nullopt: nothing stored
        bool neuGeladen;
    };
    const Fall faelle[] = {
        {2, true, "150", std::nullopt, false}, {0, true, "150", 190.5, true}, {5, false, "0", -1, true},
        {1, true, "400", 400, true},           {7, false, "-50", -0.5, true}, {13, true, "50", std::nullopt, true},
        {12, false, "-101", std::nullopt, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.k) + (f.oben ? " max \"" : " min \"") + f.text + "\"");
        const int parameter = (f.oben ? 240 : 260) + f.k;
        P(1, parameter) = kUnberuehrt;
        EffektStartWerte(kSpur, 0) = kUnberuehrt;  // any reload sets it from the figure
        rt::TextBox& feld = f.oben ? frmEffekts.txtEffektGrenzeMax(f.k) : frmEffekts.txtEffektGrenzeMin(f.k);
        feld.SetText(f.text);
        EXPECT_EQ(P(1, parameter), f.wert.value_or(kUnberuehrt));
        EXPECT_EQ(EffektStartWerte(kSpur, 0) != kUnberuehrt, f.neuGeladen);
    }
}

TEST_F(EffectChannels, SlidersStoreReloadHoldTheDisplayAndShowTheirValue) {
    struct Fall {
        int k;
        bool start;
        int wert;
        const char* anzeige;
    };
    // Squeeze and intensity show, in percent, the value the channel takes from the slider
    // position, whichever of the two sliders moved.
    const Fall faelle[] = {
        {3, true, 127, "-100"}, {3, false, 127, "-100"}, {2, false, 10, "84"}, {2, true, 10, "84"},
        {4, true, 127, "100"},  {4, false, 127, "100"},  {6, true, 100, "79"}, {6, false, 100, "79"},
        {0, false, 100, "79"},
        {0, true, 63, "50"},    {7, false, 127, "90"},   {1, true, -90, "-90"}, {13, false, 127, "0"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.k) + (f.start ? " start " : " value ") + std::to_string(f.wert));
        frmEffekts.tmrValueBlock.SetEnabled(false);
        EffektStartWerte(kSpur, 0) = kUnberuehrt;
        (f.start ? frmEffekts.scrStartEffektWert : frmEffekts.scrEffektWert)(f.k).SetValue(f.wert);
        EXPECT_EQ(frmEffekts.txtValue(f.k).Text(), f.anzeige);
        if (f.start) {
            EXPECT_EQ(P(1, 60 + f.k), f.wert);
        } else {
            EXPECT_EQ(P(1, f.k), f.wert);
            EXPECT_EQ(P(1, 140 + f.k), f.wert);
        }
        EXPECT_TRUE(frmEffekts.tmrValueBlock.Enabled());
        EXPECT_NE(EffektStartWerte(kSpur, 0), kUnberuehrt);
    }
    // The frame channel's start slider leaves the value box alone.
    frmEffekts.txtValue(13).SetText("x");
    frmEffekts.scrStartEffektWert(13).SetValue(40);
    EXPECT_EQ(frmEffekts.txtValue(13).Text(), "x");
}

TEST_F(EffectChannels, AChangeWhileBusyOrOnAnEmptyTrackIsDropped) {
    const auto parameter = Figures(1).Params;
    frmHaupt.Besetzt = true;
    frmEffekts.scrEffektWert(1).SetValue(90);
    rt::input::Click(frmEffekts.checkAuto(3));
    rt::input::Click(frmEffekts.checkAbsolute(4));
    rt::input::Click(frmEffekts.checkFlipFlop(5));
    frmEffekts.txtEffektGrenzeMax(0).SetText("50");
    frmEffekts.scrPerspektive.SetValue(500);
    rt::input::Click(frmEffekts.optDunkleHaelfte(2));
    frmHaupt.Besetzt = false;
    for (int i = 0; i <= 400; ++i) EXPECT_EQ(Figures(1).Params(i), parameter(i)) << i;

    // With no figure on the edited track the sliders neither store nor show anything.
    Tracks(kSpur).Figur = -1;
    const auto leer = Figures(-1).Params;
    frmEffekts.txtValue(2).SetText("unchanged");
    frmEffekts.scrEffektWert(2).SetValue(100);
    frmEffekts.scrStartEffektWert(2).SetValue(100);
    EXPECT_EQ(frmEffekts.txtValue(2).Text(), "unchanged");
    for (int i = 0; i <= 400; ++i) EXPECT_EQ(Figures(-1).Params(i), leer(i)) << i;
}

// ---- the boxes of a row and the enable matrix ---------------------------------------------------

TEST_F(EffectChannels, EnableMatrixFollowsAutoStartAndAbsoluteMode) {
    struct Zeile {
        double autoStart, absolut;
        bool vorzeichenUndStart, grenzenUndFlipFlop;
    };
    const Zeile zeilen[] = {{1, 1, false, false}, {1, 0, true, true}, {0, 1, false, false}, {0, 0, false, true}};
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(std::to_string(z.autoStart) + "/" + std::to_string(z.absolut));
        P(1, 120 + 6) = z.autoStart;
        P(1, 20 + 6) = z.absolut;
        Modul_Global::EnableDissableEffektElements(6, 1);
        EXPECT_EQ(frmEffekts.checkVorzeichenPos(6).Enabled(), z.vorzeichenUndStart);
        EXPECT_EQ(frmEffekts.scrStartEffektWert(6).Enabled(), z.vorzeichenUndStart);
        EXPECT_EQ(frmEffekts.txtEffektGrenzeMin(6).Enabled(), z.grenzenUndFlipFlop);
        EXPECT_EQ(frmEffekts.txtEffektGrenzeMax(6).Enabled(), z.grenzenUndFlipFlop);
        EXPECT_EQ(frmEffekts.checkFlipFlop(6).Enabled(), z.grenzenUndFlipFlop);
    }
}

TEST_F(EffectChannels, RowBoxesStoreTheirValueAndTheAbsoluteFlagReachesTheEditedTrack) {
    rt::input::Click(frmEffekts.checkAuto(2));
    EXPECT_EQ(P(1, 122), 1);
    EXPECT_TRUE(frmEffekts.scrStartEffektWert(2).Enabled());  // AutoStart in speed mode
    rt::input::Click(frmEffekts.checkAbsolute(2));
    EXPECT_EQ(P(1, 22), 1);
    EXPECT_EQ(EffektFlags(kSpur, 2), 1);
    EXPECT_FALSE(frmEffekts.scrStartEffektWert(2).Enabled());
    rt::input::Click(frmEffekts.checkVorzeichenPos(8));
    EXPECT_EQ(P(1, 48), 1);
    rt::input::Click(frmEffekts.checkFlipFlop(9));
    EXPECT_EQ(P(1, 289), 1);
    EXPECT_EQ(EffektFlipFlop(kSpur, 9), 1);  // reloaded onto the edited track
    rt::input::Click(frmEffekts.checkFlipFlop(9));
    EXPECT_EQ(P(1, 289), 0);
}

// ---- Reset and "Reset all" -----------------------------------------------------------------------

TEST_F(EffectChannels, ResetSetsTrackZerosRunningValueForTheFirstThirteenChannelsAndTheEditedTracksForTheRest) {
    frmHaupt.Besetzt = true;
    for (int k = 0; k <= 16; ++k) {
        frmEffekts.scrEffektWert(k).SetValue(k == 13 ? 100 : 60);
        frmEffekts.scrStartEffektWert(k).SetValue(k == 13 ? 100 : 60);
        TrackEffects(0, k) = 55;
        TrackEffects(kSpur, k) = 55;
    }
    frmHaupt.Besetzt = false;

    struct Fall {
        int k;
        double spur0, spurEditiert;
        int regler;
    };
    const Fall faelle[] = {{1, 0, 55, 0}, {15, 55, 0, 0}, {0, 127, 55, 127}, {13, 55, 55, 0}, {4, 1, 55, 127}, {2, 1, 55, 0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.k);
        ASSERT_TRUE(rt::input::Click(frmEffekts.cmdResetAuto(f.k)));
        EXPECT_EQ(TrackEffects(0, f.k), f.spur0);
        EXPECT_EQ(TrackEffects(kSpur, f.k), f.spurEditiert);
        EXPECT_EQ(frmEffekts.scrEffektWert(f.k).Value(), f.regler);
        EXPECT_EQ(P(1, f.k), f.regler);  // the slider's own handler stored it
        if (f.k != 13) {
            EXPECT_EQ(frmEffekts.scrStartEffektWert(f.k).Value(), f.regler);
        }
        EXPECT_EQ(frmEffekts.cmdResetAuto(f.k).Value(), rt::vbUnchecked);
    }
    // The frame channel's hidden start slider stays where it was.
    EXPECT_EQ(frmEffekts.scrStartEffektWert(13).Value(), 100);
}

// A figure whose channels run at a speed (Absolute and Auto off) on the edited track 0, with
// the step factors the start-up gives every track: each Reset must leave its channel standing
// at its neutral value while output runs, the size at full size.
TEST_F(EffectChannels, ResetLeavesAChannelRunningAtSpeedStandingAtItsNeutralValue) {
    EditorSpur = 0;
    Tracks(0).Figur = 1;
    Modul_Global::FigurParameterVorbelegen(1);
    for (int k = 0; k <= 16; ++k) {
        P(1, 20 + k) = 0;
        P(1, 120 + k) = 0;
    }
    frmHaupt.Effektsfenster_Aktualisieren(0, 1);
    frmHaupt.ModusSetzen(0, 1);
    for (int k = 0; k <= 16; ++k)
        EffektFaktoren(0, k) = k == 1 || k == 9 || k == 10 || k >= 14 ? 0.005 : 0.01;
    AnimationSpeed = 1;
    const auto durchlauf = [] {
        DurchlaufDauer = 20;
        frmHaupt.VerzerrungsDelta_T = 1;
        frmHaupt.VerzerrungsValuesBerechnen(0);
    };

    struct Fall {
        int k;
        double ruhe;  // the running value after Reset
    };
    const Fall faelle[] = {{0, 127}, {1, 0},  {2, 1},  {3, 1},  {4, 1},  {5, 1},  {6, 1},  {7, 0},
                           {8, 0},   {9, 0},  {10, 0}, {11, 0}, {12, 0}, {14, 0}, {15, 0}, {16, 0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE("channel " + std::to_string(f.k));
        // A speed the user set: the channel moves.
        frmEffekts.scrEffektWert(f.k).SetValue(60);
        const double vorher = TrackEffects(0, f.k);
        durchlauf();
        ASSERT_NE(TrackEffects(0, f.k), vorher);

        ASSERT_TRUE(rt::input::Click(frmEffekts.cmdResetAuto(f.k)));
        for (int pass = 0; pass < 25; ++pass) {
            durchlauf();
            ASSERT_EQ(TrackEffects(0, f.k), f.ruhe) << "pass " << pass;
        }
    }
    // The size came to rest in absolute mode, as a new figure has it; the others kept theirs.
    EXPECT_EQ(P(1, 20), 1);
    EXPECT_EQ(frmEffekts.checkAbsolute(0).Value(), rt::vbChecked);
    for (int k = 1; k <= 16; ++k) EXPECT_EQ(P(1, 20 + k), 0) << k;
}

TEST_F(EffectChannels, ResetAllEndsShowingTheFigureOnTrackZero) {
    P(2, 140 + 1) = 33;
    P(2, 60 + 9) = -45;
    P(2, 164) = 1;
    P(2, 180) = 3;
    P(2, 190) = 20 * 400;
    ASSERT_TRUE(rt::input::Click(frmEffekts.cmdResetAll));
    EXPECT_EQ(frmEffekts.scrEffektWert(1).Value(), 33);
    EXPECT_EQ(frmEffekts.scrStartEffektWert(9).Value(), -45);
    EXPECT_EQ(frmEffekts.checkBegrenzung.Value(), 1);
    EXPECT_EQ(frmEffekts.txtBildKopien(180).Text(), "3");
    EXPECT_EQ(frmEffekts.scrPerspektive.Value(), 400);
    EXPECT_EQ(frmEffekts.cmdResetAll.Value(), rt::vbUnchecked);
    EXPECT_FALSE(frmHaupt.Besetzt);
    // The Resets themselves went into the edited figure.
    EXPECT_EQ(P(1, 4), 127);
    EXPECT_EQ(P(1, 140 + 4), 127);
    // Figure 2 took none of that.
    EXPECT_EQ(P(2, 140 + 1), 33);
}

// After "Reset all" on the edited track 0 every value box shows what is in force: the number
// the live display then writes for the channel's running value.
TEST_F(EffectChannels, ResetAllLeavesEveryValueBoxShowingTheRunningValue) {
    EditorSpur = 0;
    Tracks(0).Figur = 1;
    Modul_Global::FigurParameterVorbelegen(1);
    // Both sliders away from their Reset positions, so each Reset moves both.
    frmHaupt.Besetzt = true;
    for (int k = 0; k <= 16; ++k) {
        frmEffekts.scrEffektWert(k).SetValue(60);
        frmEffekts.scrStartEffektWert(k).SetValue(60);
    }
    frmHaupt.Besetzt = false;
    ASSERT_TRUE(rt::input::Click(frmEffekts.cmdResetAll));

    // The live display's number for channel k (the frame channel has none).
    auto live = [](int k) {
        const double v = TrackEffects(0, k);
        if (k == 0) return v / 1.27;
        if (k == 2 || k == 3) return v * 100;
        if (k >= 4 && k <= 6) return (v + 1) * 50;
        if (k >= 7 && k <= 12) return v * 71.12;
        return v;
    };
    for (int k = 0; k <= 16; ++k) {
        if (k == 13) continue;
        SCOPED_TRACE("channel " + std::to_string(k));
        EXPECT_NEAR(vb::Val(frmEffekts.txtValue(k).Text()), live(k), 0.5);
    }
    EXPECT_EQ(frmEffekts.txtValue(2).Text(), "100");
    EXPECT_EQ(frmEffekts.txtValue(3).Text(), "100");
    EXPECT_EQ(frmEffekts.txtValue(5).Text(), "100");
}

} // namespace
