#pragma once
// The DMX state a test starts from: the device table read again, the DMX tables and macros
// made, identity routing, the first macro at its first step, full master, no crossfade left.
#include "editor/dmx/DmxMacros.h"
#include "editor/dmx/DmxOutput.h"
#include "editor/dmx/DmxRouting.h"
#include "editor/output/DeviceTable.h"

namespace dmxtest {

inline void DmxGrundzustand() {
    ResetDeviceTable();
    DmxTabellenAnlegen();
    DmxMakrosAnlegen();
    DmxRoutingIdentitaet();
    AktuellesMakro = 0;
    AktuellerSchritt = 0;
    DmxMaster = 1;
    DmxUeberblendRest = 0;
}

} // namespace dmxtest
