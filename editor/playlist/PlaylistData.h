#pragma once
// The playlist in memory: one entry per list line, each a show with its own routing and
// point rates.
#include "platform/vb/VBArray.h"

#include <array>
#include <cstdint>
#include <string>

struct PlaylistEntry {
    std::string ShowPfad;   // the show file, relative to PlayListPfadPrefix when below it
    std::string ShowDatei;  // the list line's text
    std::string Info;
    std::array<int16_t, 256> Zuordnung{};  // output × 16 + side: -1 the side feeds the output
    std::array<int32_t, 16> PPS{};
    int32_t KeineMeldungen = 0;  // 100 = "Disable Messages"
    int32_t Reserve1 = 0, Reserve2 = 0, Reserve3 = 0;
    // One record of the playlist file, fields in this order.
    template <class A> void Fields(A& a) {
        a(ShowPfad)(ShowDatei)(Info)(Zuordnung)(PPS)(KeineMeldungen)(Reserve1)(Reserve2)(Reserve3);
    }
    bool operator==(const PlaylistEntry&) const = default;
};

// Elements -1 … n; element -1 always exists and is no entry (an empty playlist is -1 … -1).
extern vb::VBArray<PlaylistEntry> PlaylistEntries;
// The buffer of moving an entry up or down, 0 … 0.
extern vb::VBArray<PlaylistEntry> PlaylistTauschEintrag;
// The folder put in front of the entries' show paths.
extern std::string PlayListPfadPrefix;
// Set by the playlist before it loads a show; the show loader's error handling clears it.
extern bool PlaylistTitelStart;

// An empty playlist, as phase 8 of the start-up creates it (tests).
void ResetPlaylistData();
