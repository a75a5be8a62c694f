// The eraser and the point-type tool act on the points under the pointer at once, on the
// press and along a left drag: the eraser removes them (in background editing it paints
// black squares instead), the point-type tool gives them the chosen type's Status. Points
// marked before lose their marks but are not changed.
#include "editor/canvas/PointSelection.h"
#include "editor/core/ShowData.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"
#include "platform/gfx/Canvas.h"
#include "platform/vb/Numbers.h"

namespace {

constexpr double kRadierHalb = 500;  // the background square: 1000 by 1000 canvas units

void RadierQuadratSchwarz(FrmHaupt& h) {
    h.picFigur.Line(h.MarkierungStartX, h.MarkierungStartY, h.MarkierungZielX, h.MarkierungZielY, 0, gfx::Box::BF);
}

void HintergrundQuadratSetzen(FrmHaupt& h, float X, float Y) {
    h.MarkierungStartX = vb::CLng(X - kRadierHalb);
    h.MarkierungStartY = vb::CLng(Y - kRadierHalb);
    h.MarkierungZielX = vb::CLng(X + kRadierHalb);
    h.MarkierungZielY = vb::CLng(Y + kRadierHalb);
}

// The marks become exactly the points in the square. The list is emptied here rather than by
// marking mode 0, whose clearing redraws the canvas: the step redraws anyway, and a drag
// step stays within a mouse move's time on a large frame.
void GenauQuadratMarkieren(FrmHaupt& h) {
    MarkiertePunkte.ReDim(0, 0);
    h.optHand.SetBackColor(kUnmarkiertFarbe);
    h.PunkteMarkieren(2);
}

// Marks exactly the points in the pick square, then erases them (removal, marks cleared,
// redraw); without a point in the square nothing changes.
void UnterDemZeigerLoeschen(FrmHaupt& h) {
    GenauQuadratMarkieren(h);
    if (MarkiertePunkte(0) >= 1) h.cmdDo_Click(100);
}

void UnterDemZeigerTypSetzen(FrmHaupt& h, float X, float Y) {
    h.FangquadratSetzen(X, Y);
    h.BildMalen(EditorSpur, false);
    h.FangquadratZeigen();
    GenauQuadratMarkieren(h);
    const long c = MarkiertePunkte(0);
    if (c < 1) return;
    const TrackState& spur = Tracks(EditorSpur);
    auto& punkte = Figures(spur.Figur).Frames(spur.Frame).Punkte;
    const uint8_t status = StatusNachTyp(h.StatusChangeType);
    for (long k = 1; k <= c; ++k) punkte(MarkiertePunkte(k)).Status = status;
    Modul_Global::MarkierungAufheben();
}

} // namespace

void FrmHaupt::picFigur_Down_optRadier(int&, int&, float& X, float& Y, bool Hintergrund) {
    FangquadratSetzen(X, Y);
    if (Hintergrund) {
        RadierQuadratSchwarz(*this);
        return;
    }
    FangquadratZeigen();
    UnterDemZeigerLoeschen(*this);
}

void FrmHaupt::picFigur_Move_optRadier(int&, int&, float& X, float& Y, bool Hintergrund) {
    if (Hintergrund) {
        HintergrundNachPicFigur();
        HintergrundQuadratSetzen(*this, X, Y);
        RadierQuadratSchwarz(*this);
        PicFigurNachHintergrund();
        return;
    }
    FangquadratSetzen(X, Y);
    BildMalen(EditorSpur, false);
    FangquadratZeigen();
    UnterDemZeigerLoeschen(*this);
}

void FrmHaupt::picFigur_Up_optRadier(int&, int&, float& X, float& Y, bool Hintergrund) {
    if (Hintergrund) {
        HintergrundQuadratSetzen(*this, X, Y);
        RadierQuadratSchwarz(*this);
        return;
    }
    // The next drawing tool first checks the path's end, which erasing may have left open.
    EndpunktcheckFaellig = true;
}

void FrmHaupt::picFigur_Down_optStatus(int&, int&, float& X, float& Y, bool Hintergrund) {
    if (!Hintergrund) UnterDemZeigerTypSetzen(*this, X, Y);
}

void FrmHaupt::picFigur_Move_optStatus(int&, int&, float& X, float& Y, bool Hintergrund) {
    if (!Hintergrund) UnterDemZeigerTypSetzen(*this, X, Y);
}
