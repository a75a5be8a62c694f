// The lane area's mouse: press, drag, release and hover over picSpur. The common machinery
// (busy guards, snapping to the time grid, the clamped release, the display index, the screen
// overlay and the caption) and the steps of the delete, fade, effect and zoom tools; the hand
// tool's steps are in HandTool.cpp. Events change only through the edit commands.
#include "editor/core/Globals.h"
#include "editor/media/MediaData.h"
#include "editor/sequencer/LaneOverlay.h"
#include "editor/sequencer/TimelineData.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shows/Sequence.h"
#include "editor/shows/ShowGlobals.h"
#include "platform/forms/Constants.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Color.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace laneoverlay {

float Sichtbreite(const FrmSequenzer& f) {
    return static_cast<float>(f.ScaleXmax.value_or(0)) - static_cast<float>(f.ScaleXmin.value_or(0));
}

int32_t AnzeigeIndex(const FrmSequenzer& f, float Y) {
    if (f.SpurHoehe == 0) throw vb::VbError(vb::ErrDivisionByZero);
    // Single precision as the handlers compute it; the top edge of the full view (7238) would
    // give 58 and is the highest band.
    const int32_t d = static_cast<int32_t>(std::floor(Y / f.SpurHoehe)) + 1;
    return d > SpurenProAusgabe ? SpurenProAusgabe : d;
}

void Cursorlinie(FrmSequenzer& f, float X) {
    f.picSpur.Line(X, f.ScaleYmin.value_or(0), X, f.ScaleYmax.value_or(0), gfx::RGB(0, 0, 255));
}

void Linealcursor(FrmSequenzer& f, float X) {
    f.picTime.Cls();
    f.picTime.Line(X, WaveMin, X, WaveMax, f.picTime.ForeColor());
}

void Picklinie(FrmSequenzer& f, double a, double b, float Y) { f.picSpur.Line(a, Y, b, Y, gfx::RGB(255, 0, 0), gfx::Box::B); }

void Rahmen(FrmSequenzer& f, double x1, double y1, float X, float Y) { f.picSpur.Line(x1, y1, X, Y, gfx::RGB(0, 0, 0), gfx::Box::B); }

void Band(FrmSequenzer& f, double x1, double y1, double x2, double y2) {
    f.picSpur.Line(x1, y1, x2, y2, gfx::RGB(255, 200, 0), gfx::Box::BF);
}

// The first marked event that exists, or none.
const SequenceEvent* ErstesMarkiertesEvent() {
    for (long k = 1; k <= MarkierteEvents.UBound(); ++k) {
        const double i = MarkierteEvents(k);
        if (i >= 1 && i <= Sequence.UBound()) return &Sequence(static_cast<long>(i));
    }
    return nullptr;
}

bool MarkierteEventsDa() { return ErstesMarkiertesEvent() != nullptr; }

void Verschiebelinie(FrmSequenzer& f, float X, float Y) {
    const SequenceEvent* erstes = ErstesMarkiertesEvent();
    if (!erstes) return;
    const double s = erstes->StartZeit;
    rt::PictureBox& p = f.picSpur;
    const int alt = p.DrawMode();
    p.SetDrawMode(gfx::vbInvert);
    // The draw mode comes back also when the line fails.
    struct Zurueck {
        rt::PictureBox& p;
        int alt;
        ~Zurueck() { p.SetDrawMode(alt); }
    } zurueck{p, alt};
    p.Line(s, f.VerschiebeStartY, s + X - f.VerschiebeStartX, Y);
}

} // namespace laneoverlay

