#pragma once
// The beam simulation's frame as geometry: from the simulation points of one pass
// (SimulationWerte, 7 numbers per point: X, Y 0..65535, R, G, B 0..255, projector X, Y) and the
// view state, the beam sheets and beam lines (the first list) and the picture lines (the
// second) with a colour and an alpha per vertex. A pair is a point and the record after it,
// across outputs too; the last point of a pass has no pair.
#include "platform/beam/Scene.h"

#include <functional>

// The view values the lists are built from.
struct SimAnsicht {
    bool Beam = true, Grafik = true;
    double Groesse = 15000, VerschiebungX = 0, VerschiebungY = 0;
    double Nebel = 0.4, Transparenz = 0.4, BeamTransparenz = 0.06, Leinwand = 1;
    float LinienBreite = 1;
    // Beamer Show: the picture alone for a video projector, centred and straight, as large as
    // the beams draw it on the wall (the size applies; the projector and the shifts do not).
    bool Beamer = false;
    // The projector place (window units) the view is centred on: the middle of the start
    // places of the outputs in use, so that one laser stands in the middle of the view rather
    // than at the left end of the row the sixteen outputs start in. Dragging a projector
    // moves it against this fixed middle.
    double BuehnenMitte = 0;
};
// The simulation points: `Werte` holds `Anzahl` numbers; the last point starts at `Letzter`.
struct SimQuelle {
    const double* Werte = nullptr;
    long Anzahl = 0;
    double Letzter = -7;
};

// The current view state and points (SimulationView.h, SimulationWerte).
SimAnsicht AktuelleSimAnsicht();
// The middle of the start places of the outputs that have a device (the outputs whose points
// reach the simulation); 0, the middle of all sixteen, when none has.
double SimBuehnenMitte();
SimQuelle AktuelleSimQuelle();

// Where the lists let window events run, as the drawing does between its steps. It may
// change the view and the points: the builders read both again afterwards, take only whole
// records and stop at the end of what is there.
using SimUnterbrechung = std::function<void()>;

// The first list: beam sheets into scene.sheets and beam lines into scene.beams (both
// emptied first; their storage is kept).
void StrahlenlisteBauen(const SimQuelle& Quelle, const SimAnsicht& Ansicht, beam::Scene& Szene,
                        const SimUnterbrechung& Unterbrechen);
// The second list: the picture lines into scene.picture and the line width. In Beamer Show a
// picture point is where its beam ends, about the centre: X and Y - 32767 times the size's
// scale (Groesse / 8000), over 32767.
void BildlisteBauen(const SimQuelle& Quelle, const SimAnsicht& Ansicht, beam::Scene& Szene,
                    const SimUnterbrechung& Unterbrechen);
