// The emulated interface's sampler side: the sample datagram's bytes against the layout
// table, the control records that switch sampler mode, the pattern, the arrival tick of
// sample packets the host streams to it, and the command line that streams by hand.
#include "nettool/driver/DeviceRequests.h"
#include "nettool/driver/DriverControl.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/emulator/CommandLine.h"
#include "nettool/emulator/EmulatedLink.h"
#include "nettool/emulator/SamplerEmulation.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SamplerEmulation, DatagramBytesFollowTheLayoutTable) {
    const auto table = zellforn::Protocol_Constants().sample_scramble;
    emu::SampleDatagramPlan plan;
    // Each multi-byte field gets four different byte values, so a swapped byte order or a mixed-up
    // field shows in the comparison.
    plan.first_index = 0x01020304;
    plan.count = 2;
    plan.resent = true;
    plan.bytes_per_sample = 9;
    plan.samples = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    const std::vector<uint8_t> p = emu::Build_Sample_Datagram(plan, 0x0A0B0C0D, 0x11223344);
    std::vector<uint8_t> want(44, 0);
    want[14] = 30;                                                      // command
    for (size_t i = 0; i < 4; ++i) want[20 + i] = static_cast<uint8_t>(0x0A0B0C0Du >> (8 * i)); // sequence
    for (size_t i = 0; i < 4; ++i) want[24 + i] = static_cast<uint8_t>(0x11223344u >> (8 * i)); // time mark
    for (size_t i = 0; i < 4; ++i) want[28 + i] = static_cast<uint8_t>(0x01020304u >> (8 * i)); // first index
    want[36] = 2;                                                       // count
    want[40] = 0x31;                                                    // format 3 (9-byte), resent
    // The scramble index restarts with every sample: byte 9, the first of the second sample, is
    // XORed with table[0] again. The expected bytes use 9 because the plan asks for 9-byte
    // samples.
    for (size_t i = 0; i < 18; ++i) want.push_back(static_cast<uint8_t>(plan.samples[i] ^ table[i % 9]));
    EXPECT_EQ(p, want);

    // 6-byte pattern samples, the count kept to 10 bits, and a cut datagram.
    emu::SampleDatagramPlan cut;
    // 1027 has bit 10 set and leaves 3 when masked. The full datagram would be 44 + 18 = 62 bytes,
    // and the cut makes it 57 while the count field still says 3.
    cut.count = 1024 + 3; // only the low 10 bits count: 3
    cut.cut = 5;
    const auto c = emu::Build_Sample_Datagram(cut, 1, 0);
    EXPECT_EQ(c.size(), 44u + 3 * 6 - 5);
    EXPECT_EQ(c[36], 3);
    EXPECT_EQ(c[37], 0);
    EXPECT_EQ(c[40], 0);
}

TEST(SamplerEmulation, ControlRecordsSwitchSamplerMode) {
    struct Step {
        uint16_t set_value_3;
        bool active;
        uint32_t switched_on;
    };
    // 13: the sampler mode; 0: a record about other things; 1, 8 (a stand-alone bridge mode)
    // or 0xFFFF: another mode.
    const Step steps[] = {{0, false, 0}, {13, true, 1}, {0, true, 1}, {13, true, 1}, {0xFFFF, false, 1},
                          {13, true, 2}, {8, false, 2}, {1, false, 2}};
    emu::SamplerEmulation s;
    const io::Ipv4Endpoint host{0x0100007F, 5000};
    for (const Step& step : steps) {
        zellforn::ControlRecord r;
        r.set_values[3] = step.set_value_3;
        s.On_Control(r, host);
        EXPECT_EQ(s.active, step.active) << step.set_value_3;
        EXPECT_EQ(s.switches_on, step.switched_on) << step.set_value_3;
    }
    // The target takes its address from the sender of the control records but not its port: 5000
    // is replaced by the fixed sample port.
    EXPECT_EQ(s.Target(), (io::Ipv4Endpoint{0x0100007F, emu::kHostSamplePort}));
}

