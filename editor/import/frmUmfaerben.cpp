#include "editor/import/frmUmfaerben.h"

#include "platform/diag/Pending.h"

FrmUmfaerben frmUmfaerben;

FrmUmfaerben::FrmUmfaerben() : Form("frmUmfaerben") {}

void FrmUmfaerben::BeschrifteButtons() { PENDING(); }
