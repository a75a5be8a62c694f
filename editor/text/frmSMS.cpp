#include "editor/text/frmSMS.h"

#include "platform/diag/Pending.h"

FrmSMS frmSMS;

FrmSMS::FrmSMS() : Form("frmSMS") {}

void FrmSMS::Beschrifte_Buttons() { PENDING(); }
