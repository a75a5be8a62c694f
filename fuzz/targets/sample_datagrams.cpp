// The sample receiver's datagram handling (Store_Sample_Packet) on a sampler's input ring and
// a monitor's output ring, set up as a device record sets them up: the input is datagrams,
// each a 16-bit length (up to the receiver's 1600-byte buffer) and its bytes, stored one
// after another into both rings. Whatever the datagrams: the ring's bytes are never written
// outside (they are an allocation of the ring's exact size), the write and read positions
// stay inside the ring, a datagram shorter than its header and samples changes nothing, an
// in-order datagram moves the write position by its samples, and nothing is allocated.
// Then the same datagrams go through the receiver's handling (Receive_Sample_Datagram) on
// device records and window tables set up as the receiver's tests set them up, with the
// automatic trigger armed: a sampler (slot 0) monitored by an output row (slot 1); bit 0 of
// a datagram's first byte (no field of the datagram) sends it from another address, which
// changes nothing.
#include "FuzzSupport.h"

#include "nettool/driver/DevicePackets.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/workshop/SamplePlayer.h"
#include "nettool/workshop/SampleReceiver.h"
#include "nettool/workshop/SampleRecording.h"

#include <algorithm>
#include <memory>
#include <vector>

using namespace zellforn;

namespace {

struct Fields {
    uint64_t total_written, total_sent;
    uint32_t started, write_position, read_position, packets_received, samples_received;
    uint16_t late_packets;
    uint8_t bytes_per_sample;
    bool operator==(const Fields&) const = default;
};

Fields Of(const SampleRing& r) {
    return {r.total_written, r.total_sent,       r.started,           r.write_position,  r.read_position,
            r.packets_received, r.samples_received, r.late_packets, r.bytes_per_sample};
}

uint32_t Get32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

// From the datagram layout: count at 36 (10 bits), format in bits 4..7 of the word at 40,
// scrambled samples after the 44-byte header.
bool Whole(const std::vector<uint8_t>& d) {
    if (d.size() < kSampleHeaderLength) return false;
    const uint32_t count = Get32(d.data() + 36) & 0x3FF;
    const uint32_t bytes = Sample_Format_Bytes((Get32(d.data() + 40) >> 4) & 0xF);
    return bytes != 0 && d.size() >= kSampleHeaderLength + static_cast<size_t>(count) * bytes;
}

void Check_Positions(const SampleRing& r) {
    fuzz::Require(r.write_position >= r.ring_start && r.write_position < r.ring_end, "the write position stays inside the ring");
    fuzz::Require(r.read_position >= r.ring_start && r.read_position < r.ring_end, "the read position stays inside the ring");
}

void Receive(const std::vector<std::vector<uint8_t>>& datagrams) {
    constexpr uint32_t kSamplerIp = 0x0A00A8C0, kOtherIp = 0x0B00A8C0;
    for (int32_t slot : {0, 1}) {
        Clear_Device_Record(slot);
        Init_Device_Record(slot);
    }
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
    SamplerState = Sampler_Waiting_Trigger;
    SampleRing& in = NetDevices[0].sampler_receive_ring;
    SampleRing& out = NetDevices[1].sample_send_ring;

    // Storing runs on this thread alone.
    fuzz::AllocationScope scope(fuzz::AllocationScope::Threads::ThisOne);
    for (const std::vector<uint8_t>& d : datagrams) {
        const uint32_t from = !d.empty() && (d[0] & 1) ? kOtherIp : kSamplerIp;
        const Fields in_before = Of(in), out_before = Of(out);
        const bool stored = Receive_Sample_Datagram(d.data(), d.size(), from, 7000);
        Check_Positions(in);
        Check_Positions(out);
        if (from != kSamplerIp || !Whole(d))
            fuzz::Require(!stored && Of(in) == in_before && Of(out) == out_before,
                          "a datagram from elsewhere or cut short changes no ring");
        if (stored) fuzz::Require(in.packets_received == in_before.packets_received + 1, "a stored datagram is counted");
    }
    fuzz::RequireProportional(scope, 0, 0, 0, "the receiver allocates nothing per datagram");
    SamplerDeviceCount = 0;
    OutputDeviceCount = 0;
    SamplerState = Sampler_Idle;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::unique_ptr<uint8_t[]> input_bytes(new uint8_t[kSampleRingBytes]);
    static const std::unique_ptr<uint8_t[]> output_bytes(new uint8_t[kSampleRingBytes]);
    (void)Protocol_Constants(); // made once, before anything is measured

    std::vector<std::vector<uint8_t>> datagrams;
    size_t pos = 0;
    while (pos + 2 <= size && datagrams.size() < 64) {
        size_t n = (data[pos] | data[pos + 1] << 8) % (kSampleDatagramCapacity + 1);
        pos += 2;
        n = std::min(n, size - pos);
        datagrams.emplace_back(data + pos, data + pos + n);
        pos += n;
    }

    SampleRing input, output;
    input.data = input_bytes.get();
    output.data = output_bytes.get();
    // Storing runs on this thread alone.
    fuzz::AllocationScope scope(fuzz::AllocationScope::Threads::ThisOne);
    for (const std::vector<uint8_t>& d : datagrams) {
        for (SampleRing* ring : {&input, &output}) {
            const Fields before = Of(*ring);
            const Store_Result result = Store_Sample_Packet(d.data(), d.size(), *ring, ring == &input);
            Check_Positions(*ring);
            if (!Whole(d)) {
                fuzz::Require(result == Store_Result::Dropped, "a cut datagram is dropped");
                fuzz::Require(Of(*ring) == before, "a dropped datagram changes nothing");
            }
            if (result == Store_Result::In_Order) {
                const uint64_t count = Get32(d.data() + 36) & 0x3FF;
                const uint64_t span = ring->ring_end - ring->ring_start;
                const uint32_t from = (before.started & 1u) && before.bytes_per_sample == ring->bytes_per_sample
                                          ? before.write_position
                                          : static_cast<uint32_t>(ring->ring_start);
                fuzz::Require(ring->write_position == ring->ring_start + (from - ring->ring_start + count * ring->bytes_per_sample) % span,
                              "an in-order datagram moves the write position by its samples");
            }
        }
    }
    fuzz::RequireProportional(scope, size, 0, 0, "nothing is allocated per datagram");
    Receive(datagrams);
    return 0;
}
