// The setup-mode model: the fixed-point sine, the point model of the setup block and the
// preview's dots.
#include "nettool/workshop/SetupPreview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

using namespace zellforn;

namespace {

std::array<uint8_t, 16> Defaults_With(std::initializer_list<std::pair<int, uint8_t>> bytes) {
    std::array<uint8_t, 16> b = kSetupDefaults;
    for (auto [i, v] : bytes) b[static_cast<size_t>(i)] = v;
    return b;
}

TEST(FixedSine, QuarterPointsAndTheDevicesTableEnd) {
    const auto& t = Fixed_Sine_Table();
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[128], 23170); // 32768 * sin 45°
    EXPECT_EQ(t[255], 32768);
    EXPECT_EQ(t[256], 32770);
    struct Case {
        uint16_t angle;
        int32_t sine, cosine;
    };
    // The second and fourth quarters read the table mirrored one step early, so the cosine
    // at 45° (the sine at 135°) falls between entries 127 and 128.
    const Case cases[] = {{0, 0, 32769},     {16384, 32769, 0},      {32768, 0, -32769},
                          {49152, -32769, 0}, {8192, 23170, 23167},   {65535, 0, 32769}};
    for (const Case& c : cases) {
        EXPECT_EQ(Fixed_Sine(c.angle), c.sine) << c.angle;
        EXPECT_EQ(Fixed_Cosine(c.angle), c.cosine) << c.angle;
    }
}

TEST(FixedSine, FollowsTheSineOverTheWholeTurnAndIsOddAndMirrored) {
    for (uint32_t a = 0; a < 65536; ++a) {
        const auto angle = static_cast<uint16_t>(a);
        const double exact = 32768.0 * std::sin(a * 2.0 * M_PI / 65536.0);
        ASSERT_LE(std::abs(Fixed_Sine(angle) - exact), 5.0) << a;
        // sin(-a) = -sin(a), within the one-step offset of the mirrored quarters.
        ASSERT_LE(std::abs(Fixed_Sine(static_cast<uint16_t>(65536 - a)) + Fixed_Sine(angle)), 5) << a;
    }
}

TEST(GeometricCorrection, EachByteMovesThePointAsTheDeviceDoes) {
    const float k = 32769.0f / 32768.0f; // the table's peak
    struct Case {
        const char* what;
        std::array<uint8_t, 16> block;
        float x, y;            // input
        float out_x, out_y;    // expected
    };
    const Case cases[] = {
        // No rotation byte set: the device's zero angle turns the picture a quarter.
        {"defaults", kSetupDefaults, 0.5f, -0.25f, -0.25f * k, -0.5f * k},
        {"quarter turn", Defaults_With({{0, 64}}), 0.5f, -0.25f, 0.5f * k, -0.25f * k},
        {"shift X left end", Defaults_With({{0, 64}, {2, 0}}), 0.5f, 0.25f, 0.5f * k + 2.0f, 0.25f * k},
        {"shift Y 192", Defaults_With({{0, 64}, {3, 192}}), 0.5f, 0.25f, 0.5f * k, 0.25f * k - 1.0f},
        {"size X full reduction", Defaults_With({{0, 64}, {4, 255}}), 0.5f, 0.25f, 0.0f, 0.25f * k},
        {"invert X", Defaults_With({{0, 64}, {15, 0x40}}), 0.5f, 0.25f, -0.5f * k, 0.25f * k},
        {"invert Y", Defaults_With({{0, 64}, {15, 0x80}}), 0.5f, 0.25f, 0.5f * k, -0.25f * k},
        // Pincushion 0 (strongest outward): corners stay, edge middles move in by a quarter.
        {"pincushion corner", Defaults_With({{0, 64}, {6, 0}}), 1.0f, 1.0f, 1.0f, k},
        {"pincushion edge", Defaults_With({{0, 64}, {6, 0}}), 1.0f, 0.0f, 0.75f, 0.0f},
        // Pincushion 255 (inward): edge middles stay, corners move.
        {"barrel edge", Defaults_With({{0, 64}, {7, 255}}), 0.0f, 1.0f, 0.0f, 1.0f},
        // Trapezoid 0: x grows by half towards y = 1 and shrinks by half towards y = -1.
        {"trapezoid bottom", Defaults_With({{0, 64}, {8, 0}}), 1.0f, 1.0f, 1.5f, 1.0f},
        {"trapezoid top", Defaults_With({{0, 64}, {8, 0}}), 1.0f, -1.0f, 0.5f, -1.0f},
    };
    for (const Case& c : cases) {
        const CorrectedPoint p = Geometric_Correction(c.block.data(), c.x, c.y, 255, 255, 255);
        EXPECT_NEAR(p.x, c.out_x, 2e-4) << c.what;
        EXPECT_NEAR(p.y, c.out_y, 2e-4) << c.what;
    }
    // Corner of the barrel case: pulled in.
    const auto barrel = Defaults_With({{0, 64}, {6, 255}, {7, 255}});
    const CorrectedPoint corner = Geometric_Correction(barrel.data(), 1.0f, 1.0f, 0, 0, 0);
    EXPECT_LT(corner.x, 0.7f);
    EXPECT_GT(corner.x, 0.6f);
}

