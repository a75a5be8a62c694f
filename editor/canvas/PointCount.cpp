// The last point index of a frame, as the canvas and the icon pictures count points.
#include "editor/core/ShowData.h"
#include "editor/shell/frmHaupt.h"

int32_t FrmHaupt::Funktion_Punktzahl(int16_t& Figur, int32_t& Frame) {
    if (Figur == -1 || Frame == -1) return 0;
    const Figure& f = Figures(Figur);
    if (Frame > f.Frames.UBound()) Frame = static_cast<int32_t>(f.Frames.UBound());
    const auto& punkte = f.Frames(Frame).Punkte;
    return punkte.IsDimensioned() ? static_cast<int32_t>(punkte.UBound()) : 0;
}
