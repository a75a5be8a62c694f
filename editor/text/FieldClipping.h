#pragma once
// Clipping polylines of laser points to an axis-parallel field, for running text: points
// inside are kept, a segment crossing the border gets a point on the border, and the beam is
// dark while it travels outside. The field is X1 (left), Y1 (bottom), X2 (right), Y2 (top);
// a point is inside when X1 < x < X2 and Y1 < y < Y2, so a point on the border is outside and
// a field with X1 >= X2 or Y1 >= Y2 holds none.
#include <cstdint>

// The last intersection SchnittpunktBerechnen found.
extern float SchnittpunktX;
extern float SchnittpunktY;

namespace Modul_Global {

// The intersection of the line through (x1, y1), (x2, y2) with the line through (x3, y3),
// (x4, y4), rounded to three decimals into SchnittpunktX/Y. False for parallel lines and on
// any error, with both left unchanged.
bool SchnittpunktBerechnen(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);

// Appends line l of LaufschriftZeilen, every point moved by (dx, dy), clipped to the field,
// to the end of frame f of figure n. Border points are limited to -32767 … 32767, and so are
// kept points (a field reaching past the canvas). An error shows "Fehler in der Routiene
// LaufschriftInFieldCheck." with Retry (go on with the next point) and Cancel (False at once;
// the frame keeps what was appended).
bool LaufschriftInFieldCheck(int32_t n, int32_t f, int32_t l, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2,
                             int32_t& dx, int32_t& dy);

// Replaces points 1 … of frame f of figure n by their clipped polyline. False on any error
// (no message), the frame then as it was.
bool FrameInFieldCheck(int32_t n, int32_t f, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);

} // namespace Modul_Global
