// Starting the driver, opening and closing devices against emulated interfaces.
#include "nettool/driver/DataSetStorage.h"
#include "nettool/driver/DriverControl.h"
#include "nettool/driver/FrameOperations.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/driver/TickSource.h"
#include "nettool/driver/WireFormat.h"
#include "nettool/emulator/EmulatedNetwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace zellforn;

namespace {

constexpr uint32_t kRam = 0x20000000;

// Two emulated interfaces for each test. The network is built in SetUp but started by the test
// itself.
class OpenClose : public ::testing::Test {
protected:
    void SetUp() override {
        Set_Protocol_Constants(Default_Protocol_Constants());
        emu::EmulatorConfig a;
        a.identity = {0x01020304u, 0x05060708u, 0x090A0B0Cu};
        a.friendly_name = "Discovered";
        emu::EmulatorConfig b = a;
        // The second device differs from the first only in its first identity word; even the
        // friendly name is the same.
        b.identity[0] = 0x0F0E0D0Cu;
        net_ = std::make_unique<emu::EmulatedNetwork>(std::vector<emu::EmulatorConfig>{a, b}, 0);
    }
    void TearDown() override { net_->Stop(); }
    void Start() { ASSERT_TRUE(net_->Start()); }
    // Returns the handle, which is the slot index plus 1, or 0 when the open is refused. The
    // device information is copied to a local first, so its address stays valid while the call
    // runs.
    int32_t Open(size_t device, uint32_t flags = 0) {
        const DeviceInfo info = net_->Info(device);
        return net_->Run([&] { return ZF_Open_Device(&info, flags); });
    }
    int Close(int32_t handle, uint32_t flags) {
        return net_->Run([&] { return ZF_Close_Device(handle, flags); });
    }
    emu::DeviceEmulator& device(size_t i) { return net_->device(i); }

