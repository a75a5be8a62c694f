// The point tool: every release over the canvas (any button, frame editing only) leaves one
// dot: the beam is carried there dark, dwells on EinzelbeamPunktzahl visible points and is
// carried away dark again.
#include "editor/canvas/DrawingTools.h"
#include "editor/shell/frmHaupt.h"

#include <vector>

// A press and a move do nothing; only the release places the dot.
void FrmHaupt::picFigur_Down_optPunkt(int&, int&, float&, float&, bool) {}
void FrmHaupt::picFigur_Move_optPunkt(int&, int&, float&, float&, bool) {}

void FrmHaupt::picFigur_Up_optPunkt(int&, int&, float& X, float& Y, bool) {
    const LaserPoint dunkel = WerkzeugPunkt(X, Y, 0, 2);
    const LaserPoint hell = WerkzeugPunkt(X, Y, AktuelleFarbnummer(), 3);
    // The count is read once; none visible when it is 0 or less.
    const int sichtbar = EinzelbeamPunktzahl > 0 ? EinzelbeamPunktzahl : 0;
    std::vector<LaserPoint> gruppe;
    gruppe.reserve(4 + static_cast<std::size_t>(sichtbar));
    gruppe.insert(gruppe.end(), 2, dunkel);
    gruppe.insert(gruppe.end(), static_cast<std::size_t>(sichtbar), hell);
    gruppe.insert(gruppe.end(), 2, dunkel);
    // The whole dot, or nothing when the frame has no room for it.
    PunkteAnhaengen(gruppe);
}