TEST(GeometricCorrection, SafetyZoneAndBalanceScaleTheColours) {
    struct Case {
        const char* what;
        std::array<uint8_t, 16> block;
        float x, y;
        uint16_t c1, c2, c3;
    };
    // Quarter turn, so the output point is the input point (times 1.00003).
    const Case cases[] = {
        {"full colour by default", Defaults_With({{0, 64}}), 0.5f, -0.5f, 255, 255, 255},
        {"zone 32: upper half outside", Defaults_With({{0, 64}, {13, 32}, {14, 200}}), 0.0f, -0.1f, 54, 54, 54},
        {"zone 32: lower half inside", Defaults_With({{0, 64}, {13, 32}, {14, 200}}), 0.0f, 0.1f, 255, 255, 255},
        {"zone bound is inside", Defaults_With({{0, 64}, {13, 32}, {14, 200}}), 0.0f, 0.0f, 255, 255, 255},
        {"zone without intensity", Defaults_With({{0, 64}, {13, 32}}), 0.0f, -0.5f, 255, 255, 255},
        {"zone 96: lower half outside", Defaults_With({{0, 64}, {13, 96}, {14, 200}}), 0.0f, 0.1f, 54, 54, 54},
        {"zone 160: left half outside", Defaults_With({{0, 64}, {13, 160}, {14, 200}}), -0.1f, 0.0f, 54, 54, 54},
        {"zone 224: right half outside", Defaults_With({{0, 64}, {13, 224}, {14, 200}}), 0.1f, 0.0f, 54, 54, 54},
        {"zone 224: left half inside", Defaults_With({{0, 64}, {13, 224}, {14, 200}}), -0.1f, 0.0f, 255, 255, 255},
        {"zone 0: all inside", Defaults_With({{0, 64}, {14, 200}}), 0.0f, -0.99f, 255, 255, 255},
        // Balance: 0 keeps, n gives 255 - n of 256 (so 1 already dims a step).
        {"balance", Defaults_With({{0, 64}, {10, 55}, {11, 1}, {12, 255}}), 0.0f, 0.0f, 199, 253, 0},
    };
    for (const Case& c : cases) {
        const CorrectedPoint p = Geometric_Correction(c.block.data(), c.x, c.y, 255, 255, 255);
        EXPECT_EQ((std::array<int, 3>{p.c1, p.c2, p.c3}), (std::array<int, 3>{c.c1, c.c2, c.c3})) << c.what;
    }
    // Full 16-bit colour values do not overflow the 32-bit product.
    const auto b = Defaults_With({{0, 64}});
    EXPECT_EQ(Geometric_Correction(b.data(), 0, 0, 65535, 0, 1).c1, 65535);
}

