#include "nettool/workshop/ProjectorParameters.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace zellforn {
namespace {

using Nodes = std::initializer_list<std::pair<int32_t, int32_t>>;

void SetHsvNodes(ColorBlock& c, Nodes nodes) {
    c.HSV_points = static_cast<int32_t>(nodes.size());
    int i = 0;
    for (auto [x, y] : nodes) {
        c.HSV_point_x[static_cast<size_t>(i)] = x;
        c.HSV_point_y[static_cast<size_t>(i)] = y;
        ++i;
    }
}

// The interpolated output of the node polyline at `x`: the first segment with
// X[k] <= x < X[k+1] (a zero-length segment never matches, so equal inputs make a step);
// outside every segment the nearest end node's output.
template <size_t N>
int64_t OnSegment(const std::array<int32_t, N>& xs, const std::array<int32_t, N>& ys, int k, int64_t x) {
    const int64_t x0 = xs[static_cast<size_t>(k)], x1 = xs[static_cast<size_t>(k + 1)];
    const double y0 = ys[static_cast<size_t>(k)], y1 = ys[static_cast<size_t>(k + 1)];
    return static_cast<int64_t>(std::trunc(y0 + (y1 - y0) * static_cast<double>(x - x0) / static_cast<double>(x1 - x0)));
}

// The first index j with j * step >= x (step > 0), never below 0.
int64_t FirstAtOrAbove(int64_t x, int64_t step) { return x <= 0 ? 0 : (x + step - 1) / step; }

// Table entry j is the polyline's output at j * step, through `entry`. Each table index is
// given the first segment that covers it by walking the segments once over the indices
// they cover, instead of searching all segments for every index: with sorted nodes that is
// one pass over the table, and a load builds six tables of 3,856 entries per interface.
template <size_t N, size_t M, typename Entry>
void FillTable(std::array<uint8_t, M>& table, const std::array<int32_t, N>& xs, const std::array<int32_t, N>& ys,
               int32_t count, int64_t step, Entry entry) {
    const int n = std::clamp<int32_t>(count, 1, static_cast<int32_t>(N));
    std::array<int8_t, M> segment;
    static_assert(N <= 127, "segment numbers fit the owner table");
    segment.fill(-1);
    const int64_t size = static_cast<int64_t>(M);
    for (int k = 0; k < n - 1; ++k) {
        const int64_t from = FirstAtOrAbove(xs[static_cast<size_t>(k)], step);
        const int64_t to = std::min(size, FirstAtOrAbove(xs[static_cast<size_t>(k + 1)], step));
        for (int64_t j = from; j < to; ++j)
            if (segment[static_cast<size_t>(j)] < 0) segment[static_cast<size_t>(j)] = static_cast<int8_t>(k);
    }
    for (int64_t j = 0; j < size; ++j) {
        const int64_t x = j * step;
        const int k = segment[static_cast<size_t>(j)];
        int64_t y;
        if (k >= 0) y = OnSegment(xs, ys, k, x);
        else if (x < xs[0]) y = ys[0];
        else y = ys[static_cast<size_t>(n - 1)];
        table[static_cast<size_t>(j)] = entry(y);
    }
}

} // namespace

void Default_Projector_Parameters(ProjectorParameters& p) {
    p.geo_correction_enabled = 0;
    p.color_correction_mode = 0;
    p.Master_Level = 1.0;
    p.geo_swap_xy = 0;
    p.geo_size_x = 1.0;
    p.geo_size_y = 1.0;
    p.geo_shift_x = 0.0;
    p.geo_shift_y = 0.0;
    p.show_swap_xy = 0;
    p.show_size_x = 1.0;
    p.show_size_y = 1.0;
    for (int c = 0; c < kColorBlocks; ++c) {
        ColorBlock& b = p.colors[static_cast<size_t>(c)];
        b.t_rise = 0.1;
        b.t_fall = 0.5;
        b.factor_fix = 1.0;
        b.factor_cor = 0.0;
        b.limit_cor = 10000.0;
        b.blankshift_on = 0.0;
        b.blankshift_off = 0.0;
        b.shift_filter_fac = 0.0;
        b.curve_points = 2;
        b.curve_point_x.fill(0);
        b.curve_point_y.fill(0);
        b.curve_point_x[1] = 65535;
        b.curve_point_y[1] = 65535;
        b.mixing_mode = 0;
        b.mapping_source.fill(0.0);
        b.mapping_source[static_cast<size_t>(c)] = 1.0;
        b.HSV_point_x.fill(0);
        b.HSV_point_y.fill(0);
        b.HSV_saturation_damping = 1.0;
    }
    SetHsvNodes(p.colors[0], {{0, 255}, {600, 255}, {1200, 0}, {2400, 0}, {3000, 255}, {3600, 255}});
    SetHsvNodes(p.colors[1], {{0, 0}, {600, 255}, {1800, 255}, {2400, 0}, {3600, 0}});
    SetHsvNodes(p.colors[2], {{0, 0}, {1200, 0}, {1800, 255}, {3000, 255}, {3600, 0}});
    for (int c = 3; c < kColorBlocks; ++c) SetHsvNodes(p.colors[static_cast<size_t>(c)], {{0, 0}, {3600, 0}});
    p.safety_action = 0;
    p.overload_action = 0;
    p.safety_minimum_speed = 100.0;
    p.safety_speed_increment_limit = 1000.0;
    p.safety_point_increment = 0.0;
    p.safety_point_decrement = 0.7;
    p.safety_zone_mode = 0;
    p.safety_zone_x1 = 0;
    p.safety_zone_x2 = 65535;
    p.safety_zone_y1 = 32768;
    p.safety_zone_y2 = 65535;
    p.overload_factor = 0.1;
    p.overload_limit = 500.0;
    p.DetectLdsStop = 0;
}

void Build_Color_Tables(ProjectorParameters& p) {
    for (ColorBlock& b : p.colors) {
        FillTable(b.curve_table, b.curve_point_x, b.curve_point_y, b.curve_points, 256,
                  [](int64_t y) { return static_cast<uint8_t>(y / 256); });
        FillTable(b.hsv_table, b.HSV_point_x, b.HSV_point_y, b.HSV_points, 1,
                  [](int64_t y) { return static_cast<uint8_t>(y); });
    }
}

} // namespace zellforn
