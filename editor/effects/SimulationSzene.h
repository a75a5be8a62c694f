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
    // Beamer Show: the picture alone for a video projector, the figure filling the view
    // centred (its projector, the size and the shifts do not apply).
    bool Beamer = false;
};
// The simulation points: `Werte` holds `Anzahl` numbers; the last point starts at `Letzter`.
struct SimQuelle {
    const double* Werte = nullptr;
    long Anzahl = 0;
    double Letzter = -7;
};

// The current view state and points (SimulationView.h, SimulationWerte).
SimAnsicht AktuelleSimAnsicht();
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
// picture point is the point itself, X and Y 0 … 65535 across the view's -1 … 1.
void BildlisteBauen(const SimQuelle& Quelle, const SimAnsicht& Ansicht, beam::Scene& Szene,
                    const SimUnterbrechung& Unterbrechen);
