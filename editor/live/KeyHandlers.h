#pragma once
// The system-wide key handlers every window passes its keys to: F-key banks, transport keys,
// the editing shortcuts of the figure editor and the timeline, the taps of a time grid, and
// the key slots that play (bank × 250 + key code, space always 32) on the selected lanes.
#include <cstdint>

namespace Modul_Global {

// Key down. Quelle 2: the key comes from the timeline window (its edit shortcuts and moves
// act on events), 0 from any other window (they act on the figure list and points).
void TasteGedrueckt(int16_t KeyCode, int16_t Quelle);
// Key up; the second argument is not read.
void TasteLosgelassen(int16_t KeyCode, int16_t Shift);
// Shows FTastenBank: the icon window's caption, and the F labels of the timeline and the DMX
// window in their bank colour (red for bank 0 to RGB(3, 120, 252) for bank 12).
void FTasteAnzeigen();

} // namespace Modul_Global
