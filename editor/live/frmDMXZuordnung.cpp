#include "editor/live/frmDMXZuordnung.h"

#include "platform/diag/Pending.h"

FrmDMXZuordnung frmDMXZuordnung;

FrmDMXZuordnung::FrmDMXZuordnung() : Form("frmDMXZuordnung") {}

void FrmDMXZuordnung::Beschriften() { PENDING(); }
