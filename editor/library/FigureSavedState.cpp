#include "editor/library/FigureSavedState.h"

#include "editor/core/ShowData.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace {

constexpr long kPerspektive = 190;
constexpr double kKleinstePerspektive = 1000, kStandardPerspektive = 654000;

std::map<long, uint64_t>& Gemerkt() {
    static std::map<long, uint64_t> stand;
    return stand;
}

// A checksum over the fields a save writes, in the figure's layout: each field's bytes as one
// word, mixed in with a multiplication and a shift (byte by byte, New spent longer on the
// working figure's parameters than on clearing its points).
class Pruefsumme {
public:
    template <class T>
    void operator()(T v) {
        static_assert(sizeof(T) <= sizeof(uint64_t));
        uint64_t w = 0;
        std::memcpy(&w, &v, sizeof(T));
        h_ = (h_ ^ w) * 0x9E3779B97F4A7C15ULL;
        h_ ^= h_ >> 29;
    }
    uint64_t Wert() const { return h_; }

private:
    uint64_t h_ = 0xcbf29ce484222325ULL;
};

uint64_t Summe(const Figure& f) {
    Pruefsumme s;
    s(f.Frames.IsDimensioned());
    if (f.Frames.IsDimensioned()) {
        s(static_cast<int64_t>(f.Frames.LBound()));
        s(static_cast<int64_t>(f.Frames.UBound()));
        for (const FigureFrame& frame : f.Frames) {
            const auto& p = frame.Punkte;
            s(p.IsDimensioned());
            if (!p.IsDimensioned()) continue;
            s(static_cast<int64_t>(p.LBound()));
            s(static_cast<int64_t>(p.UBound()));
            for (const LaserPoint& q : p) {
                s(q.X);
                s(q.Y);
                s(q.Farbe);
                s(q.Status);
            }
        }
    }
    const auto& par = f.Params;
    s(par.IsDimensioned());
    if (par.IsDimensioned()) {
        const long lo = par.LBound(), hi = par.UBound();
        s(static_cast<int64_t>(lo));
        s(static_cast<int64_t>(hi));
        for (long i = lo; i <= hi; ++i) {
            // What the save writes there: p0 … p16 from their kept values, p355 as 0.
            double v = par(i);
            if (i >= 0 && i <= 16 && 140 + i <= hi) v = par(140 + i);
            if (i == 355) v = 0;
            // Choosing a figure repairs a perspective of 1000 or less to the standard one;
            // that repair is no change of the user's.
            if (i == kPerspektive && v <= kKleinstePerspektive) v = kStandardPerspektive;
            s(v);
        }
    }
    return s.Wert();
}

bool Vorhanden(long n) { return Figures.IsDimensioned() && n >= Figures.LBound() && n <= Figures.UBound(); }

} // namespace

namespace FigurStand {

void Merken(long n) {
    if (!Vorhanden(n)) return;
    Gemerkt()[n] = Summe(Figures(n));
}

void AllesVergessen() { Gemerkt().clear(); }

bool Geaendert(long n) {
    const auto it = Gemerkt().find(n);
    if (it == Gemerkt().end() || !Vorhanden(n)) return false;
    return Summe(Figures(n)) != it->second;
}

std::vector<int16_t> GeaenderteFiguren() {
    std::vector<int16_t> n;
    if (!Figures.IsDimensioned()) return n;
    for (long i = std::max<long>(0, Figures.LBound()); i <= Figures.UBound(); ++i)
        if (Geaendert(i)) n.push_back(static_cast<int16_t>(i));
    return n;
}

} // namespace FigurStand
