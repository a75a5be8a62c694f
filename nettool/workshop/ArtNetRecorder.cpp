/*
 * Receives Art-Net datagrams on one UDP socket and, depending on ArtNetMode, fills the sender
 * table or writes records into the open file. ArtNet_Thread hands each datagram to
 * ArtNet_Handle_Datagram and then calls Record_Dmx_Input, so both sources of records run on one
 * thread and the file takes no lock. The sender table is shared under TableMutex, and modes and
 * counters are atomics. File, ArtNetDestination, BindAddress and BindPort are plain variables, so
 * change them only while the thread is stopped. A recording needs ArtNet_Open_File first, then
 * ArtNet_Write_Header, then records.
 */
#include "nettool/workshop/ArtNetRecorder.h"

#include "nettool/driver/NetDevice.h"
#include "nettool/workshop/ArtNetPackets.h"
#include "platform/io/UdpSocket.h"
#include "platform/vb/Paths.h"
#include "platform/win/Clock.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

namespace zellforn {

std::atomic<int> ArtNetMode{ArtNet_Idle};
std::atomic<bool> ArtNetStop{false};
std::atomic<bool> ArtNetPollReply{true};
std::atomic<std::uint32_t> ArtNetRecordedSender{0};
Ipv4Octets ArtNetDestination{};
std::atomic<std::uint32_t> ArtNetPackets{0};
std::atomic<std::uint64_t> ArtNetBytes{0};
std::atomic<NetDevice*> ArtNetDmxSource{nullptr};
std::atomic<bool> ArtNetWriteFailed{false};

namespace {

std::mutex TableMutex;
ArtNetSenderTable Table;

std::FILE* File = nullptr;

std::uint32_t BindAddress = 0; // any
std::uint16_t BindPort = kArtNetPort;
// Made on first use: the window sets it while it is constructed, which may be before this
// file's statics are.
std::function<void(const std::string&)>& Reporter() {
    static std::function<void(const std::string&)> reporter;
    return reporter;
}
std::atomic<std::uint16_t> BoundPort{0};
std::atomic<std::uint64_t> Handled{0};

// The thread object; stopped and joined at program end so it never outlives the state.
struct ThreadSlot {
    std::thread thread;
    std::atomic<bool> running{false};
    // The join comes before fclose because the thread may still be writing to File. Destroying a
    // std::thread that is still joinable would end the program.
    ~ThreadSlot() {
        ArtNetStop = true;
        if (thread.joinable()) thread.join();
        if (File) std::fclose(File);
    }
} Slot;

// Writes and hands to the system at once, so a full disk shows at the record it hits. On a
// failure the file is closed with what it holds and the recording writes no more.
bool Write_Whole(const std::uint8_t* header, std::size_t header_length, const std::uint8_t* data, std::size_t length) {
    if (!File || ArtNetWriteFailed) return false;
    // A length of 0 skips the second fwrite, which lets ArtNet_Write_Header pass a null data
    // pointer.
    if (std::fwrite(header, 1, header_length, File) == header_length &&
        (length == 0 || std::fwrite(data, 1, length, File) == length) && std::fflush(File) == 0)
        return true;
    std::fclose(File);
    File = nullptr;
    ArtNetWriteFailed = true;
    return false;
}

void Write_Record(std::uint16_t port_address, const std::uint8_t* data, std::uint16_t length) {
    const auto header = ArtNet_Record_Header(win::GetTickCount(), ArtNetDestination, port_address, length);
    // The counters move only after a complete write, and ArtNetBytes counts the data without the
    // record header.
    if (!Write_Whole(header.data(), header.size(), data, length)) return;
    ++ArtNetPackets;
    ArtNetBytes += length;
}

void Scan(std::uint32_t source, std::uint16_t port_address) {
    std::lock_guard<std::mutex> lock(TableMutex);
    if (Table.count >= kArtNetMaxSenders) return;
    ArtNetSender* s = nullptr;
    for (int i = 0; i < Table.count; ++i)
        if (Table.senders[static_cast<size_t>(i)].address == source) s = &Table.senders[static_cast<size_t>(i)];
    if (!s) {
        // The entry is reset before use, so a new sender starts with no ports and with its record
        // flags false.
        s = &Table.senders[static_cast<size_t>(Table.count++)];
        *s = ArtNetSender{};
        s->address = source;
    }
    // The search covers only the used part of the array. A port address already listed is not
    // added again, and one beyond kArtNetMaxPorts is dropped.
    const auto end = s->ports.begin() + s->port_count;
    if (std::find(s->ports.begin(), end, port_address) == end && s->port_count < kArtNetMaxPorts)
        s->ports[static_cast<size_t>(s->port_count++)] = port_address;
}

// ports and record are parallel arrays: the flag at index k belongs to the port address at index
// k.
bool Flagged(std::uint32_t source, std::uint16_t port_address) {
    std::lock_guard<std::mutex> lock(TableMutex);
    for (int i = 0; i < Table.count; ++i) {
        const ArtNetSender& s = Table.senders[static_cast<size_t>(i)];
        if (s.address != source) continue;
        for (int k = 0; k < s.port_count; ++k)
            if (s.ports[static_cast<size_t>(k)] == port_address && s.record[static_cast<size_t>(k)]) return true;
    }
    return false;
}

} // namespace

void ArtNet_Handle_Datagram(io::UdpSocket* socket, const std::uint8_t* d, std::size_t n, const io::Ipv4Endpoint& from) {
    switch (Classify_ArtNet(d, n)) {
    case ArtNetKind::Poll:
        // Polls are answered whatever the mode is, idle included.
        if (ArtNetPollReply && socket) {
            const auto reply = Build_ArtPollReply();
            socket->SendTo(reply.data(), reply.size(), from);
        }
        break;
    case ArtNetKind::Dmx: {
        // The header is read without passing the size, so this depends on Classify_ArtNet having
        // returned Dmx for these n bytes.
        const ArtDmxHeader h = Read_ArtDmx_Header(d);
        if (ArtNetMode == ArtNet_Scanning) {
            Scan(from.address, h.port_address);
        } else if (ArtNetMode == ArtNet_Recording) {
            // The atomic is read once, so the test for 0 and the address comparison see the same
            // sender.
            const std::uint32_t sender = ArtNetRecordedSender;
            if (sender != 0 && from.address == sender && Flagged(from.address, h.port_address) && ArtDmx_Data_Whole(h, n))
                Write_Record(h.port_address, d + kArtDmxHeaderBytes, h.length);
        }
        break;
    }
    case ArtNetKind::Other:
        break;
    }
}

namespace {

// The DMX input of the chosen interface, without its start code, as a record of the
// interface's own Art-Net universe (data set offset 38).
void Record_Dmx_Input() {
    if (ArtNetMode != ArtNet_Recording) return;
    NetDevice* d = ArtNetDmxSource;
    if (!d || d->dmx_in_length == 0) return;
    std::array<std::uint8_t, kDmxInBytes> data;
    std::uint16_t length = 0;
    {
        // The lock covers only the copy, so whoever fills the input does not wait for the file
        // write.
        std::lock_guard<std::mutex> lock(d->dmx_mutex);
        const std::size_t in = std::min<std::size_t>(d->dmx_in_length, kDmxInBytes);
        // The start code at index 0 is left out: 25 bytes received give a length of 24, copied
        // from index 1.
        length = static_cast<std::uint16_t>(in - 1);
        std::memcpy(data.data(), d->dmx_in.data() + 1, length);
        // Marks the input as taken, otherwise the next pass of the thread loop would record the
        // same data again.
        d->dmx_in_length = 0;
    }
    // Low byte first: 0x34 at 38 and 0x12 at 39 give universe 0x1234.
    const std::uint16_t universe = static_cast<std::uint16_t>(d->NVMY_Data[38] | d->NVMY_Data[39] << 8);
    if (length > 0) Write_Record(universe, data.data(), length);
}

} // namespace

ArtNetSenderTable ArtNet_Senders() {
    std::lock_guard<std::mutex> lock(TableMutex);
    return Table;
}

void ArtNet_Clear_Senders() {
    std::lock_guard<std::mutex> lock(TableMutex);
    Table = ArtNetSenderTable{};
}

// An index outside the table changes nothing. Ports beyond the end of `flags` are switched off:
// with 3 ports and 2 flags, the third is not recorded.
void ArtNet_Set_Record_Flags(int index, const std::vector<bool>& flags) {
    std::lock_guard<std::mutex> lock(TableMutex);
    if (index < 0 || index >= Table.count) return;
    ArtNetSender& s = Table.senders[static_cast<size_t>(index)];
    for (int k = 0; k < s.port_count; ++k)
        s.record[static_cast<size_t>(k)] = static_cast<size_t>(k) < flags.size() && flags[static_cast<size_t>(k)];
}

// Clearing ArtNetWriteFailed is needed for a new recording, because Write_Whole refuses to write
// while it is set.
bool ArtNet_Open_File(const std::string& path) {
    ArtNet_Close_File();
    ArtNetWriteFailed = false;
    File = std::fopen(vb::NativePath(path).c_str(), "wb");
    return File != nullptr;
}

// ArtNetRecordedSender goes into the header, so it has to be set before this call. A failed write
// closes the file, as it does for a record.
bool ArtNet_Write_Header() {
    const auto header = ArtNet_File_Header(Octets_Of(ArtNetRecordedSender));
    return Write_Whole(header.data(), header.size(), nullptr, 0);
}

void ArtNet_Close_File() {
    if (File) std::fclose(File);
    File = nullptr;
}

void ArtNet_Thread() {
    io::UdpSocket socket;
    if (!socket.Open(BindAddress, BindPort)) {
        // The reporter runs on this thread, not on the one that called Start_ArtNet_Thread.
        if (auto& report = Reporter()) report("Couldn't bind to ArtNet server port.");
        Slot.running = false;
        return;
    }
    BoundPort = socket.LocalEndpoint().port;
    // The recorded sender is picked out by its address alone: a socket connected to it
    // would also demand a source port.
    std::array<std::uint8_t, 1600> buffer;
    while (!ArtNetStop) {
        if (socket.WaitReadable(1)) {
            // Takes every waiting datagram before the DMX input gets its turn.
            for (;;) {
                const io::ReceiveResult r = socket.Receive(buffer.data(), buffer.size(), 0);
                if (r.status != io::ReceiveStatus::Datagram) break;
                ArtNet_Handle_Datagram(&socket, buffer.data(), r.length, r.from);
                ++Handled;
                // Checked here too, so that steady traffic cannot keep Stop_ArtNet_Thread waiting
                // in its join.
                if (ArtNetStop) break;
            }
        }
        // Runs on each pass, also when no datagram came in.
        Record_Dmx_Input();
    }
    socket.Close();
    BoundPort = 0;
    Slot.running = false;
}

void Start_ArtNet_Thread() {
    if (Slot.running) return; // one thread owns the port
    // A thread that ended by itself is still joinable, and assigning a new one over it would end
    // the program.
    if (Slot.thread.joinable()) Slot.thread.join();
    ArtNetStop = false;
    // Set before the thread exists: set afterwards, it could overwrite the false that a failed
    // bind stores.
    Slot.running = true;
    Slot.thread = std::thread(ArtNet_Thread);
}

void Stop_ArtNet_Thread() {
    ArtNetStop = true;
    if (Slot.thread.joinable()) Slot.thread.join();
    Slot.running = false;
}

bool ArtNet_Thread_Running() { return Slot.running; }

// ArtNet_Thread reads both values when it opens its socket, so a change takes effect at the next
// start.
void ArtNet_Set_Endpoint(std::uint32_t address, std::uint16_t port) {
    BindAddress = address;
    BindPort = port;
}

void ArtNet_Set_Error_Reporter(std::function<void(const std::string&)> reporter) { Reporter() = std::move(reporter); }

std::uint16_t ArtNet_Bound_Port() { return BoundPort; }
std::uint64_t ArtNet_Datagrams_Handled() { return Handled; }

void Reset_ArtNet() {
    // Stopping comes first, since the file and the plain variables below belong to the thread
    // while it runs. Stop leaves ArtNetStop true, hence its reset further down. The error reporter
    // stays installed.
    Stop_ArtNet_Thread();
    ArtNet_Close_File();
    ArtNet_Clear_Senders();
    ArtNetMode = ArtNet_Idle;
    ArtNetStop = false;
    ArtNetPollReply = true;
    ArtNetRecordedSender = 0;
    ArtNetDestination = {};
    ArtNetPackets = 0;
    ArtNetBytes = 0;
    ArtNetDmxSource = nullptr;
    ArtNetWriteFailed = false;
    Handled = 0;
    BindAddress = 0;
    BindPort = kArtNetPort;
}

} // namespace zellforn
