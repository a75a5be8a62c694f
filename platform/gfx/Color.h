#pragma once
// Colours as the language sees them and as pixels are stored.
//  - A colour value is a Long &H00BBGGRR (red in the low byte). Values with the high bit set
//    (&H80000000 | index) name a system colour, resolved through a fixed table.
//  - A pixel is 0x00RRGGBB: little-endian memory holds B,G,R,0, the layout of a 32-bpp
//    device bitmap, and what the front-end can show directly.
#include <cstdint>

namespace gfx {

using Pixel = std::uint32_t;

constexpr std::int32_t RGB(int r, int g, int b) {
    return static_cast<std::int32_t>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// The sixteen colours of the language's QBColor(0..15); other numbers give black.
std::int32_t QBColor(int n);

constexpr std::int32_t vbBlack = 0x000000;
constexpr std::int32_t vbRed = 0x0000FF;
constexpr std::int32_t vbGreen = 0x00FF00;
constexpr std::int32_t vbYellow = 0x00FFFF;
constexpr std::int32_t vbBlue = 0xFF0000;
constexpr std::int32_t vbMagenta = 0xFF00FF;
constexpr std::int32_t vbCyan = 0xFFFF00;
constexpr std::int32_t vbWhite = 0xFFFFFF;

// System colour values (&H80000000 | index).
constexpr std::int32_t SystemColorBase = static_cast<std::int32_t>(0x80000000u);
constexpr std::int32_t vbWindowBackground = SystemColorBase | 0x05;
constexpr std::int32_t vbWindowText = SystemColorBase | 0x08;
constexpr std::int32_t vbHighlight = SystemColorBase | 0x0D;
constexpr std::int32_t vbHighlightText = SystemColorBase | 0x0E;
constexpr std::int32_t vbButtonFace = SystemColorBase | 0x0F;
constexpr std::int32_t vbButtonShadow = SystemColorBase | 0x10;
constexpr std::int32_t vbGrayText = SystemColorBase | 0x11;
constexpr std::int32_t vbButtonText = SystemColorBase | 0x12;
constexpr std::int32_t vbInfoText = SystemColorBase | 0x17;
constexpr std::int32_t vbInfoBackground = SystemColorBase | 0x18;

// A system colour value resolved to a plain &H00BBGGRR value; plain values pass through
// (masked to 24 bits). Unknown system indices give black.
std::int32_t ResolveColor(std::int32_t vbColor);

// &H00BBGGRR (system colours resolved) -> 0x00RRGGBB.
inline Pixel ToPixel(std::int32_t vbColor) {
    std::uint32_t c = static_cast<std::uint32_t>(ResolveColor(vbColor));
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// 0x00RRGGBB -> &H00BBGGRR.
constexpr std::int32_t FromPixel(Pixel p) {
    return static_cast<std::int32_t>(((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF));
}

} // namespace gfx
