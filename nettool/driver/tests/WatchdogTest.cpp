// The watchdog on the manual clock: silent devices are closed but keep their handles and
// come back under them, in the mode they were in, when discovery finds them again.
#include "nettool/driver/DeviceRequests.h"
#include "nettool/driver/Discovery.h"
#include "nettool/driver/DriverControl.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/driver/TickSource.h"
#include "nettool/driver/Watchdog.h"
#include "nettool/emulator/EmulatedNetwork.h"

#include "nettool/emulator/EmulatedLink.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

using namespace zellforn;

namespace {

// Two emulated interfaces with different identities share one network and one manual clock. Time
// passes when a test advances it, so each silence has an exact length.
class Watchdog : public ::testing::Test {
protected:
    void SetUp() override {
        Set_Protocol_Constants(Default_Protocol_Constants());
        emu::EmulatorConfig a;
        a.identity = {0xAAAA0001u, 0xBBBB0002u, 0xCCCC0003u};
        emu::EmulatorConfig b;
        b.identity = {0xDDDD0004u, 0xEEEE0005u, 0xFFFF0006u};
        net_ = std::make_unique<emu::EmulatedNetwork>(std::vector<emu::EmulatorConfig>{a, b}, 2);
        ASSERT_TRUE(net_->Start());
    }
    void TearDown() override { net_->Stop(); }
    // Returns the handle, so it cannot use ASSERT, which needs a void function; the tests check
    // the handle themselves. The watchdog is settled before the clock is moved any further.
    int32_t Open(size_t device, uint32_t flags = 0) {
        const DeviceInfo info = net_->Info(device);
        const int32_t h = net_->Run([&] { return ZF_Open_Device(&info, flags); });
        EXPECT_TRUE(net_->Settle_Watchdog());
        return h;
    }
    // One request answered now: the device's last reply time becomes the clock's time.
    void Answer(int32_t handle) {
        // A failed ASSERT in here leaves only this helper, and the calling test goes on.
        const int32_t slot = Get_Device_Index(handle);
        ASSERT_NE(slot, kNoDevice);
        uint8_t values[64];
        ASSERT_EQ(net_->Run([&] { return Read_Setup_Values(slot, values); }), 0);
        EXPECT_EQ(NetDevices[slot].last_reply_time, net_->ticks().Now_Ms());
    }
    // A lost device keeps its place in the table with the handle negated: handle 1 is stored as -1
    // in HandleTable[0], and a lookup finds no device. The slot is taken as handle - 1, which
    // holds here because the tests open their devices in order from slot 0.
    bool Lost(int32_t handle) {
        return HandleTable[handle - 1] == -handle && Get_Device_Index(handle) == kNoDevice &&
               NetDevices[handle - 1].is_open == 0;
    }
    std::unique_ptr<emu::EmulatedNetwork> net_;
};

TEST_F(Watchdog, ClosesAfterTwoSecondsOfSilenceAndReopensAtTheNewAddress) {
    const int32_t h = Open(0);
    ASSERT_EQ(h, 1);
    // Three gaps of 1500 ms add up to 4500 ms, well past the limit, so the device stays open only
    // because each answer starts the count again.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(net_->Advance(1500));
        EXPECT_EQ(Get_Device_Index(h), 0) << "an answer every 1500 ms keeps it open";
        Answer(h);
    }
    // Counted before the silence, so the same number after the close shows that no control record
    // was sent, and one more after the reopen shows a single new link.
    const size_t records = net_->device(0).ControlRecords().size();
    net_->device(0).BeginRestart(); // silent, to discovery too
    ASSERT_TRUE(net_->Advance(1500));
    EXPECT_EQ(Get_Device_Index(h), 0);
    ASSERT_TRUE(net_->Advance(600)); // 2100 ms of silence
    EXPECT_TRUE(Lost(h));
    EXPECT_EQ(net_->device(0).ControlRecords().size(), records) << "the watchdog's close says nothing";
    // Rediscovery every 2 s finds nothing while the device is away.
    ASSERT_TRUE(net_->Advance(2100));
    EXPECT_TRUE(Lost(h));

