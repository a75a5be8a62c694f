// The ILDA page driven through its handlers (the start-up keeps the page hidden): adding,
// deleting and moving animations, the rebuild and its muting, the preview's pixels and
// sizes, the list file, setup and SD-card files, and the C source on the clipboard.
#include "../../workshop/tests/IldaFixture.h"
#include "nettool/app/tests/NetworkWindowTest.h"
#include "nettool/emulator/EmulatedNetwork.h"
#include "nettool/workshop/AnimationImage.h"
#include "nettool/workshop/AnimationSlots.h"
#include "platform/forms/App.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Input.h"
#include "platform/forms/TestFixture.h"
#include "platform/testing/CurrentFolder.h"
#include "platform/testing/WholeFiles.h"
#include "platform/win/ProfileFile.h"

#include <filesystem>

namespace fs = std::filesystem;
using namespace zellforn;

namespace {

// Builds a fresh window on an emulated network for each test, then calls the page's click handlers
// directly and checks the results in the global animation tables, the controls and the preview
// image. Dialog answers are queued before the click that opens the dialog, because the handler
// runs to its end inside the call. AnimationIds maps a list position to a slot and AnimationSlots
// holds the frames, so the tests read a slot number through the first to find its data in the
// second. These tables outlive the window and are reset after each test. A derived fixture adds an
// interface to see which frames the preview sends.
class IldaPage : public zellforn_test::NetworkWindowTest {
protected:
    // The network starts before the window loads. A fatal assertion inside Start_Network returns
    // from that function alone, so the wrapper is what stops the set-up from loading a window on a
    // network that failed to start.
    void SetUp() override {
        win::ClearProfileCache();
        ASSERT_NO_FATAL_FAILURE(Start_Network(Devices()));
        Load_Window(f);
    }
    // The window is unloaded while the network still runs, then the network stops. The animation
    // tables are globals, so without the reset the next test would begin with this one's slots and
    // IDs.
    void TearDown() override {
        f.Unload();
        net_->Stop();
        Reset_Animations();
        rt::FormsTest::TearDown();
    }
    // SetUp calls this to choose the emulated interfaces. The default is none, so these tests
    // depend on the tables and the window alone; a derived fixture overrides it to get a device.
    virtual std::vector<emu::EmulatorConfig> Devices() { return {}; }
    // An ILDA file of `frames` frames with `points` points each.
    std::string Ilda(const std::string& name, int frames, int points) {
        ildatest::IldaBytes b;
        for (int i = 0; i < frames; ++i) b.Frame(1, ildatest::Points(points));
        return folder_.WriteFile(name, b.bytes);
    }
    // The title text ties the queued answer to the ILDA file dialog. The path is passed on as it
    // is and need not exist, which the tests of unreadable files use.
    void Add(const std::string& file) {
        rt::Dialogs::respond(rt::Answer::File(file), "Choose ILDA file");
        f.Button24Click();
    }
    // Copies just the used front part of the fixed table: the index is the list position and the
    // value is the slot. {2, 1, 0} means that the first entry plays from slot 2.
    static std::vector<int32_t> Ids() { return {AnimationIds.begin(), AnimationIds.begin() + Animation_Id_Count()}; }
    bool AllBlack() {
        for (int y = 0; y < f.Image1.PixelHeight(); ++y)
            for (int x = 0; x < f.Image1.PixelWidth(); ++x)
                if (f.Image1.Point(x, y) != 0) return false;
        return true;
    }

