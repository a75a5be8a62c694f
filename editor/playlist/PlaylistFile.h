#pragma once
// The playlist file (.pll): the bytes of the current form, and a reader of the current and the
// three older forms that checks every count against the file before it allocates.
#include "editor/options/ProjectorSettings.h"
#include "editor/playlist/PlaylistData.h"

#include <string>
#include <string_view>

// The head of the current form; older files carry "Version 01" … "Version 03".
inline constexpr std::string_view kPlaylistKopf = "Version 04";
// The list index is 16-bit: at most 32767 entries, indices 0 … 32766.
inline constexpr long kPlaylistLetzterIndex = 32766;

// "Version 04", the upper bound N, then the records of elements -1 … N.
std::string PlaylistDateiBytes(const vb::VBArray<PlaylistEntry>& Eintraege);

enum class PlaylistLesen {
    Aktuell,        // version 04, read whole
    Umgewandelt,    // version 01, 02 or 03, read whole and converted
    AndereVersion,  // a "Version " head with another number: nothing read
    Unbrauchbar,    // no "Version " head, a count out of range, or a text or record past the end
};

// Reads a playlist file's bytes into Neu (bounds -1 … N); Neu is untouched unless the result
// is Aktuell or Umgewandelt. The older forms take what they lack from the options' current
// routing and point rates (Routing, Punktraten).
PlaylistLesen PlaylistAusBytes(std::string_view Bytes, vb::VBArray<PlaylistEntry>& Neu,
                               const SideRoutingTabelle& Routing,
                               const vb::VBFixedArray<int32_t, 0, kLetzterAusgabeWeg>& Punktraten);
