// The marked points of the edited frame: marking with the rectangle, moving and rotating the
// marked points, clearing and trimming the list, and "Select all Points".
#include "editor/canvas/PointSelection.h"

#include "editor/canvas/EditedFrame.h"
#include "editor/core/Freigabe.h"
#include "editor/core/ShowData.h"
#include "editor/core/Winkelfunktionen.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

bool cmdSelectAllBesetzt = false;

// The rectangle that strictly holds every 16-bit coordinate (100 beyond the range each way).
constexpr int32_t kAllesVon = -32868;
constexpr int32_t kAllesBis = 32867;
constexpr double kGradInRad = 0.017453292519943278;

vb::VBArray<LaserPoint>& BearbeiteterFrame() {
    const TrackState& spur = Tracks(EditorSpur);
    return Figures(spur.Figur).Frames(spur.Frame).Punkte;
}

int16_t Begrenzt(int64_t v) {
    return static_cast<int16_t>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX));
}

void Anzeige(bool markiert) { frmHaupt.optHand.SetBackColor(markiert ? kMarkiertFarbe : kUnmarkiertFarbe); }

rt::ErrorTrap HauptfensterTrap(const char* prozedur) {
    rt::ErrorTrap trap(prozedur, "frmHaupt");
    trap.QuietOn({vb::ErrFileNotFound})
        .OnAnswer([](int a) { frmHaupt.Antwortdbl = a; })
        .Before([] { frmStartFenster.HideForMessage(); });
    return trap;
}

} // namespace

namespace Modul_Global {

void MarkierungAufheben() {
    MarkiertePunkte(0) = 0;
    MarkiertePunkte.ReDimPreserve(0, 0);
    Anzeige(false);
    frmHaupt.BildMalen(EditorSpur, false);
}

// One pass that keeps the others in their order: the same list as dropping the first
// entry beyond the frame and scanning again until none is left.
void MarkiertePunkteBereinigen() {
    // A track without a figure (a show part, or the tracks a timeline start or stop empties)
    // has no points: every mark goes. A frame number past the last frame is the last frame.
    const vb::VBArray<LaserPoint>* frame = BearbeiteterFrameOderNull();
    const long letzter = frame ? frame->UBound() : 0;
    const long c = MarkiertePunkte(0);
    long behalten = 0;
    for (long k = 1; k <= c; ++k) {
        const int16_t p = MarkiertePunkte(k);
        if (p > letzter) continue;
        MarkiertePunkte(++behalten) = p;
    }
    if (behalten != c) {
        MarkiertePunkte.ReDimPreserve(0, behalten);
        MarkiertePunkte(0) = static_cast<int16_t>(behalten);
    }
    if (behalten == 0) Anzeige(false);
}

} // namespace Modul_Global

void FrmHaupt::PunkteMarkieren(int Shift) {
    auto trap = HauptfensterTrap("PunkteMarkieren");
    trap.Run([&] {
        const int32_t x1 = std::min(MarkierungStartX, MarkierungZielX), x2 = std::max(MarkierungStartX, MarkierungZielX);
        const int32_t y1 = std::min(MarkierungStartY, MarkierungZielY), y2 = std::max(MarkierungStartY, MarkierungZielY);
        if (Shift == 0 || Shift == 1) Modul_Global::MarkierungAufheben();
        const int16_t n = Funktion_Punktzahl(Tracks(EditorSpur).Figur, Tracks(EditorSpur).Frame);
        if (n <= 0) return;
        const auto& punkte = BearbeiteterFrame();
        auto innen = [&](const LaserPoint& p) { return x1 < p.X && p.X < x2 && y1 < p.Y && p.Y < y2; };
        long neu = 0;
        for (long i = 1; i <= n; ++i) neu += innen(punkte(i)) ? 1 : 0;
        if (neu == 0) return;
        // The list counts in 16 bits: a pass that would overflow it marks nothing.
        const long c = MarkiertePunkte(0);
        if (c + neu > INT16_MAX) vb::Raise(vb::ErrOverflow);
        // Resized once for the whole pass; the list ends as if it grew by one per point.
        MarkiertePunkte.ReDimPreserve(0, c + neu);
        long k = c;
        for (long i = 1; i <= n; ++i)
            if (innen(punkte(i))) MarkiertePunkte(++k) = static_cast<int16_t>(i);
        MarkiertePunkte(0) = static_cast<int16_t>(k);
        Anzeige(true);
    });
}

void FrmHaupt::MarkiertePunkteVerschieben() {
    auto trap = HauptfensterTrap("MarkiertePunkteVerschieben");
    const int64_t dx = int64_t{MarkierungZielX} - MarkierungStartX;
    const int64_t dy = int64_t{MarkierungZielY} - MarkierungStartY;
    long c = 0;
    if (!trap.Step([&] { c = MarkiertePunkte(0); })) return;
    // Each point on its own: OK in the error box goes on with the next one.
    for (long k = 1; k <= c; ++k) {
        if (!trap.Step([&] {
                LaserPoint& p = BearbeiteterFrame()(MarkiertePunkte(k));
                p.X = Begrenzt(p.X + dx);
                p.Y = Begrenzt(p.Y + dy);
            }))
            return;
    }
    trap.Step([&] { BildMalen(EditorSpur, false); });
}

void FrmHaupt::MarkiertePunkteDrehen() {
    auto trap = HauptfensterTrap("MarkiertePunkteDrehen");
    const int32_t cx = MarkierungStartX, cy = MarkierungStartY;
    // The arguments in (y, x) order give the direction from +X towards +Y.
    const float A0 = static_cast<float>(Winkelfunktionen::LinienWinkel(cy, cx, MarkierungZielY, MarkierungZielX));
    long c = 0;
    if (!trap.Step([&] { c = MarkiertePunkte(0); })) return;
    for (long k = 1; k <= c; ++k) {
        if (!trap.Step([&] {
                LaserPoint& p = BearbeiteterFrame()(MarkiertePunkte(k));
                const float A1 = static_cast<float>(Winkelfunktionen::LinienWinkel(cy, cx, p.Y, p.X));
                const double ddx = static_cast<double>(cx) - p.X, ddy = static_cast<double>(cy) - p.Y;
                const double R = std::sqrt(ddx * ddx + ddy * ddy);
                const float summe = A1 + A0;  // single precision, as the angles are kept
                const double a = double{summe} * kGradInRad;
                const double y = std::clamp(cy + R * std::sin(a), -32768.0, 32767.0);
                const double x = std::clamp(cx + R * std::cos(a), -32768.0, 32767.0);
                p.X = vb::CInt(x);  // halves to the even neighbour
                p.Y = vb::CInt(y);
            }))
            return;
    }
    trap.Step([&] { BildMalen(EditorSpur, false); });
}

void FrmHaupt::AllesMarkieren() {
    MarkierungStartX = MarkierungStartY = kAllesVon;
    MarkierungZielX = MarkierungZielY = kAllesBis;
    // A single marked point stays first, and every point follows it.
    PunkteMarkieren(MarkiertePunkte(0) == 1 ? 2 : 0);
    BildMalen(EditorSpur, false);
    if (MarkiertePunkte(0) > 0) Anzeige(true);
}

void FrmHaupt::cmdSelectAll_Click() {
    if (cmdSelectAllBesetzt) return;
    cmdSelectAllBesetzt = true;
    {
        Freigabe frei(cmdSelectAllBesetzt);
        AllesMarkieren();
        // Unticking raises Click again while the flag still holds.
        cmdSelectAll.SetValue(rt::vbUnchecked);
    }
    optHand.SetValue(true);
}
