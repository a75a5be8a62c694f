#pragma once
// What the figures held when they were last loaded or saved, to tell which have changes a
// save would write. A figure counts as changed when the bytes a save would write now differ
// from those at that moment (parameters a save overwrites, p0 … p16 and p355, are left out,
// and a perspective the program repairs counts as repaired).
// Only slots 0 … UBound of Figures take part: the working figure and the library.
#include <cstdint>
#include <vector>

namespace FigurStand {

// Figure n as it now stands is what its file holds (it was just read, written or emptied).
void Merken(long n);
// Forgets every slot (the library is read anew).
void AllesVergessen();
// Whether figure n differs from what Merken noted; false for a slot never noted.
bool Geaendert(long n);
// The changed slots among 0 … UBound of Figures, in rising order.
std::vector<int16_t> GeaenderteFiguren();

} // namespace FigurStand
