// The path optimiser: closes an output's point list, projects it through the output's
// geometry into device coordinates (in place) and walks it as a ring, emitting colour-change
// dwell, interpolation steps and corner dwell into the device conversion. Linear in the
// points emitted; nothing allocates, the sines and cosines are taken once per call.
#include "editor/library/IldaGlobals.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/options/frmFarbkorektur.h"
#include "editor/output/DeviceConversion.h"
#include "editor/output/GanzeZahl.h"
#include "editor/output/OutputPoints.h"
#include "editor/shell/frmHaupt.h"
#include "platform/diag/DebugLog.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/vb/VbError.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {

// v as a Long (nearest whole number, halves to the even neighbour) in `ziel`, or false when
// it is none (NaN, or beyond the Long range: the conversion instruction then gives INT64_MIN).
inline bool Long(double v, int64_t& ziel) {
    ziel = GanzeZahl(v);
    return ziel >= INT32_MIN && ziel <= INT32_MAX;
}

// The procedure's own trap: "Fehler # n in frmHaupt optimiceAusgabe" with Retry and Cancel.
// Cancel ends the program; Retry goes on with the statement after the failing one. Built only
// when an error happens: the walk must not pay for a trap per point.
[[gnu::cold, gnu::noinline]] void Melden(int nummer) {
    rt::ErrorTrap trap("optimiceAusgabe", "frmHaupt");
    trap.Short();
    trap.Run([nummer] { throw vb::VbError(nummer); });
}

// One assignment of a value converted to a Long: a value beyond the Long range (absurd size
// factors in a hand-edited settings file) is an overflow, and after Retry the target keeps
// what it held.
inline void AlsLong(int32_t& ziel, double v) {
    if (int64_t r; Long(v, r)) [[likely]]
        ziel = static_cast<int32_t>(r);
    else
        Melden(vb::ErrOverflow);
}

// The emitted points on their way to the device conversion, handed over a block at a time:
// the conversion then runs a whole block in registers instead of one call per point.
class Ausgabe {
public:
    void operator()(const GeraetePunkt& p) {
        if (w_ == p_ + kBlock) [[unlikely]]
            Leeren();
        *w_++ = p;
    }
    void operator()(double x, double y, double r, double g, double b, double i) { (*this)({x, y, r, g, b, i}); }
    // The same point `anzahl` times (the dwell points).
    void Mehrfach(const GeraetePunkt& p, double anzahl) {
        for (; anzahl > 0; --anzahl) (*this)(p);
    }
    // Converts what is waiting. Before anything that could show a message: the points
    // emitted before it are converted (and their messages shown) first.
    void Leeren() {
        if (w_ != p_) DeviceAuswahlBlock(p_, static_cast<std::size_t>(w_ - p_));
        w_ = p_;
    }

private:
    static constexpr std::size_t kBlock = 512;
    GeraetePunkt p_[kBlock];
    GeraetePunkt* w_ = p_;
};

inline GeraetePunkt Punkt(const OutputPoint& p) {
    return {static_cast<double>(p.X), static_cast<double>(p.Y), static_cast<double>(p.R),
            static_cast<double>(p.G), static_cast<double>(p.B), static_cast<double>(p.I)};
}

// floor(x) without the library call (a call through the PLT for every channel of every
// gradient step): truncation, one lower for negative fractions; whole values, NaN and
// magnitudes from 2^52 on (all whole) come back unchanged.
inline double Boden(double x) {
    if (!(std::fabs(x) < 4503599627370496.0)) return x;
    const double t = static_cast<double>(static_cast<int64_t>(x));
    if (t == x) return x;
    return t > x ? t - 1 : t;
}

// How often `for (double i = von; i <= bis; ++i)` runs, for a whole `von` (0 for a NaN).
inline double Durchlaeufe(double von, double bis) { return bis >= von ? Boden(bis - von) + 1 : 0; }

inline bool FarbeAnders(const OutputPoint& a, const OutputPoint& b) { return a.R != b.R || a.G != b.G || a.B != b.B; }

} // namespace

