#include "editor/playlist/frmPlayList.h"

#include "platform/diag/Pending.h"

FrmPlayList frmPlayList;

FrmPlayList::FrmPlayList() : Form("frmPlayList") {}

void FrmPlayList::Beschrifte() { PENDING(); }
