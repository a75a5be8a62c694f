#pragma once
// What DMX and MIDI input drive: the DMX input routing (per input channel the tracks and the
// lane position it triggers, per live function its channel) and the MIDI input routing.
// Declared once here; both keep fixed bounds, nothing is sized from a file.
#include "platform/vb/VBArray.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr long kDmxInKanaele = 512;   // internal DMX input channels 1 … 512
inline constexpr long kLiveFunktionen = 24;  // live functions 1 … 24
inline constexpr int kRoutingSpuren = 48;    // track flags 0 … 47

// The timeline routing of one DMX input channel: track flags (-1 the channel drives the
// track) and the lane position 1 … 20 it triggers on each of them.
struct DmxInKanalZuordnung {
    std::array<int16_t, kRoutingSpuren> Spur{};
    int16_t Effektspur = 0;
    template <class A> void Fields(A& a) { a(Spur)(Effektspur); }
};

struct DmxInRouting {
    vb::VBArray<DmxInKanalZuordnung> Timeline{1, kDmxInKanaele};
    // Live function k (1 … 24): the input channel that drives it, 0 none.
    vb::VBFixedArray<int16_t, 1, kLiveFunktionen> Live;
    template <class A> void Fields(A& a) { a(Timeline)(Live); }
};
extern DmxInRouting DmxInZuordnung;

// The built-in routing: channels 1 … 228 drive tracks 0 … 11, 19 channels per track with
// lane positions 1 … 19; the higher channels drive no track but keep the repeating position;
// live function k listens on channel k. Only the flags of tracks 0 … 11 are set (the reset
// keeps a user's choice of tracks 12 … 47; at start-up they are clear anyway).
void DmxInZuordnungStandard();

// The DMX input routing file: the record whole, little-endian, 50,234 bytes:
//   int16 1 (dimensions), uint32 512 (channels), int32 1 (lowest channel),
//   512 × (48 int16 track flags, int16 lane position), 24 int16 live channels.
inline constexpr std::size_t kDmxInRoutingBytes = 10 + 512 * 98 + 48;
std::string DmxInRoutingBytes(const DmxInRouting& Routing);
// Takes the bytes into `Ziel` when they hold one dimension of 512 channels from channel 1
// and the 24 live channels (trailing bytes are ignored). Otherwise returns why not and
// leaves `Ziel` as it was; nothing is sized from the file's counts.
std::string DmxInRoutingAusBytes(std::string_view Bytes, DmxInRouting& Ziel);

// One MIDI message selection: status, which data byte is compared, the value it must have
// (0 any), which data byte gives the value.
struct MidiLiveZuordnung {
    uint8_t MessageNr = 0;
    uint8_t Data4Select = 0;
    uint8_t SelectValue = 0;
    uint8_t Data2Value = 0;
    template <class A> void Fields(A& a) { a(MessageNr)(Data4Select)(SelectValue)(Data2Value); }
};

// One timeline assignment: the selection, the tracks it drives and the lane option index
// (position = Effektspur + 1).
struct MidiTimelineZuordnung {
    uint8_t MessageNr = 0;
    uint8_t Data4Select = 0;
    uint8_t SelectValue = 0;
    uint8_t Data2Value = 0;
    std::array<int16_t, kRoutingSpuren> Spur{};
    int16_t Effektspur = 0;
    template <class A> void Fields(A& a) { a(MessageNr)(Data4Select)(SelectValue)(Data2Value)(Spur)(Effektspur); }
};

struct MidiRoutingRecord {
    uint8_t Version = 207;
    vb::VBArray<MidiTimelineZuordnung> Timeline{0, 1};
    int16_t WieRecordspur = 0;   // -1: route like the lanes selected for recording
    uint8_t TimelineKanal = 0;   // MIDI channels 1 … 16
    std::array<MidiLiveZuordnung, kLiveFunktionen> Live{};
    uint8_t LiveKanal = 0;
    uint8_t ProgrammKanal = 0;
    template <class A> void Fields(A& a) {
        a(Version)(Timeline)(WieRecordspur)(TimelineKanal)(Live)(LiveKanal)(ProgrammKanal);
    }
};
extern MidiRoutingRecord MidiInZuordnung;

// The MIDI input routing file (.MidiInMap): the record whole, 112 + 102 × n bytes for n
// assignments: uint8 version, int16 1, uint32 n, int32 0, the assignments (4 selection bytes,
// 48 int16 track flags, int16 lane option), int16 WieRecordspur, uint8 TimelineKanal,
// 24 × 4 live selection bytes, uint8 LiveKanal, uint8 ProgrammKanal.
std::string MidiRoutingBytes(const MidiRoutingRecord& Routing);
// Takes the bytes into `Ziel` when they hold one dimension from index 0 with at least one
// assignment and every assignment inside the bytes; what follows may end anywhere (a file of
// an older layout: the members not reached read 0). Otherwise returns why not and leaves
// `Ziel` as it was. The version rule is the caller's.
std::string MidiRoutingAusBytes(std::string_view Bytes, MidiRoutingRecord& Ziel);

// Back to a fresh program (tests): both records as a new program declares them.
void ResetInputRouting();
