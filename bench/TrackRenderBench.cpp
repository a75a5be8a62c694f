#include "editor/canvas/ColourTable.h"
#include "editor/core/ShowData.h"
#include "editor/live/LiveValues.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/output/ColourCurves.h"
#include "editor/output/OutputPoints.h"
#include "editor/playback/EffectState.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Harness.h"

#include <benchmark/benchmark.h>

namespace {

constexpr long kPunkte = 1000;

// Tracks 0 … letzteSpur: 1000 coloured points each with rotation, squeeze and tilt running.
void SpurenAufbauen(long letzteSpur) {
    ResetShowData();
    ResetEffectState();
    ResetProjectorSettings();
    ResetOutputPoints();
    ResetLiveValues();
    frmHaupt.Standard_QDL_Palette_erstellen();
    for (long t = 0; t <= letzteSpur; ++t) {
        const int16_t nr = static_cast<int16_t>(t + 1);
        if (Figures.UBound() < nr) Figures.ReDimPreserve(Figures.LBound(), nr);
        Figure f = LeereFigur();
        f.Frames(0).Punkte.ReDim(0, kPunkte);
        for (long k = 1; k <= kPunkte; ++k)
            f.Frames(0).Punkte(k) = LaserPoint{static_cast<int16_t>(k * 30 - 15000), static_cast<int16_t>((k * 77) % 20000 - 10000),
                                               static_cast<int32_t>(k * 37 % 4096), static_cast<uint8_t>(k % 4)};
        for (auto [k, v] : {std::pair{164, 1.0}, {180, 1.0}, {181, 1.0}, {182, 100.0}, {398, 1.0}}) f.Params(k) = v;
        Figures(nr) = std::move(f);
        Tracks(t).Figur = nr;
        TrackEffects(t, 0) = 127;
        TrackEffects(t, 1) = 15;
        for (int k : {14, 15, 16}) TrackEffects(t, k) = 5;
        for (int k : {2, 3}) TrackEffects(t, k) = 0.9;
        for (int k : {4, 5, 6}) TrackEffects(t, k) = 1;
        SpurPerspektive(t) = 654000;
    }
}

// Side A's three tracks routed to `ausgaben` outputs that have all three colours.
void SeiteAufbauen(long ausgaben) {
    SpurenAufbauen(2);
    for (long o = 0; o < ausgaben; ++o) SideRouting(o, 0) = true;
}

// One call of the side rendering; items = input points rendered (3000 per call).
void BM_TrackRenderSide(benchmark::State& state) {
    rt::Harness harness;
    SeiteAufbauen(state.range(0));
    LiveShowHSVWinkel = static_cast<int32_t>(state.range(1));
    for (auto _ : state) {
        for (long o = 0; o <= 15; ++o) OutputPointCount(o) = 0;
        frmHaupt.AusgabeRoutiene(0);
        benchmark::DoNotOptimize(OutputPoints(0, 1));
    }
    state.SetItemsProcessed(state.iterations() * 3 * kPunkte);
    state.counters["out_points_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * OutputPointCount(0) * state.range(0),
                           benchmark::Counter::kIsRate);
    LiveShowHSVWinkel = 0;
}
// outputs 1 and 4; hue shift off (0) and on (120)
BENCHMARK(BM_TrackRenderSide)->Args({1, 0})->Args({4, 0})->Args({1, 120})->Args({4, 120});

// A whole pass: 16 sides of three 1000-point tracks, each side on its own output (output B
// lacks blue, so it mixes); items = passes.
void BM_TrackRenderPass16Sides(benchmark::State& state) {
    rt::Harness harness;
    SpurenAufbauen(47);
    for (long o = 0; o <= 15; ++o) SideRouting(o, o) = true;
    Steigung(1, 2) = 0;
    LiveShowHSVWinkel = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        for (long o = 0; o <= 15; ++o) OutputPointCount(o) = 0;
        for (int16_t s = 0; s <= 15; ++s) frmHaupt.AusgabeRoutiene(s);
        benchmark::DoNotOptimize(OutputPoints(15, 1));
    }
    state.SetItemsProcessed(state.iterations());
    LiveShowHSVWinkel = 0;
}
BENCHMARK(BM_TrackRenderPass16Sides)->Arg(0)->Arg(120)->Unit(benchmark::kMillisecond);

} // namespace
