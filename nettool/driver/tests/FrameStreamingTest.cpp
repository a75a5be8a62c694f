// Frames, DMX and samples streamed to the emulated interface on the manual tick: slices and
// their words, frame slots, acknowledgements, the buffer status by report and by drain
// countdown, DMX out and in, and the sample stream's pacing.
#include "nettool/driver/DeviceIo.h"
#include "nettool/driver/DriverControl.h"
#include "nettool/driver/FrameOperations.h"
#include "nettool/driver/FrameStream.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/emulator/EmulatedLink.h"

#include <gtest/gtest.h>

#include <future>
#include <vector>

using namespace zellforn;
using emu::ReplyAction;

namespace {

constexpr int32_t kSlot = 0;
constexpr int32_t kHandle = 1;

// Points that move one X12 unit back and forth: 2 delta bytes each after the first 8.
std::vector<NetPoint> Zigzag(size_t n) {
    std::vector<NetPoint> points(n);
    for (size_t i = 0; i < n; ++i) points[i].x = static_cast<uint16_t>(0x8000 + (i % 2) * 16);
    return points;
}

class FrameStreaming : public ::testing::Test {
protected:
    void SetUp() override {
        Set_Protocol_Constants(Default_Protocol_Constants());
        ASSERT_TRUE(link_.Start());
        ASSERT_EQ(link_.Run([] { return Start_Device_Link(kSlot, 0); }), 0);
        d().max_scan_rate = 655350;
        d().connection_mode = 1;
        HandleTable[kSlot] = kSlot + 1;
        Rebuild_Slot_Handles();
        ASSERT_EQ(d().stream_mode, 1);
        ASSERT_EQ(d().reply_header_length, 32);
        ASSERT_TRUE(link_.Settle());
    }
    void TearDown() override {
        Set_Sample_Correction_Hook(nullptr);
        HandleTable[kSlot] = kNoDevice;
        Rebuild_Slot_Handles();
        link_.Stop();
    }

    NetDevice& d() { return link_.record(); }
    // Queues a frame and waits until the I/O thread has packed it (and sliced it when it could).
    uint32_t Send(const std::vector<NetPoint>& points, uint32_t rate) {
        const uint32_t n = ZF_Send_Frame(kHandle, points.data(), static_cast<uint32_t>(points.size()), rate, 0);
        WaitPacked();
        return n;
    }
    void WaitPacked() {
        EXPECT_TRUE(emu::EmulatedLink::WaitFor([&] {
            return d().frame_packed == 1 || d().frame_slots[d().current_slot].frame_counter == d().frames_submitted;
        }));
        EXPECT_TRUE(link_.Settle());
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(link_.Tick());
    }
    bool Ready() {
        uint32_t ready = 9, value = 9;
        EXPECT_EQ(ZF_Get_Buffer_Status(kHandle, 0, &value, &ready), 0);
        EXPECT_EQ(value, ready ? 0u : static_cast<uint32_t>(d().device_status_value));
        return ready == 1;
    }
    std::vector<emu::SliceRecord> SlicesOf(uint16_t frame) {
        std::vector<emu::SliceRecord> out;
        for (const auto& s : emulator_.Slices())
            if ((s.frame_word & 0x7FF) == frame) out.push_back(s);
        return out;
    }

