/*
 * Builds scrambled sample datagrams and decides when an emulated device sends them. A control
 * record turns the mode on and fixes the target address; after that, datagrams come from the
 * running pattern or from a script, both ending in Build_Sample_Datagram. The running index and
 * sequence number live in SamplerEmulation, which the DeviceEmulator methods here touch only while
 * holding mutex_. Sending on request and the real-time loop share those counters, so their
 * datagrams form one sequence.
 */
#include "nettool/emulator/SamplerEmulation.h"

#include "nettool/driver/ProtocolConstants.h"
#include "nettool/driver/TickSource.h"
#include "nettool/emulator/DeviceEmulator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

namespace emu {

namespace {

constexpr uint16_t kSamplerModeValue = zellforn::kSamplerOperatingMode;
constexpr uint32_t kPatternPeriod = 1000;      // samples per circle (10 ms)

// Writes the lowest byte first whatever the machine's own byte order, matching what Get32 reads on
// the other side.
void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

} // namespace

void Pattern_Sample(uint32_t k, uint8_t bytes_per_sample, uint8_t* out) {
    const uint32_t phase = k % kPatternPeriod;
    const double angle = 2.0 * std::numbers::pi * phase / kPatternPeriod;
    // The circle spans 548 to 3548, so it stays inside 12 bits. At phase 0, X is 3548 (0xDDC) and
    // Y is 2048 (0x800), which gives the bytes DC 00 8D.
    const uint32_t x = static_cast<uint32_t>(std::lround(2048 + 1500 * std::cos(angle))) & 0xFFF;
    const uint32_t y = static_cast<uint32_t>(std::lround(2048 + 1500 * std::sin(angle))) & 0xFFF;
    const bool lit = phase < kPatternPeriod / 2;
    out[0] = static_cast<uint8_t>(x);
    out[1] = static_cast<uint8_t>(y);
    out[2] = static_cast<uint8_t>((x >> 8) | ((y >> 8) << 4));
    out[3] = 0;
    out[4] = lit ? 200 : 0;
    out[5] = 0;
    for (uint8_t j = 6; j < bytes_per_sample && j < 9; ++j) out[j] = 0;
}

std::vector<uint8_t> Build_Sample_Datagram(const SampleDatagramPlan& plan, uint32_t sequence, uint32_t time_mark) {
    const uint32_t bytes = plan.bytes_per_sample == 9 ? 9 : 6;
    // Only ten bits of the count are used, so 1024 would give a datagram without samples.
    // Next_Pattern applies the same mask to its index to stay in step.
    const uint32_t count = plan.count & 0x3FFu;
    std::vector<uint8_t> p(zellforn::kSampleHeaderLength + count * bytes, 0);
    p[14] = zellforn::Command_Sample_Stream;
    Put32(p.data() + 20, sequence);
    Put32(p.data() + 24, time_mark);
    Put32(p.data() + 28, plan.first_index);
    Put32(p.data() + 36, count);
    Put32(p.data() + 40, (bytes == 9 ? 3u : 0u) << 4 | (plan.resent ? 1u : 0u));
    const auto table = zellforn::Protocol_Constants().sample_scramble;
    uint8_t sample[9] = {};
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t* out = p.data() + zellforn::kSampleHeaderLength + i * bytes;
        const size_t at = static_cast<size_t>(i) * bytes;
        // Decided sample by sample: a plan with 3 plain samples and a count of 5 takes its last
        // two from the pattern.
        if (at + bytes <= plan.samples.size())
            std::copy(plan.samples.begin() + static_cast<std::ptrdiff_t>(at),
                      plan.samples.begin() + static_cast<std::ptrdiff_t>(at + bytes), sample);
        else
            Pattern_Sample(plan.first_index + i, static_cast<uint8_t>(bytes), sample);
        // XOR with the same table, indexed by the byte's place in the sample, undoes itself, which
        // is how EmulatedStream::On_Samples gets the plain bytes back.
        for (uint32_t j = 0; j < bytes; ++j) out[j] = static_cast<uint8_t>(sample[j] ^ table[j]);
    }
    // The header keeps the full count, so a cut datagram announces more samples than it carries. A
    // cut larger than the datagram leaves it empty.
    p.resize(p.size() - std::min(plan.cut, p.size()));
    return p;
}

