// The time ruler's mouse: a press stops playback, seeks the media and sets the start
// position; a left drag shows the range on the ruler and, held at least 500 ms over more than
// 0.7 % of the view, becomes the loop range at the release. The hand tool in the lane area
// drives the same three handlers with the lanes' time and height 0.
#include "editor/core/Globals.h"
#include "editor/media/LasershowStartModul.h"
#include "editor/media/MediaData.h"
#include "editor/media/clsDShowControl.h"
#include "editor/sequencer/LaneOverlay.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shows/ShowParts.h"
#include "platform/forms/Constants.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Color.h"

#include <functional>
#include <utility>

namespace {

constexpr int32_t kLinealBlau = 16711680, kLinealRot = 255, kLinealGelb = 65535;
// A press shorter than this counts as a click (ms).
constexpr double kLinealKlickDauer = 500;
// A loop must be wider than this part of the visible time.
constexpr double kLinealMindestSchleife = 0.007;

double LinealSichtbreite(const FrmSequenzer& f) { return f.ScaleXmax.value_or(0) - f.ScaleXmin.value_or(0); }

double LinealStoppuhr() {
    Stoppuhr.Halt();
    return Stoppuhr.RunTime();
}

} // namespace

void FrmSequenzer::picTime_MouseDown(int Button, int /*Shift*/, float X, float /*Y*/) {
    if (ShowLadenAktiv) return;
    rt::ErrorTrap trap("picTime_MouseDown", "frmSequenzer");
    trap.QuietOn({vb::ErrFileNotFound}).OnAnswer([this](int a) { Antwort = a; });
    const auto schritte = {
        std::function<void()>([this] {
            picTime_DruckZeit = LinealStoppuhr();
            rt::DoEvents();
        }),
        std::function<void()>([&] {
            picTime_MouseIstDown = true;
            if (Button == rt::vbLeftButton) ZeitMausStart = X;
        }),
        std::function<void()>([this] {
            Anhalten__Click();
            rt::DoEvents();
        }),
        std::function<void()>([&] {
            picTime.Line(X, WaveMin, X, WaveMax, kLinealBlau);
            picTime.Refresh();
            rt::DoEvents();
        }),
        std::function<void()>([&] { LoopAnfang = X; }),
        // The player keeps the position within the media.
        std::function<void()>([&] {
            double Sekunden = X / 1000.0;
            ShowMedienPlayer.DS_SetPosition(Sekunden);
            rt::DoEvents();
        }),
    };
    for (const auto& schritt : schritte)
        if (!trap.Step(schritt)) return;
}

void FrmSequenzer::picTime_MouseMove(int Button, int /*Shift*/, float X, float Y) {
    rt::DoEvents();
    picTime.Cls();
    if (!picTime_MouseIstDown) return;
    if (Button == 0 && !TimelineSpielt) {
        picSpur.Cls();
        if (PicSpur_MausWait < 3) laneoverlay::Cursorlinie(*this, X);
        if (PicSpur_MausWait < 3) picTime.Cls();
        if (PicSpur_MausWait < 3) picTime.Line(X, WaveMin, X, WaveMax, picTime.ForeColor());
        if (PicSpur_MausWait < 3 && optHand.Value()) {
            const double W = LinealSichtbreite(*this);
            picSpur.Line(X - 0.005 * W, Y, X + 0.005 * W, Y, kLinealRot);
        }
    }
    MausZeitBeschriften(X);
    if (Button == rt::vbLeftButton) {
        picTime.Line(ZeitMausStart, WaveMin, X, WaveMax, kLinealGelb, gfx::Box::B);
        rt::DoEvents();
    }
    rt::DoEvents();
}

void FrmSequenzer::picTime_MouseUp(int Button, int /*Shift*/, float X, float /*Y*/) {
    rt::ErrorTrap trap("picTime_MouseUp", "frmSequenzer");
    trap.QuietOn({vb::ErrFileNotFound})
        .Middle(" wurde ausgeloest in Sub picspur_MouseUp frmSequenzer von ")
        .OnAnswer([this](int a) { Antwort = a; });
    if (!trap.Step([] { rt::DoEvents(); })) return;
    if (ShowLadenAktiv) return;
    // A short press is a click: the start position goes to the release point.
    if (!trap.Step([&] {
            if (picTime_DruckZeit + kLinealKlickDauer > LinealStoppuhr()) ZeitMausStart = X;
        }))
        return;
    if (Button == rt::vbLeftButton) {
        const bool weiter = trap.Step([&] {
            LoopEnde = X;
            LoopAnfang = ZeitMausStart;
            if (LoopEnde < LoopAnfang) {
                std::swap(LoopAnfang, LoopEnde);
                ZeitMausStart = LoopAnfang;
            }
        }) && trap.Step([&] {
            if (LoopEnde - LoopAnfang > kLinealMindestSchleife * LinealSichtbreite(*this)) {
                // The loop is usable; whether it replays stays as the user ticked it.
                LoopAnfangEndeBekannt = true;
                checkAutoLoop.SetEnabled(true);
            } else {
                LoopAnfangEndeBekannt = false;
                AutoLoop = false;
                checkAutoLoop.SetEnabled(false);
                checkAutoLoop.SetValue(rt::vbUnchecked);
            }
        });
        if (!weiter) return;
    }
    trap.Step([this] {
        picTime_MouseIstDown = false;
        WaveNeuZeichnen();
        rt::DoEvents();
    });
}
