// The ellipse tool's preview on one mouse move: the canvas redraw of a 10,000-point frame and
// the small circles along the ellipse. At the step of 1 degree (an ellipse across the canvas
// with the smallest spacing setting) that is 1,081 circles. Goal: under 30 ms a move.
#include "CanvasBenchFigure.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Harness.h"

#include <benchmark/benchmark.h>

namespace {

void EllipsenFigurAufbauen() {
    canvasbench::FigurAufbauen();
    frmHaupt.KreiseAn = true;
    frmHaupt.Farbe = 1;
}

// ms per move; the pointer alternates between two places, both giving a step of 1 degree.
void BM_EllipsePreviewMove(benchmark::State& state) {
    rt::Harness harness;
    EllipsenFigurAufbauen();
    FrmHaupt& h = frmHaupt;
    h.StartX = -30000;
    h.Starty = 0;
    h.EllipsenVorschub = 7;
    int button = 1, shift = 0;
    bool hin = false;
    for (auto _ : state) {
        float x = hin ? 32767.0f : 32000.0f, y = hin ? 100.0f : 0.0f;
        hin = !hin;
        h.picFigur_Move_optElipse(button, shift, x, y, false);
    }
}
BENCHMARK(BM_EllipsePreviewMove)->Unit(benchmark::kMillisecond);

} // namespace
