#include "platform/gfx/Color.h"

namespace gfx {

namespace {
// Default system colours (0xRRGGBB) by index, the usual light desktop scheme.
constexpr Pixel kSystemColors[] = {
    0xC8C8C8, // 0 scroll bars
    0x000000, // 1 desktop
    0x99B4D1, // 2 active caption
    0xBFCDDB, // 3 inactive caption
    0xF0F0F0, // 4 menu
    0xFFFFFF, // 5 window background
    0x646464, // 6 window frame
    0x000000, // 7 menu text
    0x000000, // 8 window text
    0x000000, // 9 caption text
    0xB4B4B4, // 10 active border
    0xF4F7FC, // 11 inactive border
    0xABABAB, // 12 application workspace
    0x3399FF, // 13 highlight
    0xFFFFFF, // 14 highlight text
    0xF0F0F0, // 15 button face
    0xA0A0A0, // 16 button shadow
    0x6D6D6D, // 17 grey text
    0x000000, // 18 button text
    0x434E54, // 19 inactive caption text
    0xFFFFFF, // 20 button highlight
    0x696969, // 21 3-D dark shadow
    0xE3E3E3, // 22 3-D light
    0x000000, // 23 tooltip text
    0xFFFFE1, // 24 tooltip background
    0x000000, // 25 (unused)
    0x0066CC, // 26 hot light
    0xB9D1EA, // 27 gradient active caption
    0xD7E4F2, // 28 gradient inactive caption
    0x3399FF, // 29 menu highlight
    0xF0F0F0, // 30 menu bar
};

constexpr std::int32_t kQB[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                  0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                  0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
} // namespace

std::int32_t QBColor(int n) { return n >= 0 && n < 16 ? kQB[n] : 0; }

std::int32_t ResolveColor(std::int32_t vbColor) {
    std::uint32_t c = static_cast<std::uint32_t>(vbColor);
    if (c & 0x80000000u) {
        std::uint32_t index = c & 0xFFFFFFu;
        if (index < sizeof kSystemColors / sizeof kSystemColors[0])
            return FromPixel(kSystemColors[index]);
        return 0;
    }
    return static_cast<std::int32_t>(c & 0xFFFFFFu);
}

} // namespace gfx
