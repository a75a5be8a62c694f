#include "editor/generators/frmLineStrech.h"

#include "platform/diag/Pending.h"

FrmLineStrech frmLineStrech;

FrmLineStrech::FrmLineStrech() : Form("frmLineStrech") {}

void FrmLineStrech::BeschrifteButtons() { PENDING(); }
