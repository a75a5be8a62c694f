// The recorder's preview of a receive ring, drawn on a surface that records every pen move:
// how many samples each mode draws, where a sample lands, which are joined by lines and in
// what faded colour, the wrap below the ring's start; and the statistics text.
#include "nettool/workshop/SamplerPreview.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zellforn;

namespace {

struct Stroke {
    bool line;
    double x, y;
    std::int32_t color;
};

class RecordingPen final : public SamplerPreviewPen {
public:
    void MoveTo(double x, double y) override { strokes.push_back({false, x, y, -1}); }
    void LineTo(double x, double y, std::int32_t color) override { strokes.push_back({true, x, y, color}); }
    std::vector<Stroke> strokes;
};

struct Ring {
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(kSampleRingBytes, 0);
    SampleRing ring;
    explicit Ring(std::uint32_t size = 6) {
        ring.data = bytes.data();
        ring.bytes_per_sample = static_cast<std::uint8_t>(size);
    }
    // Sample number k (0-based from the ring's start) at X, Y with red, green, blue.
    void Put(std::uint32_t k, int x, int y, std::uint8_t r, std::uint8_t g = 0, std::uint8_t b = 0) {
        std::uint8_t* s = bytes.data() + k * ring.bytes_per_sample;
        s[0] = static_cast<std::uint8_t>(x);
        s[1] = static_cast<std::uint8_t>(y);
        s[2] = static_cast<std::uint8_t>((x >> 8) | (y >> 8) << 4);
        s[3] = r;
        s[4] = g;
        s[5] = b;
    }
};

TEST(SamplerPreview, EachModeDrawsItsNumberOfSamples) {
    Ring r;
    r.ring.write_position = 40000 * 6;
    const struct {
        int index;
        std::uint32_t drawn;
    } cases[] = {{0, 0}, {1, 334}, {2, 2000}, {3, 667}, {4, 4000}, {5, 1334}, {6, 8000}, {7, 2667}, {8, 5334}, {9, 0}, {-1, 0}};
    for (const auto& c : cases) {
        RecordingPen pen;
        EXPECT_EQ(Draw_Sampler_Preview(r.ring, Sampler_Preview_Mode(c.index), 250, 250, pen), c.drawn) << c.index;
        EXPECT_EQ(pen.strokes.size(), c.drawn) << c.index;
    }
}

TEST(SamplerPreview, SamplesFadeWithAgeAndOnlyLitNeighboursAreJoined) {
    Ring r;
    // "2k high": the last 2000 samples before the write position, the first (oldest) at 100.
    r.ring.write_position = 2100 * 6;
    r.Put(100, 0, 0, 255);        // the oldest: age 0, dark whatever its colour
    r.Put(1000, 4095, 4095, 100); // age 900/1999: red 45, lit
    r.Put(1001, 2048, 0, 30);     // red 13 after fading: dark
    r.Put(2098, 0, 4095, 0, 0, 200);
    r.Put(2099, 4095, 0, 200, 100, 50); // the newest: full colour, joined to the one before
    RecordingPen pen;
    ASSERT_EQ(Draw_Sampler_Preview(r.ring, Sampler_Preview_Mode(2), 250, 500, pen), 2000u);
    const auto& s = pen.strokes;
    EXPECT_FALSE(s[0].line);
    EXPECT_DOUBLE_EQ(s[0].x, 250.0) << "X 0 is the right edge";
    EXPECT_FALSE(s[900].line) << "lit, but the sample before is dark";
    EXPECT_DOUBLE_EQ(s[900].x, 0.0);
    EXPECT_DOUBLE_EQ(s[900].y, 500.0);
    EXPECT_FALSE(s[901].line);
    EXPECT_FALSE(s[1998].line);
    ASSERT_TRUE(s[1999].line);
    EXPECT_DOUBLE_EQ(s[1999].x, 0.0);
    EXPECT_DOUBLE_EQ(s[1999].y, 0.0);
    EXPECT_EQ(s[1999].color, 200 + 256 * 100 + 65536 * 50);
    int lines = 0;
    for (const Stroke& k : s) lines += k.line;
    EXPECT_EQ(lines, 1);
}

TEST(SamplerPreview, TheNewestSamplesWrapBelowTheRingsStart) {
    Ring r(9);
    const std::uint32_t capacity = kSampleRingBytes / 9;
    r.ring.write_position = 10 * 9; // 10 samples since the start, 1990 before it at the end
    r.Put(capacity - 1990, 4095, 0, 255);
    r.Put(capacity - 1, 0, 4095, 255);
    r.Put(0, 0, 0, 255);
    r.Put(9, 4095, 4095, 255);
    RecordingPen pen;
    ASSERT_EQ(Draw_Sampler_Preview(r.ring, Sampler_Preview_Mode(2), 4095, 4095, pen), 2000u);
    EXPECT_DOUBLE_EQ(pen.strokes[0].x, 0.0) << "the oldest, at the ring's end";
    EXPECT_DOUBLE_EQ(pen.strokes[1989].y, 4095.0);
    EXPECT_TRUE(pen.strokes[1990].line) << "joined across the wrap";
    EXPECT_DOUBLE_EQ(pen.strokes[1999].x, 0.0);
    EXPECT_DOUBLE_EQ(pen.strokes[1999].y, 4095.0);
}

TEST(SamplerPreview, TheStatisticsText) {
    Ring r(9);
    r.ring.last_time_mark = 200000;
    r.ring.first_time_mark = 74000;    // 126 s: 2:06
    r.ring.first_index = 5000;
    r.ring.last_index = 1005000;
    r.ring.samples_received = 123456;
    r.ring.packets_received = 77;
    r.ring.lost_packets = 3;
    r.ring.restored_packets = 2;
    std::uint8_t* s = r.bytes.data();
    const std::uint8_t first[9] = {0x34, 0x78, 0x56, 1, 22, 255, 7, 8, 9}; // X 0x634, Y 0x578
    std::copy(std::begin(first), std::end(first), s);
    EXPECT_EQ(Sampler_Statistics_Text(r.ring, 70500, 5000),
              "Time: 1:05   Systick: 2:06\r\nSaNoDif: 1000\r\nkSamples: 123\r\nPackCnt: 77   Drop: 3, Restore:2\r\n"
              "X:1588 Y:1400 R001 G022 B255 C007 M008 Y009\r\n");
    r.ring.bytes_per_sample = 6;
    EXPECT_TRUE(Sampler_Statistics_Text(r.ring, 5000, 5000).ends_with("X:1588 Y:1400 R001 G022 B255\r\n"));
    // No recording yet (no start time): no time has passed, whatever the clock reads.
    EXPECT_TRUE(Sampler_Statistics_Text(r.ring, 2847000, 0).starts_with("Time: 0:00   Systick: 2:06\r\n"));
}

} // namespace
