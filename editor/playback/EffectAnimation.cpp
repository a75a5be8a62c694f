// Moving the effect channels of one track by one play-loop pass: gliding channels close a
// share of the distance to their set value, speed-mode channels run by the elapsed time and
// wrap or bounce at their limits. Runs 48 times a pass, so it allocates nothing and reads no
// settings; an error box is built only when an error happens. A track's table entries are
// checked once a pass and then reached directly; a track the tables lack takes the checked
// access at every use, so each step reports its error as it always did.
#include "editor/core/ShowData.h"
#include "editor/effects/frmEffekts.h"
#include "editor/playback/EffectState.h"
#include "editor/playback/ValueText.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace {

using namespace EffektKanal;

// How a bouncing channel tests its limits.
enum class Grenzen {
    Inklusiv,   // V >= Max reverses, then independently V <= Min
    Strikt,     // V > Max, then V < Min: a value exactly on a limit keeps its direction
    Intensitaet // V >= Max, only otherwise V <= Min
};

// A track's entries in the seven tables, reached through the checked element access at every
// use: the form for a track outside the tables, whose error each step reports as before.
struct GepruefteSpur {
    int16_t t;
    uint8_t Flag(int k) const { return EffektFlags(t, k); }
    double S(int k) const { return EffektStartWerte(t, k); }
    double& V(int k) const { return TrackEffects(t, k); }
    double& F(int k) const { return EffektFaktoren(t, k); }
    double Max(int k) const { return EffektMax(t, k); }
    double Min(int k) const { return EffektMin(t, k); }
    double FlipFlop(int k) const { return EffektFlipFlop(t, k); }
};

// The same entries with their bounds checked once: a pointer to the track's entry of channel 0
// in each table and the table's step from one channel to the next (the track index varies
// fastest). A pass moves 20 channels of up to 48 tracks, each through six or seven tables.
template <class T>
struct SpurZeile {
    T* p = nullptr;
    std::size_t schritt = 0;
    T& operator[](int k) const { return p[static_cast<std::size_t>(k) * schritt]; }
};

template <class T>
bool ZeileNehmen(vb::VBArray2<T>& tabelle, int16_t t, SpurZeile<T>& zeile) {
    // Every channel a pass moves must lie in the table; channel 0 must be its first.
    if (!tabelle.IsDimensioned() || tabelle.LBound(2) != 0 || tabelle.UBound(2) < Letzter) return false;
    if (t < tabelle.LBound(1) || t > tabelle.UBound(1)) return false;
    zeile.p = &tabelle(t, 0);
    zeile.schritt = tabelle.Count(1);
    return true;
}

struct SpurZeilen {
    SpurZeile<uint8_t> flags;
    SpurZeile<double> s, v, f, max, min, flipflop;
    uint8_t Flag(int k) const { return flags[k]; }
    double S(int k) const { return s[k]; }
    double& V(int k) const { return v[k]; }
    double& F(int k) const { return f[k]; }
    double Max(int k) const { return max[k]; }
    double Min(int k) const { return min[k]; }
    double FlipFlop(int k) const { return flipflop[k]; }
};

// False when a table lacks the track or a channel: the caller then takes the checked form.
bool ZeilenNehmen(int16_t t, SpurZeilen& z) {
    return ZeileNehmen(EffektFlags, t, z.flags) && ZeileNehmen(EffektStartWerte, t, z.s) &&
           ZeileNehmen(TrackEffects, t, z.v) && ZeileNehmen(EffektFaktoren, t, z.f) &&
           ZeileNehmen(EffektMax, t, z.max) && ZeileNehmen(EffektMin, t, z.min) &&
           ZeileNehmen(EffektFlipFlop, t, z.flipflop);
}

