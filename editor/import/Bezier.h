#pragma once
// Cubic Bezier curves as point lists, with the two point settings the canvas's Bezier tool
// and the vector import share.
#include "platform/vb/VBArray.h"

#include <cstdint>

// The point count in fixed mode, the density control value otherwise (5 … 405; 50 at
// start-up). Not saved.
extern int16_t BezierPunktzahl;
// True: every curve gets BezierPunktzahl points; False: the count follows the curve length.
extern bool BezierFestePunktzahl;
// Control points of the canvas's curves: 4 (cubic) or 3.
extern int16_t BezierKontrollpunkte;
// The curve tool's tangent and last-point switches.
extern bool BezierTangente;
extern bool BezierAnLetztenPunkt;
// The points 1 … k of the last evaluation.
extern vb::VBArray<double> BezierX;
extern vb::VBArray<double> BezierY;

namespace Bezier {

// Evaluates the curve from P0 over the control points P1, P2 to P3 into X and Y (1 … k).
// Fixed mode: k = n. Density mode: a first pass with n gives the polyline length L, then
// k = max(3, round(n / 40 × L / 1000)) points replace it. The last point is P3 or the curve
// point within single-precision rounding of it.
void KurvePunkteBerechnen(double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                          double y3, int16_t n, const bool& fixed, vb::VBArray<double>& X,
                          vb::VBArray<double>& Y);

} // namespace Bezier

// Back to the start-up values (tests).
void ResetBezier();
