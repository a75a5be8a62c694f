#pragma once
// The show-part table: slot n belongs to entry n of the figure library list when that entry
// is a show part. A show part is a piece of timeline played like a figure, from the moment
// its key is pressed.
//
// The ".prt" file: int32 N (the events' upper bound), the version byte 2, then the record
// below in field order: the events as a dynamic array (int16 dimensions 1, uint32 count N + 1,
// int32 lower bound 0, 23-byte events), the 8 reserved bytes, the icon and the extra text
// (uint16 count, or FF FF and a uint32 count, then the bytes) and the offset (float64).
// Versions 0 and 1 have the same layout with 22-byte events (the lane one byte).
#include "editor/core/ShowData.h"
#include "editor/shows/Sequence.h"
#include "platform/vb/VBArray.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct Showpart {
    vb::VBArray<SequenceEvent> Events;  // start times relative to the part's start
    std::array<uint8_t, 8> Reserviert{};  // always zero; kept as read
    std::string Icon;        // the icon as a picture string; "" = no icon
    std::string Zusatztext;  // always empty
    // Where on the show's timeline the first event with a positive start lay when the part
    // was made or last taken back (ms); 0 for a part stored with its times as they stand.
    double Zeitversatz = 0;
    template <class A>
    void Fields(A& a) {
        a(Events)(Reserviert)(Icon)(Zusatztext)(Zeitversatz);
    }
};

inline constexpr uint8_t kShowpartDateiVersion = 2;

// The version 2 file's bytes of a show part.
std::string ShowpartDateiBytes(const Showpart& Teil);

// What reading a file's bytes gave.
enum class ShowpartLesen {
    Gelesen,        // Teil holds the file's show part
    AndereVersion,  // a version byte above 2: nothing read, Teil untouched
    Beschaedigt,    // not one dimension from 0, or a count or text past the end: Teil untouched
};
// Reads a ".prt" file's bytes of any form into Teil (old lanes widened, end times as stored).
// Grund receives why a damaged file was refused. Allocates nothing beyond the file's size.
ShowpartLesen ShowpartAusDateiBytes(std::string_view Bytes, Showpart& Teil, std::string& Grund);

// The show's timeline while a show part is open in it for editing.
extern vb::VBArray<SequenceEvent> SequenzSicherung;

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
// Backs up the show's timeline into SequenzSicherung and shows the events of the track's
// show part (slot Spur.Nr) in it, moved by the part's Zeitversatz to where they came from;
// then resets the view and redraws. A slot outside the table changes nothing.
void ShowpartBearbeiten(const TrackShowpart& Spur);
// Takes the timeline back into show part Nr: a part with a positive offset measures it anew
// from the first event with a positive start and moves the events back by it; then the
// show's timeline returns from SequenzSicherung and the view is reset. Writes no file.
void ShowpartUebernehmen(int16_t Nr);
} // namespace Modul_Global
