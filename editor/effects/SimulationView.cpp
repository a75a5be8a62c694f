#include "editor/effects/SimulationView.h"

vb::VBFixedArray<double, 0, 15> SimProjektorX;
vb::VBFixedArray<double, 0, 15> SimProjektorY;

namespace {
// Spreads the 16 projectors evenly across the view, as a fresh start shows them.
const bool kStartwerte = [] {
    ResetSimulationView();
    return true;
}();
} // namespace

void ResetSimulationView() {
    for (long n = 0; n <= 15; ++n) {
        SimProjektorX(n) = static_cast<double>((n - 8) * 3000 + 1500);
        SimProjektorY(n) = 0;
    }
}
