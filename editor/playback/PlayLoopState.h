#pragma once
// Per-output flags of the play loop.
#include "platform/vb/VBArray.h"

// The output received points in this pass; cleared at the start of every pass.
extern vb::VBFixedArray<bool, 0, 15> AusgabeGesendet;
