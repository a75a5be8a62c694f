// The first stage of the output pipeline: the three tracks of one side, transformed by their
// effect values and figure parameters, coloured for each output the side feeds and appended
// to those outputs' point lists. Runs 16 times a pass: nothing here allocates per point.
//
// Two paths give the same bytes (TrackRendering.h): runs of points in bulk, and the per-point
// path that follows the rules step by step. The bulk path does exactly the floating-point
// operations of the per-point path in the same order, only on two, four or eight points at a
// time, so no result differs by a bit (the one exception, divisions by the fixed 127 and 100
// done as a multiplication, is checked to give the division's own bits, see avx512::Teilen);
// everything it cannot take it hands to the per-point path.
#include "editor/output/TrackRendering.h"

#include "editor/canvas/ColourTable.h"
#include "editor/core/ShowData.h"
#include "editor/import/Modul_HSV_Pango.h"
#include "editor/live/LiveValues.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/output/OutputPoints.h"
#include "editor/playback/EffectState.h"
#include "editor/shell/frmHaupt.h"
#include "platform/diag/DebugLog.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include <immintrin.h>
#include <string>

// A fused multiply-add rounds once where the rules round twice: never contract.
#if defined(__clang__)
#pragma clang fp contract(off)
#else
#pragma GCC optimize("fp-contract=off")
#endif

