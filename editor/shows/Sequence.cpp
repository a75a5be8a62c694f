#include "editor/shows/Sequence.h"

#include <algorithm>
#include <tuple>
#include <vector>

vb::VBArray<SequenceEvent> Sequence;

namespace {

// What of an event a show file keeps for good: its end time is left out, as every load works
// it out again.
using EventKern = std::tuple<double, int16_t, uint8_t, int16_t, int16_t>;

std::vector<EventKern> EventKerne(const vb::VBArray<SequenceEvent>& s) {
    std::vector<EventKern> k;
    if (!s.IsDimensioned()) return k;
    for (const SequenceEvent& e : s) {
        // The placeholders a new timeline holds (no lane, kind, key or value; a load moves their
        // start to 10 ms) are no event of the user's.
        if (e.Spur == 0 && e.Art == 0 && e.Taste == 0 && e.Wert == 0) continue;
        k.emplace_back(e.StartZeit, e.Spur, e.Art, e.Taste, e.Wert);
    }
    // Events of equal start times may trade places in a sort without a change of the show.
    std::sort(k.begin(), k.end());
    return k;
}

std::vector<EventKern>& GespeicherteEvents() {
    static std::vector<EventKern> gespeichert;
    return gespeichert;
}

int UndoDateienOffen = 0;

} // namespace

void SequenceGespeichertMerken() {
    if (UndoDateienOffen > 0) return;
    GespeicherteEvents() = EventKerne(Sequence);
}

SequenceUndoDateien::SequenceUndoDateien() { ++UndoDateienOffen; }
SequenceUndoDateien::~SequenceUndoDateien() { --UndoDateienOffen; }

bool SequenceGeaendert() { return EventKerne(Sequence) != GespeicherteEvents(); }

void SequenceEreignisNullSetzen(vb::VBArray<SequenceEvent>& Ereignisse) {
    SequenceEvent& e = Ereignisse(0);
    e.StartZeit = 0;
    e.Spur = 0;
    e.Art = 0;
    e.Taste = 0;
    e.Wert = 0;
}

void ResetSequence() {
    Sequence.ReDim(0, 0);
    GespeicherteEvents().clear();
}

void SequenceLeeren() {
    Sequence.ReDim(0, 1);
    GespeicherteEvents().clear();
}

namespace {
// The shapes exist from program start, as the start-up's creation leaves them.
[[maybe_unused]] const bool resetSequenceAtStart = (ResetSequence(), true);
} // namespace
