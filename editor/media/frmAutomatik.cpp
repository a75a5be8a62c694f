#include "editor/media/frmAutomatik.h"

#include "platform/diag/Pending.h"

FrmAutomatik frmAutomatik;

FrmAutomatik::FrmAutomatik() : Form("frmAutomatik") {}

void FrmAutomatik::BeschrifteButtons() { PENDING(); }

void FrmAutomatik::Design() {
    for (int i = 2; i <= 11; ++i) {
        cmdRandom.Add(i).SetEnabled(false);
        cmdBPM_Detektor.Add(i).SetEnabled(false);
        scrBPM.Add(i).SetEnabled(false);
    }
}

// The automation settings file comes with the beat automation.
void FrmAutomatik::AutomaticSettings_Laden(const std::string& /*Datei*/) { PENDING(); }
