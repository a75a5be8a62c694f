#pragma once
// The figure the canvas benchmarks draw: a frame of 10,000 points shaped like a figure (a
// closed curve of seven lobes, lit in changing colours, every 50th point blanked) on the
// edited track, the whole canvas in view.
#include "editor/canvas/CanvasView.h"
#include "editor/core/ShowData.h"
#include "editor/shell/frmHaupt.h"

#include <cmath>

namespace canvasbench {

constexpr long kPunkte = 10000;

inline void FigurAufbauen() {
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
    GanzeLeinwandZeigen();
    frmHaupt.picFigur.Scale(-32768, 32767, 32767, -32768);
}

} // namespace canvasbench
