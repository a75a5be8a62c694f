#pragma once
// The point appender: the one way the generators, the raster colouring, the bitmap tracer and
// the drawing import add points to the working figure (entry 0 of Figures).
#include <cstdint>
#include <string>

namespace QDB_Import_Export {

// Appends (x, y) at the end of frame `Frame` of the working figure, creating the missing frames
// before it empty. `Farbe` is an RGB value (red in the low byte; the high byte is ignored); the
// point gets its colour number of the 12-bit cube and Status 1 for Flag1 plus 2 for Flag2.
// Returns "Framezahl= <frames> Punktzahl im  Frame<frame>= <points of that frame>".
// A negative frame changes nothing and returns "". A frame that holds 32767 points already
// raises overflow (6) and stays as it was: point indices are 16-bit for every reader.
std::string PunktAnhaengen(int16_t x, int16_t y, int32_t Farbe, int16_t Frame, const bool& Flag1, const bool& Flag2);

// Most points a frame can hold (its point indices are int16).
inline constexpr long kMaxPunkteProFrame = 32767;

} // namespace QDB_Import_Export
