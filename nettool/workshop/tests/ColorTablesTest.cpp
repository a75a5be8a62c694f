// Projector parameters: the defaults every record starts with and the tables built from
// their nodes.
#include "nettool/driver/NetDevice.h"
#include "nettool/workshop/ProjectorParameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using namespace zellforn;

namespace {

ProjectorParameters Defaults() {
    ProjectorParameters p;
    Default_Projector_Parameters(p);
    return p;
}

// Overwrites the first nodes and the count; nodes after them keep their earlier values. The list
// must fit the curve's node arrays, as nothing here checks it.
void SetCurve(ColorBlock& b, std::initializer_list<std::pair<int32_t, int32_t>> nodes) {
    b.curve_points = static_cast<int32_t>(nodes.size());
    int i = 0;
    for (auto [x, y] : nodes) {
        b.curve_point_x[static_cast<size_t>(i)] = x;
        b.curve_point_y[static_cast<size_t>(i++)] = y;
    }
}

TEST(ColorTables, DefaultsGiveTheIdentityCurveAndThePrimaryHueCurves) {
    ProjectorParameters p = Defaults();
    Build_Color_Tables(p);
    for (const ColorBlock& b : p.colors)
        for (int j = 0; j < 256; ++j) ASSERT_EQ(b.curve_table[static_cast<size_t>(j)], j);
    // The table is indexed in tenths of a degree. Red falls from 255 at 600 to 0 at 1200, so 900
    // lies halfway, and 127.5 is cut to 127.
    const auto& red = p.colors[0].hsv_table;
    struct Case {
        int hue, level;
    };
    for (Case c : {Case{0, 255}, {600, 255}, {900, 127}, {1200, 0}, {2400, 0}, {3300, 255}, {3599, 255}})
        EXPECT_EQ(red[static_cast<size_t>(c.hue)], c.level) << "red at " << c.hue;
    EXPECT_EQ(p.colors[1].hsv_table[1800], 255); // green peaks from 60 to 180 degrees
    EXPECT_EQ(p.colors[2].hsv_table[600], 0);
    EXPECT_EQ(p.colors[2].hsv_table[2400], 255);
    for (int h = 0; h < kHsvTableSize; h += 7) EXPECT_EQ(p.colors[5].hsv_table[static_cast<size_t>(h)], 0);
}

TEST(ColorTables, CurveShapesFollowTheirNodes) {
    struct Case {
        const char* what;
        std::initializer_list<std::pair<int32_t, int32_t>> nodes;
        std::vector<std::pair<int, int>> expect; // (j, entry)
    };
    // Entry j is the curve's output at input j * 256, divided by 256. In the first case j = 64
    // reads input 16384, halfway up the rise to 65535: 32767 / 256 gives 127. At j = 128 the input
    // is 32768, where the flat segment begins, and the entry is 255.
    const Case cases[] = {
        {"saturating at the middle", {{0, 0}, {32768, 65535}, {65535, 65535}}, {{0, 0}, {64, 127}, {127, 253}, {128, 255}, {255, 255}}},
        // Equal node inputs: a vertical step, the zero-length segment never chosen.
        {"vertical step", {{0, 0}, {32768, 0}, {32768, 65535}, {65535, 65535}}, {{0, 0}, {127, 0}, {128, 255}, {200, 255}}},
        // Nodes that leave the ends uncovered: the nearest end node's output.
        {"uncovered ends", {{16384, 8192}, {49152, 57344}}, {{0, 32}, {63, 32}, {64, 32}, {192, 224}, {255, 224}}},
        // A loaded count below 2 still builds a table (the one node's output everywhere).
        {"single node", {{0, 51200}}, {{0, 200}, {255, 200}}},
    };
    for (const Case& c : cases) {
        ProjectorParameters p = Defaults();
        SetCurve(p.colors[3], c.nodes);
        Build_Color_Tables(p);
        for (auto [j, entry] : c.expect) EXPECT_EQ(p.colors[3].curve_table[static_cast<size_t>(j)], entry) << c.what << " j=" << j;
        EXPECT_EQ(p.colors[0].curve_table[100], 100) << "other colours keep their own curve";
    }
}

// The node polyline searched point by point: the first segment with X[k] <= x < X[k+1], else
// the nearest end node's output. The tables are built segment by segment; both must agree.
template <size_t N>
int64_t PointByPoint(const std::array<int32_t, N>& xs, const std::array<int32_t, N>& ys, int32_t count, int64_t x) {
    // A loaded count may be out of range: 0 or a negative one is read as one node, one that is too
    // large as the whole array.
    const int n = std::clamp<int32_t>(count, 1, static_cast<int32_t>(N));
    // The first segment that contains x wins, so a later one over the same ground has no effect
    // there.
    for (int k = 0; k < n - 1; ++k) {
        const int64_t x0 = xs[static_cast<size_t>(k)], x1 = xs[static_cast<size_t>(k + 1)];
        // The right end belongs to the next segment. A segment that runs backwards or has two
        // equal inputs contains no x at all, which also keeps the division below away from zero.
        if (x0 <= x && x < x1) {
            const double y0 = ys[static_cast<size_t>(k)], y1 = ys[static_cast<size_t>(k + 1)];
            // Cuts towards zero. Between the nodes (0, 0) and (9000, 40000), x = 256 gives 1137.8,
            // so 1137, and the curve entry becomes 1137 / 256 = 4.
            return static_cast<int64_t>(std::trunc(y0 + (y1 - y0) * static_cast<double>(x - x0) / static_cast<double>(x1 - x0)));
        }
    }
    if (x < xs[0]) return ys[0];
    // Also reached by an x that lies in a gap between segments, not just past the end. With three
    // nodes all at 700, every x from 700 on gets the third node's output.
    return ys[static_cast<size_t>(n - 1)];
}

TEST(ColorTables, TablesMatchThePolylineAtEveryPointForUnorderedAndOverlappingNodes) {
    using Nodes = std::vector<std::pair<int32_t, int32_t>>;
    const std::vector<std::pair<const char*, Nodes>> cases = {
        {"ordered", {{0, 0}, {9000, 40000}, {40000, 1000}, {65535, 65535}}},
        {"backwards", {{65535, 0}, {30000, 65535}, {0, 20000}}},
        {"overlapping, later segment covers earlier ground", {{1000, 500}, {50000, 60000}, {200, 65535}, {60000, 0}, {100, 9}}},
        {"negative inputs and outputs", {{-70000, -300}, {-5, 70000}, {257, -65535}, {3000, 255}}},
        {"beyond the table", {{3599, 10}, {100000, 255}, {2147483647, 3}}},
        {"all equal inputs", {{700, 1}, {700, 2}, {700, 3}}},
        {"no nodes loaded", {}},
        {"fifty scattered nodes, many segments over the same ground", [] {
             Nodes nodes;
             uint32_t r = 82;
             for (int i = 0; i < 50; ++i) {
                 r = r * 1103515245u + 12345u;
                 // The generator starts from a fixed number and its unsigned overflow wraps, so
                 // each run gets the same nodes. Inputs lie between -2000 and 67999, so some fall
                 // outside the table on either side.
                 nodes.push_back({static_cast<int32_t>(r >> 8) % 70000 - 2000, static_cast<int32_t>(r % 65536)});
             }
             return nodes;
         }()},
    };
    for (const auto& [what, nodes] : cases) {
        // Each node set is also built with counts that do not match it, including ones below 1 and
        // one larger than the curve's arrays.
        for (int32_t count : {static_cast<int32_t>(nodes.size()), 0, 1, 60, -4}) {
            ProjectorParameters p = Defaults();
            ColorBlock& b = p.colors[2];
            // Gives the nodes beyond the listed ones known values, since a count may reach into
            // them. With no nodes listed and count 0, the first filled node decides: every curve
            // entry is 51200 / 256 = 200 and every hue entry 77.
            b.curve_point_x.fill(17);
            b.curve_point_y.fill(51200);
            b.HSV_point_x.fill(1800);
            b.HSV_point_y.fill(77);
            for (size_t i = 0; i < nodes.size(); ++i) {
                // The curve arrays are shorter than the hue arrays, so the fifty-node case gives
                // the curve just its first nodes.
                if (i < b.curve_point_x.size()) {
                    b.curve_point_x[i] = nodes[i].first;
                    b.curve_point_y[i] = nodes[i].second;
                }
                b.HSV_point_x[i] = nodes[i].first;
                b.HSV_point_y[i] = nodes[i].second;
            }
            b.curve_points = count;
            b.HSV_points = count;
            Build_Color_Tables(p);
            for (int j = 0; j < 256; ++j)
                ASSERT_EQ(b.curve_table[static_cast<size_t>(j)],
                          static_cast<uint8_t>(PointByPoint(b.curve_point_x, b.curve_point_y, count, int64_t{j} * 256) / 256))
                    << what << " count " << count << " curve j=" << j;
            // Hue entries are not divided by 256: the low byte of the output is kept. The
            // overlapping case with count 1 has output 500 everywhere, stored as 244.
            for (int h = 0; h < kHsvTableSize; ++h)
                ASSERT_EQ(b.hsv_table[static_cast<size_t>(h)], static_cast<uint8_t>(PointByPoint(b.HSV_point_x, b.HSV_point_y, count, h)))
                    << what << " count " << count << " hue " << h;
        }
    }
}

// Tables built again and again while the nodes change a little at a time, the same node sets
// coming back between: every build gives the table of the nodes it is given (a node beyond the
// count changes nothing, a node, an output or the count below it does), for the hue tables and
// the curves alike.
TEST(ColorTables, RepeatedBuildsFollowEveryChangeOfTheirNodes) {
    ProjectorParameters p = Defaults();
    // Stays valid through the assignments to p and b below, which replace the contents in place.
    ColorBlock& b = p.colors[1];
    // Builds once, then compares colour 1's hue table and the curves of all colours with the
    // point-by-point search, using the counts stored at that moment.
    const auto check = [&](const char* step) {
        Build_Color_Tables(p);
        for (int h = 0; h < kHsvTableSize; ++h)
            ASSERT_EQ(b.hsv_table[static_cast<size_t>(h)], static_cast<uint8_t>(PointByPoint(b.HSV_point_x, b.HSV_point_y, b.HSV_points, h)))
                << step << ", hue " << h;
        for (const ColorBlock& c : p.colors)
            for (int j = 0; j < 256; ++j)
                ASSERT_EQ(c.curve_table[static_cast<size_t>(j)],
                          static_cast<uint8_t>(PointByPoint(c.curve_point_x, c.curve_point_y, c.curve_points, int64_t{j} * 256) / 256))
                    << step << ", colour " << (&c - p.colors.data()) << ", curve " << j;
    };
    // Copied before the first build, with its tables still zero. Putting it back restores old
    // nodes together with unbuilt tables, so the next build has to fill them even though it has
    // met these nodes before.
    const ColorBlock start = b;
    check("defaults");
    b.HSV_point_y[2] = 100;
    check("an output changed");
    b.HSV_point_x[2] = 2000;
    check("an input changed");
    // Written just past the last counted node, so the table must stay as it was until the count
    // takes the node in.
    b.HSV_point_x[b.HSV_points] = 10;
    b.HSV_point_y[b.HSV_points] = 200;
    check("a node beyond the count");
    ++b.HSV_points;
    check("the count taking that node in");
    b = start;
    check("the defaults again");
    // Colour 1's hue table must keep following its own nodes when another colour's change.
    p.colors[0].HSV_point_y[0] = 9;
    check("another colour's node changed");
    for (int round = 0; round < 6; ++round) {
        // Each of the first three outputs moves twice, by 80 in total, so no round returns to an
        // earlier node set.
        b.HSV_point_y[static_cast<size_t>(round % 3)] += 40;
        check("outputs moved in turn");
    }
    b = start;
    check("the defaults once more");

    // The curves: every colour starts with the same two nodes.
    b.curve_point_y[1] = 30000;
    check("a curve output changed");
    b.curve_point_x[2] = 100;
    b.curve_point_y[2] = 200;
    check("a curve node beyond the count");
    // The new node's input, 100, lies left of the second node's 65535, so the added segment
    // contains nothing. The highest input read is 255 * 256 = 65280, so the count changes while
    // the table's values stay the same.
    b.curve_points = 3;
    check("the curve count taking that node in");
    // Inputs below 4000 now lie before colour 4's first node and take its output.
    p.colors[4].curve_point_x[0] = 4000;
    check("another colour's curve input changed");
    for (int round = 0; round < 6; ++round) {
        // Each of the colours 0 to 5 is changed once, and every check looks at all the curves, so
        // a table mixed up between colours would show.
        p.colors[static_cast<size_t>(round % 6)].curve_point_y[0] += 5000;
        check("curve outputs moved in turn");
    }
    p = Defaults();
    check("every default again");
}

TEST(ColorTables, EveryDeviceRecordStartsWithTheDefaultsAndZeroTables) {
    // Puts the global device records into their starting state, whatever ran before in this
    // process.
    Init_Driver_Records();
    const ProjectorParameters d = Defaults();
    for (const NetDevice& dev : NetDevices) {
        const ProjectorParameters& p = dev.ProjectorParameters;
        EXPECT_EQ(p.Master_Level, 1.0);
        EXPECT_EQ(p.geo_size_x, 1.0);
        EXPECT_EQ(p.show_size_y, 1.0);
        EXPECT_EQ(p.safety_point_decrement, 0.7);
        EXPECT_EQ(p.safety_zone_y1, 32768);
        EXPECT_EQ(p.overload_limit, 500.0);
        for (int c = 0; c < kColorBlocks; ++c) {
            const ColorBlock& b = p.colors[static_cast<size_t>(c)];
            EXPECT_EQ(b.curve_points, 2);
            EXPECT_EQ(b.curve_point_x[1], 65535);
            EXPECT_EQ(b.limit_cor, 10000.0);
            EXPECT_EQ(b.HSV_points, d.colors[static_cast<size_t>(c)].HSV_points);
            // An identity matrix: by default each colour is fed by itself at full weight and by no
            // other.
            for (int s = 0; s < kColorBlocks; ++s) EXPECT_EQ(b.mapping_source[static_cast<size_t>(s)], s == c ? 1.0 : 0.0);
            // Once built, the default curve would give 200 here, so 0 shows that no build has run
            // yet.
            EXPECT_EQ(b.curve_table[200], 0) << "tables stay zero until first built";
        }
    }
    EXPECT_EQ(d.colors[0].HSV_points, 6);
    EXPECT_EQ(d.colors[1].HSV_points, 5);
    EXPECT_EQ(d.colors[4].HSV_points, 2);
}

} // namespace
