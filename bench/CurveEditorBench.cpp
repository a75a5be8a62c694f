// The curve editor's buttons on a 5,000-point curve, in ms per click, redraw of the curve
// picture included: the reduction to turning points with the time raster and with the value
// raster, each raster alone, and the reduction by itself. Goal: under 50 ms per button.
#include "editor/sequencer/CurveRaster.h"
#include "editor/sequencer/TimelineData.h"
#include "editor/sequencer/frmKurve.h"
#include "editor/shell/Startup.h"
#include "platform/forms/Harness.h"

#include <benchmark/benchmark.h>

#include <cmath>

#include "BenchFolder.h"

namespace {

constexpr long kPunkte = 5000;
constexpr int32_t kAbstand = 1000;  // ms between points: the time raster adds nine per pair

// A wave with a small wobble on it: many turning points, long runs in between.
void KurveBauen() {
    KurvenPunkte.ReDim(0, kPunkte);
    for (long i = 1; i <= kPunkte; ++i) {
        const double w = 63.5 + 60 * std::sin(i * 0.013) + ((i / 7) % 2 ? 3 : -3);
        KurvenPunkte(i) = KurvenPunkt{static_cast<int32_t>(i * kAbstand), static_cast<int16_t>(std::lround(w))};
    }
}

struct Kurvenfenster {
    rt::Harness harness;
    bench::Folder folder;
    Kurvenfenster() {
        StartAblaufBeimLaden = false;
        ResetTimelineData();
        frmKurve.KurveXmin = 0;
        frmKurve.KurveXmax = static_cast<double>(kPunkte + 1) * kAbstand;
        frmKurve.Load();
        frmKurve.Intervall = 100;
        frmKurve.KurveVorbereiten();
    }
    ~Kurvenfenster() { ResetTimelineData(); }
};

// One click per iteration on a fresh curve (and an empty undo stack, so it does not grow).
template <class Klick>
void KnopfMessen(benchmark::State& state, Klick klick) {
    Kurvenfenster f;
    long punkte = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetTimelineData();
        KurveBauen();
        state.ResumeTiming();
        klick();
        punkte = KurvenPunkte.UBound();
    }
    state.counters["points after"] = static_cast<double>(punkte);
}

void BM_TurningPointsAndTimeRaster(benchmark::State& state) { KnopfMessen(state, [] { frmKurve.cmdLinearRaster_Click(); }); }
BENCHMARK(BM_TurningPointsAndTimeRaster)->Unit(benchmark::kMillisecond);

void BM_TurningPointsAndValueRaster(benchmark::State& state) { KnopfMessen(state, [] { frmKurve.cmdWerteRasterLinear_Click(); }); }
BENCHMARK(BM_TurningPointsAndValueRaster)->Unit(benchmark::kMillisecond);

void BM_TimeRaster(benchmark::State& state) { KnopfMessen(state, [] { frmKurve.cmdTimeLinearisierung_Click(); }); }
BENCHMARK(BM_TimeRaster)->Unit(benchmark::kMillisecond);

void BM_ValueRaster(benchmark::State& state) { KnopfMessen(state, [] { frmKurve.cmeWerteRaster_Click(); }); }
BENCHMARK(BM_ValueRaster)->Unit(benchmark::kMillisecond);

// The reduction alone, without snapshot and redraw.
void BM_TurningPointsOnly(benchmark::State& state) { KnopfMessen(state, [] { kurve::Wendepunkte(KurvenPunkte); }); }
BENCHMARK(BM_TurningPointsOnly)->Unit(benchmark::kMillisecond);

} // namespace
