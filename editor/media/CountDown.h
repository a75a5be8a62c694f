#pragma once
// The count-down of the timeline window: the play loop shows the remaining time on the
// chosen sides and starts the show at zero.
#include "platform/vb/VBArray.h"

#include <cstdint>

// True while a count-down runs.
extern bool CountDownLaeuft;
// The time of day (a Date) at which it reaches zero.
extern double CountDownZielZeit;
// Per track 0 … 47: the key slot whose figure the track shows meanwhile (0 = none).
extern vb::VBFixedArray<int16_t, 0, 47> CountDownKeySlot;

// Back to no count-down, no slots (tests).
void ResetCountDown();
