#pragma once
// The interface's own output correction as the setup-mode page models it: the 64-byte setup
// block (bytes 0 to 15 edited, the rest carried as read), the fixed-point sine of its
// rotation, the point model of its geometry, safety zone and balance, and the preview grid
// drawn through that model. All real arithmetic is single precision, as in the device.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zellforn {

inline constexpr std::size_t kSetupBlockBytes = 64;
inline constexpr std::size_t kSetupEditedBytes = 16;
using SetupBlock = std::array<std::uint8_t, kSetupBlockBytes>;

// Defaults of bytes 0 to 15: rotation, rotation fine, shift X/Y (centre 128), size X/Y,
// pincushion X/Y and trapezoid X/Y (128 = none), balance R/G/B, safety zone, safety
// intensity, size invert.
inline constexpr std::array<std::uint8_t, kSetupEditedBytes> kSetupDefaults = {0,   0,   128, 128, 0, 0, 128, 128,
                                                                                128, 128, 0,   0,   0, 0, 0,   0};

// Quarter wave of 257 entries, about 32768 * sin(i * 90° / 256); the last two are the
// device's 32768 and 32770.
const std::array<std::uint16_t, 257>& Fixed_Sine_Table();
// 65536 = a full turn; about 32768 * sin (so the peaks are ±32769).
std::int32_t Fixed_Sine(std::uint16_t angle);
std::int32_t Fixed_Cosine(std::uint16_t angle);

struct CorrectedPoint {
    float x = 0, y = 0;
    std::uint16_t c1 = 0, c2 = 0, c3 = 0;
};
// One point (x, y in -1..1) and three 16-bit colour values through the model of the block's
// bytes 0 to 15.
CorrectedPoint Geometric_Correction(const std::uint8_t* setup16, float x, float y, std::uint16_t c1, std::uint16_t c2,
                                    std::uint16_t c3);

// One preview pixel: its position on a width x height picture and its colour (&HBBGGRR).
struct PreviewDot {
    int x = 0, y = 0;
    std::int32_t colour = 0;
};
// The preview's points for a picture of width x height pixels, in drawing order: the 7
// lines of constant x, the 7 of constant y (50 points each), then the 10-point orientation
// mark near the corner (-1, -1). Points that land outside the picture are left out.
void Setup_Preview_Dots(const std::uint8_t* setup16, int width, int height, std::vector<PreviewDot>& out);

} // namespace zellforn