    TForm1 f;
    testing_support::CurrentFolder folder_{"zellforn-ilda-page"};
};

TEST_F(IldaPage, StartsEmptyAndHidden) {
    EXPECT_FALSE(f.TabSheet_ILDA.TabVisible());
    EXPECT_EQ(Animation_Id_Count(), 0);
    EXPECT_EQ(f.ComboBox_ILDA_Load_Mode.ListIndex(), 0);
    EXPECT_EQ(f.ComboBox_Compression_Mode.List(3), "8/8 bit");
    EXPECT_EQ(f.ComboBox_Anim_ID.ListCount(), 0);
}

TEST_F(IldaPage, ANewAnimationTakesTheFreedSlot) {
    Add(Ilda("a.ild", 1, 2));
    Add(Ilda("b.ild", 2, 3));
    Add(Ilda("c.ild", 3, 4));
    // The selection stays at position 0, so each insertion pushes the older entries down: {0},
    // then {1, 0}, then {2, 1, 0}.
    EXPECT_EQ(Ids(), (std::vector<int32_t>{2, 1, 0})) << "each new ID goes to the selected position";
    EXPECT_EQ(f.ComboBox_Anim_ID.ListCount(), 3);
    f.ComboBox_Anim_ID.SetListIndex(0);
    // Position 0 holds slot 2, so this frees slot 2 and leaves slots 0 and 1 where they are. The
    // next file must then land in slot 2 again.
    f.Button_DeleteAnimationClick();
    EXPECT_EQ(Ids(), (std::vector<int32_t>{1, 0}));
    Add(Ilda("d.ild", 4, 5));
    EXPECT_EQ(Ids(), (std::vector<int32_t>{2, 1, 0}));
    EXPECT_EQ(AnimationSlots[2].frame_count, 4u);
    EXPECT_EQ(AnimationSlots[1].frame_count, 2u);
    EXPECT_EQ(AnimationSlots[0].frame_count, 1u);
    // The sum is 1 x 2 points in slot 0, 2 x 3 in slot 1 and 4 x 5 in slot 2, 28 in all. The 3 x 4
    // points of c.ild must not be counted any more.
    EXPECT_EQ(AnimationTotalPoints, 2u + 6 + 20) << "slot 2's old frames are gone from the total";

    f.ComboBox_Anim_ID.SetListIndex(0);
    f.ComboBox_Anim_Move_ID.SetListIndex(2);
    // Moving changes the order of the IDs and leaves the frames in their slots: slot 2 goes from
    // position 0 to position 2 and the other two move up.
    f.Button_MoveToPosClick();
    EXPECT_EQ(Ids(), (std::vector<int32_t>{1, 0, 2}));
    EXPECT_EQ(f.ComboBox_Anim_ID.ListIndex(), 0);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());

    // Slots 0 to 2 are taken, so this fills the rest, using i as both position and slot. No file
    // answer is queued for the click that follows: a full table is reported before a file is asked
    // for.
    for (int i = 3; i < kAnimationSlotCount; ++i) Insert_Animation_Id(i, i);
    rt::Dialogs::respond(rt::vbOK, "No position for new animation left.");
    f.Button24Click();
    EXPECT_EQ(rt::Dialogs::Shown().back().title, "Error");
}

TEST_F(IldaPage, RefreshWithoutAnimationsShowsNothing) {
    Add(Ilda("a.ild", 1, 2));
    EXPECT_FALSE(f.Memo_ILDA.Text().empty());
    EXPECT_FALSE(AllBlack());
    f.ComboBox_Anim_ID.SetListIndex(0);
    f.Button_DeleteAnimationClick();
    EXPECT_EQ(f.ComboBox_Anim_ID.ListCount(), 0);
    EXPECT_EQ(f.ComboBox_Anim_Move_ID.ListCount(), 0);
    EXPECT_EQ(f.Memo_ILDA.Text(), "");
    EXPECT_TRUE(AllBlack());
    f.CheckBox_ILDA_Preview_out.SetValue(rt::vbChecked); // refreshes: still nothing to send or show
    EXPECT_EQ(f.Memo_ILDA.Text(), "");
}

