#pragma once
// Point selection on the figure canvas.
#include <cstdint>

#include "platform/vb/VBArray.h"

#include <cstdint>

// The marked points of the edited frame; element 0 holds their count.
extern vb::VBArray<int16_t> MarkiertePunkte;

namespace Modul_Global {

// Clears the marked points of the edited figure and redraws the canvas.
void MarkierungAufheben();
// Drops marked points beyond the last point of the edited track's current frame.
void MarkiertePunkteBereinigen();
// The frame information line of the editor for frame Frame of figure Figur.
void FigurInfoAnzeigen(int16_t Figur, int32_t Frame);

} // namespace Modul_Global
