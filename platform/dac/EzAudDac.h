#pragma once
// Stand-ins for the two libraries with the audio-card DAC interface: EzAudDac.dll
// (dac::ezauddac, device kind 5) and HeliosLaserDAC.dll (dac::helios, device kind 8). Both
// export the EzAudDac functions, each bound to its own library and devices; the Helios
// library adds the name calls.
//
// EzAudDacGetCardNum opens the devices and answers their number; devices are numbered from
// 0 (the number goes by reference in the original; nothing is written back);
// EzAudDacClose closes them all. Results: 1 success (EzAudDacGetStatus: 1 ready, 0 busy),
// -1 an unknown or closed device or a bad length.
// Frames are records of 16 bytes per point; EzAudDacWriteFrame takes the length in bytes.
#include <cstddef>
#include <cstdint>
#include <span>

namespace dac {
inline constexpr size_t kHeliosNameSize = 32;
}

namespace dac::ezauddac {

int32_t EzAudDacGetCardNum();
int16_t EzAudDacGetStatus(int32_t card);
int16_t EzAudDacWriteFrame(int32_t card, std::span<const uint8_t> points, int32_t byteCount,
                           int32_t pointsPerSecond);
int16_t EzAudDacStop(int32_t card);
int32_t EzAudDacClose();

} // namespace dac::ezauddac

namespace dac::helios {

int32_t EzAudDacGetCardNum();
int16_t EzAudDacGetStatus(int32_t card);
int16_t EzAudDacWriteFrame(int32_t card, std::span<const uint8_t> points, int32_t byteCount,
                           int32_t pointsPerSecond);
int16_t EzAudDacStop(int32_t card);
int32_t EzAudDacClose();

// The device's stored name into the 32-byte buffer: the 32 bytes given to SetName, or, for
// a name never set, the configured name and one zero byte (bytes beyond keep their
// value). 1 success, 0 when the name could not be read (the buffer is untouched).
int16_t GetName(int32_t card, std::span<uint8_t> name);
// Stores the 32 bytes of the buffer as the device's name; 1 when stored.
int16_t SetName(int32_t card, std::span<const uint8_t> name);

} // namespace dac::helios
