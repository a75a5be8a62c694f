// The sample receive ring as one stream of datagrams: in order, gap, resend, cut, late and
// restarts, each row checked for what it did to the indices, the counters and the bytes;
// then the ring's wrap for both sample sizes, and the receiver's routing and trigger.
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/workshop/SamplePlayer.h"
#include "nettool/workshop/SampleReceiver.h"
#include "nettool/workshop/SampleRecording.h"
#include "platform/testing/CountAllocations.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

using namespace zellforn;

namespace {

// Sample k of the sender's running count (before scrambling): X and Y from k, red from the
// caller, the other colours dark. Never the filler sample.
std::vector<uint8_t> Plain_Sample(uint32_t k, uint32_t bytes, uint8_t red) {
    std::vector<uint8_t> s = {static_cast<uint8_t>(k), static_cast<uint8_t>(k >> 8), static_cast<uint8_t>(0x11 + (k >> 16)),
                              red, 0, 0, 0, 0, 0};
    s.resize(bytes);
    return s;
}

struct Datagram {
    uint32_t first = 0;
    uint32_t count = 100;
    uint32_t sequence = 0;
    bool resent = false;
    uint32_t bytes = 6;
    uint8_t red = 0;
    uint32_t time_mark = 500;
    size_t cut = 0; // bytes missing at the end
    uint8_t command = 30;
};

// Laid out from the datagram table: command at 14, sequence 20, time mark 24, first index
// 28, count 36, format word 40 (format in bits 4..7, bit 0 resent), scrambled samples at 44.
std::vector<uint8_t> Build(const Datagram& d) {
    std::vector<uint8_t> p(44, 0);
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) p[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    };
    p[14] = d.command;
    put(20, d.sequence);
    put(24, d.time_mark);
    put(28, d.first);
    put(36, d.count | 0xABC000u); // bits above 9 are not part of the count
    put(40, (d.bytes == 9 ? 3u << 4 : 0u) | (d.resent ? 1u : 0u));
    const auto table = Protocol_Constants().sample_scramble;
    for (uint32_t i = 0; i < d.count; ++i) {
        const auto s = Plain_Sample(d.first + i, d.bytes, d.red);
        for (uint32_t j = 0; j < d.bytes; ++j) p.push_back(static_cast<uint8_t>(s[j] ^ table[j]));
    }
    p.resize(p.size() - d.cut);
    return p;
}

struct RingFixture {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(kSampleRingBytes + 16, 0xEE); // canary past the end
    SampleRing ring;
    RingFixture() { ring.data = bytes.data(); }
    Store_Result Store(const Datagram& d, bool count_losses = true) {
        const auto p = Build(d);
        return Store_Sample_Packet(p.data(), p.size(), ring, count_losses);
    }
    // The `n` samples stored `back` samples behind the write pointer.
    std::vector<uint8_t> Behind(uint32_t back, uint32_t n) const {
        const uint32_t b = ring.bytes_per_sample, span = kSampleRingBytes;
        std::vector<uint8_t> out;
        uint32_t at = (ring.write_position + span - (back * b) % span) % span;
        for (uint32_t i = 0; i < n * b; ++i, at = (at + 1) % span) out.push_back(bytes[at]);
        return out;
    }
};

std::vector<uint8_t> Plain_Run(uint32_t first, uint32_t n, uint32_t bytes, uint8_t red = 0) {
    std::vector<uint8_t> out;
    for (uint32_t k = first; k < first + n; ++k) {
        const auto s = Plain_Sample(k, bytes, red);
        out.insert(out.end(), s.begin(), s.end());
    }
    return out;
}

std::vector<uint8_t> Filler_Run(uint32_t n, uint32_t bytes) {
    std::vector<uint8_t> out(n * bytes);
    Fill_Filler_Samples(out.data(), n, bytes);
    return out;
}

