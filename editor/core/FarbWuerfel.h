#pragma once
// Colour numbers of the 12-bit colour cube by table: one cube step per 17 of a channel.
#include <array>
#include <cstdint>

namespace Modul_Global {

// The cube step Int(v / 17) of every channel value 0 … 255.
inline constexpr std::array<uint8_t, 256> kFarbWuerfelStufe = [] {
    std::array<uint8_t, 256> t{};
    for (int v = 0; v < 256; ++v) t[static_cast<std::size_t>(v)] = static_cast<uint8_t>(v / 17);
    return t;
}();

// FarbNummerAusRGB of three channel bytes, 256·Int(r/17) + 16·Int(g/17) + Int(b/17), without
// a division: the same number for every input.
constexpr int32_t FarbNummerAusBytes(uint8_t r, uint8_t g, uint8_t b) {
    return kFarbWuerfelStufe[r] << 8 | kFarbWuerfelStufe[g] << 4 | kFarbWuerfelStufe[b];
}

} // namespace Modul_Global
