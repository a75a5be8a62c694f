// The colour chase's frame equalisation in its visible mode: a 20-frame figure whose frames
// hold 200 to 1000 visible points is brought to 1000 visible points in every frame (about
// 8,000 new points, each in the then longest segment of its frame). Goal: under 1 s.
#include "editor/core/ShowData.h"
#include "editor/import/ColourChase.h"
#include "platform/forms/Harness.h"

#include <benchmark/benchmark.h>

namespace {

// Frame f holds 200 + 800·f/19 points on an irregular closed path; every fourth point is
// blanked, so visible segments and blanked jumps alternate.
Figure ChaseBenchFigur() {
    Figure fig = LeereFigur();
    fig.Frames.ReDim(0, 19);
    for (long f = 0; f <= 19; ++f) {
        const long sichtbar = 200 + 800 * f / 19;
        const long n = sichtbar + sichtbar / 3;
        auto& p = fig.Frames(f).Punkte;
        p.ReDim(0, n - 1);
        for (long i = 0; i < n; ++i) {
            p(i).X = static_cast<int16_t>((i * 7919 + f * 131) % 40001 - 20000);
            p(i).Y = static_cast<int16_t>((i * 104729 + f * 71) % 30001 - 15000);
            p(i).Farbe = i % 4 == 3 ? 0 : 1 + static_cast<int32_t>(i % 7);
        }
    }
    return fig;
}

void BM_ChaseEqualiseVisible20Frames(benchmark::State& state) {
    rt::Harness harness;
    ResetShowData();
    for (long c = 1; c <= 7; ++c) Farbtabelle(c, 0) = 255;
    const Figure vorlage = ChaseBenchFigur();
    Farbdurchlauf::IndexTabelle tabelle;
    Farbdurchlauf::Schritte schritt;
    for (auto _ : state) {
        state.PauseTiming();
        Figure fig = vorlage;
        state.ResumeTiming();
        if (!Farbdurchlauf::SichtbareAngleichen(fig, tabelle, schritt)) state.SkipWithError("ended with 1037");
        benchmark::DoNotOptimize(tabelle.data());
    }
    state.counters["rows"] = static_cast<double>(tabelle.size());
    state.counters["listed"] = static_cast<double>(tabelle.empty() ? 0 : tabelle[0].size());
}
BENCHMARK(BM_ChaseEqualiseVisible20Frames)->Unit(benchmark::kMillisecond);

} // namespace
