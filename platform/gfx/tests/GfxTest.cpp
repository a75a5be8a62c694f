#include "platform/gfx/Canvas.h"
#include "platform/gfx/Printer.h"
#include "platform/gfx/Font.h"
#include "platform/testing/ErrorOf.h"
#include "platform/testing/SetupFonts.h"
#include "platform/testing/TempFolder.h"
#include "platform/vb/VbError.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using gfx::Canvas;
using gfx::Image;
using gfx::Pixel;

constexpr Pixel kWhite = 0xFFFFFF;
constexpr Pixel kRed = 0xFF0000;

// A white surface of w x h pixels in pixel scale, AutoRedraw on.
struct Surface : Canvas {
    Surface(int w, int h) : Canvas(w, h) {
        SetScaleMode(gfx::vbPixels);
        SetAutoRedraw(true);
        SetForeColor(gfx::vbBlack);
        SetBackColor(gfx::vbWhite);
    }
};

// Describes where two images differ (empty when they are equal).
std::string Diff(const Image& a, const Image& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return "sizes differ";
    int n = 0;
    std::string first;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.At(x, y) != b.At(x, y)) {
                if (n++ == 0) {
                    char buf[96];
                    std::snprintf(buf, sizeof buf, "first at (%d,%d): %06X vs %06X", x, y, a.At(x, y), b.At(x, y));
                    first = buf;
                }
            }
    return n ? std::to_string(n) + " pixels differ, " + first : std::string();
}

// Pixels of `img` that differ from `background`.
std::vector<std::pair<int, int>> Inked(const Image& img, Pixel background = kWhite) {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x)
            if (img.At(x, y) != background) out.emplace_back(x, y);
    return out;
}

struct Bounds {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1; // inclusive
};
Bounds BoundsOf(const Image& img, Pixel background = kWhite) {
    Bounds b;
    for (auto [x, y] : Inked(img, background)) {
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x);
        b.y1 = std::max(b.y1, y);
    }
    return b;
}

void FillRect(Image& img, int x0, int y0, int x1, int y1, Pixel p) { // inclusive
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) img.Set(x, y, p);
}

using testing_support::ErrorOf;

// ---- colours ------------------------------------------------------------------------------------

TEST(Color, ValuesAndPixels) {
    EXPECT_EQ(gfx::RGB(255, 0, 0), 0x0000FF);
    EXPECT_EQ(gfx::RGB(0x12, 0x34, 0x56), 0x563412);
    EXPECT_EQ(gfx::ToPixel(gfx::RGB(0x12, 0x34, 0x56)), 0x123456u);
    EXPECT_EQ(gfx::FromPixel(0x123456), gfx::RGB(0x12, 0x34, 0x56));
    struct Case {
        std::int32_t value;
        Pixel pixel;
    } cases[] = {
        {gfx::vbButtonFace, 0xF0F0F0},   {gfx::vbWindowText, 0x000000},
        {gfx::vbWindowBackground, 0xFFFFFF}, {gfx::vbButtonShadow, 0xA0A0A0},
        {gfx::vbInfoBackground, 0xFFFFE1}, {static_cast<std::int32_t>(0x800000FFu), 0x000000},
        {gfx::QBColor(12), 0xFF0000},     {gfx::QBColor(1), 0x000080},
    };
    for (const Case& c : cases) EXPECT_EQ(gfx::ToPixel(c.value), c.pixel) << std::hex << c.value;
}

// ---- scales -------------------------------------------------------------------------------------

TEST(Scale, InvertedUserScaleLineAndBoxLandOnPixels) {
    Surface s(200, 100);
    s.Scale(0, 10, 20, 0); // x: 10 px per unit; y grows upwards, 10 px per unit
    s.Line(1, 9, 5, 9, gfx::vbRed); // pixels 10..49: the last end point stays unset
    s.Line(2, 8, 4, 6.04, gfx::vbRed, gfx::Box::BF); // 6.04 -> 39.6 -> 40
    Image expected(200, 100, kWhite);
    FillRect(expected, 10, 10, 49, 10, kRed);
    FillRect(expected, 20, 20, 40, 40, kRed);
    EXPECT_EQ(Diff(s.Image(), expected), "");
    EXPECT_DOUBLE_EQ(s.CurrentX(), 4);
    EXPECT_DOUBLE_EQ(s.CurrentY(), 6.04);
    // Half a pixel rounds up; pixel -> coordinate inverts the mapping.
    EXPECT_EQ(s.ToPixelX(0.05), 1);
    EXPECT_EQ(s.ToPixelY(9.95), 1);
    EXPECT_DOUBLE_EQ(s.FromPixelY(100), 0);
}

TEST(Scale, ModesAndConversions) {
    Canvas c(100, 50);
    EXPECT_EQ(c.ScaleMode(), gfx::vbTwips);
    EXPECT_DOUBLE_EQ(c.ScaleWidth(), 1500);
    EXPECT_DOUBLE_EQ(c.ScaleHeight(), 750);
    struct Case {
        double value;
        int from, to;
        double expected;
    } cases[] = {
        {1440, gfx::vbTwips, gfx::vbInches, 1},      {15, gfx::vbTwips, gfx::vbPixels, 1},
        {2, gfx::vbPixels, gfx::vbTwips, 30},        {2540, gfx::vbHimetric, gfx::vbTwips, 1440},
        {72, gfx::vbPoints, gfx::vbMillimeters, 25.4}, {1, gfx::vbCharacters, gfx::vbTwips, 120},
        {10, gfx::vbMillimeters, gfx::vbCentimeters, 1},
    };
    for (const Case& k : cases) EXPECT_NEAR(c.ScaleX(k.value, k.from, k.to), k.expected, 1e-9) << k.value;
    EXPECT_NEAR(c.ScaleY(1, gfx::vbCharacters, gfx::vbTwips), 240, 1e-9);

    c.Scale(-1, 1, 1, -1);
    EXPECT_EQ(c.ScaleMode(), gfx::vbUser);
    EXPECT_NEAR(c.ScaleX(50, gfx::vbPixels, gfx::vbUser), 1.0, 1e-12);
    EXPECT_NEAR(c.ScaleY(25, gfx::vbPixels, gfx::vbUser), -1.0, 1e-12);
    c.SetScaleMode(gfx::vbPixels);
    EXPECT_DOUBLE_EQ(c.ScaleWidth(), 100);
    EXPECT_DOUBLE_EQ(c.ScaleLeft(), 0);
    c.SetScaleLeft(5);
    EXPECT_EQ(c.ScaleMode(), gfx::vbUser);
    EXPECT_EQ(c.ToPixelX(5), 0);
    c.Scale();
    EXPECT_EQ(c.ScaleMode(), gfx::vbTwips);
    EXPECT_DOUBLE_EQ(c.ScaleWidth(), 1500);

    EXPECT_EQ(ErrorOf([&] { c.Scale(1, 0, 1, 5); }), vb::ErrInvalidPropertyValue);
    EXPECT_EQ(ErrorOf([&] { c.SetScaleWidth(0); }), vb::ErrInvalidPropertyValue);
    EXPECT_EQ(ErrorOf([&] { c.SetScaleMode(9); }), vb::ErrInvalidPropertyValue);
    EXPECT_EQ(ErrorOf([&] { c.SetDrawMode(17); }), vb::ErrInvalidPropertyValue);
}

// A coordinate becomes the pixel floor(p + 0.5), limited to ±2^29; NaN takes the lower end.
TEST(Scale, CoordinatesRoundHalfUpToPixelsWithinTheLimits) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double p;
        int pixel;
    } rows[] = {
        {0.0, 0},       {0.49, 0},      {0.5, 1},        {1.5, 2},        {-0.5, 0},
        {-0.51, -1},    {-1.5, -1},     {-2.7, -3},      {123456.5, 123457},
        {1e12, 536870912}, {-1e12, -536870912}, {inf, 536870912}, {-inf, -536870912},
        {std::nan(""), -536870912},
    };
    for (const auto& r : rows) EXPECT_EQ(Canvas::RoundToPixel(r.p), r.pixel) << r.p;
}

TEST(Scale, StepFormsMoveFromCurrentPosition) {
    Surface s(40, 40);
    s.SetCurrentX(5);
    s.SetCurrentY(5);
    s.Line(gfx::Step, 1, 1, gfx::Step, 3, 0); // (6,6)-(9,6)
    s.LineTo(gfx::Step, 0, 2);                // (9,6)-(9,8)
    s.PSet(gfx::Step, 2, 2);                  // (11,10)
    Image expected(40, 40, kWhite);
    FillRect(expected, 6, 6, 8, 6, 0); // each line leaves its last end point
    FillRect(expected, 9, 6, 9, 7, 0);
    expected.Set(11, 10, 0);
    EXPECT_EQ(Diff(s.Image(), expected), "");
    EXPECT_DOUBLE_EQ(s.CurrentX(), 11);
    EXPECT_DOUBLE_EQ(s.CurrentY(), 10);
}

// A width-1 line sets its first end point and never its last, whatever the form and mode.
TEST(LineEnds, FirstEndPointSetLastLeftOut) {
    struct Case {
        const char* name;
        std::function<void(Canvas&)> draw;
        int fx, fy, lx, ly; // first and last end point in pixels
    } cases[] = {
        {"horizontal", [](Canvas& c) { c.Line(2, 3, 12, 3); }, 2, 3, 12, 3},
        {"leftwards", [](Canvas& c) { c.Line(12, 3, 2, 3); }, 12, 3, 2, 3},
        {"steep", [](Canvas& c) { c.Line(5, 1, 8, 17); }, 5, 1, 8, 17},
        {"diagonal up", [](Canvas& c) { c.Line(1, 18, 18, 1); }, 1, 18, 18, 1},
        {"from current", [](Canvas& c) { c.SetCurrentX(4); c.SetCurrentY(4); c.LineTo(15, 9); }, 4, 4, 15, 9},
        {"step", [](Canvas& c) { c.Line(gfx::Step, 0, 2, gfx::Step, 6, 6); }, 0, 2, 6, 8},
        {"step from current", [](Canvas& c) { c.SetCurrentX(10); c.SetCurrentY(10); c.LineTo(gfx::Step, -7, 0); }, 10, 10, 3, 10},
        {"dotted", [](Canvas& c) { c.SetDrawStyle(gfx::vbDot); c.Line(0, 5, 8, 5); }, 0, 5, 8, 5},
    };
    for (const Case& k : cases) {
        for (int mode : {gfx::vbCopyPen, gfx::vbXorPen, gfx::vbInvert, gfx::vbNotXorPen, gfx::vbMergePen}) {
            Surface s(20, 20);
            s.SetBackColor(gfx::RGB(0x40, 0x40, 0x40)); // every mode here changes it
            s.SetForeColor(gfx::vbRed);
            s.SetDrawMode(mode);
            k.draw(s);
            const Pixel grey = 0x404040;
            EXPECT_NE(s.Image().At(k.fx, k.fy), grey) << k.name << " DrawMode " << mode;
            EXPECT_EQ(s.Image().At(k.lx, k.ly), grey) << k.name << " DrawMode " << mode;
        }
    }
    // Boxes keep both corners, PSet its pixel, a zero-length line its one pixel.
    Surface s(20, 20);
    s.Line(2, 3, 12, 8, {}, gfx::Box::B);
    EXPECT_EQ(s.Image().At(2, 3), 0u);
    EXPECT_EQ(s.Image().At(12, 8), 0u);
    s.Line(14, 14, 17, 16, {}, gfx::Box::BF);
    EXPECT_EQ(s.Image().At(17, 16), 0u);
    s.PSet(1, 18);
    EXPECT_EQ(s.Image().At(1, 18), 0u);
    s.Line(18, 1, 18, 1);
    EXPECT_EQ(s.Image().At(18, 1), 0u);
    EXPECT_EQ(s.CurrentX(), 18);
}

