// The time ruler: the waveform envelope of the visible time range kept in the ruler's persistent
// image, with the start line or the loop box on it; cursors go to the overlay, which a clear
// with persistent drawing off removes again.
//
// Its mouse: a press stops playback, seeks the media and sets the start
// position; a left drag shows the range on the ruler and, held at least 500 ms over more than
// 0.7 % of the view, becomes the loop range at the release. The hand tool in the lane area
// drives the same three handlers with the lanes' time and height 0.
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "editor/shows/ShowGlobals.h"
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

#include <algorithm>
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

// Columns 1 .. n whose start lies in the visible range [von, bis).
template <class F>
void LinealSichtbareSpalten(double von, double bis, F&& spalte) {
    if (!WavePeaks.IsDimensioned()) return;
    for (long i = std::max<long>(1, WavePeaks.LBound() + 1); i <= WavePeaks.UBound(); ++i) {
        const WavePeak& w = WavePeaks(i);
        if (w.Zeit >= von && w.Zeit < bis) spalte(i, w);
    }
}

} // namespace

void FrmSequenzer::Paint_Wave() {
    rt::ErrorTrap trap("Paint_Wave", "frmSequenzer");
    trap.Short(" in sub Paint_Wave in formSequenzer").Before([] { frmStartFenster.HideForMessage(); });
    if (ScaleWidth() == 0) return;
    trap.Step([this] {
        if ((WavePeaks.IsDimensioned() && WavePeaks.UBound() > 0) || SoundName.empty()) return;
        const std::string& n = SoundName;
        WavDataDatei = ShowOrdner + (n.size() > 4 ? n.substr(0, n.size() - 4) : std::string()) + ".WavData";
        if (Modul_Global::DateiExistiert(WavDataDatei)) {
            LoadWaveData(WavDataDatei);
        } else {
            // The notice stands while the waveform is built; then the label shows again what it
            // showed before, unless something wrote it in the meantime.
            rt::Label& info = frmHaupt.frmHauptInfo;
            const std::string vorher = info.Caption();
            const std::string hinweis = MessageTable(Sprache, 1148) + WavDataDatei;
            info.SetCaption(hinweis);
            struct HinweisWeg {
                rt::Label& info;
                const std::string& vorher;
                const std::string& hinweis;
                ~HinweisWeg() {
                    if (info.Caption() == hinweis) info.SetCaption(vorher);
                }
            } weg{info, vorher, hinweis};
            CreateWaveImage();
        }
    });
    trap.Step([this] {
        Refresh();
        picTime.SetWidth(ScaleWidth() - picTime.Left());
    });
    trap.Step([this] {
        picTime.Cls();
        picTime.SetAutoRedraw(true);
        picTime.Cls();
    });
    const double von = ScaleXmin.value_or(0), bis = ScaleXmax.value_or(0);
    trap.Step([&] {
        WaveMin = -256;
        WaveMax = 256;
        LinealSichtbareSpalten(von, bis, [](long, const WavePeak& w) {
            if (w.Min < WaveMin) WaveMin = w.Min;
            if (WaveMax < w.Max) WaveMax = w.Max;
        });
    });
    // An empty view has no scale; the ruler keeps its last one.
    trap.Step([&] {
        if (bis != von) picTime.Scale(von, 1.1 * WaveMin, bis, 1.1 * WaveMax);
    });
    trap.Step([&] {
        const int32_t farbe = picTime.ForeColor();
        LinealSichtbareSpalten(von, bis, [&](long i, const WavePeak& w) {
            picTime.Line(WavePeaks(i - 1).Zeit, w.Min, w.Zeit, w.Max, farbe, gfx::Box::BF);
        });
    });
    trap.Step([this] {
        picTime.Refresh();
        picTime.SetAutoRedraw(false);
    });
}

void FrmSequenzer::WaveNeuZeichnen() {
    rt::ErrorTrap trap("WaveNeuZeichnen", "frmSequenzer");
    trap.Short(" in sub WaveNeuZeichnen formSequenzer").Before([] { frmStartFenster.HideForMessage(); });
    trap.Step([this] { picTime.Cls(); });
    if (!ScaleXmin) return;
    trap.Step([this] { Paint_Wave(); });
    trap.Step([this] { tmrZeitAktualisieren_Timer(); });
    trap.Step([this] { picTime.SetAutoRedraw(true); });
    trap.Step([this] {
        if (LoopAnfangEndeBekannt) {
            picTime.Line(LoopAnfang, WaveMin, LoopEnde, WaveMax, kLinealRot, gfx::Box::B);
        } else {
            picTime.Line(LoopAnfang, WaveMin, LoopAnfang, WaveMax, kLinealRot, gfx::Box::B);
            picTime.SetCurrentX(LoopAnfang);
            picTime.SetCurrentY(2);
            picTime.Print(" >>");
        }
    });
    trap.Step([this] { picTime.SetAutoRedraw(false); });
}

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
