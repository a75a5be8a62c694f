// The figure clean-up: one frame of the edited figure loses the points that cost scan time
// and draw nothing new (repeats, points inside a straight run of one colour), and the points
// that stay get the output hints of their status: 1 where the path turns sharply, 2 where the
// visible colour changes.
//
// ReinigeFigur and ReinigeFigur_MittelGut build each step's result in the frame clipboard
// (which keeps it afterwards) and copy it into the frame, so the frame always holds a whole
// point list. They have no trap of their own: an error reaches the calling command's trap.
#include "editor/core/ShowData.h"
#include "editor/core/Winkelfunktionen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

// The rules that tell the two clipboard variants apart.
struct ReinigungsRegeln {
    double geradeUnter;      // a turn below this is a straight-run candidate (degrees)
    double eckeUeber;        // a turn above this sets the corner bit
    bool nullVektorBehalten; // a point with a zero-length segment stays, status 0
    bool farbeDesNaechsten;  // dropping also needs the next point's colour number
};
constexpr ReinigungsRegeln kReinigenStandard{5, 45, true, true};
constexpr ReinigungsRegeln kReinigenMittelGut{10, 20, false, false};

constexpr uint8_t kEckBit = 1, kFarbwechselBit = 2, kBeideHinweise = 3;

vb::VBArray<LaserPoint>& ReinigungsPunkte(int16_t figur, int32_t frame) { return Figures(figur).Frames(frame).Punkte; }

bool GleicherPunkt(const LaserPoint& a, const LaserPoint& b) { return a.X == b.X && a.Y == b.Y && a.Farbe == b.Farbe; }

LaserPoint MitStatus(LaserPoint p, uint8_t status) {
    p.Status = status;
    return p;
}

// The clipboard becomes one frame holding `punkte`; the frame gets a copy of its own.
void ReinigungAblegen(vb::VBArray<LaserPoint>&& punkte, int16_t figur, int32_t frame) {
    vb::VBArray<FigureFrame> ablage(0, 0);
    ablage(0).Punkte = std::move(punkte);
    FrameZwischenablage = std::move(ablage);
    ReinigungsPunkte(figur, frame) = FrameZwischenablage(0).Punkte;
}

// Step 1: a point equal to its predecessor goes, except the last one.
void WiederholungenEntfernen(int16_t figur, int32_t frame) {
    const vb::VBArray<LaserPoint>& p = ReinigungsPunkte(figur, frame);
    const long u = p.UBound();
    if (u < 1) return;
    vb::VBArray<LaserPoint> neu(0, u);
    long k = 0;
    neu(0) = p(0);
    for (long i = 1; i <= u - 1; ++i)
        if (!GleicherPunkt(p(i), p(i - 1))) neu(++k) = p(i);
    neu(++k) = p(u);
    neu.ReDimPreserve(0, k);
    ReinigungAblegen(std::move(neu), figur, frame);
    rt::DoEvents();
}

// Step 2: points inside a straight run of one colour go; the turn at every point that stays
// decides its corner bit. The turn is the plain difference of the two directions, so a run
// crossing straight up (359.43° to 0.57°) counts as a turn of 358.85°.
void GeradenEntfernen(int16_t figur, int32_t frame, const ReinigungsRegeln& r) {
    const vb::VBArray<LaserPoint>& p = ReinigungsPunkte(figur, frame);
    const long u = p.UBound();
    if (u < 2) return;
    vb::VBArray<LaserPoint> neu(0, u);
    long k = 0;
    neu(0) = MitStatus(p(0), kBeideHinweise);
    for (long i = 1; i <= u - 1; ++i) {
        const LaserPoint& L = neu(k);
        const LaserPoint& P = p(i);
        const LaserPoint& N = p(i + 1);
        const int32_t ex = P.X - L.X, ey = P.Y - L.Y;
        const int32_t ax = N.X - P.X, ay = N.Y - P.Y;
        const double wende =
            std::abs(Winkelfunktionen::LinienWinkel(0, 0, ex, ey) - Winkelfunktionen::LinienWinkel(0, 0, ax, ay));
        const bool nullVektor = (ex == 0 && ey == 0) || (ax == 0 && ay == 0);
        if (r.nullVektorBehalten && nullVektor) {
            neu(++k) = MitStatus(P, 0);
        } else if (wende >= r.geradeUnter) {
            neu(++k) = MitStatus(P, wende > r.eckeUeber ? kEckBit : 0);
        } else if (P.Farbe == L.Farbe && (!r.farbeDesNaechsten || P.Farbe == N.Farbe)) {
            continue;
        } else {
            neu(++k) = MitStatus(P, 0);
        }
    }
    neu(++k) = MitStatus(p(u), kBeideHinweise);
    neu.ReDimPreserve(0, k);
    // Stored before window events run: nothing may change the clipboard between the two.
    ReinigungAblegen(std::move(neu), figur, frame);
    rt::DoEvents();
}

