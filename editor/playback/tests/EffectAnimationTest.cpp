// Moving the effect channels by one pass: glide shares, speed steps, wrapping and bouncing
// per family, the intensity ceiling, and the effects window's value boxes.
#include "PlaybackTestSupport.h"

#include "editor/playback/ValueText.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <random>

namespace {

using playbacktest::PlaybackTest;

constexpr int16_t kSpur = 5;

class Animation : public PlaybackTest {
protected:
    struct Kanal {
        int k;
        uint8_t flag = 0;  // 1 absolute
        double s = 0, v = 0, f = 0, max = 1000, min = -1000, flipflop = 0;
    };
    static void Setzen(int16_t t, const Kanal& c) {
        EffektFlags(t, c.k) = c.flag;
        EffektStartWerte(t, c.k) = c.s;
        TrackEffects(t, c.k) = c.v;
        EffektFaktoren(t, c.k) = c.f;
        EffektMax(t, c.k) = c.max;
        EffektMin(t, c.k) = c.min;
        EffektFlipFlop(t, c.k) = c.flipflop;
    }
    // One pass of `ms` milliseconds.
    static void Durchlauf(double ms, int16_t t = kSpur) {
        DurchlaufDauer = ms;
        frmHaupt.VerzerrungsDelta_T = ms / 20;
        frmHaupt.VerzerrungsValuesBerechnen(t);
    }
};

// ---- every family's target, step base and glide factor ------------------------------------

struct FamilienFall {
    int k;
    double ziel;      // target in absolute mode for S = 31.75
    double basis;     // step base in speed mode for S = 31.75
    double glide;     // glide factor at a 20 ms pass with the standard factors
};

TEST_F(Animation, EachFamilyGlidesToItsTargetAndStepsByItsBase) {
    const FamilienFall faelle[] = {
        {0, 31.75, 31.75, 0.5},       // size: half the distance per 20 ms
        {1, 31.75, 31.75, 0.03},      // rotation angles
        {14, 31.75, 31.75, 0.03},
        {15, 31.75, 31.75, 0.03},
        {16, 31.75, 31.75, 0.03},
        {9, 0.25, 0.25, 0.03},        // rotation centre
        {10, 0.25, 0.25, 0.03},
        {2, 0.5, 0.5, 0.01},          // squeeze: 1 - 2S/127 and 2S/127
        {3, 0.5, 0.5, 0.01},
        {7, 0.25, 0.25, 0.01},        // squeeze centre
        {8, 0.25, 0.25, 0.01},
        {11, 0.25, 0.25, 0.01},       // shift
        {12, 0.25, 0.25, 0.01},
        {4, -0.5, 1.5, 1},            // intensity: 1 - 2(127 - S)/127 and 2(127 - S)/127
        {5, -0.5, 1.5, 1},
        {6, -0.5, 1.5, 1},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE("channel " + std::to_string(c.k));
        // Absolute: one 20 ms pass closes the glide factor's share of the distance; a slow
        // pass lands on the target.
        ResetEffectState();
        Setzen(kSpur, {c.k, 1, 31.75, 0});
        Durchlauf(20);
        EXPECT_DOUBLE_EQ(TrackEffects(kSpur, c.k), c.glide * c.ziel);
        Durchlauf(2000);
        EXPECT_EQ(TrackEffects(kSpur, c.k), c.ziel);
        // Speed: the step is the elapsed milliseconds × base × factor.
        ResetEffectState();
        Setzen(kSpur, {c.k, 0, 31.75, 0, 1.0 / 64});
        Durchlauf(16);
        EXPECT_DOUBLE_EQ(TrackEffects(kSpur, c.k), 16 * (c.basis / 64));
        // Nothing else moved: other tracks, the frame channel, the unused channels.
        for (int k = 0; k <= 20; ++k) {
            if (k == c.k) continue;
            EXPECT_EQ(TrackEffects(kSpur, k), 0) << k;
        }
        EXPECT_EQ(TrackEffects(kSpur + 1, c.k), 0);
    }
}

TEST_F(Animation, AGlideMovesItsShareOfTheRemainingDistancePerPassTime) {
    Setzen(kSpur, {1, 1, 100, 0});
    Durchlauf(20);
    EXPECT_DOUBLE_EQ(TrackEffects(kSpur, 1), 3);   // 3 % at 20 ms
    Setzen(kSpur, {1, 1, 100, 0});
    Durchlauf(100);
    EXPECT_DOUBLE_EQ(TrackEffects(kSpur, 1), 15);  // 15 % at 100 ms
    // The options' factors, not fixed ones.
    frmHaupt.FaktorRotate_Absolut = 0.1;
    Setzen(kSpur, {1, 1, 100, 0});
    Durchlauf(20);
    EXPECT_DOUBLE_EQ(TrackEffects(kSpur, 1), 10);
}

TEST_F(Animation, AGlideFactorBeyondOneLandsExactlyOnTheTarget) {
    // 3.3 + (0.3 - 3.3) is not 0.3 in binary arithmetic; the capped glide must still land.
    Setzen(kSpur, {1, 1, 0.3, 3.3});
    DurchlaufDauer = 800;
    frmHaupt.VerzerrungsDelta_T = 40;  // 40 × 0.03 = 1.2, capped at 1
    frmHaupt.VerzerrungsValuesBerechnen(kSpur);
    EXPECT_EQ(TrackEffects(kSpur, 1), 0.3);
}

// ---- limits ----------------------------------------------------------------------------------

struct GrenzFall {
    const char* name;
    int k;
    double s, v, f, max, min, flipflop;
    double v2, f2;  // after one pass of 16 ms
};

TEST_F(Animation, SpeedChannelsWrapOrBounceAtTheirLimits) {
    // Rotation with S = 10 and F = 1/64 steps 2.5 per 16 ms; squeeze with S = 63.5 and size
    // with S = 1 step 0.25; intensity with S = 63.5 steps 0.25.
    const GrenzFall faelle[] = {
        {"rotation past 360 wraps to the minimum", 1, 10, 358, 1.0 / 64, 360, 0, 0, 0, 1.0 / 64},
        {"rotation exactly on 360 stays", 1, 10, 357.5, 1.0 / 64, 360, 0, 0, 360, 1.0 / 64},
        {"rotation below the minimum wraps to the maximum", 14, 10, 1, -1.0 / 64, 360, 0, 0, 360, -1.0 / 64},
        {"squeeze reaching its maximum reverses", 2, 63.5, 0.75, 1.0 / 64, 1, -1, 1, 1, -1.0 / 64},
        {"squeeze reaching its minimum reverses", 3, 63.5, -0.75, -1.0 / 64, 1, -1, 1, -1, 1.0 / 64},
        {"size exactly on its maximum keeps going", 0, 1, 99.75, 1.0 / 64, 100, 0, 1, 100, 1.0 / 64},
        {"size past its maximum reverses", 0, 1, 99.875, 1.0 / 64, 100, 0, 1, 100, -1.0 / 64},
        {"centre beyond its maximum bounces back", 9, 127, 0.9, 1.0 / 64, 1, 0, 1, 1, -1.0 / 64},
        // With Max = Min the inclusive test reverses twice, the intensity test once.
        {"squeeze on collapsed limits", 2, 63.5, -0.25, 1.0 / 64, 0, 0, 1, 0, 1.0 / 64},
        {"intensity on collapsed limits", 4, 63.5, -0.25, 1.0 / 64, 0, 0, 1, 0, -1.0 / 64},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.name);
        ResetEffectState();
        Setzen(kSpur, {c.k, 0, c.s, c.v, c.f, c.max, c.min, c.flipflop});
        Durchlauf(16);
        EXPECT_EQ(TrackEffects(kSpur, c.k), c.v2);
        EXPECT_EQ(EffektFaktoren(kSpur, c.k), c.f2);
    }
}