// Connected XOR lines: each corner is set by exactly one segment.
TEST(LineEnds, XorPolylinesKeepTheirCorners) {
    const double pts[][2] = {{3, 3}, {30, 5}, {22, 28}, {4, 20}};
    auto polyline = [&](Canvas& c) {
        c.SetCurrentX(pts[0][0]);
        c.SetCurrentY(pts[0][1]);
        for (int i = 1; i < 4; ++i) c.LineTo(pts[i][0], pts[i][1]);
    };
    Surface s(40, 40);
    s.SetDrawMode(gfx::vbXorPen);
    s.SetForeColor(gfx::vbWhite); // white ^ white = black: lit pixels are black
    const Image blank = s.Image();
    polyline(s);
    for (int i = 0; i < 3; ++i) // the inner corners and the start; the final end stays unset
        EXPECT_EQ(s.Image().At(static_cast<int>(pts[i][0]), static_cast<int>(pts[i][1])), 0u) << "corner " << i;
    EXPECT_EQ(s.Image().At(4, 20), kWhite);
    // The copy pen lights exactly the same pixels: none was flipped twice.
    Surface copy(40, 40);
    polyline(copy);
    EXPECT_EQ(Inked(copy.Image()), Inked(s.Image()));
    polyline(s);
    EXPECT_EQ(Diff(s.Image(), blank), "");

    // A closed rectangle from four lines: four lit corners, every edge pixel once.
    Surface r(40, 40);
    r.SetDrawMode(gfx::vbXorPen);
    r.SetForeColor(gfx::vbWhite);
    r.Line(5, 5, 25, 5);
    r.LineTo(25, 15);
    r.LineTo(5, 15);
    r.LineTo(5, 5);
    for (auto [x, y] : {std::pair{5, 5}, {25, 5}, {25, 15}, {5, 15}})
        EXPECT_EQ(r.Image().At(x, y), 0u) << x << "," << y;
    EXPECT_EQ(Inked(r.Image()).size(), 2u * 20 + 2u * 10);
}

// ---- raster operations --------------------------------------------------------------------------

TEST(DrawMode, AllSixteenOperations) {
    const Pixel pen = 0xFF00F0, dest = 0xF0F000;
    const Pixel expected[17] = {0,        0x000000, 0x000F0F, 0x00F000, 0x00FF0F, 0x0F00F0,
                                0x0F0FFF, 0x0FF0F0, 0x0FFFFF, 0xF00000, 0xF00F0F, 0xF0F000,
                                0xF0FF0F, 0xFF00F0, 0xFF0FFF, 0xFFF0F0, 0xFFFFFF};
    for (int mode = 1; mode <= 16; ++mode) {
        Surface s(4, 4);
        s.SetBackColor(gfx::FromPixel(dest));
        s.SetDrawMode(mode);
        s.PSet(1, 1, gfx::FromPixel(pen));
        EXPECT_EQ(s.Image().At(1, 1), expected[mode]) << "DrawMode " << mode;
        EXPECT_EQ(s.Image().At(2, 1), dest) << "DrawMode " << mode;
    }
}

// Every shape, drawn once in XOR, touches exactly the pixels it sets with the copy pen
// (no pixel twice), and drawn twice restores the surface.
TEST(DrawMode, XorTouchesEachPixelOnceAndTwiceRestores) {
    struct Shape {
        const char* name;
        std::function<void(Canvas&)> draw;
    } shapes[] = {
        {"diagonal line", [](Canvas& c) { c.Line(3, 5, 57, 31); }},
        {"steep line", [](Canvas& c) { c.Line(40, 2, 33, 58); }},
        {"wide line", [](Canvas& c) { c.SetDrawWidth(5); c.Line(5, 50, 55, 10); }},
        {"even wide line", [](Canvas& c) { c.SetDrawWidth(4); c.Line(8, 8, 52, 20); }},
        {"dotted line", [](Canvas& c) { c.SetDrawStyle(gfx::vbDot); c.Line(0, 30, 59, 30); }},
        {"box with fill", [](Canvas& c) { c.SetFillStyle(gfx::vbFSSolid); c.SetFillColor(gfx::vbBlue); c.SetDrawWidth(3); c.Line(10, 10, 40, 30, {}, gfx::Box::B); }},
        {"filled box", [](Canvas& c) { c.Line(12, 44, 3, 20, {}, gfx::Box::BF); }},
        {"dashed box", [](Canvas& c) { c.SetDrawStyle(gfx::vbDashDot); c.Line(5, 5, 20, 40, {}, gfx::Box::B); }},
        {"hatched circle", [](Canvas& c) { c.SetFillStyle(gfx::vbCross); c.SetFillColor(gfx::vbBlue); c.SetDrawWidth(3); c.Circle(30, 30, 20); }},
        {"ellipse arc", [](Canvas& c) { c.Circle(30, 30, 25, {}, 0.5, 4.0, 0.6); }},
        {"wide dot", [](Canvas& c) { c.SetDrawWidth(6); c.PSet(20, 20); }},
        // Rows and columns, inside and clipped at either end or both, either way along.
        {"row", [](Canvas& c) { c.Line(3, 7, 41, 7); }},
        {"row leftwards", [](Canvas& c) { c.Line(41, 8, 3, 8); }},
        {"column", [](Canvas& c) { c.Line(9, 2, 9, 50); }},
        {"column upwards", [](Canvas& c) { c.Line(10, 50, 10, 2); }},
        {"rows clipped", [](Canvas& c) {
             c.Line(-20, 12, 30, 12);
             c.Line(30, 13, 90, 13);
             c.Line(-5, 14, 70, 14);
             c.Line(70, 15, -5, 15);
         }},
        {"columns clipped", [](Canvas& c) {
             c.Line(20, -30, 20, 30);
             c.Line(21, 30, 21, 99);
             c.Line(22, -1, 22, 60);
             c.Line(23, 80, 23, -9);
         }},
        {"a row ending on the edge", [](Canvas& c) { c.Line(0, 59, 60, 59); }},
    };
    for (const Shape& shape : shapes) {
        Surface copy(60, 60);
        shape.draw(copy);
        Surface x(60, 60);
        x.SetBackColor(gfx::vbBlack);
        x.SetForeColor(gfx::vbWhite);
        x.SetDrawMode(gfx::vbXorPen);
        shape.draw(x);
        EXPECT_FALSE(Inked(copy.Image()).empty()) << shape.name;
        EXPECT_EQ(Inked(copy.Image()), Inked(x.Image(), 0)) << shape.name;
        shape.draw(x);
        EXPECT_TRUE(Inked(x.Image(), 0).empty()) << shape.name;
    }
}

TEST(DrawMode, NotXorAndInvertTwiceRestore) {
    for (int mode : {gfx::vbNotXorPen, gfx::vbInvert}) {
        Surface s(30, 30);
        s.Line(0, 0, 29, 29, gfx::vbRed, gfx::Box::BF);
        s.Circle(10, 10, 5, gfx::vbGreen);
        const Image before = s.Image();
        s.SetDrawMode(mode);
        s.SetDrawWidth(2);
        for (int i = 0; i < 2; ++i) s.Line(2, 25, 27, 3, gfx::RGB(10, 200, 30));
        EXPECT_EQ(Diff(s.Image(), before), "") << "DrawMode " << mode;
    }
}

// A one-pixel line sets, at each step i along its longer axis from its first end point to the
// step before its last (a zero-length line: its one pixel), the pixel whose other coordinate
// is the first end point's moved round(i * shorter / longer) towards the last, halves upwards;
// the pen's pattern runs along the steps from the first; what lies off the surface is left
// out without moving any other pixel. Lines of every slope, inside the surface, across its
// edges and beyond them, in every pattern, in the copy and the XOR pen, each on a fresh surface.
TEST(LineEnds, EveryLineSetsTheStepsOfItsLongerAxisWithTheShorterRounded) {
    constexpr int W = 60, H = 50;
    constexpr Pixel kGrey = 0x405060, kPen = 0xFF2010;
    const char* muster[] = {"1", "111111111111111111000000", "111000", "111111111000000111000000",
                            "111111111000111000111000"};
    struct Ends {
        int x0, y0, x1, y1;
    };
    std::vector<Ends> lines = {
        {5, 5, 5, 5},     {0, 0, 59, 49},  {59, 0, 0, 49},  {3, 7, 41, 7},   {41, 8, 3, 8},   {9, 2, 9, 45},
        {10, 45, 10, 2},  {2, 3, 4, 3},    {7, 7, 7, 9},    {0, 49, 59, 49}, {-20, 12, 30, 12}, {30, 13, 90, 13},
        {20, -30, 20, 30}, {-10, -10, 70, 60}, {70, 5, -15, 40}, {-5, 60, 65, -12}, {-30, 3, -2, 40}, {62, -3, 90, 70},
    };
    unsigned zufall = 20240611u;
    auto naechste = [&](int lo, int hi) {
        zufall = zufall * 1103515245u + 12345u;
        return lo + static_cast<int>((zufall >> 8) % static_cast<unsigned>(hi - lo + 1));
    };
    for (int k = 0; k < 120; ++k) lines.push_back({naechste(0, W - 1), naechste(0, H - 1), naechste(0, W - 1), naechste(0, H - 1)});
    for (int k = 0; k < 120; ++k) lines.push_back({naechste(-40, W + 40), naechste(-40, H + 40), naechste(-40, W + 40), naechste(-40, H + 40)});

    for (const Ends& l : lines) {
        // The pixels the rule gives, in step order.
        std::vector<std::pair<int, int>> schritte;
        const int dx = l.x1 - l.x0, dy = l.y1 - l.y0;
        const int lang = std::max(std::abs(dx), std::abs(dy)), kurz = std::min(std::abs(dx), std::abs(dy));
        const bool xLang = std::abs(dx) >= std::abs(dy);
        const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
        if (lang == 0) schritte.emplace_back(l.x0, l.y0);
        for (int i = 0; i < lang; ++i) {
            const int versatz = (2 * i * kurz + lang) / (2 * lang);
            schritte.emplace_back(l.x0 + sx * (xLang ? i : versatz), l.y0 + sy * (xLang ? versatz : i));
        }
        for (int stil = gfx::vbSolid; stil <= gfx::vbDashDotDot; ++stil) {
            const std::string pattern = muster[stil];
            for (const int modus : {gfx::vbCopyPen, gfx::vbXorPen}) {
                Surface s(W, H);
                s.SetBackColor(gfx::FromPixel(kGrey));
                s.SetDrawStyle(stil);
                s.SetDrawMode(modus);
                s.Line(l.x0, l.y0, l.x1, l.y1, gfx::FromPixel(kPen));
                Image erwartet(W, H, kGrey);
                for (std::size_t i = 0; i < schritte.size(); ++i) {
                    const auto [x, y] = schritte[i];
                    if (x < 0 || y < 0 || x >= W || y >= H || pattern[i % pattern.size()] != '1') continue;
                    erwartet.Set(x, y, modus == gfx::vbCopyPen ? kPen : (kGrey ^ kPen));
                }
                EXPECT_EQ(Diff(s.Image(), erwartet), "") << "line (" << l.x0 << "," << l.y0 << ")-(" << l.x1 << ","
                                                          << l.y1 << ") DrawStyle " << stil << " DrawMode " << modus;
            }
        }
    }
}

// Drawing calls with the colour given as a number draw, move CurrentX/Y and log exactly as
// those with the colour as an optional; an omitted colour (also written {}) is ForeColor.
TEST(LineEnds, AColourGivenAsANumberDrawsAsTheSameColourGivenAsAnOptional) {
    struct Call {
        const char* name;
        std::function<void(Canvas&)> alsZahl, alsOptional;
    } calls[] = {
        {"line", [](Canvas& c) { c.Line(3, 4, 40, 22, gfx::vbRed); },
         [](Canvas& c) { c.Line(3, 4, 40, 22, std::optional<std::int32_t>(gfx::vbRed)); }},
        {"line of a long", [](Canvas& c) { c.Line(3, 4, 40, 22, long{gfx::vbBlue}); },
         [](Canvas& c) { c.Line(3, 4, 40, 22, std::optional<std::int32_t>(gfx::vbBlue)); }},
        {"box", [](Canvas& c) { c.Line(5, 5, 20, 30, gfx::vbGreen, gfx::Box::B); },
         [](Canvas& c) { c.Line(5, 5, 20, 30, std::optional<std::int32_t>(gfx::vbGreen), gfx::Box::B); }},
        {"filled box", [](Canvas& c) { c.Line(5, 5, 20, 30, 0x123456, gfx::Box::BF); },
         [](Canvas& c) { c.Line(5, 5, 20, 30, std::optional<std::int32_t>(0x123456), gfx::Box::BF); }},
        {"circle", [](Canvas& c) { c.Circle(30, 25, 11, gfx::vbMagenta); },
         [](Canvas& c) { c.Circle(30, 25, 11, std::optional<std::int32_t>(gfx::vbMagenta)); }},
        {"circle twice", [](Canvas& c) { c.Circle(30, 25, 11, gfx::vbRed); c.Circle(12, 14, 11, gfx::vbBlue); },
         [](Canvas& c) {
             c.Circle(30, 25, 11, std::optional<std::int32_t>(gfx::vbRed));
             c.Circle(12, 14, 11, std::optional<std::int32_t>(gfx::vbBlue));
         }},
        {"box in the fore colour", [](Canvas& c) { c.Line(5, 5, 20, 30, {}, gfx::Box::B); },
         [](Canvas& c) { c.Line(5, 5, 20, 30, std::optional<std::int32_t>(gfx::vbYellow), gfx::Box::B); }},
        {"circle in the fore colour", [](Canvas& c) { c.Circle(30, 25, 11, {}); },
         [](Canvas& c) { c.Circle(30, 25, 11, std::optional<std::int32_t>(gfx::vbYellow)); }},
    };
    for (const Call& k : calls) {
        SCOPED_TRACE(k.name);
        Surface a(60, 50), b(60, 50);
        for (Surface* s : {&a, &b}) {
            s->SetForeColor(gfx::vbYellow);
            s->SetDrawLog(true);
        }
        k.alsZahl(a);
        k.alsOptional(b);
        EXPECT_FALSE(Inked(a.Image()).empty());
        EXPECT_EQ(Diff(a.Image(), b.Image()), "");
        EXPECT_EQ(a.CurrentX(), b.CurrentX());
        EXPECT_EQ(a.CurrentY(), b.CurrentY());
        ASSERT_EQ(a.DrawLog().size(), b.DrawLog().size());
        for (std::size_t i = 0; i < a.DrawLog().size(); ++i) {
            EXPECT_EQ(a.DrawLog()[i].call, b.DrawLog()[i].call);
            EXPECT_EQ(a.DrawLog()[i].color, b.DrawLog()[i].color);
        }
    }
}

