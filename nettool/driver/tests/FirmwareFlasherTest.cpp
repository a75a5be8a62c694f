// The flasher against a sectored emulated interface that restarts on every mode switch, on
// the manual clock: the boot loader is seen only when the watchdog has closed the silent
// device and reopened it under its handle. Data-set writes, their page order, the unchanged
// case, a failure half way, refusals before anything is sent, and a firmware image.
#include "nettool/driver/DataSet.h"
#include "nettool/driver/DataSetStorage.h"
#include "nettool/driver/DriverControl.h"
#include "nettool/driver/FirmwareFile.h"
#include "nettool/driver/FirmwareFlasher.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/driver/WireFormat.h"
#include "nettool/emulator/CommandLine.h"
#include "nettool/emulator/EmulatedNetwork.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace zellforn;

namespace {

emu::EmulatorConfig Sectored(uint32_t counter_a, uint32_t counter_b) {
    emu::EmulatorConfig c;
    c.flash_layout = 2;
    c.long_info_reply = true;
    c.restart_until_discovery = true;
    c.firmware_number = 2019112901;
    c.data_set_a = {emu::DataSetState::Valid, counter_a};
    c.data_set_b = {emu::DataSetState::Valid, counter_b};
    return c;
}

class Flasher : public ::testing::Test {
protected:
    void TearDown() override {
        if (net_) net_->Stop();
    }
    int32_t Start(const emu::EmulatorConfig& config) {
        Set_Protocol_Constants(Default_Protocol_Constants());
        net_ = std::make_unique<emu::EmulatedNetwork>(std::vector<emu::EmulatorConfig>{config}, 1);
        EXPECT_TRUE(net_->Start());
        const DeviceInfo info = net_->Info(0);
        const int32_t h = net_->Run([&] { return ZF_Open_Device(&info, 0); });
        EXPECT_TRUE(net_->Settle_Watchdog());
        ui_.set_memo = [this](const std::string& t) { memo_ = t; };
        ui_.message_box = [this](const std::string& text, const std::string& title) { boxes_.push_back(title + ": " + text); };
        ui_.terminate = [this] { ++terminations_; };
        return h;
    }
    NetDevice& d() { return NetDevices[0]; }
    emu::DeviceEmulator& device() { return net_->device(0); }
    int Store(int32_t handle, uint8_t* data_set, Flash_Report& report) {
        return net_->Run([&] { return Flash_Firmware(handle, nullptr, 0, 0, 0, data_set, kFlashDataSetWrite, ui_, &report); });
    }
    std::vector<uint32_t> Erased_Sectors() {
        std::vector<uint32_t> out;
        for (const auto& r : device().FlashRequests())
            if (r.sub_command == 2) out.push_back(r.b / 8);
        return out;
    }
    size_t Mode_Switches() {
        size_t n = 0;
        for (const auto& r : device().FlashRequests()) n += r.sub_command == 5;
        return n;
    }