    // Back at another address with the same identity: reopened under the same handle.
    const uint32_t moved = emu::EmulatedNetwork::Address(3);
    ASSERT_TRUE(net_->device(0).FinishRestart(moved));
    ASSERT_TRUE(net_->Advance(2100));
    ASSERT_EQ(Get_Device_Index(h), 0);
    const NetDevice& d = NetDevices[0];
    EXPECT_EQ(d.ip, moved);
    EXPECT_STREQ(d.ip_text, "127.0.0.5");
    EXPECT_EQ(d.is_open, 1);
    EXPECT_EQ(d.connection_mode, 1);
    EXPECT_EQ(HandleTable[0], 1);
    EXPECT_EQ(net_->device(0).ControlRecords().size(), records + 1) << "a new network link";
    // Answering again, it stays.
    ASSERT_TRUE(net_->Advance(1500));
    Answer(h);
    ASSERT_TRUE(net_->Advance(1500));
    EXPECT_EQ(Get_Device_Index(h), 0);
}

TEST_F(Watchdog, AnOperationsLongPauseLeavesAnAnsweringDeviceOpen) {
    // The flasher waits up to two seconds for the device to take its last frame, as long as
    // the watchdog's silence limit: the device goes on answering the polls meanwhile.
    const int32_t h = Open(0);
    ASSERT_EQ(h, 1);
    const size_t records = net_->device(0).ControlRecords().size();
    // A reopen would set a new start time and send another link record. Both are noted here
    // because the handle alone would look the same after a quick close and reopen.
    const uint32_t io_started = NetDevices[0].stat_start_time;
    const uint32_t start = net_->ticks().Now_Ms();
    net_->Run([] {
        Driver_Sleep_Ms(kSilenceLimitMs + 500);
        return 0;
    });
    ASSERT_TRUE(net_->Settle_Watchdog());
    EXPECT_GE(net_->ticks().Now_Ms() - start, kSilenceLimitMs + 500);
    EXPECT_EQ(Get_Device_Index(h), 0);
    EXPECT_EQ(NetDevices[0].stat_start_time, io_started) << "closed and opened again";
    EXPECT_EQ(net_->device(0).ControlRecords().size(), records) << "a second network link";
    // A reply time this close to the clock shows that polls were answered during the pause, not
    // just once after it.
    EXPECT_LE(net_->ticks().Now_Ms() - NetDevices[0].last_reply_time, 100u);
}

TEST_F(Watchdog, SampleStreamComesBackWithItsPacingAndAnEmptyRing) {
    // Slots are given out in the order of opening: device 1 of the network is opened first here
    // and gets handle 1 and slot 0.
    const int32_t h = Open(1);
    ASSERT_EQ(h, 1);
    NetDevice& d = NetDevices[0];
    d.stream_mode = 2; // as the sample player sets it
    d.audio_pacing = 1;
    // Leaves 5000 written but unsent, with both positions away from the start of the ring. After
    // the reopen the totals must be equal and both positions back at ring_start, so old samples
    // are not sent late.
    d.sample_send_ring.total_written = 9000;
    d.sample_send_ring.total_sent = 4000;
    d.sample_send_ring.read_position = 600;
    d.sample_send_ring.write_position = 1200;
    net_->device(1).BeginRestart();
    ASSERT_TRUE(net_->Advance(2100));
    ASSERT_TRUE(Lost(h));
    ASSERT_TRUE(net_->device(1).FinishRestart());
    ASSERT_TRUE(net_->Advance(2100));
    ASSERT_EQ(Get_Device_Index(h), 0);
    EXPECT_EQ(d.stream_mode, 2);
    EXPECT_EQ(d.audio_pacing, 1);
    EXPECT_EQ(d.sample_send_ring.total_written, d.sample_send_ring.total_sent);
    EXPECT_EQ(d.sample_send_ring.read_position, d.sample_send_ring.ring_start);
    EXPECT_EQ(d.sample_send_ring.write_position, d.sample_send_ring.ring_start);
    const auto records = net_->device(1).ControlRecords();
    // Guards the index size() - 2 below. The reopen adds two records, the link and then the stream
    // restart, and their order is checked.
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records[records.size() - 2].actions[1], 2) << "the link asks for sample stream operation";
    EXPECT_EQ(records[records.size() - 2].flags, 0);
    ControlRecord restart;
    restart.actions[1] = 2;
    EXPECT_EQ(records.back(), restart);
}