// A colour's class per channel: the level divided by 100, rounded half to even (0 for 0 …
// 50, 1 for 51 … 149, 2 for 150 … 250, 3 above). A colour number without a table entry has
// class 0 in every channel.
struct FarbKlassen {
    int16_t k[3] = {0, 0, 0};
    bool operator==(const FarbKlassen&) const = default;
};
FarbKlassen KlassenVon(int32_t farbe) {
    FarbKlassen c;
    if (farbe < Farbtabelle.LBound(1) || farbe > Farbtabelle.UBound(1)) return c;
    for (int kanal = 0; kanal <= 2; ++kanal) c.k[kanal] = vb::CInt(Farbtabelle(farbe, kanal) / 100);
    return c;
}

// Step 3: the colour-change bit where the class changes; both ends get both hints.
void FarbwechselMarkieren(int16_t figur, int32_t frame) {
    vb::VBArray<LaserPoint>& p = ReinigungsPunkte(figur, frame);
    const long n = p.UBound();
    FarbKlassen vorher = KlassenVon(p(0).Farbe);
    for (long i = 1; i <= n; ++i) {
        const FarbKlassen jetzt = KlassenVon(p(i).Farbe);
        if (!(jetzt == vorher)) p(i).Status |= kFarbwechselBit;
        vorher = jetzt;
    }
    p(0).Status = kBeideHinweise;
    p(n).Status = kBeideHinweise;
    rt::DoEvents();
}

void Reinigen(const ReinigungsRegeln& r) {
    // Read once: a change of the current frame meanwhile does not redirect the clean-up.
    const int16_t figur = Tracks(EditorSpur).Figur;
    const int32_t frame = Tracks(EditorSpur).Frame;
    WiederholungenEntfernen(figur, frame);
    GeradenEntfernen(figur, frame, r);
    FarbwechselMarkieren(figur, frame);
}

// ReinigeFigur_alt's straight-run test: the steps to and from P(k) in units of 1000, each
// rounded half to even, are equal, or have equal slopes.
bool AltGeradeKandidat(const LaserPoint& a, const LaserPoint& b, const LaserPoint& c) {
    const auto tausendstel = [](int16_t zu, int16_t von) { return vb::CInt(0.001 * zu - 0.001 * von); };
    const int16_t dx1 = tausendstel(b.X, a.X), dy1 = tausendstel(b.Y, a.Y);
    const int16_t dx2 = tausendstel(c.X, b.X), dy2 = tausendstel(c.Y, b.Y);
    if (dy1 == 0 && dy2 == 0) return dx1 == dx2;
    if (dy1 != 0 && dy2 != 0) return static_cast<double>(dx1) / dy1 == static_cast<double>(dx2) / dy2;
    return false;
}

// Removes P(k) of the frame's own array.
void AltEntfernen(vb::VBArray<LaserPoint>& p, long k) {
    const long u = p.UBound();
    for (long j = k; j < u; ++j) p(j) = p(j + 1);
    p.ReDimPreserve(p.LBound(), u - 1);
}

} // namespace

void FrmHaupt::ReinigeFigur() { Reinigen(kReinigenStandard); }

void FrmHaupt::ReinigeFigur_MittelGut() { Reinigen(kReinigenMittelGut); }

void FrmHaupt::ReinigeFigur_alt() {
    rt::ErrorTrap trap("ReinigeFigur", "frmHaupt");
    trap.Short(" in frmHaupt ReinigeFigur");
    int16_t figur = 0;
    int32_t frame = 0;
    long u = 0;
    const auto letzterPunkt = [&] { u = Funktion_Punktzahl(figur, frame); };
    trap.Step([&] {
        figur = Tracks(EditorSpur).Figur;
        frame = Tracks(EditorSpur).Frame;
    });
    // Starting a step again at k = 1 after a removal finds what going on from the point
    // before does: the points further back are compared with the same neighbours as before.
    trap.Step(letzterPunkt);
    trap.Step([&] {
        vb::VBArray<LaserPoint>& p = ReinigungsPunkte(figur, frame);
        for (long k = 1; k <= u;) {
            if (GleicherPunkt(p(k), p(k - 1))) {
                AltEntfernen(p, k);
                --u;
            } else {
                ++k;
            }
        }
    });
    trap.Step(letzterPunkt);
    trap.Step([&] {
        vb::VBArray<LaserPoint>& p = ReinigungsPunkte(figur, frame);
        for (long k = 1; k <= u - 1;) {
            const LaserPoint &a = p(k - 1), &b = p(k), &c = p(k + 1);
            if (AltGeradeKandidat(a, b, c) && b.Farbe == a.Farbe && b.Farbe == c.Farbe) {
                AltEntfernen(p, k);
                --u;
                k = std::max(1L, k - 1);
            } else {
                ++k;
            }
        }
    });
    trap.Step([] { rt::DoEvents(); });
    trap.Step([&] {
        vb::VBArray<LaserPoint>& p = ReinigungsPunkte(figur, frame);
        for (long i = p.LBound(); i <= p.UBound(); ++i) p(i).Status = kBeideHinweise;
    });
    trap.Step([] { rt::DoEvents(); });
}