TEST_F(IldaPage, AFileThatCannotBeReadGivesTheEmptyPreview) {
    Add(Ilda("a.ild", 1, 3));
    ASSERT_FALSE(f.Memo_ILDA.Text().empty());
    // The path is formed but no file is written. The ID is still inserted, at position 0 with slot
    // 1, and its slot stays at zero frames, so the preview has to cope with a selected animation
    // that has nothing to draw.
    Add(folder_.Path("gone.ild"));
    EXPECT_EQ(Ids(), (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(AnimationSlots[1].frame_count, 0u);
    EXPECT_EQ(f.Memo_ILDA.Text(), "");
    EXPECT_TRUE(AllBlack());
}

TEST_F(IldaPage, TheSettingsHandlerStoresNothingWhileThePageIsRebuilt) {
    Add(Ilda("a.ild", 1, 2));
    Add(Ilda("b.ild", 1, 2));
    // ID 1 is slot 1, ID 2 slot 0.
    AnimationSlots[0].time_per_frame = 50;
    AnimationSlots[0].scan_speed = 30;
    // Bit 0 carries the playback mode and the bits from 2 up the compression mode: 1 | (2 << 2) is
    // 9, which must show as playback index 1 and compression index 2.
    AnimationSlots[0].flags = 1 | (2 << 2);
    // Selecting an ID sets the controls one after another, and each change can call the settings
    // handler. Were it not muted, it would write the controls not yet updated, still showing the
    // other animation's values, into slot 0.
    f.ComboBox_Anim_ID.UserSelectItem(1); // the page is hidden: its lists are used directly
    EXPECT_EQ(AnimationSlots[0].time_per_frame, 50u);
    EXPECT_EQ(AnimationSlots[0].scan_speed, 30u);
    EXPECT_EQ(AnimationSlots[0].flags, 1 | (2 << 2));
    EXPECT_EQ(f.TrackBar_ILDA_Scanspeed.Position(), 30);
    EXPECT_EQ(f.Label_ILDA_Scan_Speed.Caption(), "Scan Speed: 30kpps");
    EXPECT_EQ(f.Label_ILDA_Playback_Speed.Caption(), "Time per Frame: 50ms");
    EXPECT_EQ(f.ComboBox_Compression_Mode.ListIndex(), 2);
    EXPECT_EQ(f.ComboBox_ILDA_Playback_Mode.ListIndex(), 1);
    EXPECT_EQ(AnimationSlots[1].scan_speed, 10u) << "the other slot is untouched";

    // The user's own changes are stored into the selected animation.
    f.TrackBar_ILDA_Scanspeed.UserMove(45);
    EXPECT_EQ(AnimationSlots[0].scan_speed, 45u);
    f.ComboBox_Compression_Mode.UserSelectItem(3);
    // Changing the compression from 2 to 3 turns the flags from 9 into 13; the playback bit must
    // survive the change.
    EXPECT_EQ(AnimationSlots[0].flags, 1 | (3 << 2));
    f.ComboBox_ILDA_Load_Mode.UserSelectItem(1);
    EXPECT_EQ(AnimationLoadModes[0], 1);
    EXPECT_EQ(AnimationSlots[0].frame_count, 1u) << "a new load mode reads nothing again";
    EXPECT_EQ(AnimationSlots[1].scan_speed, 10u);
}

TEST_F(IldaPage, ThePreviewDrawsThePathAndWritesTheSizes) {
    Add(Ilda("a.ild", 2, 1));
    AnimationSlot& s = AnimationSlots[0];
    auto pt = [](uint16_t x, uint16_t y, uint8_t r) {
        NetPoint p;
        p.x = x;
        p.y = y;
        p.red = static_cast<uint16_t>(r * 256);
        return p;
    };
    // The points are put in past the loader, so the frame's count, the slot's total and the global
    // total must be brought into line by hand. Frame 0 keeps its single point, which makes 1 + 3 =
    // 4 points in the slot.
    s.frames[1].points = {pt(0x4000, 0x4000, 255), pt(0xC000, 0x4000, 255), pt(0x8000, 0xC000, 0)};
    s.frames[1].point_count = 3;
    s.total_points = 4;
    s.flags = 1 << 2; // 5-byte points
    Recount_Animation_Points();
    f.DrawFramePreview(0, 1);
    const int w = f.Image1.PixelWidth(), h = f.Image1.PixelHeight();
    // Coordinates 0 to 65535 are scaled to the image with integer division. In an image 400 pixels
    // wide, 0x4000 falls on 16384 * 400 / 65535 = 100 and 0xC000 on 300.
    const int x0 = 0x4000 * w / 65535, x1 = 0xC000 * w / 65535, y0 = 0x4000 * h / 65535;
    const int x2 = 0x8000 * w / 65535, y2 = 0xC000 * h / 65535;
    // Image colours keep red in the lowest byte, so 0x0000FF is full red.
    EXPECT_EQ(f.Image1.Point((x0 + x1) / 2, y0), 0x0000FF) << "red line between the first two points";
    EXPECT_EQ(f.Image1.Point(x2 + 1, y2 + 1), 0x808080) << "a black point shows as a grey dot";
    EXPECT_EQ(f.Image1.Point(x2, y2), 0) << "and breaks the path";
    EXPECT_EQ(f.Image1.Point((x1 + x2) / 2, (y0 + y2) / 2), 0);
    // Frame index 1 is shown as 2/2. At 5 bytes a point, 3 points take 15 bytes and the
    // animation's 4 points take 20.
    EXPECT_EQ(f.Memo_ILDA.Text(),
              "Frame 2/2\r\nFrame Size: 3 points, 15 bytes\r\nAnimation Size: 4 points, 20 bytes\r\n"
              "Animations Total Size: 4 points, 20 bytes\r\n");

    // These two pixels must be black before the marks are switched on; otherwise the checks after
    // the redraw would prove nothing about the marks.
    EXPECT_EQ(f.Image1.Point(x0 - 1, y0 - 1), 0);
    EXPECT_EQ(f.Image1.Point(x0 - 1, y0 + 1), 0);
    f.CheckBox_ILDA_ShowPoints.SetValue(rt::vbChecked);
    f.DrawFramePreview(0, 1);
    EXPECT_EQ(f.Image1.Point(x0 - 1, y0 - 1), 0x0000FF) << "the marks start beside the previous point";
    EXPECT_EQ(f.Image1.Point(x0 - 1, y0 + 1), 0x0000FF);

    // The trackbar counts frames from 1, while DrawFramePreview takes an index from 0.
    f.TrackBar_ILDA_ActFrame.SetPosition(1);
    EXPECT_TRUE(f.Memo_ILDA.Text().starts_with("Frame 1/2\r\n"));
}

TEST_F(IldaPage, ListFileSaveAndLoad) {
    Add(Ilda("a.ild", 2, 3));
    Add(Ilda("b.ild", 1, 1));
    const std::string acf = folder_.Path("list");
    rt::Dialogs::respond(rt::Answer::File(acf));
    f.Button28Click();
    ASSERT_TRUE(fs::exists(acf + ".acf")) << "the default extension is added";
    Reset_Animations();
    f.ILDA_Refresh_Controls();
    rt::Dialogs::respond(rt::Answer::File(acf + ".acf"));
    f.Button27Click();
    // Before saving the order was {1, 0}: b.ild first in slot 1, then a.ild in slot 0. Loading
    // fills the slots in list order, so b.ild is now in slot 0 and a.ild in slot 1.
    EXPECT_EQ(Ids(), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(AnimationSlots[0].frame_count, 1u) << "ID 1 was b.ild";
    EXPECT_EQ(AnimationSlots[1].frame_count, 2u);
    EXPECT_EQ(f.ComboBox_Anim_ID.ListCount(), 2);
    EXPECT_EQ(f.Label_ILDA_Number_of_Frames.Caption(), "Number of Frames: 2") << "the selection stays at ID 2";
    rt::Dialogs::respond(rt::Answer::Cancel());
    f.Button27Click();
    EXPECT_EQ(Ids(), (std::vector<int32_t>{0, 1}));
}

TEST_F(IldaPage, SetupFilesAndSdCardFiles) {
    // The files have 1, 2, 3, 1, ... frames by turns, so neighbouring animations can be told apart
    // by their frame count.
    for (int i = 0; i < 12; ++i) Add(Ilda("a" + std::to_string(i) + ".ild", 1 + i % 3, 2));
    const std::string set = folder_.Path("anim.set");
    rt::Dialogs::respond(rt::Answer::File(set));
    f.Button21Click();
    std::vector<uint8_t> image;
    // Index -1 builds the image of all animations, the content of a setup file. An index from 0
    // up, as used further down, builds the image of a single one for an SD card.
    Build_Animation_Image(image, -1);
    EXPECT_EQ(testing_support::ReadFile(set), std::string(image.begin(), image.end()));

    for (int i = 0; i < 12; ++i) AnimationSlots[static_cast<size_t>(i)].frame_count = 0;
    rt::Dialogs::respond(rt::Answer::File(set));
    f.Button20Click();
    EXPECT_EQ(AnimationSlots[0].frame_count, static_cast<uint32_t>(1 + AnimationIds[0] % 3));

    const std::string damaged = folder_.WriteFile("bad.set", std::string(image.begin(), image.begin() + 900));
    // No saved animation has more than 3 frames, so a 9 that is still there afterwards shows that
    // the refused file changed nothing in this slot.
    AnimationSlots[0].frame_count = 9;
    rt::Dialogs::respond(rt::Answer::File(damaged));
    rt::Dialogs::respond(rt::vbOK, "Damaged setup file");
    f.Button20Click();
    EXPECT_EQ(AnimationSlots[0].frame_count, 9u);

    std::string tooLarge(image.begin(), image.end());
    // One byte over the limit. The valid image stays whole at the front and is padded with zeros,
    // so the size is what gets the file refused.
    tooLarge.resize(kSetupFileArea + 1, '\0');
    rt::Dialogs::respond(rt::Answer::File(folder_.WriteFile("big.set", tooLarge)));
    rt::Dialogs::respond(rt::vbOK, "Setup file too large");
    f.Button20Click();
    EXPECT_EQ(AnimationSlots[0].frame_count, 9u);

    // An image beyond the setup file's area is refused and the old file stays.
    AnimationSlot& big = AnimationSlots[static_cast<size_t>(AnimationIds[0])];
    // The slot is put back after the refused save, because the SD-card files written below are
    // made from the same animations.
    const AnimationSlot kept = big;
    big.frame_count = 32;
    for (AnimationFrame& fr : big.frames) {
        fr.point_count = 1400;
        fr.points.assign(1400, NetPoint{});
    }
    const std::string written = testing_support::ReadFile(set);
    rt::Dialogs::respond(rt::Answer::File(set));
    rt::Dialogs::respond(rt::vbOK, "too large for a setup file");
    f.Button21Click();
    EXPECT_EQ(testing_support::ReadFile(set), written);
    big = kept;

    const std::string sd = folder_.MakeDir("card");
    // Just the folder of the chosen name counts: the files get their own names, and no file called
    // "anything" may appear.
    rt::Dialogs::respond(rt::Answer::File(sd + "/anything"));
    f.Button35Click();
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(sd)) names.push_back(e.path().filename().string());
    // A directory iterator gives its entries in no fixed order, so the names are sorted before
    // they are compared.
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected;
    for (int i = 0; i < 12; ++i) expected.push_back(Sd_Card_File_Name(i));
    EXPECT_EQ(names, expected);
    EXPECT_EQ(expected.back(), "011");
    Build_Animation_Image(image, 4);
    EXPECT_EQ(testing_support::ReadFile(sd + "/004"), std::string(image.begin(), image.end()));

    // The SD-card preview draws the file's first frame; a damaged file says so.
    f.Image1.Line(0, 0, 10, 10, 0x00FF00, gfx::Box::BF);
    rt::Dialogs::respond(rt::Answer::File(sd + "/000"));
    f.Button36Click();
    EXPECT_EQ(f.Image1.Point(5, 5), 0);
    const std::string cut = folder_.WriteFile("cut", testing_support::ReadFile(sd + "/000").substr(0, 30));
    rt::Dialogs::respond(rt::Answer::File(cut));
    rt::Dialogs::respond(rt::vbOK, "Damaged SD card file");
    f.Button36Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
}

// With one interface, which holds handle 1.
class IldaPreviewOutput : public IldaPage {
protected:
    std::vector<emu::EmulatorConfig> Devices() override { return {emu::EmulatorConfig{}}; }
    // Ticks the driver until the interface has shown `count` frames since the start-up's
    // blank frame (false when it shows another number).
    bool Shown(size_t count) {
        for (int i = 0; i < 100 && Frames().size() < count + 1; ++i) {
            net_->ticks().Tick();
            net_->Settle();
        }
        return Frames().size() == count + 1;
    }
    std::vector<emu::DecodedFrame> Frames() { return net_->device(0).FramesShown(); }
};

TEST_F(IldaPreviewOutput, ThePreviewGoesToHandleOneOnlyWhenAsked) {
    ASSERT_EQ(zellforn::Get_Device_Handle(0), 1);
    ASSERT_TRUE(Shown(0));
    ASSERT_EQ(Frames()[0].point_count, 1) << "the start-up's blank frame";
    Add(Ilda("a.ild", 2, 7));
    EXPECT_TRUE(Shown(0)) << "the box is not checked";
    f.CheckBox_ILDA_Preview_out.SetValue(rt::vbChecked);
    ASSERT_TRUE(Shown(1));
    const emu::DecodedFrame frame = net_->device(0).FramesShown().back();
    EXPECT_EQ(frame.point_count, 7);
    // The period is 24000000 divided by the points per second, so 10 kpps gives 2400.
    EXPECT_EQ(frame.point_period, 24000000 / 10000) << "the slot's 10 kpps";

    Add(folder_.Path("gone.ild")); // an empty slot: the blank frame
    ASSERT_TRUE(Shown(2));
    EXPECT_EQ(net_->device(0).FramesShown().back().point_count, 1);
    f.ComboBox_Anim_ID.SetListIndex(0);
    // The first click removes the empty animation and the second a.ild, which works because an
    // entry is still selected after the first deletion.
    f.Button_DeleteAnimationClick();
    f.Button_DeleteAnimationClick();
    ASSERT_EQ(Animation_Id_Count(), 0);
    f.ILDA_Refresh_Controls();
    EXPECT_TRUE(Shown(2)) << "no animation: nothing sent";
}

TEST_F(IldaPage, FrameCSourceGoesToTheMemoAndTheClipboard) {
    f.Button11Click();
    EXPECT_EQ(f.Memo_ILDA.Text(), "") << "no ID selected: nothing";
    Add(Ilda("a.ild", 1, 3));
    f.Button11Click();
    EXPECT_EQ(f.Memo_ILDA.Text(), Frame_C_Source(AnimationSlots[0].frames[0]));
    // Three points at 6 bytes each give the array size of 18.
    EXPECT_TRUE(f.Memo_ILDA.Text().starts_with("const unsigned char Laser_Frame[18] = {\r\n"));
    EXPECT_EQ(rt::Clipboard.GetText(), f.Memo_ILDA.Text());
}

} // namespace