// ---- pens ---------------------------------------------------------------------------------------

TEST(Pen, DashPatternsAlongAHorizontalLine) {
    struct Case {
        int style;
        const char* pattern; // first 24 pixels, '#' set
    } cases[] = {
        {gfx::vbSolid, "########################"},
        {gfx::vbDash, "##################......"},
        {gfx::vbDot, "###...###...###...###..."},
        {gfx::vbDashDot, "#########......###......"},
        {gfx::vbDashDotDot, "#########...###...###..."},
        {gfx::vbInvisible, "........................"},
    };
    for (const Case& k : cases) {
        Surface s(30, 5);
        s.SetDrawStyle(k.style);
        s.Line(0, 2, 24, 2); // sets 0..23
        std::string got;
        for (int x = 0; x < 24; ++x) got += s.Image().At(x, 2) == 0 ? '#' : '.';
        EXPECT_EQ(got, k.pattern) << "DrawStyle " << k.style;
    }
    // Dashed styles draw solid with wider pens.
    Surface s(30, 5);
    s.SetDrawStyle(gfx::vbDot);
    s.SetDrawWidth(2);
    s.Line(0, 2, 23, 2);
    for (int x = 0; x < 24; ++x) EXPECT_EQ(s.Image().At(x, 2), 0u) << x;
}

TEST(Pen, WidthCoversRowsAndRoundEnds) {
    struct Case {
        int width;
        Bounds expected; // of a horizontal line (10,10)-(20,10); width 1 leaves the end
    } cases[] = {{1, {10, 10, 19, 10}}, {2, {9, 9, 20, 10}}, {3, {9, 9, 21, 11}}, {5, {8, 8, 22, 12}}};
    for (const Case& k : cases) {
        Surface s(40, 30);
        s.SetDrawWidth(k.width);
        s.Line(10, 10, 20, 10);
        Bounds b = BoundsOf(s.Image());
        EXPECT_EQ(std::vector<int>({b.x0, b.y0, b.x1, b.y1}),
                  std::vector<int>({k.expected.x0, k.expected.y0, k.expected.x1, k.expected.y1}))
            << "DrawWidth " << k.width;
        EXPECT_EQ(s.Image().At(15, 10 - (k.width - 1) / 2 - (k.width % 2 == 0)), 0u) << "DrawWidth " << k.width;
    }
    // A box outline with a wide inside-solid pen stays inside the corners.
    Surface s(40, 40);
    s.SetDrawWidth(4);
    s.SetDrawStyle(gfx::vbInsideSolid);
    s.Line(5, 5, 30, 30, {}, gfx::Box::B);
    Bounds b = BoundsOf(s.Image());
    EXPECT_EQ(std::vector<int>({b.x0, b.y0, b.x1, b.y1}), std::vector<int>({5, 5, 30, 30}));
    EXPECT_EQ(s.Image().At(8, 15), 0u);
    EXPECT_EQ(s.Image().At(9, 15), kWhite);
}

TEST(Fill, BoxFillStyles) {
    Surface s(40, 40);
    s.SetFillColor(gfx::vbRed);
    s.SetFillStyle(gfx::vbFSSolid);
    s.Line(5, 5, 20, 20, gfx::vbBlack, gfx::Box::B);
    EXPECT_EQ(s.Image().At(5, 12), 0u);    // outline
    EXPECT_EQ(s.Image().At(6, 12), kRed);  // inside
    EXPECT_EQ(s.Image().At(19, 19), kRed);
    EXPECT_EQ(s.Image().At(21, 12), kWhite);

    s.Cls();
    s.SetFillStyle(gfx::vbHorizontalLine);
    s.Line(0, 0, 39, 39, gfx::vbBlack, gfx::Box::B);
    EXPECT_EQ(s.Image().At(20, 8), kRed); // hatch rows every 8 pixels
    EXPECT_EQ(s.Image().At(20, 9), kWhite);
    EXPECT_EQ(s.Image().At(20, 16), kRed);
}

// Box outlines and fills against the rectangles a centred pen of each width covers, clipped at
// every edge of the surface, drawn with the copy pen and with XOR over a patterned background
// (so a pixel drawn twice, or one missed, shows).
TEST(Box, OutlinesAndFillsCoverTheirRectanglesAtEveryWidthAndEdge) {
    struct Corners {
        int x0, y0, x1, y1;
    } boxes[] = {
        {4, 5, 20, 14},     // inside
        {-6, -3, 9, 8},     // past the left and top edges
        {25, 20, 45, 40},   // past the right and bottom edges
        {-10, -10, 50, 40}, // past every edge: only the fill or nothing of the outline shows
        {7, 7, 7, 7},       // one point
        {3, 10, 30, 11},    // two rows: no hole
        {12, 2, 14, 25},    // three columns: a hole one pixel wide at width 1
        {50, 5, 60, 9},     // wholly outside
    };
    constexpr int kW = 32, kH = 24;
    const auto background = [](int x, int y) { return static_cast<std::int32_t>((x * 0x0A1307 + y * 0x130A05) & 0xFFFFFF); };
    constexpr std::int32_t kInk = 0x3C9F61;
    for (const Corners& c : boxes) {
        for (int width : {1, 2, 3, 5}) {
            for (bool filled : {false, true}) {
                for (int mode : {gfx::vbCopyPen, gfx::vbXorPen}) {
                    Surface s(kW, kH);
                    for (int y = 0; y < kH; ++y)
                        for (int x = 0; x < kW; ++x) s.PSet(x, y, background(x, y));
                    s.SetDrawWidth(width);
                    s.SetDrawMode(mode);
                    s.Line(c.x0, c.y0, c.x1, c.y1, kInk, filled ? gfx::Box::BF : gfx::Box::B);
                    const int l = std::min(c.x0, c.x1), r = std::max(c.x0, c.x1);
                    const int t = std::min(c.y0, c.y1), b = std::max(c.y0, c.y1);
                    const int oL = l - width / 2, oR = r + (width - 1) / 2, oT = t - width / 2, oB = b + (width - 1) / 2;
                    const int iL = l + (width - 1) / 2 + 1, iR = r - width / 2 - 1;
                    const int iT = t + (width - 1) / 2 + 1, iB = b - width / 2 - 1;
                    int wrong = 0;
                    std::string first;
                    for (int y = 0; y < kH; ++y) {
                        for (int x = 0; x < kW; ++x) {
                            const bool outer = x >= oL && x <= oR && y >= oT && y <= oB;
                            const bool inner = x >= iL && x <= iR && y >= iT && y <= iB;
                            const bool inked = outer && (filled || !inner);
                            const std::int32_t expected =
                                !inked ? background(x, y) : mode == gfx::vbCopyPen ? kInk : (background(x, y) ^ kInk);
                            if (s.Point(x, y) != expected && wrong++ == 0)
                                first = "(" + std::to_string(x) + "," + std::to_string(y) + ")";
                        }
                    }
                    EXPECT_EQ(wrong, 0) << "box (" << c.x0 << "," << c.y0 << ")-(" << c.x1 << "," << c.y1 << ") width "
                                        << width << (filled ? " BF" : " B") << " mode " << mode << ", first wrong pixel "
                                        << first;
                }
            }
        }
    }
}

// ---- circles ------------------------------------------------------------------------------------

TEST(Circle, AspectRadiiAndFill) {
    struct Case {
        double aspect;
        int rx, ry;
    } cases[] = {{1.0, 10, 10}, {0.5, 10, 5}, {2.0, 5, 10}};
    for (const Case& k : cases) {
        Surface s(60, 60);
        s.Circle(30, 30, 10, {}, {}, {}, k.aspect);
        Bounds b = BoundsOf(s.Image());
        EXPECT_EQ(std::vector<int>({b.x0, b.y0, b.x1, b.y1}),
                  std::vector<int>({30 - k.rx, 30 - k.ry, 30 + k.rx, 30 + k.ry}))
            << "aspect " << k.aspect;
        EXPECT_EQ(s.Image().At(30, 30), kWhite); // outline only
        EXPECT_DOUBLE_EQ(s.CurrentX(), 30);
    }
    Surface s(60, 60);
    s.SetFillStyle(gfx::vbFSSolid);
    s.SetFillColor(gfx::vbRed);
    s.Circle(30, 30, 10, gfx::vbBlack);
    EXPECT_EQ(s.Image().At(30, 30), kRed);
    EXPECT_EQ(s.Image().At(40, 30), 0u);
    EXPECT_EQ(s.Image().At(39, 30), kRed);
}

TEST(Circle, ArcAndPieInTheirQuadrant) {
    Surface s(60, 60);
    s.Circle(30, 30, 20, {}, 0.0, gfx::TwoPi / 4); // upper right quarter (screen)
    Bounds b = BoundsOf(s.Image());
    EXPECT_GE(b.x0, 30);
    EXPECT_LE(b.y1, 30);
    EXPECT_EQ(b.x1, 50);
    EXPECT_EQ(b.y0, 10);

    Surface p(60, 60);
    p.Circle(30, 30, 20, {}, -gfx::TwoPi / 2, -gfx::TwoPi * 3 / 4); // lower left pie
    EXPECT_EQ(p.Image().At(20, 30), 0u); // radius line to 9 o'clock
    EXPECT_EQ(p.Image().At(30, 40), 0u); // radius line to 6 o'clock
    EXPECT_EQ(p.Image().At(40, 30), kWhite);
}

