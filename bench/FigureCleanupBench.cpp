// The figure clean-up (ReinigeFigur) on a frame of 10,000 points, ms per frame (goal: under
// 20 ms). Two frames: the canvas benchmarks' curve (seven lobes, changing colours, every 50th
// point blanked: nearly every point stays) and a square traced in steps of 10 units with runs
// of repeats (most points go). Each iteration cleans a fresh copy of the frame.
#include "CanvasBenchFigure.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Harness.h"

#include <benchmark/benchmark.h>

namespace {

// range(0) 0: the curve; 1: the traced square.
void BM_ReinigeFigur(benchmark::State& state) {
    rt::Harness harness;
    canvasbench::FigurAufbauen();
    if (state.range(0) == 1) {
        auto& p = Figures(1).Frames(0).Punkte;
        for (long k = 1; k <= canvasbench::kPunkte; ++k) {
            // 2,000 points a side, every fifth point repeated; one colour per side.
            const long s = (k - 1) / 2000, t = ((k - 1) % 2000) / 5 * 5 * 10 - 10000;
            const int16_t a = static_cast<int16_t>(t);
            const int16_t x = s == 0 ? a : s == 1 ? 10000 : s == 2 ? static_cast<int16_t>(-a) : -10000;
            const int16_t y = s == 0 ? -10000 : s == 1 ? a : s == 2 ? 10000 : static_cast<int16_t>(-a);
            p(k) = LaserPoint{x, y, static_cast<int32_t>(1 + s * 300), 0};
        }
    }
    const Figure vorlage = Figures(1);
    long uebrig = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Figures(1) = vorlage;
        state.ResumeTiming();
        frmHaupt.ReinigeFigur();
        uebrig = Figures(1).Frames(0).Punkte.UBound();
    }
    state.counters["points_left"] = static_cast<double>(uebrig);
    state.SetItemsProcessed(state.iterations() * canvasbench::kPunkte);
}
BENCHMARK(BM_ReinigeFigur)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