// The channel rule for channel k of a track: glide towards `ziel` with factor `glide` in
// absolute mode, else step by the elapsed time × `basis` × F and wrap or bounce.
template <class Spur>
void KanalBewegen(const Spur& spur, int k, double ziel, double basis, double glide, Grenzen grenzen) {
    double& v = spur.V(k);
    if (spur.Flag(k) == 1) {
        // A factor of 1 (a slow pass) lands exactly on the target.
        v = glide >= 1 ? ziel : v + glide * (ziel - v);
        return;
    }
    double& f = spur.F(k);
    v = v + AnimationSpeed * DurchlaufDauer * (basis * f);
    const double max = spur.Max(k);
    const double min = spur.Min(k);
    if (spur.FlipFlop(k) == 0) {
        if (v > max) v = min;
        else if (v < min) v = max;
        return;
    }
    switch (grenzen) {
    case Grenzen::Inklusiv:
        if (v >= max) { f = -f; v = max; }
        if (v <= min) { f = -f; v = min; }
        break;
    case Grenzen::Strikt:
        if (v > max) { f = -f; v = max; }
        if (v < min) { f = -f; v = min; }
        break;
    case Grenzen::Intensitaet:
        if (v >= max) { f = -f; v = max; }
        else if (v <= min) { f = -f; v = min; }
        break;
    }
}

// Runs one step of an animation procedure. The trap (and its texts) is made only when the
// step failed, so a pass without errors allocates nothing. False: the user chose Cancel.
template <class F>
bool Schritt(const char* prozedur, const char* mitte, F&& body) {
    auto fehler = rt::Guard(body);
    if (!fehler) return true;
    rt::ErrorTrap trap(prozedur, "frmHaupt");
    trap.QuietOn({vb::ErrFileNotFound}).Middle(mitte).OnAnswer([](int answer) { frmHaupt.Antwortdbl = answer; });
    return trap.Step([&] { throw *fehler; });
}

constexpr const char* kTextHaupt = " wurde ausgeloest in Sub VerzerrungsValuesBerechnen frmHaupt von ";
constexpr const char* kTextStauchung = " wurde ausgeloest in Sub Stauchung frmHaupt von ";
constexpr const char* kTextIntensitaet = " wurde ausgeloest in Sub Intensitaet frmHaupt von ";
constexpr const char* kTextVerschiebung = " wurde ausgeloest in Sub Verschiebung frmHaupt von ";

// One value box of the effects window, set only when its text changes.
void WertZeigen(int box, double wert, int stellen) {
    char text[32];
    const std::size_t n = FestkommaText(wert, stellen, text, sizeof text);
    rt::TextBox& feld = frmEffekts.txtValue(box);
    if (n == 0) {
        // Not finite or out of all proportion: the language's own text (rare, so it may allocate).
        feld.SetText(vb::Format(wert, stellen == 2 ? "0.00" : "0.000"));
        return;
    }
    if (feld.Text().compare(0, std::string::npos, text, n) == 0) return;
    feld.SetText(std::string(text, n));
}

// Track 0's current values in the effects window's value boxes.
void EffektfensterZeigen() {
    for (int i = 0; i <= 12; ++i) {
        const double v = TrackEffects(0, i);
        switch (i) {
        case Groesse: WertZeigen(i, v / 1.27, 2); break;
        case Rotation: WertZeigen(i, v, 2); break;
        case StauchungX:
        case StauchungY: WertZeigen(i, v * 100, 2); break;
        case Rot:
        case Gruen:
        case Blau: WertZeigen(i, (v + 1) * 50, 2); break;
        default: WertZeigen(i, v * 71.12, 3); break;  // centres and shift
        }
    }
    for (int i : {RotationZ, RotationX, RotationY}) WertZeigen(i, TrackEffects(0, i), 3);
}

} // namespace