namespace {

constexpr double H = 32767;
constexpr double kGradInRad = 0.017453292519943278;
// Copies per axis are counted in a byte.
constexpr double kMaxKopien = 255;
// Dark start and end points beyond what a list can hold are not counted out one by one.
constexpr double kMaxDunkelPunkte = OutputPointTabelle::kObergrenze + 1;

bool nurEinzelpunkte = false;
long punkteImLauf = 0;

// Rounded to the nearest whole number, halves to even.
inline double Runde(double x) { return std::nearbyint(x); }

// Runde for |x| below 2^51 without a library call: adding and taking away 1.5 × 2^52 leaves
// the whole number nearest to x, halves to even.
inline double RundeKurz(double x) {
    constexpr double k = 6755399441055744.0;
    return (x + k) - k;
}

// A level converted to a byte: outside 0 … 255 is the overflow error.
inline int16_t Pegel(double x) {
    x = std::nearbyint(x);
    if (!(x >= 0 && x <= 255)) throw vb::VbError(vb::ErrOverflow);
    return static_cast<int16_t>(x);
}

// Pegel without raising: false where Pegel raises.
inline bool PegelKurz(double x, int16_t& pegel) {
    if (!(x >= -0.5 && x <= 255.5)) return false;
    x = RundeKurz(x);
    if (x > 255) return false;
    pegel = static_cast<int16_t>(x);
    return true;
}

struct Farbe4 {
    int16_t R = 0, G = 0, B = 0, I = 0;
};

// What one routed output needs per point, read once per call.
struct Ausgabe {
    long o = 0;
    OutputPoint* liste = nullptr;
    double groesseX = 1, groesseY = 1;
    bool alleFarben = false;
    bool vorhanden[3] = {false, false, false};
    bool fehlt[3] = {false, false, false};  // slope exactly 0
    double offset[3] = {0, 0, 0};
    bool hellste = true;
    int16_t M = 765;
    bool cymGrenze = false;
    double F = 1;
    double startPunkte = 0, endPunkte = 0;
    // For the bulk path: how many dark points the loops below append, and the colour of an
    // unlit point after hue shift and limit (false: the bulk path leaves this output alone).
    long startZahl = 0, endZahl = 0;
    uint64_t schwarz = 0;
    bool schwarzGueltig = false;
    uint32_t umfaerbNummer = 0;  // the output's (angle, limit) pair in the table of converted colours
};

// The side's outputs and what every point of the call reads.
// The missing channels mixed into those the laser has: each channel's level from `wert(c)`,
// the averages of what each present channel gathers, dark below its offset. `pegel(x, out)`
// makes a level (raising or answering false, as its caller needs); false stops at once.
template <class Wert, class PegelFn>
bool KanaeleMischen(const Ausgabe& a, Wert wert, PegelFn pegel, int16_t ergebnis[3]) {
    double summe[3] = {0, 0, 0}, anzahl[3] = {0, 0, 0};
    for (int c = 0; c <= 2; ++c) {
        int16_t v = 0;
        if (!pegel(wert(c), v)) return false;
        if (a.vorhanden[c]) {
            summe[c] += v;
            anzahl[c] += 1;
        } else if (v > 0) {
            for (int d = 0; d <= 2; ++d)
                if (d != c) summe[d] += v, anzahl[d] += 1;
        }
    }
    for (int c = 0; c <= 2; ++c) {
        ergebnis[c] = 0;
        if (anzahl[c] != 0 && !pegel(summe[c] / anzahl[c], ergebnis[c])) return false;
        if (a.fehlt[c] || ergebnis[c] <= a.offset[c]) ergebnis[c] = 0;
    }
    return true;
}

struct Seite {
    Ausgabe ausgaben[16];
    int anzahl = 0;
    long farbUntergrenze = 0, farbObergrenze = -1;
    int32_t hsvWinkel = 0;
};

// Everything one track's points need, read once per track; the copy fields change per copy.
struct Spur {
    const vb::VBArray<LaserPoint>* punkte = nullptr;
    long n = 0;
    double V[17] = {};
    double D = 0;
    double p164 = 0, p167 = 0, p180 = 0, p181 = 0, p182 = 0, p183 = 0, p184 = 0, p185 = 0, p186 = 0;
    bool drehen = false;
    double cosA = 1, sinA = 0, drehX = 0, drehY = 0, stauchX = 0, stauchY = 0, schiebX = 0, schiebY = 0;
    double cosZ = 1, sinZ = 0, cosX = 1, sinX = 0, cosY = 1, sinY = 0;
    double w[3] = {1, 1, 1};
    bool ungewichtet = true;
    bool eck = false, soft = false;
    // The copy being rendered: sign and offset along X and Y.
    double vzX = 0, vsX = 0, vzY = 0, vsY = 0;
};

// Appends one point to an output's list; beyond the list's bound the point is dropped.
inline void Anhaengen(const Ausgabe& a, const OutputPoint& p) {
    int16_t& anzahl = OutputPointCount(a.o);
    if (anzahl >= OutputPointTabelle::kObergrenze) {
        if (!PunktUeberlaufGemeldet) {
            PunktUeberlaufGemeldet = true;
            diag::Log("AusgabeRoutiene: more than " + std::to_string(OutputPointTabelle::kObergrenze) +
                      " points on output " + std::to_string(a.o) + " in one pass; the rest are dropped");
        }
        return;
    }
    ++anzahl;
    a.liste[anzahl] = p;
}

inline void DunklePunkte(const Ausgabe& a, double anzahl, int32_t x, int32_t y) {
    OutputPoint dunkel;
    dunkel.X = x;
    dunkel.Y = y;
    dunkel.Strecke = true;
    for (double k = 1; k <= anzahl; ++k) Anhaengen(a, dunkel);
}

// How many points DunklePunkte appends for `anzahl` (at most kMaxDunkelPunkte).
long DunkelZahl(double anzahl) { return anzahl >= 1 ? static_cast<long>(std::floor(anzahl)) : 0; }

// Sign and offset of copy i of N along one axis.
inline void KopiePlatz(double N, int i, double& vorzeichen, double& versatz) {
    const bool gerade = std::trunc(Runde(N) / 2) == N / 2;
    if (gerade) {
        vorzeichen = i % 2 == 1 ? -1 : 1;
        versatz = (i + 1) / 2 - 0.5;
    } else {
        vorzeichen = i == 1 ? 0 : (i % 2 == 1 ? -1 : 1);
        versatz = i / 2;
    }
}

rt::ErrorTrap& Fehlerfalle() {
    static rt::ErrorTrap trap = [] {
        rt::ErrorTrap t("AusgabeRoutine", "frmHaupt");
        t.QuietOn({53}).OnAnswer([](int antwort) { frmHaupt.Antwortdbl = antwort; });
        return t;
    }();
    return trap;
}

// Hue shift and mixed-colour limit of one output, applied to a point's levels.
void Umfaerben(int16_t& R, int16_t& G, int16_t& B, int32_t hsvWinkel, const Ausgabe& a) {
    if (hsvWinkel > 0) {
        double h, sat, val;
        uint8_t r8, g8, b8;
        Modul_HSV_Pango::Bestimme_HSV(static_cast<uint8_t>(R), static_cast<uint8_t>(G), static_cast<uint8_t>(B), h,
                                      sat, val);
        Modul_HSV_Pango::HSVnachRGB(hsvWinkel + h, sat, val, r8, g8, b8);
        R = r8, G = g8, B = b8;
    }
    if (a.cymGrenze) {
        double h, sat, val;
        Modul_HSV_Pango::Bestimme_HSV(static_cast<uint8_t>(R), static_cast<uint8_t>(G), static_cast<uint8_t>(B), h,
                                      sat, val);
        if (sat < 1) {
            const double q = (1 - a.F) * sat + a.F;
            R = Pegel(R * q), G = Pegel(G * q), B = Pegel(B * q);
        }
        const double sektor = std::trunc(Runde(h) / 120);
        const double anteil = 1 - std::abs(h / 120 - sektor - 0.5) * 2;
        if (anteil > 0) {
            const double q = 1 - (1 - a.F) * anteil;
            R = Pegel(R * q), G = Pegel(G * q), B = Pegel(B * q);
        }
    }
}

// ---- the per-point path -------------------------------------------------------------------

// Point p of the track's current copy on every output of the side, step by step.
void EinPunkt(const Seite& seite, const Spur& spur, long p) {
    const LaserPoint& lp = (*spur.punkte)(p);
    const double* V = spur.V;
    double X = lp.X, Y = lp.Y, Z = 0;
    double vis = 1;
    if (spur.drehen) {
        const double X0 = X - spur.drehX, Y0 = Y - spur.drehY;
        X = X0 * spur.cosA + Y0 * spur.sinA + spur.drehX;
        Y = -X0 * spur.sinA + Y0 * spur.cosA + spur.drehY;
    }
    X = (X - spur.stauchX) * V[2] + spur.stauchX;
    Y = (Y - spur.stauchY) * V[3] + spur.stauchY;
    X = X * V[0] / 127 + spur.schiebX;
    Y = Y * V[0] / 127 + spur.schiebY;
    const double p167 = spur.p167;
    if (p167 != 0 && lp.Farbe > 0) {
        if ((p167 == 1 && Y + 32767 > 32767) || (p167 == 2 && Y + 32767 < 32767) ||
            (p167 == 3 && X + 32767 < 32767) || (p167 == 4 && X + 32767 > 32767))
            vis = 0;
    }
    if (spur.p185 == 1 && spur.vzX == -1) X = -X;
    if (spur.p186 == 1 && spur.vzY == -1) Y = -Y;
    X = X * spur.p182 / 100 + spur.vzX * spur.vsX * spur.p183;
    Y = Y * spur.p182 / 100 + spur.vzY * spur.vsY * spur.p184;
    double x2 = X * spur.cosZ + Y * spur.sinZ;
    double y2 = -X * spur.sinZ + Y * spur.cosZ;
    X = x2;
    Y = y2;
    const double z2 = Z * spur.cosX + Y * spur.sinX;
    Y = -Z * spur.sinX + Y * spur.cosX;
    Z = z2;
    x2 = X * spur.cosY - Z * spur.sinY;
    Z = X * spur.sinY + Z * spur.cosY;
    X = x2;
    const double D = spur.D;
    // A point in the eye's plane cannot be projected: it stays dark.
    if (Z + D == 0) {
        vis = 0;
    } else {
        X = X * D / (Z + D);
        Y = Y * D / (Z + D);
    }
    // A colour number outside the tables shows dark.
    const long farbe = lp.Farbe;
    const bool farbeGueltig = farbe >= seite.farbUntergrenze && farbe <= seite.farbObergrenze;
    const double* w = spur.w;

    for (int k = 0; k < seite.anzahl; ++k) {
        const Ausgabe& a = seite.ausgaben[k];
        double Xo = X * a.groesseX, Yo = Y * a.groesseY;
        // Visibility stays between 0 and 1 whatever factor a figure holds.
        const auto begrenzt = [&] { vis = std::clamp(Runde(vis * spur.p164), 0.0, 1.0); };
        if (Xo > 32767) Xo = 32767, begrenzt();
        if (Xo < -32768) Xo = -32768, begrenzt();
        if (Yo > 32767) Yo = 32767, begrenzt();
        if (Yo < -32768) Yo = -32768, begrenzt();

        int16_t R = 0, G = 0, B = 0;
        if (farbeGueltig) {
            if (a.alleFarben) {
                const double* zeile = AusgabeFarbtabelle.Zeile(a.o, farbe);
                if (spur.ungewichtet) {
                    R = Pegel(zeile[0]), G = Pegel(zeile[1]), B = Pegel(zeile[2]);
                } else {
                    R = Pegel(w[0] * zeile[0]), G = Pegel(w[1] * zeile[1]), B = Pegel(w[2] * zeile[2]);
                }
            } else {
                // The missing channels are mixed into those the laser has.
                int16_t pegel[3];
                KanaeleMischen(
                    a, [&](int c) { return w[c] * Farbtabelle(farbe, c); },
                    [](double x, int16_t& p) { return p = Pegel(x), true; }, pegel);
                R = pegel[0], G = pegel[1], B = pegel[2];
            }
        }
        R = static_cast<int16_t>(R * vis);
        G = static_cast<int16_t>(G * vis);
        B = static_cast<int16_t>(B * vis);

        int16_t I;
        if (a.hellste) {
            I = std::max({R, G, B});
        } else {
            I = static_cast<int16_t>(R / 5 + G / 4 + B / 3);
            if (I > 0) I = static_cast<int16_t>(I + 56);
        }

        const int32_t xr = static_cast<int32_t>(Runde(Xo)), yr = static_cast<int32_t>(Runde(Yo));
        if (p == 1) DunklePunkte(a, a.startPunkte, xr, yr);

        Umfaerben(R, G, B, seite.hsvWinkel, a);

        OutputPoint punkt;
        punkt.X = xr;
        punkt.Y = yr;
        punkt.R = R, punkt.G = G, punkt.B = B, punkt.I = I;
        const int status = lp.Status;
        punkt.Farbwechsel = !spur.soft && spur.eck && status % 4 > 1;
        punkt.Strecke = status % 8 <= 3;
        punkt.Ecke = status % 2 == 1 && spur.eck;
        punkt.Text = status % 16 > 7;
        punkt.SoftColor = spur.soft;
        Anhaengen(a, punkt);

        if (p == spur.n) DunklePunkte(a, a.endPunkte, xr, yr);
    }
}

// ---- the bulk path ------------------------------------------------------------------------

// Points per run: geometry, colours and appends each go over a whole run.
constexpr int kLauf = 256;

// Hue shift and limit depend only on the levels, the angle and the output's limit: their
// results are kept in a direct-mapped table of small entries, keyed by the levels and a number
// that stands for one (angle, limit) pair, so each colour is converted once.
struct Umgefaerbt {
    uint32_t schluessel = 0;  // levels R | G << 8 | B << 16, pair number << 24; 0: empty
    uint32_t rgb = 0;
};
constexpr int kUmgefaerbtBits = 14;
Umgefaerbt umgefaerbt[1 << kUmgefaerbtBits];
struct Umfaerbung {
    int32_t winkel;
    int16_t M;
};
Umfaerbung umfaerbungen[255];
int anzahlUmfaerbungen = 0;

// The number (1 … 255) of an (angle, limit) pair; once all are taken the table starts afresh.
uint32_t UmfaerbNummer(int32_t winkel, int16_t M) {
    for (int k = 0; k < anzahlUmfaerbungen; ++k)
        if (umfaerbungen[k].winkel == winkel && umfaerbungen[k].M == M) return static_cast<uint32_t>(k + 1);
    if (anzahlUmfaerbungen == 255) {
        anzahlUmfaerbungen = 0;
        std::fill(std::begin(umgefaerbt), std::end(umgefaerbt), Umgefaerbt{});
    }
    umfaerbungen[anzahlUmfaerbungen++] = {winkel, M};
    return static_cast<uint32_t>(anzahlUmfaerbungen);
}

// Umfaerben on the levels of a colour word (I stays) through the table; false where Umfaerben
// raises (the per-point path then shows it).
bool UmfaerbenGemerkt(uint64_t& wort, int32_t hsvWinkel, const Ausgabe& a) {
    const uint32_t rgb = static_cast<uint32_t>((wort & 0xFF) | (wort >> 8 & 0xFF00) | (wort >> 16 & 0xFF0000));
    const uint32_t schluessel = rgb | a.umfaerbNummer << 24;
    Umgefaerbt& e = umgefaerbt[(schluessel * 0x9E3779B1u) >> (32 - kUmgefaerbtBits)];
    if (e.schluessel != schluessel) {
        int16_t R = static_cast<int16_t>(rgb & 0xFF), G = static_cast<int16_t>(rgb >> 8 & 0xFF),
                B = static_cast<int16_t>(rgb >> 16);
        if (rt::Guard([&] { Umfaerben(R, G, B, hsvWinkel, a); })) return false;
        e.schluessel = schluessel;
        e.rgb = static_cast<uint32_t>(R) | static_cast<uint32_t>(G) << 8 | static_cast<uint32_t>(B) << 16;
    }
    wort = (wort & 0xFFFF000000000000) | (e.rgb & 0xFF) | static_cast<uint64_t>(e.rgb >> 8 & 0xFF) << 16 |
           static_cast<uint64_t>(e.rgb >> 16) << 32;
    return true;
}

inline int16_t Intensitaet(const Ausgabe& a, int16_t R, int16_t G, int16_t B) {
    if (a.hellste) return std::max({R, G, B});
    int16_t I = static_cast<int16_t>(R / 5 + G / 4 + B / 3);
    if (I > 0) I = static_cast<int16_t>(I + 56);
    return I;
}

// The uncorrected table as the mixing reads it: element (farbe, c) at
// werte[(farbe - farbe0) + (c - kanal0) * spalte]; werte null when it lacks channels 0 … 2.
struct Rohtabelle {
    const double* werte = nullptr;
    long farbe0 = 0, kanal0 = 0, spalte = 0;
};

// A lit point's levels on output a before hue shift and limit, for every rule (weights,
// mixing); false where the per-point path raises.
inline bool Pegelwerte(const Seite& seite, const Spur& spur, const Ausgabe& a, long farbe, const Rohtabelle& roh,
                       Farbe4& f) {
    if (farbe < seite.farbUntergrenze || farbe > seite.farbObergrenze) {
        f = Farbe4{};
        return true;
    }
    if (a.alleFarben) {
        const double* zeile = AusgabeFarbtabelle.Zeile(a.o, farbe);
        if (spur.ungewichtet)
            return PegelKurz(zeile[0], f.R) && PegelKurz(zeile[1], f.G) && PegelKurz(zeile[2], f.B);
        return PegelKurz(spur.w[0] * zeile[0], f.R) && PegelKurz(spur.w[1] * zeile[1], f.G) &&
               PegelKurz(spur.w[2] * zeile[2], f.B);
    }
    if (roh.werte == nullptr) return false;
    int16_t pegel[3];
    if (!KanaeleMischen(
            a, [&](int c) { return spur.w[c] * roh.werte[(farbe - roh.farbe0) + (c - roh.kanal0) * roh.spalte]; },
            PegelKurz, pegel))
        return false;
    f.R = pegel[0], f.G = pegel[1], f.B = pegel[2];
    return true;
}

// The geometry step (TrackRenderingGeometrie.inc) for two instruction sets.
namespace sse2 {
constexpr int N = 2;
struct Vek {
    __m128d v;
};
using Maske = Vek;
inline Vek operator+(Vek a, Vek b) { return {_mm_add_pd(a.v, b.v)}; }
inline Vek operator-(Vek a, Vek b) { return {_mm_sub_pd(a.v, b.v)}; }
inline Vek operator*(Vek a, Vek b) { return {_mm_mul_pd(a.v, b.v)}; }
inline Vek operator/(Vek a, Vek b) { return {_mm_div_pd(a.v, b.v)}; }
inline Vek operator-(Vek a) { return {_mm_xor_pd(a.v, _mm_set1_pd(-0.0))}; }
inline Vek Breit(double x) { return {_mm_set1_pd(x)}; }
inline Vek Laden(const double* p) { return {_mm_load_pd(p)}; }
inline void Speichern(double* p, Vek a) { _mm_store_pd(p, a.v); }
inline Maske Groesser(Vek a, Vek b) { return {_mm_cmpgt_pd(a.v, b.v)}; }
inline Maske Kleiner(Vek a, Vek b) { return {_mm_cmplt_pd(a.v, b.v)}; }
inline Maske Gleich(Vek a, Vek b) { return {_mm_cmpeq_pd(a.v, b.v)}; }
inline Maske Und(Maske a, Maske b) { return {_mm_and_pd(a.v, b.v)}; }
inline Vek Wahl(Maske m, Vek ja, Vek nein) { return {_mm_or_pd(_mm_and_pd(m.v, ja.v), _mm_andnot_pd(m.v, nein.v))}; }
inline void MaskeSpeichern(int64_t* p, Maske m) { _mm_store_si128(reinterpret_cast<__m128i*>(p), _mm_castpd_si128(m.v)); }
inline Maske Oder(Maske a, Maske b) { return {_mm_or_pd(a.v, b.v)}; }
// Whole numbers held as doubles, truncated into int32 (two of them).
inline void GanzSpeichern(int32_t* p, Vek a) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_cvttpd_epi32(a.v)); }
using Teiler = Vek;
inline Teiler TeilerFuer(double d) { return Breit(d); }
inline Vek Teilen(Vek x, Teiler d) { return x / d; }
#define ZIEL
#include "editor/output/TrackRenderingGeometrie.inc"
#undef ZIEL
} // namespace sse2