    std::unique_ptr<emu::EmulatedNetwork> net_;
};

// Follows one device through a full open and close, checking the driver's record, the device's
// memory and the control records the device received.
TEST_F(OpenClose, OpenIdentifiesLinksAndNamesTheDevice) {
    // Both copies carry another name than discovery does: the open takes the data set's.
    const auto stored = emu::Build_Emulated_Data_Set("From the flash", 4, emu::DataSetState::Valid);
    Start();
    device(0).StoreDataSet(0, stored);
    device(0).StoreDataSet(1, stored);
    const int32_t h = Open(0);
    ASSERT_EQ(h, 1);
    const int32_t slot = Get_Device_Index(h);
    ASSERT_EQ(slot, 0);
    NetDevice& d = NetDevices[slot];
    // The shown identity is each word XORed with the protocol's mask, so the expectation is built
    // from the same constants the driver uses.
    const uint32_t mask = Protocol_Constants().identity_mask;
    char id[40];
    std::snprintf(id, sizeof id, "%08X:%08X:%08X", 0x01020304u ^ mask, 0x05060708u ^ mask, 0x090A0B0Cu ^ mask);
    EXPECT_STREQ(d.id_text, id);
    EXPECT_STREQ(d.ip_text, "127.0.0.2");
    EXPECT_EQ(d.ip, emu::EmulatedNetwork::Address(0));
    EXPECT_EQ(std::string(d.friendly_name), "From the flash");
    EXPECT_EQ(d.data_set_status, 0x1F);
    EXPECT_EQ(d.is_open, 1);
    EXPECT_EQ(d.link_ok, 1);
    EXPECT_EQ(d.connection_mode, 1);
    EXPECT_EQ(d.packet_id >= 1000u, true);
    // The limit comes from a 0x8000-byte buffer, less 8 bytes, at 7 bytes a point: 32760 / 7 =
    // 4680.
    EXPECT_EQ(d.raw_point_limit, (0x8000u - 8) / 7);

    // The host block in the device's RAM, byte for byte.
    std::array<uint8_t, 128> expected{};
    // The first word points at the descriptor, which sits 64 bytes into the same block. Bytes
    // written neither here nor by the 17-byte descriptor must read back as zero.
    Put32(expected.data(), kRam + 64);
    Put32(expected.data() + 4, 0x10000000);
    Put32(expected.data() + 8, 0x10008000);
    const uint8_t descriptor[] = {0, 0, 0, 0, 0x10, 0x27, 0x01, 0x00, 0, 0, 0x88, 0, 0, 0, 0, 0, 0};
    std::copy(std::begin(descriptor), std::end(descriptor), expected.begin() + 64);
    std::array<uint8_t, 128> ram{};
    ASSERT_TRUE(device(0).ReadMemory(kRam, ram.data(), ram.size()));
    EXPECT_EQ(ram, expected);

    // The network-mode record with the memory map.
    const auto records = device(0).ControlRecords();
    ASSERT_EQ(records.size(), 1u);
    ControlRecord link;
    link.flags = 1;
    // The addresses build on each other: address_b lies 0x10000 past the descriptor and address_a
    // 520 bytes after that. The driver must keep address_b as dmx_out_address, since DMX output is
    // written there.
    link.address_b = kRam + 64 + 0x10000;
    link.address_a = link.address_b + 520;
    link.set_values = {516, 513, 0, 0, 0, 0x100, 468, 0};
    EXPECT_EQ(records[0], link);
    EXPECT_EQ(d.dmx_out_address, link.address_b);

    // Close with flags 0: the closing record, exactly; the emulator's listener (its verbose
    // log) sees it as it comes.
    std::vector<ControlRecord> gehoert;
    // The listener captures a local vector by reference, so it has to be removed before that
    // vector goes out of scope.
    device(0).SetControlListener([&](const ControlRecord& r) { gehoert.push_back(r); });
    EXPECT_EQ(Close(h, 0), 0);
    device(0).SetControlListener(nullptr);
    const auto after = device(0).ControlRecords();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(gehoert, std::vector<ControlRecord>{after[1]});
    // Only these fields differ from a default record, and the comparison below covers the rest as
    // well.
    ControlRecord closing;
    closing.flags = 0xFFFF;
    closing.set_values[0] = 0xFFFF;
    closing.set_values[1] = 0xFFFF;
    closing.set_values[5] = 0x200;
    EXPECT_EQ(after[1], closing);
    EXPECT_EQ(HandleTable[0], kNoDevice);
    EXPECT_EQ(d.is_open, 0);
    EXPECT_EQ(d.io_running, false);
    EXPECT_EQ(Get_Device_Index(h), kNoDevice);
    // Closing again returns 1 and not 0, because the handle no longer leads to a slot.
    EXPECT_EQ(Close(h, 0), 1) << "a closed handle is unusable";
}

// A close while a long lit frame is still going out: that frame finishing does not end the
// wait for the blank frame, so the interface shows the blank frame before it takes the
// closing record, and is left dark.
TEST_F(OpenClose, ACloseWhileAFrameGoesOutLeavesTheInterfaceDark) {
    Start();
    const int32_t h = Open(0);
    ASSERT_EQ(h, 1);
    // The listeners are called as the device takes things, not from the test's own code, so the
    // list they share is guarded.
    std::mutex m;
    std::vector<std::string> seen;  // what the interface took, in order
    device(0).SetFrameListener([&](const emu::DecodedFrame& f) {
        const bool dark = std::all_of(f.points.begin(), f.points.end(),
                                      [](const emu::DecodedPoint& p) { return p.colour == std::array<uint8_t, 6>{}; });
        std::lock_guard<std::mutex> lock(m);
        seen.push_back(dark ? "dark frame" : "lit frame");
    });
    device(0).SetControlListener([&](const ControlRecord& r) {
        std::lock_guard<std::mutex> lock(m);
        // The flags alone tell the records apart: the closing record carries 0xFFFF, the
        // network-mode record 1.
        seen.push_back(r.flags == Closing_Control_Record().flags ? "closing record" : "record");
    });
    // Ten thousand lit points: more slices than go out in the few ticks before the close.
    std::vector<NetPoint> lit(10000);
    // The remainder keeps both coordinates between 0x4000 and 0xBFFF, so the cast to 16 bits never
    // wraps. Red and intensity are at full, so no point can pass for a dark one.
    for (size_t i = 0; i < lit.size(); ++i) {
        lit[i].x = static_cast<uint16_t>(0x4000 + (i * 37) % 0x8000);
        lit[i].y = static_cast<uint16_t>(0x4000 + (i * 91) % 0x8000);
        lit[i].red = 0xFFFF;
        lit[i].intensity = 0xFFFF;
    }
    // The clock has to advance while this runs, as the sleep is measured on the driver's clock.
    // The close below needs the same, because it waits for the blank frame to go out.
    net_->Run_Ticking([&] {
        EXPECT_EQ(ZF_Send_Frame(h, lit.data(), static_cast<uint32_t>(lit.size()), 30000, 0), 10000u);
        Driver_Sleep_Ms(3);
        return 0;
    });
    EXPECT_EQ(net_->Run_Ticking([&] { return ZF_Close_Device(h, 0); }), 0);
    device(0).SetFrameListener(nullptr);
    device(0).SetControlListener(nullptr);
    std::lock_guard<std::mutex> lock(m);
    ASSERT_GE(seen.size(), 3u);
    // Only the last three entries matter. A closing record ahead of the dark frame, or a missing
    // dark frame, would change them.
    EXPECT_EQ(std::vector<std::string>(seen.end() - 3, seen.end()),
              (std::vector<std::string>{"lit frame", "dark frame", "closing record"}));
}

TEST_F(OpenClose, LinkDependsOnStateModeAndFlags) {
    struct Case {
        const char* what;
        bool application;
        uint16_t state;
        uint32_t flags;
        uint8_t mode;
        uint8_t link_ok;
        int records; // network-mode records the device got
        uint16_t action1;
    };
    // Link and records are separate results: the bridge receiver is linked without a network-mode
    // record, while the sound-to-light state and the boot loader get neither. The flags pick the
    // connection mode, except that a sample stream keeps mode 1 and shows in the record's action.
    const Case cases[] = {
        {"application, network", true, 1, 0, 1, 1, 1, 0},
        {"DMX state", true, 2, 0, 1, 1, 1, 0},
        {"sound-to-light state", true, 3, 0, 1, 0, 0, 0},
        {"bridge receiver", true, 9, 0, 1, 1, 0, 0},
        {"boot loader", false, 1, 0, 2, 0, 0, 0},
        {"quiet", true, 1, Open_Mode_Quiet | Open_Mode_Sampler, 0, 1, 1, 0},
        {"unwatched", true, 1, Open_Mode_Unwatched | Open_Mode_Sampler, 4, 1, 1, 0},
        {"sampler", true, 1, Open_Mode_Sampler, 3, 1, 1, 0},
        {"sample stream", true, 1, Open_Sample_Stream, 1, 1, 1, 2},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device(0).SetApplication(c.application);
        device(0).SetOperatingState(c.state);
        // The device keeps its records across the cases, so each case counts only what its own
        // open added.
        const size_t before = device(0).ControlRecords().size();
        const int32_t h = Open(0, c.flags);
        ASSERT_EQ(h, 1);
        const NetDevice& d = NetDevices[0];
        EXPECT_EQ(d.connection_mode, c.mode);
        EXPECT_EQ(d.link_ok, c.link_ok);
        EXPECT_EQ(d.mode_marker, c.application ? kApplicationMarker : kBootloaderMarker);
        const auto records = device(0).ControlRecords();
        ASSERT_EQ(records.size() - before, static_cast<size_t>(c.records));
        if (c.records) {
            // A record that carries an action has flags 0; one that sets values has flags 1.
            EXPECT_EQ(records.back().flags, c.action1 ? 0 : 1);
            EXPECT_EQ(records.back().actions[1], c.action1);
        }
        EXPECT_NE(Get_Device_Record(h), nullptr) << "usable through its state";
        // Freeing the slot lets the next case get handle 1 again and read its results from
        // NetDevices[0].
        EXPECT_EQ(Close(h, Close_No_Wait | Close_No_Control), 0);
    }
}

TEST_F(OpenClose, BusyDeviceNeedsTheForceFlag) {
    Start();
    // 0x011 sets bits 0 and 4 and counts as busy. The second device's 0x031 adds bit 5, which is
    // enough to let it open without force.
    device(0).SetStatusFlags(0x011);
    EXPECT_EQ(Open(0), 0);
    // A refused open must give back its slot, or the forced open below would not get handle 1.
    for (int s = 0; s < kDeviceSlots; ++s) EXPECT_EQ(SlotHandles[s], 0);
    EXPECT_FALSE(NetDevices[0].io_running) << "the thread is stopped and the socket closed";
    EXPECT_TRUE(device(0).ControlRecords().empty());
    EXPECT_EQ(Open(0, Open_Force), 1);
    // Bit 5 set: not busy.
    device(1).SetStatusFlags(0x031);
    EXPECT_EQ(Open(1), 2);
}

TEST_F(OpenClose, NoAddressOrNoFreeSlotOpensNothing) {
    Start();
    // A default DeviceInfo has no address; it and a null pointer are both refused with 0.
    const DeviceInfo nowhere;
    EXPECT_EQ(net_->Run([&] { return ZF_Open_Device(&nowhere, 0); }), 0);
    EXPECT_EQ(net_->Run([&] { return ZF_Open_Device(nullptr, 0); }), 0);
    EXPECT_FALSE(NetDevices[0].io_running);
    // Slots fill in order, so the handles come out as 1 to 16. The two devices take turns, as one
    // device may be open under several handles.
    for (int32_t h = 1; h <= kDeviceSlots; ++h) ASSERT_EQ(Open(h % 2), h);
    EXPECT_EQ(Open(0), 0) << "all 16 slots are taken";
    const uint32_t next_id = NetDevices[4].packet_id;
    // The handle to reopen travels in the flags from bit 8 up. Handle 5 is slot 4, and its
    // unchanged packet_id shows that the refused reopen did not start the record afresh.
    EXPECT_EQ(Open(0, 5u << 8), 0) << "a reopen of a handle that is not lost";
    EXPECT_NE(Get_Device_Record(5), nullptr) << "the open device is left alone";
    EXPECT_EQ(NetDevices[4].packet_id, next_id);
    EXPECT_EQ(Close(5, Close_No_Wait), 0);
    EXPECT_EQ(Open(1), 5) << "the freed slot";
}

TEST_F(OpenClose, WatchdogCloseSendsNothingAndKeepsTheHandleLost) {
    Start();
    ASSERT_EQ(Open(0), 1);
    ASSERT_EQ(Open(0), 2) << "the same device twice: two handles";
    ASSERT_TRUE(net_->Settle());
    // Traffic from the two opens has to finish before the count is taken, or late packets would
    // look as if the close had sent them.
    const uint32_t processed = device(0).Processed();
    EXPECT_EQ(Close(2, 7), 0);
    ASSERT_TRUE(net_->Settle());
    EXPECT_EQ(device(0).Processed(), processed) << "nothing was sent";
    // A lost handle is marked -2, distinct from kNoDevice, in both tables. Lookups treat it as
    // unusable, yet its slot stays reserved.
    EXPECT_EQ(HandleTable[1], -2);
    EXPECT_EQ(SlotHandles[1], -2);
    EXPECT_EQ(Get_Device_Index(2), kNoDevice);
    EXPECT_EQ(Get_Slot_Handle(1), 0);
    EXPECT_EQ(Get_Device_Index(1), 0) << "the other handle is untouched";
    // A new open does not take the lost handle's slot.
    EXPECT_EQ(Open(1), 3);
    // Closing the lost handle forgets it (and reports it unusable).
    EXPECT_EQ(Close(2, 0), 1);
    EXPECT_EQ(HandleTable[1], kNoDevice);
    EXPECT_EQ(SlotHandles[1], 0);
}

TEST_F(OpenClose, ASecondCloseDoesNotBringAClosedHandleBack) {
    Start();
    const int32_t h = Open(0);
    ASSERT_EQ(h, 1);
    NetDevice& d = NetDevices[0];
    // Holding the device's lock keeps the late close waiting while this thread closes the same
    // handle first.
    d.command_mutex.lock();
    // A watchdog-style close that finds the handle usable and then waits for the device.
    auto late = std::async(std::launch::async, [&] { return ZF_Close_Device(h, 7); });
    // Give it the chance to reach the device's lock; the outcome is the same either way.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ZF_Close_Device(h, Close_No_Wait | Close_No_Control), 0);
    // The lock must go before the result is fetched: the late close may be waiting for it, and
    // get() would then never return.
    d.command_mutex.unlock();
    // Once it has the lock, the late close must check the handle again. Acting on its earlier
    // check would mark the closed handle as lost and block its slot.
    EXPECT_EQ(late.get(), 1);
    EXPECT_EQ(HandleTable[0], kNoDevice) << "closed for good, not lost";
}

TEST_F(OpenClose, InitOnceAndEndStopsEverything) {
    Start();
    EXPECT_EQ(DriverRunning, 1);
    ASSERT_EQ(Open(1), 1);
    // A second start reports 1 and changes nothing, whereas a start after the driver has ended
    // returns 0.
    EXPECT_EQ(ZF_Init(), 1);
    EXPECT_EQ(Get_Device_Index(1), 0) << "a second start leaves open devices alone";
    EXPECT_EQ(NetDevices[0].is_open, 1);
    ZF_Driver_End();
    EXPECT_EQ(DriverRunning, 0);
    EXPECT_FALSE(NetDevices[0].io_running);
    EXPECT_EQ(NetDevices[0].is_open, 0);
    EXPECT_EQ(Get_Device_Index(1), kNoDevice);
    // No attached tick taker means the I/O thread has really gone, not merely been flagged as
    // stopped.
    EXPECT_EQ(net_->ticks().Attached(), 0u) << "no I/O thread takes ticks";
    EXPECT_EQ(ZF_Init(), 0) << "the driver can start again";
}

// A hold that timed out must remember that it does not own the mutex, so that its destructor
// leaves it alone.
TEST(OpenCloseMutexHold, ATimedOutWaitGoesOnAndReleasesNothing) {
    std::promise<void> taken, release;
    std::thread holder([&] {
        OpenCloseMutex.lock();
        taken.set_value();
        release.get_future().wait();
        OpenCloseMutex.unlock();
    });
    // Waiting here makes sure the other thread owns the mutex before the first hold is tried;
    // otherwise the hold might succeed.
    taken.get_future().wait();
    {
        Open_Close_Hold hold(0);
        EXPECT_FALSE(hold.held());
    }
    // The holder still owns the mutex: nobody else gets it until it lets go.
    std::thread other([] { EXPECT_FALSE(OpenCloseMutex.try_lock()); });
    other.join();
    release.set_value();
    holder.join();
    {
        Open_Close_Hold hold(0);
        EXPECT_TRUE(hold.held());
    }
    // Tried from another thread, because the one that took the hold could not tell: a recursive
    // mutex would let its owner in again even if it had never been released.
    std::thread after([] {
        ASSERT_TRUE(OpenCloseMutex.try_lock());
        OpenCloseMutex.unlock();
    });
    after.join();
}

} // namespace
