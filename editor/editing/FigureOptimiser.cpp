// The path, colour and corner optimisers and the closing of a frame's path.
#include "editor/editing/FigureOptimiser.h"

#include "editor/canvas/PointSelection.h"
#include "editor/core/Globals.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/VbError.h"

#include <cmath>

namespace figopt {

// An undimensioned array gives an empty list. The loop starts at 1 even when the array starts at
// 0, so an array 0 … 4 gives four points and point i lands at index i - 1; Zurueckschreiben shifts
// back by the same one.
std::vector<LaserPoint> Pfad(const vb::VBArray<LaserPoint>& punkte) {
    std::vector<LaserPoint> pfad;
    if (!punkte.IsDimensioned()) return pfad;
    for (long i = std::max(1L, punkte.LBound()); i <= punkte.UBound(); ++i) pfad.push_back(punkte(i));
    return pfad;
}

// Only the positions are compared: a last point on the first one's place but in another colour
// already counts as closed.
bool PfadSchliessen(std::vector<LaserPoint>& pfad) {
    if (pfad.size() < 2) return false;
    const LaserPoint erster = pfad.front();
    if (pfad.back().X == erster.X && pfad.back().Y == erster.Y) return false;
    pfad.push_back(erster);
    return true;
}

namespace {

// The number of repeats a setting gives: a counter from 1 while it does not exceed it.
std::size_t Wiederholungen(double einstellung, std::size_t grenze) {
    // The negated test also sends NaN to 0. A setting above the limit becomes grenze + 1, more
    // than a list within the limit can take, so adding the copies is refused and the conversion
    // cannot overflow. With a limit of 32767, 2.7 gives 2 and 40000 gives 32768.
    if (!(einstellung >= 1)) return 0;
    return einstellung > static_cast<double>(grenze) ? grenze + 1 : static_cast<std::size_t>(std::floor(einstellung));
}

struct Teiler {
    float m;
    std::vector<LaserPoint>& ergebnis;
    std::size_t grenze;
    const std::function<void()>& eingefuegt;

