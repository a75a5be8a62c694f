/*
 * Decode_Frame_Block reads the 8-byte header and hands the rest to Decode_Frame, which rebuilds
 * the points one after another. Each point starts as a copy of the one before, so delta points
 * depend on their order and nothing can be decoded from the middle. Sizes are checked before a
 * point's bytes are read, and the first shortfall ends decoding with false.
 */
#include "nettool/emulator/FrameDecoder.h"

#include "nettool/driver/WireFormat.h"

namespace emu {

bool Decode_Frame(const uint8_t* b, size_t length, uint32_t format, uint32_t count, int channels,
                  std::vector<DecodedPoint>& out) {
    out.clear();
    if (channels != 4 && channels != 6) return false;
    size_t n = 0;
    DecodedPoint prev;
    // Three bytes hold two 12-bit values: 34 56 71 in hex gives X 0x134 and Y 0x756.
    auto position = [&](DecodedPoint& p) {
        p.x12 = static_cast<uint16_t>(b[n] | ((b[n + 2] & 0x0F) << 8));
        p.y12 = static_cast<uint16_t>(b[n + 1] | ((b[n + 2] >> 4) << 8));
        n += 3;
    };
    for (uint32_t i = 0; i < count; ++i) {
        DecodedPoint p = prev;
        if (format == 0) {
            if (n + 3 + static_cast<size_t>(channels) > length) return false;
            position(p);
            for (int k = 0; k < channels; ++k) p.colour[k] = b[n++];
        } else {
            if (n >= length) return false;
            const uint8_t flags = b[n++];
            static constexpr size_t kCoordinateBytes[4] = {1, 1, 2, 3};
            // Flags 0x0A select two delta bytes (low bits 2) and a new code for channel 1 (bit 3),
            // so 3 bytes must follow.
            size_t need = kCoordinateBytes[flags & 3];
            for (int k = 0; k < channels; ++k) need += (flags >> (2 + k)) & 1;
            if (n + need > length) return false;
            switch (flags & 3) {
            // Deltas are signed and wrap within 12 bits: 0 with byte 0xFF becomes 4095.
            case 0: p.x12 = static_cast<uint16_t>((prev.x12 + static_cast<int8_t>(b[n++])) & 0xFFF); break;
            case 1: p.y12 = static_cast<uint16_t>((prev.y12 + static_cast<int8_t>(b[n++])) & 0xFFF); break;
            case 2:
                p.x12 = static_cast<uint16_t>((prev.x12 + static_cast<int8_t>(b[n++])) & 0xFFF);
                p.y12 = static_cast<uint16_t>((prev.y12 + static_cast<int8_t>(b[n++])) & 0xFFF);
                break;
            default: position(p); break;
            }
            for (int k = 0; k < channels; ++k)
                if (flags & (1u << (2 + k))) p.colour[k] = b[n++];
        }
        out.push_back(p);
        prev = p;
    }
    return true;
}

bool Decode_Frame_Block(const uint8_t* block, size_t length, int channels, DecodedFrame& out) {
    out = DecodedFrame{};
    if (!block || length < 8) return false;
    const uint32_t word = zellforn::Get32(block);
    out.format = (word >> 4) & 0xF;
    out.frame_number = static_cast<uint16_t>((word >> 8) & 0x7FF);
    out.point_period = zellforn::Get16(block + 4);
    out.point_count = zellforn::Get16(block + 6);
    // Bytes left over after the last point are ignored.
    return Decode_Frame(block + 8, length - 8, out.format, out.point_count, channels, out.points);
}

} // namespace emu