namespace {

using namespace laneoverlay;

// Cursor lines are drawn only while fewer than three handlers are in progress.
bool LaneNichtBesetzt(const FrmSequenzer& f) { return f.PicSpur_MausWait < 3; }

// X snapped to the time grid (whole ms first, halves to even).
float LaneRaster(FrmSequenzer& f, float X) { return static_cast<float>(f.TimeRaster(vb::CLng(X))); }

// The delete tool at a press or a drag: with nothing marked, the pick window at the pointer
// becomes the marking rectangle; the left button marks in the rectangle (widened by one unit
// up and down) and deletes what it found, repainting only the lane strip under the pointer.
void LoeschSchritt(FrmSequenzer& f, int Button, float X, float Y, int32_t d, bool Cursor) {
    const float W = Sichtbreite(f);
    if (MarkierteEvents.UBound() == 0) {
        f.SequenzMarkierStartX = X - 0.005f * W;
        f.SequenzMarkierEndX = X + 0.005f * W;
        f.SequenzMarkierStartY = Y;
        f.SequenzMarkierEndY = Y;
        f.picSpur.Cls();
        if (Cursor) Cursorlinie(f, X);
        Picklinie(f, f.SequenzMarkierStartX, f.SequenzMarkierEndX, Y);
    }
    if (Button != rt::vbLeftButton) return;
    double unten = f.SequenzMarkierStartY - 1, oben = f.SequenzMarkierEndY + 1;
    f.EventsMarkieren(f.SequenzMarkierStartX, unten, f.SequenzMarkierEndX, oben);
    if (MarkierteEvents.UBound() == 0) return;
    f.DelEvents();
    const int32_t Spur = d + static_cast<int32_t>(SpurenProAusgabe) * AngezeigteAusgabe;
    f.TimeLineTeilweiseNeu(static_cast<int16_t>(Spur), vb::CLng(f.SequenzMarkierStartX), vb::CLng(f.SequenzMarkierEndX));
}

// The band of a fade drag over the lanes from the press lane to the pointer's.
void FadeBand(FrmSequenzer& f, float X, int32_t d) {
    const double h = f.SpurHoehe, e = f.EffektSpur;
    f.picSpur.Cls();
    Cursorlinie(f, X);
    if (e > d)
        Band(f, f.EffektStartX, h * (d - 1), X, h * (e - 1) + 127);
    else
        Band(f, f.EffektStartX, h * (e - 1), X, h * (d - 1) + 127);
}

// The effect band: the press lane from the press time to X.
void EffektBand(FrmSequenzer& f, float X) {
    const double h = f.SpurHoehe;
    Band(f, f.EffektStartX, h * (f.EffektSpur - 1), X, h * (f.EffektSpur - 1) + 127);
}

// Lays the fade (mode 10 in, 11 out) over the lanes between the press and the release and
// the time span between them, whichever way the drag went.
void FadeLoslassen(FrmSequenzer& f, int16_t Modus, float X, int32_t d) {
    const double h = f.SpurHoehe;
    f.SequenzMarkierStartX = f.EffektStartX;
    f.SequenzMarkierEndX = X;
    f.SequenzMarkierStartY = h * (f.EffektSpur - 1) + h / 2;
    f.SequenzMarkierEndY = h * (d - 1) + h / 2;
    if (f.SequenzMarkierStartX > f.SequenzMarkierEndX) std::swap(f.SequenzMarkierStartX, f.SequenzMarkierEndX);
    if (f.SequenzMarkierStartY > f.SequenzMarkierEndY) std::swap(f.SequenzMarkierStartY, f.SequenzMarkierEndY);
    double Release = d;
    if (f.EffektSpur > Release) std::swap(f.EffektSpur, Release);
    f.picSpur.Cls();
    Band(f, f.EffektStartX, h * (f.EffektSpur - 1), X, h * (Release - 1) + 127);
    // A view shifted below the lowest lane (or a release without a fade press since the window
    // loaded) would reach below the shown output, into lane 0 or the output before: the fade
    // keeps to the shown output's lanes.
    const double versatz = static_cast<double>(SpurenProAusgabe) * AngezeigteAusgabe;
    const double erste = std::max(f.EffektSpur, 1.0) + versatz;
    const double letzte = std::min(Release, static_cast<double>(SpurenProAusgabe)) + versatz;
    f.EventsBearbeiten(Modus, static_cast<int16_t>(erste), static_cast<int16_t>(letzte));
    if (Modus == 10) rt::DoEvents();
}

// The curve editor for the press lane over the dragged span (the release lane is ignored).
void EffektLoslassen(FrmSequenzer& f, float X) {
    const double h = f.SpurHoehe;
    // A press below the lowest lane has no lane to carry a curve.
    if (f.EffektSpur < 1) {
        f.picSpur.Cls();
        return;
    }
    f.SequenzMarkierStartX = f.EffektStartX;
    f.SequenzMarkierEndX = X;
    f.SequenzMarkierStartY = h * (f.EffektSpur - 1) + h / 2;
    f.SequenzMarkierEndY = f.SequenzMarkierStartY;
    if (f.SequenzMarkierStartX > f.SequenzMarkierEndX) std::swap(f.SequenzMarkierStartX, f.SequenzMarkierEndX);
    f.picSpur.Cls();
    EffektBand(f, X);
    f.EventsMarkieren(f.SequenzMarkierStartX, f.SequenzMarkierStartY, f.SequenzMarkierEndX, f.SequenzMarkierEndY);
    f.EventsBearbeiten(4, 0, 0);
}

// The zoom to the dragged rectangle, the larger height on top. A click, or a drag along one
// axis only, redraws without zooming and ends the release there: false.
bool ZoomLoslassen(FrmSequenzer& f, float X, float Y) {
    if (std::abs(X - f.SequenzZoomStartX) < 1 || std::abs(Y - f.SequenzZoomStartY) < 1) {
        f.AusgabeNeuMalen();
        f.SequenzMarkierStartX = f.SequenzMarkierStartY = 0;
        f.SequenzZoomStartX = f.SequenzZoomStartY = 0;
        --f.PicSpur_MausWait;
        return false;
    }
    if (f.SequenzZoomStartX < X) {
        f.ScaleXmin = f.SequenzZoomStartX;
        f.ScaleXmax = X;
    } else {
        f.ScaleXmax = f.SequenzZoomStartX;
        f.ScaleXmin = X;
    }
    if (f.SequenzZoomStartY < Y) {
        f.ScaleYmax = f.SequenzZoomStartY;
        f.ScaleYmin = Y;
    } else {
        f.ScaleYmin = f.SequenzZoomStartY;
        f.ScaleYmax = Y;
    }
    f.AusgabeNeuMalen();
    return true;
}

} // namespace

