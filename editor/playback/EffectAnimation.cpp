// Moving the effect channels of one track by one play-loop pass: gliding channels close a
// share of the distance to their set value, speed-mode channels run by the elapsed time and
// wrap or bounce at their limits. Runs 48 times a pass, so it allocates nothing and reads no
// settings; an error box is built only when an error happens. A track that every table holds
// cannot fail a step, so its channels move without a trap around each (AnimSpurVollstaendig).
#include "editor/core/ShowData.h"
#include "editor/effects/frmEffekts.h"
#include "editor/playback/EffectState.h"
#include "editor/playback/ValueText.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <string>

namespace {

using namespace EffektKanal;

// How a bouncing channel tests its limits.
enum class Grenzen {
    Inklusiv,   // V >= Max reverses, then independently V <= Min
    Strikt,     // V > Max, then V < Min: a value exactly on a limit keeps its direction
    Intensitaet // V >= Max, only otherwise V <= Min
};

// A track's entries through the tables' checked access: each use may raise the bounds error,
// as each statement of the procedure may, in the procedure's order.
struct AnimTabellenZugriff {
    int16_t t;
    double& V(int k) const { return TrackEffects(t, k); }
    uint8_t Flag(int k) const { return EffektFlags(t, k); }
    double& F(int k) const { return EffektFaktoren(t, k); }
    double Max(int k) const { return EffektMax(t, k); }
    double Min(int k) const { return EffektMin(t, k); }
    double FlipFlop(int k) const { return EffektFlipFlop(t, k); }
    double S(int k) const { return EffektStartWerte(t, k); }
};

// Whether every table holds channels 0 … 16 of track t, read through the same checked access
// (a track's channels are one range in each table, so its first and last channel tell).
// Reads only: a table that lacks them leaves everything as it was.
bool AnimSpurVollstaendig(int16_t t) {
    return !rt::Guard([t] {
        for (int k : {0, Letzter}) {
            (void)TrackEffects(t, k);
            (void)EffektFlags(t, k);
            (void)EffektFaktoren(t, k);
            (void)EffektMax(t, k);
            (void)EffektMin(t, k);
            (void)EffektFlipFlop(t, k);
            (void)EffektStartWerte(t, k);
        }
    });
}

// The channel rule for channel k of a track: glide towards `ziel` with factor `glide` in
// absolute mode, else step by the elapsed time × `basis` × F and wrap or bounce.
template <class Z>
void KanalBewegen(const Z& z, int k, double ziel, double basis, double glide, Grenzen grenzen) {
    double& v = z.V(k);
    if (z.Flag(k) == 1) {
        // A factor of 1 (a slow pass) lands exactly on the target.
        v = glide >= 1 ? ziel : v + glide * (ziel - v);
        return;
    }
    double& f = z.F(k);
    v = v + AnimationSpeed * DurchlaufDauer * (basis * f);
    const double max = z.Max(k);
    const double min = z.Min(k);
    if (z.FlipFlop(k) == 0) {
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

// Each family's target and step base from its set value S.
template <class Z>
void KanalDrehen(const Z& z, int k, double faktor) {
    const double s = z.S(k);
    KanalBewegen(z, k, s, s, faktor, Grenzen::Inklusiv);
}
template <class Z>
void KanalGroesse(const Z& z, double faktor) {
    const double s = z.S(EffektKanal::Groesse);
    KanalBewegen(z, EffektKanal::Groesse, s, s, faktor, Grenzen::Strikt);
}
template <class Z>
void KanalStauchen(const Z& z, int k, double faktor) {
    const double s = z.S(k);
    KanalBewegen(z, k, 1 - 2 * s / 127, 2 * s / 127, faktor, Grenzen::Inklusiv);
}
template <class Z>
void KanalSchieben(const Z& z, int k, double faktor) {
    const double s = z.S(k);
    KanalBewegen(z, k, s / 127, s / 127, faktor, Grenzen::Inklusiv);
}
template <class Z>
void KanalLeuchten(const Z& z, int k, double faktor) {
    const double s = z.S(k);
    KanalBewegen(z, k, 1 - 2 * (127 - s) / 127, 2 * (127 - s) / 127, faktor, Grenzen::Intensitaet);
}
// Never brighter than full, whatever the mode and limits.
template <class Z>
void KanalDeckeln(const Z& z, int k) {
    double& v = z.V(k);
    if (v > 1) v = 1;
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

void FrmHaupt::VerzerrungsValuesBerechnen(int16_t SpurNummer_AA) {
    const int16_t t = SpurNummer_AA;
    // The glide factors of this pass, none beyond 1.
    const double kRot = std::min(FaktorRotate_Absolut * VerzerrungsDelta_T, 1.0);
    const double kStauch = std::min(FaktorStauch_Absolut * VerzerrungsDelta_T, 1.0);
    const double kEins = std::min(1 * VerzerrungsDelta_T, 1.0);
    const double kHalb = std::min(0.5 * VerzerrungsDelta_T, 1.0);

    const AnimTabellenZugriff e{t};
    if (AnimSpurVollstaendig(t)) {
        // No step can fail: the same steps in the same order, without a trap each.
        for (int k : {Rotation, RotationX, RotationY, RotationZ}) KanalDrehen(e, k, kRot);
        KanalGroesse(e, kHalb);
        KanalSchieben(e, DrehZentrumX, kRot);
        KanalSchieben(e, DrehZentrumY, kRot);
        KanalStauchen(e, StauchungX, kStauch);
        KanalSchieben(e, StauchZentrumX, kStauch);
        KanalStauchen(e, StauchungY, kStauch);
        KanalSchieben(e, StauchZentrumY, kStauch);
        KanalSchieben(e, VerschiebungX, kStauch);
        KanalSchieben(e, VerschiebungY, kStauch);
        for (int k : {Rot, Gruen, Blau}) {
            KanalLeuchten(e, k, kEins);
            KanalDeckeln(e, k);
        }
    } else {
        for (int k : {Rotation, RotationX, RotationY, RotationZ}) {
            if (!Schritt("VerzerrungsValuesBerechnen", kTextHaupt, [&] { KanalDrehen(e, k, kRot); })) return;
        }
        if (!Schritt("VerzerrungsValuesBerechnen", kTextHaupt, [&] { KanalGroesse(e, kHalb); })) return;

        verschiebung(t, DrehZentrumX, kRot);
        verschiebung(t, DrehZentrumY, kRot);
        Stauchung(t, StauchungX, kStauch);
        verschiebung(t, StauchZentrumX, kStauch);
        Stauchung(t, StauchungY, kStauch);
        verschiebung(t, StauchZentrumY, kStauch);
        verschiebung(t, VerschiebungX, kStauch);
        verschiebung(t, VerschiebungY, kStauch);
        Intensitaet(t, Rot, kEins);
        Intensitaet(t, Gruen, kEins);
        Intensitaet(t, Blau, kEins);
    }

    if (t != 0 || TurboModus) return;
    Schritt("VerzerrungsValuesBerechnen", kTextHaupt, [] {
        // The user is moving a value slider: leave the boxes to the user.
        if (frmEffekts.tmrValueBlock.Enabled()) return;
        EffektfensterZeigen();
    });
}

void FrmHaupt::Stauchung(int16_t Spur, int Kanal, double Faktor) {
    Schritt("Stauchung", kTextStauchung, [&] { KanalStauchen(AnimTabellenZugriff{Spur}, Kanal, Faktor); });
}

void FrmHaupt::Intensitaet(int16_t Spur, int Kanal, double Faktor) {
    if (!Schritt("Intensitaet", kTextIntensitaet, [&] { KanalLeuchten(AnimTabellenZugriff{Spur}, Kanal, Faktor); })) return;
    Schritt("Intensitaet", kTextIntensitaet, [&] { KanalDeckeln(AnimTabellenZugriff{Spur}, Kanal); });
}

void FrmHaupt::verschiebung(int16_t Spur, int Kanal, double Faktor) {
    Schritt("verschiebung", kTextVerschiebung, [&] { KanalSchieben(AnimTabellenZugriff{Spur}, Kanal, Faktor); });
}
