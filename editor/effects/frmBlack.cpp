#include "editor/effects/frmBlack.h"

#include "editor/core/Modul_Global.h"
#include "platform/diag/Pending.h"

FrmBlack frmBlack;

FrmBlack::FrmBlack() : Form("frmBlack") {}

void FrmBlack::Design() {
    for (int i = 0; i <= 1; ++i) Speed.Add(i);
}

// Drawn with the show-mode monitor.
void FrmBlack::MarkiereStatus(int16_t, bool) { PENDING(); }

// Show mode (black monitor, input lock) comes with the show-mode monitor.
void Modul_Global::MonitorDunkelSchalten(bool /*SperreErlaubt*/) { PENDING(); }