// A dashed or partial ring keeps, of the pixels of the whole solid ring of its size, those
// whose angle on the ellipse (counter-clockwise from 3 o'clock) lies in the arc and whose
// place along it, angle times the mean radius, falls on the pen's pattern.
TEST(Circle, DashedAndPartialRingsKeepTheRingPixelsTheirAngleAndPatternGive) {
    struct Case {
        const char* name;
        double x, y, r, aspect;
        double start, end;  // both 0: the whole ring
        int style;
    } cases[] = {
        {"dotted, a canvas point's size", 30, 30, 4, 1, 0, 0, gfx::vbDot},
        {"dotted", 30, 30, 15, 1, 0, 0, gfx::vbDot},
        {"dashed ellipse", 30, 30, 20, 0.5, 0, 0, gfx::vbDash},
        {"dash-dot, tall", 30, 30, 12, 2, 0, 0, gfx::vbDashDot},
        {"dash-dot-dot", 30, 30, 18, 1, 0, 0, gfx::vbDashDotDot},
        {"solid arc", 30, 30, 20, 1, 0.5, 4.0, gfx::vbSolid},
        {"dotted arc through 3 o'clock", 30, 30, 16, 0.7, 5.0, 1.0, gfx::vbDot},
        {"dotted, clipped at the edge", 3, 50, 10, 1, 0, 0, gfx::vbDot},
    };
    const char* muster[] = {"1", "111111111111111111000000", "111000", "111111111000000111000000",
                            "111111111000111000111000"};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const bool ganz = k.start == 0 && k.end == 0;
        Surface ring(60, 60);
        ring.Circle(k.x, k.y, k.r, {}, {}, {}, k.aspect);
        Surface s(60, 60);
        s.SetDrawStyle(k.style);
        if (ganz) s.Circle(k.x, k.y, k.r, {}, {}, {}, k.aspect);
        else s.Circle(k.x, k.y, k.r, {}, k.start, k.end, k.aspect);

        const double rx = k.aspect <= 1 ? k.r : k.r / k.aspect, ry = k.aspect <= 1 ? k.r * k.aspect : k.r;
        const std::string pattern = muster[k.style];
        std::vector<std::pair<int, int>> erwartet;
        for (auto [x, y] : Inked(ring.Image())) {
            const double dx = x - k.x, dy = y - k.y;
            double t = std::atan2(-dy * rx, dx * ry);
            if (t < 0) t += gfx::TwoPi;
            const bool imBogen = ganz || (k.start <= k.end ? t >= k.start && t <= k.end : t >= k.start || t <= k.end);
            const auto stelle = static_cast<long long>(t * (rx + ry) / 2);
            if (imBogen && pattern[static_cast<std::size_t>(stelle % static_cast<long long>(pattern.size()))] == '1')
                erwartet.emplace_back(x, y);
        }
        std::sort(erwartet.begin(), erwartet.end(), [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
        EXPECT_GT(erwartet.size(), 4u);
        EXPECT_EQ(Inked(s.Image()), erwartet);
    }
}

// Circles drawn one after another give each the pixels it gives on a fresh surface, whatever
// size, arc, pattern, fill or pen the circle before had.
TEST(Circle, EachCircleDrawsAsOnAFreshSurfaceWhateverCameBefore) {
    struct Shape {
        const char* name;
        std::function<void(Canvas&)> draw;
    } shapes[] = {
        {"dotted 15", [](Canvas& c) { c.SetDrawStyle(gfx::vbDot); c.Circle(30, 30, 15); }},
        {"dashed 15", [](Canvas& c) { c.SetDrawStyle(gfx::vbDash); c.Circle(30, 30, 15); }},
        {"dotted 15, flattened", [](Canvas& c) { c.SetDrawStyle(gfx::vbDot); c.Circle(30, 30, 15, {}, {}, {}, 0.6); }},
        {"dotted arc 15", [](Canvas& c) { c.SetDrawStyle(gfx::vbDot); c.Circle(30, 30, 15, {}, 0.5, 4.0); }},
        {"dotted arc 15, other start", [](Canvas& c) { c.SetDrawStyle(gfx::vbDot); c.Circle(30, 30, 15, {}, 1.0, 4.0); }},
        {"solid arc 15", [](Canvas& c) { c.Circle(30, 30, 15, {}, 0.5, 4.0); }},
        {"solid 15", [](Canvas& c) { c.Circle(30, 30, 15); }},
        {"dotted 15, off to the left", [](Canvas& c) { c.SetDrawStyle(gfx::vbDot); c.Circle(5, 30, 15); }},
        {"dotted 15 in XOR", [](Canvas& c) {
             c.Line(0, 0, 59, 59, gfx::vbBlue, gfx::Box::BF);
             c.SetDrawMode(gfx::vbXorPen);
             c.SetDrawStyle(gfx::vbDot);
             c.Circle(30, 30, 15, gfx::vbYellow);
         }},
        {"hatched pie 15", [](Canvas& c) {
             c.SetFillStyle(gfx::vbCross);
             c.SetFillColor(gfx::vbRed);
             c.Circle(30, 30, 15, {}, -0.5, -4.0);
         }},
        {"filled pie 15, other end", [](Canvas& c) {
             c.SetFillStyle(gfx::vbFSSolid);
             c.SetFillColor(gfx::vbRed);
             c.Circle(30, 30, 15, {}, -0.5, -3.0);
         }},
        {"wide arc 15", [](Canvas& c) { c.SetDrawWidth(3); c.Circle(30, 30, 15, {}, 0.5, 4.0); }},
    };
    auto fresh = [](Canvas& c) {
        c.SetDrawStyle(gfx::vbSolid);
        c.SetDrawMode(gfx::vbCopyPen);
        c.SetDrawWidth(1);
        c.SetFillStyle(gfx::vbFSTransparent);
        c.Cls();
    };
    for (const Shape& b : shapes) {
        Surface allein(60, 60);
        b.draw(allein);
        for (const Shape& a : shapes) {
            Surface s(60, 60);
            a.draw(s);
            fresh(s);
            b.draw(s);
            EXPECT_EQ(Diff(s.Image(), allein.Image()), "") << b.name << " after " << a.name;
        }
    }
}

// A run of whole circles in a colour given as a number (a canvas redraw's point circles), with
// the size, pen, fill, scale, surface width and layer changing between them and circles of
// other kinds and more sizes than the surface keeps in between: each gives the pixels the same
// circle gives on a fresh surface in the same state.
TEST(Circle, ARunOfCirclesGivesEachThePixelsOfAFreshSurface) {
    struct Zustand {
        int stil = gfx::vbSolid, breite = 1, fuellung = gfx::vbFSTransparent, modus = gfx::vbCopyPen;
        bool autoRedraw = true;
        double massstab = 1;  // pixels per unit
        int w = 60, h = 50;
    };
    struct Kreis {
        const char* name;
        Zustand z;
        double x, y, r;
        std::int32_t farbe;
        std::function<void(Canvas&)> davor;  // another kind of circle drawn before, or nothing
    };
    const Zustand standard;
    auto mit = [&](auto&& f) {
        Zustand z = standard;
        f(z);
        return z;
    };
    const std::vector<Kreis> kreise = {
        {"a point circle", standard, 30, 25, 4, gfx::vbRed, {}},
        {"the same elsewhere", standard, 12, 9, 4, gfx::vbBlue, {}},
        {"the same at the edge", standard, 2, 25, 4, gfx::vbBlue, {}},
        {"the same off the bottom", standard, 30, 48, 4, gfx::vbBlue, {}},
        {"the same wholly inside again", standard, 40, 40, 4, gfx::vbGreen, {}},
        {"dotted", mit([](Zustand& z) { z.stil = gfx::vbDot; }), 30, 25, 4, gfx::vbRed, {}},
        {"dotted again", mit([](Zustand& z) { z.stil = gfx::vbDot; }), 20, 20, 4, gfx::vbRed, {}},
        {"solid after dotted", standard, 20, 20, 4, gfx::vbRed, {}},
        {"a wider pen", mit([](Zustand& z) { z.breite = 3; }), 20, 20, 4, gfx::vbRed, {}},
        {"inside solid", mit([](Zustand& z) { z.stil = gfx::vbInsideSolid; }), 20, 20, 4, gfx::vbRed, {}},
        {"filled", mit([](Zustand& z) { z.fuellung = gfx::vbFSSolid; }), 20, 20, 4, gfx::vbRed, {}},
        {"in XOR", mit([](Zustand& z) { z.modus = gfx::vbXorPen; }), 20, 20, 4, gfx::vbCyan, {}},
        {"on the screen layer", mit([](Zustand& z) { z.autoRedraw = false; }), 25, 20, 4, gfx::vbRed, {}},
        {"in another scale", mit([](Zustand& z) { z.massstab = 2; }), 10, 10, 4, gfx::vbRed, {}},
        {"on a wider surface", mit([](Zustand& z) { z.w = 80; }), 30, 25, 4, gfx::vbRed, {}},
        {"on a narrower one", mit([](Zustand& z) { z.w = 45; }), 30, 25, 4, gfx::vbRed, {}},
        {"after an ellipse of the size", standard, 30, 25, 4, gfx::vbRed,
         [](Canvas& c) { c.Circle(10, 10, 4, {}, {}, {}, 0.5); }},
        {"after an arc of the size", standard, 30, 25, 4, gfx::vbRed,
         [](Canvas& c) { c.Circle(10, 10, 4, {}, 0.5, 2.0); }},
        {"after five other sizes", standard, 30, 25, 4, gfx::vbRed,
         [](Canvas& c) {
             for (double r : {5.0, 6.0, 7.0, 8.0, 9.0}) c.Circle(30, 25, r, gfx::vbBlue);
         }},
        {"the size once more", standard, 20, 20, 4, gfx::vbRed, {}},
        {"after five ellipses", standard, 30, 25, 4, gfx::vbRed,
         [](Canvas& c) {
             for (double r : {5.0, 6.0, 7.0, 8.0, 9.0}) c.Circle(30, 25, r, {}, {}, {}, 0.5);
         }},
        {"a size between pixels", standard, 30.4, 25.6, 4.6, gfx::vbRed, {}},
        {"radius 0", standard, 30, 25, 0, gfx::vbRed, {}},
        {"across the edges", standard, 30, 25, 28, gfx::vbRed, {}},
    };
    auto einstellen = [](Canvas& c, const Zustand& z) {
        c.SetPixelSize(z.w, z.h);
        c.SetAutoRedraw(true);
        c.Cls();
        c.SetDrawStyle(z.stil);
        c.SetDrawWidth(z.breite);
        c.SetFillStyle(z.fuellung);
        c.SetFillColor(gfx::vbBlue);
        c.SetDrawMode(z.modus);
        c.Scale(0, 0, z.w / z.massstab, z.h / z.massstab);
        c.SetAutoRedraw(z.autoRedraw);
    };
    Surface lauf(60, 50);
    for (const Kreis& k : kreise) {
        SCOPED_TRACE(k.name);
        Surface frisch(60, 50);
        for (Canvas* c : {static_cast<Canvas*>(&lauf), static_cast<Canvas*>(&frisch)}) {
            einstellen(*c, k.z);
            if (k.davor) {
                k.davor(*c);
                c->Cls();
            }
        }
        lauf.Circle(k.x, k.y, k.r, k.farbe);
        frisch.Circle(k.x, k.y, k.r, std::optional<std::int32_t>(k.farbe));
        EXPECT_FALSE(Inked(frisch.ScreenImage()).empty());
        EXPECT_EQ(Diff(lauf.ScreenImage(), frisch.ScreenImage()), "");
        EXPECT_EQ(Diff(lauf.Image(), frisch.Image()), "");
    }
}

// A path of points gives what its lines and circles give drawn one by one: the same pixels on
// both layers, CurrentX/Y, DrawStyle and log, in every pen state, forwards and backwards,
// with points off the surface, styles and colours changing along it and circles first drawn
// and then repeated; a Cls afterwards leaves nothing behind.
TEST(PointPath, DrawsWhatItsLinesAndCirclesDrawOneByOne) {
    struct Zustand {
        const char* name;
        int modus = gfx::vbCopyPen, breite = 1;
        bool autoRedraw = true, log = false, rueckwaerts = false;
        double massstab = 1;
    };
    const Zustand zustaende[] = {
        {"forwards"},
        {"backwards", gfx::vbCopyPen, 1, true, false, true},
        {"on the screen layer", gfx::vbCopyPen, 1, false, false, true},
        {"in XOR", gfx::vbXorPen, 1, true, false, false},
        {"a wider pen", gfx::vbCopyPen, 2, true, false, true},
        {"logged", gfx::vbCopyPen, 1, true, true, false},
        {"in another scale", gfx::vbCopyPen, 1, false, false, true, 2.5},
    };
    // A walk over the surface and beyond, in runs of colours and styles.
    std::vector<Canvas::PathPoint> pfad;
    unsigned zufall = 12345;
    auto naechste = [&](int n) {
        zufall = zufall * 1103515245u + 12345u;
        return static_cast<int>((zufall >> 16) % static_cast<unsigned>(n));
    };
    const int stile[] = {gfx::vbSolid, gfx::vbDot, gfx::vbDash, gfx::vbInvisible, gfx::vbSolid};
    const std::int32_t farben[] = {gfx::vbRed, gfx::vbBlue, gfx::vbGreen, gfx::vbBlack};
    double x = 30, y = 25;
    for (int i = 0; i < 400; ++i) {
        x = std::clamp(x + naechste(17) - 8, -15.0, 85.0);
        y = std::clamp(y + naechste(15) - 7, -15.0, 65.0);
        if (i % 37 == 0) x = naechste(80), y = naechste(60);  // a jump across
        pfad.push_back({x + 0.25 * naechste(4), y, farben[(i / 9) % 4], stile[(i / 23) % 5], naechste(6) != 0,
                        naechste(5) != 0});
    }
    for (const Zustand& z : zustaende) {
        SCOPED_TRACE(z.name);
        Surface weg(70, 55), einzeln(70, 55);
        for (Canvas* c : {static_cast<Canvas*>(&weg), static_cast<Canvas*>(&einzeln)}) {
            c->Scale(0, 0, 70 / z.massstab, 55 / z.massstab);
            c->SetDrawMode(z.modus);
            c->SetDrawWidth(z.breite);
            c->SetAutoRedraw(z.autoRedraw);
            c->SetDrawLog(z.log);
        }
        const double radius = 3.0 / z.massstab;
        weg.PointPath(pfad.data(), pfad.size(), radius, z.rueckwaerts);
        for (std::size_t i = 0; i < pfad.size(); ++i) {
            const Canvas::PathPoint& p = pfad[i];
            einzeln.SetDrawStyle(p.style);
            if (p.line && i > 0) {
                const Canvas::PathPoint& v = pfad[i - 1];
                if (z.rueckwaerts)
                    einzeln.Line(p.x, p.y, v.x, v.y, p.color);
                else
                    einzeln.Line(v.x, v.y, p.x, p.y, p.color);
            }
            if (p.circle) einzeln.Circle(p.x, p.y, radius, p.color);
        }
        EXPECT_GT(Inked(einzeln.ScreenImage()).size(), 200u);
        EXPECT_EQ(Diff(weg.ScreenImage(), einzeln.ScreenImage()), "");
        EXPECT_EQ(Diff(weg.Image(), einzeln.Image()), "");
        EXPECT_EQ(weg.CurrentX(), einzeln.CurrentX());
        EXPECT_EQ(weg.CurrentY(), einzeln.CurrentY());
        EXPECT_EQ(weg.DrawStyle(), einzeln.DrawStyle());
        if (z.log) {
            ASSERT_EQ(weg.DrawLog().size(), einzeln.DrawLog().size());
            EXPECT_GT(weg.DrawLog().size(), 500u);
            for (std::size_t i = 0; i < weg.DrawLog().size(); ++i) {
                EXPECT_EQ(weg.DrawLog()[i].call, einzeln.DrawLog()[i].call) << i;
                EXPECT_EQ(weg.DrawLog()[i].x2, einzeln.DrawLog()[i].x2) << i;
            }
        }
        weg.Cls();
        EXPECT_EQ(Diff(weg.ScreenImage(), Surface(70, 55).ScreenImage()), "") << "a Cls leaves the path's pixels";
    }
}

TEST(Circle, RadiusFollowsTheXScale) {
    Surface s(100, 100);
    s.Scale(0, 0, 50, 200); // 2 px per x unit, 0.5 px per y unit
    s.Circle(25, 100, 5);   // still round on the surface: radius 10 px
    Bounds b = BoundsOf(s.Image());
    EXPECT_EQ(std::vector<int>({b.x0, b.y0, b.x1, b.y1}), std::vector<int>({40, 40, 60, 60}));
}

// ---- layers -------------------------------------------------------------------------------------

// The revision tells a caller whether anything was drawn since it last looked: each change
// of the pixels gives a value no surface had before, a read without one in between the same.
TEST(Layers, EveryChangeOfThePixelsGivesANewRevisionAndNothingElseDoes) {
    Surface a(30, 30), b(30, 30);
    std::vector<std::uint64_t> gesehen = {a.Revision(), b.Revision()};
    EXPECT_NE(gesehen[0], gesehen[1]);
    struct Schritt {
        const char* name;
        std::function<void()> tun;
        bool aendert;
    } schritte[] = {
        {"a line", [&] { a.Line(1, 1, 20, 9, gfx::vbRed); }, true},
        {"a read of the pixels", [&] { (void)a.Image(); }, false},
        {"the fore colour", [&] { a.SetForeColor(gfx::vbBlue); }, false},
        {"many lines", [&] { for (int i = 0; i < 50; ++i) a.Line(i % 30, 0, 29 - i % 30, 29); }, true},
        {"a circle", [&] { a.Circle(15, 15, 6, gfx::vbGreen); }, true},
        {"a point", [&] { a.PSet(3, 4); }, true},
        {"Cls", [&] { a.Cls(); }, true},
        {"the back colour", [&] { a.SetBackColor(gfx::vbBlack); }, true},
        {"a new size", [&] { a.SetPixelSize(40, 20); }, true},
        {"the same size", [&] { a.SetPixelSize(40, 20); }, false},
        {"a line on the other surface", [&] { b.Line(0, 0, 5, 5); }, false},
        {"a line on the screen layer", [&] { a.SetAutoRedraw(false); a.Line(2, 2, 9, 9, gfx::vbRed); }, true},
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.name);
        const std::uint64_t vorher = a.Revision();
        s.tun();
        const std::uint64_t jetzt = a.Revision();
        EXPECT_EQ(a.Revision(), jetzt);
        if (s.aendert) {
            EXPECT_EQ(std::count(gesehen.begin(), gesehen.end(), jetzt), 0);
        } else {
            EXPECT_EQ(jetzt, vorher);
        }
        gesehen.push_back(jetzt);
        gesehen.push_back(b.Revision());
    }
}