TEST_F(Animation, TheSizeChannelReversesOnlyOncePastItsLimit) {
    Setzen(kSpur, {0, 0, 1, 99.75, 1.0 / 64, 100, 0, 1});
    Durchlauf(16);
    EXPECT_EQ(TrackEffects(kSpur, 0), 100);
    Durchlauf(16);
    EXPECT_EQ(TrackEffects(kSpur, 0), 100);
    EXPECT_EQ(EffektFaktoren(kSpur, 0), -1.0 / 64);
    Durchlauf(16);
    EXPECT_EQ(TrackEffects(kSpur, 0), 99.75);
}

TEST_F(Animation, IntensityIsNeverAboveFull) {
    // Speed mode with a limit above 1, absolute mode with a target above 1.
    Setzen(kSpur, {4, 0, 63.5, 0.9, 1.0 / 64, 5, -1, 0});
    Setzen(kSpur, {5, 1, 200, 0.9});
    Setzen(kSpur, {6, 0, 63.5, 0.9, 1.0 / 64, 5, -1, 1});
    for (int pass = 0; pass < 5; ++pass) {
        Durchlauf(16);
        for (int k = 4; k <= 6; ++k) EXPECT_LE(TrackEffects(kSpur, k), 1) << k;
    }
    EXPECT_EQ(TrackEffects(kSpur, 4), 1);
    EXPECT_EQ(TrackEffects(kSpur, 5), 1);
}

