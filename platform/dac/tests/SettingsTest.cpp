// The simulation settings file: where it is looked for and what its keys switch on.
#include "platform/testing/TempFolder.h"
#include "Drivers.h"

#include "platform/dac/EzAudDac.h"
#include "platform/dac/JmLaser.h"
#include "platform/dac/Tivra.h"
#include "platform/dac/Zellforn.h"
#include "platform/vb/VbError.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

namespace fs = std::filesystem;
using dac::Family;

class SettingsTest : public dactest::DacTest {
protected:
    // Optional so that SetUp creates the folder only after the base fixture is ready, and TearDown
    // can delete it before the base fixture goes.
    std::optional<testing_support::TempFolder> folder_;

    void SetUp() override {
        DacTest::SetUp();
        folder_.emplace("dacsettings");
        dir_ = folder_->String();
        for (const char *name : kVariables)
            if (const char *v = std::getenv(name)) saved_.emplace_back(name, v);
    }
    void TearDown() override {
        // Both are unset first because saved_ holds only the variables that had a value: one that
        // was absent before the test must be absent again after it.
        for (const char *name : kVariables) unsetenv(name);
        for (const auto &[name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
        folder_.reset();
        DacTest::TearDown();
    }
    // Binary mode keeps the "\r\n" of the text as it stands on every platform. The stream is a
    // temporary, so it is flushed and closed at the end of its statement and the file is complete
    // before the path is returned.
    std::string Write(const std::string &text) const {
        const std::string path = dir_ + "/dac-simulation.ini";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // SetUp saves and TearDown restores exactly these names. A test that sets another variable
    // must add it here, or the value stays for the tests that follow.
    static constexpr const char *kVariables[] = {"KORVANDALE_DAC_CONFIG", "KORVANDALE_CONFIG_DIR"};
    std::string dir_;
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(SettingsTest, FileSwitchesOnDevicesAndFailureModes) {
    const std::string path =
        Write("[Simulation]\r\nKeepFrames=2\r\n"
              "[Tivra]\r\nDevices=2\r\nDevice1.OpenFails=1\r\nDevice2.Name=Front\r\n"
              "Device2.Serial=XY9876543\r\nDevice2.NameStore=erased\r\n"
              "[JMLaser]\r\nLibrary=0\r\n"
              "[Zellforn]\r\nVersion=133\r\nMissingEntries=ZF_Send_Dmx, ZF_Receive_Dmx\r\nDevices=1\r\n"
              "Device1.Number=42\r\n"
              "[helios]\r\nDevices=1\r\nDevice1.NeverReady=1\r\n"
              "[IDN]\r\nDevices=3\r\n");
    setenv("KORVANDALE_DAC_CONFIG", path.c_str(), 1);
    dac::sim::LoadSettings();

    EXPECT_EQ(dac::sim::DeviceCount(Family::Tivra), 2);
    // Tivra numbers its devices from 1, as the file does: Device1 has OpenFails=1 and gives -1,
    // while device 2 still opens.
    EXPECT_EQ(dac::tivra::Tivra_OpenDevice(1, 0), -1);
    const int32_t h = dac::tivra::Tivra_OpenDevice(2, 0);
    std::vector<uint8_t> serial(9), name(32);
    std::vector<uint8_t> info(4);
    dac::tivra::Tivra_GetDeviceInfo(2, 1, info, 4, serial, 9);
    // The nine characters fill the nine-byte buffer exactly, so there is no terminator to strip.
    EXPECT_EQ(std::string(serial.begin(), serial.end()), "XY9876543");
    dac::tivra::Tivra_Read_E2P(h, name, 0, 32);
    // NameStore=erased wins over the Name=Front of the same device: the 32 bytes read back as 255,
    // not as text.
    EXPECT_EQ(name, std::vector<uint8_t>(32, 255));

    EXPECT_FALSE(dac::LibraryPresent(Family::JmLaser));
    // Library=0 makes the call itself raise an error, where a device that fails to open only
    // returns a code.
    EXPECT_THROW(dac::jmlaser::jmLaserOpenDll(), vb::VbError);

    dac::zf::ZF_Init();
    EXPECT_EQ(dac::zf::ZF_Get_API_Version(), 133);
    std::vector<uint8_t> record(256);
    ASSERT_EQ(dac::zf::ZF_Enumerate_Devices_Ext(record, 1, {}, 0), 1);
    // The first byte of the record carries Device1.Number.
    EXPECT_EQ(record[0], 42);
    const int32_t z = dac::zf::ZF_Open_Device(record);
    // The library is present and its other entries work; only the listed one raises, at the moment
    // it is called. This name follows a comma and a blank in MissingEntries, so the test also
    // covers the trimming of that list.
    try {
        dac::zf::ZF_Receive_Dmx(z, record, 5);
        FAIL() << "entry point present";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(e.Number(), 453);
    }

    ASSERT_EQ(dac::helios::EzAudDacGetCardNum(), 1) << "section names match in any case";
    const auto points = Points(Family::Helios, 1, 0);
    // Three frames are written with KeepFrames=2, so two are expected in the record below. Cards
    // count from 0 here: Device1 of the file is card 0.
    for (int i = 0; i < 3; ++i) dac::helios::EzAudDacWriteFrame(0, points, 16, 1000);
    // A whole second passes on the test clock, so a status of 0 comes from NeverReady and not from
    // a frame still playing.
    clock->AdvanceMs(1000);
    EXPECT_EQ(dac::helios::EzAudDacGetStatus(0), 0) << "never ready";
    EXPECT_EQ(dac::sim::State(Family::Helios, 0).frames.size(), 2u) << "KeepFrames";

    EXPECT_EQ(dac::sim::DeviceCount(Family::Idn), 3);
    // A family without a section in the file gets no devices.
    EXPECT_EQ(dac::sim::DeviceCount(Family::Riya), 0);
}

TEST_F(SettingsTest, MissingFileMeansEveryLibraryAndNoDevices) {
    // Tivra starts out absent and with two devices, so the checks below pass only if loading a
    // missing file replaces an earlier configuration instead of leaving it.
    dac::sim::FamilyConfig config;
    config.present = false;
    config.devices.resize(2);
    dac::sim::Configure(Family::Tivra, config);
    dac::sim::LoadSettings(dir_ + "/none.ini");
    for (Family f : dac::kFamilies) {
        EXPECT_TRUE(dac::LibraryPresent(f)) << dac::FamilyKey(f);
        EXPECT_EQ(dac::sim::DeviceCount(f), 0) << dac::FamilyKey(f);
    }
    EXPECT_EQ(dac::tivra::Tivra_GetPhysicalDevices(), 0) << "a plain start finds no hardware";
}

TEST_F(SettingsTest, PathFromTheEnvironmentElseTheConfigFolder) {
    // With the file variable gone, the folder variable decides and the fixed file name is added to
    // it. The second half leaves the folder variable set, which shows that the file variable has
    // priority.
    unsetenv("KORVANDALE_DAC_CONFIG");
    setenv("KORVANDALE_CONFIG_DIR", dir_.c_str(), 1);
    EXPECT_EQ(dac::sim::SettingsPath(), dir_ + "/dac-simulation.ini");
    setenv("KORVANDALE_DAC_CONFIG", "/elsewhere/dac.ini", 1);
    EXPECT_EQ(dac::sim::SettingsPath(), "/elsewhere/dac.ini");
}

} // namespace
