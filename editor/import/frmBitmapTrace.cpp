#include "editor/import/frmBitmapTrace.h"

#include "platform/diag/Pending.h"

FrmBitmapTrace frmBitmapTrace;

FrmBitmapTrace::FrmBitmapTrace() : Form("frmBitmapTrace") {}

void FrmBitmapTrace::Beschriften() { PENDING(); }
