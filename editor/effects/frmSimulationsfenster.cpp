#include "editor/effects/frmSimulationsfenster.h"

#include "platform/diag/Pending.h"

FrmSimulationsfenster frmSimulationsfenster;

FrmSimulationsfenster::FrmSimulationsfenster() : Form("frmSimulationsfenster") {}

void FrmSimulationsfenster::BeschrifteButtons() { PENDING(); }
