// The magnifier and the point zoom: both take a rectangle dragged with the left button (the
// rectangle tool's press and rubber band). The magnifier shows that rectangle as the view;
// the point zoom scales the marked points (or all) so that it fills the canvas. While no
// button is held the pointer is the centre of the mouse wheel's zoom. Neither acts in
// background editing.
#include "editor/canvas/CanvasView.h"
#include "editor/canvas/PointSelection.h"
#include "editor/core/ShowData.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Constants.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <cmath>

namespace {

// One axis of a release's rectangle: the press value a (whole) and the release value b.
// A release below the press becomes the low edge, rounded, and the new press value; above
// it, it is the high edge with its fraction.
struct ZoomKante {
    double unten, oben;
};

ZoomKante ZoomAchse(int16_t& a, float b) {
    if (b < a) {
        const double oben = a;
        a = vb::CInt(b);
        return {static_cast<double>(a), oben};
    }
    return {static_cast<double>(a), static_cast<double>(b)};
}

int16_t ZoomKoordinate(double v) { return static_cast<int16_t>(std::floor(std::clamp(v, -32768.0, 32767.0))); }

void ZoomZeiger(FrmHaupt& h, float X, float Y) {
    h.MarkierungStartX = vb::CLng(X);
    h.MarkierungStartY = vb::CLng(Y);
    MausRadModus = 0;
}

} // namespace

void FrmHaupt::picFigur_Down_optLupe(int& Button, int& Shift, float& X, float& Y, bool Hintergrund) {
    if (Hintergrund) return;
    picFigur_Down_optRechteck(Button, Shift, X, Y, Hintergrund);
}

void FrmHaupt::picFigur_Down_OptPunkteZoom(int& Button, int& Shift, float& X, float& Y, bool Hintergrund) {
    if (Hintergrund) return;
    picFigur_Down_optRechteck(Button, Shift, X, Y, Hintergrund);
}

void FrmHaupt::picFigur_Move_optLupe(int&, int&, float& X, float& Y, bool Hintergrund) {
    if (!Hintergrund) ZoomZeiger(*this, X, Y);
}

void FrmHaupt::picFigur_Move_OptPunkteZoom(int&, int&, float& X, float& Y, bool Hintergrund) {
    if (!Hintergrund) ZoomZeiger(*this, X, Y);
}

void FrmHaupt::picFigur_Up_optLupe(int&, int&, float& X, float& Y, bool Hintergrund) {
    if (Hintergrund) return;
    const ZoomKante x = ZoomAchse(StartX, X);
    const ZoomKante y = ZoomAchse(Starty, Y);
    if (x.unten == x.oben || y.unten == y.oben) return;
    FigurScaleXmax = x.oben;
    FigurScaleYmax = y.oben;
    FigurScaleXmin = x.unten;
    FigurScaleYmin = y.unten;
    picFigur.Scale(FigurScaleXmin, FigurScaleYmax, FigurScaleXmax, FigurScaleYmin);
    BildMalen(EditorSpur, false);
    optLupe.SetBackColor(rt::vbYellow);
    optHand.SetValue(true);
}

void FrmHaupt::picFigur_Up_OptPunkteZoom(int&, int&, float& X, float& Y, bool Hintergrund) {
    if (Hintergrund) return;
    // On the press's X or Y the release ends at once, without even the common redraw.
    if (X == StartX || Y == Starty) {
        LeinwandLoslassenBeendet = true;
        return;
    }
    const ZoomKante x = ZoomAchse(StartX, X);
    const ZoomKante y = ZoomAchse(Starty, Y);
    // The factor 65534 / span, applied as multiply-then-divide so that a point on an edge
    // lands exactly on -32767 or 32767.
    const double zx = PunkteZoomX ? 65534 : 1, nx = PunkteZoomX ? x.oben - x.unten : 1;
    const double zy = PunkteZoomY ? 65534 : 1, ny = PunkteZoomY ? y.oben - y.unten : 1;
    const double cx = (x.unten + x.oben) / 2, cy = (y.unten + y.oben) / 2;
    TrackState& spur = Tracks(EditorSpur);
    auto& punkte = Figures(spur.Figur).Frames(spur.Frame).Punkte;
    auto skalieren = [&](LaserPoint& p) {
        p.X = ZoomKoordinate((p.X - cx) * zx / nx);
        p.Y = ZoomKoordinate((p.Y - cy) * zy / ny);
    };
    const long c = MarkiertePunkte.UBound() >= 0 ? MarkiertePunkte(0) : 0;
    if (c >= 1) {
        // Marks beyond the frame (left by a shorter frame) are passed over.
        for (long k = 1; k <= c; ++k) {
            const long i = MarkiertePunkte(k);
            if (i >= punkte.LBound() && i <= punkte.UBound()) skalieren(punkte(i));
        }
    } else if (punkte.IsDimensioned()) {
        for (long i = punkte.LBound(); i <= punkte.UBound(); ++i) skalieren(punkte(i));
    }
}
