#pragma once
// The sampled-signal stream: interfaces in sampler mode send their samples as datagrams
// (command 30) to port 41955. One receiver thread takes them for every interface, places
// each into the sending sampler's input ring (reordered, gaps filled with filler samples),
// copies it into the output ring of every interface that monitors that sampler, and fires
// the recorder's automatic trigger.
//
// Datagrams are outside input: only an active sampler's address counts, a datagram shorter
// than its header and samples is dropped, and every copy wraps inside its ring. Nothing is
// allocated per datagram.
#include "nettool/driver/NetDevice.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

// The sampler and output interface tables of the window (filled by the start-up before the
// receiver starts): the slots of the listed samplers, the slots of the output (= monitor)
// rows, and for each monitor row the slot of the sampler it replays (-1 none). The window
// changes the monitor targets while the receiver reads them.
extern int SamplerDeviceSlots[16];
extern std::uint16_t SamplerDeviceCount;
extern int OutputDeviceSlots[16];
extern std::uint16_t OutputDeviceCount;
extern std::atomic<std::int32_t> SamplerMonitorTargets[16];

namespace zellforn {

inline constexpr uint16_t kSampleStreamPort = 41955;
inline constexpr size_t kSampleDatagramCapacity = 1600; // one receive takes up to this
inline constexpr uint32_t kSampleCountMask = 0x3FF;
inline constexpr uint32_t kMaxLateSamplePackets = 10; // the next late one restarts the ring
inline constexpr uint32_t kTriggerLeadInSamples = 2000;
inline constexpr uint8_t kTriggerLevel = 20; // a colour byte above it is lit

// The sampler state word (SamplerState) and the record start time (RecordStartTime) are the
// recorder's, in SamplePlayer.h: the trigger moves both.

// Fields of a sample datagram.
struct Sample_Datagram_Header {
    uint8_t command = 0;
    uint32_t sequence = 0;
    uint32_t time_mark = 0;
    uint32_t first_index = 0;
    uint32_t count = 0;            // 0 .. 1023
    uint32_t format = 0;           // bits 4..7 of the format word
    uint8_t bytes_per_sample = 0;  // 6, 9, or 0 for a format without sample bytes
    bool resent = false;
};
// False for a datagram shorter than its header or than its header and samples.
bool Parse_Sample_Datagram(const uint8_t* datagram, size_t length, Sample_Datagram_Header& out);

// What one datagram did to a ring.
enum class Store_Result {
    Dropped,   // cut, without sample bytes, or the ring has no bytes: nothing changed
    In_Order,  // appended at the write position (also the first of a started ring)
    Past,      // a late or resent datagram written into its past place
    Gap,       // appended after a gap of filler samples
    Late,      // too far behind to place: counted
    Restarted, // the ring restarts with the next datagram
};

// Places one datagram's samples into `ring`. `count_losses` keeps the loss statistics
// (sequence numbers, lost-at index, restored packets): input rings only, since an output
// ring's I/O thread reads its lost-at field as its step.
Store_Result Store_Sample_Packet(const uint8_t* datagram, size_t length, SampleRing& ring, bool count_losses = true);

// Copies `count` samples of the ring's size from `source`, descrambling each byte, to
// `destination` inside the ring, wrapping from the data end to the data start; returns the
// position after the last byte written.
uint8_t* Copy_Samples(SampleRing& ring, const uint8_t* source, uint8_t* destination, uint32_t count);

// The receiver's handling of one datagram from `source_address` (network order): the
// sampler lookup, its keep-alive and input ring, the monitor copies and the trigger. True when
// the datagram was stored.
bool Receive_Sample_Datagram(const uint8_t* datagram, size_t length, uint32_t source_address, uint32_t now_ms);

// Where the receiver binds (address in network order; port 0: any free port); takes effect
// at the next start. Unset, the program binds any address and port 41955, or 127.0.0.1 on
// a loopback test network (discovery without the system's interfaces); the environment's
// ZELLFORN_SAMPLE_PORT moves the port.
void Set_Sample_Receiver_Endpoint(uint32_t address, uint16_t port);
// Back to the program's choice (tests).
void Reset_Sample_Receiver_Endpoint();
// The port the receiver binds at its next start (the one it failed to bind when none runs).
uint16_t Sample_Receiver_Wanted_Port();
// The port the running receiver is bound to (0 while none runs).
uint16_t Sample_Receiver_Port();
bool Sample_Receiver_Running();
// Datagrams the receiver has taken from its socket so far (stored or not), and a wait for
// that count (tests; false after `timeout_ms`).
uint64_t Sample_Receiver_Datagrams();
bool Wait_Sample_Receiver_Datagrams(uint64_t count, int timeout_ms);

} // namespace zellforn