TEST(SampleRing, OneStreamOfDatagrams) {
    RingFixture f;
    struct Row {
        const char* what;
        Datagram d;
        Store_Result result;
        uint64_t expected; // expected index afterwards
        uint32_t lost, restored, late, packets;
        bool started;
    };
    auto late = [](uint32_t n) { return Datagram{static_cast<uint32_t>(400u - 80000u), 100, 10 + n}; };
    const Row rows[] = {
        {"first", {0, 100, 1}, Store_Result::In_Order, 100, 0, 0, 0, 1, true},
        {"in order", {100, 100, 2}, Store_Result::In_Order, 200, 0, 0, 0, 2, true},
        {"gap of 100, sequence 3 missing", {300, 100, 4}, Store_Result::Gap, 400, 1, 0, 0, 3, true},
        {"resent 200 fills the gap", {200, 100, 3, true}, Store_Result::Past, 400, 1, 1, 0, 4, true},
        {"cut by one byte", {400, 100, 5, false, 6, 0, 500, 1}, Store_Result::Dropped, 400, 1, 1, 0, 4, true},
        {"late 1", late(1), Store_Result::Late, 400, 2, 1, 1, 5, true},
        {"late 2", late(2), Store_Result::Late, 400, 2, 1, 2, 6, true},
        {"late 3", late(3), Store_Result::Late, 400, 2, 1, 3, 7, true},
        {"late 4", late(4), Store_Result::Late, 400, 2, 1, 4, 8, true},
        {"late 5", late(5), Store_Result::Late, 400, 2, 1, 5, 9, true},
        {"late 6", late(6), Store_Result::Late, 400, 2, 1, 6, 10, true},
        {"late 7", late(7), Store_Result::Late, 400, 2, 1, 7, 11, true},
        {"late 8", late(8), Store_Result::Late, 400, 2, 1, 8, 12, true},
        {"late 9", late(9), Store_Result::Late, 400, 2, 1, 9, 13, true},
        {"late 10", late(10), Store_Result::Late, 400, 2, 1, 10, 14, true},
        {"the eleventh late one restarts", late(11), Store_Result::Restarted, 400, 2, 1, 10, 15, false},
        {"a new start", {5000, 100, 30}, Store_Result::In_Order, 5100, 2, 1, 0, 16, true},
        {"gap 71,950 with count 100 restarts", {5100 + 71950, 100, 31}, Store_Result::Restarted, 5100, 2, 1, 0, 17, false},
        {"starts again", {90000, 100, 40}, Store_Result::In_Order, 90100, 2, 1, 0, 18, true},
        {"gap 71,900 with count 100 is bridged", {90100 + 71900, 100, 41}, Store_Result::Gap, 90100 + 72000, 2, 1, 0, 19, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(f.Store(r.d), r.result);
        EXPECT_EQ(f.ring.total_written.load(), r.expected);
        EXPECT_EQ(f.ring.lost_packets.load(), r.lost);
        EXPECT_EQ(f.ring.restored_packets.load(), r.restored);
        EXPECT_EQ(f.ring.late_packets.load(), r.late);
        EXPECT_EQ(f.ring.packets_received.load(), r.packets);
        EXPECT_EQ((f.ring.started & 1u) != 0, r.started);
        EXPECT_EQ(f.bytes[kSampleRingBytes], 0xEE);

        const std::string what = r.what;
        if (what == "in order") {
            EXPECT_EQ(f.Behind(200, 200), Plain_Run(0, 200, 6));
            EXPECT_EQ(f.ring.write_position.load(), 1200u);
        } else if (what == "gap of 100, sequence 3 missing") {
            EXPECT_EQ(f.Behind(200, 100), Filler_Run(100, 6));
            EXPECT_EQ(f.Behind(100, 100), Plain_Run(300, 100, 6));
            EXPECT_EQ(f.ring.step.load(), 200u); // the lost-at index
            EXPECT_EQ(Filler_Run(1, 6), (std::vector<uint8_t>{0, 0, 0x88, 0, 0, 0}));
        } else if (what == "resent 200 fills the gap") {
            EXPECT_EQ(f.Behind(400, 400), Plain_Run(0, 400, 6));
            EXPECT_EQ(f.ring.write_position.load(), 2400u);
        } else if (what == "a new start") {
            // The consumer begins where the new run begins; both pointers at the data start.
            EXPECT_EQ(f.ring.total_sent.load(), 5000u);
            EXPECT_EQ(f.ring.read_position.load(), 0u);
            EXPECT_EQ(f.Behind(100, 100), Plain_Run(5000, 100, 6));
        } else if (what == "gap 71,900 with count 100 is bridged") {
            // The whole ring: 71,900 filler samples then the datagram, ending where it began.
            EXPECT_EQ(f.ring.write_position.load(), 600u);
            EXPECT_EQ(f.Behind(100, 100), Plain_Run(90100 + 71900, 100, 6));
            EXPECT_EQ(f.Behind(200, 100), Filler_Run(100, 6));
        }
    }
    // First and last values for the statistics.
    EXPECT_EQ(f.ring.first_index.load(), 0u);
    EXPECT_EQ(f.ring.first_time_mark.load(), 500u);
    EXPECT_EQ(f.ring.last_index.load(), 90100u + 71900u);
}

TEST(SampleRing, CopiesWrapInsideTheRingForBothSampleSizes) {
    for (uint32_t bytes : {6u, 9u}) {
        SCOPED_TRACE(bytes);
        RingFixture f;
        const uint32_t capacity = static_cast<uint32_t>(kSampleRingBytes / bytes);
        EXPECT_EQ(capacity, bytes == 6 ? 72000u : 48000u);
        // Start 50 samples before the ring's end: the first datagram wraps.
        ASSERT_EQ(f.Store({0, 100, 1, false, bytes}), Store_Result::In_Order);
        f.ring.write_position = (capacity - 50) * bytes;
        ASSERT_EQ(f.Store({100, 100, 2, false, bytes}), Store_Result::In_Order);
        EXPECT_EQ(f.ring.write_position.load(), 50 * bytes);
        EXPECT_EQ(f.Behind(100, 100), Plain_Run(100, 100, bytes));
        // A late datagram placed across the wrap in the past.
        ASSERT_EQ(f.Store({120, 20, 3, true, bytes, 0x77}), Store_Result::Past);
        EXPECT_EQ(f.Behind(80, 20), Plain_Run(120, 20, bytes, 0x77));
        // A gap just short of the capacity, and one sample more restarts.
        ASSERT_EQ(f.Store({200 + capacity - 100 - 1, 100, 4, false, bytes}), Store_Result::Gap);
        EXPECT_EQ(f.Store({200 + 2 * capacity, 100, 5, false, bytes}), Store_Result::Restarted);
        EXPECT_EQ(f.bytes[kSampleRingBytes], 0xEE);
        EXPECT_EQ(f.ring.bytes_per_sample.load(), bytes);
    }
}

TEST(SampleRing, ARingWhoseSpanIsNoWholeNumberOfSamplesWrapsByTheByte) {
    // A span of 100 bytes and 6-byte samples: the copy runs to the data end and goes on at
    // the data start mid-sample, never past the end.
    std::vector<uint8_t> bytes(120, 0xEE);
    SampleRing ring;
    ring.data = bytes.data();
    ring.ring_start = 10;
    ring.ring_end = 110;
    const auto plain = Plain_Run(0, 3, 6);
    std::vector<uint8_t> scrambled(plain);
    const auto table = Protocol_Constants().sample_scramble;
    for (size_t i = 0; i < scrambled.size(); ++i) scrambled[i] ^= table[i % 6];
    uint8_t* after = Copy_Samples(ring, scrambled.data(), bytes.data() + 100, 3);
    EXPECT_EQ(after, bytes.data() + 18);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 100, bytes.begin() + 110), std::vector<uint8_t>(plain.begin(), plain.begin() + 10));
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 10, bytes.begin() + 18), std::vector<uint8_t>(plain.begin() + 10, plain.end()));
    EXPECT_EQ(bytes[110], 0xEE);
    EXPECT_EQ(bytes[9], 0xEE);
}