// A set-value of 0 leaves the mode as it is. Repeating the sampler mode while active updates the
// address without raising switches_on, and leaving the mode keeps the index and sequence for the
// next time.
void SamplerEmulation::On_Control(const zellforn::ControlRecord& record, const io::Ipv4Endpoint& from) {
    const uint16_t mode = record.set_values[3];
    if (mode == kSamplerModeValue) {
        if (!active) ++switches_on;
        active = true;
        host_address = from.address;
    } else if (mode != 0) {
        active = false; // another mode, or 0xFFFF: back to the DIP switches' mode
    }
}

std::vector<uint8_t> SamplerEmulation::Next_Pattern(uint16_t count, uint32_t time_mark) {
    // One datagram stays within an Ethernet frame's 1472 bytes: at most 158 nine-byte samples.
    count = static_cast<uint16_t>(std::min<uint32_t>(count, (zellforn::kMaxPacketSize - zellforn::kSampleHeaderLength) / bytes_per_sample));
    SampleDatagramPlan plan;
    plan.first_index = next_index;
    plan.count = count;
    plan.bytes_per_sample = bytes_per_sample;
    next_index += count & 0x3FFu;
    return Build_Sample_Datagram(plan, next_sequence++, time_mark);
}

std::vector<uint8_t> SamplerEmulation::Scripted(const SampleDatagramPlan& plan, uint32_t time_mark) {
    // A sequence given by the plan does not use up a running number, and next_index is not moved
    // by scripts at all.
    const uint32_t sequence = plan.sequence ? *plan.sequence : next_sequence++;
    return Build_Sample_Datagram(plan, sequence, plan.time_mark ? *plan.time_mark : time_mark);
}

// ---- the emulator's sampler mode ----

bool DeviceEmulator::SamplerMode() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return sampler_.active;
}

uint32_t DeviceEmulator::SamplerSwitchedOn() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return sampler_.switches_on;
}

uint32_t DeviceEmulator::NextSampleIndex() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return sampler_.next_index;
}

// Not counted as sent: these go to the sample port, not to the host's device socket.
bool DeviceEmulator::Send_Samples_Locked(const std::vector<uint8_t>& datagram) {
    return socket_.SendTo(datagram.data(), datagram.size(), sampler_.Target());
}

// Stops at the first failed send; the index and sequence have by then already moved past the
// datagram that was lost.
bool DeviceEmulator::StreamSamplePattern(size_t datagrams, uint16_t count) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!sampler_.active || restarting_) return false;
    for (size_t i = 0; i < datagrams; ++i)
        if (!Send_Samples_Locked(sampler_.Next_Pattern(count, zellforn::Driver_Now_Ms()))) return false;
    return true;
}

bool DeviceEmulator::SendSampleScript(const std::vector<SampleDatagramPlan>& script) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!sampler_.active || restarting_) return false;
    for (const SampleDatagramPlan& plan : script)
        if (!Send_Samples_Locked(sampler_.Scripted(plan, zellforn::Driver_Now_Ms()))) return false;
    return true;
}

// By hand: 200 samples every 2 ms of real time, 100,000 per second, while in sampler mode.
void DeviceEmulator::Sampler_Stream_Loop() {
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    std::unique_lock<std::mutex> lock(mutex_);
    while (!sampler_stop_) {
        // The deadline advances in fixed steps instead of from the current time, so a late wake-up
        // is made good by shorter waits and the average rate holds.
        next += std::chrono::milliseconds(2);
        if (sampler_.active && !restarting_) {
            const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch());
            // With nine-byte samples Next_Pattern lowers the 200 to 158.
            Send_Samples_Locked(sampler_.Next_Pattern(200, static_cast<uint32_t>(now.count())));
        } else {
            // While idle the deadline is set afresh from now; otherwise the time spent idle would
            // be made up in one burst when the mode comes on.
            next = Clock::now() + std::chrono::milliseconds(20);
        }
        // Waiting releases the mutex, which lets the other methods run between datagrams, and a
        // stop request ends the wait early.
        sampler_cv_.wait_until(lock, next, [this] { return sampler_stop_; });
    }
}

} // namespace emu
