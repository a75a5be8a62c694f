#include "nettool/workshop/ProjectorParameters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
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

// The first index j with j * step >= x (step > 0), never below 0.
int64_t FirstAtOrAbove(int64_t x, int64_t step) { return x <= 0 ? 0 : (x + step - 1) / step; }

// Table entry j is the polyline's output at j * step, through `entry`: on the first segment
// with X[k] <= j * step < X[k+1] (a zero-length segment never matches, so equal inputs make a
// step) the interpolated output, outside every segment the nearest end node's output.
// Nodes in ascending order (as the editors keep them) give segments that follow one another,
// each filled in one pass. Otherwise each segment claims the indices it covers that no earlier
// segment claimed, skipping claimed runs, so overlapping segments cost no more than ordered
// ones. Raw pointers: the checked element access of a debug build costs more than the entry.
template <size_t N, size_t M, typename Entry>
void FillTable(std::array<uint8_t, M>& table, const std::array<int32_t, N>& xs, const std::array<int32_t, N>& ys,
               int32_t count, int64_t step, Entry entry) {
    static_assert(N <= 127, "segment numbers fit the owner table");
    static_assert(M < 32767, "indices fit the skip table");
    const int n = std::clamp<int32_t>(count, 1, static_cast<int32_t>(N));
    const int32_t* x = xs.data();
    const int32_t* y = ys.data();
    uint8_t* out = table.data();
    const int64_t size = static_cast<int64_t>(M);
    const auto first = [&](int k) { return std::min(size, FirstAtOrAbove(x[k], step)); };
    const auto interpolate = [&](int k, int64_t from, int64_t to) {
        const int64_t x0 = x[k], x1 = x[k + 1];
        const double y0 = y[k], y1 = y[k + 1];
        for (int64_t j = from; j < to; ++j)
            out[j] = entry(static_cast<int64_t>(
                std::trunc(y0 + (y1 - y0) * static_cast<double>(j * step - x0) / static_cast<double>(x1 - x0))));
    };
    const auto outside = [&](int64_t from, int64_t to) {
        for (int64_t j = from; j < to; ++j) out[j] = entry(j * step < x[0] ? y[0] : y[n - 1]);
    };

    bool ordered = true;
    for (int k = 0; k + 1 < n; ++k) ordered = ordered && x[k] <= x[k + 1];
    if (ordered) {
        int64_t done = 0; // every index below belongs to an earlier segment
        for (int k = 0; k + 1 < n; ++k) {
            const int64_t from = first(k), to = first(k + 1);
            if (from >= to) continue;
            outside(done, from);
            interpolate(k, from, to);
            done = to;
        }
        outside(done, size);
        return;
    }

    int8_t segment[M];
    std::memset(segment, -1, sizeof segment);
    // skip[j]: an index at or after j that may still be unclaimed (M when none is).
    int16_t skip[M + 1];
    for (int64_t j = 0; j <= size; ++j) skip[j] = static_cast<int16_t>(j);
    const auto unclaimed = [&skip](int64_t j) {
        while (skip[j] != j) {
            skip[j] = skip[skip[j]];
            j = skip[j];
        }
        return j;
    };
    for (int k = 0; k + 1 < n; ++k) {
        const int64_t to = first(k + 1);
        for (int64_t j = unclaimed(first(k)); j < to; j = unclaimed(j + 1)) {
            segment[j] = static_cast<int8_t>(k);
            skip[j] = static_cast<int16_t>(j + 1);
        }
    }
    for (int64_t j = 0; j < size;) {
        const int k = segment[j];
        int64_t end = j + 1;
        while (end < size && segment[end] == k) ++end;
        if (k >= 0) interpolate(k, j, end);
        else outside(j, end);
        j = end;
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

namespace {

// The tables last built on this thread, by the nodes they were built from (a table depends on
// the node count and the nodes below it alone). A load builds the tables of every listed
// interface, mostly from node sets built a moment before (the defaults, six colours with the
// same curve, the same section for an interface again, a check of what was loaded); a hue
// table is 3,600 interpolations, a curve table 256, a look-up two comparisons of at most
// 50 nodes.
template <size_t N, size_t M>
struct KeptTables {
    struct Kept {
        int32_t count = 0; // 0: nothing kept
        std::array<int32_t, N> x{}, y{};
        std::array<uint8_t, M> table{};
    };
    std::array<Kept, 4> kept;
    size_t next = 0;

    static bool SameNodes(const Kept& k, int32_t count, const std::array<int32_t, N>& xs, const std::array<int32_t, N>& ys) {
        const size_t bytes = static_cast<size_t>(count) * sizeof(int32_t);
        return k.count == count && std::memcmp(k.x.data(), xs.data(), bytes) == 0 && std::memcmp(k.y.data(), ys.data(), bytes) == 0;
    }

    template <typename Entry>
    void Build(std::array<uint8_t, M>& table, const std::array<int32_t, N>& xs, const std::array<int32_t, N>& ys,
               int32_t points, int64_t step, Entry entry) {
        const int32_t count = std::clamp<int32_t>(points, 1, static_cast<int32_t>(N));
        for (const Kept& k : kept) {
            if (SameNodes(k, count, xs, ys)) {
                table = k.table;
                return;
            }
        }
        FillTable(table, xs, ys, points, step, entry);
        Kept& k = kept[next];
        next = (next + 1) % kept.size();
        k.count = count;
        k.x = xs;
        k.y = ys;
        k.table = table;
    }
};

} // namespace

void Build_Color_Tables(ProjectorParameters& p) {
    thread_local KeptTables<kMaxCurvePoints, 256> curveTables;
    thread_local KeptTables<kMaxHsvPoints, kHsvTableSize> hueTables;
    for (ColorBlock& b : p.colors) {
        curveTables.Build(b.curve_table, b.curve_point_x, b.curve_point_y, b.curve_points, 256,
                          [](int64_t y) { return static_cast<uint8_t>(y / 256); });
        hueTables.Build(b.hsv_table, b.HSV_point_x, b.HSV_point_y, b.HSV_points, 1,
                        [](int64_t y) { return static_cast<uint8_t>(y); });
    }
}

} // namespace zellforn
