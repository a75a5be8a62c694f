#include "editor/dmx/DmxFixtures.h"

vb::VBArray<DmxGeraet> DmxGeraete;

void ResetDmxFixtures() { DmxGeraete.ReDim(0, 0); }

namespace {
// The shapes exist from program start, as the start-up's creation leaves them.
struct Anfangszustand {
    Anfangszustand() { ResetDmxFixtures(); }
} anfangszustand;
} // namespace
