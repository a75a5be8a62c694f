// The rectangle tool: press at one corner, release at the opposite one. In frame editing the
// release appends a closed outline of seven points; in background editing it paints the outline
// into the background picture (the mouse frame copies the canvas into it afterwards). The rubber
// box also serves the magnifier and point-zoom tools.
#include "editor/canvas/DrawingTools.h"
#include "editor/core/ShowData.h"
#include "editor/shell/frmHaupt.h"
#include "platform/gfx/Color.h"
#include "platform/vb/Numbers.h"

void FrmHaupt::picFigur_Down_optRechteck(int&, int&, float& X, float& Y, bool) {
    StartX = vb::CInt(X);
    Starty = vb::CInt(Y);
}

void FrmHaupt::picFigur_Move_Gummiband(int&, int&, float& X, float& Y, bool Hintergrund) {
    BildMalen(EditorSpur, false);
    picFigur.Line(StartX, Starty, X, Y, Hintergrund ? Vorschaufarbe() : gfx::RGB(255, 255, 255), gfx::Box::B);
}

void FrmHaupt::picFigur_Up_optRechteck(int&, int&, float& X, float& Y, bool Hintergrund) {
    if (Hintergrund) {
        picFigur.Line(StartX, Starty, X, Y, Vorschaufarbe(), gfx::Box::B);
        return;
    }
    // From the press corner along its horizontal edge to the release X, round, and closed at the
    // press corner; one refused group when the frame is full.
    const float x0 = StartX, y0 = Starty;
    const int32_t c = AktuelleFarbnummer();
    PunkteAnhaengen({WerkzeugPunkt(x0, y0, 0, 2), WerkzeugPunkt(x0, y0, c, 3), WerkzeugPunkt(X, y0, c, 3),
                     WerkzeugPunkt(X, Y, c, 3), WerkzeugPunkt(x0, Y, c, 3), WerkzeugPunkt(x0, y0, c, 2),
                     WerkzeugPunkt(x0, y0, 0, 2)});
}
