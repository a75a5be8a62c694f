#include "editor/dmx/DmxFixtures.h"

vb::VBArray<DmxGeraet> DmxGeraete;
vb::VBArray<int16_t> GeraeteAuswahl;
int16_t GeraeteAuswahlAnzahl = 0;

void ResetDmxFixtures() {
    DmxGeraete.ReDim(0, 0);
    GeraeteAuswahl.ReDim(1, 100);
    GeraeteAuswahlAnzahl = 0;
}

namespace {
// The shapes exist from program start, as the start-up's creation leaves them.
[[maybe_unused]] const bool resetDmxFixturesAtStart = (ResetDmxFixtures(), true);
} // namespace
