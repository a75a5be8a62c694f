#pragma once
// The DMX input poll: one read of the DMX input device, shown on the DMX monitor, then used
// in one of four ways (passed through to the output, written into the desk's current step,
// playing the live window, or triggering timeline tracks).
#include "platform/vb/VBArray.h"

#include <cstdint>

// Per channel 1 … 512: the input value when the channel was last handled. A channel counts
// as changed while the input differs from it.
extern vb::VBArray<uint8_t> DmxInPrevious;
// Set when the poll wrote input values into the desk's current step; the end of the poll
// shows and sends the step, then clears it.
extern bool DmxDeskStepChanged;

namespace Modul_Global {
// One poll, run by the main window's DMX-input timer: switches the timer off, reads and
// handles the input, and switches the timer on again only while a DMX input device is set.
// The start channel and channel count are cut to what the input frame holds: channels past
// 512 are never read, nothing lands outside DmxIn.
void Get_DMX();
} // namespace Modul_Global

// Back to the start values: nothing handled yet, no desk step pending.
void ResetDmxInput();