TEST_F(Animation, AnimationSpeedZeroFreezesSpeedModeOnly) {
    AnimationSpeed = 0;
    Setzen(kSpur, {1, 0, 10, 45, 0.005, 360, 0});
    Setzen(kSpur, {14, 1, 90, 0});
    Setzen(kSpur, {2, 0, 63.5, 0.5, 0.01});
    Durchlauf(2000);
    EXPECT_EQ(TrackEffects(kSpur, 1), 45);
    EXPECT_EQ(TrackEffects(kSpur, 2), 0.5);
    EXPECT_EQ(TrackEffects(kSpur, 14), 90);
    AnimationSpeed = 0.5;
    Durchlauf(20);
    EXPECT_DOUBLE_EQ(TrackEffects(kSpur, 1), 45 + 0.5 * 20 * (10 * 0.005));
}

TEST_F(Animation, AModeOtherThanOneRunsAtSpeed) {
    Setzen(kSpur, {1, 2, 10, 0, 1.0 / 64});
    Durchlauf(16);
    EXPECT_EQ(TrackEffects(kSpur, 1), 2.5);
}

// ---- every track, every channel, against the rule applied entry by entry ------------------

// The rule as stated, each entry read and written through the tables' checked access: what a
// pass must leave in the tables whatever way the animation reaches its entries.
void RegelAnwenden(int16_t t, int k, double ziel, double basis, double glide, int grenzen) {
    double& v = TrackEffects(t, k);
    if (EffektFlags(t, k) == 1) {
        v = glide >= 1 ? ziel : v + glide * (ziel - v);
        return;
    }
    double& f = EffektFaktoren(t, k);
    v = v + AnimationSpeed * DurchlaufDauer * (basis * f);
    const double max = EffektMax(t, k), min = EffektMin(t, k);
    if (EffektFlipFlop(t, k) == 0) {
        if (v > max) v = min;
        else if (v < min) v = max;
        return;
    }
    const bool oben = grenzen == 1 ? v > max : v >= max;
    if (oben) { f = -f; v = max; }
    if (grenzen == 2 && oben) return;  // intensity: the lower limit only when not at the upper
    if (grenzen == 1 ? v < min : v <= min) { f = -f; v = min; }
}

void PassNachRegel(int16_t t, double ms) {
    const double d = ms / 20;
    const double kRot = std::min(0.03 * d, 1.0), kStauch = std::min(0.01 * d, 1.0);
    const double kEins = std::min(d, 1.0), kHalb = std::min(0.5 * d, 1.0);
    for (int k : {1, 14, 15, 16}) RegelAnwenden(t, k, EffektStartWerte(t, k), EffektStartWerte(t, k), kRot, 0);
    RegelAnwenden(t, 0, EffektStartWerte(t, 0), EffektStartWerte(t, 0), kHalb, 1);
    for (int k : {9, 10, 7, 8, 11, 12}) {
        const double s = EffektStartWerte(t, k) / 127;
        RegelAnwenden(t, k, s, s, (k == 9 || k == 10) ? kRot : kStauch, 0);
    }
    for (int k : {2, 3}) {
        const double s = EffektStartWerte(t, k);
        RegelAnwenden(t, k, 1 - 2 * s / 127, 2 * s / 127, kStauch, 0);
    }
    for (int k : {4, 5, 6}) {
        const double s = EffektStartWerte(t, k);
        RegelAnwenden(t, k, 1 - 2 * (127 - s) / 127, 2 * (127 - s) / 127, kEins, 2);
        if (TrackEffects(t, k) > 1) TrackEffects(t, k) = 1;
    }
}

