#pragma once
// The beam simulation's renderers. They draw SimulationWerte (points 0 … SimulationPunktzahl
// / 7) into the simulation window through the platform's beam view (platform/beam): OpenGL
// where the front-end offers it, else the software backend.
#include "platform/beam/Scene.h"
#include "platform/beam/View.h"

#include <cstdint>
#include <memory>

namespace rt {
class Form;
}

namespace OpenGL {
// The rendering context of the last Initialisieren (nullptr: none).
extern std::unique_ptr<beam::View> OpenGLKontext;
// The frame's two lists: sheets and beam lines (the first), picture lines (the second).
extern beam::Scene Listen;

// Makes a new rendering context on the window's client area current; the one it replaces
// is released. False when none can be made: the message has been shown, nothing else.
bool Initialisieren(rt::Form& Fenster);
// Releases the current context (nothing when there is none).
void Beenden();
// One frame, when SimBereit: both lists, then drawing them, then window events.
void BildZeichnen();
void StrahlenlisteAufbauen();
void BildlisteAufbauen();
void ListenZeichnen();
} // namespace OpenGL

// The OpenGL set-up of the simulation window: a new context, the fixed drawing settings,
// SimBereit. Without a context (the message shown) SimBereit stays False and the window is
// hidden; the program runs on.
bool SimulationOpenGLEinrichten(rt::Form& Fenster);

namespace DirX8 {
// The other renderer's set-up: for now a software context on the window; sets SimBereit.
void Initialisieren();
// Draws as the OpenGL renderer does.
void BildZeichnen();
} // namespace DirX8

// Frames the renderers were asked to draw since the last reset (tests).
extern int64_t SimulationBilderGezeichnet;

