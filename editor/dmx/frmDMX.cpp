#include "editor/dmx/frmDMX.h"

#include "platform/diag/Pending.h"

FrmDMX frmDMX;

FrmDMX::FrmDMX() : Form("frmDMX") {}

void FrmDMX::BeschrifteDMX() { PENDING(); }

// Until the window is built: it is loaded, so that it exists as the skin reaches it.
void FrmDMX::SkinnAktualisieren() {
    PENDING();
    Load();
}
