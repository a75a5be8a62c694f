#pragma once
// Stand-in for the Riya DAC library RiyaNetServer_stdcall.dll (device kind 6).
//
// RiOpenDevices opens the devices and answers their number; devices are numbered from 0
// (the editor passes the low byte of its handle). RiCloseDevices closes them all. The
// family has no readiness call: the caller paces frames itself. Results: 0 success, -1 an
// unknown or closed device or a bad argument.
// Frames are records of 8 bytes per point; the point period is given in units of 30 ns.
#include <cstdint>
#include <span>

namespace dac::riya {

int32_t RiOpenDevices();
int32_t RiCloseDevices();
int32_t RiSetShowCadr(uint8_t device, std::span<const uint8_t> points, int32_t pointCount, int32_t period30ns,
                      int32_t flags);
int32_t RiSetTTL(uint8_t device, int16_t value);
int32_t RiStopShow(uint8_t device);

} // namespace dac::riya