template <class T>
bool GleicheBytes(const vb::VBArray2<T>& a, const vb::VBArray2<T>& b) {
    return a.Count() == b.Count() && std::memcmp(a.data(), b.data(), a.Count() * sizeof(T)) == 0;
}

TEST_F(Animation, EveryTrackAndChannelMovesAsTheRuleSaysOverManyPasses) {
    // Entries drawn from values that sit on, inside and beyond the limits, in both modes and
    // both limit behaviours, for all 48 tracks; then passes of several lengths and speeds.
    // The tables must match the rule bit for bit (a wrong track, channel, table or step
    // between channels shows at once).
    std::mt19937 zufall(82);
    const double werte[] = {-400, -2, -1, -0.75, -0.25, 0, 0.25, 0.5, 0.9, 1, 1.5, 31.75, 63.5, 127, 359, 360};
    auto wahl = [&](auto const& liste) { return liste[zufall() % std::size(liste)]; };
    for (int16_t t = 0; t <= kLetzteSpur; ++t) {
        for (int k = 0; k <= 20; ++k) {
            const double grenze = wahl(werte);
            Setzen(t, {k, static_cast<uint8_t>(zufall() % 3), wahl(werte), wahl(werte),
                       wahl(werte) / 64, std::max(grenze, 0.0), std::min(grenze, 0.0) - (zufall() % 2),
                       static_cast<double>(zufall() % 2)});
        }
    }
    const struct {
        double ms, speed;
    } paesse[] = {{16, 1}, {20, 1}, {1, 3}, {100, 0.5}, {800, 1}, {2000, 0}, {16, 2}, {40, 1}};
    for (const auto& pass : paesse) {
        SCOPED_TRACE(testing::Message() << pass.ms << " ms at speed " << pass.speed);
        AnimationSpeed = pass.speed;
        const auto flags = EffektFlags;
        const auto s = EffektStartWerte;
        const auto v = TrackEffects, f = EffektFaktoren;
        for (int16_t t = 0; t <= kLetzteSpur; ++t) {
            DurchlaufDauer = pass.ms;
            PassNachRegel(t, pass.ms);
        }
        const auto vRegel = TrackEffects, fRegel = EffektFaktoren;
        TrackEffects = v;
        EffektFaktoren = f;
        for (int16_t t = 0; t <= kLetzteSpur; ++t) Durchlauf(pass.ms, t);
        EXPECT_TRUE(GleicheBytes(TrackEffects, vRegel));
        EXPECT_TRUE(GleicheBytes(EffektFaktoren, fRegel));
        // Only the current values and factors change.
        EXPECT_TRUE(GleicheBytes(EffektFlags, flags));
        EXPECT_TRUE(GleicheBytes(EffektStartWerte, s));
        EXPECT_FALSE(GleicheBytes(TrackEffects, v)) << "the pass moved nothing";
    }
}

