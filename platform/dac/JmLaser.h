#pragma once
// Stand-in for the JM laser library jmlaser.dll (device kind 3).
//
// Calls other than jmLaserOpenDll need the library opened by it (else kErrNotOpen);
// jmLaserCloseDll closes every device. Results are 0 or a count for success, negative for
// errors. Text answers are ANSI, end with a zero byte and never exceed the buffer size
// passed; a text that does not fit is cut and the answer is kErrBufferTooSmall. A device
// configured with 2-byte names answers its friendly name in 2-byte characters, cut to
// the buffer size without terminator, as that driver does.
// Frames are records of 24 bytes per point.
#include <cstdint>
#include <span>
#include <string_view>

namespace dac::jmlaser {

inline constexpr int32_t kErrInvalid = -1; // unknown handle, entry or universe
inline constexpr int32_t kErrBufferTooSmall = -2;
inline constexpr int32_t kErrNotOpen = -3; // jmLaserOpenDll not called
inline constexpr int32_t kErrOpenFailed = -4;

// Opens the library; answers the interface version.
int32_t jmLaserOpenDll();
int32_t jmLaserCloseDll();
int32_t jmLaserEnumerateDevices();
int32_t jmLaserGetDeviceListLength();
int32_t jmLaserGetDeviceListEntryLength(int32_t index);
int32_t jmLaserGetDeviceListEntry(int32_t index, std::span<char> buffer, int32_t bufferSize);
int32_t jmLaserGetFriendlyNameLength(std::string_view entry);
int32_t jmLaserGetFriendlyName(std::string_view entry, std::span<char> buffer, int32_t bufferSize);
int32_t jmLaserGetDeviceFamilyNameLength(std::string_view entry);
int32_t jmLaserGetDeviceFamilyName(std::string_view entry, std::span<char> buffer, int32_t bufferSize);

int32_t jmLaserOpenDevice(std::string_view entry);
int32_t jmLaserCloseDevice(int32_t handle);
int32_t jmLaserSetFriendlyName(int32_t handle, std::string_view name);
int32_t jmLaserGetNumColorChannels(int32_t handle);
int32_t jmLaserSetNumUsedColorChannels(int32_t handle, int32_t channels);
int32_t jmLaserGetMinSpeed(int32_t handle);
int32_t jmLaserGetMaxSpeed(int32_t handle);
int32_t jmLaserGetSpeedStep(int32_t handle);
int32_t jmLaserGetMaxFrameSize(int32_t handle);
// direction 0 output, 1 input; universe 0-based.
int32_t jmLaserGetNumUniverses(int32_t handle, int32_t direction);
int32_t jmLaserGetUniverseNameLength(int32_t handle, int32_t direction, int32_t universe);
int32_t jmLaserGetUniverseName(int32_t handle, int32_t direction, int32_t universe, std::span<char> buffer,
                               int32_t bufferSize);

int32_t jmLaserStartOutput(int32_t handle);
int32_t jmLaserStopOutput(int32_t handle);
// 1 ready, 0 busy, negative error.
int32_t jmLaserIsDeviceReady(int32_t handle);
// repetitions 0: repeat until the next frame; n: play n times.
int32_t jmLaserWriteFrame(int32_t handle, std::span<const uint8_t> points, int32_t pointCount,
                          int32_t pointsPerSecond, int32_t repetitions);
// The handle goes by reference in the original; nothing is written back.
int32_t EasyLaseWriteTTL(int32_t handle, int32_t value);

// DMX: channel values from channel offset + 1 on, count values, no start code. A write is
// staged until jmLaserUniverseUpdate(direction 0) sends it; jmLaserUniverseUpdate
// (direction 1) latches the input that jmLaserUniverseRead then reads.
int32_t jmLaserUniverseWrite(int32_t handle, int32_t direction, int32_t universe, int32_t offset,
                             int32_t count, std::span<const uint8_t> data);
int32_t jmLaserUniverseRead(int32_t handle, int32_t direction, int32_t universe, int32_t offset,
                            int32_t count, std::span<uint8_t> data);
int32_t jmLaserUniverseUpdate(int32_t handle, int32_t direction, int32_t universe);

} // namespace dac::jmlaser
