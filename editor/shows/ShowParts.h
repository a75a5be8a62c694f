#pragma once
// The show-part table: slot n belongs to entry n of the figure library list when that entry
// is a show part. Only the fields other subsystems use so far; the events and the file
// format come with the show projects.
#include "editor/core/ShowData.h"
#include "platform/vb/VBArray.h"

#include <cstdint>
#include <string>

struct Showpart {
    vb::VBArray<SequenceEvent> Events;  // start times relative to the part's start; 0 unused
    std::string Icon;        // the icon as a picture string; "" = no icon
    std::string Zusatztext;  // always empty
    double Zeitversatz = 0;  // ms
};

// Slots -1 … n; -1 and 0 always exist.
extern vb::VBArray<Showpart> Showparts;
// The slot of the show part open in the timeline for editing; 0 = none.
extern int16_t BearbeiteterShowpart;

// Back to the start values: slots -1 and 0, both empty; nothing in editing.
void ResetShowparts();
