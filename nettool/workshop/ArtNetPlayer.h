#pragma once
// Playing an Art-Net recording back: every record as an ArtDmx datagram to UDP port 6454 of
// its destination (the limited broadcast address where the record names none), in file
// order, each record as long after the one before as their clocks were apart. One thread
// plays; the window starts and stops it and reads its progress.
#include "nettool/workshop/ArtNetFile.h"

#include <cstdint>
#include <string>

namespace zellforn {

enum class ArtNet_Play_State { Idle, Playing, Finished, Damaged, Stopped };

struct ArtNetPlayProgress {
    ArtNet_Play_State state = ArtNet_Play_State::Idle;
    std::uint32_t records = 0;       // records played so far
    std::uint32_t send_failures = 0; // of them, datagrams that did not go out
    std::uint64_t position = 0;      // file bytes played
    std::uint64_t size = 0;          // the file's size
};

enum class ArtNet_Play_Start { Playing, CannotOpen, NotARecording, NoSocket };
// Opens `path`, checks its header and starts the thread on its first record (a playback still
// running is stopped first).
ArtNet_Play_Start Start_ArtNet_Playback(const std::string& path);
// Sets the stop flag, wakes the thread from its wait and waits for it. A thread that ended by
// itself is joined. The progress stays until the next start.
void Stop_ArtNet_Playback();
// Whether a thread was started and not yet stopped (it may have ended by itself).
bool ArtNet_Playback_Started();
ArtNetPlayProgress ArtNet_Playback_Progress();

// Where a record's datagram goes (network order): its destination, or the broadcast address
// for 0.0.0.0.
std::uint32_t ArtNet_Play_Address(const Ipv4Octets& destination);
// The port and the broadcast address playback sends to: 6454 and 255.255.255.255 unless a
// test aims them at a receiver on loopback. Takes effect at the next start.
void ArtNet_Set_Play_Target(std::uint16_t port, std::uint32_t broadcast_address);
// Back to the start-up state (stops the thread, the default target).
void Reset_ArtNet_Playback();

} // namespace zellforn
