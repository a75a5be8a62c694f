#include "editor/live/frmLive.h"

#include "platform/diag/Pending.h"

FrmLive frmLive;

FrmLive::FrmLive() : Form("frmLive") {
    cmdLiveShowOeffnen.Click = [this] { cmdLiveShowOeffnen_Click(); };
    cmdLiveShowSpeichern.Click = [this] { cmdLiveShowSpeichern_Click(); };
}

void FrmLive::Design() {
    NoShow_Warnung.SetInterval(1000);
    NoShow_Warnung.SetEnabled(false);
    txtBPMRate.SetText("140");
}

void FrmLive::Beschrifte() { PENDING(); }

// The keyboard and its layout come with the live window.
void FrmLive::PicTaste_MouseDown(int, int, int, float, float) { PENDING(); }
void FrmLive::PicTaste_MouseUp(int, int, int, float, float) { PENDING(); }
void FrmLive::Form_Resize() { PENDING(); }

// Until the window is built: it is loaded, so that it exists as the skin reaches it.
void FrmLive::SkinnAktualisieren() {
    PENDING();
    Load();
}

