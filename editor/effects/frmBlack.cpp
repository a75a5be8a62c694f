#include "editor/effects/frmBlack.h"

#include "platform/diag/Pending.h"

FrmBlack frmBlack;

FrmBlack::FrmBlack() : Form("frmBlack") {}

// Drawn with the show-mode monitor.
void FrmBlack::MarkiereStatus(int16_t, bool) { PENDING(); }
