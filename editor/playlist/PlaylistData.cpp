#include "editor/playlist/PlaylistData.h"

vb::VBArray<PlaylistEntry> PlaylistEntries;
vb::VBArray<PlaylistEntry> PlaylistTauschEintrag;
std::string PlayListPfadPrefix;
bool PlaylistTitelStart = false;

void ResetPlaylistData() {
    PlaylistEntries.ReDim(-1, -1);
    PlaylistTauschEintrag.ReDim(0, 0);
    PlayListPfadPrefix.clear();
    PlaylistTitelStart = false;
}

namespace {
// The shapes exist from program start, as the start-up's creation leaves them.
[[maybe_unused]] const bool resetPlaylistDataAtStart = (ResetPlaylistData(), true);
} // namespace
