#include "editor/import/frmBezierSettings.h"

#include "platform/diag/Pending.h"

FrmBezierSettings frmBezierSettings;

FrmBezierSettings::FrmBezierSettings() : Form("frmBezierSettings") {}

void FrmBezierSettings::BeschrifteButtons() { PENDING(); }
