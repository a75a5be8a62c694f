// The canvas redraw, which every tool runs on every mouse move: a frame of 10,000 points shaped
// like a figure (a closed curve) on a canvas of the main window's size, with and without point
// circles; a drag step (redraw plus a rubber band, in copy and in XOR mode); and the grid at
// its finest value (0.01, one canvas unit).
#include "CanvasBenchFigure.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Harness.h"

#include <benchmark/benchmark.h>

namespace {

using canvasbench::FigurAufbauen;

// ms per redraw; range(0): circles on.
void BM_CanvasRedraw(benchmark::State& state) {
    rt::Harness harness;
    FigurAufbauen();
    frmHaupt.KreiseAn = state.range(0) != 0;
    for (auto _ : state) frmHaupt.BildMalen(EditorSpur, false);
    state.counters["pixels"] = frmHaupt.picFigur.PixelWidth();
}
BENCHMARK(BM_CanvasRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One mouse move of a drag: the redraw and a rubber band to the pointer; range(0): the band
// in XOR mode (drawn, then drawn again to take it away), else in copy mode.
void BM_CanvasDragStep(benchmark::State& state) {
    rt::Harness harness;
    FigurAufbauen();
    frmHaupt.KreiseAn = true;
    rt::PictureBox& p = frmHaupt.picFigur;
    const bool xorModus = state.range(0) != 0;
    int schritt = 0;
    for (auto _ : state) {
        frmHaupt.BildMalen(EditorSpur, false);
        const double x = -20000 + (schritt++ % 400) * 100;
        if (xorModus) {
            const int alt = p.DrawMode();
            p.SetDrawMode(gfx::vbXorPen);
            p.Line(-25000, -25000, x, 20000, 0xFFFFFF, gfx::Box::B);
            p.Line(-25000, -25000, x, 20000, 0xFFFFFF, gfx::Box::B);
            p.SetDrawMode(alt);
        } else {
            p.Line(-25000, -25000, x, 20000, 0xFFFFFF);
        }
    }
}
BENCHMARK(BM_CanvasDragStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The grid at 0.01 (131,000 lines as written; each pixel row and column once as drawn).
void BM_CanvasGridFinest(benchmark::State& state) {
    rt::Harness harness;
    FigurAufbauen();
    Tracks(EditorSpur).Figur = -1;
    frmHaupt.RasterAbNullSichtbar.SetChecked(true);
    RasterWert = 0.01f;
    for (auto _ : state) frmHaupt.BildMalen(EditorSpur, false);
    RasterWert = 0;
    frmHaupt.RasterAbNullSichtbar.SetChecked(false);
}
BENCHMARK(BM_CanvasGridFinest)->Unit(benchmark::kMillisecond);

} // namespace