    emu::EmulatedLink link_{emu::EmulatorConfig{}, kSlot};
    emu::DeviceEmulator& emulator_ = link_.device();
};

TEST_F(FrameStreaming, BlocksAreCutIntoSlicesWithTheirFrameAndSliceWords) {
    // 713 zigzag points: 8 + 712 x 2 = 1432 delta bytes, a block of 1440 bytes.
    std::vector<uint16_t> listed; // what `zellforn-emulator --verbose` prints
    emulator_.SetFrameListener([&](const emu::DecodedFrame& f) { listed.push_back(f.point_count); });
    const auto points = Zigzag(713);
    ASSERT_EQ(Send(points, 30000), 713u);
    Tick(2);
    const auto slices = SlicesOf(1);
    ASSERT_EQ(slices.size(), 2u);
    EXPECT_EQ(slices[0].frame_word, 1u + 0 * 2048 + 2 * 65536);
    EXPECT_EQ(slices[0].slice_word, 0u + (1436u << 20));
    EXPECT_EQ(slices[0].data_length, 1436);
    EXPECT_EQ(slices[1].frame_word, 1u + 1 * 2048 + 2 * 65536);
    EXPECT_EQ(slices[1].slice_word, 1436u + (4u << 20));
    EXPECT_EQ(slices[1].data_length, 4);

    const auto shown = emulator_.FramesShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].frame_number, 1);
    EXPECT_EQ(shown[0].format, 1u);
    EXPECT_EQ(shown[0].point_period, 24000000 / 30000);
    ASSERT_EQ(shown[0].points.size(), 713u);
    for (size_t i = 0; i < points.size(); ++i) EXPECT_EQ(shown[0].points[i].x12, (65535 - points[i].x) / 16) << i;
    EXPECT_TRUE(Ready());

    // 711 points: a block of exactly 1436 bytes goes as one slice.
    Send(Zigzag(711), 30000);
    Tick(1);
    const auto one = SlicesOf(2);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].frame_word, 2u + 1 * 65536);
    EXPECT_EQ(one[0].slice_word, 1436u << 20);
    EXPECT_EQ(emulator_.FramesShown().back().points.size(), 711u);
    emulator_.SetFrameListener(nullptr);
    EXPECT_EQ(listed, (std::vector<uint16_t>{713, 711}));
}

TEST_F(FrameStreaming, FrameNumbersWrapAfter2047) {
    d().frame_number = 2046; // the I/O thread waits: nothing is being sliced
    for (int i = 0; i < 3; ++i) {
        Send(Zigzag(10), 30000);
        Tick(1);
        EXPECT_TRUE(Ready()) << i;
    }
    const auto shown = emulator_.FramesShown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].frame_number, 2047);
    EXPECT_EQ(shown[1].frame_number, 0);
    EXPECT_EQ(shown[2].frame_number, 1);
}

TEST_F(FrameStreaming, UnacknowledgedSlicesRepeatOnePerTickUntilANewerFrame) {
    emulator_.ScriptReplies(std::vector<ReplyAction>(40, ReplyAction::Drop));
    Send(Zigzag(713), 30000); // two slices
    Tick(5);
    std::vector<uint32_t> words;
    for (const auto& s : emulator_.Slices()) words.push_back(s.frame_word);
    const uint32_t s0 = 1 + 2 * 65536, s1 = s0 + 2048;
    EXPECT_EQ(words, (std::vector<uint32_t>{s0, s1, s0, s1, s0}));
    // The first frame after the I/O thread's start counts as taken once all its slices went
    // out: the cleared slots carry no drain time.
    EXPECT_TRUE(Ready());

    Send(Zigzag(10), 30000); // the first frame was sent once: the newer one replaces it
    Tick(3);
    words.clear();
    for (const auto& s : emulator_.Slices()) words.push_back(s.frame_word);
    const uint32_t t0 = 2 + 65536;
    EXPECT_EQ(words, (std::vector<uint32_t>{s0, s1, s0, s1, s0, t0, t0, t0}));
}