TEST_F(Watchdog, SamplerKeepAliveIsRestored) {
    const int32_t h = Open(0, Open_Mode_Sampler);
    ASSERT_EQ(h, 1);
    NetDevice& d = NetDevices[0];
    ASSERT_EQ(d.connection_mode, 3);
    // Switched into sampler mode as the recorder does it.
    ControlRecord sampler;
    sampler.set_values[3] = 13;
    ASSERT_EQ(net_->Run([&] { return Send_Device_Control(0, sampler); }), 0);
    ASSERT_TRUE(net_->device(0).SamplerMode());
    // Set by hand, so that the 0 expected after the reopen shows the ring was reset and not merely
    // never started.
    d.sampler_receive_ring.started = 1;
    net_->device(0).BeginRestart();
    ASSERT_TRUE(net_->Advance(2100));
    ASSERT_TRUE(Lost(h));
    ASSERT_TRUE(net_->device(0).FinishRestart());
    ASSERT_TRUE(net_->Advance(2100));
    ASSERT_EQ(Get_Device_Index(h), 0);
    EXPECT_EQ(d.connection_mode, 3);
    EXPECT_EQ(d.sampler_keepalive, 1);
    EXPECT_EQ(d.sampler_receive_ring.started, 0u);
    EXPECT_EQ(net_->device(0).ControlRecords().back(), sampler) << "the mode the recorder set, not another";
    EXPECT_TRUE(net_->device(0).SamplerMode()) << "the restarted interface is a sampler again";
}

// Four steps of 2500 ms give 10 seconds of silence from both devices, several times the limit.
// Both stay open, but only the quiet one, in slot 0, is checked for a reply time that is moved
// along with the clock.
TEST_F(Watchdog, QuietAndUnwatchedDevicesAreNeverClosed) {
    const int32_t quiet = Open(0, Open_Mode_Quiet);
    const int32_t unwatched = Open(1, Open_Mode_Unwatched);
    ASSERT_EQ(quiet, 1);
    ASSERT_EQ(unwatched, 2);
    net_->device(0).BeginRestart();
    net_->device(1).BeginRestart();
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(net_->Advance(2500));
    EXPECT_EQ(Get_Device_Index(quiet), 0);
    EXPECT_EQ(Get_Device_Index(unwatched), 1);
    EXPECT_EQ(NetDevices[0].last_reply_time, net_->ticks().Now_Ms()) << "its reply time follows the clock";
}

TEST_F(Watchdog, RediscoversAtMostEveryTwoSecondsWhileADeviceIsLost) {
    const int32_t h = Open(0);
    emu::DeviceEmulator& e = net_->device(0);
    // The device still counts requests while it is silent, so the growth of Processed measures how
    // often discovery was sent.
    e.BeginRestart(); // counts what arrives, answers nothing
    const uint32_t before = e.Processed();
    ASSERT_TRUE(net_->Advance(2100));
    ASSERT_TRUE(Lost(h));
    const uint32_t first = e.Processed();
    EXPECT_EQ(first - before, 10u) << "ten discovery rounds at once";
    // The two steps end exactly 2000 ms after the first search, which is not yet enough; the 100
    // ms that follow set off the next ten rounds.
    ASSERT_TRUE(net_->Advance(1000));
    ASSERT_TRUE(net_->Advance(1000));
    EXPECT_EQ(e.Processed(), first) << "not again within 2000 ms";
    ASSERT_TRUE(net_->Advance(100));
    EXPECT_EQ(e.Processed(), first + 10);
}

TEST_F(Watchdog, AForgottenHandleIsNotReopened) {
    const int32_t h = Open(0);
    net_->device(0).BeginRestart();
    ASSERT_TRUE(net_->Advance(2100));
    ASSERT_TRUE(Lost(h));
    // Closing a lost handle succeeds and clears its entry from -h to kNoDevice. With the entry
    // gone, the returning device has no handle to come back under, though discovery could find it.
    EXPECT_EQ(net_->Run([&] { return ZF_Close_Device(h, 0); }), 1);
    ASSERT_TRUE(net_->device(0).FinishRestart());
    ASSERT_TRUE(net_->Advance(2100));
    EXPECT_EQ(HandleTable[h - 1], kNoDevice);
    EXPECT_EQ(NetDevices[0].is_open, 0);
}

