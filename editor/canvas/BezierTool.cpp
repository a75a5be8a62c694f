// The Bezier tool: one cubic curve from two gestures (press at the start, drag its tangent;
// press at the end, drag its tangent), or one gesture when a three-point curve continues from
// the frame's last point. BezierCounter holds where the user is; a started curve survives a
// change of tool, New abandons it. Frame editing only (the mouse frame never enters these in
// background editing).
#include "editor/canvas/DrawingTools.h"
#include "editor/core/Globals.h"
#include "editor/core/ShowData.h"
#include "editor/import/Bezier.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"
#include "platform/gfx/Color.h"
#include "platform/vb/Numbers.h"

#include <vector>

namespace {

constexpr int32_t kBezierGriff = gfx::RGB(0, 0, 255);
constexpr int32_t kBezierPunkt = gfx::RGB(255, 255, 255);

// The last point of the edited frame; false for an empty frame.
bool BezierLetzterRahmenpunkt(float& x, float& y) {
    TrackState& spur = Tracks(EditorSpur);
    const long n = frmHaupt.Funktion_Punktzahl(spur.Figur, spur.Frame);
    if (n < 1) return false;
    const LaserPoint& p = Figures(spur.Figur).Frames(spur.Frame).Punkte(n);
    x = p.X;
    y = p.Y;
    return true;
}

} // namespace

void FrmHaupt::BezierKurveBerechnen() {
    Bezier::KurvePunkteBerechnen(BezierX0, BezierY0, BezierX1, BezierY1, BezierX2, BezierY2, BezierX3, BezierY3,
                                 BezierPunktzahl, BezierFestePunktzahl, BezierX, BezierY);
}

void FrmHaupt::BezierGriffeZeichnen() {
    picFigur.Line(BezierX1, BezierY1, BezierX0, BezierY0, kBezierGriff);
    picFigur.Line(BezierX3, BezierY3, BezierX2, BezierY2, kBezierGriff);
}

void FrmHaupt::picFigur_Down_optBezier(int& Button, int&, float& X, float& Y, bool) {
    if (Button != rt::vbLeftButton) return;
    const bool dreiPunkte = BezierKontrollpunkte == 3;
    if (!BezierAnLetztenPunkt) {
        if (BezierCounter == 0) BezierX0 = X, BezierY0 = Y;
        else if (BezierCounter == 2) BezierX3 = X, BezierY3 = Y;
        ++BezierCounter;
        return;
    }
    float lx = 0, ly = 0;
    if (dreiPunkte) {
        if (BezierCounter == 0) {
            if (BezierLetzterRahmenpunkt(lx, ly)) {
                // One gesture: the press is the end point, the curve starts at the last point.
                BezierX0 = lx, BezierY0 = ly;
                BezierX3 = X, BezierY3 = Y;
                BezierCounter = 3;
            } else {
                BezierX0 = X, BezierY0 = Y;
                BezierCounter = 1;
            }
        } else if (BezierCounter == 2) {
            BezierX3 = X, BezierY3 = Y;
            BezierCounter = 3;
        }
        return;
    }
    if (BezierCounter == 0) {
        if (BezierLetzterRahmenpunkt(lx, ly)) BezierX0 = lx, BezierY0 = ly;
        else BezierX0 = X, BezierY0 = Y;
    } else if (BezierCounter == 2) {
        BezierX3 = X, BezierY3 = Y;
    }
    ++BezierCounter;
}

void FrmHaupt::picFigur_Move_optBezier(int& Button, int&, float& X, float& Y, bool) {
    if (Button != rt::vbLeftButton || BezierTangente) return;
    if (BezierCounter == 1) {
        BildMalen(EditorSpur, false);
        BezierX1 = X, BezierY1 = Y;
        picFigur.Line(BezierX1, BezierY1, BezierX0, BezierY0, kBezierGriff);
    } else if (BezierCounter == 3) {
        BezierX2 = X, BezierY2 = Y;
        if (BezierKontrollpunkte == 3) BezierX1 = X, BezierY1 = Y;
        BildMalen(EditorSpur, false);
        BezierGriffeZeichnen();
        BezierKurveBerechnen();
        for (long i = 1; i <= BezierX.UBound(); ++i) picFigur.PSet(BezierX(i), BezierY(i), kBezierPunkt);
    }
}

void FrmHaupt::picFigur_Up_optBezier(int& Button, int&, float& X, float& Y, bool) {
    if (Button != rt::vbLeftButton) return;
    if (BezierCounter == 1) {
        BezierX1 = X, BezierY1 = Y;
    } else if (BezierCounter == 3) {
        BezierX2 = X, BezierY2 = Y;
        if (BezierKontrollpunkte == 3) BezierX1 = X, BezierY1 = Y;
    }
    if (++BezierCounter <= 3) return;
    BezierCounter = 0;
    BezierKurveBerechnen();
    BezierGriffeZeichnen();
    const long m = BezierX.UBound();
    std::vector<LaserPoint> kurve;
    kurve.reserve(m + 1);
    auto punkt = [&](long i, int32_t farbe, uint8_t status) {
        kurve.push_back(LaserPoint{vb::CInt(BezierX(i)), vb::CInt(BezierY(i)), farbe, status});
    };
    // A continuing curve starts on the last point, so it needs no dark move to its start.
    if (!BezierAnLetztenPunkt) punkt(1, 0, 2);
    const int32_t c = AktuelleFarbnummer();
    for (long i = 1; i <= m; ++i) {
        picFigur.PSet(BezierX(i), BezierY(i), kBezierPunkt);
        punkt(i, c, 0);
    }
    // A refused curve (full frame) leaves nothing to check at the path's end.
    if (!PunkteAnhaengen(kurve)) return;
    if (BezierAnLetztenPunkt) EndpunktcheckFaellig = true;
    else PolyLineEndpunktcheck();
}