namespace {

// The three channel families' steps, for either form of a track's entries.
template <class Spur>
void StauchungSchritt(const Spur& spur, int Kanal, double Faktor) {
    Schritt("Stauchung", kTextStauchung, [&] {
        const double s = spur.S(Kanal);
        KanalBewegen(spur, Kanal, 1 - 2 * s / 127, 2 * s / 127, Faktor, Grenzen::Inklusiv);
    });
}

template <class Spur>
void IntensitaetSchritt(const Spur& spur, int Kanal, double Faktor) {
    if (!Schritt("Intensitaet", kTextIntensitaet, [&] {
            const double s = spur.S(Kanal);
            KanalBewegen(spur, Kanal, 1 - 2 * (127 - s) / 127, 2 * (127 - s) / 127, Faktor, Grenzen::Intensitaet);
        }))
        return;
    // Never brighter than full, whatever the mode and limits.
    Schritt("Intensitaet", kTextIntensitaet, [&] {
        double& v = spur.V(Kanal);
        if (v > 1) v = 1;
    });
}

template <class Spur>
void VerschiebungSchritt(const Spur& spur, int Kanal, double Faktor) {
    Schritt("verschiebung", kTextVerschiebung, [&] {
        const double s = spur.S(Kanal);
        KanalBewegen(spur, Kanal, s / 127, s / 127, Faktor, Grenzen::Inklusiv);
    });
}

// One pass of all channels of a track; false when the user cancelled.
template <class Spur>
bool KanaeleBewegen(const Spur& spur, double kRot, double kStauch, double kEins, double kHalb) {
    for (int k : {Rotation, RotationX, RotationY, RotationZ}) {
        if (!Schritt("VerzerrungsValuesBerechnen", kTextHaupt, [&] {
                const double s = spur.S(k);
                KanalBewegen(spur, k, s, s, kRot, Grenzen::Inklusiv);
            }))
            return false;
    }
    if (!Schritt("VerzerrungsValuesBerechnen", kTextHaupt, [&] {
            const double s = spur.S(Groesse);
            KanalBewegen(spur, Groesse, s, s, kHalb, Grenzen::Strikt);
        }))
        return false;

    VerschiebungSchritt(spur, DrehZentrumX, kRot);
    VerschiebungSchritt(spur, DrehZentrumY, kRot);
    StauchungSchritt(spur, StauchungX, kStauch);
    VerschiebungSchritt(spur, StauchZentrumX, kStauch);
    StauchungSchritt(spur, StauchungY, kStauch);
    VerschiebungSchritt(spur, StauchZentrumY, kStauch);
    VerschiebungSchritt(spur, VerschiebungX, kStauch);
    VerschiebungSchritt(spur, VerschiebungY, kStauch);
    IntensitaetSchritt(spur, Rot, kEins);
    IntensitaetSchritt(spur, Gruen, kEins);
    IntensitaetSchritt(spur, Blau, kEins);
    return true;
}

} // namespace

void FrmHaupt::VerzerrungsValuesBerechnen(int16_t SpurNummer_AA) {
    const int16_t t = SpurNummer_AA;
    // The glide factors of this pass, none beyond 1.
    const double kRot = std::min(FaktorRotate_Absolut * VerzerrungsDelta_T, 1.0);
    const double kStauch = std::min(FaktorStauch_Absolut * VerzerrungsDelta_T, 1.0);
    const double kEins = std::min(1 * VerzerrungsDelta_T, 1.0);
    const double kHalb = std::min(0.5 * VerzerrungsDelta_T, 1.0);

    SpurZeilen zeilen;
    const bool weiter = ZeilenNehmen(t, zeilen) ? KanaeleBewegen(zeilen, kRot, kStauch, kEins, kHalb)
                                                 : KanaeleBewegen(GepruefteSpur{t}, kRot, kStauch, kEins, kHalb);
    if (!weiter) return;

    if (t != 0 || TurboModus) return;
    Schritt("VerzerrungsValuesBerechnen", kTextHaupt, [] {
        // The user is moving a value slider: leave the boxes to the user.
        if (frmEffekts.tmrValueBlock.Enabled()) return;
        EffektfensterZeigen();
    });
}

void FrmHaupt::Stauchung(int16_t Spur, int Kanal, double Faktor) { StauchungSchritt(GepruefteSpur{Spur}, Kanal, Faktor); }

void FrmHaupt::Intensitaet(int16_t Spur, int Kanal, double Faktor) { IntensitaetSchritt(GepruefteSpur{Spur}, Kanal, Faktor); }

void FrmHaupt::verschiebung(int16_t Spur, int Kanal, double Faktor) { VerschiebungSchritt(GepruefteSpur{Spur}, Kanal, Faktor); }
