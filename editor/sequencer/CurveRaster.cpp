#include "editor/sequencer/CurveRaster.h"

#include "platform/vb/Numbers.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kurve {

namespace {

// Replaces points 1 … n of p by `neu` (element 0 stays the placeholder).
void KurveUebernehmen(Punkte& p, const Punkte& neu, long n) {
    p.ReDim(0, n);
    for (long k = 1; k <= n; ++k) p(k) = neu(k);
}

// The straight line through a and b as value = t × slope + offset (float64 as drawn).
struct KurveGerade {
    double steigung, versatz;
    KurveGerade(const KurvenPunkt& a, const KurvenPunkt& b)
        : steigung(static_cast<double>(b.Wert - a.Wert) / (static_cast<double>(b.Zeit) - a.Zeit)),
          versatz(a.Wert - a.Zeit * steigung) {}
};

// Builds the rastered list in Puffer: the first point, then per pair the points `zwischen`
// appends, then the right point. Puffer is grown in steps, never per point.
template <class Zwischen>
void KurveRastern(Punkte& p, Punkte& Puffer, Zwischen zwischen) {
    if (p.UBound() <= 1) return;
    GleicheZeitenEntfernen(p);
    long n = 0;
    auto anhaengen = [&](KurvenPunkt k) {
        if (n + 1 > Puffer.UBound()) Puffer.ReDimPreserve(0, std::max<long>(2 * Puffer.UBound(), n + 64));
        Puffer(++n) = k;
    };
    Puffer.ReDim(0, p.UBound() + 64);
    anhaengen(p(1));
    for (long i = 2; i <= p.UBound(); ++i) {
        zwischen(p(i - 1), p(i), anhaengen);
        anhaengen(p(i));
    }
    KurveUebernehmen(p, Puffer, n);
    Puffer.ReDim(0, 0);
}

int16_t KurveWert16(double v) { return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0)); }

} // namespace

void GleicheZeitenEntfernen(Punkte& p) {
    long m = std::min(p.UBound(), 1L);
    for (long i = 2; i <= p.UBound(); ++i)
        if (p(i).Zeit != p(m).Zeit) p(++m) = p(i);
    if (m < p.UBound()) p.ReDimPreserve(0, m);
}

void ZeitRaster(Punkte& p, long Intervall, Punkte& Puffer) {
    KurveRastern(p, Puffer, [Intervall](const KurvenPunkt& a, const KurvenPunkt& b, auto& anhaengen) {
        const KurveGerade g(a, b);
        for (int64_t t = int64_t{a.Zeit} + Intervall; t <= int64_t{b.Zeit} - Intervall; t += Intervall)
            anhaengen(KurvenPunkt{static_cast<int32_t>(t), KurveWert16(std::floor(static_cast<double>(t) * g.steigung + g.versatz))});
    });
}

void WerteRaster(Punkte& p, Punkte& Puffer) {
    KurveRastern(p, Puffer, [](const KurvenPunkt& a, const KurvenPunkt& b, auto& anhaengen) {
        const KurveGerade g(a, b);
        auto punkt = [&](int v) { anhaengen(KurvenPunkt{vb::CLng((v - g.versatz) / g.steigung), static_cast<int16_t>(v)}); };
        if (a.Wert < b.Wert)
            for (int v = a.Wert + 1; v <= b.Wert - 1; ++v) punkt(v);
        else if (a.Wert > b.Wert)
            for (int v = a.Wert - 1; v >= b.Wert + 1; --v) punkt(v);
    });
}

void Wendepunkte(Punkte& p) {
    // Rescanning from the start after each removal finds the next removable point at the
    // kept list's end or after it: the points before keep their neighbours. So one pass that
    // pops the list's end while it is passed through gives the same list in linear time.
    const long n = p.UBound();
    if (n < 3) return;
    long m = 1;
    for (long i = 2; i <= n; ++i) {
        const int nw = p(i).Wert;
        while (m >= 2) {
            const int vw = p(m - 1).Wert, cw = p(m).Wert;
            if ((vw < cw && cw <= nw) || (vw > cw && cw >= nw))
                --m;
            else
                break;
        }
        p(++m) = p(i);
    }
    if (m < n) p.ReDimPreserve(0, m);
}

void Glaetten(Punkte& p) {
    const long n = p.UBound();
    if (n <= 1) return;
    int vorher = p(1).Wert;
    for (long i = 2; i <= n - 1; ++i) {
        const int alt = p(i).Wert;
        p(i).Wert = static_cast<int16_t>(std::floor((vorher + alt + p(i + 1).Wert) / 3.0));
        vorher = alt;
    }
}

float RasterWert(float Y) {
    const int32_t stufe = vb::CLng(127.0 / 8);
    return static_cast<float>((vb::CLng(127.0 / 19 + Y) / stufe) * (128 / 8));
}

} // namespace kurve
