#include "editor/live/frmLive.h"

#include "platform/diag/Pending.h"

FrmLive frmLive;

FrmLive::FrmLive() : Form("frmLive") {}

void FrmLive::Design() {
    NoShow_Warnung.SetInterval(1000);
    NoShow_Warnung.SetEnabled(false);
    txtBPMRate.SetText("140");
}

void FrmLive::Beschrifte() { PENDING(); }

// Until the window is built: it is loaded, so that it exists as the skin reaches it.
void FrmLive::SkinnAktualisieren() {
    PENDING();
    Load();
}
