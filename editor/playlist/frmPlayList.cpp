#include "editor/playlist/frmPlayList.h"

#include "platform/diag/Pending.h"

FrmPlayList frmPlayList;

FrmPlayList::FrmPlayList() : Form("frmPlayList") {}

void FrmPlayList::Design() {
    for (int i = 0; i <= 15; ++i) lblHardware.Add(i);
}

void FrmPlayList::Beschrifte() { PENDING(); }
