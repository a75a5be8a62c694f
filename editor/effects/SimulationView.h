#pragma once
// Settings of the beam simulation view that the output stage copies into every simulated
// point.
#include "platform/vb/VBArray.h"

// Per output 0 … 15: where its projector stands in the simulation, horizontally and
// vertically, in window units (settings keys "ProjektorVerschiebungX(" n ")" and
// "ProjektorVerschiebungY(" n ")").
extern vb::VBFixedArray<double, 0, 15> SimProjektorX;
extern vb::VBFixedArray<double, 0, 15> SimProjektorY;

// The start-up values: output n at (n - 8) × 3000 + 1500, height 0.
void ResetSimulationView();
