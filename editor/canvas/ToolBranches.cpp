// The paint-colour, pipette and text tools' branches of the canvas's mouse handlers
// (CanvasMouse.cpp chooses them). In background editing none of them does anything.
#include "editor/canvas/PointSelection.h"
#include "editor/core/Globals.h"
#include "editor/core/ShowData.h"
#include "editor/library/frmIcons.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"
#include "editor/text/frmZeichensatz.h"
#include "platform/forms/Dialogs.h"
#include "platform/gfx/Color.h"
#include "platform/vb/Numbers.h"

#include <algorithm>

namespace {

// The points in the pick square get the selected colour; the right button paints blanked
// points too (or blanks visible ones when the colour is 0). No marking is left behind.
void FarbeMalen(FrmHaupt& h, int Button, float X, float Y) {
    h.FangquadratSetzen(X, Y);
    h.FangquadratZeigen();
    h.PunkteMarkieren(0);
    h.FarbeAuto = true;
    h.AlsoBlank = Button == 2;
    h.cmdDo_Click(2);
    h.FarbeAuto = false;
    Modul_Global::MarkierungAufheben();
}

} // namespace

void FrmHaupt::picFigur_Down_opt_Farbe(int& Button, int&, float& X, float& Y, bool Hintergrund) {
    if (Hintergrund) return;
    FarbeMalen(*this, Button, X, Y);
}

void FrmHaupt::picFigur_Move_opt_Farbe(int& Button, int&, float& X, float& Y, bool Hintergrund) {
    if (Hintergrund) return;
    BildMalen(EditorSpur, false);
    FarbeMalen(*this, Button, X, Y);
}

void FrmHaupt::picFigur_Up_opt_Farbe(int&, int&, float&, float&, bool) {}

void FrmHaupt::picFigur_Down_optPipette(int&, int&, float& X, float& Y, bool Hintergrund) {
    if (Hintergrund) return;
    FangquadratSetzen(X, Y);
    FangquadratZeigen();
    PunkteMarkieren(0);
    FarbPipettenfunktion();
    Modul_Global::MarkierungAufheben();
}

void FrmHaupt::picFigur_Down_optText(int&, int&, float& X, float& Y, bool Hintergrund) {
    if (Hintergrund) return;
    StartX = vb::CInt(X);
    Starty = vb::CInt(Y);
}

void FrmHaupt::picFigur_Move_optText(int&, int&, float& X, float& Y, bool Hintergrund) {
    if (Hintergrund || !Merkerlaufschrift) return;
    BildMalen(EditorSpur, false);
    const long nr = vb::CLng(Farbe);
    const int32_t farbe =
        gfx::RGB(vb::CInt(Farbtabelle(nr, 0)), vb::CInt(Farbtabelle(nr, 1)), vb::CInt(Farbtabelle(nr, 2)));
    picFigur.Line(StartX, Starty, X, Y, farbe, gfx::Box::B);
}

void FrmHaupt::picFigur_Up_optText(int&, int&, float& X, float& Y, bool Hintergrund) {
    if (Hintergrund) return;
    frmZeichensatz.optLaufschrift(Merkerlaufschrift ? 0 : 1).SetValue(true);
    const bool laufschrift = frmZeichensatz.optLaufschrift(0).Value();
    if (laufschrift) {
        const double x = X, y = Y;
        frmZeichensatz.txtFenster(0).SetText(vb::CStr(std::min<double>(StartX, x)));
        frmZeichensatz.txtFenster(2).SetText(vb::CStr(std::max<double>(StartX, x)));
        frmZeichensatz.txtFenster(1).SetText(vb::CStr(std::min<double>(Starty, y)));
        frmZeichensatz.txtFenster(3).SetText(vb::CStr(std::max<double>(Starty, y)));
    }
    AntwortStr = rt::InputBox(MessageTable(Sprache, 581), "", "");
    if (AntwortStr.empty()) {
        // Nothing to place: the release ends here, without the common end.
        frmIcons.Refresch_Icon(Tracks(EditorSpur).Figur, 0);
        LeinwandLoslassenBeendet = true;
        return;
    }
    frmZeichensatz.TextErstellen(AntwortStr, vb::CStr(static_cast<double>(X)), vb::CStr(static_cast<double>(Y)), "");
    if (laufschrift) {
        auto& figur = Figures(Tracks(EditorSpur).Figur);
        if (figur.Params(400) == 0) {
            figur.Params(400) = 50000.0 / 300;
            Command1_Click();
        }
    }
    EndpunktcheckFaellig = true;
}
