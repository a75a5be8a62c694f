#pragma once
// The show-part table: slot n belongs to entry n of the figure library list when that entry
// is a show part. Only the fields other subsystems use so far; the events and the file
// format come with the show projects.
#include "editor/core/ShowData.h"
#include "editor/shows/Sequence.h"
#include "platform/vb/VBArray.h"

#include <cstdint>
#include <string>

struct Showpart {
    vb::VBArray<SequenceEvent> Events;  // start times relative to the part's start
    std::string Icon;        // the icon as a picture string; "" = no icon
    std::string Zusatztext;  // always empty
    double Zeitversatz = 0;  // ms
};

// Slots -1 … n; -1 and 0 always exist.
extern vb::VBArray<Showpart> Showparts;
// The slot of the show part open in the timeline for editing; 0 = none.
extern int16_t BearbeiteterShowpart;

// Per track (-1 … 48, covering both bounds the track tables take): the index of the last
// event the track played from its show part. The running show part itself is
// TrackShowparts (editor/core/ShowData.h).
extern vb::VBArray<int32_t> ShowpartPosition;
// A show is being loaded: the library scan then keeps the timeline of a new folder.
extern bool ShowLadenAktiv;
// The show's name (file name without extension); "" after a new show folder.
extern std::string ShowDateiName;

// A show part's slot emptied: an event list of one zeroed event, no texts, no offset.
Showpart LeererShowpart();

// Back to the start values: slots -1 and 0, both empty; nothing in editing; no positions.
void ResetShowparts();

namespace Modul_Global {
// Backs up the main timeline and loads the events of the track's show part into it for
// editing.
void ShowpartBearbeiten(const TrackShowpart& Spur);
} // namespace Modul_Global
