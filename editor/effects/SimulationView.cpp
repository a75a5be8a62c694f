/*
 * Holds the simulation view's settings as shared globals and restores their defaults, the view and
 * the projectors separately or both together.
 */
#include "editor/effects/SimulationView.h"

vb::VBFixedArray<double, 0, 15> SimProjektorX;
vb::VBFixedArray<double, 0, 15> SimProjektorY;

namespace {
// Spreads the 16 projectors evenly across the view, as a fresh start shows them.
const bool kStartwerte = [] {
    // Both projector arrays are defined above and so already constructed; SimRotation is not yet,
    // so this reset must not touch it.
    ResetSimulationView();
    return true;
}();
} // namespace

vb::VBArray<double> SimRotation(-1, 48);
double SimVerschiebungX = 0;
double SimVerschiebungY = 0;
bool SimBeam = true;
bool SimGrafik = true;
double SimNebel = 0.4;
double SimBeamTransparenz = 0.06;
double SimLeinwand = 1;
double SimTransparenz = 0.4;
double SimGroesse = 15000;
float SimLinienBreite = 1;
bool SimBereit = false;

void SimulationAnsichtStandard() {
    // Elements 0 to 2 must exist before the writes below.
    if (SimRotation.UBound() < 2) SimRotation.ReDim(-1, 48);
    SimRotation(0) = 9;
    SimRotation(1) = 3;
    SimRotation(2) = -1;
    SimVerschiebungY = 0;
    SimVerschiebungX = 0;
    SimBeam = true;
    SimGrafik = true;
    SimNebel = 0.4;
    SimBeamTransparenz = 0.06;
    SimLeinwand = 1;
    SimTransparenz = 0.4;
    SimGroesse = 15000;
}

void SimulationStandardwerte() {
    SimulationAnsichtStandard();
    ResetSimulationView();
}

void ResetSimulationView() {
    for (long n = 0; n <= 15; ++n) {
        SimProjektorX(n) = SimProjektorStartX(n);
        SimProjektorY(n) = 0;
    }
}

// Symmetric about zero: n = 0 gives -22500, 7 gives -1500, 8 gives 1500, 15 gives 22500.
double SimProjektorStartX(long n) { return static_cast<double>((n - 8) * 3000 + 1500); }
