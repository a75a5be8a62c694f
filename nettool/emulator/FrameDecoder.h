#pragma once
// The device side of frame compression: turns an encoded frame (raw or delta points) back
// into 12-bit positions and colour codes, checking every byte against the input's length.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace emu {

struct DecodedPoint {
    uint16_t x12 = 0; // as sent: 4095 minus the top 12 bits of X
    uint16_t y12 = 0;
    std::array<uint8_t, 6> colour{}; // channel codes in channel order
    bool operator==(const DecodedPoint&) const = default;
};

// `format` 1 delta, 0 raw; `channels` 4 or 6. False when the bytes end inside a point or
// hold fewer than `count` points; `out` then holds the points decoded so far.
bool Decode_Frame(const uint8_t* bytes, size_t length, uint32_t format, uint32_t count, int channels,
                  std::vector<DecodedPoint>& out);

// A decoded frame block as the slices carried it: header word, point period, point count.
struct DecodedFrame {
    uint16_t frame_number = 0;
    uint32_t format = 0;
    uint16_t point_period = 0;
    uint16_t point_count = 0;
    std::vector<DecodedPoint> points;
};
// Reads a frame block (8-byte header and the encoded points). False for a block too short
// for its header or points that do not decode.
bool Decode_Frame_Block(const uint8_t* block, size_t length, int channels, DecodedFrame& out);

} // namespace emu
