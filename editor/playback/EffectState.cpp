/*
 * Holds the effect tables, per-track values and pass clock that the animation steps work on, and
 * puts them into their starting state. Allocation must come first: it sizes the tables and sets
 * the limits but leaves the step factors 0, so a speed-mode channel stands still until the start
 * values are written for its track.
 */
#include "editor/playback/EffectState.h"

#include "editor/shell/frmHaupt.h"

#include <cmath>
#include <limits>

vb::VBArray2<uint8_t> EffektFlags;
vb::VBArray2<double> EffektStartWerte;
vb::VBArray2<double> TrackEffects;
vb::VBArray2<double> EffektFaktoren;
vb::VBArray2<double> EffektMax;
vb::VBArray2<double> EffektMin;
vb::VBArray2<double> EffektFlipFlop;

vb::VBArray<double> SpurStrahlSchalter;
vb::VBArray<double> SpurPerspektive;
vb::VBArray<double> SpurFramePosition;
double FrameTempo = 0;

double DurchlaufDauer = 0;
double DurchlaufZeit = 0;
double LetzteDurchlaufZeit = 0;

namespace {

// Starting effect values per channel: the track's value (NaN: left as it is) and its factor.
struct EffektStart {
    double Wert, Faktor;
};
// NaN marks "leave alone" because 0 is itself a real start value here.
constexpr double kBleibt = std::numeric_limits<double>::quiet_NaN();
constexpr double kVoll = EffektKanal::VolleIntensitaet;
// Indexed by channel number. With AnimationSpeed 1, a rotation set to 90 turns 90 × 0.005 × 20 = 9
// degrees in a 20 ms pass.
constexpr EffektStart kEffektStart[EffektKanal::Letzter + 1] = {
    {kBleibt, 0.01}, {0, 0.005},       {1.0, 0.01},     {1.0, 0.01},     {kVoll, 0.01},   {kVoll, 0.01},
    {kVoll, 0.01},   {kBleibt, 0.01},  {kBleibt, 0.01}, {kBleibt, 0.005}, {kBleibt, 0.005}, {kBleibt, 0.01},
    {kBleibt, 0.01}, {kBleibt, 1.0},   {0, 0.005},      {0, 0.005},      {0, 0.005},
};

} // namespace

void EffektStartwerteSetzen(long t) {
    for (int c = 0; c <= EffektKanal::Letzter; ++c) {
        if (!std::isnan(kEffektStart[c].Wert)) TrackEffects(t, c) = kEffektStart[c].Wert;
        EffektFaktoren(t, c) = kEffektStart[c].Faktor;
    }
}

void EffektTabellenAnlegen(long letzteSpur) {
    using namespace EffektKanal;
    EffektFlags.ReDim(-1, kLetzteSpur, 0, Obergrenze);
    EffektStartWerte.ReDim(-1, kLetzteSpur, 0, Obergrenze);
    TrackEffects.ReDim(-1, kLetzteSpur, 0, Obergrenze);
    EffektFaktoren.ReDim(-1, kLetzteSpur, 0, Obergrenze);
    EffektMax.ReDim(-1, kLetzteSpur, 0, Obergrenze);
    EffektMin.ReDim(-1, kLetzteSpur, 0, Obergrenze);
    EffektFlipFlop.ReDim(-1, kLetzteSpur, 0, Obergrenze);
    // Only the limits depend on letzteSpur; the tables keep full size. With 5, tracks 6 … 47 keep
    // both limits at 0.
    for (long t = 0; t <= letzteSpur && t <= kLetzteSpur; ++t) {
        for (int k = 0; k <= Obergrenze; ++k) {
            EffektMax(t, k) = StandardGrenzen(k).Max;
            EffektMin(t, k) = StandardGrenzen(k).Min;
        }
    }
}

namespace {
void TabellenZuruecksetzen() {
    EffektTabellenAnlegen(kLetzteSpur);
    SpurStrahlSchalter.ReDim(0, kLetzteSpur + 1);
    SpurPerspektive.ReDim(0, kLetzteSpur + 1);
    SpurFramePosition.ReDim(-1, kLetzteSpur + 1);
    FrameTempo = 0;
    DurchlaufDauer = 0;
    DurchlaufZeit = 0;
    LetzteDurchlaufZeit = 0;
}

// Code that runs without the start-up (tests, tools) finds the tables usable. The main
// window's members start at their values through its own constructor.
struct Initialiser {
    // Must stay below the table definitions: statics of one source file are constructed in order
    // of definition.
    Initialiser() { TabellenZuruecksetzen(); }
} initialiser;
} // namespace

// Needs a constructed main window, which static initialisation cannot guarantee across source
// files, so the initialiser above resets only the tables and clock.
void ResetEffectState() {
    TabellenZuruecksetzen();
    frmHaupt.Besetzt = false;
    frmHaupt.VerzerrungsDelta_T = 0;
    frmHaupt.FaktorRotate_Absolut = FrmHaupt::kFaktorRotateStandard;
    frmHaupt.FaktorStauch_Absolut = FrmHaupt::kFaktorStauchStandard;
}
