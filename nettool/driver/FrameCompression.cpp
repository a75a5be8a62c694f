/*
 * Packs a frame's points into the bytes sent to a device, either raw at a fixed size per point or
 * as differences from the point before. The device's hardware version and flash layout choose the
 * colour words and their scaling, which both encoders then share through one Coder. Compress_Frame
 * tries the difference form unless raw is asked for, may fall back to raw when that is shorter,
 * and records in the header what was really encoded.
 */
#include "nettool/driver/FrameCompression.h"

#include <algorithm>

namespace zellforn {

namespace {

// Reads the point as an array of 16-bit words starting at x, so NetPoint's members must keep the
// order listed in Frame_Colour_Channels.
inline uint16_t Word(const NetPoint& p, int index) {
    const uint16_t* w = &p.x;
    return w[index];
}

struct Coder {
    int channels = 4;
    int words[6] = {};
    unsigned divisor = 512;
};

Coder Coder_For(const NetDeviceData& d) {
    Coder c;
    c.channels = Frame_Colour_Channels(d, c.words);
    // Dividing by 256 keeps 8 bits of a colour (0 to 255), by 512 only 7 (0 to 127).
    c.divisor = d.flash_layout == 2 ? 256 : 512;
    return c;
}

// Two 12-bit values in three bytes, with both high nibbles in the last: x 0xABC and y 0x123 become
// BC 23 1A.
inline void Put_Position(uint8_t* out, unsigned x12, unsigned y12) {
    out[0] = static_cast<uint8_t>(x12);
    out[1] = static_cast<uint8_t>(y12);
    out[2] = static_cast<uint8_t>(((x12 >> 8) & 0x0F) | (((y12 >> 8) & 0x0F) << 4));
}

uint32_t Encode_Raw(const Coder& c, const NetPoint* points, uint32_t count, uint8_t* out, size_t capacity,
                    uint32_t& encoded) {
    const size_t per_point = 3 + static_cast<size_t>(c.channels);
    size_t n = 0;
    uint32_t i = 0;
    for (; i < count && n + per_point <= capacity; ++i) {
        const NetPoint& p = points[i];
        // Both axes are inverted and cut to 12 bits: 0 becomes 4095 and 65535 becomes 0.
        Put_Position(out + n, (65535u - p.x) / 16, (65535u - p.y) / 16);
        n += 3;
        for (int k = 0; k < c.channels; ++k) out[n++] = static_cast<uint8_t>(Word(p, c.words[k]) / c.divisor);
    }
    encoded = i;
    return static_cast<uint32_t>(n);
}

uint32_t Encode_Delta(const Coder& c, const NetPoint* points, uint32_t count, int64_t limit, uint8_t* out,
                      size_t capacity, uint32_t& encoded) {
    // Values no point can have: the first point goes with a full position and every colour.
    int prev_x = -100000, prev_y = -100000;
    int prev_colour[6] = {-1, -1, -1, -1, -1, -1};
    size_t n = 0;
    uint32_t i = 0;
    // The limit is tested before a point, so the last one may run past it; it is signed because a
    // small device buffer can make it negative, which encodes nothing. The capacity test reserves
    // room for a largest point.
    for (; i < count && static_cast<int64_t>(n) < limit && n + kMaxEncodedPointBytes <= capacity; ++i) {
        const NetPoint& p = points[i];
        // The flag byte's place is kept free and filled in last, once the colours have added their
        // bits.
        const size_t flag_at = n++;
        const int x12 = (65535 - p.x) / 16;
        const int y12 = (65535 - p.y) / 16;
        // Differences are taken between the 12-bit values already sent, so rounding errors do not
        // add up. From x 65535 to 65455 with y unchanged, x12 goes from 0 to 5: flag 0 and one
        // byte, 5.
        const int dx = x12 - prev_x, dy = y12 - prev_y;
        const bool dx_small = dx >= -128 && dx <= 127, dy_small = dy >= -128 && dy <= 127;
        uint8_t flags;
        if (dy == 0 && dx_small) {
            flags = 0;
            out[n++] = static_cast<uint8_t>(static_cast<int8_t>(dx));
        } else if (dx == 0 && dy_small) {
            flags = 1;
            out[n++] = static_cast<uint8_t>(static_cast<int8_t>(dy));
        } else if (dx_small && dy_small) {
            flags = 2;
            out[n++] = static_cast<uint8_t>(static_cast<int8_t>(dx));
            out[n++] = static_cast<uint8_t>(static_cast<int8_t>(dy));
        } else {
            flags = 3;
            Put_Position(out + n, static_cast<unsigned>(x12), static_cast<unsigned>(y12));
            n += 3;
        }
        for (int k = 0; k < c.channels; ++k) {
            const int code = Word(p, c.words[k]) / static_cast<int>(c.divisor);
            if (code != prev_colour[k]) {
                // Bits 0 and 1 hold the position form and bit 2 + k marks a new value for channel
                // k, so six channels fill the byte exactly.
                flags = static_cast<uint8_t>(flags | (1u << (2 + k)));
                out[n++] = static_cast<uint8_t>(code);
                prev_colour[k] = code;
            }
        }
        out[flag_at] = flags;
        prev_x = x12;
        prev_y = y12;
    }
    encoded = i;
    return static_cast<uint32_t>(n);
}

} // namespace

int Frame_Colour_Channels(const NetDeviceData& d, int words[6]) {
    // Words of a NetPoint: 0 X, 1 Y, 2 red, 3 green, 4 blue, 5 intensity, 6 user 1, 7 user 2, 8 spare.
    if (d.hardware_version == 5) {
        // Hardware version 5 leaves out intensity and takes the spare word as its sixth channel.
        const int w[6] = {2, 3, 4, 6, 7, 8};
        std::copy(w, w + 6, words);
        return 6;
    }
    const int w[6] = {2, 3, 4, 5, 6, 7};
    std::copy(w, w + 6, words);
    return d.flash_layout == 2 ? 6 : 4;
}

uint32_t Compress_Frame(const NetDeviceData& d, const NetPoint* points, EncodedFrameHeader& frame, uint8_t* bytes,
                        size_t capacity, uint32_t count, uint32_t rate, uint32_t format_request) {
    const Coder c = Coder_For(d);
    if (!points || !bytes) count = 0;
    frame.rate = rate;
    uint32_t encoded = 0;
    uint32_t length = 0;
    uint32_t format = 0;
    if (format_request != Format_Raw) {
        const int64_t limit = static_cast<int64_t>(d.device_frame_buffer) - d.raw_bytes_per_point - 1;
        length = Encode_Delta(c, points, count, limit, bytes, capacity, encoded);
        format = 1;
        // The raw size is that of the whole frame: at 7 bytes a point, 100 points go raw only if
        // the differences took more than 700 bytes. Raw then overwrites them from the buffer's
        // start.
        if (format_request == Format_Delta_Or_Raw &&
            static_cast<uint64_t>(d.raw_bytes_per_point) * count < length) {
            format = 0;
        }
    }
    if (format == 0) {
        const uint32_t raw_count = std::min(count, d.raw_point_limit);
        length = Encode_Raw(c, points, raw_count, bytes, capacity, encoded);
    }
    // This can be less than the count asked for, when a limit or the capacity stopped the encoder.
    frame.points = encoded;
    frame.mode = format;
    frame.length = length;
    return length;
}

} // namespace zellforn
