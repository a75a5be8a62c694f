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
    // A device of 2048-byte pages: both paths refused with our text.
    emu::EmulatorConfig uniform;
    const int32_t h = Start(uniform);
    std::array<uint8_t, 2048> ds;
    std::memcpy(ds.data(), d().NVMY_Data.data(), 2048);
    ds[400] ^= 1;
    Flash_Report report;
    EXPECT_EQ(Store(h, ds.data(), report), Flash_Stopped);
    std::vector<uint8_t> image(kFirmwareFileMax, 0xFF);
    EXPECT_EQ(net_->Run([&] { return Flash_Firmware(h, image.data(), image.size(), 0, kFirmwareProgramLength, nullptr, 0, ui_); }),
              Flash_Stopped);
    EXPECT_EQ(memo_, "This interface's flash layout is not supported by this tool: nothing was changed.\r\n");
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
