#pragma once
// Packs a frame of NetPoints into the byte string the interface firmware decodes: 12-bit
// inverted coordinates, 7- or 8-bit colours, either every point in full (raw) or each point
// as a flag byte and what changed against the point before (delta). No allocation.
#include "nettool/driver/NetDevice.h"

#include <cstddef>
#include <cstdint>

namespace zellforn {

enum Point_Format_Request : uint32_t {
    Format_Delta_Or_Raw = 0, // delta, falling back to raw when raw is shorter
    Format_Raw = 1,
    Format_Delta = 2,
};

inline constexpr size_t kMaxEncodedPointBytes = 9;

// The colour words sent for the device, in channel order (offsets into a NetPoint in
// 16-bit words); returns the channel count, 4 or 6.
int Frame_Colour_Channels(const NetDeviceData& device, int words[6]);

// Encodes `count` points into `bytes` (at most `capacity`; the encoder stops before a point
// that would not fit) and fills `frame` (points encoded, rate, point format 1 delta / 0 raw,
// byte length). Reads flash_layout, hardware_version, device_frame_buffer,
// raw_bytes_per_point and raw_point_limit of `device`. Returns the byte length.
uint32_t Compress_Frame(const NetDeviceData& device, const NetPoint* points, EncodedFrameHeader& frame,
                        uint8_t* bytes, size_t capacity, uint32_t count, uint32_t rate, uint32_t format_request);

} // namespace zellforn
