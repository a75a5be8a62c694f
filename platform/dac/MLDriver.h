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

// 16-bit boolean: non-zero when the driver service is present.
int16_t MLDevicePresent();
int32_t MLHalt();
// Writes the driver's name into the buffer (at most its size).
int32_t MLGetName(std::span<char> name);
// Writes the interface name ("MLDevice") into the buffer; answers the driver number.
int32_t MLRegisterDriver(std::span<char> name);
// 16-bit boolean: non-zero when the devices are ready (opens them).
int16_t MLInitDevice(int32_t driver);
int16_t MLNumDevices(int32_t driver);
// The channel's name (at most bufferSize bytes, zero-terminated when there is room).
int32_t MLGetChannelFriendlyName(int16_t driver, int16_t channel, std::span<uint8_t> buffer,
                                 int32_t bufferSize);
int32_t MLInitShow(int32_t driver, int32_t device);
int32_t MLParams(int32_t driver, int32_t device, std::span<const uint8_t> block);
int32_t MLDraw(int32_t driver, int32_t device, std::span<const uint8_t> points, int32_t pointCount);
int32_t MLHaltShow(int32_t driver, int32_t device);

} // namespace dac::mldriver

namespace dac::idn {

// 16-bit boolean: non-zero when the driver service is present.
int16_t MLDevicePresent();
int32_t MLHalt();
// Writes the driver's name into the buffer (at most its size).
int32_t MLGetName(std::span<char> name);
// Writes the interface name ("MLDevice") into the buffer; answers the driver number.
int32_t MLRegisterDriver(std::span<char> name);
// 16-bit boolean: non-zero when the devices are ready (opens them).
int16_t MLInitDevice(int32_t driver);
int16_t MLNumDevices(int32_t driver);
// The channel's name (at most bufferSize bytes, zero-terminated when there is room).
int32_t MLGetChannelFriendlyName(int16_t driver, int16_t channel, std::span<uint8_t> buffer,
                                 int32_t bufferSize);
int32_t MLInitShow(int32_t driver, int32_t device);
int32_t MLParams(int32_t driver, int32_t device, std::span<const uint8_t> block);
int32_t MLDraw(int32_t driver, int32_t device, std::span<const uint8_t> points, int32_t pointCount);
int32_t MLHaltShow(int32_t driver, int32_t device);

} // namespace dac::idn