void FrmSequenzer::MausZeitBeschriften(float X) {
    const int32_t n = vb::CLng(X / 1000.0f);
    SetCaption(MessageTable(Sprache, 306) + MessageTable(Sprache, 903) + " = " + std::to_string(Sequence.UBound()) +
               std::string(12, ' ') + std::to_string(n / 60) + "min. " + std::to_string(n % 60) + "sec." + std::string(14, ' ') +
               "= " + vb::CStr(X) + " ms");
}

void FrmSequenzer::picSpur_MouseDown(int Button, int Shift, float X, float Y) {
    if (ShowLadenMenueAktiv) return;
    rt::ErrorTrap trap("picSpur_MouseDown", "frmSequenzer");
    trap.QuietOn({vb::ErrFileNotFound}).OnAnswer([this](int a) { Antwort = a; });
    if (!trap.Step([&] {
            rt::DoEvents();
            PicSpurMouseIstDown = true;
            rt::DoEvents();
        }))
        return;
    if (Button > 0) ++MausZaehler;
    // A press while another handler is in progress is dropped.
    if (PicSpur_MausWait > 0) return;
    if (!trap.Step([&] {
            rt::DoEvents();
            ++PicSpur_MausWait;
            rt::DoEvents();
        }))
        return;
    if (!trap.Step([&] {
            if (Button != 0 && RasterAn) X = LaneRaster(*this, X);
        }))
        return;
    int32_t d = 0;
    if (!trap.Step([&] {
            if (SpurHoehe == 0) AusgabeNeuMalen();
        }) ||
        !trap.Step([&] { d = AnzeigeIndex(*this, Y); }))
        return;
    const bool weiter = trap.Step([&] {
        if (optloeschen.Value()) {
            LoeschSchritt(*this, Button, X, Y, d, false);
        } else if ((optFadeIn.Value() || optFadeOut.Value()) && Button > 0) {
            EffektStartX = X;
            EffektSpur = d;
        } else if (OptEffekt.Value() && Button == rt::vbLeftButton) {
            EffektStartX = X;
            EffektSpur = d;
        } else if (optHand.Value() && Button == rt::vbRightButton) {
            HandVerschiebeDruck(X, Y);
        } else if (optHand.Value() && Button == rt::vbLeftButton) {
            HandMarkierDruck(Button, Shift, X, Y);
        } else if (optLupe.Value() && Button == rt::vbLeftButton) {
            SequenzMarkierStartX = SequenzMarkierStartY = 0;
            VerschiebeStartY = VerschiebeStartX = 0;
            SequenzZoomStartX = X;
            SequenzZoomStartY = Y;
        } else if (opt_Info.Value()) {
            InfoWerkzeugDruck(Button, Shift, X, Y);
        }
    });
    if (!weiter) return;
    // The press is done before its pauses: output that the press armed may start in them and
    // run until the release (the info tool), and the moves and presses meanwhile must be
    // handled, not dropped as if the press were still at work. A release handled inside has
    // set the counter to 0 already.
    trap.Step([&] {
        if (PicSpur_MausWait > 0) --PicSpur_MausWait;
        rt::DoEvents();
        rt::DoEvents();
    });
}