// Functions for processors with AVX; called only where it is present.
#define ZIEL __attribute__((target("avx")))
namespace avx {
constexpr int N = 4;
struct Vek {
    __m256d v;
};
using Maske = Vek;
ZIEL inline Vek operator+(Vek a, Vek b) { return {_mm256_add_pd(a.v, b.v)}; }
ZIEL inline Vek operator-(Vek a, Vek b) { return {_mm256_sub_pd(a.v, b.v)}; }
ZIEL inline Vek operator*(Vek a, Vek b) { return {_mm256_mul_pd(a.v, b.v)}; }
ZIEL inline Vek operator/(Vek a, Vek b) { return {_mm256_div_pd(a.v, b.v)}; }
ZIEL inline Vek operator-(Vek a) { return {_mm256_xor_pd(a.v, _mm256_set1_pd(-0.0))}; }
ZIEL inline Vek Breit(double x) { return {_mm256_set1_pd(x)}; }
ZIEL inline Vek Laden(const double* p) { return {_mm256_loadu_pd(p)}; }
ZIEL inline void Speichern(double* p, Vek a) { _mm256_storeu_pd(p, a.v); }
ZIEL inline Maske Groesser(Vek a, Vek b) { return {_mm256_cmp_pd(a.v, b.v, _CMP_GT_OQ)}; }
ZIEL inline Maske Kleiner(Vek a, Vek b) { return {_mm256_cmp_pd(a.v, b.v, _CMP_LT_OQ)}; }
ZIEL inline Maske Gleich(Vek a, Vek b) { return {_mm256_cmp_pd(a.v, b.v, _CMP_EQ_OQ)}; }
ZIEL inline Maske Und(Maske a, Maske b) { return {_mm256_and_pd(a.v, b.v)}; }
ZIEL inline Vek Wahl(Maske m, Vek ja, Vek nein) { return {_mm256_blendv_pd(nein.v, ja.v, m.v)}; }
ZIEL inline void MaskeSpeichern(int64_t* p, Maske m) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), _mm256_castpd_si256(m.v));
}
ZIEL inline Maske Oder(Maske a, Maske b) { return {_mm256_or_pd(a.v, b.v)}; }
ZIEL inline void GanzSpeichern(int32_t* p, Vek a) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_cvttpd_epi32(a.v));
}
using Teiler = Vek;
ZIEL inline Teiler TeilerFuer(double d) { return Breit(d); }
ZIEL inline Vek Teilen(Vek x, Teiler d) { return x / d; }
#include "editor/output/TrackRenderingGeometrie.inc"
} // namespace avx
#undef ZIEL