TEST(SampleRing, AGapsFillerWrapsMidSampleInARingOfNoWholeNumberOfSamples) {
    // A span of 100 bytes filled with whole samples up to its last few bytes, then a gap of
    // two samples: the filler runs to the data end and goes on at the data start with the
    // rest of the sample it cut, never outside the span.
    for (uint32_t bytes : {6u, 9u}) {
        SCOPED_TRACE(bytes);
        RingFixture f;
        f.ring.ring_start = 10;
        f.ring.ring_end = 110;
        const uint32_t capacity = 100 / bytes;
        ASSERT_EQ(f.Store({0, capacity, 1, false, bytes}), Store_Result::In_Order);
        const uint32_t gap_at = f.ring.write_position;
        ASSERT_EQ(gap_at, 10 + capacity * bytes);
        ASSERT_EQ(f.Store({capacity + 2, 1, 3, false, bytes}), Store_Result::Gap);
        std::vector<uint8_t> filler(f.bytes.begin() + gap_at, f.bytes.begin() + 110);
        const size_t wrapped = 2 * bytes - filler.size();
        filler.insert(filler.end(), f.bytes.begin() + 10, f.bytes.begin() + 10 + static_cast<long>(wrapped));
        EXPECT_EQ(filler, Filler_Run(2, bytes));
        EXPECT_EQ(f.ring.write_position.load(), 10 + wrapped + bytes);
        EXPECT_EQ(f.bytes[9], 0xEE);
        EXPECT_EQ(f.bytes[110], 0xEE);
    }
}

