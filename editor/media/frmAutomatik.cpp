#include "editor/media/frmAutomatik.h"

#include "platform/diag/Pending.h"

FrmAutomatik frmAutomatik;

FrmAutomatik::FrmAutomatik() : Form("frmAutomatik") {}

void FrmAutomatik::BeschrifteButtons() { PENDING(); }
