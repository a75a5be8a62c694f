#pragma once
// Natural cubic splines through a few support points, sampled at even steps into the curve
// arrays KurvenX / KurvenWerte (editor/output/ColourCurves.h). Splines is defined beside the
// colour curves that use it (editor/output/), Ausgabe here.
#include "platform/vb/VBArray.h"

#include <array>
#include <cstdint>

// Set by Splines before it samples: [0] the number of support points, [1] the upper bound
// of the sample arrays.
extern std::array<int16_t, 2> SplineAnzahl;

namespace Spline {

// The natural spline through (x(j), y(j)), j = 1 … N, x strictly increasing, sampled into
// KurvenX / KurvenWerte over their whole length. False after an error (its message shown).
bool Splines(const vb::VBArray<float>& x, const vb::VBArray<float>& y);

// Samples a(j) + b(j)·t + c(j)·t² + d(j)·t³ (t = position - x(j)) from x(1) in
// (x(N) - x(1)) / M steps into KurvenX(i) / KurvenWerte(i), moving to the next segment once
// the position passed x(j + 1), until the last segment is done. False after an error (its
// message shown); the samples written so far stay.
bool Ausgabe(const vb::VBArray<float>& x, const vb::VBArray<float>& a, const vb::VBArray<float>& b,
             const vb::VBArray<float>& c, const vb::VBArray<float>& d, const std::array<int16_t, 2>& anzahl);

} // namespace Spline