    // Appends the points strictly between p and q, then q; depth first from p's side, as a
    // scan that starts again after each insert would find them.
    bool Teilen(const LaserPoint& p, const LaserPoint& q) {
        // p may refer to an element of ergebnis, which a push_back can move. It is therefore read
        // only on the way down to the first push_back; from then on the recursion works with mitte
        // and q.
        const double dx = static_cast<double>(q.X) - p.X, dy = static_cast<double>(q.Y) - p.Y;
        const float d = static_cast<float>(std::sqrt(dx * dx + dy * dy));
        if (d > m) {
            // Halves round to the even side, and the midpoint takes q's colour, so splitting adds
            // no colour change within the segment. From 0 to 10 with m = 4 the midpoints are 5,
            // then 2 (from 2.5), then 8 (from 7.5); appended are 2, 5, 8, 10.
            const float xm = static_cast<float>(dx / 2 + p.X), ym = static_cast<float>(dy / 2 + p.Y);
            const LaserPoint mitte{vb::CInt(xm), vb::CInt(ym), q.Farbe, 0};
            if (ergebnis.size() + 1 > grenze) return false;
            if (eingefuegt) eingefuegt();
            if (!Teilen(p, mitte)) return false;
            return Teilen(mitte, q);
        }
        if (ergebnis.size() + 1 > grenze) return false;
        ergebnis.push_back(q);
        return true;
    }
};

} // namespace

bool StreckenTeilen(const std::vector<LaserPoint>& pfad, int maxSchritt, std::vector<LaserPoint>& ergebnis,
                    std::size_t grenze, const std::function<void()>& eingefuegt) {
    ergebnis.clear();
    if (pfad.empty()) return true;
    // Splitting drops no path point, so a path already past the limit cannot fit.
    if (pfad.size() > grenze) return false;
    ergebnis.reserve(pfad.size());
    ergebnis.push_back(pfad.front());
    Teiler t{static_cast<float>(std::max(maxSchritt, kKleinsterSchritt)), ergebnis, grenze, eingefuegt};
    // A successful Teilen ends by appending its q, so ergebnis.back() is pfad[i - 1] here and the
    // pieces join without gap or repeat.
    for (std::size_t i = 1; i < pfad.size(); ++i)
        if (!t.Teilen(ergebnis.back(), pfad[i])) return false;
    return true;
}

// Looks only at neighbours in the list, not from the last point back to the first; the caller
// closes the path beforehand if that step matters. With alt = 2 and neu = 3, A in colour 4
// followed by B in colour 7 gives A three times in 4, A three times in 7, then B.
bool FarbwechselPunkte(const std::vector<LaserPoint>& pfad, double alt, double neu, std::vector<LaserPoint>& ergebnis,
                       std::size_t grenze) {
    ergebnis.clear();
    if (pfad.empty()) return true;
    const std::size_t nAlt = Wiederholungen(alt, grenze), nNeu = Wiederholungen(neu, grenze);
    auto anhaengen = [&](const LaserPoint& p, std::size_t mal) {
        // Compared with the room left rather than added to the size: each append is checked, so
        // the size stays within grenze and the unsigned subtraction cannot wrap.
        if (mal > grenze - ergebnis.size()) return false;
        ergebnis.insert(ergebnis.end(), mal, p);
        return true;
    };
    if (!anhaengen(pfad.front(), 1)) return false;
    for (std::size_t i = 1; i < pfad.size(); ++i) {
        const LaserPoint& p = pfad[i - 1];
        const LaserPoint& q = pfad[i];
        if (p.Farbe != q.Farbe) {
            if (!anhaengen(p, nAlt)) return false;
            LaserPoint neuFarbe = p;
            neuFarbe.Farbe = q.Farbe;
            if (!anhaengen(neuFarbe, nNeu)) return false;
        }
        if (!anhaengen(q, 1)) return false;
    }
    return true;
}

bool IstEcke(const LaserPoint& a, const LaserPoint& b, const LaserPoint& c) {
    const int32_t x1 = a.X, y1 = a.Y, x2 = b.X, y2 = b.Y, x3 = c.X, y3 = c.Y;
    const int32_t dx1 = x2 - x1, dy1 = y2 - y1, dx2 = x3 - x2, dy2 = y3 - y2;
    if (dx1 == dx2 && dy1 == dy2) return false;
    // Three points on one vertical line are no corner, whichever way the steps run.
    if (x1 == x2 && x2 == x3) return false;
    // Has to come before the slopes: it takes out the vertical steps, whose dx of 0 would be a
    // divisor below.
    if (x1 == x2 || x3 == x2 || x3 == x1) return true;
    // Single precision, as the working list holds the positions; halves go to the even side.
    const float s1 = 5.0f * static_cast<float>(dy1) / static_cast<float>(dx1);
    // Slopes 0 and 0.1 give 0 and 0.5, both rounded to 0: no corner. Slopes 0.1 and 0.2 give 0 and
    // 1: a corner.
    const float s2 = 5.0f * static_cast<float>(dy2) / static_cast<float>(dx2);
    return vb::CLng(s1) != vb::CLng(s2);
}

bool EckPunkte(const std::vector<LaserPoint>& pfad, double zusatz, std::vector<LaserPoint>& ergebnis, std::size_t grenze) {
    ergebnis.clear();
    const std::size_t n = pfad.size();
    if (n == 0) return true;
    if (n > grenze) return false;
    // One point has no neighbours to turn between: it is kept once.
    if (n == 1) {
        ergebnis.push_back(pfad.front());
        return true;
    }
    const std::size_t mal = Wiederholungen(zusatz, grenze);
    ergebnis.reserve(n);
    for (std::size_t b = 0; b < n; ++b) {
        // The neighbours wrap round the ends. Where the last point lies on the first, the step
        // between them is zero, and IstEcke then reports a corner unless the other step is
        // vertical.
        const std::size_t a = b == 0 ? n - 1 : b - 1;
        const std::size_t c = b + 1 == n ? 0 : b + 1;
        ergebnis.push_back(pfad[b]);
        if (IstEcke(pfad[a], pfad[b], pfad[c])) {
            if (mal > grenze - ergebnis.size()) return false;
            ergebnis.insert(ergebnis.end(), mal, pfad[b]);
        }
    }
    return true;
}

} // namespace figopt

