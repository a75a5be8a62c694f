// The projector correction of the sample stream: geometry with the playing show's geometry,
// colour mapping and HSV transformation, the cyclic blank shift with its brightness filter,
// the master levels and the characteristic curve; and the installed hook on a device that
// streams to the emulated interface.
#include "nettool/workshop/ProjectorCorrection.h"

#include "nettool/driver/DeviceIo.h"
#include "nettool/driver/DriverControl.h"
#include "nettool/driver/FrameStream.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/emulator/EmulatedLink.h"
#include "nettool/workshop/SamplePlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

using namespace zellforn;

namespace {

// Test data is written as plain positions and colours, packed into stream bytes, corrected in
// place and unpacked again for comparison; Correct makes that round trip for most tests. The
// table-driven tests start every case from a fresh set of built parameters, so a case shows only
// the fields it changes. The fixture at the end takes the longer path: it writes packed samples
// into the device's send ring, ticks the emulated link and unpacks the packet the interface
// received. That path depends on process-wide state (the hook, the sampler state, the global level
// and the handle table), which the fixture resets after each test.
struct Sample {
    // The position defaults to 2048, the point the geometry scales around, and the colours default
    // to dark. A sample written with only two values, such as Sample{5, 0}, is therefore a dark
    // point at that position.
    int x = 2048, y = 2048, r = 0, g = 0, b = 0;
    // Compares all five fields, so whole vectors of samples can be checked with one EXPECT_EQ.
    bool operator==(const Sample&) const = default;
};

// GoogleTest prints samples through this operator when a comparison fails; without it a mismatch
// would show up as raw bytes of the structure.
std::ostream& operator<<(std::ostream& os, const Sample& s) {
    return os << "(" << s.x << "," << s.y << " " << s.r << "/" << s.g << "/" << s.b << ")";
}

// Packs samples in the stream's layout; bytes past the sixth get a marker pattern.
std::vector<uint8_t> Pack(const std::vector<Sample>& samples, uint32_t size = 6) {
    // The samples lie back to back with no header, so sample i starts at byte i * size. The size
    // must be at least 6, because the loop writes six bytes for each sample whatever the size is.
    std::vector<uint8_t> out(samples.size() * size);
    for (size_t i = 0; i < samples.size(); ++i) {
        uint8_t* p = out.data() + i * size;
        const Sample& s = samples[i];
        p[0] = static_cast<uint8_t>(s.x & 0xFF);
        p[1] = static_cast<uint8_t>(s.y & 0xFF);
        // The third byte holds the top four bits of both positions, X in the low half and Y in the
        // high half. For X = 0x123 and Y = 0xABC the three bytes are 0x23, 0xBC, 0xA1. Positions
        // must stay within 0 to 4095: an X of 4096 would spill into Y's half.
        p[2] = static_cast<uint8_t>((s.x >> 8) | ((s.y >> 8) << 4));
        p[3] = static_cast<uint8_t>(s.r);
        p[4] = static_cast<uint8_t>(s.g);
        p[5] = static_cast<uint8_t>(s.b);
        // The marker depends on both the sample and the byte, so bytes moved between neighbouring
        // samples are noticed: byte 6 is 0xA6 in sample 0 and 0xAD in sample 1.
        for (uint32_t k = 6; k < size; ++k) p[k] = static_cast<uint8_t>(0xA0 + i * 7 + k);
    }
    return out;
}

// The inverse of Pack for the first six bytes of each sample. Further bytes are skipped, so a test
// that cares about them has to compare the raw buffer. An incomplete sample at the end is dropped
// by the division.
std::vector<Sample> Unpack(const std::vector<uint8_t>& bytes, uint32_t size = 6) {
    std::vector<Sample> out(bytes.size() / size);
    for (size_t i = 0; i < out.size(); ++i) {
        const uint8_t* p = bytes.data() + i * size;
        out[i] = {p[0] | ((p[2] & 0x0F) << 8), p[1] | ((p[2] >> 4) << 8), p[3], p[4], p[5]};
    }
    return out;
}

// The defaults go in first, so Build_Color_Tables works on a filled structure. Tests change fields
// of the returned copy without building again; those that need a different table write curve_table
// or hsv_table directly.
ProjectorParameters Built() {
    ProjectorParameters p;
    Default_Projector_Parameters(p);
    Build_Color_Tables(p);
    return p;
}

// The caller's samples stay as they are, because only the packed copy is corrected; a test can use
// the same block as input and as expected result.
std::vector<Sample> Correct(const ProjectorParameters& p, std::vector<Sample> in, bool playing = false, double master = 1.0) {
    std::vector<uint8_t> bytes = Pack(in);
    // The level comes before the playing flag here, but after it in this helper's own parameters.
    // A double and a bool convert into each other silently, so exchanging them would still
    // compile.
    Apply_Projector_Correction(bytes.data(), static_cast<uint32_t>(in.size()), 6, p, master, playing);
    return Unpack(bytes);
}

// A varied block: positions over the whole range, colours of every kind.
std::vector<Sample> Varied(size_t n) {
    std::vector<Sample> out(n);
    uint32_t seed = 12345;
    // A linear congruential generator with a fixed seed, so each run gets the same block. The
    // unsigned multiplication wraps by design, and the shift drops the lowest eight bits, which
    // repeat after short periods in such a generator.
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    // The values in a braced list are evaluated from left to right, so the order of the five
    // calls, and with it the block, does not depend on the compiler.
    for (Sample& s : out) s = {int(next() % 4096), int(next() % 4096), int(next() % 256), int(next() % 256), int(next() % 256)};
    return out;
}

TEST(ProjectorCorrection, DefaultParametersLeaveEverySampleAsItIs) {
    const ProjectorParameters p = Built();
    const std::vector<Sample> block = Varied(200);
    EXPECT_EQ(Correct(p, block), block);
    // The show's default section while playing adds nothing either.
    EXPECT_EQ(Correct(p, block, true), block);
    // The raw bytes are compared here rather than unpacked samples, so that the marker bytes of
    // the 9-byte layout are checked too.
    for (const uint32_t size : {6u, 9u}) {
        std::vector<uint8_t> bytes = Pack(block, size);
        const std::vector<uint8_t> before = bytes;
        Apply_Projector_Correction(bytes.data(), 200, size, p, 1.0, false);
        EXPECT_EQ(bytes, before) << size << "-byte samples";
    }
}

// The expected values come from scaling around 2048, adding the shift times 2048, dropping the
// fraction and clamping to 0 to 4095. With size -1, an X of 0 gives 2048 + 2048 = 4096, clamped to
// 4095, while 4095 gives 2048 - 2047 = 1. With both Y sizes at 0.5 the factor is 0.25, so 4095
// gives 2048 + 511.75, which becomes 2559.
TEST(ProjectorCorrection, GeometryMovesXAndYWithTheShowsGeometryWhilePlaying) {
    struct Case {
        const char* what;
        std::function<void(ProjectorParameters&)> set;
        bool playing;
        // Each pair is an input and its expected result. The pairs of a case are corrected
        // together as one block, with the same parameters.
        std::vector<std::pair<Sample, Sample>> io; // in, out (colours untouched)
    };
    auto xy = [](int x, int y) { return Sample{x, y}; };
    const Case cases[] = {
        {"size -1 inverts X", [](ProjectorParameters& p) { p.geo_correction_enabled = 1; p.geo_size_x = -1.0; }, false,
         {{xy(0, 7), xy(4095, 7)}, {xy(2048, 7), xy(2048, 7)}, {xy(4095, 7), xy(1, 7)}}},
        {"size -1 inverts Y", [](ProjectorParameters& p) { p.geo_correction_enabled = 1; p.geo_size_y = -1.0; }, false,
         {{xy(7, 0), xy(7, 4095)}, {xy(7, 4095), xy(7, 1)}}},
        {"shift 0.5 adds 1024, clamped", [](ProjectorParameters& p) { p.geo_correction_enabled = 1; p.geo_shift_x = 0.5; }, false,
         {{xy(0, 9), xy(1024, 9)}, {xy(2048, 9), xy(3072, 9)}, {xy(3071, 9), xy(4095, 9)}, {xy(3500, 9), xy(4095, 9)}}},
        {"negative shift clamps at 0", [](ProjectorParameters& p) { p.geo_correction_enabled = 1; p.geo_shift_y = -0.5; }, false,
         {{xy(9, 1000), xy(9, 0)}, {xy(9, 2048), xy(9, 1024)}}},
        {"swap exchanges the 12-bit values", [](ProjectorParameters& p) { p.geo_correction_enabled = 1; p.geo_swap_xy = 1; }, false,
         {{xy(0x123, 0xABC), xy(0xABC, 0x123)}, {xy(0, 4095), xy(4095, 0)}}},
        {"the projector's swap and the playing show's swap cancel",
         [](ProjectorParameters& p) { p.geo_correction_enabled = 1; p.geo_swap_xy = 1; p.show_swap_xy = 1; }, true,
         {{xy(0x123, 0xABC), xy(0x123, 0xABC)}}},
        {"the show's swap alone swaps while playing", [](ProjectorParameters& p) { p.show_swap_xy = 1; }, true,
         {{xy(0x123, 0xABC), xy(0xABC, 0x123)}}},
        {"the show's geometry is ignored when nothing plays", [](ProjectorParameters& p) { p.show_swap_xy = 1; p.show_size_x = 0.5; }, false,
         {{xy(0x123, 0xABC), xy(0x123, 0xABC)}}},
        {"correction off: the projector's own geometry is not applied",
         [](ProjectorParameters& p) { p.geo_size_x = -1.0; p.geo_shift_y = 0.5; p.geo_swap_xy = 1; }, false,
         {{xy(100, 200), xy(100, 200)}}},
        // Off, but the playing show halves X: the projector's size, shift and swap come in too.
        {"correction off with a show factor 0.5",
         [](ProjectorParameters& p) { p.show_size_x = 0.5; p.geo_size_x = -1.0; p.geo_shift_y = 0.25; }, true,
         {{xy(4095, 2048), xy(1024, 2560)}, {xy(0, 0), xy(3072, 512)}}},
        {"the show's size multiplies the projector's",
         [](ProjectorParameters& p) { p.geo_correction_enabled = 1; p.geo_size_y = 0.5; p.show_size_y = 0.5; }, true,
         {{xy(5, 0), xy(5, 1536)}, {xy(5, 4095), xy(5, 2559)}}},
    };
    for (const Case& c : cases) {
        ProjectorParameters p = Built();
        c.set(p);
        std::vector<Sample> in, want;
        for (const auto& [from, to] : c.io) {
            Sample a = from, w = to;
            // Both sides get the same three different colours, so the comparison also fails if the
            // geometry alters a colour or exchanges channels.
            a.r = w.r = 200;
            a.g = w.g = 100;
            a.b = w.b = 50;
            in.push_back(a);
            want.push_back(w);
        }
        EXPECT_EQ(Correct(p, in, c.playing), want) << c.what;
    }
}

// Mode 0 takes the largest weighted source and mode 1 the sum divided by the sum of the weights.
// For weights 1 and 0.5 on 90 and 60 that is (90 + 30) / 1.5 = 80; for 100 and 51 with equal
// weights, 75.5 becomes 75. Weights that add up to 0 would divide by zero, so there the plain sum
// is expected.
TEST(ProjectorCorrection, StandardMappingMixesTheSourceChannelsByWeight) {
    struct Case {
        const char* what;
        int mixing; // the red block's
        std::array<double, 3> weights;
        Sample in;
        int red;
    };
    const Case cases[] = {
        {"identity row", 0, {1, 0, 0}, {0, 0, 77, 200, 10}, 77},
        {"average of red and green", 1, {1, 1, 0}, {0, 0, 100, 51, 250}, 75},
        {"average with a weight 0.5", 1, {1, 0.5, 0}, {0, 0, 90, 60, 0}, 80},
        {"maximum of weighted sources", 0, {0.5, 1, 0}, {0, 0, 200, 60, 255}, 100},
        {"weights above 1 are clamped to 255", 0, {2, 0, 0}, {0, 0, 200, 0, 0}, 255},
        {"weights summing to 0 give the sum, clamped at 0", 1, {1, -1, 0}, {0, 0, 10, 40, 0}, 0},
        {"weights summing to 0 give the sum", 1, {1, -1, 0}, {0, 0, 40, 10, 0}, 30},
        {"an unknown mixing mode leaves the channel", 7, {0, 0, 1}, {0, 0, 33, 44, 55}, 33},
    };
    for (const Case& c : cases) {
        ProjectorParameters p = Built();
        p.color_correction_mode = 1;
        ColorBlock& red = p.colors[0];
        red.mixing_mode = c.mixing;
        for (size_t i = 0; i < 3; ++i) red.mapping_source[i] = c.weights[i];
        // The large weights make a mistaken use visible: counted in the average of 100 and 51,
        // they would give 151 / 29, about 5, instead of 75.
        red.mapping_source[3] = red.mapping_source[4] = red.mapping_source[5] = 9.0; // no sample source
        Sample want = c.in;
        want.r = c.red;
        // Green and blue keep their identity rows; they read the colours before red changed.
        EXPECT_EQ(Correct(p, {c.in}), std::vector<Sample>{want}) << c.what;
    }
    ProjectorParameters p = Built();
    p.color_correction_mode = 1;
    const std::vector<Sample> block = Varied(100);
    EXPECT_EQ(Correct(p, block), block) << "default rows change nothing";
    // Every output reads the sample's colours before any of them changed.
    for (ColorBlock& b : p.colors) b.mapping_source = {0, 0, 0, 0, 0, 0};
    p.colors[0].mapping_source[2] = 1; // red from blue
    p.colors[2].mapping_source[0] = 1; // blue from red
    p.colors[1].mapping_source[0] = 1; // green from red
    // If the channels were replaced one after another, red would already be 30 when green and blue
    // read it, and the result would be 30/30/30.
    EXPECT_EQ(Correct(p, {Sample{1, 2, 10, 20, 30}}), (std::vector<Sample>{{1, 2, 30, 10, 10}}));
}

// The hue runs from 0 to 3600, ten steps to a degree. For a grey, a channel whose curve is full at
// hue 0 keeps the value, and a channel whose curve is empty there gets the value times the
// damping: 100 * 0.5 = 50, and 200 * 2 = 400, clamped to 255.
TEST(ProjectorCorrection, HsvTransformationKeepsPrimariesAndUsesHueZeroForGreys) {
    struct Case {
        const char* what;
        double damping;
        Sample in, out;
    };
    const Case cases[] = {
        {"red stays", 1.0, {0, 0, 255, 0, 0}, {0, 0, 255, 0, 0}},
        {"yellow (hue 600) stays", 1.0, {0, 0, 255, 255, 0}, {0, 0, 255, 255, 0}},
        {"cyan (hue 1800) stays", 1.0, {0, 0, 0, 255, 255}, {0, 0, 0, 255, 255}},
        {"magenta (hue 3000) stays", 1.0, {0, 0, 255, 0, 255}, {0, 0, 255, 0, 255}},
        {"dim blue keeps its value", 1.0, {0, 0, 0, 0, 128}, {0, 0, 0, 0, 128}},
        {"grey with full damping stays", 1.0, {0, 0, 100, 100, 100}, {0, 0, 100, 100, 100}},
        // A grey takes hue 0: red's curve is full there, green's and blue's are empty.
        {"grey with half damping uses hue 0", 0.5, {0, 0, 100, 100, 100}, {0, 0, 100, 50, 50}},
        {"black stays black", 0.5, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
        {"damping above 1 is clamped to 255", 2.0, {0, 0, 200, 200, 200}, {0, 0, 200, 255, 255}},
    };
    for (const Case& c : cases) {
        ProjectorParameters p = Built();
        p.color_correction_mode = 2;
        // The damping is set for all three channels, yet red keeps its value in the grey cases
        // because its curve is full at hue 0.
        for (ColorBlock& b : p.colors) b.HSV_saturation_damping = c.damping;
        EXPECT_EQ(Correct(p, {c.in}), std::vector<Sample>{c.out}) << c.what;
    }
    // The output follows the channel's own hue curve: green with a flat full curve lights green
    // for a pure red.
    ProjectorParameters p = Built();
    p.color_correction_mode = 2;
    p.colors[1].hsv_table.fill(255);
    EXPECT_EQ(Correct(p, {Sample{0, 0, 255, 0, 0}}), (std::vector<Sample>{{0, 0, 255, 255, 0}}));
}

// One channel over a 200-sample block: `lit` positions at 255, the rest 0.
std::vector<Sample> RedBlock(const std::function<bool(int)>& lit, int level = 255) {
    std::vector<Sample> out(200);
    for (int i = 0; i < 200; ++i) out[static_cast<size_t>(i)].r = lit(i) ? level : 0;
    return out;
}

// Keeps only the red values, so a failed comparison prints a short list of numbers. Positions and
// the other two channels are not checked through it.
std::vector<int> Red(const std::vector<Sample>& block) {
    std::vector<int> out;
    for (const Sample& s : block) out.push_back(s.r);
    return out;
}

// One sample lasts 10 us. The expected shift is the time divided by 10, rounded with halves going
// away from zero, and a positive result moves the edge one sample further: 20 us gives 2 + 1 = 3,
// 15 us gives 2 + 1 = 3, -20 us gives -2, and 0 stays 0. Positions wrap at 200, so a rise at 190
// moved by 150 us lands at 190 + 16 = 206, which is position 6.
TEST(ProjectorCorrection, BlankShiftMovesEdgesCyclicallyWithinTheBlock) {
    struct Case {
        const char* what;
        // The shifts of the rising and the falling edge are in microseconds; a positive value
        // moves the edge later, a negative one earlier.
        double on, off, t_rise, filter;
        std::function<bool(int)> in, out;
    };
    auto pulse = [](int i) { return i >= 50 && i < 80; };
    const Case cases[] = {
        {"+20 us: a rise at 50 starts at 53", 20, 0, 0.1, 0, pulse, [](int i) { return i >= 53 && i < 80; }},
        {"-20 us: a fall at 80 starts at 78", 0, -20, 0.1, 0, pulse, [](int i) { return i >= 50 && i < 78; }},
        {"both edges", 20, -20, 0.1, 0, pulse, [](int i) { return i >= 53 && i < 78; }},
        {"rise earlier by 30 us", -30, 0, 0.1, 0, pulse, [](int i) { return i >= 47 && i < 80; }},
        {"fall later by 10 us", 0, 10, 0.1, 0, pulse, [](int i) { return i >= 50 && i < 82; }},
        {"fall later by 20 us", 0, 20, 0.1, 0, pulse, [](int i) { return i >= 50 && i < 83; }},
        {"half a sample rounds away from zero", 15, 0, 0.1, 0, pulse, [](int i) { return i >= 53 && i < 80; }},
        {"minus half a sample rounds away from zero", -15, 0, 0.1, 0, pulse, [](int i) { return i >= 48 && i < 80; }},
        // Position 0 follows position 199: a rise at 0 is an edge.
        {"a rise at position 0 after a dark end", 20, 0, 0.1, 0, [](int i) { return i < 30; }, [](int i) { return i >= 3 && i < 30; }},
        // Near the end the shift wraps into the block's first positions.
        {"a fall at 2 moved earlier reaches the end", 0, -50, 0.1, 0, [](int i) { return i < 2 || i >= 150; },
         [](int i) { return i >= 150 && i < 197; }},
        {"a rise at 190 moved later reaches the start", 150, 0, 0.1, 0, [](int i) { return i >= 190 || i < 10; },
         [](int i) { return i >= 6 && i < 10; }},
        // The brightness filter damps the shift: with k = 1 it follows the channel, so a full
        // channel halves the shift at filter factor 0.5 and cancels it at 1.
        {"filter 0.5 halves the shift", 20, 0, 5.0, 0.5, pulse, [](int i) { return i >= 52 && i < 80; }},
        {"filter 1 cancels the shift", 20, 0, 5.0, 1.0, pulse, pulse},
        {"a shift longer than the block darkens it all", 1e9, 0, 0.1, 0, pulse, [](int) { return false; }},
    };
    for (const Case& c : cases) {
        ProjectorParameters p = Built();
        ColorBlock& red = p.colors[0];
        red.blankshift_on = c.on;
        red.blankshift_off = c.off;
        red.t_rise = c.t_rise;
        red.shift_filter_fac = c.filter;
        EXPECT_EQ(Red(Correct(p, RedBlock(c.in))), Red(RedBlock(c.out))) << c.what;
    }
}

TEST(ProjectorCorrection, BlankShiftOfOneChannelLeavesTheOthers) {
    ProjectorParameters p = Built();
    p.colors[1].blankshift_on = 20; // green's block
    std::vector<Sample> in(200);
    // The pulse is white, so all three channels have their edges at the same places. If green's
    // shift reached red or blue, they would be dark at 50 to 52 as well.
    for (int i = 50; i < 80; ++i) in[static_cast<size_t>(i)] = {2048, 2048, 255, 255, 255};
    const std::vector<Sample> out = Correct(p, in);
    for (int i = 0; i < 200; ++i) {
        const Sample& s = out[static_cast<size_t>(i)];
        const bool lit = i >= 50 && i < 80;
        EXPECT_EQ(s.r, lit ? 255 : 0) << i;
        EXPECT_EQ(s.g, i >= 53 && i < 80 ? 255 : 0) << i;
        EXPECT_EQ(s.b, lit ? 255 : 0) << i;
    }
}

// The fraction is dropped after multiplying by both levels: 255 * 0.5 = 127.5 gives index 127, and
// 255 * 0.25 = 63.75 gives 63. The order matters most at level 0: the result is the curve's entry
// 0, which is 0, 50 and 100 for the three channels here, whereas scaling after the curve would
// give black.
TEST(ProjectorCorrection, LevelsScaleBeforeTheChannelsCurve) {
    struct Case {
        const char* what;
        double global, master;
        // The entry of the curve table that the scaled colour is expected to select, not the
        // colour that comes out.
        int in, index;
    };
    const Case cases[] = {
        {"global level 0.5", 0.5, 1.0, 255, 127},
        {"projector level 0.5", 1.0, 0.5, 255, 127},
        {"both multiply", 0.5, 0.5, 255, 63},
        {"level above 1 clamps", 2.0, 1.0, 200, 255},
        {"level 0", 0.0, 1.0, 255, 0},
        {"a negative level gives 0", -1.0, 1.0, 255, 0},
    };
    for (const Case& c : cases) {
        ProjectorParameters p = Built();
        p.Master_Level = c.master;
        // Since 7 is odd, j * 7 takes a different value modulo 256 for each of the 256 entries, so
        // an output value tells which entry was read. The step of 50 tells the channels' tables
        // apart. Index 127 gives 889, which is 121 in a byte, then 171 and 221 for green and blue.
        for (int ch = 0; ch < 3; ++ch)
            for (int j = 0; j < 256; ++j)
                p.colors[static_cast<size_t>(ch)].curve_table[static_cast<size_t>(j)] = static_cast<uint8_t>((j * 7 + ch * 50) & 0xFF);
        const std::vector<Sample> out = Correct(p, {{10, 20, c.in, c.in, c.in}}, false, c.global);
        const int want = c.index * 7;
        EXPECT_EQ(out[0], (Sample{10, 20, want & 0xFF, (want + 50) & 0xFF, (want + 100) & 0xFF})) << c.what;
    }
}

// Geometry, hue transformation, blank shift and level are switched on together, so that each stage
// has to step through the buffer by the given sample size.
TEST(ProjectorCorrection, ExtraBytesPassAndShortSamplesAreLeftAlone) {
    ProjectorParameters p = Built();
    p.geo_correction_enabled = 1;
    p.geo_size_x = -1.0;
    p.color_correction_mode = 2;
    p.colors[0].blankshift_on = 30;
    p.Master_Level = 0.5;
    const std::vector<Sample> block = Varied(200);
    std::vector<uint8_t> nine = Pack(block, 9);
    const std::vector<uint8_t> before = nine;
    std::vector<uint8_t> six = Pack(block, 6);
    Apply_Projector_Correction(nine.data(), 200, 9, p, 1.0, false);
    Apply_Projector_Correction(six.data(), 200, 6, p, 1.0, false);
    // Without this check the next comparison would also hold if neither buffer had been corrected.
    EXPECT_NE(Unpack(six), block);
    EXPECT_EQ(Unpack(nine, 9), Unpack(six)) << "the first six bytes are corrected as in the 6-byte layout";
    for (size_t i = 0; i < 200; ++i)
        for (size_t k = 6; k < 9; ++k) ASSERT_EQ(nine[i * 9 + k], before[i * 9 + k]) << i << " byte " << k;

    // A sample needs six bytes for its position and colours. With five, the whole buffer must come
    // back unchanged.
    std::vector<uint8_t> five(200 * 5, 0x5A);
    Apply_Projector_Correction(five.data(), 200, 5, p, 1.0, false);
    EXPECT_EQ(five, std::vector<uint8_t>(200 * 5, 0x5A));
}

TEST(ProjectorCorrection, ValuesNoControlCanSetStayInRange) {
    // Loaded from a hand-edited settings file: no crash, and every position and colour is a
    // valid value (geometry of NaN goes to the low end).
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    ProjectorParameters p = Built();
    p.geo_correction_enabled = 1;
    p.geo_size_x = nan;
    p.geo_size_y = inf;
    p.geo_swap_xy = -7; // odd: swaps
    p.color_correction_mode = 2;
    for (ColorBlock& b : p.colors) {
        b.HSV_saturation_damping = nan;
        b.blankshift_on = inf;
        b.blankshift_off = -1e300;
        b.t_rise = nan;
    }
    // The global level is infinite as well. The colours need no check of their own, since each is
    // read back from one byte.
    const std::vector<Sample> out = Correct(p, Varied(300), false, inf);
    for (const Sample& s : out) {
        EXPECT_EQ(s.y, 0) << "X of NaN, swapped into Y";
        // After the swap, X holds the old Y scaled by infinity: a Y below 2048 ends at 0 and one
        // above at 4095. For a Y of exactly 2048 the product 0 * infinity is NaN; the check
        // accepts the centre too.
        EXPECT_TRUE(s.x == 0 || s.x == 2048 || s.x == 4095) << s.x;
    }
}

} // namespace

namespace {

// ---- The installed hook on a device streaming to the emulated interface ----

class CorrectedStream : public ::testing::Test {
protected:
    // A failed ASSERT leaves SetUp early and GoogleTest skips the test body, but TearDown still
    // runs, so it may meet a link that was only partly set up. The slot handles are rebuilt after
    // the table entry changes, and the projector parameters are written into the device's own
    // record, where the hook finds them.
    void SetUp() override {
        Set_Protocol_Constants(Default_Protocol_Constants());
        ASSERT_TRUE(link_.Start());
        ASSERT_EQ(link_.Run([] { return Start_Device_Link(0, 0); }), 0);
        d().connection_mode = 1;
        HandleTable[0] = 1;
        Rebuild_Slot_Handles();
        ASSERT_TRUE(link_.Settle());
        Install_Projector_Correction();
        ProjectorParameters& p = d().ProjectorParameters;
        Default_Projector_Parameters(p);
        Build_Color_Tables(p);
    }
    // These globals outlive the fixture. A hook, level or playing state left behind would change
    // what later tests in the same program send.
    void TearDown() override {
        Set_Sample_Correction_Hook(nullptr);
        SamplerState = Sampler_Idle;
        GlobalMasterLevel = 1.0;
        HandleTable[0] = kNoDevice;
        Rebuild_Slot_Handles();
        link_.Stop();
    }
    NetDevice& d() { return link_.record(); }
    // Streams one block of 200 copies of `s` and returns what the interface received.
    std::vector<Sample> Stream(const Sample& s) {
        // The block has 200 samples because that is what one packet carries, so one call
        // corresponds to one packet.
        const std::vector<uint8_t> bytes = Pack(std::vector<Sample>(200, s));
        {
            // The inner braces release the mutex before the link is ticked below.
            std::lock_guard<std::timed_mutex> lock(d().stream_mutex);
            SampleRing& ring = d().sample_send_ring;
            for (uint8_t b : bytes) {
                d().sample_send_bytes[ring.write_position++] = b;
                // The position wraps byte by byte and carries over between calls, so later blocks
                // continue where the last one ended, even if the ring's end falls inside a block.
                if (ring.write_position >= ring.ring_end) ring.write_position = ring.ring_start;
            }
            // Counted in samples, while write_position counts bytes: this block adds 200 here and
            // 1200 there.
            ring.total_written += 200;
        }
        d().stream_mode = 2;
        d().audio_tick = 0;
        const size_t before = link_.device().SamplePackets().size();
        // At 10 us a sample, 200 samples last 2 ms, so two ticks of 1 ms send exactly one packet.
        for (int i = 0; i < 2; ++i) EXPECT_TRUE(link_.Tick());
        const auto packets = link_.device().SamplePackets();
        EXPECT_EQ(packets.size(), before + 1);
        // EXPECT_EQ does not leave the function, and ASSERT_EQ cannot be used where a value is
        // returned. The early return keeps back() from being called on an empty list, and the
        // empty result fails the caller's comparison.
        if (packets.size() != before + 1) return {};
        return Unpack(packets.back().samples);
    }
    emu::EmulatedLink link_{emu::EmulatorConfig{}, 0};
};

// X = 0 is inverted to 4096 and clamped to 4095, and level 0.5 halves the colours to 100/50/25.
// The show's Y size of 0.5 turns 4095 into 2048 + 1023.5, which becomes 3071, but only while a
// show is playing or paused; idle and recording leave Y at 4095.
TEST_F(CorrectedStream, TheDevicesOwnParametersAndTheShowStateCorrectWhatIsSent) {
    const Sample in{0, 4095, 200, 100, 50};
    EXPECT_EQ(Stream(in), std::vector<Sample>(200, in)) << "defaults send the samples as they are";

    ProjectorParameters& p = d().ProjectorParameters;
    p.geo_correction_enabled = 1;
    p.geo_size_x = -1.0;
    p.show_size_y = 0.5;
    GlobalMasterLevel = 0.5;
    EXPECT_EQ(Stream(in), std::vector<Sample>(200, Sample{4095, 4095, 100, 50, 25})) << "idle: no show geometry";
    SamplerState = Sampler_Playing;
    EXPECT_EQ(Stream(in), std::vector<Sample>(200, Sample{4095, 3071, 100, 50, 25})) << "playing";
    SamplerState = Sampler_Play_Paused;
    EXPECT_EQ(Stream(in), std::vector<Sample>(200, Sample{4095, 3071, 100, 50, 25})) << "the paused picture keeps it";
    SamplerState = Sampler_Recording;
    EXPECT_EQ(Stream(in), std::vector<Sample>(200, Sample{4095, 4095, 100, 50, 25})) << "recording";
}

} // namespace
