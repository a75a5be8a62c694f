#pragma once
// The system-wide key handlers every window passes its keys to: F-key banks, transport keys,
// cursor keys that move the library selection, and the key slots that play.
#include <cstdint>

namespace Modul_Global {

void TasteGedrueckt(int16_t KeyCode, int16_t Shift);
void TasteLosgelassen(int16_t KeyCode, int16_t Shift);

} // namespace Modul_Global
