// The receiver thread over 127.0.0.1 with an emulated interface in sampler mode: the host's
// control record switches the mode, the emulator streams its pattern and scripted faults,
// and the sampler's input ring holds what a user would see.
#include "nettool/driver/DriverControl.h"
#include "nettool/driver/DeviceRequests.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/emulator/EmulatedLink.h"
#include "nettool/emulator/SamplerEmulation.h"
#include "nettool/workshop/SampleReceiver.h"
#include "nettool/workshop/SampleRecording.h"
#include "nettool/workshop/WorkerThreads.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zellforn;

namespace {

constexpr int32_t kSlot = 0;

// Builds the expected bytes for n consecutive samples from index first, packed without gaps so
// they compare directly with a slice of the ring. The size_t casts keep the size and offset
// products from wrapping at 32 bits.
std::vector<uint8_t> Pattern_Run(uint32_t first, uint32_t n, uint8_t bytes) {
    std::vector<uint8_t> out(static_cast<size_t>(n) * bytes);
    for (uint32_t i = 0; i < n; ++i) emu::Pattern_Sample(first + i, bytes, out.data() + static_cast<size_t>(i) * bytes);
    return out;
}

class SampleReceiverThread : public ::testing::Test {
protected:
    void SetUp() override {
        Set_Protocol_Constants(Default_Protocol_Constants());
        // Port 0 lets the system choose a free port, so the endpoint must be set before the thread
        // starts, and the emulator's config can only take the real port once it runs.
        Set_Sample_Receiver_Endpoint(io::Ipv4Loopback(), 0);
        Sample_Receiver_Thread();
        ASSERT_TRUE(Sample_Receiver_Running());
        emu::EmulatorConfig c;
        c.sample_port = Sample_Receiver_Port();
        link_ = std::make_unique<emu::EmulatedLink>(c, kSlot);
        ASSERT_TRUE(link_->Start());
        ASSERT_EQ(link_->Run([] { return Start_Device_Link(kSlot, 0); }), 0);
        ASSERT_TRUE(link_->Settle());
        SamplerDeviceSlots[0] = kSlot;
        SamplerDeviceCount = 1;
        OutputDeviceCount = 0;
        d().sampler_keepalive = 1;
        // The receiver matches datagrams by source address, so without this the emulator's stream
        // would be ignored like the stranger's in the last test.
        d().ip = link_->device().Endpoint().address; // what the open takes from discovery
    }
    void TearDown() override {
        Stop_Sample_Receiver();
        SamplerDeviceCount = 0;
        // GoogleTest runs TearDown even when an assertion ends SetUp early, in which case link_
        // may still be null.
        if (link_) link_->Stop();
        Reset_Sample_Receiver_Endpoint();
    }
    NetDevice& d() { return link_->record(); }
    SampleRing& In() { return d().sampler_receive_ring; }
    // Sends the mode in set_values[3]: 13 enters sampler mode and 0xFFFF leaves it. A failed
    // ASSERT here returns only from this helper, so the calling test carries on.
    void Mode(uint16_t value) {
        ControlRecord r;
        r.set_values[3] = value;
        ASSERT_EQ(link_->Run([r] { return Send_Device_Control(kSlot, r); }), 0);
    }
    // Waits until the receiver has taken `more` datagrams beyond those counted before.
    void Taken(uint64_t before, uint64_t more) { ASSERT_TRUE(Wait_Sample_Receiver_Datagrams(before + more, 10000)); }
    // Copies n samples from the start of the buffer onwards, with offsets in the ring's current
    // sample size. It does not wrap, so the range must lie inside the buffer.
    std::vector<uint8_t> Ring(uint32_t from_sample, uint32_t n) {
        const uint32_t b = In().bytes_per_sample;
        return std::vector<uint8_t>(d().sampler_receive_bytes.begin() + from_sample * b,
                                    d().sampler_receive_bytes.begin() + (from_sample + n) * b);
    }
    std::unique_ptr<emu::EmulatedLink> link_;
};

TEST_F(SampleReceiverThread, TheEmulatorStreamsOnlyInSamplerModeAndTheRingFollows) {
    EXPECT_FALSE(link_->device().StreamSamplePattern(1)); // not in sampler mode yet
    Mode(13);
    ASSERT_TRUE(link_->device().SamplerMode());
    // Read before sending, otherwise datagrams that arrive early would already be in the count and
    // the wait would expect too many.
    const uint64_t before = Sample_Receiver_Datagrams();
    link_->ticks().Advance(5);
    ASSERT_TRUE(link_->device().StreamSamplePattern(5));
    Taken(before, 5);
    // Five datagrams of 200 samples each; at 6 bytes a sample the comparison below covers 6000
    // bytes.
    EXPECT_EQ(In().total_written.load(), 1000u);
    EXPECT_EQ(In().packets_received.load(), 5u);
    EXPECT_EQ(In().lost_packets.load(), 0u);
    EXPECT_EQ(Ring(0, 1000), Pattern_Run(0, 1000, 6));
    // Exact equality works because the times come from the emulated clock, which the test advances
    // before streaming and not afterwards.
    EXPECT_EQ(d().last_reply_time.load(), link_->ticks().Now_Ms());
    EXPECT_EQ(In().first_time_mark.load(), link_->ticks().Now_Ms());

    // 0xFFFF takes the interface back out of sampler mode.
    Mode(0xFFFF);
    EXPECT_FALSE(link_->device().SamplerMode());
    EXPECT_FALSE(link_->device().StreamSamplePattern(1));
}

TEST_F(SampleReceiverThread, AScriptOfGapsResendsLateAndCutDatagrams) {
    Mode(13);
    using Plan = emu::SampleDatagramPlan;
    auto plan = [](uint32_t first, uint32_t sequence) {
        Plan s;
        s.first_index = first;
        s.sequence = sequence;
        return s;
    };
    Plan resent = plan(400, 3);
    resent.resent = true;
    // The subtraction gives -79400, which wraps to 4294887896 as uint32_t. The receiver must see
    // this as 80000 samples behind 600, not as a huge jump forward.
    Plan late = plan(600 - 80000, 5);
    Plan cut = plan(600, 6);
    cut.cut = 1;
    const std::vector<Plan> script = {plan(0, 1), plan(200, 2), plan(600, 4) /* 400..599 missing */, resent, late, cut};
    const uint64_t before = Sample_Receiver_Datagrams();
    ASSERT_TRUE(link_->device().SendSampleScript(script));
    Taken(before, script.size());
    // Index 600 arriving after 399 moves the end to 800 and counts one lost datagram. The resend
    // then fills 400..599 and counts as restored, while the lost count stays at 1.
    EXPECT_EQ(In().total_written.load(), 800u);
    EXPECT_EQ(In().lost_packets.load(), 1u);
    EXPECT_EQ(In().restored_packets.load(), 1u);
    EXPECT_EQ(In().late_packets.load(), 1u);
    EXPECT_EQ(In().packets_received.load(), 5u); // the cut one never counted
    EXPECT_EQ(Ring(0, 800), Pattern_Run(0, 800, 6));

    // 9-byte samples (150 to a datagram): the ring begins anew in the new size.
    Plan nine = plan(5000, 7);
    nine.bytes_per_sample = 9;
    nine.count = 150;
    Plan nine_next = plan(5150, 8);
    nine_next.bytes_per_sample = 9;
    // The samples alone take 250 * 9 = 2250 bytes; the other 44 are overhead.
    nine_next.count = 250; // 2294 bytes: longer than a receive takes, so dropped
    const uint64_t more = Sample_Receiver_Datagrams();
    ASSERT_TRUE(link_->device().SendSampleScript({nine, nine_next}));
    // Dropped datagrams still raise this counter, so the wait is for both although only the first
    // reaches the ring.
    Taken(more, 2);
    EXPECT_EQ(In().bytes_per_sample.load(), 9u);
    EXPECT_EQ(In().total_written.load(), 5150u);
    // Both totals restart from the new stream's first index: 5150 - 5000 leaves 150 samples, with
    // sample 5000 at the start of the buffer.
    EXPECT_EQ(In().total_sent.load(), 5000u);
    EXPECT_EQ(Ring(0, 150), Pattern_Run(5000, 150, 9));
}

TEST_F(SampleReceiverThread, DatagramsFromOtherAddressesOrAfterTheStopAreIgnored) {
    Mode(13);
    // A stranger on another loopback address sends a well-formed datagram.
    io::UdpSocket stranger;
    uint32_t other = 0;
    ASSERT_TRUE(io::ParseIpv4("127.0.0.9", other));
    ASSERT_TRUE(stranger.Open(other, 0));
    const auto bytes = emu::Build_Sample_Datagram(emu::SampleDatagramPlan{}, 1, 0);
    const uint64_t before = Sample_Receiver_Datagrams();
    ASSERT_TRUE(stranger.SendTo(bytes.data(), bytes.size(), {io::Ipv4Loopback(), Sample_Receiver_Port()}));
    // Waiting until the datagram has been taken gives the zero below its meaning; otherwise it
    // could pass simply because nothing had arrived yet.
    Taken(before, 1);
    EXPECT_EQ(In().packets_received.load(), 0u);

    Stop_Sample_Receiver();
    EXPECT_FALSE(Sample_Receiver_Running());
    EXPECT_EQ(Sample_Receiver_Port(), 0);
    // The emulator is still in sampler mode, and a UDP send needs no listener to succeed.
    ASSERT_TRUE(link_->device().StreamSamplePattern(3)); // nobody listens any more
    EXPECT_EQ(In().packets_received.load(), 0u);
}

} // namespace
