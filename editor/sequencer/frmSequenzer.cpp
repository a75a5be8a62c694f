#include "editor/sequencer/frmSequenzer.h"

#include "platform/diag/Pending.h"

FrmSequenzer frmSequenzer;

FrmSequenzer::FrmSequenzer() : Form("frmSequenzer") {}

void FrmSequenzer::BeschrifteSequenzerButtons() { PENDING(); }

// Until the window is built: it is loaded, so that it exists as the skin reaches it.
void FrmSequenzer::SkinnAktualisieren() {
    PENDING();
    Load();
}

void FrmSequenzer::optDeviceNr_Click(int) { PENDING(); }
