// The SD-card show conversion on frame shows built byte by byte: which frames become
// records, the header, the record chain and its closing pair, the coder's bytes and their
// padding, and sources that must give no output at all.
#include "FrameShowBytes.h"
#include "nettool/driver/FrameCompression.h"
#include "nettool/workshop/FrameStore.h"
#include "nettool/workshop/SdShowConversion.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/WholeFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace zellforn;
using frameshowtest::FrameShow;
using frameshowtest::Le32;
using frameshowtest::Record;

namespace {

// Converts frame shows built from known points with Convert_Show_For_Card and checks the output at
// fixed offsets. Expected frame data comes from running Compress_Frame on the same points with the
// same Device(), so a change in the coder moves both sides together. The output read here is a
// 12-byte header, records of 12 bytes plus coded data, and an 8-byte closing pair. Get reads its
// little-endian fields from the highest byte down, and at() throws if the file is too short.
uint32_t Get(const std::string& s, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(s.at(at + static_cast<size_t>(i)));
    return v;
}

NetDeviceData Device() {
    NetDeviceData d;
    d.flash_layout = 1;
    d.hardware_version = 3;
    d.device_frame_buffer = 0x8000;
    d.raw_bytes_per_point = 7;
    // (32768 - 8) / 7 gives 4,680 points, so the 10,000-point frame further down is over this
    // limit.
    d.raw_point_limit = (0x8000 - 8) / d.raw_bytes_per_point;
    return d;
}

// Frame j: n points walking right, full colour; every field coded (flag 0xFF).
std::vector<NetPoint> FramePoints(uint32_t n, uint32_t j) {
    std::vector<NetPoint> v(n);
    // The factor 31 makes frames of equal size differ, which is how a test can tell which frame
    // was taken. The first field wraps at 16 bits in long frames: in frame 0 from i = 125, where
    // 1000 + 125 * 517 = 65,625.
    for (uint32_t i = 0; i < n; ++i)
        v[i] = NetPoint{static_cast<uint16_t>(1000 + i * 517 + j * 31), static_cast<uint16_t>(30000 + i * 7), 0xFF00, 0x8000,
                        static_cast<uint16_t>(i * 300), 0xFF00, 0x1200, 0x3400, 0, 0};
    return v;
}

class SdShowConversion : public ::testing::Test {
protected:
    // Converts a show with one frame per time (frame j has `points(j)` points at `rates(j)`).
    std::string Convert(uint32_t version, const std::vector<uint32_t>& times, const std::function<uint32_t(uint32_t)>& points,
                        const std::function<uint32_t(uint32_t)>& rates) {
        std::vector<std::string> records;
        for (uint32_t j = 0; j < times.size(); ++j) records.push_back(Record(FramePoints(points(j), j), rates(j)));
        const std::string src = folder_.WriteFile("src.TVS", FrameShow(records, times, version));
        const std::string dst = folder_.Path("000");
        // One test may convert several times to the same path; without this, a failed run could be
        // judged by the output of the run before.
        std::filesystem::remove(dst);
        // Failure comes back as an empty string, so callers assert that the result is not empty
        // before they read offsets.
        if (!Convert_Show_For_Card(Device(), src, dst)) return {};
        return testing_support::ReadFile(dst);
    }
    testing_support::TempFolder folder_{"zellforn-sdshow"};
};

TEST_F(SdShowConversion, OneRecordPer20MsChainedIntoALoop) {
    const auto five = [](uint32_t) { return 5u; };
    const auto rate = [](uint32_t) { return 20000u; };
    // Frames 10 ms apart are thinned to those at 0, 20 and 40 ms. Frames 40 ms apart are all kept,
    // and the gaps are not filled with repeats: the record count is 3 in both cases.
    for (const auto& times : {std::vector<uint32_t>{0, 10, 20, 30, 40}, std::vector<uint32_t>{0, 40, 80}}) {
        const std::string f = Convert(1, times, five, rate);
        ASSERT_FALSE(f.empty());
        EXPECT_EQ(Get(f, 0, 4), kCardShowMagic);
        EXPECT_EQ(Get(f, 4, 2), 3u);
        EXPECT_EQ(Get(f, 6, 2), 1400u);
        EXPECT_EQ(Get(f, 8, 2), 20u);
        EXPECT_EQ(Get(f, 10, 2), 0u);
        // Which frames were taken: the record's points are frame j's, coded by the driver.
        const std::vector<uint32_t> taken = times.size() == 5 ? std::vector<uint32_t>{0, 2, 4} : std::vector<uint32_t>{0, 1, 2};
        std::vector<size_t> at;
        size_t r = 12;
        for (uint32_t j : taken) {
            at.push_back(r);
            std::vector<NetPoint> pts = FramePoints(5, j);
            // The converter codes its points with these fields at zero, so the expected side must
            // clear them too or the coded bytes could differ.
            for (NetPoint& p : pts) p.intensity = p.user1 = p.user2 = 0;
            EncodedFrameHeader h;
            std::vector<uint8_t> coded(kEncodedFrameBytes);
            const uint32_t len = Compress_Frame(Device(), pts.data(), h, coded.data(), coded.size(), 5, 20000, Format_Delta_Or_Raw);
            // Rounds up to even: 13 becomes 14, and 14 stays 14. With 12-byte headers, each record
            // then starts at an even offset.
            const uint32_t padded = (len + 1) & ~1u;
            // The second offset in a record is absolute and leads to the next record, or from the
            // last one to the closing pair.
            EXPECT_EQ(Get(f, r + 4, 4), r + 12 + padded) << j;
            EXPECT_EQ(Get(f, r + 8, 2), h.points) << j;
            EXPECT_EQ(Get(f, r + 10, 2), h.mode) << j;
            EXPECT_EQ(f.substr(r + 12, len), std::string(coded.begin(), coded.begin() + len)) << j;
            if (padded != len) {
                EXPECT_EQ(f[r + 12 + len], '\0');
            }
            r += 12 + padded;
        }
        EXPECT_EQ(Get(f, at[0], 4), at[2]); // the first points back to the last
        EXPECT_EQ(Get(f, at[1], 4), at[0]);
        EXPECT_EQ(Get(f, at[2], 4), at[1]);
        // The pair is laid out like the first two offsets of a record: back to the record before
        // the last, and on to the first one at 12. Playing past the last record so leads round to
        // the start.
        EXPECT_EQ(Get(f, r, 4), at[1]); // the closing pair
        EXPECT_EQ(Get(f, r + 4, 4), 12u);
        EXPECT_EQ(f.size(), r + 8);
    }
}

TEST_F(SdShowConversion, AnOddCodedLengthIsPaddedToEven) {
    // Find a frame size whose coded length is odd (the coder's bytes per point vary).
    bool found = false;
    for (uint32_t n = 1; n < 60 && !found; ++n) {
        std::vector<NetPoint> pts = FramePoints(n, 0);
        for (NetPoint& p : pts) p.intensity = p.user1 = p.user2 = 0;
        EncodedFrameHeader h;
        std::vector<uint8_t> coded(kEncodedFrameBytes);
        const uint32_t len = Compress_Frame(Device(), pts.data(), h, coded.data(), coded.size(), n, 20000, Format_Delta_Or_Raw);
        if (len % 2 == 0) continue;
        found = true;
        const std::string f = Convert(2, {0}, [n](uint32_t) { return n; }, [](uint32_t) { return 20000u; });
        ASSERT_FALSE(f.empty());
        // File header, record header, data and one padding byte: a coded length of 25 would put
        // the closing pair at 12 + 12 + 25 + 1 = 50 and end the file at 58.
        EXPECT_EQ(Get(f, 12 + 4, 4), 12 + 12 + len + 1);
        EXPECT_EQ(f[12 + 12 + len], '\0');
        EXPECT_EQ(Get(f, 12, 4), 12u); // a single record points back to itself
        EXPECT_EQ(f.size(), 12 + 12 + len + 1 + 8);
    }
    // Without this, a coder that gave only even lengths would let the test pass with nothing
    // checked.
    EXPECT_TRUE(found);
}

TEST_F(SdShowConversion, TheFirstRateThatIsSetServesTheWholeFile) {
    struct Case {
        std::vector<uint32_t> rates;
        uint32_t period;
    };
    // The period is 28,000,000 / rate: 20000 gives 1400 and 40000 gives 700. Leading zeros are
    // passed over; with no rate set the result is 5600, as for a rate of 5000. A rate of 100 would
    // give 280,000, which is held at 0xFFFF to fit two bytes.
    const Case cases[] = {{{20000, 10000}, 1400}, {{0, 40000, 10000}, 700}, {{0, 0}, 5600}, {{100, 100}, 0xFFFF}};
    for (const Case& c : cases) {
        std::vector<uint32_t> times;
        for (uint32_t j = 0; j < c.rates.size(); ++j) times.push_back(j * 20);
        const std::string f = Convert(1, times, [](uint32_t) { return 3u; }, [&](uint32_t j) { return c.rates[j]; });
        ASSERT_FALSE(f.empty());
        EXPECT_EQ(Get(f, 6, 2), c.period) << c.rates[0];
    }
}

TEST_F(SdShowConversion, UnusableSourcesGiveNoOutput) {
    const std::string good = FrameShow({Record(FramePoints(3, 0), 1000)}, {0});
    std::string v3 = good;
    v3.replace(4, 4, Le32(3));
    std::string damaged = good;
    // The field at byte 8 now holds a value 10 beyond the file's size.
    damaged.replace(8, 4, Le32(static_cast<uint32_t>(good.size() + 10)));
    const std::string dst = folder_.Path("001");
    for (const std::string& src : {folder_.WriteFile("v3.TVS", v3), folder_.WriteFile("bad.TVS", damaged),
                                   folder_.WriteFile("empty.TVS", FrameShow({}, {})), folder_.Path("missing.TVS")}) {
        EXPECT_FALSE(Convert_Show_For_Card(Device(), src, dst)) << src;
        EXPECT_FALSE(std::filesystem::exists(dst)) << src;
    }
    // An existing destination is replaced only by a finished conversion.
    testing_support::WriteFile(dst, "old");
    EXPECT_FALSE(Convert_Show_For_Card(Device(), folder_.WriteFile("v3b.TVS", v3), dst));
    EXPECT_EQ(testing_support::ReadFile(dst), "old");
    EXPECT_TRUE(Convert_Show_For_Card(Device(), folder_.WriteFile("good.TVS", good), dst));
    EXPECT_EQ(Get(testing_support::ReadFile(dst), 4, 2), 1u);
}

TEST_F(SdShowConversion, OversizedSourceRecordsAreSkippedAndLongFramesCut) {
    // Frame 0 is over 65,536 bytes (6,000 points of 11 bytes): skipped, so frame 1 takes the
    // first slot.
    const std::string f = Convert(1, {0, 5, 20}, [](uint32_t j) { return j == 0 ? 6000u : 4u; }, [](uint32_t) { return 20000u; });
    ASSERT_FALSE(f.empty());
    EXPECT_EQ(Get(f, 4, 2), 2u);
    std::vector<NetPoint> pts = FramePoints(4, 1);
    for (NetPoint& p : pts) p.intensity = p.user1 = p.user2 = 0;
    EncodedFrameHeader h;
    std::vector<uint8_t> coded(kEncodedFrameBytes);
    const uint32_t len = Compress_Frame(Device(), pts.data(), h, coded.data(), coded.size(), 4, 20000, Format_Delta_Or_Raw);
    EXPECT_EQ(f.substr(24, len), std::string(coded.begin(), coded.begin() + len));

    // 12,000 points (each after the first repeats it: one flag byte) reach the coder as 10,000.
    std::string big = Record(FramePoints(1, 0), 20000);
    big.replace(0, 4, Le32(12000));
    // Flag bytes of zero keep the record near 12,000 bytes, well under the size at which it would
    // be skipped, so it is the cut in points that gets tested.
    big += std::string(11999, '\0');
    const std::string src = folder_.WriteFile("long.TVS", FrameShow({big}, {0}));
    const std::string dst = folder_.Path("002");
    ASSERT_TRUE(Convert_Show_For_Card(Device(), src, dst));
    const std::string g = testing_support::ReadFile(dst);
    std::vector<NetPoint> same(10000, FramePoints(1, 0)[0]);
    for (NetPoint& p : same) p.intensity = p.user1 = p.user2 = 0;
    const uint32_t n = Compress_Frame(Device(), same.data(), h, coded.data(), coded.size(), 10000, 20000, Format_Delta_Or_Raw);
    EXPECT_EQ(Get(g, 20, 2), h.points);
    EXPECT_EQ(h.points, 10000u);
    EXPECT_EQ(g.substr(24, n), std::string(coded.begin(), coded.begin() + n));
}

} // namespace
