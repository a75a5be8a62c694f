#pragma once
// The show's timeline events: one event per key press, value or release on a lane, sorted by
// start time. Element 0 is a placeholder the play loop never dispatches.
#include "platform/vb/Files.h"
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

// An event as older files store it (sequence versions 3 and 4, show parts before version 2):
// the lane in one byte, 22 bytes a record.
struct SequenceEventLaneByte {
    double StartZeit = 0, EndZeit = 0;
    uint8_t Spur = 0, Art = 0;
    int16_t Taste = 0, Wert = 0;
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

// The events as the show file last loaded or saved holds them, to tell unsaved changes. Both
// resets above start a new show, whose empty timeline counts as saved.
void SequenceGespeichertMerken();
// Whether the events differ from what was last loaded or saved: by start time, lane, kind, key
// and value (end times are worked out from these at every load), placeholders aside.
bool SequenceGeaendert();
// While one lives, reading and writing event files leave what counts as saved alone: the
// timeline's undo snapshots are no show file, so an undo or redo is an edit like any other.
class SequenceUndoDateien {
public:
    SequenceUndoDateien();
    ~SequenceUndoDateien();
    SequenceUndoDateien(const SequenceUndoDateien&) = delete;
    SequenceUndoDateien& operator=(const SequenceUndoDateien&) = delete;
};

namespace Modul_Global {
// Sorts Sequence(lo … hi) in place by StartZeit: a quicksort with Hoare scans whose pivot is
// the element at the middle (rounded half to even). Not stable: the steps fix where elements
// with equal start times end up, which the play loop and the end times depend on.
void EventsSortieren(int32_t lo, int32_t hi);
} // namespace Modul_Global

// The .seq file, version 5: int32 upper bound N, the version byte, then N + 1 records of
// 23 bytes (StartZeit, EndZeit, Spur, Art, Taste, Wert).
inline constexpr uint8_t kSequenzDateiVersion = 5;
// Writes Sequence to Pfad in that form, through a new file renamed over the old one; raises
// the error of a write that failed, and the old file then stays whole. A Scratch file (an undo
// snapshot) is handed to the system without waiting for the disk.
void SequenzDateiSchreiben(const std::string& Pfad, vb::FileKind Art = vb::FileKind::Document);
inline constexpr int64_t kSequenzDateiKopf = 5;
inline constexpr int64_t kSequenzRecord = 23;