// Functions for processors with AVX-512 (F and DQ); called only where it is present.
// (GCC 12's AVX-512 intrinsics start from an undefined register and warn about it.)
#pragma GCC diagnostic push
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#define ZIEL __attribute__((target("avx512f,avx512dq")))
namespace avx512 {
constexpr int N = 8;
struct Vek {
    __m512d v;
};
struct Maske {
    __mmask8 m;
};
ZIEL inline Vek operator+(Vek a, Vek b) { return {_mm512_add_pd(a.v, b.v)}; }
ZIEL inline Vek operator-(Vek a, Vek b) { return {_mm512_sub_pd(a.v, b.v)}; }
ZIEL inline Vek operator*(Vek a, Vek b) { return {_mm512_mul_pd(a.v, b.v)}; }
ZIEL inline Vek operator/(Vek a, Vek b) { return {_mm512_div_pd(a.v, b.v)}; }
ZIEL inline Vek operator-(Vek a) {
    return {_mm512_castsi512_pd(_mm512_xor_si512(_mm512_castpd_si512(a.v), _mm512_set1_epi64(INT64_MIN)))};
}
ZIEL inline Vek Breit(double x) { return {_mm512_set1_pd(x)}; }
ZIEL inline Vek Laden(const double* p) { return {_mm512_loadu_pd(p)}; }
ZIEL inline void Speichern(double* p, Vek a) { _mm512_storeu_pd(p, a.v); }
ZIEL inline Maske Groesser(Vek a, Vek b) { return {_mm512_cmp_pd_mask(a.v, b.v, _CMP_GT_OQ)}; }
ZIEL inline Maske Kleiner(Vek a, Vek b) { return {_mm512_cmp_pd_mask(a.v, b.v, _CMP_LT_OQ)}; }
ZIEL inline Maske Gleich(Vek a, Vek b) { return {_mm512_cmp_pd_mask(a.v, b.v, _CMP_EQ_OQ)}; }
ZIEL inline Maske Und(Maske a, Maske b) { return {static_cast<__mmask8>(a.m & b.m)}; }
ZIEL inline Maske Oder(Maske a, Maske b) { return {static_cast<__mmask8>(a.m | b.m)}; }
ZIEL inline Vek Wahl(Maske m, Vek ja, Vek nein) { return {_mm512_mask_blend_pd(m.m, nein.v, ja.v)}; }
ZIEL inline void MaskeSpeichern(int64_t* p, Maske m) { _mm512_storeu_si512(p, _mm512_movm_epi64(m.m)); }
ZIEL inline void GanzSpeichern(int32_t* p, Vek a) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), _mm512_maskz_cvttpd_epi32(0xFF, a.v));
}

// Division by a small whole number without the divider: q = |x| × (1/d) lies within two units
// in the last place of |x| / d, and |x| − q d, computed in one fused step, is exact (a multiple
// of q's unit below 2^12 of them). It tells where |x| / d lies: within half a unit of q (q is
// the quotient rounded to nearest), or between a half and one and a half units (the neighbour
// towards it is). What this cannot settle exactly (a tie, q at or next to a power of two,
// magnitudes near the ends of the range, NaN and infinities) takes the divider.
struct Teiler {
    double d, kehrwert;
};
ZIEL inline Teiler TeilerFuer(double d) { return {d, 1 / d}; }
ZIEL inline Vek Teilen(Vek xv, Teiler t) {
    const __m512d x = xv.v;
    const __m512i kVorzeichen = _mm512_set1_epi64(INT64_MIN);
    const __m512d ax = _mm512_abs_pd(x);
    const __m512d d = _mm512_set1_pd(t.d);
    const __m512d q = _mm512_mul_pd(ax, _mm512_set1_pd(t.kehrwert));
    const __m512d rest = _mm512_fnmadd_pd(q, d, ax);  // |x| - q d, exact
    const __m512i qBits = _mm512_castpd_si512(q);
    // q's unit in the last place: its exponent alone, times 2^-52 (exact within the range).
    const __m512d einheit = _mm512_mul_pd(
        _mm512_castsi512_pd(_mm512_and_si512(qBits, _mm512_set1_epi64(0x7FF0000000000000))), _mm512_set1_pd(0x1p-52));
    const __m512d halb = _mm512_mul_pd(einheit, _mm512_set1_pd(t.d / 2));  // d x half a unit, exact
    const __m512d anderthalb = _mm512_mul_pd(einheit, _mm512_set1_pd(t.d * 3 / 2));
    const __m512d betrag = _mm512_abs_pd(rest);
    const __mmask8 genau = _mm512_cmp_pd_mask(betrag, halb, _CMP_LT_OQ);
    const __mmask8 nachbar =
        _mm512_cmp_pd_mask(betrag, halb, _CMP_GT_OQ) & _mm512_cmp_pd_mask(betrag, anderthalb, _CMP_LT_OQ);
    const __mmask8 imBereich = _mm512_cmp_pd_mask(ax, _mm512_set1_pd(0x1p-900), _CMP_GE_OQ) &
                               _mm512_cmp_pd_mask(ax, _mm512_set1_pd(0x1p1000), _CMP_LT_OQ) &
                               _mm512_cmpgt_epu64_mask(_mm512_and_si512(qBits, _mm512_set1_epi64(0xFFFFFFFFFFFFF)),
                                                       _mm512_set1_epi64(1));
    // The neighbour on the side of the rest: q plus or minus one unit (rest's sign on the unit).
    const __m512d schritt = _mm512_castsi512_pd(
        _mm512_or_si512(_mm512_castpd_si512(einheit), _mm512_and_si512(_mm512_castpd_si512(rest), kVorzeichen)));
    const __m512d betragQ = _mm512_mask_add_pd(q, nachbar, q, schritt);
    __m512d ergebnis = _mm512_castsi512_pd(
        _mm512_or_si512(_mm512_castpd_si512(betragQ), _mm512_and_si512(_mm512_castpd_si512(x), kVorzeichen)));
    // A zero divided stays itself (its sign included).
    const __mmask8 null = _mm512_cmp_pd_mask(x, _mm512_setzero_pd(), _CMP_EQ_OQ);
    const __mmask8 fertig = static_cast<__mmask8>((imBereich & (genau | nachbar)) | null);
    ergebnis = _mm512_mask_blend_pd(null, ergebnis, x);
    if (fertig != 0xFF) [[unlikely]]
        ergebnis = _mm512_mask_div_pd(ergebnis, static_cast<__mmask8>(~fertig), x, d);
    return {ergebnis};
}
#include "editor/output/TrackRenderingGeometrie.inc"
} // namespace avx512
#undef ZIEL
#pragma GCC diagnostic pop

using GeometrieFn = void (*)(const Spur&, int, double*, double*, const double*, double*, int64_t*, const void* const*);
using AusgabeorteFn = void (*)(int, const double*, const double*, double, double, int32_t*, int32_t*, int64_t*);
struct GeometrieWahl {
    GeometrieFn fn;
    int N;
    AusgabeorteFn orte;
};
constexpr int kMaxBreite = 8;

bool HatAvx512() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl") &&
           __builtin_cpu_supports("avx512bw");
}

// The widest the processor has, unless a test asked for fewer lanes.
GeometrieWahl geometrieWahl{nullptr, 0, nullptr};
GeometrieWahl GeometrieFuer(int breite) {
    __builtin_cpu_init();
    if (breite >= 8 && HatAvx512()) return {avx512::Geometrie, 8, avx512::Ausgabeorte};
    if (breite >= 4 && __builtin_cpu_supports("avx")) return {avx::Geometrie, 4, avx::Ausgabeorte};
    return {sse2::Geometrie, 2, sse2::Ausgabeorte};
}

// An output point's levels R, G, B, I as they lie in the point (four 16-bit fields).
inline uint64_t Farbwort(const Farbe4& f) {
    uint64_t w;
    static_assert(sizeof w == sizeof f);
    std::memcpy(&w, &f, sizeof w);
    return w;
}

static_assert(sizeof(OutputPoint) == 24 && offsetof(OutputPoint, R) == 8 && offsetof(OutputPoint, Strecke) == 16);

// Writes an output point as its three 8-byte words: position, levels, flags.
inline void Schreiben(OutputPoint* ziel, int32_t x, int32_t y, uint64_t farbe, uint64_t flags) {
    const uint64_t lage = static_cast<uint32_t>(x) | static_cast<uint64_t>(static_cast<uint32_t>(y)) << 32;
    char* z = reinterpret_cast<char*>(ziel);
    std::memcpy(z, &lage, 8);
    std::memcpy(z + 8, &farbe, 8);
    std::memcpy(z + 16, &flags, 8);
}

