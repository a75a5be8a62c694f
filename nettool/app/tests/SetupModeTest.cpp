// The Setup Mode page against emulated interfaces: the setup block read, written and restored
// around setup mode, Save, Reset and the caption double-clicks, the preview, the control
// channels' DMX frame and "Enable Output".
#include "nettool/app/tests/NetworkWindowTest.h"
#include "nettool/driver/DevicePackets.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/emulator/EmulatedNetwork.h"
#include "nettool/workshop/SetupPreview.h"
#include "platform/forms/App.h"
#include "platform/forms/Input.h"
#include "platform/forms/TestFixture.h"
#include "platform/testing/CurrentFolder.h"
#include "platform/win/ProfileFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>

namespace fs = std::filesystem;
using namespace zellforn;

namespace {

using Block = std::array<uint8_t, 64>;

// A device block whose rotation, shift X and shift Y differ from the page's design positions
// (0, 128, 128) and whose bytes 16 to 63 the page must carry through untouched.
Block Device_Block() {
    Block b{5, 0, 100, 140, 0, 0, 128, 128, 128, 128, 0, 0, 0, 0, 0, 0};
    for (size_t i = 16; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i * 7 + 3);
    return b;
}

emu::EmulatorConfig Setup_Capable() {
    emu::EmulatorConfig c;
    c.firmware_number = 2020010101; // newer than the first firmware with setup mode
    return c;
}

ControlRecord On_Record() {
    ControlRecord r;
    r.set_values[3] = 2;
    r.actions[7] = 3;
    return r;
}

ControlRecord Off_Record() {
    ControlRecord r;
    r.flags = 1;
    r.set_values[3] = 65535;
    r.actions[7] = 65;
    return r;
}

class SetupMode : public zellforn_test::NetworkWindowTest {
protected:
    void SetUp() override { win::ClearProfileCache(); }
    void TearDown() override {
        if (net_) net_->Stop();
        OpenDeviceCount = 0;
        rt::FormsTest::TearDown();
    }
    void Load(size_t devices = 1) {
        ASSERT_NO_FATAL_FAILURE(Start_Network(std::vector<emu::EmulatorConfig>(devices, Setup_Capable())));
        for (size_t i = 0; i < devices; ++i) net_->device(i).SetSetupValues(Device_Block());
        Load_Window(f);
        Select(0);
        for (size_t i = 0; i < devices; ++i) net_->device(i).ClearRequests();
    }
    void Select(int index) { Select_Device(f, index); }
    // The setup and control requests a device received, in order.
    std::vector<std::string> Exchanges(size_t device = 0) {
        std::vector<std::string> out;
        for (const emu::RequestRecord& r : net_->device(device).Requests()) {
            if (r.command == Command_Control) out.push_back("control");
            else if (r.command == Command_Setup)
                out.push_back(r.argument == 1 ? "save" : r.argument == 2 ? "read" : r.argument == 3 ? "write" : "?");
        }
        return out;
    }
    std::vector<std::string> Repeat(std::vector<std::string> head, const char* what, size_t n,
                                    std::vector<std::string> tail = {}) {
        head.insert(head.end(), n, what);
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    }
    Block Held(size_t device = 0) { return net_->device(device).SetupValues(); }
    // Shows the window on the Setup Mode page's sub-page `sheet`, so a user can click there.
    void Show(rt::TabSheet& sheet) {
        f.Show();
        f.PageControl.SetActivePage(f.TabSheet_SetupMode);
        f.PageControl_SetupMode.SetActivePage(sheet);
    }

