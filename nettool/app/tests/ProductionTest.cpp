// Production programming against emulated interfaces that really restart (into the boot
// loader, back into the application, unplugged and plugged in again), on the manual clock:
// the steps each interface goes through, its report line, the interfaces left alone, a
// failed page, and an interface that is gone long enough to be forgotten.
#include "nettool/app/tests/NetworkWindowTest.h"
#include "nettool/driver/FirmwareFile.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/ProductionTable.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/driver/WireFormat.h"
#include "nettool/emulator/EmulatedNetwork.h"
#include "platform/forms/App.h"
#include "platform/forms/TestFixture.h"
#include "platform/testing/CurrentFolder.h"
#include "platform/win/ProfileFile.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace zellforn;

namespace {

// Runs the production window over emulated interfaces and compares three views after a tick: the
// status bits in the global AutoProgramTable, the text of the window's memo, and what the emulator
// recorded. SetUp writes production.lff, Load starts the emulators and then the window on that
// file, and Tick carries one timer event through to its finished workers and a fresh memo, so
// nothing is in motion while a test looks. TearDown joins the workers before the network stops.
// The number below is stamped into the image and expected back from the window, the table and the
// flash.
constexpr uint32_t kFileFirmware = 2019112901;

emu::EmulatorConfig NewInterface(uint32_t firmware, int32_t hardware = 3) {
    emu::EmulatorConfig c;
    c.flash_layout = 2;
    c.long_info_reply = true;
    c.restart_until_discovery = true;
    c.bootloader_number = 2018100100;
    c.firmware_number = firmware;
    c.hardware_version = hardware;
    return c;
}

class Production : public zellforn_test::NetworkWindowTest {
protected:
    void SetUp() override {
        win::ClearProfileCache();
        Set_Protocol_Constants(Default_Protocol_Constants());
        // The firmware file: an image that names its own number and carries a data set.
        image_.assign(kFirmwareProgramLength, 0);
        // The term i * 7 repeats every 256 bytes, so i >> 11 is added to make neighbouring
        // 2048-byte blocks differ: byte 0 is 0, byte 2048 is 1. A block written to the wrong place
        // then shows in a comparison.
        for (size_t i = 0; i < image_.size(); ++i) image_[i] = static_cast<uint8_t>(i * 7 + (i >> 11));
        // Must follow the fill, which would overwrite the number.
        Put32(image_.data() + kFirmwareNumberOffset, kFileFirmware);
        const std::vector<uint8_t> file = Build_Firmware_Container(1, image_, 0);
        std::ofstream((dir_ / "production.lff").string(), std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    }
    void TearDown() override {
        if (net_) {
            // The workers talk to the interfaces, so they end while the network still runs. A test
            // that has already reset net_ skips this block.
            Run([&] { f.Join_AutoProgram_Workers(); });
            net_->Stop();
        }
        rt::FormsTest::TearDown();
    }
    void Load(std::vector<emu::EmulatorConfig> configs) {
        ASSERT_NO_FATAL_FAILURE(Start_Network(std::move(configs)));
        Load_Window(f, {"-AUTO_PROGRAM", "-AUTO_PROGRAM_FILE", (dir_ / "production.lff").string()});
        ASSERT_TRUE(f.Timer_AutoProgram.Enabled());
        ASSERT_EQ(f.ProductionFirmwareNumber, kFileFirmware);
    }
    // One production tick, its workers run to their end, and the report of the result.
    void Tick() {
        // The clock moves by ticks only, so the I/O threads stream while a worker waits.
        net_->Run_Ticking([&] {
            // The handler is called directly and its workers are joined before the memo is
            // written; otherwise the report could show a step half done. The connected count in
            // the report is whatever the test put into connected_.
            f.Timer_AutoProgram.OnTimer();
            f.Join_AutoProgram_Workers();
            f.Update_AutoProgram_Memo(connected_);
            return 0;
        });
    }
    uint32_t Status(int entry = 0) { return AutoProgramTable[static_cast<size_t>(entry)].status.load(); }
    // Finds the report line by the entry's identity, not by its position in the memo, and returns
    // an empty string if the interface is not listed. The head is 35 characters long (7 + 26 + 2),
    // hence the substr(35) in the tests; on an empty line that call throws and the test fails.
    std::string Line(int entry = 0) {
        const std::string memo = f.Memo_AutoProgram.Text();
        const auto& id = AutoProgramTable[static_cast<size_t>(entry)].identity;
        char head[64];
        std::snprintf(head, sizeof head, "Device %08X-%08X-%08X: ", id[0], id[1], id[2]);
        const size_t at = memo.find(head);
        if (at == std::string::npos) return {};
        return memo.substr(at, memo.find("\r\n", at) - at);
    }
    size_t Count(uint16_t sub_command, size_t device = 0) {
        size_t n = 0;
        for (const auto& r : net_->device(device).FlashRequests()) n += r.sub_command == sub_command;
        return n;
    }

    TForm1 f;
    testing_support::CurrentFolder folder_{"zellforn-production"};
    // Refers into folder_, so it has to be declared after it.
    const fs::path& dir_ = folder_.Dir();
    std::vector<uint8_t> image_;
    int connected_ = 1;
};

TEST_F(Production, ANewInterfaceGoesThroughEveryStepToSuccessAlsoWithTheFilesFirmware) {
    struct Case {
        uint32_t firmware;
        int32_t hardware;
    };
    // Older firmware, and the file's own (programmed once all the same); sampling hardware
    // gets its test mode, other hardware the test figure.
    for (const Case& c : {Case{2018100101, 3}, Case{kFileFirmware, 1}}) {
        SCOPED_TRACE(c.firmware);
        Load({NewInterface(c.firmware, c.hardware)});
        emu::DeviceEmulator& device = net_->device(0);
        // Without this the emulated flash reports level 1 from the start and the second tick would
        // go straight to step 3.
        device.SetReadProtection(0xAA); // level 0: protection is set on the way

        Tick(); // step 1: into the boot loader
        EXPECT_EQ(Status(), kApStep1Done | kApReopen);
        // The target is first set one above the installed number: 2018100101 gives 2018100102, and
        // the file's own 2019112901 gives 2019112902. An interface that already has the file's
        // firmware is therefore still short of its target and gets programmed. Step 3 then sets
        // the target to the file's number.
        EXPECT_EQ(AutoProgramTable[0].target_firmware_number, c.firmware + 1);
        EXPECT_FALSE(device.InApplication());
        char head[64];
        std::snprintf(head, sizeof head, "Device %08X-%08X-%08X: Step 1. ", 0x11223344u, 0x55667788u, 0x99AABBCCu);
        EXPECT_EQ(Line(), head);
        EXPECT_TRUE(f.Memo_AutoProgram.Text().starts_with(
            "Firmware to be flashed: 2019112901\r\nConnected devices:1, Unprogrammed devices:0, Opened devices:1\r\n\r\n"))
            << f.Memo_AutoProgram.Text();

        Tick(); // step 2: read-out protection
        EXPECT_EQ(Status(), kApStep2Done | kApReopen);
        EXPECT_EQ(device.ReadProtection(), 0x55);
        EXPECT_EQ(Count(2), 0u) << "nothing erased yet";

        Tick(); // step 3: programming, then back into the application
        EXPECT_EQ(Status(), kApStep3Running | kApProgrammed | kApReopen);
        EXPECT_EQ(AutoProgramTable[0].target_firmware_number, kFileFirmware);
        EXPECT_TRUE(device.InApplication());
        EXPECT_EQ(device.FirmwareNumber(), kFileFirmware);
        EXPECT_EQ(Count(2), 6u) << "pages 2 to 7";
        // The image in flash, its data set stamped and copied to the end of the program.
        std::vector<uint8_t> flash(kFirmwareProgramLength);
        ASSERT_TRUE(device.ReadMemory(kDefaultLoadAddress, flash.data(), flash.size()));
        // The comparison with the image stops at 0x18000 because the 0x800 bytes from there on are
        // the data set, which is stamped on the way and no longer equals the file. That block is
        // checked against its copy at 0x77800 instead.
        EXPECT_TRUE(std::equal(flash.begin(), flash.begin() + 0x18000, image_.begin()));
        EXPECT_TRUE(std::equal(flash.begin() + 0x18000, flash.begin() + 0x18800, flash.begin() + 0x77800));
        EXPECT_EQ(Line().substr(35), "Step 3. ");

        Tick(); // the test
        // An exact comparison, so it also proves that the running and reopen bits of step 3 are
        // gone.
        EXPECT_EQ(Status(), kApSdCardPassed | kApProgrammed | kApFinished);
        EXPECT_EQ(Line().substr(35), "FINISHED WITH SUCCESS!");
        if (c.hardware == 3) {
            const auto records = device.ControlRecords();
            ASSERT_GE(records.size(), 2u);
            ControlRecord mode, test;
            mode.set_values[3] = 13;
            test.set_values[0] = test.set_values[1] = 0x201;
            test.actions[2] = 14;
            // The order matters: the mode record has to arrive before the test record, and nothing
            // may follow the two.
            EXPECT_EQ(records[records.size() - 2], mode);
            EXPECT_EQ(records.back(), test);
        } else {
            // Other frames may have been shown as well, so one match is enough. At 25,000 points
            // per second the expected period is 28000000 / 25000 = 1120.
            bool shown = false;
            for (const emu::DecodedFrame& frame : device.FramesShown())
                shown |= frame.points.size() == kTestFigurePoints && frame.point_period == 28000000 / kTestFigureRate;
            EXPECT_TRUE(shown) << "the 1943-point figure at 25,000 points per second";
        }

        // Finished: the next sightings start nothing more.
        const size_t requests = device.Requests().size();
        Tick();
        EXPECT_EQ(device.Requests().size(), requests);
        EXPECT_EQ(Line().substr(35), "FINISHED WITH SUCCESS!");
        // The loop uses the same window and net_ again, so a pass takes them down itself, in the
        // order TearDown uses. The reset also keeps TearDown from stopping the network a second
        // time.
        Run([&] { f.Join_AutoProgram_Workers(); });
        net_->Stop();
        net_.reset();
        f.Unload();
    }
}

TEST_F(Production, DipSwitchesNotOffOrNoCardFinishWithError) {
    emu::EmulatorConfig dip = NewInterface(2018100101);
    dip.dip_switches = 5;
    emu::EmulatorConfig no_card = NewInterface(2018100101);
    no_card.sd_card_present = false;
    // Table entries and report lines go by identity, so two interfaces with the same one could not
    // be told apart.
    no_card.identity[0] ^= 1;
    connected_ = 2;
    Load({dip, no_card});
    for (int i = 0; i < 4; ++i) Tick();
    // The order of the entries in the table is not taken for granted: the identity tells which of
    // the two is the DIP switch case, and 1 - dip_entry is the other.
    const int dip_entry = AutoProgramTable[0].identity == dip.identity ? 0 : 1;
    EXPECT_EQ(Line(dip_entry).substr(35), "ERROR:DIP switches not OFF! FINISHED WITH ERROR!");
    EXPECT_EQ(Line(1 - dip_entry).substr(35), "ERROR:No SD-Card! FINISHED WITH ERROR!");
    EXPECT_EQ(Status(1 - dip_entry) & (kApSdCardPassed | kApSdCardFailed), 0u) << "no card, no card check";
}

TEST_F(Production, AnInterfaceGoneFor20TicksIsDroppedAndStartsAgainAtStep1) {
    Load({NewInterface(2018100101)});
    for (int i = 0; i < 4; ++i) Tick();
    ASSERT_NE(Status() & kApFinished, 0u);
    net_->device(0).Unplug();
    connected_ = 0;
    for (int i = 0; i < 19; ++i) Tick();
    // The last sighting left the countdown at 20. After 19 ticks without the interface 1 is left
    // and its line is still shown; the twentieth tick frees the entry.
    EXPECT_EQ(AutoProgramTable[0].countdown, 1);
    EXPECT_NE(Line(), "");
    Tick();
    EXPECT_TRUE(AutoProgramTable[0].Free());
    EXPECT_EQ(f.Memo_AutoProgram.Text(),
              "Firmware to be flashed: 2019112901\r\nConnected devices:0, Unprogrammed devices:0, Opened devices:0\r\n\r\n");

    // Plugged in again it is a new interface: programmed once more, from step 1.
    net_->device(0).PowerUp();
    connected_ = 1;
    Tick();
    EXPECT_EQ(Status(), kApStep1Done | kApReopen);
    // The first run left the file's firmware in the flash and unplugging does not erase it, so the
    // new target is 2019112901 + 1.
    EXPECT_EQ(AutoProgramTable[0].target_firmware_number, kFileFirmware + 1);
    EXPECT_EQ(Line().substr(35), "Step 1. ");
}

TEST_F(Production, UnknownBootLoadersAndPagedFlashAreLeftAloneAndNotListed) {
    emu::EmulatorConfig old_loader = NewInterface(2018100101);
    // With no application this interface stays in its boot loader, so the loader's number, older
    // than the one in NewInterface, is what rules it out.
    old_loader.application = false;
    old_loader.bootloader_number = 2016081100;
    emu::EmulatorConfig paged = NewInterface(2018100101);
    paged.flash_layout = 1;
    paged.long_info_reply = false;
    paged.identity[0] ^= 1;
    connected_ = 2;
    Load({old_loader, paged});
    Tick();
    Tick();
    EXPECT_EQ(f.Memo_AutoProgram.Text(),
              "Firmware to be flashed: 2019112901\r\nConnected devices:2, Unprogrammed devices:0, Opened devices:0\r\n\r\n");
    for (size_t d = 0; d < 2; ++d) {
        EXPECT_TRUE(net_->device(d).FlashRequests().empty()) << d;
        EXPECT_TRUE(AutoProgramTable[d].Free()) << d;
    }
    // Both are still where they started, one in the boot loader and one in the application: being
    // left alone also means not being restarted.
    EXPECT_FALSE(net_->device(0).InApplication());
    EXPECT_TRUE(net_->device(1).InApplication());
}

TEST_F(Production, APageThatReadsBackWrongFailsTheStepWhichIsTriedAgain) {
    Load({NewInterface(2018100101)});
    // One byte of the last page keeps whatever is written to it inverted.
    net_->device(0).SetWrongBytes({kDefaultLoadAddress + 0x70000 + 5});
    Tick(); // step 1
    Tick(); // step 3 (the emulated flash reports level 1 already)
    EXPECT_EQ(Status(), kApStep3Running | kApReopen) << "not programmed";
    EXPECT_FALSE(net_->device(0).InApplication());
    EXPECT_EQ(AutoProgramTable[0].target_firmware_number, 2018100102u);
    const size_t erased = Count(2);
    EXPECT_EQ(erased, 6u);
    Tick(); // the same step again
    // The retry erases all six pages again, 12 in total, rather than only the one that failed.
    EXPECT_EQ(Count(2), 2 * erased);
    EXPECT_EQ(Status() & kApProgrammed, 0u);
}

TEST(ProductionFigure, The1943PointTestFigureDecodesFromItsSixByteEntries) {
    const std::vector<uint8_t>& table = Production_Test_Figure_Table();
    // Has to hold before the loop, which indexes the table through a bare pointer.
    ASSERT_EQ(table.size(), kTestFigurePoints * 6);
    const std::vector<NetPoint> points = Production_Test_Figure();
    ASSERT_EQ(points.size(), kTestFigurePoints);
    bool red = false, green = false, blue = false;
    for (size_t i = 0; i < points.size(); ++i) {
        const uint8_t* e = table.data() + 6 * i;
        const NetPoint& p = points[i];
        // The third byte holds the high four bits of both coordinates, X in the low half and Y in
        // the high half. Bytes 34 56 12 (hex) give x = 0x234 * 16 = 0x2340 and y = 0x156 * 16 =
        // 0x1560.
        EXPECT_EQ(p.x, ((e[2] & 0x0F) * 256 + e[0]) * 16) << i;
        EXPECT_EQ(p.y, ((e[2] >> 4) * 256 + e[1]) * 16) << i;
        EXPECT_EQ(p.red, e[3] * 256) << i;
        EXPECT_EQ(p.green, e[4] * 256) << i;
        EXPECT_EQ(p.blue, e[5] * 256) << i;
        EXPECT_EQ(p.intensity | p.user1 | p.user2 | p.spare0 | p.spare1, 0) << i;
        red |= e[3] == 255;
        green |= e[4] == 255;
        // Blue is only asked to come above 250, while red and green must reach 255.
        blue |= e[5] > 250;
    }
    EXPECT_TRUE(red && green && blue) << "every colour reaches its end";
}

TEST_F(Production, TheProtectionChoiceIsColouredOnly) {
    Load({});
    struct Case {
        int index;
        int32_t colour;
    };
    // The colours are in Windows order, blue-green-red: red for index 2, yellow for 1, white for
    // 0.
    for (const Case& c : {Case{2, 0x0000FF}, Case{1, 0x00FFFF}, Case{0, 0xFFFFFF}}) {
        f.ComboBox_AP_ROP.SetListIndex(c.index);
        f.ComboBox_AP_ROPChange();
        EXPECT_EQ(f.ComboBox_AP_ROP.BackColor(), c.colour) << c.index;
    }
}

} // namespace
