#include "editor/shows/frmShowInfo.h"

#include "platform/diag/Pending.h"

FrmShowInfo frmShowInfo;

FrmShowInfo::FrmShowInfo() : Form("frmShowInfo") {}

void FrmShowInfo::Beschrifte() { PENDING(); }

void FrmShowInfo::LadeShowInfo(const std::string&, const std::string&) { PENDING(); }
