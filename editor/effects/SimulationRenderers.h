#pragma once
// The beam simulation's two frame renderers and the show-mode monitor switch. They draw
// SimulationWerte (points 0 … SimulationPunktzahl / 7) into the simulation window.
#include <cstdint>

namespace OpenGL {
void BildZeichnen();
}
namespace DirX8 {
// No such renderer exists here; it draws as the OpenGL one does.
void BildZeichnen();
}

// Frames the renderers were asked to draw since the last reset (tests).
extern int64_t SimulationBilderGezeichnet;

namespace Modul_Global {
// Switches the monitors back on after show mode darkened them.
void MonitorWiederEinschalten();
}