TEST(SampleRing, DatagramsThatCannotBePlacedChangeNothing) {
    RingFixture f;
    ASSERT_EQ(f.Store({0, 100, 1}), Store_Result::In_Order);
    const std::vector<uint8_t> before = f.bytes;
    Datagram nine{100, 100, 2, false, 9};
    nine.cut = 3; // long enough for 6-byte samples, not for the 9-byte ones it announces
    const std::vector<uint8_t> no_bytes_format = [] {
        auto p = Build({100, 10, 2});
        p[40] = 0x50; // format 5: no sample bytes
        return p;
    }();
    const std::vector<uint8_t> header_only(43, 0);
    for (const auto& p : {Build(nine), no_bytes_format, header_only}) {
        EXPECT_EQ(Store_Sample_Packet(p.data(), p.size(), f.ring), Store_Result::Dropped);
    }
    EXPECT_EQ(f.bytes, before);
    EXPECT_EQ(f.ring.total_written.load(), 100u);
    EXPECT_EQ(f.ring.packets_received.load(), 1u);
    // A ring without bytes takes nothing.
    SampleRing none;
    const auto p = Build({0, 100, 1});
    EXPECT_EQ(Store_Sample_Packet(p.data(), p.size(), none), Store_Result::Dropped);
}

TEST(SampleRing, OutputRingsKeepTheirStep) {
    // An output ring's I/O thread adds its step per packet sent: a loss seen while
    // monitoring must not change it.
    RingFixture f;
    f.ring.step = 0;
    ASSERT_EQ(f.Store({0, 100, 1}, false), Store_Result::In_Order);
    ASSERT_EQ(f.Store({300, 100, 9}, false), Store_Result::Gap);
    EXPECT_EQ(f.ring.step.load(), 0u);
    EXPECT_EQ(f.ring.lost_packets.load(), 0u);
    EXPECT_EQ(f.ring.total_written.load(), 400u);
}

// The receiver's handling: sampler lookup, monitor copies and the trigger, on the device
// records and the window's tables.
class SampleReceiving : public ::testing::Test {
protected:
    static constexpr uint32_t kSamplerIp = 0x0A00A8C0; // 192.168.0.10
    static constexpr uint32_t kOtherIp = 0x0B00A8C0;