// The levels of colour `farbe` on an output with all three channels, unweighted, with neither
// hue shift nor limit: the routed table's three values rounded into bytes, and I. False where
// Pegel raises. Adding 1.5 × 2^52 rounds as Runde does and leaves the whole number in the low
// bits, so one test per channel finds every value that is not a byte (NaN and infinities too).
inline bool TabellenFarbe(const double* zeile, bool hellste, uint64_t& wort) {
    const __m128d k = _mm_set1_pd(6755399441055744.0);
    const __m128i kBits = _mm_set1_epi64x(0x4338000000000000);
    const __m128i rg = _mm_sub_epi64(_mm_castpd_si128(_mm_add_pd(_mm_loadu_pd(zeile), k)), kBits);
    const __m128i b = _mm_sub_epi64(_mm_castpd_si128(_mm_add_sd(_mm_load_sd(zeile + 2), k)), kBits);
    const __m128i ausserhalb = _mm_or_si128(_mm_andnot_si128(_mm_set1_epi64x(0xFF), rg),
                                            _mm_andnot_si128(_mm_set_epi64x(-1, 0xFF), b));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(ausserhalb, _mm_setzero_si128())) != 0xFFFF) return false;
    // The three levels side by side in 16-bit lanes: R, G, B, 0.
    const __m128i dw = _mm_packs_epi32(rg, _mm_move_epi64(b));
    const __m128i u = _mm_packs_epi32(dw, dw);
    int16_t I;
    if (hellste) {
        const __m128i m = _mm_max_epi16(u, _mm_max_epi16(_mm_shufflelo_epi16(u, _MM_SHUFFLE(3, 0, 2, 1)),
                                                         _mm_shufflelo_epi16(u, _MM_SHUFFLE(3, 1, 0, 2))));
        I = static_cast<int16_t>(_mm_extract_epi16(m, 0));
    } else {
        const int16_t R = static_cast<int16_t>(_mm_extract_epi16(u, 0)), G = static_cast<int16_t>(_mm_extract_epi16(u, 1));
        const int16_t B = static_cast<int16_t>(_mm_extract_epi16(u, 2));
        I = static_cast<int16_t>(R / 5 + G / 4 + B / 3);
        if (I > 0) I = static_cast<int16_t>(I + 56);
    }
    wort = static_cast<uint64_t>(_mm_cvtsi128_si64(u)) | static_cast<uint64_t>(I) << 48;
    return true;
}

// R / 5 and B / 3 of a level (0 … 255) as a multiplication and a shift.
constexpr bool kTeilenStimmt = [] {
    for (uint32_t v = 0; v <= 255; ++v)
        if ((v * 52429) >> 18 != v / 5 || (v * 43691) >> 17 != v / 3) return false;
    return true;
}();
static_assert(kTeilenStimmt);

// The colour and append steps of the bulk path eight points at a time, for processors with
// AVX-512 (used where the geometry runs eight wide).
#pragma GCC diagnostic push
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
namespace avx512 {
#define ZIEL __attribute__((target("avx512f,avx512dq,avx512vl,avx512bw")))

// Row f of a colour table (three doubles and a 0), or four zeros where `drin` is false.
ZIEL inline __m256d Zeile(const double* zeilen, int32_t f, bool drin) {
    return drin ? _mm256_maskz_loadu_pd(7, zeilen + 3 * static_cast<long>(f)) : _mm256_setzero_pd();
}
// Channel c of eight rows standing two to a register (R0 G0 B0 0 R1 G1 B1 0, …), rounded as
// Runde does, the whole number in the low bits of each lane.
ZIEL inline __m512i Kanal(const __m512d paar[4], int c) {
    const __m512i plus = _mm512_set1_epi64(c);
    const __m512d v = _mm512_mask_blend_pd(
        0xF0, _mm512_permutex2var_pd(paar[0], _mm512_add_epi64(_mm512_setr_epi64(0, 4, 8, 12, 0, 0, 0, 0), plus), paar[1]),
        _mm512_permutex2var_pd(paar[2], _mm512_add_epi64(_mm512_setr_epi64(0, 0, 0, 0, 0, 4, 8, 12), plus), paar[3]));
    return _mm512_sub_epi64(_mm512_castpd_si512(_mm512_add_pd(v, _mm512_set1_pd(6755399441055744.0))),
                            _mm512_set1_epi64(0x4338000000000000));
}

// TabellenFarbe and UmfaerbenGemerkt on eight points at once: the colour words of points
// 0 … anzahl − 1 (farbe padded to a multiple of 8). Returns the first point that fails (anzahl
// when none does): its word and those after it are not set.
ZIEL int Farbworte(const Seite& seite, const Ausgabe& a, const int32_t* farbe, int anzahl, bool umfaerben,
                   const double* zeilen, uint64_t* worte) {
    const __m256i unter = _mm256_set1_epi32(static_cast<int32_t>(seite.farbUntergrenze));
    const __m256i ober = _mm256_set1_epi32(static_cast<int32_t>(seite.farbObergrenze));
    const __m512i schwarz = _mm512_set1_epi64(static_cast<int64_t>(a.schwarz));
    const __m512i b255 = _mm512_set1_epi64(255);
    const __m512i nummer = _mm512_set1_epi32(static_cast<int32_t>(a.umfaerbNummer << 24));
    for (int i = 0; i < anzahl; i += 8) {
        const __mmask8 gueltig = static_cast<__mmask8>(anzahl - i >= 8 ? 0xFF : (1u << (anzahl - i)) - 1);
        const __m256i f = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(farbe + i));
        const __mmask8 drin = static_cast<__mmask8>(
            _mm256_cmpge_epi32_mask(f, unter) & _mm256_cmple_epi32_mask(f, ober) & gueltig);
        // The eight rows (three doubles each, a fourth lane of 0), two to a register, then R,
        // G and B picked out of them (gathers are slow on many processors).
        alignas(32) int32_t fs[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(fs), f);
        __m512d paar[4];
        for (int j = 0; j < 8; j += 2) {
            const __m256d z0 = Zeile(zeilen, fs[j], drin >> j & 1), z1 = Zeile(zeilen, fs[j + 1], drin >> (j + 1) & 1);
            paar[j / 2] = _mm512_insertf64x4(_mm512_castpd256_pd512(z0), z1, 1);
        }
        const __m512i r = Kanal(paar, 0), g = Kanal(paar, 1), b = Kanal(paar, 2);
        const __mmask8 schlecht = static_cast<__mmask8>(
            (_mm512_cmpgt_epu64_mask(r, b255) | _mm512_cmpgt_epu64_mask(g, b255) | _mm512_cmpgt_epu64_mask(b, b255)) &
            drin);
        __m512i I;
        if (a.hellste) {
            I = _mm512_max_epi64(r, _mm512_max_epi64(g, b));
        } else {
            const __m256i r32 = _mm512_cvtepi64_epi32(r), g32 = _mm512_cvtepi64_epi32(g),
                          b32 = _mm512_cvtepi64_epi32(b);
            __m256i s = _mm256_add_epi32(
                _mm256_add_epi32(_mm256_srli_epi32(_mm256_mullo_epi32(r32, _mm256_set1_epi32(52429)), 18),
                                 _mm256_srli_epi32(g32, 2)),
                _mm256_srli_epi32(_mm256_mullo_epi32(b32, _mm256_set1_epi32(43691)), 17));
            s = _mm256_mask_add_epi32(s, _mm256_cmpgt_epi32_mask(s, _mm256_setzero_si256()), s, _mm256_set1_epi32(56));
            I = _mm512_cvtepu32_epi64(s);
        }
        __m512i wort = _mm512_or_si512(_mm512_or_si512(r, _mm512_slli_epi64(g, 16)),
                                       _mm512_or_si512(_mm512_slli_epi64(b, 32), _mm512_slli_epi64(I, 48)));
        // Good lanes: in range and bytes; the others stay unlit (out of range) or fail.
        const __mmask8 gut = static_cast<__mmask8>(drin & ~schlecht);
        int ende = schlecht ? __builtin_ctz(schlecht) : 8;
        if (umfaerben && gut) {
            // The converted colours' table: key rgb | number << 24 at the hashed slot.
            const __m256i rgb = _mm512_cvtepi64_epi32(
                _mm512_or_si512(_mm512_or_si512(r, _mm512_slli_epi64(g, 8)), _mm512_slli_epi64(b, 16)));
            const __m256i schluessel = _mm256_or_si256(rgb, _mm512_castsi512_si256(nummer));
            const __m256i platz =
                _mm256_srli_epi32(_mm256_mullo_epi32(schluessel, _mm256_set1_epi32(static_cast<int32_t>(0x9E3779B1u))),
                                  32 - kUmgefaerbtBits);
            static_assert(sizeof(Umgefaerbt) == 8);
            const __m512i e = _mm512_mask_i32gather_epi64(_mm512_setzero_si512(), gut, platz, umgefaerbt, 8);
            const __mmask8 treffer = static_cast<__mmask8>(
                _mm512_mask_cmpeq_epi64_mask(gut, _mm512_and_si512(e, _mm512_set1_epi64(0xFFFFFFFF)),
                                             _mm512_cvtepu32_epi64(schluessel)));
            const __m512i e2 = _mm512_srli_epi64(e, 32);  // the converted levels R | G << 8 | B << 16
            const __m512i neu = _mm512_or_si512(
                _mm512_and_si512(wort, _mm512_set1_epi64(static_cast<int64_t>(0xFFFF000000000000))),
                _mm512_or_si512(_mm512_or_si512(_mm512_and_si512(e2, _mm512_set1_epi64(0xFF)),
                                                _mm512_slli_epi64(_mm512_and_si512(e2, _mm512_set1_epi64(0xFF00)), 8)),
                                _mm512_slli_epi64(_mm512_srli_epi64(e2, 16), 32)));
            wort = _mm512_mask_mov_epi64(wort, treffer, neu);
            _mm512_storeu_si512(worte + i, _mm512_mask_mov_epi64(schwarz, drin, wort));
            // The rest one by one, in order, up to the first that fails.
            for (unsigned fehlt = static_cast<unsigned>(gut & ~treffer); fehlt; fehlt &= fehlt - 1) {
                const int l = __builtin_ctz(fehlt);
                if (l >= ende) break;
                if (!UmfaerbenGemerkt(worte[i + l], seite.hsvWinkel, a)) {
                    ende = l;
                    break;
                }
            }
        } else {
            _mm512_storeu_si512(worte + i, _mm512_mask_mov_epi64(schwarz, drin, wort));
        }
        if (ende < 8 && i + ende < anzahl) return i + ende;
    }
    return anzahl;
}