TEST_F(Animation, EachProcedureReportsItsErrorsWithItsOwnText) {
    // Track 48 has no effect entries: every table access fails with error 9.
    rt::Dialogs::respond(rt::vbCancel, "Fehler #  9 wurde ausgeloest in Sub VerzerrungsValuesBerechnen frmHaupt von ");
    Durchlauf(20, 48);  // Cancel leaves after the first box
    EXPECT_EQ(frmHaupt.Antwortdbl, rt::vbCancel);
    rt::Dialogs::respond(rt::vbOK, " wurde ausgeloest in Sub Stauchung frmHaupt von ");
    frmHaupt.Stauchung(48, 2, 0.5);
    rt::Dialogs::respond(rt::vbOK, " wurde ausgeloest in Sub Verschiebung frmHaupt von ");
    frmHaupt.verschiebung(48, 9, 0.5);
    // OK goes on with the ceiling, which fails on its own.
    rt::Dialogs::respond(rt::vbOK, " wurde ausgeloest in Sub Intensitaet frmHaupt von ");
    rt::Dialogs::respond(rt::vbOK, " wurde ausgeloest in Sub Intensitaet frmHaupt von ");
    frmHaupt.Intensitaet(48, 4, 0.5);
    EXPECT_EQ(frmHaupt.Antwortdbl, rt::vbOK);
}

// A table whose bounds differ from the others (a show that dimensioned it for another track
// count) lays the channels of a track at other distances: the pass must still reach each
// entry where that table keeps it, and move every track as the rule says.
TEST_F(Animation, TablesOfDifferentBoundsMoveEveryTrackAsTheRuleSays) {
    std::mt19937 zufall(7);
    const double werte[] = {-2, -0.25, 0, 0.5, 1, 1.5, 63.5, 127, 359};
    auto wahl = [&] { return werte[zufall() % std::size(werte)]; };
    for (int16_t t = 0; t <= kLetzteSpur; ++t)
        for (int k = 0; k <= 20; ++k)
            Setzen(t, {k, static_cast<uint8_t>(zufall() % 2), wahl(), wahl(), wahl() / 64, 2, -1,
                       static_cast<double>(zufall() % 2)});
    // The flags and limits one track longer, the set values two channels wider.
    auto breiter = [](const auto& alt, long ub1, long ub2) {
        std::decay_t<decltype(alt)> neu;
        neu.ReDim(-1, ub1, 0, ub2);
        for (long t = -1; t <= kLetzteSpur; ++t)
            for (long k = 0; k <= 20; ++k) neu(t, k) = alt(t, k);
        return neu;
    };
    EffektFlags = breiter(EffektFlags, kLetzteSpur + 1, 20);
    EffektMax = breiter(EffektMax, kLetzteSpur + 1, 20);
    EffektStartWerte = breiter(EffektStartWerte, kLetzteSpur, 22);
    const auto v = TrackEffects, f = EffektFaktoren;
    for (int16_t t = 0; t <= kLetzteSpur; ++t) {
        DurchlaufDauer = 16;
        PassNachRegel(t, 16);
    }
    const auto vRegel = TrackEffects, fRegel = EffektFaktoren;
    TrackEffects = v;
    EffektFaktoren = f;
    for (int16_t t = 0; t <= kLetzteSpur; ++t) Durchlauf(16, t);
    EXPECT_TRUE(GleicheBytes(TrackEffects, vRegel));
    EXPECT_TRUE(GleicheBytes(EffektFaktoren, fRegel));
    EXPECT_FALSE(GleicheBytes(TrackEffects, v)) << "the pass moved nothing";
}

// A table too short for a channel fails at that channel's step, after the steps before it
// have run; Cancel leaves the steps after it undone.
TEST_F(Animation, ATableTooShortFailsAtTheFirstChannelItLacks) {
    Setzen(kSpur, {1, 1, 100, 0});   // rotation: the first step
    Setzen(kSpur, {0, 1, 100, 0});   // size: after the axis rotations
    // Rotation X runs at speed: its step moves the value, then reads the missing minimum.
    Setzen(kSpur, {14, 0, 10, 0, 1.0 / 64});
    vb::VBArray2<double> kurz;
    kurz.ReDim(-1, kLetzteSpur, 0, 13);  // channels 14 … 16 (the axis rotations) missing
    for (long t = -1; t <= kLetzteSpur; ++t)
        for (long k = 0; k <= 13; ++k) kurz(t, k) = EffektMin(t, k);
    EffektMin = kurz;
    rt::Dialogs::respond(rt::vbCancel, "Fehler #  9 wurde ausgeloest in Sub VerzerrungsValuesBerechnen frmHaupt von ");
    Durchlauf(20, kSpur);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_DOUBLE_EQ(TrackEffects(kSpur, 1), 3);     // moved before the failing step
    EXPECT_DOUBLE_EQ(TrackEffects(kSpur, 14), 3.125);  // 20 ms × 10 / 64, then the step failed
    EXPECT_EQ(TrackEffects(kSpur, 0), 0);            // Cancel: the size never moved
}

