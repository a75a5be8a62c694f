#include "editor/playlist/frmPlayList.h"

#include "platform/diag/Pending.h"

FrmPlayList frmPlayList;

FrmPlayList::FrmPlayList() : Form("frmPlayList") {
    cmdLaden.Click = [this] { cmdLaden_Click(); };
    cmdPlay.Click = [this] { cmdPlay_Click(); };
}

void FrmPlayList::Design() {
    for (int i = 0; i <= 15; ++i) lblHardware.Add(i);
}

void FrmPlayList::Beschrifte() { PENDING(); }

// Until the window is built: it is loaded, so that it exists as the skin reaches it.
void FrmPlayList::SkinnAktualisieren() {
    PENDING();
    Load();
}

// The playlist file and its playback come with the playlist window.
void FrmPlayList::cmdLaden_Click() { PENDING(); }
void FrmPlayList::cmdPlay_Click() { PENDING(); }
