#pragma once
// Point selection on the figure canvas.
#include <cstdint>

namespace Modul_Global {

// Clears the marked points of the edited figure and redraws the canvas.
void MarkierungAufheben();
// Drops marked points beyond the last point of the edited track's current frame.
void MarkiertePunkteBereinigen();
// The frame information line of the editor for frame Frame of figure Figur.
void FigurInfoAnzeigen(int16_t Figur, int32_t Frame);

} // namespace Modul_Global
