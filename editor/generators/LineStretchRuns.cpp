// The line-stretch tool's routines: the segment method (StreckeIn, StreckeOut), the whole-frame
// method (LineIn, LineOut) and the point-count equalising of the all-frames option.
//
// Every output point goes through the point appender with both flags; right after it the new
// point takes the Status of the source point being visited. The source frame is copied before
// a step appends anything: the source may be the working figure itself, whose frames move as
// they grow.
#include "editor/core/ProgressWindow.h"
#include "editor/core/ShowData.h"
#include "editor/generators/QDB_Import_Export.h"
#include "editor/generators/frmLineStrech.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The RGB value of colour number c from Farbtabelle, each channel rounded (halves to even). A
// number outside the table gives black.
int32_t StrechRGB(int32_t c) {
    if (c < Farbtabelle.LBound(1) || c > Farbtabelle.UBound(1)) return 0;
    auto kanal = [c](int k) {
        return static_cast<int32_t>(std::clamp(std::nearbyint(Farbtabelle(c, k)), 0.0, 255.0));
    };
    return kanal(0) + 256 * kanal(1) + 65536 * kanal(2);
}

// Appends one point to frame `frame` of the working figure with the source point's Status.
void StrechAnhaengen(int16_t x, int16_t y, int32_t rgb, long frame, uint8_t status) {
    static const bool wahr = true;
    if (frame < 0 || frame > 32767) throw vb::VbError(vb::ErrOverflow);
    QDB_Import_Export::PunktAnhaengen(x, y, rgb, static_cast<int16_t>(frame), wahr, wahr);
    vb::VBArray<LaserPoint>& punkte = Figures(0).Frames(frame).Punkte;
    punkte(punkte.UBound()).Status = status;
}

// The points 0 … m of frame f of figure F, copied; false when there is no such frame. m comes
// from Funktion_Punktzahl, which lowers f to the figure's last frame.
bool StrechQuelleLesen(int16_t F, int32_t& f, std::vector<LaserPoint>& punkte, long& m) {
    int16_t figur = F;
    m = frmHaupt.Funktion_Punktzahl(figur, f);
    punkte.clear();
    if (F < Figures.LBound() || F > Figures.UBound()) return false;
    const vb::VBArray<FigureFrame>& frames = Figures(F).Frames;
    if (!frames.IsDimensioned() || f < frames.LBound() || f > frames.UBound()) return false;
    const vb::VBArray<LaserPoint>& quelle = frames(f).Punkte;
    if (!quelle.IsDimensioned() || quelle.LBound() != 0) return false;
    m = std::min<long>(m, quelle.UBound());
    punkte.assign(quelle.begin(), quelle.begin() + (m + 1));
    return true;
}

double StrechAbstand(const LaserPoint& a, const LaserPoint& b) {
    const double dx = static_cast<double>(b.X) - a.X, dy = static_cast<double>(b.Y) - a.Y;
    return std::sqrt(dx * dx + dy * dy);
}

// The nearest whole number, halves to even, as an int16 coordinate (overflow raises 6).
int16_t StrechKoordinate(double v) { return vb::CInt(v); }

} // namespace

// ---- segment method -------------------------------------------------------------------------

void FrmLineStrech::StreckeIn(const bool& Ansteigend) { StreckeLaufen(Ansteigend, false); }
void FrmLineStrech::StreckeOut(const bool& Ansteigend) { StreckeLaufen(Ansteigend, true); }

void FrmLineStrech::StreckeLaufen(bool auf, bool out) {
    const double T = vb::Val(txtTeilung(0).Text());
    if (T == 0) throw vb::VbError(vb::ErrDivisionByZero);
    const int16_t F = Tracks(EditorSpur).Figur;
    int32_t f = Tracks(EditorSpur).Frame;
    const double N = std::nearbyint(T);
    const long erster = out ? LineOutStartFrame : 0;
    if (N >= 0 && erster + N > 32767) throw vb::VbError(vb::ErrOverflow);

    std::vector<LaserPoint> q;
    long m = 0;
    for (long n = 0; n <= N; ++n) {
        if (optFramelauf.Value() == rt::vbChecked && F >= Figures.LBound() && F <= Figures.UBound()) {
            const long U = Figures(F).Frames.UBound();
            f = static_cast<int32_t>(std::floor(static_cast<double>(U * n) / T));
        }
        if (!StrechQuelleLesen(F, f, q, m)) continue;
        const long frame = erster + n;
        // Where the segment from p to k has grown to at step n (this order of operations
        // decides the halfway cases).
        auto ende = [&](int16_t p, int16_t k) {
            const double d = (0.01 * k - 0.01 * p) / T;
            return StrechKoordinate(p + n * (d / 0.01));
        };
        for (long i = 0; i <= m; ++i) {
            const long k = auf ? i : m - i;
            const LaserPoint& pk = q[static_cast<std::size_t>(k)];
            if (i == 0) {
                StrechAnhaengen(pk.X, pk.Y, out ? 0 : StrechRGB(pk.Farbe), frame, pk.Status);
                continue;
            }
            const long p = auf ? k - 1 : k + 1;
            const LaserPoint& pp = q[static_cast<std::size_t>(p)];
            // A segment takes the colour of its higher-numbered end in both directions.
            const int32_t c = q[static_cast<std::size_t>(std::max(k, p))].Farbe;
            if (c > 0) StrechAnhaengen(ende(pp.X, pk.X), ende(pp.Y, pk.Y), out ? 0 : StrechRGB(c), frame, pk.Status);
            StrechAnhaengen(pk.X, pk.Y, out ? StrechRGB(c) : 0, frame, pk.Status);
        }
    }
}