TEST_F(FrameStreaming, BufferStatusTurnsReadyWhenTheDeviceReportsTheFrameShown) {
    // The first frame plays for long (100 points at 100 per second): its drain countdown
    // never runs out here, so only the report can make the next frame ready.
    Send(Zigzag(100), 100);
    Tick(1);
    ASSERT_EQ(emulator_.FramesShown().size(), 1u);
    emulator_.SetHoldFrames(true);
    Send(Zigzag(100), 30000);
    Tick(1);
    EXPECT_EQ(d().frame_slots[d().current_slot].all_acked, 1) << "the device holds every slice";
    Tick(40);
    EXPECT_FALSE(Ready());

    // A caller waiting on the driver clock wakes when the report comes, before its time-out.
    auto waiting = std::async(std::launch::async, [] {
        uint32_t ready = 0;
        ZF_Get_Buffer_Status(kHandle, 1000, nullptr, &ready);
        return ready;
    });
    ASSERT_TRUE(emu::EmulatedLink::WaitFor([&] { return !link_.ticks().Sleepers().empty(); }));
    const uint32_t start = link_.ticks().Now_Ms();
    ASSERT_EQ(emulator_.ReleaseFrames(), 1u);
    for (int i = 0; i < 25 && !d().frame_slots[d().current_slot].done; ++i) Tick(1);
    ASSERT_TRUE(emu::EmulatedLink::WaitFor([&] { return emu::EmulatedLink::Ready(waiting); }));
    EXPECT_EQ(waiting.get(), 1u);
    EXPECT_LE(link_.ticks().Now_Ms() - start, 21u) << "the next status poll brought the report";
    EXPECT_TRUE(Ready());
}

TEST_F(FrameStreaming, BufferStatusTurnsReadyWhenTheDrainCountdownHasRunOut) {
    // 100 points at 10,000 per second, reported within 1 ms: countdown 100 x 1000 / 10000 + 1.
    Send(Zigzag(100), 10000);
    Tick(1);
    const int shown_slot = d().acked_slot;
    EXPECT_EQ(d().frame_slots[shown_slot].drain_countdown, 11);

    // The next frame's replies are lost: the device never confirms it.
    emulator_.ScriptReplies(std::vector<ReplyAction>(40, ReplyAction::Drop));
    Send(Zigzag(100), 10000);
    Tick(1);
    EXPECT_EQ(d().frame_slots[d().current_slot].all_sent, 1);
    EXPECT_FALSE(Ready()) << "all sent, but the shown frame still drains";
    Tick(9);
    EXPECT_FALSE(Ready());
    Tick(1);
    EXPECT_TRUE(Ready()) << "the countdown ran out with every slice sent";
}

TEST_F(FrameStreaming, AfterTheCountdownRanOutTheNextFrameIsReadyOnceAllItsSlicesAreSent) {
    Send(Zigzag(100), 10000);
    Tick(12); // countdown 11 has run out; the status poll comes only after 20 ms
    EXPECT_EQ(d().frame_slots[d().acked_slot].drain_countdown, 0);
    emulator_.ScriptReplies(std::vector<ReplyAction>(40, ReplyAction::Drop));
    Send(Zigzag(713), 10000); // two slices (the first may go at once on a grant left over)
    int ticks = 0;
    while (!d().frame_slots[d().current_slot].all_sent && ticks < 5) {
        EXPECT_FALSE(Ready()) << "not all slices sent";
        Tick(1);
        ++ticks;
    }
    EXPECT_GE(ticks, 1);
    EXPECT_TRUE(Ready()) << "both sent, none acknowledged";
    EXPECT_EQ(d().frame_slots[d().current_slot].acked_mask, 0u);
}