    void SetUp() override {
        Init_Driver_Records();
        NetDevices[0].ip = kSamplerIp;
        NetDevices[0].sampler_keepalive = 1;
        NetDevices[1].ip = kOtherIp;
        SamplerDeviceSlots[0] = 0;
        SamplerDeviceCount = 1;
        OutputDeviceSlots[0] = 0;
        OutputDeviceSlots[1] = 1;
        OutputDeviceCount = 2;
        for (auto& t : SamplerMonitorTargets) t = -1;
        SamplerMonitorTargets[1] = 0;
        SamplerState = Sampler_Idle;
        RecordStartTime = 0;
    }
    void TearDown() override {
        SamplerDeviceCount = 0;
        OutputDeviceCount = 0;
        for (auto& t : SamplerMonitorTargets) t = -1;
        SamplerState = Sampler_Idle;
        Init_Driver_Records();
    }
    bool Receive(const Datagram& d, uint32_t from = kSamplerIp, uint32_t now = 7000) {
        const auto p = Build(d);
        return Receive_Sample_Datagram(p.data(), p.size(), from, now);
    }
    SampleRing& In() { return NetDevices[0].sampler_receive_ring; }
    SampleRing& Out() { return NetDevices[1].sample_send_ring; }
};

TEST_F(SampleReceiving, OnlyAnActiveSamplersSampleDatagramsCount) {
    EXPECT_FALSE(Receive({0, 100, 1}, kOtherIp));           // no sampler at that address
    Datagram other_command{0, 100, 1};
    other_command.command = 26;
    EXPECT_FALSE(Receive(other_command));                   // not a sample datagram
    NetDevices[0].sampler_keepalive = 0;
    EXPECT_FALSE(Receive({0, 100, 1}));                     // not in sampler mode
    EXPECT_EQ(In().packets_received.load(), 0u);
    EXPECT_EQ(NetDevices[0].last_reply_time.load(), 0u);

    NetDevices[0].sampler_keepalive = 1;
    EXPECT_TRUE(Receive({0, 100, 1}, kSamplerIp, 7001));
    EXPECT_EQ(NetDevices[0].last_reply_time.load(), 7001u);
    EXPECT_EQ(In().total_written.load(), 100u);
}

TEST_F(SampleReceiving, MonitorRowsGetACopyOfTheirSampler) {
    ASSERT_TRUE(Receive({1000, 100, 1}));
    ASSERT_TRUE(Receive({1100, 100, 2}));
    EXPECT_EQ(Out().total_written.load(), 1200u);
    EXPECT_EQ(Out().total_sent.load(), 1000u); // 200 samples for the I/O thread to send
    EXPECT_EQ(std::vector<uint8_t>(NetDevices[1].sample_send_bytes.begin(), NetDevices[1].sample_send_bytes.begin() + 1200),
              Plain_Run(1000, 200, 6));
    // The sampler's own send ring and unrouted rows stay untouched.
    EXPECT_EQ(NetDevices[0].sample_send_ring.started.load(), 0u);
    SamplerMonitorTargets[1] = -1;
    ASSERT_TRUE(Receive({1200, 100, 3}));
    EXPECT_EQ(Out().total_written.load(), 1200u);
}

TEST_F(SampleReceiving, TheTriggerFiresOnTheFirstSampleAboveTwenty) {
    SamplerState = Sampler_Waiting_Trigger;
    uint32_t first = 0, seq = 1;
    for (int i = 0; i < 30; ++i, first += 100) ASSERT_TRUE(Receive({first, 100, seq++, false, 6, 20}, kSamplerIp, 8000 + i));
    EXPECT_EQ(SamplerState.load(), Sampler_Waiting_Trigger) << "red 20 is dark";
    EXPECT_EQ(RecordStartTime.load(), 8029u);

    ASSERT_TRUE(Receive({first, 100, seq++, false, 6, 21}, kSamplerIp, 9000));
    EXPECT_EQ(SamplerState.load(), Sampler_Recording);
    EXPECT_EQ(RecordStartTime.load(), 9000u);
    // 2000 samples of lead-in before the expected index: the recorder reads them first.
    EXPECT_EQ(In().total_written.load(), 3100u);
    EXPECT_EQ(In().total_written - In().total_sent, 2000u);
    EXPECT_EQ(In().read_position.load(), (3100u - 2000u) * 6u);
    // Recording: later datagrams leave the read side alone.
    ASSERT_TRUE(Receive({first + 100, 100, seq++, false, 6, 200}, kSamplerIp, 9001));
    EXPECT_EQ(In().total_sent.load(), 1100u);
    EXPECT_EQ(RecordStartTime.load(), 9000u);
}

