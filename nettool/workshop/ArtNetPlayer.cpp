/*
 * Sends a recording's records over UDP from one background thread, timed by the driver's clock.
 * Starting opens the file and the socket in the caller's thread, so their failures can be
 * returned, and then hands both over to the new thread. From then on the two sides share only
 * atomics: the thread publishes its progress and end state, and the caller sets the stop flag. The
 * thread object itself has no lock, so starting, stopping and resetting belong in one controlling
 * thread.
 */
#include "nettool/workshop/ArtNetPlayer.h"

#include "nettool/driver/TickSource.h"
#include "nettool/workshop/ArtNetPackets.h"
#include "platform/io/UdpSocket.h"

#include <array>
#include <atomic>
#include <cstring>
#include <thread>

namespace zellforn {

namespace {

constexpr std::uint32_t kLimitedBroadcast = 0xFFFFFFFFu; // 255.255.255.255 in any byte order

// Not atomic: the playing thread gets copies of these two when it starts and never reads them
// itself.
std::uint16_t PlayPort = kArtNetPort;
std::uint32_t PlayBroadcast = kLimitedBroadcast;

std::atomic<int> PlayState{static_cast<int>(ArtNet_Play_State::Idle)};
std::atomic<bool> PlayStop{false};
std::atomic<std::uint32_t> PlayRecords{0};
std::atomic<std::uint32_t> PlayFailures{0};
std::atomic<std::uint64_t> PlayPosition{0};
std::atomic<std::uint64_t> PlaySize{0};

// The thread; stopped and joined at program end so it never outlives the state.
struct PlayThreadSlot {
    std::thread thread;
    ~PlayThreadSlot() {
        // Destroying a std::thread that is still joinable ends the program, so it is joined here.
        // The flag is set before the wake, or the thread could wake, see no stop and sleep on.
        if (!thread.joinable()) return;
        PlayStop = true;
        Current_Tick_Source().Wake_Sleepers();
        thread.join();
    }
} PlaySlot;

// Waits on the driver's clock until `due`; false when playback was stopped meanwhile.
bool Wait_Until_Due(std::uint32_t due) {
    for (;;) {
        if (PlayStop) return false;
        // The signed difference stays right when the millisecond clock wraps: due 5 at time
        // 0xFFFFFFFB leaves 10 ms. A sleep may end early, so the loop tests the flag and the clock
        // again.
        const auto left = static_cast<std::int32_t>(due - Driver_Now_Ms());
        if (left <= 0) return true;
        Driver_Sleep_Ms(static_cast<std::uint32_t>(left), Sleep_Kind::Pause, [] { return PlayStop.load(); });
    }
}

void Play_Records(ArtNetFileReader reader, io::UdpSocket socket, std::uint16_t port, std::uint32_t broadcast) {
    // Read straight behind the datagram's header, so a record is sent without a copy.
    std::array<std::uint8_t, kArtDmxHeaderBytes + kArtNetMaxDataLength> datagram{};
    // Art-Net's sequence counts 1..255 for each universe (0 would switch reordering off).
    std::array<std::uint8_t, 0x10000> sequence{};
    ArtNet_Play_State end = ArtNet_Play_State::Finished;
    // The first record is due at once. Later gaps are added to `due`, not to the time of sending,
    // so delays do not pile up: with gaps of 25 ms, a record sent 3 ms late leaves the next one
    // due at 50.
    std::uint32_t due = Driver_Now_Ms();
    std::uint32_t last_time = 0;
    bool first = true;
    for (;;) {
        ArtNetRecord record;
        const ArtNetFileReader::Next next = reader.Read(record, datagram.data() + kArtDmxHeaderBytes);
        if (next == ArtNetFileReader::Next::End) break;
        if (next == ArtNetFileReader::Next::Damaged) {
            end = ArtNet_Play_State::Damaged;
            break;
        }
        if (!first) {
            // The gap between the two records' clocks (which wrap after 49 days); a clock that
            // went back counts as no gap.
            const std::uint32_t gap = record.time_ms - last_time;
            // Unsigned subtraction copes with the wrap: 0xFFFFFFF0 followed by 0x10 is a gap of 32
            // ms. From 1500 back to 1000 gives 0xFFFFFE0C, which is in the upper half and adds
            // nothing.
            if (gap < 0x80000000u) due += gap;
        }
        first = false;
        last_time = record.time_ms;
        if (!Wait_Until_Due(due)) {
            end = ArtNet_Play_State::Stopped;
            break;
        }
        std::uint8_t& seq = sequence[record.port_address];
        // Entries start at 0, so a universe's first datagram carries 1, and 255 is followed by 1.
        seq = static_cast<std::uint8_t>(seq == 255 ? 1 : seq + 1);
        const std::size_t length = Build_ArtDmx(datagram.data(), datagram.size(), seq, record.port_address,
                                                datagram.data() + kArtDmxHeaderBytes, record.length);
        std::uint32_t address = ArtNet_Play_Address(record.destination);
        if (address == kLimitedBroadcast) address = broadcast;
        // A failed send does not end playback; the record still counts as played below.
        if (!socket.SendTo(datagram.data(), length, {address, port})) ++PlayFailures;
        PlayPosition = reader.Position();
        ++PlayRecords;
    }
    socket.Close();
    // Stored last, so whoever sees an end state knows the socket is closed. The thread still has
    // to be joined.
    PlayState = static_cast<int>(end);
}

} // namespace

std::uint32_t ArtNet_Play_Address(const Ipv4Octets& destination) {
    std::uint32_t address;
    std::memcpy(&address, destination.data(), 4); // first octet first: network order
    return address == 0 ? kLimitedBroadcast : address;
}

ArtNet_Play_Start Start_ArtNet_Playback(const std::string& path) {
    // Comes first because assigning to a joinable std::thread ends the program. A start that fails
    // further down has therefore already stopped the earlier playback.
    Stop_ArtNet_Playback();
    ArtNetFileReader reader;
    switch (reader.Open(path)) {
    case ArtNetFileSummary::Status::Ok:
        break;
    case ArtNetFileSummary::Status::NotARecording:
        return ArtNet_Play_Start::NotARecording;
    default:
        return ArtNet_Play_Start::CannotOpen;
    }
    io::UdpSocket socket;
    // Port 0 lets the system pick a free local port. Sending to a broadcast address needs the
    // broadcast option.
    if (!socket.Open(io::Ipv4Any(), 0) || !socket.SetBroadcast(true)) return ArtNet_Play_Start::NoSocket;
    // The stop above left the flag set, so it must be cleared before the new thread looks at it.
    // State and counters are also set before the thread exists, or they could overwrite what a
    // very short playback has already reported.
    PlayStop = false;
    PlayRecords = 0;
    PlayFailures = 0;
    PlayPosition = reader.Position();
    PlaySize = reader.Size();
    PlayState = static_cast<int>(ArtNet_Play_State::Playing);
    PlaySlot.thread = std::thread(Play_Records, std::move(reader), std::move(socket), PlayPort, PlayBroadcast);
    return ArtNet_Play_Start::Playing;
}

// Does no harm without a thread: the flag just stays set until the next start.
void Stop_ArtNet_Playback() {
    PlayStop = true;
    Current_Tick_Source().Wake_Sleepers();
    if (PlaySlot.thread.joinable()) PlaySlot.thread.join();
}

bool ArtNet_Playback_Started() { return PlaySlot.thread.joinable(); }

// Each value is read separately while the thread may be running, so together they can straddle two
// records.
ArtNetPlayProgress ArtNet_Playback_Progress() {
    ArtNetPlayProgress p;
    p.state = static_cast<ArtNet_Play_State>(PlayState.load());
    p.records = PlayRecords;
    p.send_failures = PlayFailures;
    p.position = PlayPosition;
    p.size = PlaySize;
    return p;
}

void ArtNet_Set_Play_Target(std::uint16_t port, std::uint32_t broadcast_address) {
    PlayPort = port;
    PlayBroadcast = broadcast_address;
}

void Reset_ArtNet_Playback() {
    // Joined first, since the thread's final state would otherwise overwrite Idle.
    Stop_ArtNet_Playback();
    PlayState = static_cast<int>(ArtNet_Play_State::Idle);
    PlayRecords = 0;
    PlayFailures = 0;
    PlayPosition = 0;
    PlaySize = 0;
    PlayPort = kArtNetPort;
    PlayBroadcast = kLimitedBroadcast;
}

} // namespace zellforn