// The figure points of a run as the geometry and colour steps read them, eight at a time:
// X, Y and colour number as doubles, the colour number, the low four status bits, and the
// address of each colour's row on the first output (`leer` where there is none), padded with
// zeros to a multiple of eight.
ZIEL void Einlesen(const LaserPoint* punkte, int anzahl, const Seite& seite, const double* vorZeilen, double* xs,
                   double* ys, double* farben, int32_t* farbe, uint8_t* status, const void** vorladen,
                   const void* leer) {
    static_assert(sizeof(LaserPoint) == 12 && offsetof(LaserPoint, Y) == 2 && offsetof(LaserPoint, Farbe) == 4 &&
                  offsetof(LaserPoint, Status) == 8);
    // Dword 3k of eight points is point k's X and Y, 3k + 1 its colour, 3k + 2 its status byte.
    const __m512i felder = _mm512_setr_epi32(0, 3, 6, 9, 12, 15, 18, 21, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m512i eins = _mm512_set1_epi32(1);
    const __m256i unter = _mm256_set1_epi32(static_cast<int32_t>(seite.farbUntergrenze));
    const __m256i ober = _mm256_set1_epi32(static_cast<int32_t>(seite.farbObergrenze));
    const __m512i basis = _mm512_set1_epi64(reinterpret_cast<int64_t>(vorZeilen));
    const __m512i leerV = _mm512_set1_epi64(reinterpret_cast<int64_t>(leer));
    for (int i = 0; i < anzahl; i += 8) {
        const int n = std::min(anzahl - i, 8);
        const __mmask8 m = static_cast<__mmask8>((1u << n) - 1);
        // The points' 3 n dwords in two registers, nothing read past the last point.
        const int* b = reinterpret_cast<const int*>(punkte + i);
        const __m512i a = _mm512_maskz_loadu_epi32(static_cast<__mmask16>(n >= 6 ? 0xFFFF : (1u << (3 * n)) - 1), b);
        const __m512i c = _mm512_maskz_loadu_epi32(static_cast<__mmask16>(n > 5 ? (1u << (3 * n - 16)) - 1 : 0), b + 16);
        const __m256i xy = _mm512_castsi512_si256(_mm512_permutex2var_epi32(a, felder, c));
        const __m256i f = _mm512_castsi512_si256(_mm512_permutex2var_epi32(a, _mm512_add_epi32(felder, eins), c));
        const __m256i st = _mm512_castsi512_si256(
            _mm512_permutex2var_epi32(a, _mm512_add_epi32(felder, _mm512_add_epi32(eins, eins)), c));
        _mm512_storeu_pd(xs + i, _mm512_cvtepi32_pd(_mm256_srai_epi32(_mm256_slli_epi32(xy, 16), 16)));
        _mm512_storeu_pd(ys + i, _mm512_cvtepi32_pd(_mm256_srai_epi32(xy, 16)));
        _mm512_storeu_pd(farben + i, _mm512_cvtepi32_pd(f));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(farbe + i), f);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(status + i),
                         _mm256_cvtepi32_epi8(_mm256_and_si256(st, _mm256_set1_epi32(15))));
        const __mmask8 drin = vorZeilen ? static_cast<__mmask8>(_mm256_cmpge_epi32_mask(f, unter) &
                                                                _mm256_cmple_epi32_mask(f, ober) & m)
                                        : 0;
        const __m512i adresse =
            _mm512_add_epi64(basis, _mm512_mullo_epi64(_mm512_cvtepi32_epi64(f), _mm512_set1_epi64(24)));
        _mm512_storeu_si512(vorladen + i, _mm512_mask_mov_epi64(leerV, drin, adresse));
    }
}

// The first of points 0 … anzahl − 1 whose X or Y is not a number (zahlen 0), or anzahl.
ZIEL int ErsteOhneZahl(const int64_t* zahlen, int anzahl) {
    for (int i = 0; i < anzahl; i += 8) {
        const __mmask8 m = static_cast<__mmask8>(anzahl - i >= 8 ? 0xFF : (1u << (anzahl - i)) - 1);
        const __mmask8 null = _mm512_mask_cmpeq_epi64_mask(m, _mm512_loadu_si512(zahlen + i), _mm512_setzero_si512());
        if (null) return i + __builtin_ctz(null);
    }
    return anzahl;
}

// Appends points i … i + 7 of the run to a list as Schreiben does, when none of them is
// clamped or carries dark points; false (nothing written) otherwise.
ZIEL bool AchtSchreiben(OutputPoint* ziel, const int32_t* xr, const int32_t* yr, const int64_t* geklemmt,
                        const double* sicht, const uint64_t* worte, uint64_t schwarz, const uint8_t* status,
                        const uint64_t* flags) {
    const __m512i k = _mm512_loadu_si512(geklemmt);
    if (_mm512_test_epi64_mask(k, k)) return false;
    const __m512i lage = _mm512_or_si512(
        _mm512_cvtepu32_epi64(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(xr))),
        _mm512_slli_epi64(_mm512_cvtepu32_epi64(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(yr))), 32));
    const __mmask8 an = _mm512_cmp_pd_mask(_mm512_loadu_pd(sicht), _mm512_setzero_pd(), _CMP_NEQ_UQ);
    const __m512i farbe =
        _mm512_mask_mov_epi64(_mm512_set1_epi64(static_cast<int64_t>(schwarz)), an, _mm512_loadu_si512(worte));
    const __m512i st = _mm512_cvtepu8_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(status)));
    const __m512i fl = _mm512_permutex2var_epi64(_mm512_loadu_si512(flags), st, _mm512_loadu_si512(flags + 8));
    // Three words per point: position, levels, flags; eight points in three registers.
    // Index 0 … 7 picks from the first source, 8 … 15 from the second.
    const __m512i i0 = _mm512_set_epi64(10, 2, 0, 9, 1, 0, 8, 0), i1 = _mm512_set_epi64(5, 0, 12, 4, 0, 11, 3, 0);
    const __m512i i2 = _mm512_set_epi64(0, 15, 7, 0, 14, 6, 0, 13);
    // Words from `lage` (0 … 7) and `farbe` (8 … 15), then the flags words put in their places.
    char* z = reinterpret_cast<char*>(ziel);
    _mm512_storeu_si512(z, _mm512_mask_permutexvar_epi64(_mm512_permutex2var_epi64(lage, i0, farbe), 0b00100100,
                                                         _mm512_set_epi64(0, 0, 1, 0, 0, 0, 0, 0), fl));
    _mm512_storeu_si512(z + 64, _mm512_mask_permutexvar_epi64(_mm512_permutex2var_epi64(lage, i1, farbe),
                                                              0b01001001, _mm512_set_epi64(0, 4, 0, 0, 3, 0, 0, 2), fl));
    _mm512_storeu_si512(z + 128, _mm512_mask_permutexvar_epi64(_mm512_permutex2var_epi64(lage, i2, farbe),
                                                               0b10010010, _mm512_set_epi64(7, 0, 0, 6, 0, 0, 5, 0), fl));
    return true;
}
#undef ZIEL
} // namespace avx512
#pragma GCC diagnostic pop

inline void Vorladen(const Seite& seite, const Ausgabe& a, long farbe) {
    if (farbe >= seite.farbUntergrenze && farbe <= seite.farbObergrenze)
        __builtin_prefetch(AusgabeFarbtabelle.Zeile(a.o, farbe));
}

