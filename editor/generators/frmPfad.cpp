#include "editor/generators/frmPfad.h"

#include "platform/diag/Pending.h"

FrmPfad frmPfad;

FrmPfad::FrmPfad() : Form("frmPfad") {}

void FrmPfad::BeschrifteButtons() { PENDING(); }

// Taking a figure into the path tool comes with the path generator.
void FrmPfad::Opt_Figur_Click(int /*Index*/) { PENDING(); }
