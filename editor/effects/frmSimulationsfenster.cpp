#include "editor/effects/frmSimulationsfenster.h"

#include "platform/diag/Pending.h"

FrmSimulationsfenster frmSimulationsfenster;

bool SimOpenGL = false;

FrmSimulationsfenster::FrmSimulationsfenster() : Form("frmSimulationsfenster") {
    cmdreset.Click = [this] { cmdreset_Click(); };
}

void FrmSimulationsfenster::cmdreset_Click() { PENDING(); }

void FrmSimulationsfenster::BeschrifteButtons() { PENDING(); }
