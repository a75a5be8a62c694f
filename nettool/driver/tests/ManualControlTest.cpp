// The manual point, the statistics text and the DMX monitor text as the page shows them.
#include "nettool/driver/ManualControl.h"

#include <gtest/gtest.h>

#include <memory>

using namespace zellforn;

namespace {

// Coordinates are 12-bit and multiplied by 16, so 4095 becomes 65520. Colours and the last three
// bars are 8-bit and multiplied by 256, so 255 becomes 65280. Full scale therefore stops short of
// 65535.
TEST(ManualPoint, ScalesPositionsAndMovesTheLastThreeBarsOnHardwareFive) {
    ManualPositions p;
    p.x = 4095;
    p.y = 0;
    p.red = 255;
    p.green = 1;
    p.blue = 128;
    p.intensity = 10;
    p.user1 = 20;
    p.user2 = 30;
    struct Case {
        int32_t hardware;
        uint16_t intensity, user1, user2, spare0;
    };
    // On hardware 5 the last three values each move one field along: the 10 x 256 = 2560 expected
    // in intensity lands in user1, 5120 in user2 and 7680 in spare0, while intensity stays 0.
    const Case cases[] = {{1, 2560, 5120, 7680, 0}, {3, 2560, 5120, 7680, 0}, {5, 0, 2560, 5120, 7680}};
    for (const Case& c : cases) {
        const NetPoint n = Manual_Point(p, c.hardware);
        EXPECT_EQ(n.x, 65520);
        EXPECT_EQ(n.y, 0);
        EXPECT_EQ(n.red, 65280);
        EXPECT_EQ(n.green, 256);
        EXPECT_EQ(n.blue, 32768);
        EXPECT_EQ(n.intensity, c.intensity) << c.hardware;
        EXPECT_EQ(n.user1, c.user1) << c.hardware;
        EXPECT_EQ(n.user2, c.user2) << c.hardware;
        EXPECT_EQ(n.spare0, c.spare0) << c.hardware;
        EXPECT_EQ(n.spare1, 0);
    }
}

// Valid items run from 0 to kManualModeCount - 1. Either side of that the result is empty, so a
// caller must test it before dereferencing.
TEST(ManualModes, OnlyTheTablesItemsMakeARecord) {
    EXPECT_FALSE(Mode_Switch_Record(-1));
    EXPECT_FALSE(Mode_Switch_Record(kManualModeCount));
    EXPECT_STREQ(Manual_Mode_Name(0), "DIP-Switch");
    EXPECT_STREQ(Manual_Mode_Name(7), "ILDA THRU");
    ControlRecord dip;
    dip.flags = 1;
    dip.set_values[3] = 0xFFFF;
    // The whole record is compared, so a field set beyond flags and set_values[3] fails here too.
    EXPECT_EQ(*Mode_Switch_Record(0), dip);
}

TEST(NetworkStats, TextHasTheTwelveLinesInOrder) {
    auto d = std::make_unique<NetDeviceData>();
    d->stat_start_time = 1000;
    d->stat_send_cnt = 40;
    d->stat_send_reply_requests = 30;
    d->stat_stm32_recv_cnt = 38;
    d->stat_frame_repetitions = 2;
    d->stat_recv_cnt = 28;
    // Bounds run 2, 4, 6 and so on. Only buckets 0 and 14 hold counts, which shows that empty
    // buckets are still printed.
    for (int i = 0; i < kLatencyBuckets; ++i) {
        d->latency_histogram[i].upper_bound_ms = static_cast<uint32_t>(i + 1) * 2;
        d->latency_histogram[i].count = i == 0 ? 20u : i == 14 ? 5u : 0u;
    }
    // Three decimals go in and 1.24 comes out: the text rounds to two places.
    d->Ping_Time = 1.236;
    std::string pairs;
    for (int i = 0; i < kLatencyBuckets; ++i)
        pairs += std::to_string((i + 1) * 2) + "ms:" + (i == 0 ? "20" : i == 14 ? "5" : "0") + ", ";
    // The duration is the time passed in minus the start time, 3500 - 1000 = 2500. The bucket line
    // keeps its trailing comma and space.
    EXPECT_EQ(Network_Stats_Text(*d, 3500),
              "Duration: 2500\r\nstat_send_cnt: 40\r\nstat_send_reply_requests: 30\r\nstat_stm32_recv_cnt: 38\r\n"
              "stat_stm32_send_cnt: 0\r\nstat_frame_repetitions: 2\r\nstat_recv_cnt: 28\r\n" +
                  pairs + "\r\nmissing: 3\r\nsend-recv: 2\r\nstat_debug: 0\r\nPing_Time: 1.24\r\n");
}

TEST(DmxMonitor, LinesOfSixteenWithAGapAfterTheEighth) {
    uint8_t channels[512] = {};
    // One value at each end: 0xAB proves upper-case hex, 0x0F at channel 512 proves the leading
    // zero.
    channels[0] = 0xAB;
    channels[511] = 0x0F;
    const std::string text = Dmx_Monitor_Text(channels);
    const std::string zeros8 = "00 00 00 00 00 00 00 00 ";
    EXPECT_TRUE(text.starts_with(" 001:  AB 00 00 00 00 00 00 00   " + zeros8 + "\r\n 017:  "));
    EXPECT_TRUE(text.ends_with(" 497:  " + zeros8 + "  00 00 00 00 00 00 00 0F \r\n"));
    // A line is a 7-character label, 16 cells of 3, a gap of 2 and the line end of 2, which makes
    // 59; 32 lines give 1888. Labels count channels from 1, so the last line starts at 31 x 16 + 1
    // = 497.
    EXPECT_EQ(text.size(), 32u * (7 + 16 * 3 + 2 + 2));
}

} // namespace
