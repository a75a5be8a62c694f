// Node editing on node lists as the settings file may leave them (counts out of range, nodes
// out of order), and the test colour's hue, saturation and value.
#include "nettool/workshop/CurveNodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace zellforn;

namespace {

ColorBlock Block() {
    ProjectorParameters p;
    Default_Projector_Parameters(p);
    Build_Color_Tables(p);
    return p.colors[0];
}

TEST(CurveNodes, CountsLoadedOutOfRangeAreTakenIntoTheArrays) {
    struct Case {
        int32_t stored;
        int asked;
        int count;        // after the change
        int32_t lastX;    // of the new last node
    };
    // Nodes 0..7 at inputs 0, 100, ..., 700.
    const Case cases[] = {
        {0, 3, 3, 0},      // no nodes: node 0 serves as the old last one
        {-5, 2, 2, 0},
        {40, 3, 3, 700},   // the last node the array holds
        {4, 9, 8, 300},    // more than 8 asked: 8, the new ones copy node 3
        {4, 1, 2, 300},    // fewer than 2 asked: 2
    };
    for (const Case& c : cases) {
        ColorBlock b = Block();
        for (int i = 0; i < kMaxCurvePoints; ++i) b.curve_point_x[static_cast<size_t>(i)] = 100 * i;
        b.curve_points = c.stored;
        Set_Curve_Node_Count(b, c.asked);
        EXPECT_EQ(b.curve_points, c.count) << c.stored << " -> " << c.asked;
        EXPECT_EQ(b.curve_point_x[static_cast<size_t>(c.count - 1)], c.lastX) << c.stored << " -> " << c.asked;
    }
    ColorBlock b = Block();
    b.HSV_points = 400;
    Set_Hsv_Node_Count(b, 1000);
    EXPECT_EQ(b.HSV_points, kMaxHsvPoints);
    EXPECT_EQ(Hsv_Node_Count(b), kMaxHsvPoints);
}

TEST(CurveNodes, AnIndexOutsideTheNodesChangesNothing) {
    ColorBlock b = Block();
    const ColorBlock before = b;
    Drag_Curve_Node(b, 2, 100, 100); // two nodes
    Drag_Curve_Node(b, -1, 100, 100);
    EXPECT_EQ(Drag_Hsv_Node(b, 6, 100, 100), 6); // six nodes
    EXPECT_EQ(Drag_Hsv_Node(b, -1, 100, 100), -1);
    EXPECT_EQ(b.curve_point_x, before.curve_point_x);
    EXPECT_EQ(b.curve_point_y, before.curve_point_y);
    EXPECT_EQ(b.HSV_point_x, before.HSV_point_x);
    EXPECT_EQ(b.HSV_point_y, before.HSV_point_y);
}

TEST(CurveNodes, AMiddleNodeBetweenNeighboursOutOfOrderStaysAtItsLeftNeighbour) {
    ColorBlock b = Block();
    b.curve_points = 4;
    b.curve_point_x = {0, 5000, 800, 100};
    for (int64_t x : {0, 3000, 9000}) {
        Drag_Curve_Node(b, 2, x, -4);
        EXPECT_EQ(b.curve_point_x[2], 5000) << x;
        EXPECT_EQ(b.curve_point_y[2], 0);
    }
}

TEST(CurveNodes, TestColourHueSaturationAndValue) {
    struct Case {
        int r, g, b;
        double hue, s, v;
    };
    const Case cases[] = {
        {255, 0, 0, 0, 1, 1},     {255, 255, 0, 60, 1, 1},  {0, 255, 0, 120, 1, 1},
        {0, 255, 255, 180, 1, 1}, {0, 0, 255, 240, 1, 1},   {255, 0, 255, 300, 1, 1},
        {255, 0, 51, 348, 1, 1},  // negative, 360 added
        {0, 0, 0, -1, 0, 0},      {77, 77, 77, -1, 0, 77 / 255.0},
        {255, 128, 128, 0, 127 / 255.0, 1},
    };
    for (const Case& c : cases) {
        const TestColourHsv t = Test_Colour_Hsv(c.r, c.g, c.b);
        EXPECT_NEAR(t.hue, c.hue, 1e-9) << c.r << "," << c.g << "," << c.b;
        EXPECT_NEAR(t.saturation, c.s, 1e-9) << c.r << "," << c.g << "," << c.b;
        EXPECT_NEAR(t.value, c.v, 1e-9) << c.r << "," << c.g << "," << c.b;
    }
}

TEST(CurveNodes, PreviewLevelsFollowTheHueTableAndTheDamping) {
    ProjectorParameters p;
    Default_Projector_Parameters(p);
    Build_Color_Tables(p);
    const TestColourHsv red = Test_Colour_Hsv(255, 0, 0);
    EXPECT_EQ(Hsv_Preview_Level(p.colors[0], red), 65535);
    EXPECT_EQ(Hsv_Preview_Level(p.colors[1], red), 0);
    // Yellow: hue 600, full red and green.
    const TestColourHsv yellow = Test_Colour_Hsv(255, 255, 0);
    EXPECT_EQ(Hsv_Preview_Level(p.colors[0], yellow), 65535);
    EXPECT_EQ(Hsv_Preview_Level(p.colors[1], yellow), 65535);
    EXPECT_EQ(Hsv_Preview_Level(p.colors[2], yellow), 0);
    // A grey has no hue: it reads the curves at hue 0 (full for Red), the damping decides the rest.
    const TestColourHsv grey = Test_Colour_Hsv(51, 51, 51);
    EXPECT_EQ(Hsv_Preview_Level(p.colors[2], grey), 13107);
    p.colors[0].HSV_saturation_damping = 0.0;
    EXPECT_EQ(Hsv_Preview_Level(p.colors[0], grey), 13107);
    p.colors[2].HSV_saturation_damping = 0.5;
    EXPECT_EQ(Hsv_Preview_Level(p.colors[2], grey), 6553);
    p.colors[2].HSV_saturation_damping = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(Hsv_Preview_Level(p.colors[2], grey), 0);
    // A hue a hair below 360 degrees still reads the table's last entry.
    TestColourHsv edge{std::nextafter(360.0, 0.0), 1, 1};
    EXPECT_EQ(Hsv_Preview_Level(p.colors[0], edge), 65535 * p.colors[0].hsv_table[3599] / 255);
}

} // namespace
