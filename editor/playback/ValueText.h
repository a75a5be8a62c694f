#pragma once
// Number text for the "0.00" and "0.000" patterns of the language's Format, written into a
// caller's buffer: the play loop shows effect values every pass and must not allocate.
#include <cstddef>

// Writes `value` with `decimals` (0 … 6) fixed decimals, the locale's decimal separator and
// a leading "-" for negative values, as Format(value, "0.00…") does: the value taken to 15
// significant digits, then rounded half away from zero. Returns the text's length, or 0 when
// it would not fit `size` (or the value is not finite).
std::size_t FestkommaText(double value, int decimals, char* out, std::size_t size);