// Renders points p, p+1, … of the track's current copy in runs; returns the first point it
// did not render (spur.n + 1 when it rendered them all), which the per-point path takes.
long Lauf(const Seite& seite, const Spur& spur, long p) {
    // The mixing outputs read the uncorrected table by colour and channel.
    Rohtabelle roh;
    if (Farbtabelle.LBound(2) <= 0 && Farbtabelle.UBound(2) >= 2) {
        roh.werte = Farbtabelle.data();
        roh.farbe0 = Farbtabelle.LBound(1);
        roh.kanal0 = Farbtabelle.LBound(2);
        roh.spalte = static_cast<long>(Farbtabelle.Count(1));
    }
    // The flags of a point depend on the low four status bits only.
    uint64_t flags[16];
    for (int status = 0; status < 16; ++status) {
        OutputPoint v;
        v.Farbwechsel = !spur.soft && spur.eck && status % 4 > 1;
        v.Strecke = status % 8 <= 3;
        v.Ecke = status % 2 == 1 && spur.eck;
        v.Text = status % 16 > 7;
        v.SoftColor = spur.soft;
        std::memcpy(&flags[status], reinterpret_cast<const char*>(&v) + 16, 8);
    }
    uint64_t dunkelFlags;
    {
        OutputPoint dunkel;
        dunkel.Strecke = true;
        std::memcpy(&dunkelFlags, reinterpret_cast<const char*>(&dunkel) + 16, 8);
    }
    const LaserPoint* punkte = spur.punkte->data() - spur.punkte->LBound();

    alignas(64) double xs[kLauf], ys[kLauf], farben[kLauf], sicht[kLauf];
    alignas(64) int64_t zahlen[kLauf], geklemmt[kLauf];
    alignas(64) int32_t xOrte[kLauf], yOrte[kLauf];
    int32_t farbe[kLauf];
    uint8_t status[kLauf];
    uint64_t farbWorte[16][kLauf];
    const void* vorladen[kLauf];
    // Rows of the first output's colours (row f at vorZeilen + 3 f), fetched during the geometry.
    const bool breit = geometrieWahl.N == 8;
    const double* vorZeilen =
        seite.ausgaben[0].alleFarben ? AusgabeFarbtabelle.Zeile(seite.ausgaben[0].o, 0) : nullptr;

    while (p <= spur.n) {
        const int voll = static_cast<int>(std::min<long>(kLauf, spur.n - p + 1));
        int anzahl = voll;
        // Room for the run on every list; a list about to overflow takes the per-point path,
        // which drops and reports as the rules say.
        for (int k = 0; k < seite.anzahl; ++k) {
            const Ausgabe& a = seite.ausgaben[k];
            if (!a.schwarzGueltig) return p;
            const long dazu = anzahl + (p == 1 ? a.startZahl : 0) + (p + anzahl - 1 == spur.n ? a.endZahl : 0);
            if (OutputPointCount(a.o) + dazu > OutputPointTabelle::kObergrenze) return p;
        }
        if (breit)
            avx512::Einlesen(punkte + p, anzahl, seite, vorZeilen, xs, ys, farben, farbe, status, vorladen, xs);
        for (int i = 0; i < anzahl && !breit; ++i) {
            const LaserPoint& lp = punkte[p + i];
            xs[i] = lp.X;
            ys[i] = lp.Y;
            const long f = lp.Farbe;
            farbe[i] = lp.Farbe;
            farben[i] = lp.Farbe;
            status[i] = static_cast<uint8_t>(lp.Status & 15);
            vorladen[i] = vorZeilen && f >= seite.farbUntergrenze && f <= seite.farbObergrenze
                              ? static_cast<const void*>(vorZeilen + 3 * f)
                              : xs;
        }
        for (int i = anzahl; i % kMaxBreite != 0; ++i)
            xs[i] = ys[i] = farben[i] = 0, vorladen[i] = xs, farbe[i] = 0, status[i] = 0;
        geometrieWahl.fn(spur, anzahl, xs, ys, farben, sicht, zahlen, vorladen);
        if (breit) anzahl = avx512::ErsteOhneZahl(zahlen, anzahl);
        for (int i = 0; i < anzahl && !breit; ++i)
            if (!zahlen[i]) {
                anzahl = i;
                break;
            }
        // Colours of every output first: the run ends before a point that fails anywhere.
        for (int k = 0; k < seite.anzahl; ++k) {
            const Ausgabe& a = seite.ausgaben[k];
            const bool umfaerben = seite.hsvWinkel > 0 || a.cymGrenze;
            const bool tabelle = a.alleFarben && spur.ungewichtet;
            uint64_t* worte = farbWorte[k];
            // Row of colour f: zeilen + 3 f.
            const double* zeilen = AusgabeFarbtabelle.Zeile(a.o, 0);
            // The rows lie scattered over the table: they are fetched a few points ahead.
            constexpr int kVoraus = 16;
            // (The first output's rows were fetched during the geometry.)
            if (breit && tabelle) {
                anzahl = avx512::Farbworte(seite, a, farbe, anzahl, umfaerben, zeilen, worte);
                continue;
            }
            const bool nachladen = tabelle && k > 0;
            if (nachladen)
                for (int i = 0; i < std::min(anzahl, kVoraus); ++i) Vorladen(seite, a, farbe[i]);
            for (int i = 0; i < anzahl; ++i) {
                const long f = farbe[i];
                if (f < seite.farbUntergrenze || f > seite.farbObergrenze) {
                    worte[i] = a.schwarz;  // no levels: as unlit
                    continue;
                }
                uint64_t wort;
                bool gut;
                if (tabelle) {
                    if (nachladen && i + kVoraus < anzahl) Vorladen(seite, a, farbe[i + kVoraus]);
                    gut = TabellenFarbe(zeilen + 3 * f, a.hellste, wort);
                } else {
                    Farbe4 c;
                    gut = Pegelwerte(seite, spur, a, f, roh, c);
                    c.I = Intensitaet(a, c.R, c.G, c.B);
                    wort = Farbwort(c);
                }
                if (!gut || (umfaerben && !UmfaerbenGemerkt(wort, seite.hsvWinkel, a))) {
                    anzahl = i;
                    break;
                }
                worte[i] = wort;
            }
        }
        for (int k = 0; k < seite.anzahl; ++k) {
            const Ausgabe& a = seite.ausgaben[k];
            const uint64_t* worte = farbWorte[k];
            const uint64_t schwarz = a.schwarz;
            int16_t& zaehler = OutputPointCount(a.o);
            long z = zaehler;
            OutputPoint* liste = a.liste;
            // Loop-invariant values in locals: the point stores may alias anything reached by
            // reference.
            const double gx = a.groesseX, gy = a.groesseY, p164 = spur.p164;
            const long startZahl = a.startZahl, endZahl = a.endZahl;
            const int erster = p == 1 ? 0 : -1;  // the frame's first and last point in this run
            const int letzter = spur.n - p < anzahl ? static_cast<int>(spur.n - p) : -1;
            geometrieWahl.orte(anzahl, xs, ys, gx, gy, xOrte, yOrte, geklemmt);
            for (int i = 0; i < anzahl; ++i) {
                if (breit && i + 8 <= anzahl && (erster < i || erster >= i + 8) && (letzter < i || letzter >= i + 8) &&
                    avx512::AchtSchreiben(liste + z + 1, xOrte + i, yOrte + i, geklemmt + i, sicht + i, worte + i, schwarz,
                                          status + i, flags)) {
                    z += 8;
                    i += 7;
                    continue;
                }
                double& vis = sicht[i];
                int32_t xr = xOrte[i], yr = yOrte[i];
                if (geklemmt[i]) [[unlikely]] {
                    double Xo = xs[i] * gx, Yo = ys[i] * gy;
                    if (Xo > 32767) Xo = 32767, vis = std::clamp(Runde(vis * p164), 0.0, 1.0);
                    if (Xo < -32768) Xo = -32768, vis = std::clamp(Runde(vis * p164), 0.0, 1.0);
                    if (Yo > 32767) Yo = 32767, vis = std::clamp(Runde(vis * p164), 0.0, 1.0);
                    if (Yo < -32768) Yo = -32768, vis = std::clamp(Runde(vis * p164), 0.0, 1.0);
                    xr = static_cast<int32_t>(RundeKurz(Xo)), yr = static_cast<int32_t>(RundeKurz(Yo));
                }
                if (i == erster) [[unlikely]]
                    for (long d = 0; d < startZahl; ++d) Schreiben(liste + ++z, xr, yr, 0, dunkelFlags);
                Schreiben(liste + ++z, xr, yr, vis != 0 ? worte[i] : schwarz, flags[status[i]]);
                if (i == letzter) [[unlikely]]
                    for (long d = 0; d < endZahl; ++d) Schreiben(liste + ++z, xr, yr, 0, dunkelFlags);
            }
            zaehler = static_cast<int16_t>(z);
        }
        p += anzahl;
        punkteImLauf += anzahl;
        if (anzahl < voll) return p;  // the point that failed
    }
    return p;
}