// ---- the effects window --------------------------------------------------------------------

class EffectsWindow : public Animation {
protected:
    // Track 0 standing still (no glide, no step) on known values.
    static void StehendeWerte() {
        const double werte[17] = {127, 12.344, 0.5, -0.25, 0, 1, -1, 0.5, 0.25, 0, 1, 0.125, -0.5, 0, 1.5, 2.25, -3};
        for (int k = 0; k <= 16; ++k) {
            TrackEffects(0, k) = werte[k];
            EffektMax(0, k) = 1000;  // no wrapping either
            EffektMin(0, k) = -1000;
        }
    }
    static std::vector<std::string> Boxen() {
        std::vector<std::string> texte;
        for (int i = 0; i <= 16; ++i) texte.push_back(frmEffekts.txtValue(i).Text());
        return texte;
    }
};

TEST_F(EffectsWindow, ShowsTrackZerosValuesInThePartsFormatsWithTheLocalesSeparator) {
    StehendeWerte();
    vb::SetDecimalSeparator(',');
    Durchlauf(0, 0);
    EXPECT_EQ(Boxen(), (std::vector<std::string>{"100,00", "12,34", "50,00", "-25,00", "50,00", "100,00", "0,00",
                                                  "35,560", "17,780", "0,000", "71,120", "8,890", "-35,560", "",
                                                  "1,500", "2,250", "-3,000"}));
    vb::SetDecimalSeparator('.');
    Durchlauf(0, 0);
    EXPECT_EQ(frmEffekts.txtValue(0).Text(), "100.00");
}

TEST_F(EffectsWindow, StaysUnchangedForOtherTracksInTurboModeAndWhileTheValueBlockRuns) {
    StehendeWerte();
    Durchlauf(0, 0);
    const auto vorher = Boxen();
    TrackEffects(0, 1) = 99;
    Durchlauf(0, 1);
    EXPECT_EQ(Boxen(), vorher);
    TurboModus = true;
    Durchlauf(0, 0);
    EXPECT_EQ(Boxen(), vorher);
    TurboModus = false;
    frmEffekts.tmrValueBlock.SetEnabled(true);
    Durchlauf(0, 0);
    EXPECT_EQ(Boxen(), vorher);
    // The block ends by itself after 2000 ms.
    harness.RunFor(2001);
    EXPECT_FALSE(frmEffekts.tmrValueBlock.Enabled());
    Durchlauf(0, 0);
    EXPECT_EQ(frmEffekts.txtValue(1).Text(), "99.00");
}

// The allocation-free formatter agrees with the language's Format.
TEST(FestkommaText, AgreesWithFormatForBothPatternsAndSeparators) {
    const double werte[] = {0, 1, -1, 0.5, 0.005, 0.0049999, -0.004, -0.005, 12.345, 2.675, 99.995, 99.9949,
                            127 / 1.27, 360, 1e-7, -1e-7, 71.12 * 0.125, 123456789.125, 1e15, 1.5e17, -0.0005};
    const char before = vb::DecimalSeparator();
    for (char sep : {'.', ','}) {
        vb::SetDecimalSeparator(sep);
        for (double w : werte) {
            for (int stellen : {2, 3}) {
                char text[32];
                const std::size_t n = FestkommaText(w, stellen, text, sizeof text);
                EXPECT_EQ(std::string(text, n), vb::Format(w, stellen == 2 ? "0.00" : "0.000")) << w;
            }
        }
    }
    vb::SetDecimalSeparator(before);
    char klein[4];
    EXPECT_EQ(FestkommaText(100, 2, klein, sizeof klein), 0u);
    EXPECT_EQ(FestkommaText(NAN, 2, klein, sizeof klein), 0u);
}

} // namespace
