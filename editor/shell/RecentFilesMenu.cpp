// The recent files at the end of the main window's File menu: an entry opens by its ending;
// an ending nothing here opens, or a live show that fails to load, leaves the list.
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/live/frmLive.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/EventLoop.h"

#include <string>

namespace {
// Exact, case-sensitive comparison of the end of a path (a ".SHW" is no show here).
bool RecentEndetMit(const std::string& pfad, const std::string& ende) {
    return pfad.size() >= ende.size() && pfad.compare(pfad.size() - ende.size(), ende.size(), ende) == 0;
}
} // namespace

void FrmHaupt::mnuZuletztGeoeffnete_Click(int Index) {
    const std::string e = ZuletztGeoeffneteDateien(Index);
    if (RecentEndetMit(e, "shw") || RecentEndetMit(e, "pll")) {
        // The timeline window loads shows and playlists and handles the files that fail.
        if (Command4.Click) Command4.Click();
        rt::DoEvents();
        if (frmSequenzer.mnuZuletztGeoeffnete.Click) frmSequenzer.mnuZuletztGeoeffnete.Click(Index);
        return;
    }
    if (RecentEndetMit(e, "live")) {
        frmLive.Show();
        // Kept out by the folder question, the file is still fine and keeps its entry.
        if (frmLive.LiveShowladen(e) || frmLive.LiveShowOrdnerBehalten) return;
    }
    // Moves the later entries up, writes all ten keys and rebuilds both menus.
    Modul_Global::ZuletztGeoeffneteEntfernen(Index);
}
