#pragma once
// The two palettes built into the network tool's ILDA reader, and the nearest entry of the
// 256-colour one (used to code points of the animation image with a palette index).
#include <array>
#include <cstdint>

namespace zellforn {

struct PaletteColour {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const PaletteColour&) const = default;
};

// Load mode 0: the full 256-colour palette (also stored in every full animation image).
const std::array<PaletteColour, 256>& Standard_Ilda_Palette();
// Load mode 1: the 64-colour palette (entries 64 to 255 of that mode are black).
const std::array<PaletteColour, 64>& Short_Ilda_Palette();

// The entry of the 256-colour palette whose largest channel difference to (r, g, b) is the
// smallest; the lowest such index.
uint8_t Nearest_Palette_Colour(uint8_t r, uint8_t g, uint8_t b);

} // namespace zellforn
