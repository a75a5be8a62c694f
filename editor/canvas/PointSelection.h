#pragma once
// Point selection on the figure canvas.

namespace Modul_Global {

// Clears the marked points of the edited figure and redraws the canvas.
void MarkierungAufheben();

} // namespace Modul_Global
