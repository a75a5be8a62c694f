#pragma once
// The Art-Net recorder's state and its one thread, ArtNet_Thread. In mode 1 (scanning) the
// thread lists the senders of ArtDmx datagrams and their port addresses; in mode 2
// (recording) it writes the flagged universes of one sender, and the DMX input of a chosen
// interface, into the open recording. In both it answers ArtPoll while the reply flag is set.
// The window starts and stops the thread; only the thread uses the socket and, while it runs,
// the file.
#include "nettool/workshop/ArtNetFile.h"
#include "platform/io/SocketBase.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace io {
class UdpSocket;
}

namespace zellforn {

struct NetDevice;

inline constexpr int kArtNetMaxSenders = 16;
inline constexpr int kArtNetMaxPorts = 16;

struct ArtNetSender {
    std::uint32_t address = 0; // network order
    int port_count = 0;
    std::array<std::uint16_t, kArtNetMaxPorts> ports{};
    std::array<bool, kArtNetMaxPorts> record{};
};
struct ArtNetSenderTable {
    std::array<ArtNetSender, kArtNetMaxSenders> senders{};
    int count = 0;
};

// The recorder globals. The thread writes the counters; the window's timer reads them.
enum ArtNet_Mode : int { ArtNet_Idle = 0, ArtNet_Scanning = 1, ArtNet_Recording = 2 };
extern std::atomic<int> ArtNetMode;
extern std::atomic<bool> ArtNetStop;
extern std::atomic<bool> ArtNetPollReply;    // answer polls (on at start)
extern std::atomic<std::uint32_t> ArtNetRecordedSender; // network order, 0 for none
extern Ipv4Octets ArtNetDestination;         // set while the thread is stopped
extern std::atomic<std::uint32_t> ArtNetPackets;
extern std::atomic<std::uint64_t> ArtNetBytes;
extern std::atomic<NetDevice*> ArtNetDmxSource; // the DMX input recorded beside, or null
// Set by the thread when a record could not be written: it closed the file with what it
// holds and records nothing more; the window stops the recording and says so.
extern std::atomic<bool> ArtNetWriteFailed;

// The sender table, guarded: a copy for readers, and the writers the window uses.
ArtNetSenderTable ArtNet_Senders();
void ArtNet_Clear_Senders();
// Sets the record flag of each of sender `index`'s port addresses from `flags` (row by row).
void ArtNet_Set_Record_Flags(int index, const std::vector<bool>& flags);

// The recording file. Open creates it (replacing one), Write_Header writes the 32 bytes
// (false when they could not be written).
bool ArtNet_Open_File(const std::string& path);
bool ArtNet_Write_Header();
void ArtNet_Close_File();

// The thread: Start clears the stop flag first (and joins a thread that ended by itself);
// Stop sets it and waits for the thread.
void Start_ArtNet_Thread();
void Stop_ArtNet_Thread();
bool ArtNet_Thread_Running();
void ArtNet_Thread();
// What the thread does with one received datagram: answers a poll on `socket` (none: the
// answer is left out), lists an ArtDmx sender while scanning, records a flagged ArtDmx while
// recording. Every field is checked before it is used.
void ArtNet_Handle_Datagram(io::UdpSocket* socket, const std::uint8_t* data, std::size_t length, const io::Ipv4Endpoint& from);

// Where the socket binds: any local address, port 6454 unless a test chose others.
void ArtNet_Set_Endpoint(std::uint32_t address, std::uint16_t port);
// Who hears "Couldn't bind to ArtNet server port.": the window installs a message box.
void ArtNet_Set_Error_Reporter(std::function<void(const std::string&)> reporter);
// For tests: the bound port (0 while not bound) and the datagrams the thread has handled.
std::uint16_t ArtNet_Bound_Port();
std::uint64_t ArtNet_Datagrams_Handled();
// Everything back to the start-up state (stops the thread, closes the file).
void Reset_ArtNet();

} // namespace zellforn
