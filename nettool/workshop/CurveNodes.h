#pragma once
// Editing the node lists of a colour block as the curve and hue editors do: dragging one node
// with its clamps, changing a node count, and the test colour's hue, saturation and value with
// the level the hue transformation would give a channel.
//
// Every function works on the block's stored node count taken into its array's bounds, so a
// count loaded out of range never leads outside a node array; an index outside the nodes
// changes nothing.
#include "nettool/workshop/ProjectorParameters.h"

#include <cstdint>

namespace zellforn {

inline constexpr int32_t kCurveFullScale = 65535; // node inputs and outputs of the curve
inline constexpr int32_t kHueFullScale = 3600;    // hues in tenths of a degree
inline constexpr int32_t kHsvLevelFullScale = 255;

// The node counts the editors allow.
inline constexpr int kMinCurvePoints = 2;
inline constexpr int kMinHsvPoints = 2;

// The stored counts as far as the arrays hold them (0 when negative).
int Curve_Node_Count(const ColorBlock& block);
int Hsv_Node_Count(const ColorBlock& block);

// Moves curve node `index` to (x, y): the first node keeps input 0, the last 65535, any other
// stays between its neighbours' inputs (both included); the output is clamped to 0..65535.
void Drag_Curve_Node(ColorBlock& block, int index, int64_t x, int64_t y);

// A new node count, taken into 2..8: added nodes copy the old last node; on a reduction the
// old last node moves into the new last place.
void Set_Curve_Node_Count(ColorBlock& block, int count);

// The same for the hue curve, within 2..50.
void Set_Hsv_Node_Count(ColorBlock& block, int count);

// One mouse move of a dragged hue node: first the nodes are put in ascending hue order (the
// index follows its node), then the node takes `level` (clamped to 0..255) and, unless it is
// the first or the last, `hue` (clamped to 0..3600). Returns the node's index after sorting.
int Drag_Hsv_Node(ColorBlock& block, int index, int64_t hue, int64_t level);

// A test colour (0..255 each) as hue in degrees (-1 when r = g = b), saturation and value (0..1).
struct TestColourHsv {
    double hue = -1;
    double saturation = 0;
    double value = 0;
};
TestColourHsv Test_Colour_Hsv(int r, int g, int b);

// The level (0..65535 for weights in range) that the hue transformation gives the block's
// channel for this colour. A colour without hue reads the curve at hue 0, as the stream
// correction does with such samples (with full damping the level is the value either way).
int64_t Hsv_Preview_Level(const ColorBlock& block, const TestColourHsv& colour);

} // namespace zellforn
