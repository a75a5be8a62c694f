#include "editor/options/frmFarbkorektur.h"

#include "platform/diag/Pending.h"

#include <string>

FrmFarbkorektur frmFarbkorektur;

bool FarbkorrekturTestAktiv = false;
TestFarbe FarbkorrekturTestFarbe;

FrmFarbkorektur::FrmFarbkorektur() : Form("frmFarbkorektur") {}

void FrmFarbkorektur::Design() {
    for (int k = 0; k <= 1; ++k) {
        optScanning.Add(k).SetContainer(fraScanning);
        optBlanking.Add(k).SetContainer(fraBlanking);
    }
    optScanning(0).SetCaption("Helix");
    optScanning(1).SetCaption("Single Beam");
    optScanning(0).SetValue(true);
    optBlanking(0).SetCaption("Laser CW Mode");
    optBlanking(1).SetCaption("Laser Blank Mode");
    optBlanking(1).SetValue(true);
    const char* kanal[] = {"R", "G", "B"};
    for (int k = 0; k <= 2; ++k) checkVerwendeFarbe.Add(k).SetCaption(kanal[k]);
    checkVerwendeFarbe(0).SetValue(1);
    checkVerwendeFarbe(1).SetValue(1);
    checkVerwendeFarbe(2).SetValue(1);
    for (int k = 0; k <= 2; ++k) checkTTL.Add(k).SetCaption(std::string("TTL ") + kanal[k]);
    cmdOk.SetCaption("Weiter");
}

// Until the wizard's steps are built it shows its window and does no step.
void FrmFarbkorektur::AutomatischeKorrektur() { PENDING(); }

void FrmFarbkorektur::Beschrifte() { PENDING(); }
