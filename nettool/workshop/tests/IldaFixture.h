#pragma once
// ILDA files for the reader's tests, built byte by byte from the format's layout: a 32-byte
// header ("ILDA", format at byte 7, point count at bytes 24-25, big-endian) and the records.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ildatest {

struct Pt {
    int16_t x = 0, y = 0;
    uint8_t status = 0;
    uint8_t colour = 0;            // formats 0 and 1
    uint8_t r = 0, g = 0, b = 0;   // format 5
};

class IldaBytes {
public:
    std::string bytes;

    void Raw(const std::string& s) { bytes += s; }
    void Be16(uint32_t v) {
        bytes += static_cast<char>((v >> 8) & 0xFF);
        bytes += static_cast<char>(v & 0xFF);
    }
    void Be32(uint32_t v) {
        Be16(v >> 16);
        Be16(v & 0xFFFF);
    }
    // The 32-byte header of formats 0, 1, 2 and 5.
    void Header(uint8_t format, uint16_t count) {
        bytes += "ILDA";
        bytes += std::string(3, '\0');
        bytes += static_cast<char>(format);
        bytes += "name....company.";
        Be16(count);
        Be16(0);
        Be16(1);
        bytes += std::string(2, '\0');
    }
    void Frame(uint8_t format, const std::vector<Pt>& points) {
        Header(format, static_cast<uint16_t>(points.size()));
        for (const Pt& p : points) {
            Be16(static_cast<uint16_t>(p.x));
            Be16(static_cast<uint16_t>(p.y));
            if (format == 0) Be16(0);
            bytes += static_cast<char>(p.status);
            if (format == 5) {
                bytes += static_cast<char>(p.b);
                bytes += static_cast<char>(p.g);
                bytes += static_cast<char>(p.r);
            } else {
                bytes += static_cast<char>(p.colour);
            }
        }
    }
    void Palette(const std::vector<std::array<uint8_t, 3>>& colours) {
        Header(2, static_cast<uint16_t>(colours.size()));
        for (const auto& c : colours) bytes.append(reinterpret_cast<const char*>(c.data()), 3);
    }
    // Format 3: a 12-byte header whose bytes 8-11 give the length of what follows.
    void TrueColours(const std::vector<std::array<uint8_t, 3>>& colours) {
        bytes += "ILDA";
        bytes += std::string(3, '\0');
        bytes += static_cast<char>(3);
        Be32(static_cast<uint32_t>(4 + 3 * colours.size()));
        Be32(static_cast<uint32_t>(colours.size()));
        for (const auto& c : colours) bytes.append(reinterpret_cast<const char*>(c.data()), 3);
    }
    void Close() { Header(0, 0); }
};

inline std::vector<Pt> Points(int n, uint8_t colour = 1) {
    std::vector<Pt> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = Pt{static_cast<int16_t>(i * 100), static_cast<int16_t>(-i * 50), 0, colour};
    return v;
}

} // namespace ildatest
