#include "editor/sequencer/frmKurve.h"

#include "platform/diag/Pending.h"

FrmKurve frmKurve;

FrmKurve::FrmKurve() : Form("frmKurve") {}

void FrmKurve::Beschrifte() { PENDING(); }
