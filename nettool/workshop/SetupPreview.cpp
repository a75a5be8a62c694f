/*
 * Computes where the correction bytes move a point and how they dim its colour, and draws a test
 * grid through that model. Setup_Preview_Dots sends each grid point through Geometric_Correction,
 * which takes its rotation from the fixed-point sine and its colours from integer scaling. The
 * only shared state is the sine table, built on first use and constant afterwards.
 */
#include "nettool/workshop/SetupPreview.h"

#include <algorithm>
#include <cmath>

namespace zellforn {

namespace {

std::array<std::uint16_t, 257> Make_Sine_Table() {
    std::array<std::uint16_t, 257> t{};
    const double quarter = std::acos(0.0); // 90° in radians
    for (int i = 0; i < 255; ++i)
        t[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(std::lround(32768.0 * std::sin(i * quarter / 256.0)));
    // The device's table ends a little high; its peaks (±32769) come from these two.
    t[255] = 32768;
    t[256] = 32770;
    return t;
}

// v must be 0 to 16383. The low six bits blend entry i with the next, so i + 1 reaches 256, the
// 257th entry: 16383 gives (32768 * 1 + 32770 * 63) / 64 = 32769.
std::int32_t Interpolate(std::uint32_t v) {
    const auto& t = Fixed_Sine_Table();
    const std::uint32_t i = v / 64, f = v % 64;
    return static_cast<std::int32_t>((t[i] * (64 - f) + t[i + 1] * f) / 64);
}

// 128 means none; above 128 the factor grows twice as fast as below.
float Pincushion_Strength(std::uint8_t b) {
    const float p = static_cast<float>(128 - static_cast<int>(b));
    return p >= 0 ? p / 128.0f : p / 256.0f;
}

// For p >= 0 the factor is 1 at r2 = 1, so corners stay put; for p < 0 it is 1 at r2 = 0.5, the
// middle of an edge. p stays above -0.5, so no divisor reaches zero.
float Pincushion_Factor(float p, float r2) { return p >= 0 ? (p * r2 + 1.0f) / (1.0f + p) : (p * r2 + 1.0f) / (1.0f + p / 2.0f); }

std::uint32_t Balance_Factor(std::uint8_t b) { return b == 0 ? 256u : 255u - b; }

// Both factors count 256 as full, hence the shift by 16. The largest product, 65535 * 256 * 256 =
// 4294901760, still fits 32 bits.
std::uint16_t Scaled(std::uint16_t c, std::uint32_t z, std::uint32_t factor) {
    return static_cast<std::uint16_t>((static_cast<std::uint32_t>(c) * z * factor) >> 16);
}

} // namespace

const std::array<std::uint16_t, 257>& Fixed_Sine_Table() {
    static const std::array<std::uint16_t, 257> table = Make_Sine_Table();
    return table;
}

// Folds each quarter onto 0 to 16383; mirrored quarters count back from their last angle, so 16383
// and 16384 both give the peak.
std::int32_t Fixed_Sine(std::uint16_t a) {
    if (a < 16384) return Interpolate(a);
    if (a < 32768) return Interpolate(32767u - a);
    if (a < 49152) return -Interpolate(a - 32768u);
    return -Interpolate(65535u - a);
}

std::int32_t Fixed_Cosine(std::uint16_t a) { return Fixed_Sine(static_cast<std::uint16_t>((a + 16384u) & 0xFFFFu)); }

CorrectedPoint Geometric_Correction(const std::uint8_t* b, float x, float y, std::uint16_t c1, std::uint16_t c2,
                                    std::uint16_t c3) {
    const auto angle = static_cast<std::uint16_t>(b[0] * 256 + b[1]);
    const float s = static_cast<float>(Fixed_Sine(angle)) / 32768.0f;
    const float c = static_cast<float>(Fixed_Cosine(angle)) / 32768.0f;

    float sx = 1.0f - static_cast<float>(b[4]) / 255.0f;
    float sy = 1.0f - static_cast<float>(b[5]) / 255.0f;
    if (b[15] & 0x40) sx = -sx;
    if (b[15] & 0x80) sy = -sy;

    // At angle 0 this is a quarter turn, (1, 0) going to about (0, -1); angle 16384 leaves a point
    // nearly in place.
    float x1 = sx * (x * s + y * c);
    float y1 = sy * (y * s - x * c);
    x1 += 2.0f - static_cast<float>(b[2]) / 64.0f;
    y1 += 2.0f - static_cast<float>(b[3]) / 64.0f;

    const float p = Pincushion_Strength(b[6]), q = Pincushion_Strength(b[7]);
    // Taken before either axis changes, so both use the same radius; halved so that a corner has
    // 1.
    const float r2 = (x1 * x1 + y1 * y1) / 2.0f;
    x1 *= Pincushion_Factor(p, r2);
    y1 *= Pincushion_Factor(q, r2);

    const float tx = 0.5f - static_cast<float>(b[8]) / 256.0f;
    const float ty = 0.5f - static_cast<float>(b[9]) / 256.0f;
    CorrectedPoint out;
    out.x = (y1 * tx + 1.0f) * x1;
    out.y = (x1 * ty + 1.0f) * y1;

    // The zone is the full square with one side moved in, chosen by the quarter of b13.
    float left = -1.0f, right = 1.0f, top = -1.0f, bottom = 1.0f;
    const int zone = b[13];
    // Each quarter starts from the full square: 0 gives top = -1, 32 gives top = 0, and 64 gives
    // bottom = 1.
    if (zone < 64) top = static_cast<float>(zone) / 32.0f - 1.0f;
    else if (zone < 128) bottom = static_cast<float>(128 - zone) / 32.0f - 1.0f;
    else if (zone < 192) left = static_cast<float>(zone - 128) / 32.0f - 1.0f;
    else right = static_cast<float>(256 - zone) / 32.0f - 1.0f;
    const bool inside = out.x >= left && out.x <= right && out.y >= top && out.y <= bottom;
    const std::uint32_t z = inside || b[14] == 0 ? 256u : 255u - b[14];

    out.c1 = Scaled(c1, z, Balance_Factor(b[10]));
    out.c2 = Scaled(c2, z, Balance_Factor(b[11]));
    out.c3 = Scaled(c3, z, Balance_Factor(b[12]));
    return out;
}

void Setup_Preview_Dots(const std::uint8_t* setup16, int width, int height, std::vector<PreviewDot>& out) {
    out.clear();
    const int w = width - 6, h = height - 6;
    auto plot = [&](float x, float y) {
        const CorrectedPoint p = Geometric_Correction(setup16, x, y, 255, 255, 255);
        // Leaves three pixels free on each side: at width 106, x = -1 lands on 3 and x = 1 on 103.
        const int px = static_cast<int>(p.x * static_cast<float>(w) / 2.0f) + 3 + w / 2;
        const int py = static_cast<int>(p.y * static_cast<float>(h) / 2.0f) + 3 + h / 2;
        if (px < 0 || py < 0 || px >= width || py >= height) return;
        auto channel = [](std::uint16_t v) { return static_cast<std::int32_t>(std::min<std::uint16_t>(v, 255)); };
        out.push_back({px, py, channel(p.c1) | channel(p.c2) << 8 | channel(p.c3) << 16});
    };
    // Each line's values are counted from its start, so the last line at +1 is never lost to
    // rounding of a running sum.
    const float lineStep = 2.0f / 6.0f;
    for (int k = 0; k < 7; ++k)
        for (int j = 0; j < 50; ++j) plot(-1.0f + static_cast<float>(k) * lineStep, -1.0f + static_cast<float>(j) * 0.04f);
    for (int k = 0; k < 7; ++k)
        for (int j = 0; j < 50; ++j) plot(-1.0f + static_cast<float>(j) * 0.04f, -1.0f + static_cast<float>(k) * lineStep);
    // Runs from -0.975 to -0.705, inside the first grid cell, and shows turns and flips that the
    // even grid would hide.
    for (int i = 0; i < 10; ++i) {
        const float m = -0.975f + static_cast<float>(i) * 0.03f;
        plot(m, m);
    }
}

} // namespace zellforn
