#pragma once
// What DMX and MIDI input drive: the DMX input routing (per input channel the tracks and the
// lane position it triggers, per live function its channel) and the MIDI input routing.
// Declared once here; both keep fixed bounds, nothing is sized from a file.
#include "platform/vb/VBArray.h"

#include <array>
#include <cstdint>

inline constexpr long kDmxInKanaele = 512;   // internal DMX input channels 1 … 512
inline constexpr long kLiveFunktionen = 24;  // live functions 1 … 24
inline constexpr int kRoutingSpuren = 48;    // track flags 0 … 47

// The timeline routing of one DMX input channel: track flags (-1 the channel drives the
// track) and the lane position 1 … 20 it triggers on each of them.
struct DmxInKanalZuordnung {
    std::array<int16_t, kRoutingSpuren> Spur{};
    int16_t Effektspur = 0;
};

struct DmxInRouting {
    vb::VBArray<DmxInKanalZuordnung> Timeline{1, kDmxInKanaele};
    // Live function k (1 … 24): the input channel that drives it, 0 none.
    vb::VBFixedArray<int16_t, 1, kLiveFunktionen> Live;
};
extern DmxInRouting DmxInZuordnung;

// The built-in routing: channels 1 … 228 drive tracks 0 … 11, 19 channels per track with
// lane positions 1 … 19; the higher channels drive no track but keep the repeating position;
// live function k listens on channel k.
void DmxInZuordnungStandard();

// One MIDI message selection: status, which data byte is compared, the value it must have
// (0 any), which data byte gives the value.
struct MidiLiveZuordnung {
    uint8_t MessageNr = 0;
    uint8_t Data4Select = 0;
    uint8_t SelectValue = 0;
    uint8_t Data2Value = 0;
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
};

struct MidiRoutingRecord {
    uint8_t Version = 207;
    vb::VBArray<MidiTimelineZuordnung> Timeline{0, 1};
    int16_t WieRecordspur = 0;   // -1: route like the lanes selected for recording
    uint8_t TimelineKanal = 0;   // MIDI channels 1 … 16
    std::array<MidiLiveZuordnung, kLiveFunktionen> Live{};
    uint8_t LiveKanal = 0;
    uint8_t ProgrammKanal = 0;
};
extern MidiRoutingRecord MidiInZuordnung;

// Back to a fresh program (tests): both records as a new program declares them.
void ResetInputRouting();
