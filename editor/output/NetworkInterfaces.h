#pragma once
// What serves the network interfaces (device kind 7): the network driver, so a plain start
// finds the interfaces on the local networks; or the simulated devices, when the device
// simulation file gives the [Zellforn] section a Devices= value.
#include <string_view>

// True when the file's [Zellforn] section sets Devices (to any value, 0 included).
bool NetworkInterfacesSimulated(std::string_view simulationFile);
// Installs the driver unless the file asks for simulated interfaces; true when the driver
// was installed. The program calls it once, before the start-up scans the devices.
bool ChooseNetworkInterfaceBackend(std::string_view simulationFile);
// The same with the simulation file the device stand-ins read.
bool ChooseNetworkInterfaceBackend();
