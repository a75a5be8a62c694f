// The polyline tool: a path of straight segments, one release at a time. In frame editing the
// left (or middle) button continues the path from the frame's last point, the right button
// jumps there dark; the path ends when a tool is chosen again (the path-end check). The first
// release after the tool was chosen (PolyLineErsterPunkt) begins a new line train, as into an
// empty frame: it jumps there dark instead of joining the last shape's end with a lit line.
// In background editing each click paints the segment from the click before it into the
// background picture (PolyLineErsterPunkt: the next click only records its place).
#include "editor/canvas/DrawingTools.h"
#include "editor/core/ShowData.h"
#include "editor/editing/RasterColour.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"
#include "platform/gfx/Color.h"

namespace {

// The rubber line of a dark jump.
constexpr int32_t kSprungFarbe = gfx::RGB(50, 50, 50);

} // namespace

// A press does nothing: the release places the point.
void FrmHaupt::picFigur_Down_optPolyLine(int&, int&, float&, float&, bool) {}

void FrmHaupt::picFigur_Move_optPolyLine(int& Button, int&, float& X, float& Y, bool Hintergrund) {
    double vonX = PolyLineAltX, vonY = PolyLineAltY;
    // A new train jumps to the release dark, whichever button: its rubber line says so.
    const bool sprung = !Hintergrund && PolyLineErsterPunkt;
    if (!Hintergrund) {
        // From the frame's last point; an empty frame has none, so no rubber line.
        TrackState& spur = Tracks(EditorSpur);
        const int16_t n = Funktion_Punktzahl(spur.Figur, spur.Frame);
        if (n < 1) return;
        BildMalen(EditorSpur, false);
        const LaserPoint letzter = Figures(spur.Figur).Frames(spur.Frame).Punkte(n);
        vonX = letzter.X;
        vonY = letzter.Y;
    } else {
        BildMalen(EditorSpur, false);
    }
    if (Button == rt::vbLeftButton)
        picFigur.Line(vonX, vonY, X, Y, sprung ? kSprungFarbe : Vorschaufarbe());
    else if (Button == rt::vbRightButton)
        picFigur.Line(vonX, vonY, X, Y, kSprungFarbe);
}

void FrmHaupt::picFigur_Up_optPolyLine(int& Button, int&, float& X, float& Y, bool Hintergrund) {
    if (Hintergrund) {
        if (PolyLineErsterPunkt) {
            PolyLineErsterPunkt = false;
        } else if (Button == rt::vbLeftButton) {
            picFigur.Line(PolyLineAltX, PolyLineAltY, X, Y, Vorschaufarbe());
        } else if (Button == rt::vbRightButton) {
            picFigur.Line(PolyLineAltX, PolyLineAltY, X, Y, gfx::vbBlack);
        }
        PolyLineAltX = X;
        PolyLineAltY = Y;
        return;
    }
    TrackState& spur = Tracks(EditorSpur);
    const bool neu = PolyLineErsterPunkt || Funktion_Punktzahl(spur.Figur, spur.Frame) < 1;
    const LaserPoint dunkel = WerkzeugPunkt(X, Y, 0, 2);
    // A new train (an empty frame, or the first release since the tool was chosen): the left
    // button starts it dark and lit at once, the middle and right buttons only jump there
    // dark. Within a train the right button jumps dark, the others continue it.
    if (neu && Button == rt::vbLeftButton) {
        if (!PunkteAnhaengen({dunkel, WerkzeugPunkt(X, Y, AktuelleFarbnummer(), 3)})) return;
    } else if (neu || Button == rt::vbRightButton) {
        if (!PunkteAnhaengen({dunkel})) return;
    } else {
        if (!PunkteAnhaengen({WerkzeugPunkt(X, Y, AktuelleFarbnummer(), 3)})) return;
    }
    // Taken only with points that went in: a refused click leaves the next one to begin it.
    PolyLineErsterPunkt = false;
    if (!RasterFarbeLaeuft) BildMalen(EditorSpur, false);
    EndpunktcheckFaellig = true;
}
