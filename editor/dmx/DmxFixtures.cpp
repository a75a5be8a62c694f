#include "editor/dmx/DmxFixtures.h"

vb::VBArray<DmxGeraet> DmxGeraete;

void ResetDmxFixtures() { DmxGeraete.ReDim(0, 0); }

namespace {
// The shapes exist from program start, as the start-up's creation leaves them.
[[maybe_unused]] const bool resetDmxFixturesAtStart = (ResetDmxFixtures(), true);
} // namespace
