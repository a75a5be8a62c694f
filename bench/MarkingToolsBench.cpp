// The eraser's drag step on a 10,000-point frame: the pick square around the pointer, the
// redraw, marking the points in the square, removing them (with the redraw that follows).
// Goal: under 16 ms a step, so a drag keeps up with the mouse.
#include "CanvasBenchFigure.h"
#include "editor/canvas/PointSelection.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Harness.h"

#include <benchmark/benchmark.h>

namespace {

// ms per step where the square crosses the figure's curve (about 150 points go each step);
// the frame is put back, untimed, before every step.
void BM_EraserDragStepOnTheCurve(benchmark::State& state) {
    rt::Harness harness;
    canvasbench::FigurAufbauen();
    FrmHaupt& h = frmHaupt;
    h.optRadier.SetValue(true);
    const auto voll = Figures(1).Frames(0).Punkte;
    int button = 1, shift = 0;
    long entfernt = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Figures(1).Frames(0).Punkte = voll;
        state.ResumeTiming();
        float x = 20000.0f, y = 0.0f;
        h.picFigur_Move_optRadier(button, shift, x, y, false);
        entfernt += canvasbench::kPunkte - Figures(1).Frames(0).Punkte.UBound();
    }
    state.counters["erased"] = benchmark::Counter(static_cast<double>(entfernt), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EraserDragStepOnTheCurve)->Unit(benchmark::kMillisecond);

// ms per step over empty canvas inside the curve: nothing to erase, the redraw and the scan.
void BM_EraserDragStepOverEmptyCanvas(benchmark::State& state) {
    rt::Harness harness;
    canvasbench::FigurAufbauen();
    FrmHaupt& h = frmHaupt;
    h.optRadier.SetValue(true);
    int button = 1, shift = 0;
    bool hin = false;
    for (auto _ : state) {
        float x = hin ? 100.0f : -100.0f, y = 0.0f;
        hin = !hin;
        h.picFigur_Move_optRadier(button, shift, x, y, false);
    }
    if (Figures(1).Frames(0).Punkte.UBound() != canvasbench::kPunkte) state.SkipWithError("a point was erased");
}
BENCHMARK(BM_EraserDragStepOverEmptyCanvas)->Unit(benchmark::kMillisecond);

} // namespace