TEST_F(FrameStreaming, SendFrameClampsAndQueuesOnlyWhatItMay) {
    const std::vector<NetPoint> many(12000);
    EXPECT_EQ(ZF_Send_Frame(kHandle, many.data(), 12000, 1000000, 0), 10000u);
    WaitPacked(); // a frame queued before the last one was packed would replace it
    EXPECT_EQ(d().frame_point_count, 10000);
    EXPECT_EQ(d().frame_rate, 655350u);
    EXPECT_EQ(d().frames_submitted, 1u);
    EXPECT_EQ(d().no_frame_yet, 0);

    struct Case {
        const char* what;
        int32_t handle;
        uint32_t count, rate, flags;
    };
    const Case refused[] = {
        {"no points", kHandle, 0, 1000, 0}, {"rate 0", kHandle, 10, 0, 0}, {"flags", kHandle, 10, 1000, 1},
        {"handle 2", 2, 10, 1000, 0},       {"handle 0", 0, 10, 1000, 0},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(ZF_Send_Frame(c.handle, many.data(), c.count, c.rate, c.flags), 0u) << c.what;
        EXPECT_EQ(d().frames_submitted, 1u) << c.what;
    }
    d().mode_marker = kBootloaderMarker;
    EXPECT_EQ(ZF_Send_Frame(kHandle, many.data(), 10, 1000, 0), 0u) << "the bootloader takes no frames";
    EXPECT_EQ(ZF_Stop_Frame(kHandle), 1);
    EXPECT_EQ(d().frames_submitted, 1u);
    d().mode_marker = kApplicationMarker;

    EXPECT_EQ(ZF_Stop_Frame(kHandle), 0);
    EXPECT_EQ(d().frames_submitted, 2u);
    EXPECT_EQ(d().frame_point_count, 1);
    EXPECT_EQ(d().frame_rate, 1000u);
    ASSERT_TRUE(link_.Settle());
    Tick(20); // the 10,000-point frame's 14 slices first, then the blank frame's one
    const auto shown = emulator_.FramesShown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].points.size(), 10000u) << "identical points take 2 delta bytes each";
    ASSERT_FALSE(shown.empty());
    ASSERT_EQ(shown.back().points.size(), 1u);
    EXPECT_EQ(shown.back().points[0], (emu::DecodedPoint{2047, 2047, {}})) << "the blank frame: centre, dark";
    EXPECT_EQ(ZF_Get_Buffer_Status(3, 0, nullptr, nullptr), 1);
}

TEST_F(FrameStreaming, DmxGoesOutOnceForEqualValuesAndInputLandsInDmxIn) {
    std::vector<uint8_t> values(513);
    for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<uint8_t>(i * 7 + 1);
    EXPECT_EQ(ZF_Send_Dmx(kHandle, values.data(), 513), 0);
    EXPECT_EQ(d().dmx_changed, 1);
    EXPECT_EQ(ZF_Send_Dmx(kHandle, values.data(), 513), 1) << "nothing changed";
    EXPECT_EQ(ZF_Send_Dmx(2, values.data(), 513), 1);
    Tick(30);
    const auto frames = emulator_.DmxFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], values);
    EXPECT_EQ(d().dmx_changed, 0);
    std::vector<uint8_t> ram(513);
    ASSERT_TRUE(emulator_.ReadMemory(d().dmx_out_address, ram.data(), ram.size()));
    EXPECT_EQ(ram, values);

    // Input appended to stream replies (status polls here); more than 1024 bytes is cut.
    std::vector<uint8_t> input(1100);
    for (size_t i = 0; i < input.size(); ++i) input[i] = static_cast<uint8_t>(255 - i);
    emulator_.SetDmxInput(input);
    Tick(21);
    EXPECT_EQ(d().dmx_in_length, 1024);
    EXPECT_TRUE(std::equal(d().dmx_in.begin(), d().dmx_in.end(), input.begin()));
}

class SampleStream : public FrameStreaming {
protected:
    void Fill(uint32_t samples) {
        std::lock_guard<std::timed_mutex> lock(d().stream_mutex);
        SampleRing& ring = d().sample_send_ring;
        for (uint32_t i = 0; i < samples * 6; ++i)
            d().sample_send_bytes[ring.write_position++] = static_cast<uint8_t>(written_bytes_++ * 13 + 5);
        ring.total_written += samples;
    }
    std::vector<uint8_t> RingBytes(size_t from, size_t n) {
        return std::vector<uint8_t>(d().sample_send_bytes.begin() + from, d().sample_send_bytes.begin() + from + n);
    }
    uint32_t written_bytes_ = 0;
};