namespace {

// The largest int16_t, the type in which Back_To_Point1 holds the point count.
constexpr std::size_t kHoechstePunktzahl = 32767;

// The settings entry of the edited track: outputs 0 … 15 their own, tracks 16 … 47 the one
// of their side (the tables have 16 entries).
long OptimiererEintrag() { return EditorSpur <= 15 ? EditorSpur : EditorSpur / 3; }

// The answer handler keeps a reference to h, so the window must outlive the trap.
rt::ErrorTrap OptimiererTrap(const char* name, FrmHaupt& h) {
    rt::ErrorTrap trap(name, "frmHaupt");
    trap.QuietOn({vb::ErrFileNotFound}).OnAnswer([&h](int a) { h.Antwortdbl = a; });
    return trap;
}

// Looks the array up anew on each call; code that grows the frame through UboundChange calls it
// again afterwards instead of keeping the earlier reference.
vb::VBArray<LaserPoint>& OptimierterFrame() {
    const TrackState& spur = Tracks(EditorSpur);
    return Figures(spur.Figur).Frames(spur.Frame).Punkte;
}

// Writes `ergebnis` as points 1 … m of the edited frame; growing goes through UboundChange,
// which refuses a frame past the point limit (then nothing changes).
bool Zurueckschreiben(FrmHaupt& h, const std::vector<LaserPoint>& ergebnis) {
    auto& punkte = OptimierterFrame();
    const long alt = punkte.UBound();
    const long neu = static_cast<long>(ergebnis.size());
    // UboundChange takes the number of points to add, not the new total: 10 points growing to 14
    // ask for 4.
    if (neu > alt && !h.UboundChange(static_cast<int32_t>(neu - alt))) return false;
    auto& ziel = OptimierterFrame();
    if (neu < ziel.UBound()) ziel.ReDimPreserve(ziel.LBound(), neu);
    for (long i = 1; i <= neu; ++i) ziel(i) = ergebnis[static_cast<std::size_t>(i - 1)];
    return true;
}

// The path's points after Back_To_Point1, with the frame number pulled back first.
std::vector<LaserPoint> GeschlossenerPfad(FrmHaupt& h) {
    // The path can still be open afterwards, when UboundChange refuses the extra point.
    h.Back_To_Point1();
    TrackState& spur = Tracks(EditorSpur);
    h.Funktion_Punktzahl(spur.Figur, spur.Frame);
    return figopt::Pfad(OptimierterFrame());
}

// A result that would pass the frame's point limit: UboundChange tells the user and refuses.
void ZuVielePunkte(FrmHaupt& h) {
    // Asks for just enough to go one past the limit: with 30000 points, 2768 more make 32768.
    const long alt = OptimierterFrame().UBound();
    h.UboundChange(static_cast<int32_t>(static_cast<long>(kHoechstePunktzahl) + 1 - alt));
}

} // namespace

void FrmHaupt::Back_To_Point1() {
    auto trap = OptimiererTrap("Back_To_Point1", *this);
    trap.Run([this] {
        TrackState& spur = Tracks(EditorSpur);
        const int16_t n = Funktion_Punktzahl(spur.Figur, spur.Frame);
        if (n < 2) return;
        auto& punkte = OptimierterFrame();
        // A copy, since growing the frame may move the array before the point is written at n + 1.
        const LaserPoint erster = punkte(1);
        if (punkte(n).X == erster.X && punkte(n).Y == erster.Y) return;
        if (!UboundChange(1)) return;
        OptimierterFrame()(n + 1) = erster;
    });
}

void FrmHaupt::OptimiceStrecke() {
    auto trap = OptimiererTrap("OptimiceStrecke", *this);
    trap.Run([this] {
        const std::vector<LaserPoint> pfad = GeschlossenerPfad(*this);
        if (pfad.size() < 2) return;
        // A manual distance other than 0 takes precedence over the track's table entry.
        const int m = ManualOptAbstand != 0 ? ManualOptAbstand : vb::CInt(MaxStreckenLaenge(OptimiererEintrag()));
        std::vector<LaserPoint> ergebnis;
        // The split fills a separate list, so a refusal leaves the frame as it was, apart from a
        // closing point already added.
        if (!figopt::StreckenTeilen(pfad, m, ergebnis, kHoechstePunktzahl, [] { rt::DoEvents(); })) {
            ZuVielePunkte(*this);
            return;
        }
        // Without added points the result equals the path and writing is skipped; the picture is
        // still redrawn.
        if (ergebnis.size() > pfad.size() && !Zurueckschreiben(*this, ergebnis)) return;
        BildMalen(EditorSpur, false);
    });
}

// Not repeatable without effect: the colour changes remain in the list, so a second run adds its
// copies again, whereas OptimiceStrecke finds nothing left to split at the same distance.
void FrmHaupt::OptimiceFarbe() {
    auto trap = OptimiererTrap("OptimiceFarbe", *this);
    trap.Run([this] {
        const std::vector<LaserPoint> pfad = GeschlossenerPfad(*this);
        const long e = OptimiererEintrag();
        std::vector<LaserPoint> ergebnis;
        if (!figopt::FarbwechselPunkte(pfad, OldPointColorCount(e), NewPointColorCount(e), ergebnis, kHoechstePunktzahl)) {
            ZuVielePunkte(*this);
            return;
        }
        // An empty path may come from an undimensioned array, so nothing is written to it.
        if (!pfad.empty() && !Zurueckschreiben(*this, ergebnis)) return;
        BildMalen(EditorSpur, false);
    });
}

void FrmHaupt::optimiceEcken() {
    auto trap = OptimiererTrap("OptimiceEcken", *this);
    trap.Run([this] {
        const std::vector<LaserPoint> pfad = GeschlossenerPfad(*this);
        std::vector<LaserPoint> ergebnis;
        // Copies from an earlier run are ordinary points here and can count as corners again.
        if (!figopt::EckPunkte(pfad, AdCornerPoints(OptimiererEintrag()), ergebnis, kHoechstePunktzahl)) {
            ZuVielePunkte(*this);
            return;
        }
        if (!pfad.empty() && !Zurueckschreiben(*this, ergebnis)) return;
        BildMalen(EditorSpur, false);
    });
}