TEST(Layers, ClsWithoutAutoRedrawKeepsThePersistentDrawing) {
    Surface s(20, 20);
    int changes = 0;
    s.SetOnChanged([&] { ++changes; });
    s.Line(0, 5, 19, 5, gfx::vbRed); // persistent
    EXPECT_EQ(changes, 1);
    s.PSet(3, 3); // a burst gives one notice until the front-end reads
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(s.ScreenImage().At(7, 5), kRed);
    s.SetAutoRedraw(false);
    s.Line(7, 0, 7, 19, gfx::vbGreen); // screen only
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(s.Point(7, 10), gfx::vbGreen);
    EXPECT_EQ(s.Image().At(7, 10), kWhite);
    EXPECT_EQ(s.ScreenImage().At(7, 10), 0x00FF00u);
    s.SetAutoRedraw(true);
    EXPECT_EQ(s.Point(7, 10), gfx::vbWhite); // reads the persistent image
    s.SetAutoRedraw(false);
    s.SetCurrentX(4);
    s.Cls();
    EXPECT_EQ(s.Point(7, 10), gfx::vbWhite);
    EXPECT_EQ(s.Point(7, 5), gfx::vbRed);
    EXPECT_EQ(s.ScreenImage().At(7, 5), kRed);
    EXPECT_DOUBLE_EQ(s.CurrentX(), 0);
}

// What the owner's repaint is told to show anew: the rectangles pixels were written into in
// place, and the whole surface after any other change of its pixels; each time once.
TEST(Layers, TheChangedPartIsWhereAlonePixelsWereWrittenInPlace) {
    struct Fall {
        const char* name;
        std::function<void(Surface&)> tun;
        Canvas::PixelArea neu; // empty: nothing
    };
    const auto teil = [](Surface& s, int x0, int y0, int x1, int y1) {
        s.DrawPixels([&](Image& bild) {
            bild.FillRect(x0, y0, x1, y1, kRed);
            return Canvas::PixelArea{x0, y0, x1, y1};
        });
    };
    const Fall faelle[] = {
        {"nothing", [](Surface&) {}, {}},
        {"a part", [&](Surface& s) { teil(s, 3, 4, 9, 7); }, {3, 4, 9, 7}},
        {"two parts", [&](Surface& s) { teil(s, 3, 4, 9, 7); teil(s, 12, 1, 15, 2); }, {3, 1, 15, 7}},
        {"a part reaching past the surface", [&](Surface& s) { teil(s, -4, 15, 5, 30); }, {0, 15, 5, 20}},
        {"a part on the persistent layer", [&](Surface& s) { s.SetAutoRedraw(true); teil(s, 2, 2, 4, 4); }, {2, 2, 4, 4}},
        {"a point", [](Surface& s) { s.PSet(5, 5); }, {0, 0, 20, 20}},
        {"a part and a line", [&](Surface& s) { teil(s, 3, 4, 9, 7); s.Line(0, 0, 5, 5); }, {0, 0, 20, 20}},
        {"a picture", [](Surface& s) { s.PaintPicture(Image(4, 4, kRed), 1, 1); }, {0, 0, 20, 20}},
        {"cleared", [](Surface& s) { s.Cls(); }, {0, 0, 20, 20}},
        {"another back colour", [](Surface& s) { s.SetBackColor(gfx::vbGreen); }, {0, 0, 20, 20}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Surface s(20, 20);
        EXPECT_TRUE(s.TakeChanged() == (Canvas::PixelArea{0, 0, 20, 20})) << "a new surface is shown whole";
        f.tun(s);
        const Canvas::PixelArea a = s.TakeChanged();
        EXPECT_TRUE(a == f.neu) << a.x0 << "," << a.y0 << " - " << a.x1 << "," << a.y1;
        EXPECT_TRUE(s.TakeChanged().Empty()) << "told once";
    }
}

TEST(Layers, PersistentChangesReachTheScreenAtRepaint) {
    Surface s(20, 20);
    s.SetAutoRedraw(false);
    s.Line(0, 0, 19, 0, gfx::vbGreen); // overlay row 0
    s.SetAutoRedraw(true);
    s.Line(0, 10, 19, 10, gfx::vbRed);
    s.Refresh();
    s.SetAutoRedraw(false);
    EXPECT_EQ(s.Point(5, 10), gfx::vbRed);
    EXPECT_EQ(s.Point(5, 0), gfx::vbGreen); // outside the repainted area
    s.SetAutoRedraw(true);
    s.Cls(); // clears the persistent image; the next repaint shows it everywhere
    EXPECT_EQ(s.ScreenImage().At(5, 0), kWhite);
    EXPECT_EQ(s.ScreenImage().At(5, 10), kWhite);
}

TEST(Layers, PointOutsideIsMinusOne) {
    Surface s(10, 8);
    s.Scale(0, 0, 1, 1);
    EXPECT_EQ(s.Point(0.5, 0.5), gfx::vbWhite);
    for (auto [x, y] : std::vector<std::pair<double, double>>{{-0.1, 0.5}, {0.5, -0.1}, {1.0, 0.5}, {0.5, 1.0}, {NAN, 0}})
        EXPECT_EQ(s.Point(x, y), -1) << x << "," << y;
}

TEST(Layers, BackColorClearsBothLayersAndPictureIsBackground) {
    Surface s(10, 10);
    s.Line(0, 0, 9, 9, gfx::vbRed, gfx::Box::BF);
    s.SetAutoRedraw(false);
    s.PSet(1, 1, gfx::vbGreen);
    s.SetCurrentX(3);
    s.SetBackColor(gfx::vbBlue);
    EXPECT_EQ(Diff(s.ScreenImage(), Image(10, 10, 0x0000FF)), "");
    EXPECT_EQ(Diff(s.Image(), Image(10, 10, 0x0000FF)), "");
    EXPECT_DOUBLE_EQ(s.CurrentX(), 0);

    s.SetPicture(Image(4, 3, kRed));
    s.SetAutoRedraw(true);
    s.PSet(8, 8, gfx::vbGreen);
    s.Cls();
    EXPECT_EQ(s.Image().At(3, 2), kRed);
    EXPECT_EQ(s.Image().At(4, 2), 0x0000FFu);
    EXPECT_EQ(s.Image().At(8, 8), 0x0000FFu);
}

TEST(Layers, ResizingKeepsContentAndScale) {
    Surface s(10, 10);
    s.Line(0, 0, 9, 9, gfx::vbRed, gfx::Box::BF);
    s.SetAutoRedraw(false);
    s.PSet(2, 2, gfx::vbGreen);
    s.SetPixelSize(15, 12);
    EXPECT_EQ(s.Image().At(9, 9), kRed);
    EXPECT_EQ(s.Image().At(14, 11), kWhite);
    EXPECT_EQ(s.Image().At(10, 3), kWhite);
    EXPECT_EQ(s.ScreenImage().At(2, 2), 0x00FF00u);
    EXPECT_EQ(s.ScreenImage().At(12, 3), kWhite);
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 15); // pixel mode follows the size

    s.Scale(0, 0, 1, 1);
    s.SetPixelSize(30, 24);
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 1); // a user scale keeps its values
    EXPECT_EQ(s.ToPixelX(0.5), 15);
    s.SetPixelSize(5, 5);
    EXPECT_EQ(s.Image().At(4, 4), kRed);
}

// A surface with a picture that shrinks in one direction and grows in the other: the picture
// fills only the new area and nothing is written beyond the surface.
TEST(Layers, ResizingUnderAPictureShowsItInTheNewAreaOnly) {
    struct Row {
        int w, h;
    } rows[] = {{40, 90}, {90, 40}, {20, 20}, {120, 120}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h));
        Surface s(60, 60);
        s.SetPicture(Image(100, 100, kRed));
        s.Line(0, 0, 59, 59, gfx::vbBlue, gfx::Box::BF);
        s.SetPixelSize(r.w, r.h);
        ASSERT_EQ(s.Image().Width(), r.w);
        ASSERT_EQ(s.Image().Height(), r.h);
        EXPECT_EQ(s.Image().At(std::min(r.w, 60) - 1, std::min(r.h, 60) - 1), 0x0000FFu); // kept
        if (r.h > 60) {
            EXPECT_EQ(s.Image().At(0, r.h - 1), r.h <= 100 ? kRed : kWhite);
        }
        if (r.w > 60) {
            EXPECT_EQ(s.Image().At(r.w - 1, 0), r.w <= 100 ? kRed : kWhite);
        }
    }
}

