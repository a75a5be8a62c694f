// The ellipse tool's preview on one mouse move: the canvas redraw of a 10,000-point frame and
// the small circles along the ellipse. At the step of 1 degree (an ellipse across the canvas
// with the smallest spacing setting) that is 1,081 circles. Goal: under 30 ms a move.
#include "editor/canvas/CanvasView.h"
#include "editor/core/ShowData.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Harness.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr long kPunkte = 10000;

void EllipsenFigurAufbauen() {
    ResetShowData();
    frmHaupt.Standard_QDL_Palette_erstellen();
    Figures.ReDimPreserve(Figures.LBound(), 1);
    Figure f = LeereFigur();
    auto& p = f.Frames(0).Punkte;
    p.ReDim(0, kPunkte);
    for (long k = 1; k <= kPunkte; ++k) {
        const double t = 6.283185307179586 * static_cast<double>(k) / kPunkte;
        const double r = 20000 + 8000 * std::sin(7 * t);
        p(k) = LaserPoint{static_cast<int16_t>(r * std::cos(t)), static_cast<int16_t>(r * std::sin(t)),
                          static_cast<int32_t>(k % 50 == 0 ? 0 : 1 + k * 37 % 4095), 0};
    }
    Figures(1) = std::move(f);
    Tracks(EditorSpur).Figur = 1;
    Tracks(EditorSpur).Frame = 0;
    frmHaupt.Init = false;
    frmHaupt.Bild = false;
    frmHaupt.KreiseAn = true;
    frmHaupt.Farbe = 1;
    GanzeLeinwandZeigen();
    frmHaupt.picFigur.Scale(-32768, 32767, 32767, -32768);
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
