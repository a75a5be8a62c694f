#include "editor/text/frmZeichensatz.h"

#include "platform/diag/Pending.h"

FrmZeichensatz frmZeichensatz;

FrmZeichensatz::FrmZeichensatz() : Form("frmZeichensatz") {}

void FrmZeichensatz::Zeichensatz_Beschriften() { PENDING(); }