// Whether the bulk path may take this track's points: the visibility factor must keep vis at
// 0 or 1 (it does for every number), the points must start at index 1 or below.
bool LaufMoeglich(const Seite& seite, const Spur& spur) {
    if (nurEinzelpunkte || !std::isfinite(spur.p164)) return false;
    if (geometrieWahl.fn == nullptr) geometrieWahl = GeometrieFuer(kMaxBreite);
    if (spur.punkte->LBound() > 1) return false;
    for (int k = 0; k < seite.anzahl; ++k) {
        const Ausgabe& a = seite.ausgaben[k];
        if (!std::isfinite(a.groesseX) || !std::isfinite(a.groesseY)) return false;
    }
    return true;
}

} // namespace

void SetzeEinzelpunktPfad(bool einzeln) { nurEinzelpunkte = einzeln; }
int SetzeGeometrieBreite(int punkte) {
    geometrieWahl = GeometrieFuer(punkte);
    return geometrieWahl.N;
}
long PunkteImLauf() { return punkteImLauf; }
bool TeilenWieGeometrie(int breite, const double* x, double* ergebnis, long anzahl, double d) {
    const GeometrieWahl w = GeometrieFuer(breite);
    if (w.N != breite) return false;
    for (long i = 0; i < anzahl; i += w.N) {
        alignas(64) double ein[kMaxBreite] = {}, aus[kMaxBreite];
        const long n = std::min<long>(w.N, anzahl - i);
        std::copy_n(x + i, n, ein);
        (w.N == 8 ? avx512::TeilenN : w.N == 4 ? avx::TeilenN : sse2::TeilenN)(ein, aus, d);
        std::copy_n(aus, n, ergebnis + i);
    }
    return true;
}

void FrmHaupt::AusgabeRoutiene(int16_t SpurSeiteOUT) {
    rt::ErrorTrap& trap = Fehlerfalle();
    trap.Run([&] {
        const long s = SpurSeiteOUT;
        if (s < 0 || s > 15) throw vb::VbError(vb::ErrSubscriptOutOfRange);

        Seite seite;
        Ausgabe* ausgaben = seite.ausgaben;
        int& anzahlAusgaben = seite.anzahl;
        for (long o = 0; o <= 15; ++o) {
            if (!SideRouting(o, s)) continue;
            Ausgabe& a = ausgaben[anzahlAusgaben++];
            a.o = o;
            a.liste = OutputPoints.Liste(o);
            a.groesseX = Geometriekorrektur(o).ShowGroeseX;
            a.groesseY = Geometriekorrektur(o).ShowGroeseY;
            a.alleFarben = Steigung(o, 0) * Steigung(o, 1) * Steigung(o, 2) > 0;
            for (int c = 0; c <= 2; ++c) {
                a.vorhanden[c] = Steigung(o, c) > 0;
                a.fehlt[c] = Steigung(o, c) == 0;
                a.offset[c] = Offset(o, c);
            }
            a.hellste = IntensitaetGleichHellsteFarbe(o);
            const int16_t M = MaximalCYMPower(o);
            a.M = M;
            a.cymGrenze = M != 765;
            // Outside 0 … 765 the limit could only brighten beyond a byte: kept within.
            a.F = std::clamp(M == 0 ? 0.0 : 1 / (765.0 / M), 0.0, 1.0);
            a.startPunkte = std::min(MinimumFrameStartPunkte(o), kMaxDunkelPunkte);
            a.endPunkte = std::min(MinimumFrameEndPunkte(o), kMaxDunkelPunkte);
        }
        const auto alleVoll = [&] {
            for (int k = 0; k < anzahlAusgaben; ++k)
                if (OutputPointCount(ausgaben[k].o) < OutputPointTabelle::kObergrenze) return false;
            return true;
        };
        seite.farbObergrenze = std::min(Farbtabelle.UBound(1), AusgabeFarbtabelleTabelle::kFarbObergrenze);
        seite.farbUntergrenze = std::max(Farbtabelle.LBound(1), AusgabeFarbtabelleTabelle::kFarbUntergrenze);
        seite.hsvWinkel = LiveShowHSVWinkel;
        for (int k = 0; k < anzahlAusgaben; ++k) {
            Ausgabe& a = ausgaben[k];
            a.startZahl = DunkelZahl(a.startPunkte);
            a.endZahl = DunkelZahl(a.endPunkte);
            a.umfaerbNummer = UmfaerbNummer(seite.hsvWinkel, a.M);
            // An unlit point: no levels, no intensity, then hue shift and limit as for any.
            a.schwarzGueltig = UmfaerbenGemerkt(a.schwarz, seite.hsvWinkel, a);
        }
        bool verlassen = false;

        for (long t = 3 * s; t <= 3 * s + 2 && !verlassen; ++t) {
            AktuelleSpur = static_cast<int16_t>(t);
            TrackState& ts = Tracks(t);
            if (ts.Figur == -1) continue;
            if (ts.Figur < Figures.LBound() || ts.Figur > Figures.UBound()) continue;
            const Figure& figur = Figures(ts.Figur);
            const auto P = [&](long k) { return figur.Params(k); };
            OptimiceEckpunkte = P(398) != 0;
            Softcolor = P(397) != 0;
            const int16_t n = Funktion_Punktzahl(ts.Figur, ts.Frame);
            if (n <= 0) continue;
            if (anzahlAusgaben == 0) continue;  // nothing would be appended

            // Effect values, parameters and angles of this track.
            Spur spur;
            spur.punkte = &figur.Frames(ts.Frame).Punkte;
            spur.n = n;
            double* V = spur.V;
            for (int k = 0; k <= 16; ++k) V[k] = TrackEffects(t, k);
            spur.D = SpurPerspektive(t);
            spur.p164 = P(164), spur.p167 = P(167), spur.p180 = P(180), spur.p181 = P(181), spur.p182 = P(182);
            spur.p183 = P(183), spur.p184 = P(184), spur.p185 = P(185), spur.p186 = P(186);
            spur.drehen = V[1] != 0;
            spur.cosA = std::cos(V[1] * kGradInRad), spur.sinA = std::sin(V[1] * kGradInRad);
            spur.drehX = V[9] * H, spur.drehY = V[10] * H;
            spur.stauchX = V[7] * H, spur.stauchY = V[8] * H;
            spur.schiebX = 2 * H * V[11], spur.schiebY = 2 * H * V[12];
            spur.cosZ = std::cos(V[16] * kGradInRad), spur.sinZ = std::sin(V[16] * kGradInRad);
            spur.cosX = std::cos(V[14] * kGradInRad), spur.sinX = std::sin(V[14] * kGradInRad);
            spur.cosY = std::cos(V[15] * kGradInRad), spur.sinY = std::sin(V[15] * kGradInRad);
            for (int c = 0; c <= 2; ++c) spur.w[c] = (V[4 + c] + 1) / 2;
            spur.ungewichtet = spur.w[0] * spur.w[1] * spur.w[2] == 1;
            const double kopienX = std::min(spur.p180, kMaxKopien), kopienY = std::min(spur.p181, kMaxKopien);
            spur.eck = OptimiceEckpunkte, spur.soft = Softcolor;
            const bool lauf = LaufMoeglich(seite, spur);

            int i = 1, j = 1;
            for (;;) {
                KopiePlatz(spur.p180, i, spur.vzX, spur.vsX);
                KopiePlatz(spur.p181, j, spur.vzY, spur.vsY);
                for (long p = 1; p <= n && !verlassen; ++p) {
                    if (lauf) {
                        p = Lauf(seite, spur, p);
                        if (p > n) break;
                    }
                    if (!trap.Step([&] { EinPunkt(seite, spur, p); })) verlassen = true;
                }
                if (verlassen || alleVoll()) break;
                // The next copy: along X first, then the next row along Y.
                bool naechste = false;
                if (kopienX > 1 && ++i <= kopienX) {
                    naechste = true;
                } else if (kopienY > 1 && ++j <= kopienY) {
                    i = 1;
                    naechste = true;
                }
                if (!naechste) break;
                // A dark copy-link point: the previous point of each list, unlit.
                for (int k = 0; k < anzahlAusgaben; ++k) {
                    const Ausgabe& a = ausgaben[k];
                    OutputPoint verbindung = a.liste[OutputPointCount(a.o)];
                    verbindung.R = verbindung.G = verbindung.B = verbindung.I = 0;
                    Anhaengen(a, verbindung);
                }
            }
        }
        AktuelleSpur = static_cast<int16_t>(3 * s + 3);
        if (verlassen) return;
        const int32_t maske = vb::CLng(SpurStrahlSchalter(3 * s));
        for (int k = 0; k < anzahlAusgaben; ++k) TtlWunsch(ausgaben[k].o) |= maske;
    });
}