    TForm1 f;
    testing_support::CurrentFolder folder_{"zellforn-setup"};
};

TEST_F(SetupMode, EnteringReadsTheBlockWritesItPerMovedTrackbarAndSwitchesSetupModeOn) {
    Load();
    const size_t records = net_->device(0).ControlRecords().size();
    Run([&] { f.EnterSetupMode(0); });
    // Rotation, Shift X and Shift Y move; every write carries the whole block as read.
    EXPECT_EQ(Exchanges(), Repeat({"read"}, "write", 3, {"control"}));
    EXPECT_EQ(Held(), Device_Block());
    EXPECT_EQ(net_->device(0).ControlRecords().size(), records + 1);
    EXPECT_EQ(net_->device(0).ControlRecords().back(), On_Record());
    // Each trackbar shows its own byte, and the labels follow.
    EXPECT_EQ(f.TrackBar_SM_Rotation.Position(), 5);
    EXPECT_EQ(f.TrackBar_SM_ShiftX.Position(), 100);
    EXPECT_EQ(f.TrackBar_SM_ShiftY.Position(), 140);
    EXPECT_EQ(f.Label_SM_Rotation.Caption(), "005");
    EXPECT_EQ(f.Label_SM_ShiftX.Caption(), "100");
    EXPECT_EQ(f.Label_SM_ShiftY.Caption(), "140");
    EXPECT_EQ(f.Label_SM_PincX.Caption(), "128");
    EXPECT_EQ(f.SetupValuesBackup, Device_Block());

    // A later change of one trackbar keeps both shifts.
    Run([&] { f.TrackBar_SM_SizeY.SetPosition(9); });
    Block expected = Device_Block();
    expected[5] = 9;
    EXPECT_EQ(Held(), expected);
}

TEST_F(SetupMode, ShiftXMovesSendTheBlockAndLeavingRestoresTheBlockAsRead) {
    Load();
    Run([&] { f.EnterSetupMode(0); });
    net_->device(0).ClearRequests();
    Block moved = Device_Block();
    for (int position : {90, 91, 250}) {
        Run([&] { f.TrackBar_SM_ShiftX.SetPosition(position); });
        moved[2] = static_cast<uint8_t>(position);
        EXPECT_EQ(Held(), moved) << position;
    }
    EXPECT_EQ(f.Label_SM_ShiftX.Caption(), "250");
    EXPECT_EQ(Exchanges(), Repeat({}, "write", 3));

    net_->device(0).ClearRequests();
    Run([&] { f.LeaveSetupMode(0); });
    EXPECT_EQ(Exchanges(), (std::vector<std::string>{"write", "control"}));
    EXPECT_EQ(Held(), Device_Block());
    EXPECT_EQ(net_->device(0).ControlRecords().back(), Off_Record());

    // Left once, left for good: a second leave writes nothing.
    net_->device(0).ClearRequests();
    Run([&] { f.LeaveSetupMode(0); });
    EXPECT_TRUE(Exchanges().empty());
}

TEST_F(SetupMode, SaveMakesTheEditedBlockTheOneLeavingWrites) {
    Load();
    Show(f.TabSheet_SetupValues);
    Run([&] { f.EnterSetupMode(0); });
    Run([&] { f.TrackBar_SM_ShiftX.SetPosition(90); });
    Block saved = Device_Block();
    saved[2] = 90;

    // A save the device does not answer keeps the block leaving restores.
    net_->device(0).SetSilent(true);
    Run([&] { ASSERT_TRUE(rt::input::Click(f.Button31)); });
    net_->device(0).SetSilent(false);
    EXPECT_EQ(f.SetupValuesBackup, Device_Block());

    net_->device(0).ClearRequests();
    Run([&] { ASSERT_TRUE(rt::input::Click(f.Button31)); });
    EXPECT_EQ(Exchanges(), std::vector<std::string>{"save"});
    Run([&] { f.TrackBar_SM_SizeX.SetPosition(30); });
    Run([&] { f.LeaveSetupMode(0); });
    EXPECT_EQ(Held(), saved) << "the saved block, not the one read and not the unsaved size";
}

TEST_F(SetupMode, ResetAndCaptionDoubleClicksRestoreDefaultsAndKeepTheDeviceBytes) {
    Load();
    Block edited = Device_Block();
    edited[6] = 10;  // pincushion X
    edited[13] = 77; // safety zone
    net_->device(0).SetSetupValues(edited);
    Show(f.TabSheet_SetupValues);
    Run([&] { f.EnterSetupMode(0); });

    // One caption: its byte alone, one write.
    net_->device(0).ClearRequests();
    Run([&] { ASSERT_TRUE(rt::input::DoubleClick(f.Label_SM_Caption(13))); });
    Block expected = edited;
    expected[13] = 0;
    EXPECT_EQ(Held(), expected);
    EXPECT_EQ(f.Label_SM_SafetyZone.Caption(), "000");
    EXPECT_EQ(Exchanges(), std::vector<std::string>{"write"});

    // Reset: rotation, both shifts and pincushion X move back, four writes of the final block.
    net_->device(0).ClearRequests();
    Run([&] { ASSERT_TRUE(rt::input::Click(f.Button34)); });
    Block reset = Device_Block();
    const uint8_t defaults[16] = {0, 0, 128, 128, 0, 0, 128, 128, 128, 128, 0, 0, 0, 0, 0, 0};
    std::copy(std::begin(defaults), std::end(defaults), reset.begin());
    EXPECT_EQ(Held(), reset);
    EXPECT_EQ(Exchanges(), Repeat({}, "write", 4));

    // Nothing left to move: nothing sent.
    net_->device(0).ClearRequests();
    Run([&] { ASSERT_TRUE(rt::input::Click(f.Button34)); });
    EXPECT_TRUE(Exchanges().empty());
}

TEST_F(SetupMode, SwitchingDevicesOnThePageMovesSetupMode) {
    Load(2);
    Block second = Device_Block();
    second[2] = 60;
    second[40] = 1;
    net_->device(1).SetSetupValues(second);
    f.PageControl.SetActivePage(f.TabSheet_SetupMode);
    ASSERT_EQ(f.PageControl.ActivePage(), &f.TabSheet_SetupMode);
    Run([&] { f.EnterSetupMode(0); });
    Run([&] { f.TrackBar_SM_ShiftY.SetPosition(3); });
    net_->device(0).ClearRequests();
    net_->device(1).ClearRequests();

    Select(1);
    EXPECT_EQ(Exchanges(0), (std::vector<std::string>{"write", "control"}));
    EXPECT_EQ(Held(0), Device_Block());
    EXPECT_EQ(net_->device(0).ControlRecords().back(), Off_Record());
    // The second device's block: shift X and shift Y move (from 100 and 3), its own bytes kept.
    EXPECT_EQ(Exchanges(1), Repeat({"read"}, "write", 2, {"control"}));
    EXPECT_EQ(Held(1), second);
    EXPECT_EQ(net_->device(1).ControlRecords().back(), On_Record());
    EXPECT_EQ(f.SetupValuesBackup, second);
}

TEST_F(SetupMode, AFailedReadLeavesTheDeviceAlone) {
    Load(2);
    Run([&] { f.EnterSetupMode(0); });
    Run([&] { f.LeaveSetupMode(0); });
    net_->device(1).ClearRequests();

    // Every attempt of the read goes unanswered; the device answers again afterwards.
    Select(1);
    // The read goes unanswered; the device listens again for all that follows.
    net_->device(1).SetSilent(true);
    Run([&] { f.EnterSetupMode(1); });
    net_->device(1).SetSilent(false);
    net_->device(1).ClearRequests();
    const size_t records = net_->device(1).ControlRecords().size();
    ASSERT_EQ(f.SetupModeSlot, -1);
    EXPECT_FALSE(f.TrackBar_SM_ShiftX.Enabled());
    EXPECT_FALSE(f.Button31.Enabled());
    Run([&] {
        f.TrackBar_SM_ShiftX.SetPosition(17); // by code, as nobody can drag a disabled bar
        f.Button31Click();
        f.Button34Click();
        f.LeaveSetupMode(1);
    });
    EXPECT_TRUE(Exchanges(1).empty());
    EXPECT_EQ(net_->device(1).ControlRecords().size(), records);
    EXPECT_EQ(Held(1), Device_Block());

    // A good read later makes the page usable again.
    Run([&] { f.EnterSetupMode(1); });
    EXPECT_TRUE(f.TrackBar_SM_ShiftX.Enabled());
    EXPECT_EQ(net_->device(1).ControlRecords().size(), records + 1);
    EXPECT_EQ(net_->device(1).ControlRecords().back(), On_Record());
}

TEST_F(SetupMode, PreviewShowsTheGridAndTheMarkWhereTheBlockPutsThem) {
    Load();
    struct Case {
        const char* what;
        std::vector<std::pair<int, uint8_t>> bytes;
        int mark_x, mark_y, free_x, free_y; // a mark pixel, and the opposite corner's
    };
    const Case cases[] = {{"defaults", {{0, 0}, {2, 128}, {3, 128}}, 6, 222, 6, 6},
                          {"quarter turn", {{0, 64}, {2, 128}, {3, 128}}, 6, 6, 6, 222}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Block b{};
        std::copy(kSetupDefaults.begin(), kSetupDefaults.end(), b.begin());
        for (auto [i, v] : c.bytes) b[static_cast<size_t>(i)] = v;
        net_->device(0).SetSetupValues(b);
        Run([&] { f.EnterSetupMode(0); });
        EXPECT_EQ(f.Image2.PixelWidth(), 228);
        EXPECT_EQ(f.Image2.Point(c.mark_x, c.mark_y), 0xFFFFFF);
        EXPECT_EQ(f.Image2.Point(c.free_x, c.free_y), 0x000000);
        // The undistorted grid fills the picture, in white, and exactly the model's dots are lit.
        std::vector<PreviewDot> dots;
        Setup_Preview_Dots(b.data(), 228, 228, dots);
        size_t lit = 0;
        int left = 228, right = -1, top = 228, bottom = -1;
        for (int y = 0; y < 228; ++y)
            for (int x = 0; x < 228; ++x) {
                const int32_t p = f.Image2.Point(x, y);
                if (p == 0) continue;
                EXPECT_EQ(p, 0xFFFFFF) << x << "," << y;
                ++lit;
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
            }
        EXPECT_EQ(std::tuple(left, top, right, bottom), std::tuple(3, 3, 225, 225));
        std::sort(dots.begin(), dots.end(), [](auto& a, auto& b) { return std::pair{a.x, a.y} < std::pair{b.x, b.y}; });
        dots.erase(std::unique(dots.begin(), dots.end(), [](auto& a, auto& b) { return a.x == b.x && a.y == b.y; }),
                   dots.end());
        EXPECT_EQ(lit, dots.size());
        Run([&] { f.LeaveSetupMode(0); });
    }

    // Safety zone 32 with intensity 200: the upper half dims to 54, the lower stays white.
    Run([&] { f.EnterSetupMode(0); });
    Run([&] {
        f.TrackBar_SM_SafetyZone.SetPosition(32);
        f.TrackBar_SM_SafetyLimit.SetPosition(200);
    });
    size_t dim = 0, bright = 0;
    for (int y = 0; y < 228; ++y)
        for (int x = 0; x < 228; ++x) {
            const int32_t p = f.Image2.Point(x, y);
            if (p == 0 || y == 114) continue; // the middle row holds points just above and below 0
            // The outer lines lie a hair outside the square (the sine's peak is 32769).
            const bool outside = y < 114 || x == 3 || x == 225 || y == 225;
            EXPECT_EQ(p, outside ? 0x363636 : 0xFFFFFF) << x << "," << y;
            ++(outside ? dim : bright);
        }
    EXPECT_GT(dim, 300u);
    EXPECT_GT(bright, 200u);
}

// The driver's call trace records every DMX frame handed to it (the I/O thread sends only
// the latest), so the test sees each frame a handler sent.
std::vector<std::vector<uint8_t>> Traced_Dmx_Frames(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto word = [&](size_t at) {
        return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
    };
    std::vector<std::vector<uint8_t>> frames;
    for (size_t at = 0; at + 40 <= bytes.size();) {
        const uint32_t code = word(at + 12), length = word(at + 36);
        if (at + 40 + length > bytes.size()) break;
        if (code == 15) frames.emplace_back(bytes.begin() + static_cast<long>(at + 40), bytes.begin() + static_cast<long>(at + 40 + length));
        at += 40 + length;
    }
    return frames;
}

TEST_F(SetupMode, ControlChannelsGoOutAsOneFrameAndEnableOutputCentresTheFirstAnimation) {
    std::ofstream("netdbg.ini") << "[Global]\r\nFN=trace.bin\r\n";
    Load();
    Show(f.TabSheet_ManualDmx);
    const size_t before = Traced_Dmx_Frames("trace.bin").size();
    // The frames traced since the page was shown.
    auto since_shown = [&] {
        auto all = Traced_Dmx_Frames("trace.bin");
        all.erase(all.begin(), all.begin() + static_cast<long>(std::min(before, all.size())));
        return all;
    };
    Run([&] { f.TrackBar_PM_BalanceB.SetPosition(7); });
    auto frames = since_shown();
    ASSERT_EQ(frames.size(), 1u);
    std::vector<uint8_t> expected(513, 0);
    expected[23] = 7;
    EXPECT_EQ(frames[0], expected);
    EXPECT_EQ(f.Label_PM_Value(23).Caption(), "007");
    EXPECT_EQ(f.Label_PM_Value(1).Caption(), "000");

    Run([&] { ASSERT_TRUE(rt::input::Click(f.Button40)); });
    frames = since_shown();
    // Brightness, Shift X, Shift Y and Animation 0 -> 1 change; Animation -> 0 does not.
    ASSERT_EQ(frames.size(), 5u);
    expected[1] = 255;
    expected[2] = 1;
    expected[4] = 128;
    expected[6] = 128;
    EXPECT_EQ(frames.back(), expected);
    EXPECT_EQ(frames[1][1], 255);
    EXPECT_EQ(frames[1][4], 0);
    EXPECT_EQ(f.Label_PM_Value(1).Caption(), "255");
    EXPECT_EQ(f.Label_PM_Value(2).Caption(), "001");

    // A second press: only the animation moves (to 0 and back), two frames.
    Run([&] { ASSERT_TRUE(rt::input::Click(f.Button40)); });
    frames = since_shown();
    ASSERT_EQ(frames.size(), 7u);
    EXPECT_EQ(frames[5][2], 0);
    EXPECT_EQ(frames[6], expected);
}

TEST_F(SetupMode, WithoutAUsableDeviceTheHandlersDoNothing) {
    Load();
    net_->device(0).ClearRequests();
    Run([&] {
        f.ComboBox_SelectDevice.SetListIndex(-1);
        f.TrackBar_SM_ShiftX.SetPosition(3);
        f.TrackBar_PM_Brightness.SetPosition(9);
        f.EnterSetupMode(-1);
        f.LeaveSetupMode(-1);
    });
    EXPECT_TRUE(Exchanges().empty());
    EXPECT_EQ(f.Label_SM_ShiftX.Caption(), "128");
    EXPECT_EQ(f.Label_PM_Value(1).Caption(), "000");
}

} // namespace