    std::unique_ptr<emu::EmulatedNetwork> net_;
    Flash_Ui ui_;
    std::string memo_;
    std::vector<std::string> boxes_;
    int terminations_ = 0;
};

TEST_F(Flasher, StoringADataSetRewritesTheOlderCopyFirstThroughTheWatchdogsReopen) {
    struct Case {
        uint32_t counter_a, counter_b;
        std::vector<uint32_t> order;
    };
    for (const Case& c : {Case{5, 4, {7, 5}}, Case{4, 5, {5, 7}}}) {
        const int32_t h = Start(Sectored(c.counter_a, c.counter_b));
        ASSERT_EQ(h, 1);
        ASSERT_NE(d().data_set_status & 3, 0);
        std::array<uint8_t, 2048> ds;
        std::memcpy(ds.data(), d().NVMY_Data.data(), 2048);
        Set_Data_Set_Text(reinterpret_cast<char*>(ds.data() + 304), 32, "Stage left");
        const uint32_t chosen = Get32(ds.data() + 8);
        const size_t infos_before = device().Requests().size();
        Flash_Report report;
        EXPECT_EQ(Store(h, ds.data(), report), Flash_Done) << memo_;
        EXPECT_EQ(Erased_Sectors(), c.order);
        EXPECT_EQ(Mode_Switches(), 2u) << "into the boot loader and back";
        EXPECT_TRUE(device().InApplication());
        // Both copies now hold the stamped data set with the next store counter.
        EXPECT_EQ(Get32(ds.data() + 8), chosen + 1);
        EXPECT_EQ(Check_Data_Set(ds.data()), 0);
        for (int copy = 0; copy < 2; ++copy) {
            const emu::DataSetBytes stored = device().DataSet(copy);
            EXPECT_TRUE(std::equal(stored.begin(), stored.end(), ds.begin())) << "copy " << copy;
        }
        // The same handle throughout: the device was closed and reopened under it, twice.
        EXPECT_EQ(HandleTable[0], 1);
        size_t infos = 0;
        const auto requests = device().Requests();
        for (size_t i = infos_before; i < requests.size(); ++i) infos += requests[i].command == Command_Info;
        EXPECT_EQ(infos, 2u);
        EXPECT_EQ(memo_,
                  "Please wait.... do not disconnect power supply!\r\nSwitching to reprogramming mode.\r\n"
                  "Reprogramming mode active.\r\nFlash update successfully completed. Please wait...\r\n"
                  "Successfully switched to operating mode.\r\n\r\nPlease restart ILDA interface and this test program.\r\n");
        EXPECT_EQ(boxes_, (std::vector<std::string>{
                              "Firmware update finished.: IMPORTANT! Please disconnect ILDA interface from power supply and restart."}));
        EXPECT_EQ(terminations_, 1);
        EXPECT_TRUE(report.pages_written);
        net_->Stop();
        boxes_.clear();
        terminations_ = 0;
    }
}

// The emulator as its program starts it (restarting on a mode switch as an interface does),
// on both flash layouts, with either copy current. The requests are checked against the
// boot command's fields and the flash tables: erase parameter B is the page's address on a
// uniform flash and the sector number x 8 on a sectored one; the copies lie at 0x08020000
// (start of its page) and 0x0807F800 (end of its page); the page of the older copy goes first.
TEST_F(Flasher, StoringADataSetWorksOnBothLayoutsOfTheEmulatorProgram) {
    struct Page {
        uint32_t erase_b, address, size;
    };
    const Page uniform_a{0x08020000, 0x08020000, 2048}, uniform_b{0x0807F800, 0x0807F800, 2048};
    const Page sector_5{5 * 8, 0x08020000, 131072}, sector_7{7 * 8, 0x08060000, 131072};
    struct Case {
        bool sectored;
        uint32_t counter_a, counter_b;
        std::vector<Page> pages; // in the order written
    };
    const Case cases[] = {
        {false, 5, 4, {uniform_b, uniform_a}},
        {false, 4, 5, {uniform_a, uniform_b}},
        {true, 5, 4, {sector_7, sector_5}},
        {true, 4, 5, {sector_5, sector_7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.sectored ? "sectored" : "uniform") << " A=" << c.counter_a << " B=" << c.counter_b);
        std::vector<std::string> args{"--firmware", "2020010101", "--store-counter-a", std::to_string(c.counter_a),
                                      "--store-counter-b", std::to_string(c.counter_b)};
        if (c.sectored) args.push_back("--sectored");
        emu::EmulatorOptions options;
        std::string message;
        ASSERT_EQ(emu::ParseEmulatorCommandLine(args, options, message), emu::CommandLineResult::Run) << message;
        const int32_t h = Start(options.config);
        ASSERT_EQ(h, 1);
        ASSERT_EQ(d().flash_layout, c.sectored ? 2 : 1);
        // Flash beside the copies (the rest of their pages, the neighbouring pages) must survive.
        const uint8_t mark[4] = {0x12, 0x34, 0x56, 0x78};
        const uint32_t marks[] = {0x08020000 + 2048, 0x0807F800 - 4, 0x08020000 - 4, 0x08060000};
        for (uint32_t at : marks) ASSERT_TRUE(device().WriteMemory(at, mark, 4));

        std::array<uint8_t, 2048> ds;
        std::memcpy(ds.data(), d().NVMY_Data.data(), 2048);
        Set_Data_Set_Text(reinterpret_cast<char*>(ds.data() + 304), 32, "Stage left");
        Flash_Report report;
        ASSERT_EQ(Store(h, ds.data(), report), Flash_Done) << memo_ << report.reason;
        EXPECT_TRUE(report.pages_written);

        std::vector<uint32_t> erase_b, program_b;
        for (const auto& r : device().FlashRequests()) {
            if (r.sub_command == 2) {
                erase_b.push_back(r.b);
                EXPECT_EQ(r.a, 1u) << "erase flags";
                EXPECT_EQ(r.c, 1u);
            } else if (r.sub_command == 3) {
                program_b.push_back(r.b);
                EXPECT_EQ(r.a, d().device_ram_base + 2000) << "the staging address";
                EXPECT_EQ(r.c, 256u) << "1024 bytes as words";
                EXPECT_EQ(r.e, 4u);
            }
        }
        std::vector<uint32_t> want_erase, want_program;
        for (const Page& p : c.pages) {
            want_erase.push_back(p.erase_b);
            for (uint32_t at = p.address; at < p.address + p.size; at += 1024) want_program.push_back(at);
        }
        EXPECT_EQ(erase_b, want_erase);
        EXPECT_EQ(program_b, want_program);

        // Both copies at their addresses hold the stamped set; the marks are still there.
        EXPECT_EQ(Check_Data_Set(ds.data()), 0);
        EXPECT_EQ(Get32(ds.data() + 8), std::max(c.counter_a, c.counter_b) + 1);
        for (uint32_t at : {0x08020000u, 0x0807F800u}) {
            std::array<uint8_t, 2048> stored{};
            ASSERT_TRUE(device().ReadMemory(at, stored.data(), stored.size()));
            EXPECT_EQ(stored, ds) << std::hex << at;
        }
        for (uint32_t at : marks) {
            uint8_t back[4] = {};
            ASSERT_TRUE(device().ReadMemory(at, back, 4));
            EXPECT_EQ(std::memcmp(back, mark, 4), 0) << std::hex << at;
        }
        // Back in the application, reopened: the driver read the new set from both copies.
        EXPECT_TRUE(device().InApplication());
        EXPECT_EQ(d().data_set_status, 0x1F);
        EXPECT_EQ(d().NVMY_Data, ds);
        EXPECT_EQ(terminations_, 1);
        net_->Stop();
        boxes_.clear();
        terminations_ = 0;
    }
}

// An interface that does not restart when it is switched to its boot loader: the work stops
// with the reason for the caller's box, and nothing was erased.
TEST_F(Flasher, AnInterfaceThatStaysInItsApplicationStopsTheStoreWithAReason) {
    emu::EmulatorConfig c = Sectored(5, 4);
    c.restart_until_discovery = false; // answers on at once, as if nothing had happened
    const int32_t h = Start(c);
    std::array<uint8_t, 2048> ds;
    std::memcpy(ds.data(), d().NVMY_Data.data(), 2048);
    ds[400] ^= 1;
    Flash_Report report;
    EXPECT_EQ(Store(h, ds.data(), report), Flash_Stopped);
    EXPECT_EQ(report.reason, "The interface did not come back in its boot loader within 40 seconds.");
    EXPECT_EQ(memo_, "Please wait.... do not disconnect power supply!\r\nSwitching to reprogramming mode.\r\n");
    for (const auto& r : device().FlashRequests()) EXPECT_NE(r.sub_command, 2) << "nothing erased";
    EXPECT_EQ(terminations_, 0);
}

TEST_F(Flasher, AnUnchangedDataSetSendsNoFlashCommandAndKeepsTheCopy) {
    const int32_t h = Start(Sectored(3, 3)); // equal copies
    ASSERT_EQ(d().data_set_status, 0x1F);
    std::array<uint8_t, 2048> ds;
    std::memcpy(ds.data(), d().NVMY_Data.data(), 2048);
    const auto before = ds;
    Flash_Report report;
    EXPECT_EQ(Store(h, ds.data(), report), Flash_Done);
    EXPECT_TRUE(report.unchanged);
    EXPECT_EQ(memo_, "Please wait.... do not disconnect power supply!\r\nDataset unchanged, no need to flash!\r\n");
    EXPECT_TRUE(device().FlashRequests().empty());
    EXPECT_EQ(ds, before);
    EXPECT_EQ(terminations_, 0);
}

TEST_F(Flasher, AFailureAtTheSecondPageLeavesOneValidCopy) {
    const int32_t h = Start(Sectored(5, 4)); // copy A current: sector 7 (copy B) goes first
    std::array<uint8_t, 2048> ds;
    std::memcpy(ds.data(), d().NVMY_Data.data(), 2048);
    Set_Data_Set_Text(reinterpret_cast<char*>(ds.data() + 304), 32, "changed");
    device().SetFailingProgram(kDataSetCopyA + 1024); // the second chunk of sector 5
    Flash_Report report;
    EXPECT_EQ(Store(h, ds.data(), report), Flash_Stopped);
    EXPECT_NE(memo_.find("Failed to verify page 2(5). Firmware update cancelled.\r\n"), std::string::npos) << memo_;
    EXPECT_EQ(report.pages_done, 1);
    EXPECT_EQ(terminations_, 0);
    const emu::DataSetBytes b = device().DataSet(1);
    EXPECT_EQ(Check_Data_Set(b.data()), 0);
    EXPECT_TRUE(std::equal(b.begin(), b.end(), ds.begin()));
    EXPECT_FALSE(device().InApplication()) << "a failed write leaves the boot loader running";
}

TEST_F(Flasher, RefusalsSendNothing) {
    // A device of 2048-byte pages takes no firmware image: refused with our text and reason.
    emu::EmulatorConfig uniform;
    const int32_t h = Start(uniform);
    std::array<uint8_t, 2048> ds;
    std::memcpy(ds.data(), d().NVMY_Data.data(), 2048);
    ds[400] ^= 1;
    Flash_Report report;
    std::vector<uint8_t> image(kFirmwareFileMax, 0xFF);
    EXPECT_EQ(net_->Run([&] {
        return Flash_Firmware(h, image.data(), image.size(), 0, kFirmwareProgramLength, nullptr, 0, ui_, &report);
    }), Flash_Stopped);
    EXPECT_EQ(memo_, "Firmware updates need an interface with sectored flash; this one has 2048-byte pages: nothing was changed.\r\n");
    EXPECT_EQ(report.reason + "\r\n", memo_);
    EXPECT_TRUE(device().FlashRequests().empty());
    net_->Stop();

    // No valid stored copy: the box, nothing sent.
    emu::EmulatorConfig empty = Sectored(1, 1);
    empty.data_set_a.state = emu::DataSetState::Erased;
    empty.data_set_b.state = emu::DataSetState::Erased;
    const int32_t h2 = Start(empty);
    EXPECT_EQ(Store(h2, ds.data(), report), Flash_Empty_Device);
    EXPECT_EQ(boxes_, (std::vector<std::string>{"Error: Cannot program empty device."}));
    EXPECT_TRUE(device().FlashRequests().empty());
    EXPECT_EQ(Flash_Firmware(7, nullptr, 0, 0, 0, ds.data(), 1, ui_), Flash_No_Device);
}

TEST_F(Flasher, AFirmwareImageIsProgrammedWithTheDataSetCarriedOver) {
    const int32_t h = Start(Sectored(2, 2));
    std::vector<uint8_t> buffer(kFirmwareFileMax, 0xFF);
    uint8_t* image = buffer.data() + 24;
    for (size_t i = 0; i < 0x10000; ++i) image[i] = static_cast<uint8_t>(i * 13);
    Put32(image + kFirmwareNumberOffset, 2020050501);
    const std::array<uint8_t, 2048> own = d().NVMY_Data;
    Flash_Report report;
    ASSERT_EQ(net_->Run([&] {
        return Flash_Firmware(h, image, buffer.size() - 24, 0, kFirmwareProgramLength, nullptr, 0, ui_, &report);
    }), Flash_Done) << memo_;
    // Equal store counters make copy A the current one: its sector goes last.
    EXPECT_EQ(Erased_Sectors(), (std::vector<uint32_t>{2, 3, 4, 7, 6, 5}));
    std::vector<uint8_t> flash(0x10000);
    ASSERT_TRUE(device().ReadMemory(0x08008000, flash.data(), flash.size()));
    EXPECT_TRUE(std::equal(flash.begin(), flash.end(), image));
    // Both copies hold the device's own data set with the next counter, valid.
    for (int copy = 0; copy < 2; ++copy) {
        const emu::DataSetBytes stored = device().DataSet(copy);
        EXPECT_EQ(Check_Data_Set(stored.data()), 0);
        EXPECT_EQ(Get32(stored.data() + 8), Get32(own.data() + 8) + 1);
        EXPECT_EQ(std::memcmp(stored.data() + 272, own.data() + 272, 32), 0);
    }
    // Back in the application, the device reports the new image's number.
    EXPECT_EQ(d().firmware_number, 2020050501u);
    EXPECT_EQ(terminations_, 1);
}

} // namespace
