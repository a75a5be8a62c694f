#include "editor/shell/frmHaupt.h"

FrmHaupt frmHaupt;

FrmHaupt::FrmHaupt() : Form("frmHaupt") {
    // figure files
    cmdSaveKeyList.Click = [this] { cmdSaveKeyList_Click(); };
}

void FrmHaupt::Design() {
    // Timers are created disabled and armed by code.
    tmrStartDatei.SetEnabled(false);
    tmrStartDatei.SetInterval(0);
    // Item 0 of the recent-file menu; its parent menu comes with the menu bar.
    mnuZuletztGeoeffnete.Add(0);
}
