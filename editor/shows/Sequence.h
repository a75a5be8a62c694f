#pragma once
// The show's timeline events: one event per key press, value or release on a lane, sorted by
// start time. Element 0 is a placeholder the play loop never dispatches.
#include "platform/vb/VBArray.h"

#include <cstdint>

struct SequenceEvent {
    double StartZeit = 0;  // ms from the show start
    double EndZeit = 0;    // ms
    int16_t Spur = 0;      // timeline lane 0 … 912
    uint8_t Art = 0;       // event kind (key press, release, value, MIDI message type)
    int16_t Taste = 0;     // key slot
    int16_t Wert = 0;
    template <class A>
    void Fields(A& a) {
        a(StartZeit)(EndZeit)(Spur)(Art)(Taste)(Wert);
    }
};

// The show's events, 0 … n.
extern vb::VBArray<SequenceEvent> Sequence;

// Element 0 zeroed (its end time kept), as the start-up leaves it.
void SequenceEreignisNullSetzen(vb::VBArray<SequenceEvent>& Ereignisse);

// The single placeholder element 0, as at start-up (tests).
void ResetSequence();

// Back to the start value of a new show: the two zeroed events 0 … 1.
void SequenceLeeren();
