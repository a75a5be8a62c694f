#include "nettool/workshop/SampleReceiver.h"

#include "nettool/driver/DevicePackets.h"
#include "nettool/driver/Discovery.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/driver/TickSource.h"
#include "nettool/workshop/SamplePlayer.h"
#include "nettool/workshop/SampleRecording.h"
#include "nettool/workshop/WorkerThreads.h"
#include "platform/diag/DebugLog.h"
#include "platform/io/UdpSocket.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <poll.h>
#include <string>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>

int SamplerDeviceSlots[16] = {};
std::uint16_t SamplerDeviceCount = 0;
int OutputDeviceSlots[16] = {};
std::uint16_t OutputDeviceCount = 0;
std::atomic<std::int32_t> SamplerMonitorTargets[16] = {};

namespace zellforn {

namespace {

uint32_t Get32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// The ring's bounds are checked once per datagram; a ring whose bounds do not describe its
// bytes takes nothing.
bool Ring_Usable(const SampleRing& ring, uint32_t bytes) {
    const uint32_t start = ring.ring_start, end = ring.ring_end;
    return ring.data != nullptr && bytes != 0 && start < end && end <= kSampleRingBytes && end - start >= bytes;
}

// The byte position `samples` samples before `position`, wrapping below the data start.
uint32_t Back_Samples(const SampleRing& ring, uint32_t position, uint64_t samples, uint32_t bytes) {
    const uint64_t start = ring.ring_start, span = ring.ring_end - start;
    const uint64_t offset = (position >= start ? position - start : 0) % span;
    const uint64_t back = (samples * bytes) % span;
    return static_cast<uint32_t>(start + (offset + span - back) % span);
}

// The byte position `samples` samples after `position`, wrapping at the data end.
uint32_t Ahead_Samples(const SampleRing& ring, uint32_t position, uint64_t samples, uint32_t bytes) {
    const uint64_t start = ring.ring_start, span = ring.ring_end - start;
    const uint64_t offset = (position >= start ? position - start : 0) % span;
    return static_cast<uint32_t>(start + (offset + (samples * bytes) % span) % span);
}

// Fills `count` bytes with the filler sample's bytes from byte `phase` of it on: the first
// sample's worth by the byte, the rest by copying what is already written (its length a
// whole number of samples), doubling each time, since a gap can be most of the ring.
void Fill_Run(uint8_t* out, size_t count, uint32_t phase, uint32_t bytes) {
    size_t done = std::min<size_t>(count, bytes);
    for (size_t i = 0; i < done; ++i) out[i] = kFillerSample[(phase + i) % bytes];
    while (done < count) {
        const size_t n = std::min(done, count - done);
        std::memcpy(out + done, out, n);
        done += n;
    }
}

// Writes filler samples from `position`, wrapping; returns the position after them.
uint32_t Fill_Gap(SampleRing& ring, uint32_t position, uint64_t samples, uint32_t bytes) {
    const uint32_t start = ring.ring_start, end = ring.ring_end;
    uint8_t* data = ring.data;
    uint32_t phase = 0;
    // In two runs at most (the gap is shorter than the ring): to the data end, then from the
    // data start, the sample going on where the first run cut it.
    for (uint64_t left = samples * bytes; left > 0;) {
        if (position >= end) position = start;
        const size_t run = static_cast<size_t>(std::min<uint64_t>(left, end - position));
        Fill_Run(data + position, run, phase, bytes);
        phase = static_cast<uint32_t>((phase + run) % bytes);
        position += static_cast<uint32_t>(run);
        left -= run;
    }
    return position >= end ? start : position;
}

void Restart(SampleRing& ring) { ring.started.fetch_and(~1u); }

// The receiver thread.
struct Receiver {
    ~Receiver() { Stop(); }
    void Stop();
    std::mutex mutex;
    std::thread thread;
    int stop_fd = -1;
    bool endpoint_set = false;
    uint32_t bind_address = io::Ipv4Any();
    uint16_t bind_port = kSampleStreamPort;
    std::atomic<uint16_t> bound_port{0};
    std::atomic<bool> running{false};
    std::mutex count_mutex;
    std::condition_variable count_cv;
    uint64_t datagrams = 0;
};

Receiver& The_Receiver() {
    static Receiver r;
    return r;
}

void Receiver::Stop() {
    std::lock_guard<std::mutex> lock(mutex);
    if (!thread.joinable()) return;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = write(stop_fd, &one, sizeof one);
    thread.join();
    close(stop_fd);
    stop_fd = -1;
}

// Where to bind when nobody said: any address and 41955; on a loopback test network (the
// discovery set up without the system's interfaces) 127.0.0.1. ZELLFORN_SAMPLE_PORT moves
// the port for runs by hand beside another instance.
io::Ipv4Endpoint Default_Endpoint() {
    io::Ipv4Endpoint e{io::Ipv4Any(), kSampleStreamPort};
    if (!Discovery_Setup().system_interfaces) e.address = io::Ipv4Loopback();
    if (const char* text = std::getenv("ZELLFORN_SAMPLE_PORT")) {
        char* end = nullptr;
        const unsigned long value = std::strtoul(text, &end, 10);
        if (end && *end == '\0' && end != text && value <= 65535) e.port = static_cast<uint16_t>(value);
    }
    return e;
}

void Count_Datagram(Receiver& r) {
    {
        std::lock_guard<std::mutex> lock(r.count_mutex);
        ++r.datagrams;
    }
    r.count_cv.notify_all();
}

void Receiver_Loop(io::UdpSocket socket, int stop_fd) {
    Receiver& r = The_Receiver();
    // One buffer for the thread's life; a longer datagram is cut and then fails its length check.
    std::array<uint8_t, kSampleDatagramCapacity> buffer{};
    pollfd fds[2] = {{socket.Handle(), POLLIN, 0}, {stop_fd, POLLIN, 0}};
    for (;;) {
        fds[0].revents = fds[1].revents = 0;
        if (poll(fds, 2, -1) < 0) continue;
        if (fds[1].revents) break;
        if (!fds[0].revents) continue;
        const io::ReceiveResult got = socket.Receive(buffer.data(), buffer.size(), 0);
        if (got.status != io::ReceiveStatus::Datagram) continue;
        if (!got.truncated()) Receive_Sample_Datagram(buffer.data(), got.length, got.from.address, Driver_Now_Ms());
        Count_Datagram(r);
    }
    socket.Close();
    r.bound_port = 0;
    r.running = false;
}

} // namespace

bool Parse_Sample_Datagram(const uint8_t* datagram, size_t length, Sample_Datagram_Header& out) {
    if (datagram == nullptr || length < kSampleHeaderLength) return false;
    out.command = datagram[14];
    out.sequence = Get32(datagram + 20);
    out.time_mark = Get32(datagram + 24);
    out.first_index = Get32(datagram + 28);
    out.count = Get32(datagram + 36) & kSampleCountMask;
    const uint32_t word = Get32(datagram + 40);
    out.format = (word >> 4) & 0xF;
    out.bytes_per_sample = Sample_Format_Bytes(out.format);
    out.resent = (word & 1) != 0;
    return length >= kSampleHeaderLength + static_cast<size_t>(out.count) * out.bytes_per_sample;
}

namespace {

// `count` whole samples of B bytes, descrambled, from `source` to `destination`, which lies
// at a sample boundary of a ring whose span is a whole number of samples.
template <uint32_t B>
uint8_t* Copy_Aligned(const uint8_t* source, uint8_t* destination, uint8_t* start, uint8_t* end, uint32_t count,
                      const std::array<uint8_t, 9>& table) {
    while (count > 0) {
        const uint32_t run = std::min<uint32_t>(count, static_cast<uint32_t>(end - destination) / B);
        for (uint32_t i = 0; i < run; ++i, source += B, destination += B)
            for (uint32_t j = 0; j < B; ++j) destination[j] = static_cast<uint8_t>(source[j] ^ table[j]);
        count -= run;
        if (destination == end) destination = start;
    }
    return destination;
}

} // namespace

uint8_t* Copy_Samples(SampleRing& ring, const uint8_t* source, uint8_t* destination, uint32_t count) {
    const uint32_t bytes = ring.bytes_per_sample;
    if (!Ring_Usable(ring, bytes) || bytes > kMaxSampleBytes) return destination;
    uint8_t* const start = ring.data + static_cast<uint32_t>(ring.ring_start);
    uint8_t* const end = ring.data + static_cast<uint32_t>(ring.ring_end);
    if (destination < start || destination >= end) destination = start;
    const std::array<uint8_t, 9> table = Protocol_Constants().sample_scramble;
    const bool aligned = (end - start) % bytes == 0 && (destination - start) % bytes == 0;
    if (aligned && bytes == 6) return Copy_Aligned<6>(source, destination, start, end, count, table);
    if (aligned && bytes == 9) return Copy_Aligned<9>(source, destination, start, end, count, table);
    // Otherwise byte by byte, in two runs at most: up to the data end, then from the data start.
    size_t left = static_cast<size_t>(count) * bytes;
    uint32_t j = 0;
    while (left > 0) {
        const size_t run = std::min<size_t>(left, static_cast<size_t>(end - destination));
        for (size_t i = 0; i < run; ++i) {
            destination[i] = static_cast<uint8_t>(source[i] ^ table[j]);
            if (++j == bytes) j = 0;
        }
        source += run;
        destination += run;
        left -= run;
        if (destination == end) destination = start;
    }
    return destination;
}

Store_Result Store_Sample_Packet(const uint8_t* datagram, size_t length, SampleRing& ring, bool count_losses) {
    Sample_Datagram_Header h;
    if (!Parse_Sample_Datagram(datagram, length, h) || !Ring_Usable(ring, h.bytes_per_sample)) return Store_Result::Dropped;
    const uint32_t bytes = h.bytes_per_sample;
    const uint32_t capacity = (ring.ring_end - ring.ring_start) / bytes; // 72,000 or 48,000 samples
    // A change of sample size leaves the positions between samples: begin anew.
    if (ring.bytes_per_sample != bytes) Restart(ring);
    ring.bytes_per_sample = static_cast<uint8_t>(bytes);

    // Statistics.
    if (ring.first_time_mark == 0) {
        ring.first_index = h.first_index;
        ring.first_time_mark = h.time_mark;
    } else {
        ring.last_index = h.first_index;
        ring.last_time_mark = h.time_mark;
    }
    ring.samples_received += h.count;
    ++ring.packets_received;
    if (count_losses) {
        if (!h.resent) {
            // A ring that has not started has no sequence to continue.
            if (ring.resync || !(ring.started & 1u))
                ring.resync = 0;
            else if (h.sequence != ring.last_sequence + 1u) {
                ++ring.lost_packets;
                ring.step = h.first_index - h.count;
            }
            ring.last_sequence = h.sequence;
        } else if (h.first_index == ring.step) {
            ++ring.restored_packets;
        }
    }

    uint8_t* const data = ring.data;
    if (!(ring.started & 1u)) {
        ring.total_written = h.first_index;
        // Nothing of the new run is available yet: the consumer starts where it begins.
        ring.total_sent = h.first_index;
        ring.write_position = ring.ring_start;
        ring.read_position = ring.ring_start;
        ring.late_packets = 0;
        ring.started.fetch_or(1u);
    }

    const uint32_t expected = static_cast<uint32_t>(ring.total_written);
    // Indices are compared on the sender's 32-bit count, so its wrap-around is a step of one.
    const int64_t distance = static_cast<int32_t>(h.first_index - expected);
    const uint8_t* samples = datagram + kSampleHeaderLength;

    if (distance == 0) {
        ring.write_position = static_cast<uint32_t>(Copy_Samples(ring, samples, data + ring.write_position, h.count) - data);
        ring.total_written += h.count;
        return Store_Result::In_Order;
    }
    if (distance < 0) {
        const uint64_t back = static_cast<uint64_t>(-distance);
        if (back < capacity) {
            const uint32_t at = Back_Samples(ring, ring.write_position, back, bytes);
            Copy_Samples(ring, samples, data + at, h.count);
            return Store_Result::Past;
        }
        if (ring.late_packets >= kMaxLateSamplePackets) {
            Restart(ring);
            return Store_Result::Restarted;
        }
        ++ring.late_packets;
        return Store_Result::Late;
    }
    const uint64_t gap = static_cast<uint64_t>(distance);
    if (gap > capacity - std::min(capacity, h.count)) {
        Restart(ring);
        return Store_Result::Restarted;
    }
    // Write the samples past the gap first, then the filler in between, before the
    // expected index makes any of it readable.
    const uint32_t gap_start = ring.write_position;
    const uint32_t at = Ahead_Samples(ring, gap_start, gap, bytes);
    ring.write_position = static_cast<uint32_t>(Copy_Samples(ring, samples, data + at, h.count) - data);
    Fill_Gap(ring, gap_start, gap, bytes);
    ring.total_written += gap + h.count;
    return Store_Result::Gap;
}

bool Receive_Sample_Datagram(const uint8_t* datagram, size_t length, uint32_t source_address, uint32_t now_ms) {
    if (datagram == nullptr || length < kSampleHeaderLength) return false;
    int sampler = -1;
    const int samplers = std::min<int>(SamplerDeviceCount, 16);
    for (int i = 0; i < samplers; ++i) {
        const int slot = SamplerDeviceSlots[i];
        if (slot < 0 || slot >= kDeviceSlots) continue;
        if (NetDevices[static_cast<size_t>(slot)].ip == source_address) {
            sampler = slot;
            break;
        }
    }
    if (sampler < 0) return false;
    NetDevice& d = NetDevices[static_cast<size_t>(sampler)];
    if (!d.sampler_keepalive || datagram[14] != Command_Sample_Stream) return false;
    d.last_reply_time = now_ms;
    if (Store_Sample_Packet(datagram, length, d.sampler_receive_ring) == Store_Result::Dropped) return false;

    // Monitor rows replaying this sampler: their I/O threads read the output ring under
    // the stream mutex, so it is written under it too.
    const int rows = std::min<int>(OutputDeviceCount, 16);
    for (int r = 0; r < rows; ++r) {
        if (SamplerMonitorTargets[r].load() != sampler) continue;
        const int slot = OutputDeviceSlots[r];
        if (slot < 0 || slot >= kDeviceSlots || slot == sampler) continue;
        NetDevice& out = NetDevices[static_cast<size_t>(slot)];
        std::lock_guard<std::timed_mutex> lock(out.stream_mutex);
        Store_Sample_Packet(datagram, length, out.sample_send_ring, false);
    }

    // The automatic trigger: the first lit sample starts the recording 2000 samples early.
    if (SamplerState.load() == Sampler_Waiting_Trigger) {
        RecordStartTime = now_ms;
        const SampleRing& in = d.sampler_receive_ring;
        const uint32_t bytes = in.bytes_per_sample;
        if (in.data != nullptr && bytes >= 6 && bytes <= kMaxSampleBytes && (in.started & 1u)) {
            const uint32_t write = in.write_position;
            const uint32_t at = write == in.ring_start ? write : Back_Samples(in, write, 1, bytes);
            bool lit = false;
            for (uint32_t j = 3; j < bytes; ++j) lit = lit || in.data[at + j] > kTriggerLevel;
            int waiting = Sampler_Waiting_Trigger;
            if (lit && SamplerState.compare_exchange_strong(waiting, Sampler_Recording)) {
                for (int i = 0; i < samplers; ++i) {
                    const int slot = SamplerDeviceSlots[i];
                    if (slot < 0 || slot >= kDeviceSlots) continue;
                    NetDevice& s = NetDevices[static_cast<size_t>(slot)];
                    if (!s.sampler_keepalive) continue;
                    SampleRing& ring = s.sampler_receive_ring;
                    const uint32_t b = ring.bytes_per_sample;
                    ring.total_sent = ring.total_written - kTriggerLeadInSamples;
                    if (ring.data != nullptr && Ring_Usable(ring, b))
                        ring.read_position = Back_Samples(ring, ring.write_position, kTriggerLeadInSamples, b);
                }
            }
        }
    }
    return true;
}

void Set_Sample_Receiver_Endpoint(uint32_t address, uint16_t port) {
    Receiver& r = The_Receiver();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.endpoint_set = true;
    r.bind_address = address;
    r.bind_port = port;
}

void Reset_Sample_Receiver_Endpoint() {
    Receiver& r = The_Receiver();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.endpoint_set = false;
    r.bind_address = io::Ipv4Any();
    r.bind_port = kSampleStreamPort;
}

uint16_t Sample_Receiver_Wanted_Port() {
    Receiver& r = The_Receiver();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.endpoint_set ? r.bind_port : Default_Endpoint().port;
}

uint16_t Sample_Receiver_Port() { return The_Receiver().bound_port; }
bool Sample_Receiver_Running() { return The_Receiver().running; }

uint64_t Sample_Receiver_Datagrams() {
    Receiver& r = The_Receiver();
    std::lock_guard<std::mutex> lock(r.count_mutex);
    return r.datagrams;
}

bool Wait_Sample_Receiver_Datagrams(uint64_t count, int timeout_ms) {
    Receiver& r = The_Receiver();
    std::unique_lock<std::mutex> lock(r.count_mutex);
    return r.count_cv.wait_for(lock, std::chrono::milliseconds(timeout_ms), [&] { return r.datagrams >= count; });
}

void Sample_Receiver_Thread() {
    Receiver& r = The_Receiver();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (r.thread.joinable()) return; // one receiver
    const io::Ipv4Endpoint at = r.endpoint_set ? io::Ipv4Endpoint{r.bind_address, r.bind_port} : Default_Endpoint();
    io::UdpSocket socket;
    // A failed bind ends the receiver without a word here: the port is held by another
    // program (another copy of the tool). The window asks again when a sampler is switched on.
    if (!socket.Open(at.address, at.port)) {
        diag::Log("Sample receiver: UDP port " + std::to_string(at.port) + " cannot be bound (in use?)");
        return;
    }
    const int stop_fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (stop_fd < 0) return;
    socket.SetReceiveBufferSize(1 << 20);
    r.stop_fd = stop_fd;
    r.bound_port = socket.LocalEndpoint().port;
    r.running = true;
    r.thread = std::thread(Receiver_Loop, std::move(socket), stop_fd);
}

void Stop_Sample_Receiver() { The_Receiver().Stop(); }

} // namespace zellforn
