#pragma once
// The nearest whole number of a Double, halves to the even neighbour, as one conversion
// instruction: the hot paths of the device conversion and the writers round six values per
// point, and std::lrint is a library call under strict ISO mode.
#include <cmath>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Rounds in the current mode (the default: halves to even). A NaN or a value beyond the
// 64-bit range gives INT64_MIN on x86 (the "integer indefinite"), so range checks on the
// result fail for it just as they fail for the value itself.
inline int64_t GanzeZahl(double v) {
#if defined(__SSE2__) && defined(__x86_64__)
    return _mm_cvtsd_si64(_mm_set_sd(v));
#else
    if (!(v >= -9223372036854775808.0 && v < 9223372036854775808.0)) return INT64_MIN;
    return std::llrint(v);
#endif
}
