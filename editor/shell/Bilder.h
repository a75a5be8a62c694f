#pragma once
// Pictures the program draws for its own windows: one icon per drawing tool of the main window,
// the two logos and the view of the main window on the start chooser. All are drawn by code,
// so they need no files beside the program and look the same in every language.
#include "platform/gfx/Image.h"

namespace Bilder {

// The drawing tools in the order of their buttons (three to a row).
enum class Werkzeug {
    Hand, Punkt, Linie, Linienzug, Rechteck, Ellipse, Vieleck, Bezier, Freihand,
    Text, Drehen, Teilen, PunkteZoom, Pipette, Farbe, Radierer, Punkttyp, Lupe,
};
constexpr int kWerkzeuge = 18;
// Icons are this many pixels on a side: the tool drawn in laser colours on black, as the
// canvas shows it.
constexpr int kSymbolSeite = 16;

gfx::Image WerkzeugSymbol(Werkzeug werkzeug);

// The logos above the chooser's buttons (`nummer` 1: the name, 2: beams and a figure).
gfx::Image Logo(int nummer, int breite, int hoehe);

// A small view of the main window with a play symbol over its canvas: the tutorial videos.
gfx::Image Hauptfensteransicht(int breite, int hoehe);

} // namespace Bilder