TEST_F(Watchdog, EndingTheDriverAbandonsAReopenThatHasBegun) {
    const int32_t h = Open(0);
    // An unwatched device keeps its I/O thread in slot 1: when that thread has stopped, the
    // driver's end has passed slot 0 as well.
    ASSERT_EQ(Open(1, Open_Mode_Unwatched), 2);
    net_->device(0).BeginRestart();
    ASSERT_TRUE(net_->Advance(2100));
    ASSERT_TRUE(Lost(h));
    ASSERT_TRUE(net_->device(0).FinishRestart());

    // The next rediscovery is held in its first round until the driver's end is under way.
    std::mutex gate_mutex;
    std::condition_variable gate_cv;
    bool entered = false, released = false;
    DiscoverySetup setup = Discovery_Setup();
    // The existing hook is copied into inner before the new one replaces it, so rounds are still
    // sent through it. The hook runs inner only after the gate's lock has been given up.
    setup.round_hook = [&, inner = setup.round_hook](uint32_t address, const std::function<void()>& send) {
        {
            std::unique_lock<std::mutex> lock(gate_mutex);
            // Only the first round is held; later ones pass straight through. The limit of 30
            // seconds keeps a failed test from hanging here.
            if (!entered) {
                entered = true;
                gate_cv.wait_for(lock, std::chrono::seconds(30), [&] { return released; });
            }
        }
        inner(address, send);
    };
    Set_Discovery_Setup(&setup);
    // Moves the clock alone: the watchdog is about to be held in the gate, and the wait below
    // tells when it has arrived there.
    net_->ticks().Advance(2100);
    ASSERT_TRUE(emu::EmulatedLink::WaitFor([&] {
        std::lock_guard<std::mutex> lock(gate_mutex);
        return entered;
    }));

    // Stop blocks until the driver has ended, so it runs on a second thread while this one opens
    // the gate.
    auto stopped = std::async(std::launch::async, [&] { net_->Stop(); });
    const bool passed_slot_1 = emu::EmulatedLink::WaitFor([&] { return !NetDevices[1].io_running; });
    {
        // The gate opens whether or not slot 1 was seen to stop. The result is checked afterwards
        // and with EXPECT, because leaving the test early would wait for the Stop thread in the
        // future's destructor.
        std::lock_guard<std::mutex> lock(gate_mutex);
        released = true;
    }
    gate_cv.notify_all();
    EXPECT_TRUE(passed_slot_1);
    // Nothing ticks while the driver ends: a reopen that went on would wait for ever.
    const bool ended = stopped.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    EXPECT_TRUE(ended) << "the driver's end waits for the watchdog's reopen";
    // Released so the test can end: ticks and pauses let the reopen run its course.
    for (int i = 0; i < 100000 && stopped.wait_for(std::chrono::seconds(0)) != std::future_status::ready; ++i) {
        net_->ticks().Tick();
        // The difference is taken as a signed number so that it holds when the 32-bit clock wraps:
        // a due time of 10 with the clock at 4294967290 is 16 ms ahead.
        for (const auto& s : net_->ticks().Sleepers())
            if (s.kind == Sleep_Kind::Pause && static_cast<int32_t>(s.due - net_->ticks().Now_Ms()) > 0)
                net_->ticks().Advance(s.due - net_->ticks().Now_Ms());
    }
    stopped.get();
    EXPECT_FALSE(NetDevices[0].io_running) << "no I/O thread outlives the driver";
    EXPECT_EQ(HandleTable[0], kNoDevice);
}

} // namespace

namespace {

// Starting at 5000, the sleeps are due at 5050 and 6000. After 49 ms both still sleep, and one
// more ms wakes the first: a sleep ends as soon as the clock reaches its due time.
TEST(ManualClockSleep, SleepsEndWhenTheClockPassesTheirEndOrTheyAreCancelled) {
    ManualTickSource clock(5000);
    std::atomic<bool> stop{false};
    std::atomic<int> woke{0};
    std::thread pause([&] {
        clock.Sleep_Ms(50, Sleep_Kind::Pause);
        ++woke;
    });
    std::thread interval([&] {
        clock.Sleep_Ms(1000, Sleep_Kind::Interval, [&] { return stop.load(); });
        ++woke;
    });
    // Both threads must be asleep before the clock moves; a thread that started later would count
    // its sleep from the later time.
    ASSERT_TRUE(emu::EmulatedLink::WaitFor([&] { return clock.Sleepers().size() == 2; }));
    for (const auto& s : clock.Sleepers()) EXPECT_EQ(s.due, s.kind == Sleep_Kind::Pause ? 5050u : 6000u);
    clock.Advance(49);
    EXPECT_EQ(clock.Sleepers().size(), 2u);
    clock.Advance(1);
    pause.join();
    EXPECT_EQ(woke, 1);
    // The flag is set before the wake-up, so the sleeper finds it true when it tests its condition
    // again. The clock is still at 5050, so only the cancellation can end this sleep.
    stop = true;
    clock.Wake_Sleepers();
    interval.join();
    EXPECT_EQ(woke, 2);
    EXPECT_TRUE(clock.Sleepers().empty());
}

} // namespace
