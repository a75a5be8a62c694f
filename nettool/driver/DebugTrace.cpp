/*
 * Records driver events in a file, as UDP datagrams or both, as netdbg.ini in the current folder
 * asks. Trace_Setup drops the previous outputs and opens the new ones; until it has opened one,
 * Trace_Event returns without recording. Each event becomes a header of 32-bit fields followed by
 * its data, written to the file at once and queued for the socket, which Pump then serves. One
 * mutex guards the shared state, so setup and events from different threads do not mix.
 */
#include "nettool/driver/DebugTrace.h"

#include "nettool/driver/TickSource.h"
#include "nettool/driver/WireFormat.h"
#include "platform/io/UdpSocket.h"
#include "platform/win/ProfileFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zellforn {

namespace {

constexpr size_t kCurrentFolderMax = 1024;
constexpr size_t kValueMax = 256;
constexpr size_t kQueueSlowDown = 500;
constexpr int kTraceReceiveBuffer = 2048;

// A sent record stays at the front of the queue until Pump's next pass removes it.
struct Trace_Node {
    std::vector<uint8_t> record; // as far as one datagram carries it
    uint32_t time = 0;
    bool sent = false;
};

struct Trace_State {
    std::mutex mutex;
    int file = -1;
    io::UdpSocket socket;
    bool socket_open = false;
    std::deque<Trace_Node> queue;
    uint32_t sequence = 0;
    bool first_send = true;
};

Trace_State& State() {
    static Trace_State* state = new Trace_State; // used by threads still running at exit
    return *state;
}

// Carries on after a partial write and retries one interrupted by a signal. On another error the
// part already written stays in the file.
bool Write_All(int fd, const uint8_t* bytes, size_t length) {
    while (length > 0) {
        const ssize_t n = ::write(fd, bytes, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        length -= static_cast<size_t>(n);
    }
    return true;
}

bool Whole_Port(const std::string& text, uint16_t& port) {
    // At most five digits keeps std::stoul within range, so it cannot throw; 65535 passes, 0 and
    // 65536 do not.
    if (text.empty() || text.size() > 5 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const unsigned long value = std::stoul(text);
    if (value == 0 || value > 65535) return false;
    port = static_cast<uint16_t>(value);
    return true;
}

// Sends queued records while the previous send has completed (sends on a datagram socket
// complete at once here), oldest first.
void Pump(Trace_State& s) {
    // `completed` stays true, so the loop ends at the return for an empty queue. With one record
    // waiting, the first pass sends and marks it, and the second removes it and returns.
    bool completed = true;
    while (completed || s.first_send) {
        if (s.first_send) s.first_send = false;
        else if (!s.queue.empty() && s.queue.front().sent) s.queue.pop_front();
        if (s.queue.empty()) return;
        Trace_Node& node = s.queue.front();
        s.socket.Send(node.record.data(), node.record.size()); // failures are not reported
        node.sent = true;
        if (s.queue.size() > kQueueSlowDown) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        completed = true;
    }
}

} // namespace

int Trace_Setup() {
    Trace_State& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // The old outputs go before the settings are read, so a call that finds no netdbg.ini turns
    // tracing off.
    if (s.file >= 0) ::close(s.file);
    s.file = -1;
    s.socket.Close();
    s.socket_open = false;
    s.queue.clear();
    s.sequence = 0;
    s.first_send = true;

    std::error_code error;
    const std::string folder = std::filesystem::current_path(error).string();
    if (error || folder.size() > kCurrentFolderMax) return 1;
    const std::string ini = (std::filesystem::path(folder) / "netdbg.ini").string();
    if (!std::filesystem::is_regular_file(ini, error)) return 1;
    auto value = [&](const char* key) { return win::GetPrivateProfileString("Global", key, "", kValueMax + 1, ini); };

    const std::string name = value("FN");
    // O_APPEND adds to an existing file; a relative name is resolved against the current folder.
    if (!name.empty()) s.file = ::open(name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);

    uint32_t address = 0;
    uint16_t port = 0;
    const std::string ip = value("IP");
    if (!ip.empty() && io::ParseIpv4(ip, address) && Whole_Port(value("PO"), port)) {
        // Connecting fixes the destination, which is why Pump sends without naming an address. The
        // first step that fails ends the chain and the socket is closed again.
        s.socket_open = s.socket.Open(io::Ipv4Any(), 0, true) && s.socket.SetReceiveBufferSize(kTraceReceiveBuffer) &&
                        s.socket.Connect(io::Ipv4Endpoint{address, port});
        if (!s.socket_open) s.socket.Close();
    }
    // One working output is enough for 0.
    return s.file >= 0 || s.socket_open ? 0 : 1;
}

void Trace_Event(uint32_t code, uint32_t handle, uint32_t value1, uint32_t value2, uint32_t value3, uint32_t result,
                 const void* data, size_t data_length) {
    Trace_State& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // A full queue drops the event only when there is no file; with a file it is still written
    // there.
    if (s.file < 0 && (!s.socket_open || s.queue.size() >= kTraceQueueMax)) return;
    if (!data) data_length = 0;
    const uint32_t now = Driver_Now_Ms();
    std::array<uint8_t, kTraceHeaderBytes> header{};
    // The last field is the full data length even when the datagram carries less, so a receiver
    // can tell that a record was cut.
    const uint32_t fields[10] = {1, now, s.sequence, code, handle, value1, value2, value3, result,
                                 static_cast<uint32_t>(data_length)};
    for (int i = 0; i < 10; ++i) Put32(header.data() + 4 * i, fields[i]);
    const auto* bytes = static_cast<const uint8_t*>(data);

    if (s.file >= 0) {
        Write_All(s.file, header.data(), header.size());
        if (data_length) Write_All(s.file, bytes, data_length);
    }
    if (!s.socket_open) return;
    if (s.queue.size() < kTraceQueueMax) {
        Trace_Node node;
        node.time = now;
        // Only the datagram is shortened; the file has received all the data.
        const size_t carried = std::min(data_length, kTraceDatagramMax - kTraceHeaderBytes);
        node.record.reserve(kTraceHeaderBytes + carried);
        node.record.assign(header.begin(), header.end());
        node.record.insert(node.record.end(), bytes, bytes + carried);
        s.queue.push_back(std::move(node));
        ++s.sequence;
    }
    Pump(s);
}

} // namespace zellforn