TEST_F(SampleReceiving, TheLeadInWrapsBelowTheDataStart) {
    SamplerState = Sampler_Waiting_Trigger;
    ASSERT_TRUE(Receive({0, 100, 1, false, 9, 0}));
    In().write_position = 500 * 9; // as if the ring had wrapped
    ASSERT_TRUE(Receive({100, 100, 2, false, 9, 255}));
    EXPECT_EQ(SamplerState.load(), Sampler_Recording);
    EXPECT_EQ(In().read_position.load(), (48000u - 1400u) * 9u);
    EXPECT_EQ(In().total_written - In().total_sent, 2000u);
}

TEST_F(SampleReceiving, EveryColourChannelOfTheLastSampleCounts) {
    // Only the last sample of a datagram is looked at; X, Y and the earlier samples are not.
    struct Case {
        uint32_t bytes, channel;
        uint8_t value;
        bool fires;
    };
    const Case cases[] = {{6, 3, 21, true}, {6, 4, 21, true}, {6, 5, 255, true}, {6, 5, 20, false}, {9, 6, 21, true},
                          {9, 7, 21, true}, {9, 8, 21, true}, {9, 8, 20, false}, {6, 0, 255, false}, {6, 1, 255, false}};
    const auto table = Protocol_Constants().sample_scramble;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bytes << "-byte sample, byte " << c.channel << " = " << int(c.value));
        SetUp();
        SamplerState = Sampler_Waiting_Trigger;
        auto p = Build({0, 100, 1, false, c.bytes, 0});
        p[44 + 98 * c.bytes + 3] = static_cast<uint8_t>(255 ^ table[3]); // the sample before the last one is lit
        p[44 + 99 * c.bytes + c.channel] = static_cast<uint8_t>(c.value ^ table[c.channel]);
        ASSERT_TRUE(Receive_Sample_Datagram(p.data(), p.size(), kSamplerIp, 100));
        EXPECT_EQ(SamplerState.load(), c.fires ? Sampler_Recording : Sampler_Waiting_Trigger);
    }
}

TEST_F(SampleReceiving, NothingIsAllocatedPerDatagram) {
    // Every kind of datagram, built beforehand: in order, gap, resent, late, cut, restart,
    // with a monitor copy and the trigger firing.
    std::vector<std::vector<uint8_t>> datagrams;
    for (const Datagram& d : {Datagram{0, 100, 1}, Datagram{100, 100, 2}, Datagram{300, 100, 4}, Datagram{200, 100, 3, true},
                              Datagram{static_cast<uint32_t>(400u - 80000u), 100, 5}, Datagram{400, 100, 6, false, 6, 0, 1, 1},
                              Datagram{400 + 71950, 100, 7}, Datagram{9000, 100, 8, false, 9, 255}})
        datagrams.push_back(Build(d));
    SamplerState = Sampler_Waiting_Trigger;
    const long before = testing_support::allocations.load();
    for (const auto& p : datagrams) Receive_Sample_Datagram(p.data(), p.size(), kSamplerIp, 100);
    EXPECT_EQ(testing_support::allocations.load(), before);
    EXPECT_EQ(SamplerState.load(), Sampler_Recording);
    EXPECT_EQ(Out().total_written.load(), 9100u);
}

TEST_F(SampleReceiving, NoTriggerOutsideTheWaitingState) {
    for (int state : {Sampler_Idle, Sampler_Recording, Sampler_Record_Paused, Sampler_Playing}) {
        SamplerState = state;
        Init_Driver_Records();
        NetDevices[0].ip = kSamplerIp;
        NetDevices[0].sampler_keepalive = 1;
        ASSERT_TRUE(Receive({0, 100, 1, false, 6, 255}));
        EXPECT_EQ(SamplerState.load(), state);
        EXPECT_EQ(In().total_sent.load(), 0u);
    }
}

} // namespace
