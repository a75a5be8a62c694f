// The rotation tool: the left press sets the centre, the drag's direction from it is the
// angle (shown in the info label while dragging), the release turns the marked points by the
// angle of the latest move. In background editing it does nothing.
#include "editor/canvas/PointSelection.h"
#include "editor/core/ShowData.h"
#include "editor/core/Winkelfunktionen.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Dialogs.h"
#include "platform/gfx/Canvas.h"
#include "platform/vb/Numbers.h"

namespace {

constexpr int kTextNichtsMarkiertZumDrehen = 784;

} // namespace

void FrmHaupt::picFigur_Down_optDrehen(int&, int&, float& X, float& Y, bool Hintergrund) {
    if (Hintergrund) return;
    MarkierungStartX = vb::CLng(X);
    MarkierungStartY = vb::CLng(Y);
    DrehungGezogen = false;
}

void FrmHaupt::picFigur_Move_optDrehen(int&, int&, float& X, float& Y, bool Hintergrund) {
    if (Hintergrund) return;
    MarkierungZielX = vb::CLng(X);
    MarkierungZielY = vb::CLng(Y);
    DrehungGezogen = true;
    BildMalen(EditorSpur, false);
    AltMode = picFigur.DrawMode();
    picFigur.SetDrawMode(rt::vbInvert);
    picFigur.Line(MarkierungStartX, MarkierungStartY, MarkierungZielX, MarkierungZielY, picFigur.ForeColor());
    // The canvas's Y axis points up: with the coordinates swapped the angle counts
    // counterclockwise from +X.
    const float winkel = static_cast<float>(
        Winkelfunktionen::LinienWinkel(MarkierungStartY, MarkierungStartX, MarkierungZielY, MarkierungZielX));
    frmHauptInfo.SetCaption("   Drehwinkel :" + vb::CStr(winkel));
    picFigur.SetDrawMode(AltMode);
}

void FrmHaupt::picFigur_Up_optDrehen(int&, int&, float&, float&, bool Hintergrund) {
    if (Hintergrund) return;
    // Marks beyond the frame (left by a shorter frame) are passed over.
    Modul_Global::MarkiertePunkteBereinigen();
    if (MarkiertePunkte(0) < 1) {
        frmStartFenster.HideForMessage();
        rt::MsgBox(MessageTable(Sprache, kTextNichtsMarkiertZumDrehen), rt::vbOKOnly);
        return;
    }
    // The angle is the latest move's; a click without a move has none of its own.
    if (!DrehungGezogen) return;
    DrehungGezogen = false;
    MarkiertePunkteDrehen();
}
