#include "editor/shell/MausRad_Modul.h"

#include "editor/canvas/CanvasView.h"
#include "editor/canvas/EditedFrame.h"
#include "editor/canvas/PointSelection.h"
#include "editor/core/Globals.h"
#include "editor/core/ShowData.h"
#include "editor/library/frmIcons.h"
#include "editor/live/TrackEvents.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <cmath>

namespace MausRad_Modul {

int32_t MittelTasteGedruecktAufrufe = 0;
int32_t MittelTasteLosgelassenAufrufe = 0;

namespace {

// The view may widen to 1.2 times the canvas range before the wheel stops widening it.
constexpr double kAnsichtHoch = 32767 * 1.2;
constexpr double kAnsichtTief = -32768 * 1.2;

bool IstFenster(const rt::Form& f, int64_t hWnd) { return f.IsLoaded() && f.hWnd() == hWnd; }

void LupenZoom(int32_t d) {
    FrmHaupt& h = frmHaupt;
    const double f = d / 20.0 + 1;
    const double cx = h.MarkierungStartX, cy = h.MarkierungStartY;
    FigurScaleXmax = cx + (FigurScaleXmax - cx) * f;
    FigurScaleYmax = cy + (FigurScaleYmax - cy) * f;
    FigurScaleXmin = cx + (FigurScaleXmin - cx) * f;
    FigurScaleYmin = cy + (FigurScaleYmin - cy) * f;
    FigurScaleXmax = std::min(FigurScaleXmax, kAnsichtHoch);
    FigurScaleYmax = std::min(FigurScaleYmax, kAnsichtHoch);
    FigurScaleXmin = std::max(FigurScaleXmin, kAnsichtTief);
    FigurScaleYmin = std::max(FigurScaleYmin, kAnsichtTief);
    if (FigurScaleXmax == FigurScaleXmin || FigurScaleYmax == FigurScaleYmin) return;
    h.picFigur.Scale(FigurScaleXmin, FigurScaleYmax, FigurScaleXmax, FigurScaleYmin);
    h.BildMalen(EditorSpur, false);
}

// Scales the marked points (all points when none is marked) about the origin after moving
// them 5 % of the zoom centre towards it, so repeated notches bring that region to the middle.
void PunkteZoomen(int32_t d) {
    FrmHaupt& h = frmHaupt;
    const double fx = PunkteZoomX ? d / 30.0 + 1 : 1;
    const double fy = PunkteZoomY ? d / 30.0 + 1 : 1;
    const double sx = vb::Round(h.MarkierungStartX * 0.05), sy = vb::Round(h.MarkierungStartY * 0.05);
    auto* frame = BearbeiteterFrameOderNull();
    if (!frame) return;
    auto& punkte = *frame;
    auto zoomen = [&](LaserPoint& p) {
        p.X = static_cast<int16_t>(std::floor(std::clamp((p.X - sx) * fx, -32768.0, 32767.0)));
        p.Y = static_cast<int16_t>(std::floor(std::clamp((p.Y - sy) * fy, -32768.0, 32767.0)));
    };
    const long c = MarkiertePunkte(0);
    if (c == 0) {
        for (long i = punkte.LBound(); i <= punkte.UBound(); ++i) zoomen(punkte(i));
    } else {
        // A marked index beyond the frame is passed over.
        for (long k = 1; k <= c; ++k) {
            const long i = MarkiertePunkte(k);
            if (i >= punkte.LBound() && i <= punkte.UBound()) zoomen(punkte(i));
        }
    }
    h.BildMalen(EditorSpur, false);
}

void Hauptfenster(int32_t d) {
    if (MausRadModus != 0) return;
    if (frmHaupt.optLupe.Value()) LupenZoom(d);
    else if (frmHaupt.OptPunkteZoom.Value()) PunkteZoomen(d);
}

void Zeitleiste(int32_t d) {
    FrmSequenzer& s = frmSequenzer;
    if (MausRadModus == 1 && s.optHand.Value()) {
        FadeWert = static_cast<int16_t>(std::clamp<int64_t>(int64_t{FadeWert} + d, 0, 127));
        s.picFade.Cls();
        s.picFade.SetDrawWidth(2);
        s.picFade.Line(0, FadeWert, 10, FadeWert, 255);
        s.picFade.SetDrawWidth(1);
        for (long k = RecordSpuren.LBound(); k <= RecordSpuren.UBound(); ++k)
            if (RecordSpuren(k)) Modul_Global::PC_Keyboard_Message(175, 1, FadeWert, static_cast<int16_t>(k), false);
    } else if (MausRadModus == 2) {
        if (s.optLupe.Value()) s.ZoomUmAnker(d);
        if (s.OptVerschieben.Value()) {
            s.WriteUndo();
            s.CopyEvents();
            s.DelEvents();
            s.PastEvents(static_cast<int32_t>(std::clamp<int64_t>(int64_t{s.Verschiebeweite} * d, INT32_MIN, INT32_MAX)), -1);
            rt::DoEvents();
            s.TimeLineNeuZeinchen();
            rt::DoEvents();
            if (s.picBeschriftung.Visible()) s.picBeschriftung.SetFocus();
        }
    }
}

// A page per notch; a turn past either end does nothing at all.
void IconListe(int32_t d) {
    auto& bar = frmIcons.scrPosition;
    const int64_t n = int64_t{bar.Value()} - int64_t{bar.LargeChange()} * d;
    if (n > bar.Max() || n < bar.Min()) return;
    bar.SetValue(static_cast<int>(n));  // raises Change, which moves the icons
}

} // namespace

void MausRadAuswerten(int32_t& Stufen, int32_t& /*Tasten*/, int32_t& /*X*/, int32_t& /*Y*/, Nachricht& Msg) {
    const int64_t h = Msg.hWnd;
    if (h == 0) return;
    if (IstFenster(frmHaupt, h)) Hauptfenster(Stufen);
    else if (IstFenster(frmSequenzer, h)) Zeitleiste(Stufen);
    else if (IstFenster(frmIcons, h)) IconListe(Stufen);
    // The options and effects windows and any other take the wheel for nothing here.
}

void MittelTasteGedrueckt(int32_t& /*X*/, int32_t& /*Y*/) { ++MittelTasteGedruecktAufrufe; }

void MittelTasteLosgelassen(int32_t& /*X*/, int32_t& /*Y*/) { ++MittelTasteLosgelassenAufrufe; }

} // namespace MausRad_Modul
