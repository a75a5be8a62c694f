// The animation ID list over the 64 slots and the animation list file (.acf): inserting,
// deleting and moving IDs, the bytes a save writes and what a load makes of them.
#include "IldaFixture.h"
#include "nettool/workshop/AnimationSlots.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/WholeFiles.h"
#include "platform/win/ProfileFile.h"

#include <gtest/gtest.h>

using namespace zellforn;

namespace {

// Slots, IDs and load modes are shared globals, so each test starts and ends with a reset; the
// files it writes go into its own temporary folder.
class AnimationList : public ::testing::Test {
protected:
    void SetUp() override { Reset_Animations(); }
    void TearDown() override { Reset_Animations(); }
    // Cuts the fixed-size ID array down to the positions in use, so that tests compare the list
    // without its unused tail of -1.
    static std::vector<int32_t> Ids() { return {AnimationIds.begin(), AnimationIds.begin() + Animation_Id_Count()}; }
    // An ILDA file of `frames` frames of `points` points each.
    std::string Ilda(const std::string& name, int frames, int points) {
        ildatest::IldaBytes f;
        for (int i = 0; i < frames; ++i) f.Frame(1, ildatest::Points(points));
        return folder_.WriteFile(name, f.bytes);
    }
    testing_support::TempFolder folder_{"zellforn-acf"};
};

// Positions in the list and slot numbers are separate things: inserting, deleting and moving work
// on positions, while the entries name slots.
TEST_F(AnimationList, InsertDeleteAndMoveKeepTheListContiguous) {
    EXPECT_EQ(Animation_Id_Count(), 0);
    EXPECT_EQ(Free_Animation_Slot(), 0);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Insert_Animation_Id(i, Free_Animation_Slot()));
    EXPECT_EQ(Ids(), (std::vector<int32_t>{0, 1, 2}));
    Delete_Animation_Id(0);
    EXPECT_EQ(Ids(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(Free_Animation_Slot(), 0) << "the freed slot is the lowest one without an ID";
    Insert_Animation_Id(0, Free_Animation_Slot());
    EXPECT_EQ(Ids(), (std::vector<int32_t>{0, 1, 2}));
    Insert_Animation_Id(99, 7); // beyond the end: appended
    EXPECT_EQ(Ids(), (std::vector<int32_t>{0, 1, 2, 7}));
    // The entry is taken out first and then put in at the target position: 0 leaves {0, 1, 2, 7}
    // and goes behind 1 and 2.
    Move_Animation_Id(0, 2);
    EXPECT_EQ(Ids(), (std::vector<int32_t>{1, 2, 0, 7}));
    Move_Animation_Id(3, 0);
    EXPECT_EQ(Ids(), (std::vector<int32_t>{7, 1, 2, 0}));
    Move_Animation_Id(1, 60); // limited to the last position
    EXPECT_EQ(Ids(), (std::vector<int32_t>{7, 2, 0, 1}));
    // Positions without an entry, 9 and -1 here, leave the list alone.
    Delete_Animation_Id(9);
    Move_Animation_Id(-1, 0);
    EXPECT_EQ(Ids(), (std::vector<int32_t>{7, 2, 0, 1}));
    // Slots 0, 1, 2 and 7 are taken, so 3 is the lowest free one, whatever the order of the list.
    EXPECT_EQ(Free_Animation_Slot(), 3);

    Reset_Animations();
    // Inserting at the front pushes earlier entries back, so the first one, slot 0, ends at
    // position 63. Deleting that position therefore frees slot 0.
    for (int i = 0; i < kAnimationSlotCount; ++i) ASSERT_TRUE(Insert_Animation_Id(0, Free_Animation_Slot()));
    EXPECT_EQ(Animation_Id_Count(), 64);
    EXPECT_EQ(Free_Animation_Slot(), -1);
    EXPECT_FALSE(Insert_Animation_Id(0, 0));
    Delete_Animation_Id(63);
    EXPECT_EQ(AnimationIds[63], -1);
    EXPECT_EQ(Free_Animation_Slot(), 0);
}

// Loading a file resets the slot's speed, time and flags to their defaults, here clearing the 0x7
// set before, and records the load mode passed in.
TEST_F(AnimationList, LoadingAFileGivesTheDefaultsAndTheTotals) {
    AnimationSlots[5].total_points = 1000;
    AnimationSlots[2].flags = 0x7;
    Load_Animation_File(2, Ilda("a.ild", 3, 4), 1, {});
    const AnimationSlot& s = AnimationSlots[2];
    EXPECT_EQ(s.frame_count, 3u);
    EXPECT_EQ(s.total_points, 12u);
    EXPECT_EQ(s.scan_speed, 10u);
    EXPECT_EQ(s.time_per_frame, 20u);
    EXPECT_EQ(s.flags, 0);
    EXPECT_EQ(AnimationLoadModes[2], 1);
    // The total is summed over the slots: 1000 set by hand in slot 5 and 3 * 4 = 12 loaded.
    EXPECT_EQ(AnimationTotalPoints, 1012u);
    EXPECT_EQ(Point_Bytes_Of(0), 6u);
    EXPECT_EQ(Point_Bytes_Of(4), 5u);
    // The size depends on bits 2 and 3 alone; the playback bits in 3 make no difference.
    EXPECT_EQ(Point_Bytes_Of(8 | 3), 4u);
    EXPECT_EQ(Point_Bytes_Of(12), 3u);
}

// The file is ordered by ID position, so slot 9 is written as Animation_00 and slot 4 as
// Animation_01. Reading puts each section into the slot of its own number, and the original slots
// are not restored.
TEST_F(AnimationList, SaveWritesEverySectionAndLoadRestoresTheList) {
    const std::string a = Ilda("a.ild", 2, 3), b = Ilda("b.ild", 1, 5);
    Load_Animation_File(4, a, 0, {});
    Load_Animation_File(9, b, 1, {});
    AnimationSlots[4].scan_speed = 30;
    AnimationSlots[4].time_per_frame = 55;
    AnimationSlots[4].flags = 1 | (2 << 2);
    Insert_Animation_Id(0, 9);
    Insert_Animation_Id(1, 4);
    const std::string acf = folder_.Path("list.acf");
    ASSERT_TRUE(Write_Animation_List(acf));

    std::string expected = "[Global]\r\nInifile_Version=1\r\nTool_Version=139\r\n";
    expected += "[Animation_00]\r\nILDA_File=" + b +
                "\r\nScan_Speed=10\r\nTime_per_Frame=20\r\nPlayback_Mode=0\r\nILDA_Load_Mode=1\r\nCompression_Mode=0\r\n";
    // The flags are split into two keys: 1 | (2 << 2) is written as playback mode 1 and
    // compression mode 2.
    expected += "[Animation_01]\r\nILDA_File=" + a +
                "\r\nScan_Speed=30\r\nTime_per_Frame=55\r\nPlayback_Mode=1\r\nILDA_Load_Mode=0\r\nCompression_Mode=2\r\n";
    // Positions without an ID still get a section, with an empty file name and no other key.
    for (int k = 2; k < 64; ++k) expected += "[Animation_" + std::string(k < 10 ? "0" : "") + std::to_string(k) + "]\r\nILDA_File=\r\n";
    EXPECT_EQ(testing_support::ReadFile(acf), expected);

    Reset_Animations();
    std::vector<std::pair<int, std::string>> loads;
    // The reader leaves loading to this callback and applies the section's values afterwards,
    // since a load would set them back to defaults. The callback passes load mode 0, yet slot 0
    // ends with the 1 from the file.
    Read_Animation_List(acf, [&](int slot, const std::string& file) {
        loads.emplace_back(slot, file);
        Load_Animation_File(slot, file, 0, {});
    });
    EXPECT_EQ(loads, (std::vector<std::pair<int, std::string>>{{0, b}, {1, a}}));
    EXPECT_EQ(Ids(), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(AnimationSlots[1].scan_speed, 30u);
    EXPECT_EQ(AnimationSlots[1].time_per_frame, 55u);
    EXPECT_EQ(AnimationSlots[1].flags, 1 | (2 << 2));
    EXPECT_EQ(AnimationLoadModes[0], 1);
    EXPECT_EQ(AnimationSlots[0].frame_count, 1u);
    EXPECT_EQ(AnimationSlots[1].frame_count, 2u);
}

// Values from a hand-written file are brought into range or ignored key by key, and one bad value
// does not stop the rest of its section.
TEST_F(AnimationList, LoadSetsIdsAnewAndTakesValuesIntoTheirRanges) {
    const std::string a = Ilda("a.ild", 1, 2);
    const std::string acf = folder_.WriteFile("in.acf",
        "[Animation_00]\r\nILDA_File=\r\n"
        "[Animation_01]\r\nILDA_File=" + a + "\r\nScan_Speed=0\r\nTime_per_Frame=x\r\nPlayback_Mode=7\r\nCompression_Mode=5\r\n"
        "[Animation_02]\r\nILDA_File=" + a + "\r\nScan_Speed=900\r\nILDA_Load_Mode=4\r\n"
        "[Animation_03]\r\nILDA_File=" + a + "\r\nScan_Speed=-3\r\nCompression_Mode=3\r\n");
    win::ClearProfileCache();
    for (int i = 0; i < 6; ++i) Insert_Animation_Id(i, 10 + i); // an old list: replaced entirely
    AnimationSlots[0].frame_count = 4;                           // no file for position 0: kept, unreferenced
    Read_Animation_List(acf, [](int slot, const std::string& file) { Load_Animation_File(slot, file, 0, {}); });
    // Position 0 has no file and gets no ID, so the list closes up and its first entry names slot
    // 1.
    EXPECT_EQ(Ids(), (std::vector<int32_t>{1, 2, 3})) << "ID 1 refers to slot 1";
    EXPECT_EQ(AnimationSlots[0].frame_count, 4u);
    EXPECT_EQ(AnimationSlots[1].scan_speed, 1u) << "no point period of a division by zero";
    EXPECT_EQ(AnimationSlots[1].time_per_frame, 20u) << "an unreadable value is left";
    // The modes keep their low two bits: 7 becomes 3, and 5 becomes 1 where a limit would have
    // given 3.
    EXPECT_EQ(AnimationSlots[1].flags, 3 | (1 << 2));
    // Scan speeds are limited to 1 to 60: 900 drops to 60, while 0 and -3 rise to 1.
    EXPECT_EQ(AnimationSlots[2].scan_speed, 60u);
    EXPECT_EQ(AnimationLoadModes[2], 0) << "a load mode the window does not offer is left";
    EXPECT_EQ(AnimationSlots[3].scan_speed, 1u);
    EXPECT_EQ(AnimationSlots[3].flags, 3 << 2) << "no playback mode key: the loaded flags keep 0";
}

// Tests both sides of the range. Cut to 16 bits, 65536 would turn into 0 and -1 into 65535, so
// these are refused with a message and not stored.
TEST_F(AnimationList, ATimePerFrameBeyondSixteenBitsIsRefusedAndTheAnimationKeepsItsTime) {
    const std::string a = Ilda("a.ild", 1, 2);
    const std::string acf = folder_.WriteFile("time.acf",
        "[Animation_00]\r\nILDA_File=" + a + "\r\nTime_per_Frame=65536\r\n"
        "[Animation_01]\r\nILDA_File=" + a + "\r\nTime_per_Frame=-1\r\n"
        "[Animation_02]\r\nILDA_File=" + a + "\r\nTime_per_Frame=65535\r\n");
    win::ClearProfileCache();
    std::vector<std::string> said;
    Read_Animation_List(acf, [](int slot, const std::string& file) { Load_Animation_File(slot, file, 0, {}); },
                        [&](const std::string& text) { said.push_back(text); });
    EXPECT_EQ(AnimationSlots[0].time_per_frame, 20u);
    EXPECT_EQ(AnimationSlots[1].time_per_frame, 20u);
    EXPECT_EQ(AnimationSlots[2].time_per_frame, 65535u);
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0], "Animation_00: a time per frame of 65536 ms is out of range (0 to 65535), the animation keeps 20 ms.");
    EXPECT_NE(said[1].find("Animation_01: a time per frame of -1 ms"), std::string::npos);
}

} // namespace
