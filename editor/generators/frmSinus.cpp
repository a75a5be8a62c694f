#include "editor/generators/frmSinus.h"

#include "platform/diag/Pending.h"

FrmSinus frmSinus;

FrmSinus::FrmSinus() : Form("frmSinus") {}

void FrmSinus::BeschrifteSinusButtons() { PENDING(); }