// ---- pixel buffers allocated on first use -------------------------------------------------------

// Bytes the program holds from the allocator (heap and mapped blocks).
std::size_t HeapBytes() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

TEST(LazyPixels, ASurfaceOfOneColourHoldsNoPixelsUntilDrawnOn) {
    // A screen-sized surface: 8 MB a layer once its pixels exist.
    const std::size_t vorher = HeapBytes();
    Surface s(1920, 1080);
    s.SetPixelSize(2000, 1200);
    s.SetBackColor(gfx::vbBlue);
    s.Cls();
    s.SetAutoRedraw(false);
    s.Cls();
    EXPECT_EQ(s.Point(5, 5), gfx::vbBlue);
    EXPECT_EQ(s.Point(-1, 5), -1);
    EXPECT_EQ(s.ScreenImage().At(1999, 1199), 0x0000FFu);
    EXPECT_EQ(s.Image(), Image(2000, 1200, 0x0000FF));
    EXPECT_LT(HeapBytes() - vorher, std::size_t{1} << 20);

    // The first drawing makes the pixels; what it drew reads back as on any surface.
    s.PSet(7, 8, gfx::vbRed);
    EXPECT_GT(HeapBytes() - vorher, std::size_t{8} << 20);
    EXPECT_EQ(s.Point(7, 8), gfx::vbRed);
    EXPECT_EQ(s.Point(8, 8), gfx::vbBlue);
    // Every other pixel of the buffer made (not a whole number of the blocks it is filled
    // from) holds the surface's colour, the last one too.
    Image erwartet(2000, 1200, 0x0000FF);
    erwartet.Set(7, 8, 0xFF0000);
    EXPECT_EQ(s.ScreenImage(), erwartet);
}

TEST(LazyPixels, EveryStepGivesThePixelsOfASurfaceWhosePixelsExistFromTheStart) {
    // The same steps on a surface left to itself and on one whose layers were made real at
    // once: both layers' bits agree after every step.
    struct Schritt {
        const char* name;
        std::function<void(Canvas&)> tun;
    };
    const Schritt schritte[] = {
        {"grow", [](Canvas& c) { c.SetPixelSize(30, 20); }},
        {"back colour", [](Canvas& c) { c.SetBackColor(gfx::vbYellow); }},
        {"grow with another back colour", [](Canvas& c) { c.SetPixelSize(40, 25); }},
        {"box on the screen layer", [](Canvas& c) {
             c.SetAutoRedraw(false);
             c.Line(2, 2, 9, 6, gfx::vbRed, gfx::Box::BF);
         }},
        {"cls of the screen layer", [](Canvas& c) { c.Cls(); }},
        {"picture", [](Canvas& c) { c.SetPicture(Image(12, 7, 0x123456)); }},
        {"persistent dot", [](Canvas& c) {
             c.SetAutoRedraw(true);
             c.PSet(20, 20, gfx::vbGreen);
         }},
        {"shrink", [](Canvas& c) { c.SetPixelSize(15, 10); }},
        {"grow past the picture", [](Canvas& c) { c.SetPixelSize(50, 30); }},
        {"paint a uniform picture", [](Canvas& c) { c.PaintPicture(Image(5, 5, 0x00FF00), 30, 10); }},
        {"cls", [](Canvas& c) { c.Cls(); }},
        {"no picture, back colour", [](Canvas& c) {
             c.SetPicture(Image());
             c.SetBackColor(gfx::vbCyan);
         }},
        {"xor line", [](Canvas& c) {
             c.SetDrawMode(gfx::vbXorPen);
             c.Line(0, 0, 49, 29, gfx::vbWhite);
         }},
    };
    Surface faul(10, 10), echt(10, 10);
    auto wirklich = [](const Canvas& c) {
        c.Image().Data();
        c.ScreenImage().Data();
    };
    wirklich(echt);
    for (const Schritt& schritt : schritte) {
        SCOPED_TRACE(schritt.name);
        schritt.tun(faul);
        schritt.tun(echt);
        wirklich(echt);
        EXPECT_EQ(faul.Image().Bits(), echt.Image().Bits());
        EXPECT_EQ(faul.ScreenImage().Bits(), echt.ScreenImage().Bits());
        EXPECT_EQ(faul.Image(), echt.Image());
        EXPECT_EQ(faul.Point(3, 3), echt.Point(3, 3));
    }
}

TEST(LazyPixels, ImagesOfOneColourCompareCopyAndResizeLikeFullOnes) {
    Image a(4, 3, kRed), b(4, 3, kRed);
    b.Data();  // b's pixels exist
    EXPECT_EQ(a, b);
    b.Set(3, 2, kWhite);
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(b == a);
    a.CopyRect(b, 0, 0, 4, 3);
    EXPECT_EQ(a, b);
    a.Fill(kWhite);
    EXPECT_EQ(a.At(0, 0), kWhite);
    a.Resize(6, 3, kRed);  // new columns in another colour
    EXPECT_EQ(a.At(3, 1), kWhite);
    EXPECT_EQ(a.At(4, 1), kRed);
    Image leer;
    leer.Resize(2, 2, kRed);
    EXPECT_EQ(leer, Image(2, 2, kRed));
    EXPECT_EQ(Image(2, 2, kRed).Bits(), (std::vector<std::uint8_t>{0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0}));
}

TEST(LazyPixels, ASurfaceClearedAfterDrawingShowsWhatANewOneShows) {
    // A surface keeps its pixels across Cls and puts back only what was drawn since: whatever
    // a drawing wrote, the cleared surface drawn on again must show what a new surface shows
    // after the same drawing. Every kind of drawing, in both layers, mixed at random.
    using Draw = std::function<void(Canvas&, unsigned)>;
    const std::pair<const char*, Draw> kinds[] = {
        {"line", [](Canvas& c, unsigned r) { c.Line(r % 70 - 5.0, r / 7 % 50 - 5.0, r / 11 % 70, r / 13 % 50, gfx::vbRed); }},
        {"axis", [](Canvas& c, unsigned r) { c.Line(r % 60, -10, r % 60, 60, gfx::vbBlue); }},
        {"xor line", [](Canvas& c, unsigned r) {
             c.SetDrawMode(gfx::vbXorPen);
             c.Line(0, r % 40, 59, r / 5 % 40, gfx::vbGreen);
             c.SetDrawMode(gfx::vbCopyPen);
         }},
        {"dashed wide line", [](Canvas& c, unsigned r) {
             c.SetDrawStyle(gfx::vbDot);
             c.Line(r % 30, 2, 55, r % 38, gfx::vbMagenta);
             c.SetDrawStyle(gfx::vbSolid);
             c.SetDrawWidth(1 + static_cast<int>(r % 5));
             c.Line(r % 50, 30, 10, r % 40, gfx::vbCyan);
             c.SetDrawWidth(1);
         }},
        {"boxes", [](Canvas& c, unsigned r) {
             c.Line(r % 40, r / 3 % 30, r % 40 + 9, r / 3 % 30 + 6, gfx::vbYellow, gfx::Box::BF);
             c.SetFillStyle(gfx::vbFSSolid);
             c.SetFillColor(gfx::vbGreen);
             c.Line(r % 20, 5, r % 20 + 30, 20, gfx::vbBlack, gfx::Box::B);
             c.SetFillStyle(gfx::vbFSTransparent);
         }},
        {"hatched box", [](Canvas& c, unsigned r) {
             c.SetFillStyle(gfx::vbCross);
             c.SetFillColor(gfx::vbBlue);
             c.Line(3, 3, 3 + r % 50, 30, gfx::vbRed, gfx::Box::B);
             c.SetFillStyle(gfx::vbFSTransparent);
         }},
        {"dots", [](Canvas& c, unsigned r) {
             for (unsigned k = 0; k < 5; ++k) c.PSet((r + 13 * k) % 61, (r / 3 + 7 * k) % 41, gfx::vbBlue);
             c.SetDrawWidth(3);
             c.PSet(r % 60, r % 40, gfx::vbRed);
             c.SetDrawWidth(1);
         }},
        {"circles", [](Canvas& c, unsigned r) {
             c.Circle(r % 60, r / 3 % 40, 3 + r % 15, gfx::vbBlack);
             c.SetFillStyle(gfx::vbFSSolid);
             c.SetFillColor(gfx::vbYellow);
             c.Circle(r % 50, 20, 6, gfx::vbRed, -0.5, -2.5);
             c.SetFillStyle(gfx::vbFSTransparent);
             c.SetDrawStyle(gfx::vbDash);
             c.Circle(30, 20, 10 + r % 9, gfx::vbBlue, 1.0, 4.0, 0.5);
             c.SetDrawStyle(gfx::vbSolid);
         }},
        {"text", [](Canvas& c, unsigned r) {
             c.SetCurrentX(r % 50);
             c.SetCurrentY(r % 30);
             c.SetFontTransparent(r % 2 == 0);
             c.SetFontUnderline(r % 3 == 0);
             c.Print("Ag" + std::to_string(r % 100));
             c.SetFontUnderline(false);
             c.SetFontTransparent(true);
         }},
        {"picture", [](Canvas& c, unsigned r) {
             Image bild(7, 5, 0x102030);
             bild.Set(1, 1, 0xFFFFFF);
             c.PaintPicture(bild, r % 55, r % 35, 12.0, 9.0);
         }},
        {"raw bits", [](Canvas& c, unsigned r) {
             std::vector<std::uint8_t> bits(4 * (60 + r % 60), static_cast<std::uint8_t>(r));
             c.SetImageBits(bits.data(), bits.size());
         }},
    };
    static constexpr int kW = 60, kH = 40;
    auto neu = [](bool autoRedraw, std::int32_t back) {
        auto c = std::make_unique<Surface>(kW, kH);
        c->SetBackColor(back);
        c->SetAutoRedraw(autoRedraw);
        return c;
    };
    unsigned zufall = 12345;
    auto naechste = [&] { return zufall = zufall * 1103515245u + 12345u, zufall >> 8; };
    bool autoRedraw = false;
    std::int32_t back = gfx::vbWhite;
    Surface alt(kW, kH);
    alt.SetAutoRedraw(autoRedraw);
    auto frisch = neu(autoRedraw, back);
    for (int schritt = 0; schritt < 600; ++schritt) {
        const unsigned r = naechste();
        if (r % 9 == 0) {
            // Cleared, now and then in another layer or colour; the new surface starts over.
            // Both layers are cleared (a Cls without AutoRedraw shows the persistent image).
            if (r % 5 == 0) autoRedraw = !autoRedraw;
            if (r % 7 == 0) {
                back = back == gfx::vbWhite ? gfx::vbBlack : gfx::vbWhite;
                alt.SetBackColor(back);
            }
            alt.SetAutoRedraw(true);
            alt.Cls();
            alt.SetAutoRedraw(autoRedraw);
            alt.Cls();
            frisch = neu(autoRedraw, back);
            continue;
        }
        const auto& [name, zeichnen] = kinds[naechste() % std::size(kinds)];
        SCOPED_TRACE(std::string(name) + " at step " + std::to_string(schritt));
        const unsigned p = naechste();
        zeichnen(alt, p);
        zeichnen(*frisch, p);
        ASSERT_EQ(Diff(alt.ScreenImage(), frisch->ScreenImage()), "");
        ASSERT_EQ(Diff(alt.Image(), frisch->Image()), "");
    }
}

TEST(LazyPixels, AFillPutsBackOnlyWhatWasDrawnAndStaysExact) {
    Image a(50, 30, kWhite);
    a.DrawArea(10, 10, 12, 11)[10 * 50 + 10] = kRed;  // inside its area
    a.FillRect(-5, 25, 100, 40, 0x123456);              // clipped to the bottom rows
    a.Set(49, 0, kRed);
    EXPECT_FALSE(a.OneColour());
    a.Fill(kWhite);
    EXPECT_TRUE(a.OneColour());
    EXPECT_EQ(a, Image(50, 30, kWhite));
    EXPECT_EQ(Inked(a), (std::vector<std::pair<int, int>>{}));
    // More areas than it keeps apart: they are put back as one.
    for (int k = 0; k < 20; ++k) a.Set(2 * k + 1, k, kRed);
    a.Fill(kWhite);
    EXPECT_EQ(Inked(a), (std::vector<std::pair<int, int>>{}));
    // A write without an area (Data) counts as the whole image.
    a.Data()[29 * 50 + 49] = kRed;
    a.Fill(kWhite);
    EXPECT_EQ(a.At(49, 29), kWhite);
    // Another colour: every pixel takes it.
    a.Set(3, 3, kRed);
    a.Fill(kRed);
    EXPECT_EQ(a, Image(50, 30, kRed));
    // A copy of one colour into a drawn-on image of the same size is a fill.
    Image b(50, 30, kRed);
    b.Set(0, 0, kWhite);
    b.Assign(Image(50, 30, kRed));
    EXPECT_EQ(b, Image(50, 30, kRed));
    b.Assign(a);
    EXPECT_EQ(b, a);
}