void FrmHaupt::optimiceAusgabe(int16_t& HardwareWegNr_fürOptimierungsparameter) {
    const long o = HardwareWegNr_fürOptimierungsparameter;
    if (o < 0 || o > kLetzterAusgabeWeg) return;
    OutputPoint* P = OutputPoints.Liste(o);
    long alt = OutputPointCount(o);
    if (alt < 0) alt = 0;
    // The closing point needs one slot; a full list gives up its last point for it.
    if (alt >= OutputPointTabelle::kObergrenze) alt = OutputPointTabelle::kObergrenze - 1;

    Ausgabe emit;

    // Closing the path.
    long s = 1;
    const long N = alt + 1;
    if (GoMitte(o) && !FarbkorrekturTestAktiv) {
        OutputPoint mitte{};
        mitte.Strecke = true;
        P[0] = mitte;
        mitte.Ecke = true;
        P[N] = mitte;
        s = 0;
    } else if (alt == 0) {
        // Nothing to close: one blanked point at the centre, not wherever an earlier pass
        // left slot 1.
        OutputPoint mitte{};
        mitte.Strecke = true;
        P[1] = mitte;
    } else {
        OutputPoint schluss{};
        schluss.X = P[1].X;
        schluss.Y = P[1].Y;
        schluss.Strecke = true;
        schluss.Farbwechsel = P[N - 1].Farbwechsel;
        P[N] = schluss;
    }
    const long letzter = (alt == 0 && s == 1) ? 1 : N;
    OutputPointCount(o) = static_cast<int16_t>(letzter);

    // Projection, in place.
    const ProjektorGeometrie& g = Geometriekorrektur(o);
    const double a = g.TrapezX * std::numbers::pi / 180;
    const double b = g.Drehung * std::numbers::pi / 180;
    const double c = g.TrapezY * std::numbers::pi / 180;
    const double sa = std::sin(-a), ca = std::cos(-a);
    const double sb = std::sin(-b), cb = std::cos(-b);
    const double sc = std::sin(-c), cc = std::cos(-c);
    const bool drehen = g.Drehung != 0 || g.TrapezX != 0 || g.TrapezY != 0;
    const bool decke = g.DeckenHoehe < 32767;
    const double vx = g.VerschiebenX * 32767, vy = g.VerschiebenY * 32767;
    for (long k = s; k <= letzter; ++k) {
        double x = P[k].X * g.GlobalGroesseX + vx;
        double y = P[k].Y * g.GlobalGroesseY + vy;
        if (decke && y > 0) {
            const double q = y / 32767;
            y -= q * q * (32767.0 - g.DeckenHoehe);
        }
        if (drehen) {
            double z = 0, t = x;
            x = cb * x - sb * y;
            y = sb * t + cb * y;
            t = z;
            z = cc * z - sc * y;
            y = sc * t + cc * y;
            t = x;
            x = ca * x + sa * z;
            z = -sa * t + ca * z;
        }
        AlsLong(P[k].X, x + 32767);
        AlsLong(P[k].Y, y + 32767);
    }

    // Walking the ring.
    // The length register of the moves: a length that is no Long leaves the last one in it.
    double strecke = 0;
    // Interpolation points left for this pass: no more than the list may hold. A tiny step
    // limit would otherwise cut one move into up to 10^5 points and a frame into millions;
    // past the budget a move takes fewer, longer steps (still ending on its point).
    double zwischenRest = OutputPointTabelle::kObergrenze;
    const double alteFarbe = OldPointColorCount(o), neueFarbe = NewPointColorCount(o);
    const double ecken = AdCornerPoints(o);
    const double LStrecke = MaxStreckenLaenge(o), LGeblankt = MaxStreckenLaengeGeblankt(o),
                 LSoft = MaxSoftColorAbstand(o), LText = MaxTextAbstand(o);
    for (long k = s; k <= letzter; ++k) {
        const long prev = k == s ? letzter : k - 1;
        const long next = k == letzter ? s : k + 1;
        const OutputPoint& pk = P[k];
        const OutputPoint& pp = P[prev];
        const GeraetePunkt gk = Punkt(pk);
        double cnt = 1;

        if (pk.Farbwechsel && FarbeAnders(pk, pp)) {
            // i = 0 … OldPointColorCount at the previous position in the new colour.
            const double anzahl = Durchlaeufe(0, alteFarbe);
            emit.Mehrfach({static_cast<double>(pp.X), static_cast<double>(pp.Y), gk.R, gk.G, gk.B, gk.I}, anzahl);
            cnt += anzahl;
        }

        double L = 4000;
        if (pk.Strecke) L = LStrecke;
        if (pk.I == 0) L = LGeblankt;
        if (pk.SoftColor) L = LSoft;
        if (pk.Text) L = LText;
        // A limit below 1 (a broken setting) means no interpolation rather than a division by 0.
        if (L >= 32767 || !(L >= 1)) {
            emit(gk);
        } else {
            const double ddx = static_cast<double>(pk.X) - pp.X, ddy = static_cast<double>(pk.Y) - pp.Y;
            if (int64_t laenge; Long(std::sqrt(ddx * ddx + ddy * ddy), laenge)) [[likely]]
                strecke = static_cast<double>(laenge);
            else {
                emit.Leeren();
                Melden(vb::ErrOverflow);
            }
            // Strecke / L lies within 0 … 2^31: the conversion gives the rounded value.
            double n = static_cast<double>(GanzeZahl(strecke / L));
            if (n - 1 > zwischenRest) {
                n = zwischenRest + 1;
                if (!InterpolationGekapptGemeldet) {
                    InterpolationGekapptGemeldet = true;
                    diag::Log("optimiceAusgabe: interpolation of output " + std::to_string(o) + " cut at " +
                              std::to_string(OutputPointTabelle::kObergrenze) +
                              " points per pass (step limit too small for the moves)");
                }
            }
            if (n >= 1) zwischenRest -= n - 1;
            if (n < 1) {
                emit(gk);
            } else {
                const double dX = (static_cast<double>(pp.X) - pk.X) / n, dY = (static_cast<double>(pp.Y) - pk.Y) / n;
                const double dR = (pp.R - pk.R) / n, dG = (pp.G - pk.G) / n, dB = (pp.B - pk.B) / n,
                             dI = (pp.I - pk.I) / n;
                for (double j = 1; j < n; ++j) {
                    if (pk.SoftColor)
                        emit(pp.X - dX * j, pp.Y - dY * j, Boden(pp.R - dR * j), Boden(pp.G - dG * j),
                             Boden(pp.B - dB * j), Boden(pp.I - dI * j));
                    else
                        emit(pp.X - dX * j, pp.Y - dY * j, gk.R, gk.G, gk.B, gk.I);
                }
                emit(gk);
            }
        }

        const OutputPoint& pn = P[next];
        if (pk.Farbwechsel && (FarbeAnders(pk, pn) || pk.I != pn.I)) {
            const double anzahl = Durchlaeufe(0, neueFarbe);
            emit.Mehrfach(gk, anzahl);
            cnt += anzahl;
        }
        if (pk.Ecke) emit.Mehrfach(gk, Durchlaeufe(cnt, ecken));
    }
    emit.Leeren();
}
