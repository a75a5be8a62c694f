#pragma once
// Colours between RGB and HSV, and an HSV colour as an index of the 64-colour standard
// palette (only what the ILDA export uses so far).
#include <cstdint>

namespace Modul_HSV_Pango {

// H in whole degrees 0 … 360 (0 for greys), S and V 0 … 1 to four decimals.
void Bestimme_HSV(uint8_t r, uint8_t g, uint8_t b, double& H, double& S, double& V);
// The palette index 0 … 63, or -1 for a colour too dark to show.
int16_t HSVnachPalettenIndex(double H, double S, double V);

} // namespace Modul_HSV_Pango
