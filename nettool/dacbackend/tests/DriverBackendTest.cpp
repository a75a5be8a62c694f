// The editor's checked ZF_ calls served by the network driver, against emulated interfaces:
// what each call passes on, and what bad arguments come to (nothing queued, nothing written
// past a buffer, no crash).
#include "nettool/dacbackend/DriverBackend.h"
#include "nettool/driver/DriverControl.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/emulator/EmulatedNetwork.h"
#include "platform/dac/Simulation.h"
#include "platform/dac/Zellforn.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace dac::zf;

class DriverBackend : public ::testing::Test {
protected:
    void SetUp() override {
        dac::sim::Reset();
        zellforn::Set_Protocol_Constants(zellforn::Default_Protocol_Constants());
        emu::EmulatorConfig a, b;
        a.identity = {0x10, 0x20, 0x40}; // identity XOR 0x70
        a.friendly_name = "Links";
        b.identity = {0x1, 0x2, 0x4};    // 0x7: listed first
        b.friendly_name = "Rechts";
        net_ = std::make_unique<emu::EmulatedNetwork>(std::vector<emu::EmulatorConfig>{a, b}, 0);
        ASSERT_TRUE(net_->Start());
        SetBackend(&zellforn::The_Driver_Backend());
    }
    void TearDown() override {
        net_->Stop();
        SetBackend(nullptr);
        dac::sim::Reset();
    }
    int32_t Open(size_t device) {
        const zellforn::DeviceInfo info = net_->Info(device);
        std::vector<uint8_t> record(kRecordSize);
        std::memcpy(record.data(), &info, kRecordSize);
        const int32_t h = net_->Run([&] { return ZF_Open_Device(record); });
        EXPECT_TRUE(net_->Settle_Watchdog());
        return h;
    }
    std::unique_ptr<emu::EmulatedNetwork> net_;
};

TEST_F(DriverBackend, VersionAndEnumerationWithTheEditorsFilter) {
    EXPECT_GE(ZF_Get_API_Version(), 134) << "the editor refuses older interface versions";
    EXPECT_EQ(ZF_Init(), 1) << "already running";

    // Room for 20 records, one all-zero filter: both interfaces, identity XOR ascending.
    std::vector<uint8_t> records(20 * kRecordSize, 0xAB);
    std::vector<uint8_t> filter(kRecordSize, 0);
    ASSERT_EQ(ZF_Enumerate_Devices_Ext(records, 20, filter, 1), 2);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(records.data() + 36)), "Rechts");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(records.data() + kRecordSize + 36)), "Links");
    EXPECT_EQ(records[2 * kRecordSize], 0xAB) << "nothing written after the records found";

    // A name pattern in the filter reaches the driver.
    std::memcpy(filter.data() + 36, "Li*", 3);
    ASSERT_EQ(ZF_Enumerate_Devices_Ext(records, 16, filter, 1), 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(records.data() + 36)), "Links");
    // No filter: every interface.
    EXPECT_EQ(ZF_Enumerate_Devices_Ext(records, 1, {}, 0), 1) << "cut to the room given";
}

TEST_F(DriverBackend, FramesAreCutToTheDriversSizeAndBadArgumentsQueueNothing) {
    const int32_t h = Open(0);
    ASSERT_GE(h, 1);
    zellforn::NetDevice& d = zellforn::NetDevices[h - 1];

    // 12,000 points: the driver's 10,000 are queued, at most its scan rate.
    std::vector<uint8_t> points(12'000 * 20, 0);
    for (size_t i = 0; i < 12'000; ++i) {
        points[i * 20 + 0] = static_cast<uint8_t>(i);
        points[i * 20 + 1] = static_cast<uint8_t>(i >> 8);
        points[i * 20 + 5] = 0xFF; // red, high byte
    }
    EXPECT_EQ(ZF_Send_Frame(h, points, 12'000, 1'000'000), 10'000);
    {
        std::lock_guard<std::timed_mutex> lock(d.stream_mutex);
        EXPECT_EQ(d.frame_point_count, 10'000);
        EXPECT_EQ(d.frame_rate, 655'350u);
        EXPECT_EQ(d.frame_points[9'999].x, 9'999);
        EXPECT_EQ(d.frame_points[9'999].red, 0xFF00);
    }
    struct Fall {
        const char* name;
        int32_t handle, count, rate;
    };
    for (const Fall& f : {Fall{"rate 0", h, 3, 0}, Fall{"negative rate", h, 3, -5}, Fall{"no points", h, 0, 30000},
                          Fall{"handle never opened", h + 1, 3, 30000}, Fall{"handle 0", 0, 3, 30000},
                          Fall{"negative handle", -1, 3, 30000}}) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(ZF_Send_Frame(f.handle, points, f.count, f.rate), 0);
    }

    int32_t status = 77, ready = 77;
    EXPECT_EQ(ZF_Get_Buffer_Status(h + 1, 0, &status, &ready), 1);
    EXPECT_EQ(status, 77) << "an unusable handle leaves the answers alone";
    EXPECT_EQ(ZF_Get_Buffer_Status(h, -20, nullptr, &ready), 0) << "a negative wait waits not at all";
    EXPECT_EQ(ZF_Stop_Frame(h + 1), 1);
    EXPECT_EQ(ZF_Close_Device(h + 1), 1);

    // DMX: more than the 1026 bytes of the driver's image is cut; input of an unusable
    // handle is refused, a short buffer takes only what fits.
    std::vector<uint8_t> dmx(2000, 9);
    EXPECT_EQ(ZF_Send_Dmx(h, dmx, 2000), 0);
    EXPECT_EQ(d.dmx_out[1025], 9);
    std::vector<uint8_t> in(1, 0xEE);
    EXPECT_EQ(ZF_Receive_Dmx(h, in, 1), 0);
    EXPECT_EQ(in[0], 0) << "the start code";
    EXPECT_EQ(ZF_Receive_Dmx(h + 1, in, 1), 1);
}

TEST_F(DriverBackend, EndClosesWhatIsOpenAndStopsTheDriver) {
    const int32_t a = Open(0);
    const int32_t b = Open(1);
    ASSERT_GE(a, 1);
    ASSERT_GE(b, 1);
    ASSERT_EQ(net_->Run([&] { return ZF_Close_Device(b); }), 0);
    net_->Run_Ticking([] { EndBackend(); });
    EXPECT_FALSE(zellforn::DriverInitialised);
    for (const auto& d : zellforn::NetDevices) EXPECT_FALSE(d.io_running);
    // The closing control record went to the interface still open, once.
    const auto records = net_->device(0).ControlRecords();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().flags, 0xFFFF);
    EXPECT_EQ(ZF_Send_Frame(a, std::vector<uint8_t>(20), 1, 1000), 0) << "closed";
}

} // namespace
