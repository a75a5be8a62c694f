#pragma once
// Stand-in for the USB interfaces' library Tivra.dll (device kind 2).
//
// Handles are 1 or more; a failed open answers -1. Results are 0 for success, else an
// error word whose bits follow the interface's error list: 1 bad handle, 2 bad device
// number, 32 name store not answering, 1024 bad pointer or length.
// Frames are records of 18 bytes per point.
#include <cstdint>
#include <span>

namespace dac::tivra {

inline constexpr int32_t kErrDeviceHandle = 1;
inline constexpr int32_t kErrDeviceNumber = 2;
inline constexpr int32_t kErrStoreNotAck = 32;
inline constexpr int32_t kErrPointer = 1024;
inline constexpr int32_t kStoreSize = 256; // bytes of the device's name store

int32_t Tivra_GetApiVersion();
int16_t Tivra_GetPhysicalDevices();
// deviceNumber 1-based; mode is passed as 0.
int32_t Tivra_OpenDevice(int32_t deviceNumber, int32_t mode);
int32_t Tivra_CloseDevice(int32_t handle);
// Info kind 1: the first buffer gets the 32-bit firmware version, the second the
// device's nine-character serial. Each buffer gets at most its size.
int32_t Tivra_GetDeviceInfo(int32_t deviceNumber, int32_t infoKind, std::span<uint8_t> info, int32_t infoSize,
                            std::span<uint8_t> serial, int32_t serialSize);
// The name store: bytes address .. address + length - 1 (the name is bytes 0 to 31).
int32_t Tivra_Read_E2P(int32_t handle, std::span<uint8_t> buffer, int32_t address, int32_t length);
int32_t Tivra_Write_E2P(int32_t handle, std::span<const uint8_t> buffer, int32_t address, int32_t length);

// Readiness: wait (ms until the device can take a frame) and ready (1 or 0) are written
// back; a timeout above 0 lets up to that much time pass on the clock first.
int32_t Tivra_WaitForBuffer(int32_t handle, int32_t timeoutMs, int32_t &waitMs, int32_t &ready);
int32_t Tivra_SendFrame(int32_t handle, std::span<const uint8_t> points, int32_t pointCount,
                        int32_t pointsPerSecond, int32_t flags, int32_t reserved);
int32_t Tivra_StopFrame(int32_t handle);
int32_t Tivra_SetTTL(int32_t handle, int32_t value);

int32_t Tivra_SetDmxMode(int32_t handle, int32_t outputChannels, int32_t inputChannels);
// length bytes: the start code followed by the channel values.
int32_t Tivra_SendDmx(int32_t handle, std::span<const uint8_t> data, int32_t length);
// Fills length bytes: start code 0, then the input channel values (0 beyond the input).
int32_t Tivra_ReceiveDmx(int32_t handle, std::span<uint8_t> data, int32_t length);

} // namespace dac::tivra
