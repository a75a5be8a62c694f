#pragma once
// The beam simulation's renderers. They draw SimulationWerte (points 0 … SimulationPunktzahl
// / 7) into the simulation window through the platform's beam view (platform/beam): OpenGL
// where the front-end offers it, else the software backend.
#include "platform/beam/Scene.h"
#include "platform/beam/View.h"

#include <cstdint>
#include <functional>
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
// The frame as the view draws it: the vertex lists of the last pass in world units, seen
// through the camera SzeneEinrichten sets.
extern beam::Scene D3DSzene;
// The second renderer's set-up: up to two attempts at a device on the window, 2000 ms apart;
// sets SimBereit. After two failures the device is released and the window hidden, silently.
void Initialisieren();
// One frame when SimBereit: the geometry rebuilt from the points, then drawn rotated.
void BildZeichnen();
// A new device on the simulation window, replacing (and releasing) the last; false: none.
bool GeraetErzeugen();
void SzeneEinrichten();
// The vertex lists of this pass (window events run twice first).
void GeometrieAufbauen();
void Freigeben();
// Where devices come from (tests); empty: the software beam view.
extern std::function<std::unique_ptr<beam::View>(rt::Form&)> GeraetFabrik;
} // namespace DirX8

// Frames the renderers were asked to draw since the last reset (tests).
extern int64_t SimulationBilderGezeichnet;
// Frames the view actually drew (tests and the benchmark).
extern int64_t SimulationBilderGezeigt;

// Hands a frame of either renderer to the simulation window's view, unless the view shows
// that very picture already: a still figure costs no drawing. True when it was drawn.
bool SimulationsbildZeigen(const beam::Scene& Szene);
// Whether a new frame can be seen yet: the view has shown none, is new or has another size,
// or its screen has refreshed since a renderer last built a frame for it. The play loop asks
// before it has a frame built, so passes come as often as they like and the picture costs no
// more frames than the screen shows.
bool SimulationsbildFaellig();
// Output is off: the window shows black at once and stays where it is.
void SimulationsbildLoeschen();
// The next frame is drawn whatever it shows (something else was drawn into the window, or
// the view is new).
void SimulationsbildVergessen();