// ---- whole-frame method ---------------------------------------------------------------------

void FrmLineStrech::LineIn(const bool& Ansteigend) { LinieLaufen(Ansteigend, false); }
void FrmLineStrech::LineOut(const bool& Ansteigend) { LinieLaufen(Ansteigend, true); }

void FrmLineStrech::LinieLaufen(bool auf, bool out) {
    const int16_t F = Tracks(EditorSpur).Figur;
    const double V = vb::Val(txtTeilung(1).Text());
    const double T = V - 1;
    const double Tr = std::nearbyint(T);
    if (Tr < 0) return;
    if (Tr == 0) throw vb::VbError(vb::ErrDivisionByZero);
    const long erster = out ? LineOutStartFrame : 0;
    if (erster + Tr > 32767) throw vb::VbError(vb::ErrOverflow);
    // No figure on the track: nothing to walk, with or without the all-frames option.
    if (F < Figures.LBound() || F > Figures.UBound()) return;

    std::vector<LaserPoint> q;
    long N = 0;
    double schritt = 0;
    int32_t f = Tracks(EditorSpur).Frame;
    // N, the path length and the step of frame f.
    auto quelleMessen = [&] {
        StrechQuelleLesen(F, f, q, N);
        double L = 0;
        for (long i = 2; i <= N; ++i) L += StrechAbstand(q[static_cast<std::size_t>(i - 1)], q[static_cast<std::size_t>(i)]);
        const auto Lr = static_cast<int64_t>(std::nearbyint(L));
        schritt = static_cast<double>(Lr / static_cast<int64_t>(Tr));
    };
    if (optFramelauf.Value() != rt::vbChecked) quelleMessen();

    for (long k = 0; k <= Tr; ++k) {
        if (optFramelauf.Value() == rt::vbChecked) {
            const long letzter = Figures(F).Frames.UBound();
            f = static_cast<int32_t>(std::floor(static_cast<double>(letzter * k) / T));
            quelleMessen();
        }
        rt::DoEvents();
        Modul_Global::FortschrittAnzeigen(static_cast<double>(k), T, "");
        const double D = k * schritt;
        bool geschnitten = false;
        // The events may have changed the source: read its points again.
        if (F < Figures.LBound() || F > Figures.UBound()) return;
        if (!StrechQuelleLesen(F, f, q, N)) continue;
        const long frame = erster + k;

        double S = 0;
        for (long i = 0; i < N; ++i) {
            const long j = auf ? 1 + i : N - i;
            const LaserPoint& pj = q[static_cast<std::size_t>(j)];
            if (i == 0) {
                StrechAnhaengen(pj.X, pj.Y, out ? 0 : StrechRGB(pj.Farbe), frame, pj.Status);
                continue;
            }
            const long p = auf ? j - 1 : j + 1;
            const LaserPoint& pp = q[static_cast<std::size_t>(p)];
            const double d = StrechAbstand(pp, pj);
            S += d;
            // A piece takes the colour of its higher-numbered end in both directions.
            const int32_t farbe = StrechRGB(q[static_cast<std::size_t>(std::max(j, p))].Farbe);
            if (S < D) {
                StrechAnhaengen(pj.X, pj.Y, out ? 0 : farbe, frame, pj.Status);
            } else if (!geschnitten) {
                // The cut point at running length D on the piece from p to j.
                int16_t qx = pj.X, qy = pj.Y;
                const double e = S - D;
                if (e != 0) {
                    const double r = d / e;
                    qx = StrechKoordinate(pj.X - (static_cast<double>(pj.X) - pp.X) / r);
                    qy = StrechKoordinate(pj.Y - (static_cast<double>(pj.Y) - pp.Y) / r);
                }
                StrechAnhaengen(qx, qy, out ? 0 : farbe, frame, pj.Status);
                StrechAnhaengen(pj.X, pj.Y, out ? farbe : 0, frame, pj.Status);
                geschnitten = true;
            } else {
                StrechAnhaengen(pj.X, pj.Y, out ? farbe : 0, frame, pj.Status);
            }
        }
    }
}

// ---- point-count equalising -----------------------------------------------------------------

void FrmLineStrech::PunktzahlAngleichen(int16_t Figur) {
    vb::VBArray<FigureFrame>& frames = Figures(Figur).Frames;
    long M = 0;
    for (long i = frames.LBound(); i <= frames.UBound(); ++i) M = std::max(M, frames(i).Punkte.UBound());
    for (long i = frames.LBound(); i <= frames.UBound(); ++i) {
        vb::VBArray<LaserPoint>& P = frames(i).Punkte;
        for (long m = P.UBound(); m < M; ++m) {
            // The longest segment between points 1 … m; the first of equal ones; 1 when none
            // is longer than 0.
            long k = 1;
            double laengste = 0;
            for (long kk = 2; kk <= m; ++kk) {
                const double l = StrechAbstand(P(kk - 1), P(kk));
                if (l > laengste) {
                    laengste = l;
                    k = kk;
                }
            }
            P.ReDimPreserve(m + 1);
            // The old point k; in a frame of only its placeholder, the new empty last element.
            const LaserPoint alt = P(k);
            for (long v = m; v >= k; --v) P(v + 1) = P(v);
            LaserPoint neu = alt;
            neu.X = StrechKoordinate(0.5 * P(k - 1).X + 0.5 * alt.X);
            neu.Y = StrechKoordinate(0.5 * P(k - 1).Y + 0.5 * alt.Y);
            P(k) = neu;
        }
    }
}
