#pragma once
// Settings of the beam simulation view that the output stage copies into every simulated
// point.
#include "platform/vb/VBArray.h"

// Per output 0 … 15: where its projector stands in the simulation, horizontally and
// vertically, in window units (settings keys "ProjektorVerschiebungX(" n ")" and
// "ProjektorVerschiebungY(" n ")").
extern vb::VBFixedArray<double, 0, 15> SimProjektorX;
extern vb::VBFixedArray<double, 0, 15> SimProjektorY;

// The view: angles (elements 0 … 2 used), shift of the whole picture, beams and graphics
// shown, alpha of fog, beams, screen picture and beam sheet, and the size.
extern vb::VBArray<double> SimRotation;
extern double SimVerschiebungX;
extern double SimVerschiebungY;
extern bool SimBeam;
extern bool SimGrafik;
extern double SimNebel;
extern double SimBeamTransparenz;
extern double SimLeinwand;
extern double SimTransparenz;
extern double SimGroesse;
// Width of the picture lines: 1, or 15 in Beamer Show mode (not stored).
extern float SimLinienBreite;
// The chosen renderer is set up and may draw (not stored).
extern bool SimBereit;

// The view's built-in settings: angles 9, 3, -1, no shift, beams and graphics on, fog 0.4,
// beams 0.06, screen 1, sheet 0.4, size 15000, and the projectors side by side.
void SimulationStandardwerte();
// The same without the projectors (what the window's Reset puts back; the renderer stays).
void SimulationAnsichtStandard();

// The start-up values: output n at SimProjektorStartX(n), height 0.
void ResetSimulationView();
// Where output n's projector starts: (n - 8) × 3000 + 1500, the sixteen side by side.
double SimProjektorStartX(long n);
