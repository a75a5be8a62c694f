#pragma once
// Live values the output reads on every pass.
#include <cstdint>

// The live hue shift in degrees (0 … 360); above 0 every rendered colour's hue turns by it.
extern int32_t LiveShowHSVWinkel;

// The live master brightness, 0 … 255.
extern uint8_t Masterhelligkeit;

// Note-off messages are ignored by the key and MIDI input handlers.
extern bool IgnoreNoteOf;
// The key the global key handlers hold on to.
extern int32_t TastenMerker;

// Back to the start-up values (tests).
void ResetLiveValues();