void FrmSequenzer::picSpur_MouseMove(int Button, int Shift, float X, float Y) {
    // A drag that did not begin in the lane area.
    if (Button != 0 && !PicSpurMouseIstDown) return;
    rt::ErrorTrap trap("PicSpur_MouseMove", "frmSequenzer");
    trap.QuietOn({vb::ErrFileNotFound, vb::ErrDivisionByZero}).OnAnswer([this](int a) { Antwort = a; });
    if (!trap.Step([] { rt::DoEvents(); })) return;
    // Moves that arrive while a handler is in progress are dropped, not queued.
    if (PicSpur_MausWait > 0) return;
    if (Button > 0) ++MausZaehler;
    if (!trap.Step([&] {
            rt::DoEvents();
            ++PicSpur_MausWait;
            rt::DoEvents();
        }))
        return;
    // Also without a button: the cursor line and the caption show the snapped time.
    if (!trap.Step([&] {
            if (RasterAn) X = LaneRaster(*this, X);
        }))
        return;
    int32_t d = 0;
    if (!trap.Step([&] {
            if (SpurHoehe == 0) AusgabeNeuMalen();
            d = AnzeigeIndex(*this, Y);
        }))
        return;
    if (!trap.Step([&] {
            if (optloeschen.Value()) {
                LoeschSchritt(*this, Button, X, Y, d, true);
            } else if ((optFadeIn.Value() || optFadeOut.Value()) && Button > 0) {
                FadeBand(*this, X, d);
            } else if (OptEffekt.Value() && Button == rt::vbLeftButton) {
                picSpur.Cls();
                Cursorlinie(*this, X);
                EffektBand(*this, X);
            } else if (optHand.Value() && Button != 0) {
                HandZiehen(Button, Shift, X, Y);
            } else if (opt_Info.Value()) {
                InfoWerkzeugZiehen(Button, Shift, X, Y);
            } else if (optLupe.Value() && Button == rt::vbLeftButton) {
                if (MausZaehler > 1) {
                    MausZaehler = 2;
                    picSpur.Cls();
                    Cursorlinie(*this, X);
                    Rahmen(*this, SequenzZoomStartX, SequenzZoomStartY, X, Y);
                } else {
                    SequenzZoomStartX = X;
                    SequenzZoomStartY = Y;
                }
            } else if (optLupe.Value() && Button == 0 && MausZaehler == 0) {
                // The wheel zoom scales around the point under the pointer.
                SequenzZoomStartX = X;
                SequenzZoomStartY = Y;
            }
        }))
        return;
    if (!trap.Step([&] {
            if (Button != 0 || TimelineSpielt) return;
            picSpur.Cls();
            if (optHand.Value() && PicSpur_MausWait <= 2) {
                const float W = Sichtbreite(*this);
                Picklinie(*this, X - 0.005f * W, X + 0.005f * W, Y);
            }
            if (LaneNichtBesetzt(*this)) Cursorlinie(*this, X);
        }))
        return;
    if (!trap.Step([&] { MausZeitBeschriften(X); })) return;
    trap.Step([&] {
        rt::DoEvents();
        --PicSpur_MausWait;
        rt::DoEvents();
    });
}