struct Quadrants {
    int top_left = 0, top_right = 0, bottom_left = 0, bottom_right = 0;
};
Quadrants Mark_Quadrants(const std::vector<PreviewDot>& dots) {
    Quadrants q;
    // The mark's 10 dots come last.
    for (size_t i = dots.size() - 10; i < dots.size(); ++i) {
        const bool left = dots[i].x < 114, top = dots[i].y < 114;
        ++(top ? (left ? q.top_left : q.top_right) : (left ? q.bottom_left : q.bottom_right));
    }
    return q;
}

TEST(SetupPreview, DefaultGridFillsThePictureWithTheMarkBottomLeft) {
    std::vector<PreviewDot> dots;
    Setup_Preview_Dots(kSetupDefaults.data(), 228, 228, dots);
    ASSERT_EQ(dots.size(), 7u * 50 * 2 + 10);
    int left = 228, right = 0, top = 228, bottom = 0;
    for (const PreviewDot& d : dots) {
        EXPECT_EQ(d.colour, 0xFFFFFF);
        left = std::min(left, d.x), right = std::max(right, d.x), top = std::min(top, d.y), bottom = std::max(bottom, d.y);
    }
    EXPECT_EQ(left, 3);
    EXPECT_EQ(top, 3);
    EXPECT_EQ(right, 225);
    EXPECT_EQ(bottom, 225);
    // Seven distinct rows for the lines of constant x (the zero angle turns them): none lost at +1.
    std::set<int> rows;
    for (size_t i = 0; i < 350; ++i) rows.insert(dots[i].y);
    EXPECT_EQ(rows.size(), 7u);
    const Quadrants q = Mark_Quadrants(dots);
    EXPECT_EQ(q.bottom_left, 10);
    EXPECT_EQ(dots[dots.size() - 10].x, 6);
    EXPECT_EQ(dots[dots.size() - 10].y, 222);
}

TEST(SetupPreview, QuarterTurnPutsTheMarkTopLeft) {
    std::vector<PreviewDot> dots;
    const auto b = Defaults_With({{0, 64}});
    Setup_Preview_Dots(b.data(), 228, 228, dots);
    EXPECT_EQ(Mark_Quadrants(dots).top_left, 10);
    const auto half = Defaults_With({{0, 128}});
    Setup_Preview_Dots(half.data(), 228, 228, dots);
    EXPECT_EQ(Mark_Quadrants(dots).top_right, 10);
}

TEST(SetupPreview, SafetyZoneDimsTheUpperHalf) {
    std::vector<PreviewDot> dots;
    const auto b = Defaults_With({{13, 32}, {14, 200}});
    Setup_Preview_Dots(b.data(), 228, 228, dots);
    int dim = 0, bright = 0;
    for (const PreviewDot& d : dots) {
        if (d.y == 114) continue; // the row of corrected y just above and below 0
        // The table's peak of 32769 puts the outer lines a hair outside the
        // square, so the zone leaves them dimmed too.
        const bool outside = d.y < 114 || d.x == 3 || d.x == 225 || d.y == 225;
        EXPECT_EQ(d.colour, outside ? 0x363636 : 0xFFFFFF) << d.x << "," << d.y;
        ++(outside ? dim : bright);
    }
    EXPECT_GT(dim, 300);
    EXPECT_GT(bright, 200);
}

TEST(SetupPreview, PointsShiftedOffThePictureAreLeftOut) {
    std::vector<PreviewDot> dots;
    for (uint8_t shift : {0, 255}) {
        const auto b = Defaults_With({{2, shift}, {3, shift}});
        Setup_Preview_Dots(b.data(), 228, 228, dots);
        EXPECT_LT(dots.size(), 710u);
        for (const PreviewDot& d : dots) {
            EXPECT_GE(d.x, 0);
            EXPECT_LT(d.x, 228);
            EXPECT_GE(d.y, 0);
            EXPECT_LT(d.y, 228);
        }
    }
    // A picture too small for the margins draws nothing rather than out of bounds.
    Setup_Preview_Dots(kSetupDefaults.data(), 4, 4, dots);
    for (const PreviewDot& d : dots) EXPECT_TRUE(d.x >= 0 && d.x < 4 && d.y >= 0 && d.y < 4);
}

} // namespace
