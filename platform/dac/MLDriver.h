#pragma once
// Stand-ins for the two libraries with the driver plug-in interface: ML_Driver.mld
// (dac::mldriver, device kind 4) and IDN.dll (dac::idn, device kind 9). Both namespaces
// offer the same functions, each bound to its own library and devices.
//
// Sequence: MLDevicePresent, MLGetName, MLRegisterDriver (answers the driver number that
// every later call passes), MLInitDevice (opens the devices), MLNumDevices; per frame
// MLParams then MLDraw; MLHaltShow stops a device, MLHalt closes them all.
// Devices are numbered from 0. Results: 0 success, -1 error (a wrong driver number, an
// unknown or closed device, a bad block), except where noted.
// Frames are records of 15 bytes per point; the parameter block is 7 bytes: 7, 0, the point
// rate as 24-bit little-endian number, 0, 0.
#include <cstddef>
#include <cstdint>
#include <span>

namespace dac {
inline constexpr size_t kMLParamBlockSize = 7;
}

namespace dac::mldriver {
#include "platform/dac/MLInterface.inc"
} // namespace dac::mldriver

namespace dac::idn {
#include "platform/dac/MLInterface.inc"
} // namespace dac::idn
