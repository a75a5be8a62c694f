#include "editor/dmx/frmDMX.h"

#include "platform/diag/Pending.h"

FrmDMX frmDMX;

FrmDMX::FrmDMX() : Form("frmDMX") {}

void FrmDMX::BeschrifteDMX() { PENDING(); }
