#pragma once
// The sampler side of an emulated interface: switched into sampler mode by the host's
// control record (set-value 3 = 13, or 8 when the watchdog restores it; 0xFFFF or another
// mode leaves it), it streams sample datagrams (command 30) to the host's sample port, from
// a built-in pattern or from a test's script of gaps, resends, late and cut datagrams, with
// 6- or 9-byte samples. Not locked itself: the emulator calls it under its own mutex.
#include "nettool/driver/DevicePackets.h"
#include "platform/io/UdpSocket.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace emu {

inline constexpr uint16_t kHostSamplePort = 41955;

// One datagram of a script.
struct SampleDatagramPlan {
    uint32_t first_index = 0;
    uint16_t count = 200;                // samples (0 .. 1023)
    std::optional<uint32_t> sequence;    // none: the next sequence number
    bool resent = false;                 // format word bit 0
    uint8_t bytes_per_sample = 6;        // 6 or 9
    std::optional<uint32_t> time_mark;   // none: the emulator's clock
    size_t cut = 0;                      // bytes left off the end
    std::vector<uint8_t> samples;        // plain samples; empty: the pattern's at these indices
};

// Sample k of the pattern: a circle of 1000 samples (X and Y 12-bit around the centre),
// green, lit for its first 500 samples and dark for the rest.
void Pattern_Sample(uint32_t k, uint8_t bytes_per_sample, uint8_t* out);

// The datagram as an interface sends it: the 44-byte header (command 30 at 14, sequence 20,
// time mark 24, first index 28, count 36, format word 40) and the scrambled samples.
std::vector<uint8_t> Build_Sample_Datagram(const SampleDatagramPlan& plan, uint32_t sequence, uint32_t time_mark);

class SamplerEmulation {
public:
    // A control record from `from`: switches sampler mode; the host's address is where the
    // samples go.
    void On_Control(const zellforn::ControlRecord& record, const io::Ipv4Endpoint& from);

    bool active = false;
    uint32_t host_address = 0; // network order
    uint16_t host_port = kHostSamplePort;
    uint8_t bytes_per_sample = 6;
    uint32_t next_index = 0;    // the running sample count
    uint32_t next_sequence = 1;
    uint32_t switches_on = 0;   // how often the host switched sampler mode on

    io::Ipv4Endpoint Target() const { return {host_address, host_port}; }
    // The next in-order pattern datagram of `count` samples (the index and sequence advance).
    std::vector<uint8_t> Next_Pattern(uint16_t count, uint32_t time_mark);
    // A scripted datagram; a plan without sequence takes the next one.
    std::vector<uint8_t> Scripted(const SampleDatagramPlan& plan, uint32_t time_mark);
};

} // namespace emu
