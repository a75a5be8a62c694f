#include "editor/effects/frmEffekts.h"

#include "platform/diag/Pending.h"

FrmEffekts frmEffekts;

FrmEffekts::FrmEffekts() : Form("frmEffekts") {}

void FrmEffekts::Beschrifte_EffektsFenster() { PENDING(); }
