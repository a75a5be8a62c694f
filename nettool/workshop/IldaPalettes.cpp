/*
 * Supplies two fixed colour tables and a search over the larger one. The 256 entries are computed
 * once, from eight base colours, three hue rings, a list of extra colours and a grey ramp, while
 * the 64 entries are written out. An entry's position is the colour index that ILDA data refers
 * to, so the order must stay as it is.
 */
#include "nettool/workshop/IldaPalettes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zellforn {
namespace {

// k × m / 11 to the nearest whole number (no ties occur for the ring sizes used).
int Step(int k, int m) { return static_cast<int>(std::lround(k * m / 11.0)); }

// 66 entries walking the colour circle from (top, base, base).
void HueRing(std::array<PaletteColour, 256>& p, int at, int base, int top) {
    // Each leg ends exactly on a corner of the colour circle, because Step(11, span) equals span.
    // The last leg stops at 10, since an eleventh step would repeat the first entry: 1 + 5 * 11 +
    // 10 = 66. With base 128 and top 255, the second entry is (255, 140, 128), as 127 / 11 rounds
    // to 12.
    const int span = top - base;
    auto put = [&](int r, int g, int b) { p[at++] = {uint8_t(r), uint8_t(g), uint8_t(b)}; };
    put(top, base, base);
    for (int k = 1; k <= 11; ++k) put(top, base + Step(k, span), base);       // green rises
    for (int k = 1; k <= 11; ++k) put(top - Step(k, span), top, base);        // red falls
    for (int k = 1; k <= 11; ++k) put(base, top, base + Step(k, span));       // blue rises
    for (int k = 1; k <= 11; ++k) put(base, top - Step(k, span), top);        // green falls
    for (int k = 1; k <= 11; ++k) put(base + Step(k, span), base, top);       // red rises
    for (int k = 1; k <= 10; ++k) put(top, base, top - Step(k, span));        // blue falls
}

std::array<PaletteColour, 256> MakeStandard() {
    std::array<PaletteColour, 256> p{};
    const PaletteColour first[8] = {{0, 0, 0},   {255, 255, 255}, {255, 0, 0},   {255, 255, 0},
                                    {0, 255, 0}, {0, 255, 255},   {0, 0, 255},   {255, 0, 255}};
    for (int i = 0; i < 8; ++i) p[i] = first[i];
    // The rings fill 8 to 73, 74 to 139 and 140 to 205: pale, full and dark. The extras then start
    // at 206 and the greys at 232, so the parts meet without a gap.
    HueRing(p, 8, 128, 255);
    HueRing(p, 74, 0, 255);
    HueRing(p, 140, 0, 128);
    const PaletteColour extra[26] = {
        {255, 192, 192}, {255, 64, 64},   {192, 0, 0},   {64, 0, 0},    {255, 255, 192}, {255, 255, 64},
        {192, 192, 0},   {64, 64, 0},     {192, 255, 192}, {64, 255, 64}, {0, 192, 0},    {0, 64, 0},
        {192, 255, 255}, {64, 255, 255},  {0, 192, 192}, {0, 64, 64},   {192, 192, 255}, {64, 64, 255},
        {0, 0, 192},     {0, 0, 64},      {255, 192, 255}, {255, 64, 255}, {192, 0, 192}, {64, 0, 64},
        {255, 96, 96},   {255, 255, 255}};
    for (int i = 0; i < 26; ++i) p[206 + i] = extra[i];
    for (int k = 0; k < 24; ++k) {
        // Falls from 245 at k = 0 to 0 at k = 23, in steps of about 10.7.
        const auto v = static_cast<uint8_t>(std::lround(32.0 * (23 - k) / 3.0));
        p[232 + k] = {v, v, v};
    }
    return p;
}

} // namespace

const std::array<PaletteColour, 256>& Standard_Ilda_Palette() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::array<PaletteColour, 256> palette = MakeStandard();
    return palette;
}

const std::array<PaletteColour, 64>& Short_Ilda_Palette() {
    static const std::array<PaletteColour, 64> palette = {{
        {255, 0, 0},     {255, 16, 0},    {255, 32, 0},    {255, 48, 0},    {255, 64, 0},    {255, 80, 0},
        {255, 96, 0},    {255, 112, 0},   {255, 128, 0},   {255, 144, 0},   {255, 160, 0},   {255, 176, 0},
        {255, 192, 0},   {255, 208, 0},   {255, 224, 0},   {255, 240, 0},   {255, 255, 0},   {224, 255, 0},
        {192, 255, 0},   {160, 255, 0},   {128, 255, 0},   {96, 255, 0},    {64, 255, 0},    {32, 255, 0},
        {0, 255, 0},     {0, 255, 32},    {0, 255, 64},    {0, 255, 96},    {0, 255, 128},   {0, 255, 160},
        {0, 255, 192},   {0, 255, 224},   {0, 130, 255},   {0, 114, 255},   {0, 104, 255},   {10, 96, 255},
        {0, 82, 255},    {0, 74, 255},    {0, 64, 255},    {0, 32, 255},    {0, 0, 255},     {32, 0, 255},
        {64, 0, 255},    {96, 0, 255},    {128, 0, 255},   {160, 0, 255},   {192, 0, 255},   {224, 0, 255},
        {255, 0, 255},   {255, 32, 255},  {255, 64, 255},  {255, 96, 255},  {255, 128, 255}, {255, 160, 255},
        {255, 192, 255}, {255, 224, 255}, {255, 255, 255}, {255, 224, 224}, {255, 255, 255}, {255, 160, 160},
        {255, 128, 128}, {255, 96, 96},   {255, 64, 64},   {255, 32, 32}}};
    return palette;
}

uint8_t Nearest_Palette_Colour(uint8_t r, uint8_t g, uint8_t b) {
    const auto& p = Standard_Ilda_Palette();
    int best = 0, bestDistance = 256;
    for (int i = 0; i < 256; ++i) {
        const int d = std::max({std::abs(p[i].r - r), std::abs(p[i].g - g), std::abs(p[i].b - b)});
        // Only a strictly smaller distance replaces the best, which keeps the lowest index among
        // equals: white is found at 1, not at 231. The starting value 256 is above any possible
        // distance, so entry 0 is accepted first.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return static_cast<uint8_t>(best);
}

} // namespace zellforn
