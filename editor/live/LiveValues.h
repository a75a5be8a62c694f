#pragma once
// Live values the output reads on every pass.
#include <cstdint>

// The live hue shift in degrees (0 … 360); above 0 every rendered colour's hue turns by it.
extern int32_t LiveShowHSVWinkel;

// The live master brightness, 0 … 255.
extern uint8_t Masterhelligkeit;

// Key releases (note-offs) are not used: never routed, F keys toggle banks, no key waits for
// its release (settings key "IgnoreNoteOf").
extern bool TasteLoesenIgnorieren;
// The held-key latch of the global key handlers (GehalteneTaste): the slot of the key whose
// press was played and whose release is awaited, 0 = none. While it is set, further keys do
// not play (one live key at a time when releases are used).
extern int32_t TastenMerker;

// The DMX input's first channel minus 1 (the options' start channel; the settings load takes
// it unchecked, so "0" or "" gives -1): code indexing the DMX frame by it keeps inside its
// 512 channels.
extern int16_t DmxEingangOffset;

// Back to the start-up values (tests).
void ResetLiveValues();
