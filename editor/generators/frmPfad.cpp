#include "editor/generators/frmPfad.h"

#include "platform/diag/Pending.h"

FrmPfad frmPfad;

FrmPfad::FrmPfad() : Form("frmPfad") {}

void FrmPfad::BeschrifteButtons() { PENDING(); }