// Raw bits written into the persistent image: as many bytes as both hold, from the first pixel
// on; the rest keeps its pixels, and the screen shows the result whatever AutoRedraw is.
TEST(Layers, ImageBitsWriteWhatBothHold) {
    struct Fall {
        std::size_t bytes;
        bool autoRedraw;
        std::size_t geschrieben;
        int rotePixel;
    };
    // Ten bytes: the third pixel's blue and green become 0, its red byte stays white's FF.
    const Fall faelle[] = {{0, true, 0, 0}, {8, true, 8, 2}, {10, false, 10, 3}, {4 * 12, true, 48, 12},
                           {4 * 20, false, 48, 12}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.bytes);
        Surface s(4, 3);
        s.SetAutoRedraw(f.autoRedraw);
        std::vector<std::uint8_t> rot;
        for (std::size_t i = 0; i < f.bytes; ++i) rot.push_back(i % 4 == 2 ? 0xFF : 0);
        EXPECT_EQ(s.SetImageBits(rot.data(), rot.size()), f.geschrieben);
        int rote = 0;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) {
                const Pixel p = s.Image().At(x, y);
                EXPECT_EQ(p, y * 4 + x < f.rotePixel ? kRed : kWhite) << x << "," << y;
                EXPECT_EQ(s.ScreenImage().At(x, y), p) << x << "," << y;
                rote += p == kRed;
            }
        EXPECT_EQ(rote, f.rotePixel);
        EXPECT_EQ(s.ImageBits(), s.Image().Bits());
    }
}

// ---- PaintPicture -------------------------------------------------------------------------------

Image TwoByTwo() {
    Image img(2, 2);
    img.Set(0, 0, 0x110000);
    img.Set(1, 0, 0x220000);
    img.Set(0, 1, 0x330000);
    img.Set(1, 1, 0x440000);
    return img;
}

TEST(PaintPicture, StretchAndMirror) {
    struct Case {
        double w1, h1;
        std::vector<Pixel> rows; // expected 4x4 from (2,2), row by row
    } cases[] = {
        {4, 4, {0x11, 0x11, 0x22, 0x22, 0x11, 0x11, 0x22, 0x22, 0x33, 0x33, 0x44, 0x44, 0x33, 0x33, 0x44, 0x44}},
        {4, -4, {0x33, 0x33, 0x44, 0x44, 0x33, 0x33, 0x44, 0x44, 0x11, 0x11, 0x22, 0x22, 0x11, 0x11, 0x22, 0x22}},
        {-4, 4, {0x22, 0x22, 0x11, 0x11, 0x22, 0x22, 0x11, 0x11, 0x44, 0x44, 0x33, 0x33, 0x44, 0x44, 0x33, 0x33}},
    };
    for (const Case& k : cases) {
        Surface s(8, 8);
        // Negative extents count from the far corner: the 4x4 area is always (2,2)-(5,5).
        s.PaintPicture(TwoByTwo(), k.w1 < 0 ? 6 : 2, k.h1 < 0 ? 6 : 2, k.w1, k.h1);
        std::vector<Pixel> got;
        for (int y = 2; y < 6; ++y)
            for (int x = 2; x < 6; ++x) got.push_back(s.Image().At(x, y) >> 16);
        EXPECT_EQ(got, k.rows) << k.w1 << "x" << k.h1;
        EXPECT_EQ(Inked(s.Image()).size(), 16u);
    }
}

TEST(PaintPicture, UprightInAnUpwardScaleAndSourceRectangle) {
    Surface s(4, 4);
    s.Scale(-1, 1, 1, -1);
    s.PaintPicture(TwoByTwo(), -1, 1, 2, -2); // the whole surface, upright
    EXPECT_EQ(s.Image().At(0, 0), 0x110000u);
    EXPECT_EQ(s.Image().At(3, 3), 0x440000u);

    Surface t(4, 4);
    t.PaintPicture(TwoByTwo(), 0, 0, 3, 2, 1, 0, 1, 2); // right column stretched
    EXPECT_EQ(t.Image().At(2, 0), 0x220000u);
    EXPECT_EQ(t.Image().At(0, 1), 0x440000u);
    EXPECT_EQ(t.Image().At(3, 0), kWhite);
    // Default extents: the picture's pixel size.
    Surface u(4, 4);
    u.PaintPicture(TwoByTwo(), 1, 1);
    EXPECT_EQ(BoundsOf(u.Image()).x1, 2);
    EXPECT_EQ(u.Image().At(2, 2), 0x440000u);
}

// Unstretched and unmirrored, a copy is taken row by row in blocks: every destination pixel
// that lies on the surface and whose source pixel lies in the picture takes exactly that
// pixel, wherever the picture lands and whatever part of it is asked for.
TEST(PaintPicture, AnUnstretchedCopyTakesEachPixelFromItsPlaceWhereverItLands) {
    Image bild(5, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) bild.Set(x, y, 0x010000u * (x + 1) + 0x000100u * (y + 1));
    struct Fall {
        const char* name;
        int x1, y1;         // destination's top left (pixels)
        int x2, y2, w2, h2; // source rectangle, w1 = w2 and h1 = h2
    };
    const Fall faelle[] = {
        {"inside", 1, 2, 0, 0, 5, 4},
        {"cut off at the top left", -2, -1, 0, 0, 5, 4},
        {"cut off at the bottom right", 6, 6, 0, 0, 5, 4},
        {"a part of the picture", 2, 1, 1, 1, 3, 2},
        {"a source rectangle reaching past the picture", 0, 0, 3, 2, 4, 4},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Surface s(8, 8);
        s.PaintPicture(bild, f.x1, f.y1, f.w2, f.h2, f.x2, f.y2, f.w2, f.h2);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const int sx = x - f.x1 + f.x2, sy = y - f.y1 + f.y2;
                const bool ziel = x >= f.x1 && x < f.x1 + f.w2 && y >= f.y1 && y < f.y1 + f.h2;
                const Pixel erwartet = ziel && bild.Contains(sx, sy) ? bild.At(sx, sy) : kWhite;
                ASSERT_EQ(s.Image().At(x, y), erwartet) << x << "," << y;
            }
    }
}

TEST(PaintPicture, RasterOperations) {
    const Pixel src = 0xFF00F0, dst = 0xF0F000;
    struct Case {
        std::int32_t op;
        Pixel expected;
    } cases[] = {
        {gfx::vbSrcCopy, 0xFF00F0},    {gfx::vbSrcAnd, 0xF00000},     {gfx::vbSrcPaint, 0xFFF0F0},
        {gfx::vbSrcInvert, 0x0FF0F0},  {gfx::vbDstInvert, 0x0F0FFF},  {gfx::vbNotSrcCopy, 0x00FF0F},
        {gfx::vbMergePaint, 0xF0FF0F}, {gfx::vbSrcErase, 0x0F00F0},   {gfx::vbNotSrcErase, 0x000F0F},
    };
    for (const Case& k : cases) {
        Surface s(3, 3);
        s.SetBackColor(gfx::FromPixel(dst));
        s.PaintPicture(Image(1, 1, src), 1, 1, {}, {}, {}, {}, {}, {}, k.op);
        EXPECT_EQ(s.Image().At(1, 1), k.expected) << std::hex << k.op;
        EXPECT_EQ(s.Image().At(0, 0), dst);
    }
}

// ---- images and files ---------------------------------------------------------------------------

// A 3x2 24-bit BMP written byte by byte (bottom-up rows padded to 4 bytes).
std::vector<std::uint8_t> HandMadeBmp() {
    std::vector<std::uint8_t> b = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0,
                                   1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::uint8_t bottom[] = {0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0};           // red green blue + pad
    const std::uint8_t top[] = {255, 255, 255, 0, 0, 0, 0x30, 0x20, 0x10, 0, 0, 0};      // white black #102030
    b.insert(b.end(), bottom, bottom + 12);
    b.insert(b.end(), top, top + 12);
    return b;
}

TEST(ImageFile, DecodesFixturesPixelExact) {
    auto bmp = HandMadeBmp();
    Image img = Image::Decode(bmp.data(), bmp.size());
    ASSERT_EQ(img.Width(), 3);
    ASSERT_EQ(img.Height(), 2);
    EXPECT_EQ(std::vector<Pixel>(img.Data(), img.Data() + 6),
              (std::vector<Pixel>{0xFFFFFF, 0x000000, 0x102030, 0xFF0000, 0x00FF00, 0x0000FF}));

    const char* root = std::getenv("SUITE_SOURCE_DIR");
    const std::string fixture = std::string(root ? root : ".") + "/platform/gfx/tests/data/grid4x3.png";
    Image png = Image::Load(fixture);
    ASSERT_EQ(png.Width(), 4);
    ASSERT_EQ(png.Height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            const Pixel want = (Pixel(x * 60) << 16) | (Pixel(y * 100) << 8) | Pixel(255 - x * 60 - y * 20);
            EXPECT_EQ(png.At(x, y), want) << x << "," << y;
        }
}

TEST(ImageFile, SaveAndLoadRoundTrip) {
    Image img(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) img.Set(x, y, Pixel(x * 50) << 16 | Pixel(y * 80) << 8 | 7);
    const testing_support::TempFolder folder("gfx_test");
    const auto& dir = folder.Dir();
    img.SaveBmp((dir / "a.bmp").string());
    img.SavePng((dir / "b.png").string());
    // The system's backslash paths open the same files.
    std::string back = (dir / "a.bmp").string();
    for (char& c : back) c = c == '/' ? '\\' : c;
    EXPECT_EQ(Diff(Image::Load(back), img), "");
    EXPECT_EQ(Diff(Image::Load((dir / "b.png").string()), img), "");
    const auto bmp = img.EncodeBmp();
    EXPECT_EQ(bmp.size(), 54u + 16u * 3u); // 24 bits, rows padded to 16 bytes
    EXPECT_EQ(bmp[28], 24);
}

TEST(ImageFile, BadFilesRaiseErrors) {
    EXPECT_EQ(ErrorOf([] { Image::Load("/nonexistent/dir/x.bmp"); }), vb::ErrFileNotFound);
    auto bmp = HandMadeBmp();
    std::vector<std::vector<std::uint8_t>> bad = {
        {},
        std::vector<std::uint8_t>(bmp.begin(), bmp.begin() + 40), // truncated header
        std::vector<std::uint8_t>(bmp.begin(), bmp.begin() + 60), // truncated pixels
        {'G', 'I', 'F', '8', '9', 'a', 1, 0},
        std::vector<std::uint8_t>(300, 0xAB),
    };
    auto huge = bmp; // claims 1,000,000 x 1,000,000 pixels
    huge[18] = 0x40, huge[19] = 0x42, huge[20] = 0x0F;
    huge[22] = 0x40, huge[23] = 0x42, huge[24] = 0x0F;
    bad.push_back(huge);
    for (std::size_t i = 0; i < bad.size(); ++i)
        EXPECT_EQ(ErrorOf([&] { Image::Decode(bad[i].data(), bad[i].size()); }), vb::ErrInvalidPicture) << i;
}

TEST(ImageFile, RawBitsAreBgr0TopDown) {
    Image img(2, 1);
    img.Set(0, 0, 0x112233);
    img.Set(1, 0, 0xA0B0C0);
    EXPECT_EQ(img.Bits(), (std::vector<std::uint8_t>{0x33, 0x22, 0x11, 0, 0xC0, 0xB0, 0xA0, 0}));
    const std::uint8_t in[] = {1, 2, 3, 99, 4, 5, 6, 99};
    img.SetBits(in, sizeof in);
    EXPECT_EQ(img.At(0, 0), 0x030201u);
    EXPECT_EQ(img.At(1, 0), 0x060504u);
    EXPECT_EQ(ErrorOf([&] { img.SetBits(in, 7); }), vb::ErrInvalidCall);
}

