#include "editor/effects/SimulationRenderers.h"

#include "editor/effects/frmSimulationsfenster.h"
#include "editor/shell/frmHaupt.h"
#include "platform/diag/Pending.h"

int64_t SimulationBilderGezeichnet = 0;

// The beam drawing comes with the simulation window; the frames are counted meanwhile.
void OpenGL::BildZeichnen() {
    PENDING();
    ++SimulationBilderGezeichnet;
}

void DirX8::BildZeichnen() { OpenGL::BildZeichnen(); }

void Modul_Global::MonitorWiederEinschalten() { PENDING(); }

// Sets simulation mode and shows the window; its views and settings come with the window.
void FrmHaupt::SimulationInitialisieren() {
    PENDING();
    Simulation = true;
    frmSimulationsfenster.Show();
}
