// Marked-point clean-up and the frame information line; built with the canvas tools.
#include "editor/canvas/PointSelection.h"
#include "editor/shell/frmHaupt.h"
#include "platform/diag/Pending.h"

namespace Modul_Global {

void MarkiertePunkteBereinigen() { PENDING(); }

void FigurInfoAnzeigen(int16_t, int32_t) { PENDING(); }

} // namespace Modul_Global

// Takes the palette colour at (X, Y); built with the colour tools.
void FrmHaupt::Farbwahl(int, int, double, double) { PENDING(); }

// Takes the colour of the marked points; built with the colour tools.
void FrmHaupt::FarbPipettenfunktion() { PENDING(); }
