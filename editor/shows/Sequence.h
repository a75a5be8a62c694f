#pragma once
// The timeline's events: one record per figure, effect or key event on a lane.
#include "platform/vb/VBArray.h"

#include <cstdint>

struct SequenceEvent {
    double StartZeit = 0;  // ms
    double EndZeit = 0;    // ms
    int16_t Spur = 0;      // lane
    uint8_t Art = 0;       // kind of event
    int16_t Taste = 0;     // key slot
    int16_t Wert = 0;
};

// The show's timeline (element 0 always exists).
extern vb::VBArray<SequenceEvent> Sequence;

// Back to the start value: the two zeroed events 0 … 1 of a new show.
void SequenceLeeren();
