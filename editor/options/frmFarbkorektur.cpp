#include "editor/options/frmFarbkorektur.h"

#include "platform/diag/Pending.h"

FrmFarbkorektur frmFarbkorektur;

FrmFarbkorektur::FrmFarbkorektur() : Form("frmFarbkorektur") {}

void FrmFarbkorektur::Beschrifte() { PENDING(); }