// ---- text ---------------------------------------------------------------------------------------

TEST(Text, PrintDrawsMonochromeAndMovesThePosition) {
    Surface s(200, 60);
    s.SetFontName("MS Sans Serif");
    s.SetFontSize(12);
    s.SetForeColor(gfx::vbRed);
    EXPECT_DOUBLE_EQ(s.FontSize(), 12); // 16 px at 96 dpi
    s.SetCurrentX(10);
    s.SetCurrentY(5);
    s.Print("Hello", false);
    const double w = s.TextWidth("Hello"), h = s.TextHeight("Hello");
    EXPECT_DOUBLE_EQ(s.CurrentX(), 10 + w);
    EXPECT_DOUBLE_EQ(s.CurrentY(), 5);
    auto ink = Inked(s.Image());
    ASSERT_FALSE(ink.empty());
    for (auto [x, y] : ink) {
        EXPECT_EQ(s.Image().At(x, y), kRed); // no antialiasing
        EXPECT_TRUE(x >= 10 && x < 10 + w + 2 && y >= 5 && y < 5 + h) << x << "," << y;
    }
    s.Print(" World");
    EXPECT_DOUBLE_EQ(s.CurrentX(), 0);
    EXPECT_DOUBLE_EQ(s.CurrentY(), 5 + h);
    s.Print("a\r\nb");
    EXPECT_DOUBLE_EQ(s.CurrentY(), 5 + 3 * h);
    EXPECT_DOUBLE_EQ(s.TextHeight("a\r\nb"), 2 * h);

    EXPECT_LT(s.TextWidth("i"), s.TextWidth("ii"));
    EXPECT_LT(s.TextWidth("Hello"), s.TextWidth("Hello World"));
    EXPECT_EQ(s.TextWidth(""), 0);
    s.SetFontSize(24);
    EXPECT_GT(s.TextWidth("Hello"), w);
    EXPECT_EQ(gfx::Font::Get(s.DrawFont()).FamilyName(), "DejaVu Sans"); // the fallback
    s.SetFontSize(10);
    EXPECT_DOUBLE_EQ(s.FontSize(), 9.75); // 13 px

    // The ',' separator: the next zone of 14 widths of "0".
    const double zone = 14 * s.TextWidth("0");
    s.SetCurrentX(1);
    s.PrintZone();
    EXPECT_DOUBLE_EQ(s.CurrentX(), zone);
    s.PrintZone();
    EXPECT_DOUBLE_EQ(s.CurrentX(), 2 * zone);
}

// The windows were laid out for a face whose lowercase alphabet is 134 pixels wide at 8 pt
// (about 15 % more in bold): a face standing in for a missing family is narrowed to those
// widths, its height kept; a face asked for by its own name keeps its natural widths.
TEST(Text, AStandInFaceHasTheWidthsTheWindowsWereLaidOutFor) {
    const std::string lower = "abcdefghijklmnopqrstuvwxyz";
    struct Row {
        double points;
        bool bold;
        int pixels;
        double lowercase; // designed width of the lowercase alphabet
    } rows[] = {{8.25, false, 11, 134}, {8.25, true, 11, 154}, {9.75, false, 13, 158}, {9.75, true, 13, 182}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.points) + (r.bold ? " bold" : ""));
        gfx::FontSpec font;
        font.name = "MS Sans Serif";
        font.size = r.points;
        font.bold = r.bold;
        const gfx::Font& standIn = gfx::Font::Get(font);
        font.name = "DejaVu Sans";
        const gfx::Font& own = gfx::Font::Get(font);
        EXPECT_EQ(standIn.PixelSize(), r.pixels);
        EXPECT_EQ(standIn.LineHeight(), own.LineHeight());
        EXPECT_NEAR(standIn.TextWidth(lower), r.lowercase, r.lowercase * 0.08);
        EXPECT_LT(standIn.WidthScale(), 1.0);
        EXPECT_EQ(own.WidthScale(), 1.0);
        EXPECT_GT(own.TextWidth(lower), r.lowercase * 1.1);
    }
    // Captions of 8-pt buttons 104 and 108 pixels wide fit with room for the button's margins.
    const gfx::Font& caption = gfx::Font::Get(gfx::FontSpec{});
    EXPECT_LE(caption.TextWidth("Frames per second"), 94);
    EXPECT_LE(caption.TextWidth("Laser running \x96 stop"), 98);
}

TEST(Text, AMissingFamilyTakesItsMetricCompatibleOneAmongTheSetupFonts) {
    // Only the fonts scripts/setup installs: no Arial, Times New Roman or Courier New.
    const testing_support::SetupFonts fonts;
    if (fonts.Unsupported()) GTEST_SKIP() << fonts.Problem();
    ASSERT_EQ(fonts.Problem(), "");
    ASSERT_TRUE(gfx::Font::UseConfiguration(fonts.ConfigFile()));
    struct Zurueck {
        ~Zurueck() { gfx::Font::UseConfiguration(""); }
    } zurueck;
    struct Fall {
        const char* name;
        const char* family;
        bool standIn;  // drawn narrowed to the widths the windows were laid out for
    };
    const Fall faelle[] = {
        {"Arial", "Liberation Sans", false},
        {"arial", "Liberation Sans", false},
        {"Times New Roman", "Liberation Serif", false},
        {"Courier New", "Liberation Mono", false},
        {"DejaVu Serif", "DejaVu Serif", false},
        {"MS Sans Serif", "DejaVu Sans", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        gfx::FontSpec gesucht;
        gesucht.name = f.name;
        const gfx::Font::FaceFile file = gfx::Font::Locate(gesucht);
        EXPECT_TRUE(file.found);
        EXPECT_EQ(file.family, f.family);
        EXPECT_EQ(file.standIn, f.standIn);
        EXPECT_EQ(gfx::Font::Get(gesucht).WidthScale() < 1.0, f.standIn);
        if (!f.standIn) {
            EXPECT_EQ(gfx::Font::ClosestFamily(f.name), f.family);
        }
    }
    // A name without any relative still finds an installed family.
    const std::vector<std::string> familien = gfx::Font::InstalledFamilies();
    const std::string naechste = gfx::Font::ClosestFamily("Kein Solcher Font");
    EXPECT_EQ(std::count(familien.begin(), familien.end(), naechste), 1) << naechste;
    EXPECT_EQ(std::count(familien.begin(), familien.end(), "Arial"), 0);
}

TEST(Text, UnderlineIsAnUnbrokenRowUnderTheText) {
    auto longestRun = [](const Image& img) {
        int best = 0;
        for (int y = 0; y < img.Height(); ++y)
            for (int x = 0, run = 0; x < img.Width(); ++x) {
                run = img.At(x, y) != kWhite ? run + 1 : 0;
                best = std::max(best, run);
            }
        return best;
    };
    Surface s(120, 30);
    s.Print("vvvv");
    const int width = static_cast<int>(s.TextWidth("vvvv"));
    EXPECT_LT(longestRun(s.Image()), width);
    s.Cls();
    s.SetFontUnderline(true);
    s.Print("vvvv");
    EXPECT_EQ(longestRun(s.Image()), width);
}

TEST(Text, OpaqueBackgroundAndUserScaleLines) {
    Surface s(100, 40);
    s.SetBackColor(gfx::vbBlue);
    s.SetFontTransparent(false);
    s.SetBackColor(gfx::vbWhite);
    s.SetForeColor(gfx::vbBlack);
    s.Line(0, 0, 99, 39, gfx::vbRed, gfx::Box::BF);
    s.SetCurrentX(0);
    s.SetCurrentY(0);
    s.Print("x");
    EXPECT_EQ(s.Image().At(0, 0), kWhite); // a BackColor box under the text
    EXPECT_EQ(s.Image().At(0, 39), kRed);

    Surface u(100, 100);
    u.Scale(0, 100, 100, 0); // y grows upwards: a line down is a smaller y
    u.SetCurrentY(90);
    const double h = u.TextHeight("x");
    u.Print("x");
    EXPECT_DOUBLE_EQ(u.CurrentY(), 90 - h);
    EXPECT_GT(h, 0);
}

// ---- printer ------------------------------------------------------------------------------------

TEST(PrinterTarget, PagesAndDocuments) {
    gfx::Printer p(100);
    EXPECT_EQ(p.PixelWidth(), 827); // A4 at 100 dpi
    EXPECT_EQ(p.PixelHeight(), 1169);
    EXPECT_NEAR(p.Width(), 11906, 1);
    EXPECT_NEAR(p.Height(), 16838, 1);
    EXPECT_EQ(p.ScaleMode(), gfx::vbTwips);
    EXPECT_EQ(p.Page(), 1);
    p.Line(1440, 1440, 2880, 1440); // one inch at one inch
    EXPECT_EQ(p.Image().At(100, 100), 0u);
    EXPECT_EQ(p.Image().At(199, 100), 0u);
    EXPECT_EQ(p.Image().At(200, 100), kWhite); // the last end point stays unset
    p.NewPage();
    EXPECT_EQ(p.Page(), 2);
    EXPECT_EQ(p.Image().At(100, 100), kWhite);
    p.Print("Page 2");
    p.EndDoc();
    ASSERT_EQ(p.Documents().size(), 1u);
    ASSERT_EQ(p.Documents()[0].pages.size(), 2u);
    EXPECT_EQ(p.Documents()[0].pages[0].At(150, 100), 0u);
    EXPECT_FALSE(Inked(p.Documents()[0].pages[1]).empty());
    EXPECT_EQ(p.Page(), 1);

    p.PSet(10, 10);
    p.NewPage();
    p.EndDoc(); // no extra blank page after NewPage
    ASSERT_EQ(p.Documents().size(), 2u);
    EXPECT_EQ(p.Documents()[1].pages.size(), 1u);
    p.EndDoc(); // nothing drawn: no document
    p.PSet(10, 10);
    p.KillDoc();
    p.EndDoc();
    EXPECT_EQ(p.Documents().size(), 2u);

    std::vector<int> sunk;
    p.SetSink([&](gfx::PrintedDocument&& d) { sunk.push_back(static_cast<int>(d.pages.size())); });
    p.Circle(3000, 3000, 500);
    p.EndDoc();
    EXPECT_EQ(sunk, std::vector<int>{1});

    const testing_support::TempFolder folder("gfx_test");
    const auto& dir = folder.Dir();
    gfx::SavePagesAsPng(p.Documents()[0], (dir / "page").string());
    EXPECT_EQ(Image::Load((dir / "page2.png").string()).Width(), 827);
}

} // namespace

namespace {

// The drawing log records each call in the caller's units with its colour, font size and
// text, only while it is on.
TEST(CanvasDrawLog, RecordsCallsInScaleUnitsOnlyWhileOn) {
    Canvas c(210, 297);
    c.Scale(0, 0, 210, 297);
    c.Line(1, 2, 3, 4);  // before the log: not recorded
    EXPECT_TRUE(c.DrawLog().empty());
    c.SetDrawLog(true);
    c.SetForeColor(gfx::RGB(1, 2, 3));
    c.Line(10, 20, 30, 40, gfx::RGB(255, 0, 0), gfx::Box::BF);
    c.PSet(5, 6);
    c.Circle(50, 60, 7);
    c.SetFontSize(10);
    c.SetCurrentX(12);
    c.SetCurrentY(34);
    c.Print("A <==> Taste");
    c.Print("zweite");
    c.Cls();
    const auto& log = c.DrawLog();
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[0].call, "Line BF");
    EXPECT_DOUBLE_EQ(log[0].x1, 10);
    EXPECT_DOUBLE_EQ(log[0].y2, 40);
    EXPECT_EQ(log[0].color, gfx::RGB(255, 0, 0));
    EXPECT_EQ(log[1].call, "PSet");
    EXPECT_EQ(log[1].color, gfx::RGB(1, 2, 3));
    EXPECT_EQ(log[2].call, "Circle");
    EXPECT_DOUBLE_EQ(log[2].x2, 7);
    EXPECT_EQ(log[3].call, "Print");
    EXPECT_EQ(log[3].text, "A <==> Taste");
    EXPECT_DOUBLE_EQ(log[3].x1, 12);
    EXPECT_DOUBLE_EQ(log[3].y1, 34);
    EXPECT_NEAR(log[3].fontSize, 10, 0.5);
    EXPECT_DOUBLE_EQ(log[4].x1, 0);  // the next line starts at the left
    EXPECT_GT(log[4].y1, 34);
    EXPECT_EQ(log[5].call, "Cls");
    c.SetDrawLog(false);
    c.Line(0, 0, 1, 1);
    EXPECT_TRUE(c.DrawLog().empty());
}

} // namespace
