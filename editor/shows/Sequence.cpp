#include "editor/shows/Sequence.h"

vb::VBArray<SequenceEvent> Sequence;

void SequenceEreignisNullSetzen(vb::VBArray<SequenceEvent>& Ereignisse) {
    SequenceEvent& e = Ereignisse(0);
    e.StartZeit = 0;
    e.Spur = 0;
    e.Art = 0;
    e.Taste = 0;
    e.Wert = 0;
}

void ResetSequence() { Sequence.ReDim(0, 0); }

void SequenceLeeren() { Sequence.ReDim(0, 1); }

namespace {
// The shapes exist from program start, as the start-up's creation leaves them.
[[maybe_unused]] const bool resetSequenceAtStart = (ResetSequence(), true);
} // namespace
