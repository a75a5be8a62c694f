#include "editor/canvas/PolygonPoints.h"

vb::VBArray2<double> VieleckEcken;

void VieleckEckenAnlegen() { VieleckEcken.ReDim(0, kVieleckObergrenze, 0, 2); }

namespace {
// The shape exists from program start, as the start-up's creation leaves it.
[[maybe_unused]] const bool vieleckEckenAnlegenAtStart = (VieleckEckenAnlegen(), true);
} // namespace
