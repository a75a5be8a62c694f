#include "editor/shows/frmShowInfo.h"

#include "platform/diag/Pending.h"

FrmShowInfo frmShowInfo;

FrmShowInfo::FrmShowInfo() : Form("frmShowInfo") {}

void FrmShowInfo::Beschrifte() { PENDING(); }
