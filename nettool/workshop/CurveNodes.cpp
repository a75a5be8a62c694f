/*
 * Edits the curve and hue nodes of a colour block in place and computes a preview level for a test
 * colour. The drag functions bound the stored count first and then write clamped values, while
 * both count setters share Set_Count. Test_Colour_Hsv supplies the colour that Hsv_Preview_Level
 * weighs with hsv_table. Node edits leave that table alone, so the preview reads it as it stands.
 */
#include "nettool/workshop/CurveNodes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zellforn {
namespace {

// Keeps the end of the curve in both directions. From 5 nodes to 3, node 4 moves to place 2 and
// the old nodes 2 and 3 are lost; from 3 to 5, node 2 is repeated at 3 and 4.
template <size_t N>
void Set_Count(std::array<int32_t, N>& xs, std::array<int32_t, N>& ys, int32_t& stored, int count, int min) {
    const int n = std::clamp(count, min, static_cast<int>(N));
    const int m = std::clamp(static_cast<int>(stored), 1, static_cast<int>(N)); // no nodes: node 0 is the last
    const auto last = static_cast<size_t>(m - 1);
    const int32_t x = xs[last], y = ys[last];
    if (n > m) {
        for (int i = m; i < n; ++i) {
            xs[static_cast<size_t>(i)] = x;
            ys[static_cast<size_t>(i)] = y;
        }
    } else {
        xs[static_cast<size_t>(n - 1)] = x;
        ys[static_cast<size_t>(n - 1)] = y;
    }
    stored = n;
}

// With lo above hi this gives hi, a case in which std::clamp is undefined.
int64_t Clamp64(int64_t v, int64_t lo, int64_t hi) { return std::min(std::max(v, lo), hi); }

} // namespace

int Curve_Node_Count(const ColorBlock& b) { return std::clamp(static_cast<int>(b.curve_points), 0, kMaxCurvePoints); }

int Hsv_Node_Count(const ColorBlock& b) { return std::clamp(static_cast<int>(b.HSV_points), 0, kMaxHsvPoints); }

void Drag_Curve_Node(ColorBlock& b, int index, int64_t x, int64_t y) {
    const int n = Curve_Node_Count(b);
    if (index < 0 || index >= n) return;
    const auto i = static_cast<size_t>(index);
    // Between neighbours at 100 and 300, an x of 350 becomes 300. If the right neighbour lies
    // below the left one, the node takes the left input.
    if (index == 0) x = 0;
    else if (index == n - 1) x = kCurveFullScale;
    else x = Clamp64(x, b.curve_point_x[i - 1], std::max(b.curve_point_x[i - 1], b.curve_point_x[i + 1]));
    b.curve_point_x[i] = static_cast<int32_t>(x);
    b.curve_point_y[i] = static_cast<int32_t>(Clamp64(y, 0, kCurveFullScale));
}

void Set_Curve_Node_Count(ColorBlock& b, int count) {
    Set_Count(b.curve_point_x, b.curve_point_y, b.curve_points, count, kMinCurvePoints);
}

void Set_Hsv_Node_Count(ColorBlock& b, int count) {
    Set_Count(b.HSV_point_x, b.HSV_point_y, b.HSV_points, count, kMinHsvPoints);
}

int Drag_Hsv_Node(ColorBlock& b, int index, int64_t hue, int64_t level) {
    const int n = Hsv_Node_Count(b);
    if (index < 0 || index >= n) return index;
    for (int pass = 0; pass < n - 1; ++pass)
        for (int k = 0; k < n - 1; ++k) {
            const auto a = static_cast<size_t>(k), c = a + 1;
            // Equal hues are not swapped, so such nodes keep their order.
            if (b.HSV_point_x[a] <= b.HSV_point_x[c]) continue;
            std::swap(b.HSV_point_x[a], b.HSV_point_x[c]);
            std::swap(b.HSV_point_y[a], b.HSV_point_y[c]);
            // With hues 500, 900, 700 and index 2, the swap at k = 1 makes the index 1.
            if (index == k) index = k + 1;
            else if (index == k + 1) index = k;
        }
    const auto i = static_cast<size_t>(index);
    if (index != 0 && index != n - 1) b.HSV_point_x[i] = static_cast<int32_t>(Clamp64(hue, 0, kHueFullScale));
    b.HSV_point_y[i] = static_cast<int32_t>(Clamp64(level, 0, kHsvLevelFullScale));
    return index;
}

TestColourHsv Test_Colour_Hsv(int red, int green, int blue) {
    const double r = red / 255.0, g = green / 255.0, b = blue / 255.0;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    TestColourHsv c;
    if (mx != mn) {
        // Later tests replace earlier ones, so a tie between maxima takes the later channel.
        if (mx == r) c.hue = ((g - b) / (mx - mn)) * 60;
        if (mx == g) c.hue = ((b - r) / (mx - mn) + 2) * 60;
        if (mx == b) c.hue = ((r - g) / (mx - mn) + 4) * 60;
        // Red 255, green 0, blue 51 gives -12, which becomes 348.
        if (c.hue < 0) c.hue += 360;
    }
    c.saturation = mx > 0 ? (mx - mn) / mx : 0;
    c.value = mx;
    return c;
}

int64_t Hsv_Preview_Level(const ColorBlock& block, const TestColourHsv& colour) {
    // The table has one entry per tenth of a degree: hue 120.57 reads entry 1205.
    const int h = colour.hue >= 0 ? std::clamp(static_cast<int>(std::trunc(colour.hue * 10)), 0, kHsvTableSize - 1) : 0;
    const double t = block.hsv_table[static_cast<size_t>(h)] / 255.0;
    const double level =
        65535.0 * (t + (1 - t) * (1 - colour.saturation) * block.HSV_saturation_damping) * colour.value;
    // Has to precede the cast, since converting NaN to an integer is undefined; the clamp below
    // does the same service for huge values.
    if (!(level == level)) return 0; // a damping loaded as NaN
    return static_cast<int64_t>(std::trunc(std::clamp(level, -1e15, 1e15)));
}

} // namespace zellforn