TEST_F(SampleStream, PacingSendsBlocksOf200SamplesDescrambledByTheDeviceToTheRingsBytes) {
    struct Case {
        uint16_t pacing;
        int ticks;
        size_t packets;
    };
    // Pacing 0: every odd tick; pacing 1: every tick that is not a multiple of 5.
    const Case cases[] = {{0, 10, 5}, {1, 10, 8}};
    for (const Case& c : cases) {
        emulator_.ClearRequests();
        const size_t before = emulator_.SamplePackets().size();
        d().stream_mode = 2;
        d().audio_pacing = c.pacing;
        d().audio_tick = 0;
        Fill(200 * 10);
        Tick(c.ticks);
        EXPECT_EQ(emulator_.SamplePackets().size() - before, c.packets) << "pacing " << c.pacing;
        // Drain the rest before the next case.
        d().stream_mode = 1;
        std::lock_guard<std::timed_mutex> lock(d().stream_mutex);
        d().sample_send_ring.total_written = d().sample_send_ring.total_sent;
        d().sample_send_ring.read_position = d().sample_send_ring.write_position;
    }
    const auto packets = emulator_.SamplePackets();
    ASSERT_EQ(packets.size(), 13u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(packets[i].packet_counter, i);
        EXPECT_EQ(packets[i].samples_sent_before, i * 200);
        EXPECT_EQ(packets[i].sample_count, 200);
        EXPECT_EQ(packets[i].samples, RingBytes(i * 1200, 1200)) << "packet " << i;
    }
}

// A packet of 6- and of 9-byte samples (200 x 9 = 1,800 bytes, more than a reply's 1,600),
// byte for byte as command 30's layout has it.
TEST_F(SampleStream, APacketOfSixOrNineByteSamplesIsLaidOutAsTheStreamCommandSays) {
    d().stream_mode = 2;
    d().audio_pacing = 0;
    const auto table = Protocol_Constants().sample_scramble;
    uint32_t sent_before = 0;
    for (const uint32_t size : {6u, 9u}) {
        SampleRing& ring = d().sample_send_ring;
        ring.bytes_per_sample = static_cast<uint8_t>(size);
        ring.write_position = ring.ring_start.load();
        ring.read_position = ring.ring_start.load();
        std::vector<uint8_t> plain(200 * size);
        for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>(i * 13 + size);
        {
            std::lock_guard<std::timed_mutex> lock(d().stream_mutex);
            std::copy(plain.begin(), plain.end(), d().sample_send_bytes.begin());
            ring.total_written = ring.total_sent + 200;
        }
        d().audio_tick = 0; // the next tick is odd: it sends
        Tick(1);
        const uint32_t now = link_.ticks().Now_Ms();

        std::vector<uint8_t> want(44, 0);
        auto put = [&](size_t at, uint32_t v) {
            for (int i = 0; i < 4; ++i) want[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
        };
        want[14] = 30;
        put(20, size == 6 ? 0 : 1); // the packet counter
        put(24, now);
        put(28, sent_before);
        put(36, 200u | (25000u << 12));
        for (size_t i = 0; i < plain.size(); ++i) want.push_back(static_cast<uint8_t>(plain[i] ^ table[i % size]));
        EXPECT_EQ(emulator_.LastSampleDatagram(), want) << size << "-byte samples";
        sent_before += 200;
        EXPECT_EQ(d().sample_send_ring.total_sent, sent_before);
    }
    const auto packets = emulator_.SamplePackets();
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[1].sample_bytes, 9);
    EXPECT_EQ(packets[1].samples.size(), 1800u);
}

TEST_F(SampleStream, Under200SamplesNothingIsSentAndTheCorrectionHookSeesEachBlock) {
    d().stream_mode = 2;
    d().audio_tick = 0;
    Fill(199);
    Tick(6);
    EXPECT_TRUE(emulator_.SamplePackets().empty());
    Set_Sample_Correction_Hook([](NetDevice&, uint8_t* samples, uint32_t count, uint32_t size) {
        for (uint32_t i = 0; i < count * size; ++i) samples[i] = static_cast<uint8_t>(~samples[i]);
    });
    Fill(1);
    Tick(2);
    const auto packets = emulator_.SamplePackets();
    ASSERT_EQ(packets.size(), 1u);
    std::vector<uint8_t> want = RingBytes(0, 1200);
    for (uint8_t& b : want) b = static_cast<uint8_t>(~b);
    EXPECT_EQ(packets[0].samples, want);
    EXPECT_EQ(RingBytes(0, 1200)[0], 5) << "the ring itself is left as it was";
}

} // namespace
