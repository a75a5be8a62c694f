// Where the beam simulation window first opens when no place of the user's is saved: the
// main window is the one worked in while watching the beams, so it is covered least, and the
// controls that drive what the beams show (the main window's right-hand frame with Start
// laser, Simulation and the figure list; the timeline's transport buttons) stay in view.
#include "editor/effects/frmSimulationsfenster.h"

#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/App.h"
#include "platform/forms/DefaultPlace.h"

#include <cmath>

namespace {

rt::PlaceRect Als(const rt::Form::Rect& r) { return {r.left, r.top, r.width, r.height}; }

bool AufDemSchirm(const rt::Form& f) { return f.IsShown() && f.WindowState() != rt::vbMinimized; }

// The smallest the window opens at to keep clear of the main window: the second renderer's
// picture width, the size that renderer has always given the window.
constexpr double kKleinsteBreitePx = 640;

} // namespace

rt::Form::Rect FrmSimulationsfenster::FirstPlace() {
    rt::PlaceWish wunsch;
    const Rect selbst = NormalBounds();
    wunsch.window = Als(selbst);
    wunsch.minWidth = kKleinsteBreitePx * rt::Screen.TwipsPerPixelX();
    for (const rt::Form* f : rt::Forms()) {
        if (f == this || !AufDemSchirm(*f)) continue;
        if (f == &frmHaupt) {
            wunsch.first.push_back(Als(f->ScreenBounds()));
            wunsch.keepClear.push_back(Als(rt::ScreenRectOf(frmHaupt.FrameVerschieberahmen)));
        } else {
            wunsch.others.push_back(Als(f->ScreenBounds()));
        }
        if (f == &frmSequenzer)
            for (const rt::Control* knopf : {static_cast<const rt::Control*>(&frmSequenzer.checkAutoLoop),
                                             static_cast<const rt::Control*>(&frmSequenzer.Play),
                                             static_cast<const rt::Control*>(&frmSequenzer.PlayHQ),
                                             static_cast<const rt::Control*>(&frmSequenzer.Rec),
                                             static_cast<const rt::Control*>(&frmSequenzer.Prev),
                                             static_cast<const rt::Control*>(&frmSequenzer.Anhalten_)})
                wunsch.keepClear.push_back(Als(rt::ScreenRectOf(*knopf)));
    }
    const rt::PlaceRect schirm{0, 0, rt::Screen.Width(), rt::Screen.Height()};
    rt::PlaceRect p = rt::LeastCoveringPlace(wunsch, schirm);
    if (p.width < wunsch.window.width) {
        // Smaller: whole pixels, placed again at that size (which keeps clear wherever the
        // size found did).
        const double tx = rt::Screen.TwipsPerPixelX();
        wunsch.window.height = std::floor(p.width / tx) * tx * wunsch.window.height / wunsch.window.width;
        wunsch.window.width = std::floor(p.width / tx) * tx;
        wunsch.minWidth = 0;
        p = rt::LeastCoveringPlace(wunsch, schirm);
    }
    return {p.left, p.top, p.width, p.height};
}
