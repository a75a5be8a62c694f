/*
 * Reads one profile entry to decide whether dac::zf gets the driver backend or a null one; the
 * overload without arguments takes the same decision with the simulation settings path.
 */
#include "editor/output/NetworkInterfaces.h"

#include "nettool/dacbackend/DriverBackend.h"
#include "platform/dac/Simulation.h"
#include "platform/dac/Zellforn.h"
#include "platform/win/ProfileFile.h"

#include <string>

bool NetworkInterfacesSimulated(std::string_view simulationFile) {
    return !win::GetPrivateProfileString("Zellforn", "Devices", "", 64, simulationFile).empty();
}

bool ChooseNetworkInterfaceBackend(std::string_view simulationFile) {
    if (NetworkInterfacesSimulated(simulationFile)) {
        // Set explicitly, so a driver chosen by an earlier call is replaced.
        dac::zf::SetBackend(nullptr);
        return false;
    }
    dac::zf::SetBackend(&zellforn::The_Driver_Backend());
    return true;
}

bool ChooseNetworkInterfaceBackend() { return ChooseNetworkInterfaceBackend(dac::sim::SettingsPath()); }
