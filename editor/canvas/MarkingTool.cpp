// The pick square every marking tool uses, and the hand tool: the left button marks (a click
// the points under the pointer, a drag those inside the rectangle), the right button moves
// the marked points by the drag vector, or with Ctrl at the release a moved copy of them.
// In background editing the hand tool does nothing.
#include "editor/canvas/CanvasView.h"
#include "editor/canvas/PointSelection.h"
#include "editor/core/ShowData.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Constants.h"
#include "platform/gfx/Canvas.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <unordered_set>

namespace {

constexpr int kShiftTaste = 1, kStrgTaste = 2;

long HandMarkiertAnzahl() { return MarkiertePunkte.UBound() >= 0 ? MarkiertePunkte(0) : 0; }

// Marks the rectangle like PunkteMarkieren, but an index the list already holds is not listed
// again: one drag never moves a point twice.
void HandMarkieren(FrmHaupt& h, int modus) {
    const bool ersetzt = modus == 0 || modus == kShiftTaste;
    const long vorher = ersetzt ? 0 : HandMarkiertAnzahl();
    h.PunkteMarkieren(modus);
    const long nachher = HandMarkiertAnzahl();
    if (vorher == 0 || nachher <= vorher) return;
    std::unordered_set<int16_t> gelistet;
    for (long k = 1; k <= vorher; ++k) gelistet.insert(MarkiertePunkte(k));
    long behalten = vorher;
    for (long k = vorher + 1; k <= nachher; ++k) {
        const int16_t p = MarkiertePunkte(k);
        if (gelistet.count(p)) continue;
        MarkiertePunkte(++behalten) = p;
    }
    if (behalten == nachher) return;
    MarkiertePunkte.ReDimPreserve(0, behalten);
    MarkiertePunkte(0) = static_cast<int16_t>(behalten);
}

// The drag feedback in inverting ink (drawing it twice restores the picture); the canvas's
// own drawing mode is kept in AltMode meanwhile.
void InvertiertZeichnen(FrmHaupt& h, gfx::Box art) {
    h.AltMode = h.picFigur.DrawMode();
    h.picFigur.SetDrawMode(rt::vbInvert);
    h.picFigur.Line(h.MarkierungStartX, h.MarkierungStartY, h.MarkierungZielX, h.MarkierungZielY,
                    h.picFigur.ForeColor(), art);
    h.picFigur.SetDrawMode(h.AltMode);
}

} // namespace

void FrmHaupt::FangquadratSetzen(double X, double Y) {
    const double halb = ((FigurScaleXmax - FigurScaleXmin) + (FigurScaleYmax - FigurScaleYmin)) / 100;
    MarkierungStartX = vb::CLng(X - halb);
    MarkierungStartY = vb::CLng(Y - halb);
    MarkierungZielX = vb::CLng(X + halb);
    MarkierungZielY = vb::CLng(Y + halb);
}

void FrmHaupt::FangquadratZeigen() {
    picFigur.Line(MarkierungStartX, MarkierungStartY, MarkierungZielX, MarkierungZielY, 255, gfx::Box::B);
}

void FrmHaupt::picFigur_Down_optHand(int& Button, int& Shift, float& X, float& Y, bool Hintergrund) {
    if (Hintergrund) return;
    if (Button == rt::vbLeftButton) {
        FangquadratSetzen(X, Y);
        FangquadratZeigen();
        HandMarkieren(*this, Shift);
        // Ziel keeps the square's far corner until the pointer moves.
        MarkierungStartX = vb::CLng(X);
        MarkierungStartY = vb::CLng(Y);
    } else if (Button == rt::vbRightButton) {
        if (HandMarkiertAnzahl() < 1) {
            AuswahlAufheben = true;
            FangquadratSetzen(X, Y);
            FangquadratZeigen();
            PunkteMarkieren(0);
        }
        MarkierungStartX = vb::CLng(X);
        MarkierungStartY = vb::CLng(Y);
        if (HandMarkiertAnzahl() >= 1) WriteUndo();
    }
}

void FrmHaupt::picFigur_Move_optHand(int& Button, int&, float& X, float& Y, bool Hintergrund) {
    if (Hintergrund) return;
    MarkierungZielX = vb::CLng(X);
    MarkierungZielY = vb::CLng(Y);
    BildMalen(EditorSpur, false);
    InvertiertZeichnen(*this, Button == rt::vbLeftButton ? gfx::Box::BF : gfx::Box::None);
}

void FrmHaupt::picFigur_Up_optHand(int& Button, int& Shift, float& X, float& Y, bool Hintergrund) {
    if (Hintergrund) return;
    if (Button == rt::vbLeftButton) {
        MarkierungZielX = vb::CLng(X);
        MarkierungZielY = vb::CLng(Y);
        // A lone point picked at the press stays and gathers the dragged rectangle's points.
        HandMarkieren(*this, HandMarkiertAnzahl() == 1 ? kStrgTaste : Shift);
        BildMalen(EditorSpur, false);
        if (HandMarkiertAnzahl() > 0) optHand.SetBackColor(kMarkiertFarbe);
        return;
    }
    if (Button != rt::vbRightButton) return;
    if (Shift == 0) {
        MarkierungZielX = vb::CLng(X);
        MarkierungZielY = vb::CLng(Y);
        MarkiertePunkteVerschieben();
    } else if (Shift == kStrgTaste) {
        if (HandMarkiertAnzahl() < 1) {
            // The rectangle as the drag left it.
            PunkteMarkieren(0);
            AuswahlAufheben = true;
        }
        // With nothing to copy the paste would bring back an older clipboard: no copy then.
        if (HandMarkiertAnzahl() >= 1) {
            cmdDo_Click(4);
            cmdDo_Click(0);
            MarkierungZielX = vb::CLng(X);
            MarkierungZielY = vb::CLng(Y);
            MarkiertePunkteVerschieben();
        }
    }
    if (AuswahlAufheben) {
        Modul_Global::MarkierungAufheben();
        AuswahlAufheben = false;
    }
}
