#pragma once
// Colours between RGB and HSV, and an HSV colour as an index of the 64-colour standard
// palette.
#include <cstdint>

namespace Modul_HSV_Pango {

// H in whole degrees 0 … 360 (0 for greys), S and V 0 … 1 to four decimals.
void Bestimme_HSV(uint8_t r, uint8_t g, uint8_t b, double& H, double& S, double& V);
// H is brought into 0 … 360 by whole turns, V limited to 0 … 1. A saturation outside 0 … 1
// shows a message and gives black.
void HSVnachRGB(double H, double S, double V, uint8_t& R, uint8_t& G, uint8_t& B);
// The palette index 0 … 63, or -1 for a colour too dark to show.
int16_t HSVnachPalettenIndex(double H, double S, double V);

} // namespace Modul_HSV_Pango