void FrmSequenzer::picSpur_MouseUp(int Button, int Shift, float X, float Y) {
    rt::ErrorTrap trap("picSpur_MouseUp", "frmSequenzer");
    trap.QuietOn({vb::ErrFileNotFound}).OnAnswer([this](int a) { Antwort = a; });
    if (!trap.Step([] { rt::DoEvents(); })) return;
    if (ShowLadenMenueAktiv) return;
    // A release outside the view acts at its edge.
    const float xmin = static_cast<float>(ScaleXmin.value_or(0)), xmax = static_cast<float>(ScaleXmax.value_or(0));
    const float oben = static_cast<float>(ScaleYmin.value_or(0)), unten = static_cast<float>(ScaleYmax.value_or(0));
    if (X < xmin) X = xmin;
    if (X > xmax) X = xmax;
    if (Y > oben) Y = oben;
    if (Y < unten) Y = unten;
    // A release is always handled: it raises the counter without testing it.
    if (!trap.Step([&] {
            rt::DoEvents();
            ++PicSpur_MausWait;
            if (Button > 0) MausZaehler = 0;
        }))
        return;
    if (!trap.Step([&] {
            rt::DoEvents();
            if (Button != 0 && RasterAn) X = LaneRaster(*this, X);
        }))
        return;
    int32_t d = 0;
    if (!trap.Step([&] {
            if (SpurHoehe == 0) AusgabeNeuMalen();
            d = AnzeigeIndex(*this, Y);
        }))
        return;
    bool epilog = true;
    if (!trap.Step([&] {
            if (optloeschen.Value()) {
                Sequenz_EventOffTime_Ermitteln();
                TimeLineNeuZeinchen();
            } else if (optFadeIn.Value() && Button == rt::vbLeftButton) {
                FadeLoslassen(*this, 10, X, d);
            } else if (optFadeOut.Value() && Button == rt::vbLeftButton) {
                FadeLoslassen(*this, 11, X, d);
            } else if (OptEffekt.Value() && Button == rt::vbLeftButton) {
                EffektLoslassen(*this, X);
            } else if (optHand.Value() && Button == rt::vbRightButton) {
                HandVerschiebeLoslassen(Shift, X, Y);
            } else if (optHand.Value() && Button == rt::vbLeftButton) {
                HandMarkierLoslassen(Button, Shift, X, Y);
            } else if (optLupe.Value() && Button == rt::vbLeftButton) {
                epilog = ZoomLoslassen(*this, X, Y);
            } else if (opt_Info.Value()) {
                InfoWerkzeugLoslassen(Button, Shift, X, Y);
            }
        }))
        return;
    // The zoom's click path leaves the press state as it is.
    if (!epilog) return;
    if (!trap.Step([&] {
            if (TimelineSpielt) return;
            picSpur.Cls();
            if (optHand.Value()) {
                const float W = Sichtbreite(*this);
                Picklinie(*this, X - 0.005f * W, X + 0.005f * W, Y);
                return;
            }
            if (LaneNichtBesetzt(*this)) Cursorlinie(*this, X);
            if (LaneNichtBesetzt(*this)) Linealcursor(*this, X);
        }))
        return;
    if (!trap.Step([&] {
            rt::DoEvents();
            PicSpur_MausWait = 0;
            PicSpurMouseIstDown = false;
            rt::DoEvents();
        }))
        return;
    trap.Step([&] {
        if (Enabled()) picBeschriftung.SetFocus();
    });
}
