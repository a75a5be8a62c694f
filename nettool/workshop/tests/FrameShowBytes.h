#pragma once
// Frame records and frame shows (.TVS) written byte by byte from their layout, for the
// player's and the conversion's tests.
#include "nettool/driver/NetDevice.h"

#include <cstdint>
#include <string>
#include <vector>

namespace frameshowtest {

inline std::string Le32(uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

// A record: point count, scan rate, every point with flag 0xFF and all its fields.
inline std::string Record(const std::vector<zellforn::NetPoint>& pts, uint32_t rate) {
    std::string s = Le32(static_cast<uint32_t>(pts.size())) + Le32(rate);
    for (const zellforn::NetPoint& p : pts) {
        s += static_cast<char>(0xFF);
        for (uint16_t w : {p.x, p.y}) {
            s += static_cast<char>(w >> 8);
            s += static_cast<char>(w & 0xFF);
        }
        for (uint16_t c : {p.red, p.green, p.blue, p.intensity, p.user1, p.user2}) s += static_cast<char>(c >> 8);
    }
    return s;
}

// A frame show: header (version 2 has 8 more bytes), the records in order, the index
// (count, offsets, times).
inline std::string FrameShow(const std::vector<std::string>& records, const std::vector<uint32_t>& times,
                             uint32_t version = 1) {
    const size_t header = version == 2 ? 20 : 12;
    std::string body;
    std::vector<uint32_t> offsets;
    for (const std::string& r : records) {
        offsets.push_back(static_cast<uint32_t>(header + body.size()));
        body += r;
    }
    std::string s = Le32(7) + Le32(version) + Le32(static_cast<uint32_t>(header + body.size())) +
                    std::string(header - 12, '\0') + body;
    s += Le32(static_cast<uint32_t>(records.size()));
    for (uint32_t o : offsets) s += Le32(o);
    for (uint32_t t : times) s += Le32(t);
    return s;
}

// Frames told apart by X: frame j stands at X = `x0` + 256 j, full red, `points` points at
// `rate` points per second each; one frame per time.
inline std::string MarkedShow(const std::vector<uint32_t>& times, uint16_t x0, uint32_t points = 1, uint32_t rate = 1000) {
    std::vector<std::string> records;
    for (size_t j = 0; j < times.size(); ++j) {
        const zellforn::NetPoint p{static_cast<uint16_t>(x0 + j * 256), 0x8000, 0xFF00, 0, 0, 0, 0, 0, 0, 0};
        records.push_back(Record(std::vector<zellforn::NetPoint>(points, p), rate));
    }
    return FrameShow(records, times);
}

} // namespace frameshowtest
