#pragma once
// Angle functions.
#include <cstdint>

namespace Winkelfunktionen {

double GradInRad(double Grad);
// Direction of the line (x1, y1) -> (x2, y2) in degrees from +Y towards +X, 0 <= result < 360.
double LinienWinkel(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

} // namespace Winkelfunktionen
