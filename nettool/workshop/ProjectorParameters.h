#pragma once
// The per-interface projector corrections kept in every device record: geometry, a master
// level, the colour-correction mode with six colour blocks (Red, Green, Blue, Yellow, Cyan,
// Intensity) and the safety and overload values. The curve and hue tables are derived from
// the nodes by Build_Color_Tables and never stored.
//
// The window thread edits these and rebuilds the tables in place while the device's I/O
// thread reads them for the stream correction, without a lock: a block corrected during a
// drag may see a half-rebuilt table, which only shows for one block.
#include <array>
#include <cstdint>

namespace zellforn {

inline constexpr int kColorBlocks = 6;
inline constexpr int kMaxCurvePoints = 8;
inline constexpr int kMaxHsvPoints = 50;
inline constexpr int kHsvTableSize = 3600;

struct ColorBlock {
    double t_rise = 0;
    double t_fall = 0;
    double factor_fix = 0;
    double factor_cor = 0;
    double limit_cor = 0;
    double blankshift_on = 0;
    double blankshift_off = 0;
    double shift_filter_fac = 0;
    int32_t curve_points = 0;
    std::array<int32_t, kMaxCurvePoints> curve_point_x{};
    std::array<int32_t, kMaxCurvePoints> curve_point_y{};
    std::array<uint8_t, 256> curve_table{};
    int32_t mixing_mode = 0;
    std::array<double, kColorBlocks> mapping_source{};
    int32_t HSV_points = 0;
    std::array<int32_t, kMaxHsvPoints> HSV_point_x{};
    std::array<int32_t, kMaxHsvPoints> HSV_point_y{};
    double HSV_saturation_damping = 0;
    std::array<uint8_t, kHsvTableSize> hsv_table{};
};

struct ProjectorParameters {
    int32_t geo_correction_enabled = 0;
    int32_t color_correction_mode = 0; // 0 off, 1 standard mapping, 2 HSV transformation
    double Master_Level = 0;
    int32_t geo_swap_xy = 0;
    double geo_size_x = 0;
    double geo_size_y = 0;
    double geo_shift_x = 0;
    double geo_shift_y = 0;
    int32_t show_swap_xy = 0;
    double show_size_x = 0;
    double show_size_y = 0;
    std::array<ColorBlock, kColorBlocks> colors{};
    int32_t safety_action = 0;
    int32_t overload_action = 0;
    double safety_minimum_speed = 0;
    double safety_speed_increment_limit = 0;
    double safety_point_increment = 0;
    double safety_point_decrement = 0;
    int32_t safety_zone_mode = 0;
    int32_t safety_zone_x1 = 0;
    int32_t safety_zone_x2 = 0;
    int32_t safety_zone_y1 = 0;
    int32_t safety_zone_y2 = 0;
    double overload_factor = 0;
    double overload_limit = 0;
    int32_t DetectLdsStop = 0;
};

// The defaults every device record starts the run with (tables left as they are: zero until
// the first Build_Color_Tables).
void Default_Projector_Parameters(ProjectorParameters& parameters);

// Rebuilds the curve and hue tables of all six colour blocks from their nodes. Inputs outside
// the nodes' range (and node lists that are not ascending) take the output of the nearest end
// node; a node count outside its bounds is taken as the nearest bound.
void Build_Color_Tables(ProjectorParameters& parameters);

} // namespace zellforn
