#pragma once
// Point selection on the figure canvas.

#include "platform/vb/VBArray.h"

#include <cstdint>

// The marked points of the edited frame; element 0 holds their count.
extern vb::VBArray<int16_t> MarkiertePunkte;

namespace Modul_Global {

// Clears the marked points of the edited figure and redraws the canvas.
void MarkierungAufheben();

} // namespace Modul_Global