TEST(SamplerEmulation, ThePatternRunsOnInOrderAndFitsAFrame) {
    emu::SamplerEmulation s;
    const auto a = s.Next_Pattern(200, 7);
    const auto b = s.Next_Pattern(200, 9);
    EXPECT_EQ(a.size(), 44u + 1200u);
    EXPECT_EQ(b[28] | b[29] << 8, 200);
    EXPECT_EQ(b[20], 2); // sequence
    EXPECT_EQ(s.next_index, 400u);
    s.bytes_per_sample = 9;
    // 200 samples of 9 bytes would need 1844 bytes, so the packet is shortened to 158 samples, 44
    // + 1422 = 1466 bytes. The index advances by what was sent, 400 + 158 = 558, so no sample is
    // skipped.
    const auto nine = s.Next_Pattern(200, 11);
    EXPECT_LE(nine.size(), zellforn::kMaxPacketSize);
    EXPECT_EQ(nine[36], 158);
    EXPECT_EQ(s.next_index, 558u);

    // A circle round the centre, lit for its first half.
    uint8_t first[9], dark[9];
    emu::Pattern_Sample(0, 9, first);
    emu::Pattern_Sample(750, 9, dark);
    // X and Y are 12 bits each, with their high nibbles sharing byte 2. X = 3548 is 0xDDC and Y =
    // 2048 is 0x800, so bytes 0 to 2 are 0xDC, 0x00 and 0x8D.
    EXPECT_EQ(first[0] | (first[2] & 0x0F) << 8, 2048 + 1500);
    EXPECT_EQ(first[1] | (first[2] >> 4) << 8, 2048);
    EXPECT_GT(first[4], 20);
    EXPECT_EQ(dark[0] | (dark[2] & 0x0F) << 8, 2048);
    EXPECT_EQ(dark[1] | (dark[2] >> 4) << 8, 2048 - 1500);
    for (int j = 3; j < 9; ++j) EXPECT_EQ(dark[j], 0) << j;
}

TEST(SamplerEmulation, SamplePacketsFromTheHostKeepTheirArrivalTick) {
    constexpr int32_t kSlot = 0;
    emu::EmulatedLink link{emu::EmulatorConfig{}, kSlot};
    ASSERT_TRUE(link.Start());
    ASSERT_EQ(link.Run([] { return zellforn::Start_Device_Link(kSlot, 0); }), 0);
    ASSERT_TRUE(link.Settle());
    zellforn::NetDevice& d = link.record();
    {
        std::lock_guard<std::timed_mutex> lock(d.stream_mutex);
        // Moving the written total 200 past the sent total makes 200 samples count as waiting
        // without filling the ring; their content does not matter here. The stream mutex is held
        // because the counters are shared stream state.
        d.sample_send_ring.total_written = d.sample_send_ring.total_sent + 200;
    }
    d.stream_mode = 2;
    // The tick count is set to 0 so that the single Tick below is number 1.
    d.audio_tick = 0;
    link.ticks().Advance(40);
    ASSERT_TRUE(link.Tick()); // tick 1: odd, a packet goes out
    const auto packets = link.device().SamplePackets();
    ASSERT_EQ(packets.size(), 1u);
    // The clock was advanced before the tick and not since, so the current time is still the time
    // of arrival.
    EXPECT_EQ(packets[0].arrival_tick, link.ticks().Now_Ms());
    d.stream_mode = 0;
    link.Stop();
}

TEST(SamplerEmulation, TheCommandLineStreamsByHand) {
    struct Case {
        std::vector<std::string> args;
        emu::CommandLineResult result;
        bool stream;
        uint16_t port;
        uint8_t bytes;
    };
    const Case cases[] = {
        {{}, emu::CommandLineResult::Run, false, 41955, 6},
        {{"--sampler"}, emu::CommandLineResult::Run, true, 41955, 6},
        {{"--sampler", "--sample-port", "42000", "--sample-bytes", "9"}, emu::CommandLineResult::Run, true, 42000, 9},
        {{"--sample-bytes", "7"}, emu::CommandLineResult::Error, false, 0, 0},
        {{"--sample-port", "0"}, emu::CommandLineResult::Error, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        // Fresh options for every case keep one case's flags from passing as the defaults of the
        // next.
        emu::EmulatorOptions options;
        std::string message;
        ASSERT_EQ(emu::ParseEmulatorCommandLine(c.args, options, message), c.result);
        // After an error only the message is checked, so the zeros in the error rows are never
        // compared.
        if (c.result != emu::CommandLineResult::Run) {
            EXPECT_FALSE(message.empty());
            continue;
        }
        EXPECT_EQ(options.config.sampler_stream, c.stream);
        EXPECT_EQ(options.config.sample_port, c.port);
        EXPECT_EQ(options.config.sample_bytes, c.bytes);
    }
    EXPECT_NE(emu::EmulatorUsage().find("--sampler"), std::string::npos);
}

} // namespace
