// The show player's decisions apart from threads and windows: which frame a projector sends
// for a moment of the show and how long it waits first, and the show's length and frame
// count from its projectors and its audio.
#include "nettool/workshop/FrameStore.h"
#include "nettool/workshop/ShowPlayer.h"

#include <gtest/gtest.h>

using namespace zellforn;

namespace {

class ShowPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { Read_Show_File("", 25); }
    void TearDown() override {
        Read_Show_File("", 25);
        Reset_Show_Transport();
    }
    // Projector q holds one-point frames at these times; the last has `last_points` points
    // (the total length follows from them at 5000 points per second).
    static void Frames(int q, const std::vector<uint32_t>& times, uint32_t last_points = 1) {
        for (size_t j = 0; j < times.size(); ++j) {
            const std::vector<NetPoint> pts(j + 1 == times.size() ? last_points : 1);
            std::vector<uint8_t> record(kFrameRecordBytes);
            size_t length = 0;
            Encode_Frame_Record(pts.data(), static_cast<uint32_t>(pts.size()), record.data(), record.size(), length);
            Append_Memory_Frame(q, record.data(), length);
        }
        FrameStore& s = Frame_Store(q);
        for (size_t j = 0; j < times.size(); ++j) s.times[j] = times[j] | kInMemoryBit;
        Build_Time_Index(q);
        s.total_length = times.empty() ? 0 : times.back() + last_points * 1000 / kDefaultScanRate;
    }
};

TEST_F(ShowPlayerTest, TheNearerOfTheFramesAroundTheClockIsSentTheLaterOneOnItsTime) {
    Frames(0, {0, 40, 80});
    Frames(1, {0, 40, 80, 120, 160, 200});
    Frames(2, {1000});
    struct Case {
        int projector;
        int64_t t;
        uint32_t frame, sleep;
    };
    const Case cases[] = {
        {0, 55, 1, 0},   // 80 - 55 = 25 is more than 55 - 40 = 15: the one before, at once
        {0, 65, 2, 15},  // 15 is not more than 25: the next, after sleeping until its time
        {0, 60, 2, 20},  // a tie goes to the next frame
        {0, 40, 1, 0},   // on a frame's time
        {0, 0, 0, 0},
        {0, 500, 2, 0},  // past the last frame: the last, at once
        {1, 150, 4, 10}, // the index starts the search at frame 3 (120 ms)
        {1, 135, 3, 0},
        {1, 99999, 5, 0}, // an index entry past the last is the last
        {2, 0, 0, 0},     // a lone frame is its own frame before: sent at once, even before its time
    };
    for (const Case& c : cases) {
        const FrameChoice got = Choose_Frame(Frame_Store(c.projector), c.t);
        EXPECT_EQ(got.frame, c.frame) << "projector " << c.projector << " t " << c.t;
        EXPECT_EQ(got.sleep_ms, c.sleep) << "projector " << c.projector << " t " << c.t;
    }
}

TEST_F(ShowPlayerTest, TheShowLastsAsLongAsItsLongestProjectorOrItsAudio) {
    struct Case {
        const char* what;
        std::vector<std::vector<uint32_t>> projectors; // frame times per projector
        int audio_length;
        int show_length, largest;
    };
    const Case cases[] = {
        {"audio 60 s, frames to 90 s", {{0, 40000, 89800}}, 60000, 90000, 3},
        {"audio longer than the frames", {{0, 40}}, 60000, 60000, 2},
        {"the longest of two projectors", {{0, 1000}, {0, 40, 80, 5000}}, 0, 5200, 4},
        {"one frame of no length", {{0}}, 0, 1, 1},
        {"one frame with audio can pause", {{0}}, 3000, 3000, 2},
        {"audio alone", {{}}, 3000, 3000, 2},
        {"nothing", {{}}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Read_Show_File("", 25);
        Reset_Show_Transport();
        Show_Transport.projectors = static_cast<int>(c.projectors.size());
        Show_Transport.audio_length = c.audio_length;
        for (size_t q = 0; q < c.projectors.size(); ++q)
            Frames(static_cast<int>(q), c.projectors[q], c.projectors[q].size() == 1 ? 0 : 1000);
        Player_Calc_Lengths();
        EXPECT_EQ(Show_Transport.show_length, c.show_length) << c.what;
        EXPECT_EQ(Show_Transport.largest_frame_count, c.largest) << c.what;
    }
    // Only the show's projectors count.
    Read_Show_File("", 25);
    Reset_Show_Transport();
    Frames(1, {0, 40, 80});
    Player_Calc_Lengths();
    EXPECT_EQ(Show_Transport.show_length, 0);
}

} // namespace
