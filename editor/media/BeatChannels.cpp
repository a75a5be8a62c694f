// Beat channels: start/stop, the tempo slider, the beat routine, the reset of all channels,
// and the tap detector that turns clicks into a tempo.
#include "editor/media/frmAutomatik.h"

#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/playback/OutputClock.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/Constants.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"

#include <cmath>

namespace {

// The caption is also the channel's state: kStop means armed, and the handlers branch on it.
bool IstStop(const rt::CommandButton& b) { return b.Caption() == frmAutomatik_Texte::kStop; }

rt::ErrorTrap& AutomatikFalle(rt::ErrorTrap& trap) {
    return trap.Short(" in form Automatik");
}

} // namespace

// Milliseconds per beat, rounded: 140 BPM gives 428.57 and so 429. BPM must not be 0.
std::int32_t FrmAutomatik::BeatIntervall(double BPM) { return vb::CLng(60000.0 / BPM); }

// Needs r from 0 up to but not including 1. With n = 10, r = 0.05 gives Int(-1.5) + 1 = -1, and r
// = 0.55 gives Int(3.5) + 1 = 4. An empty list gives -1.
std::int16_t FrmAutomatik::ZufallsFigur(int n, double r) {
    // Kept as the automation always chose: the last entry never comes, -1 blanks the track.
    double f = vb::Int(n * r - 2) + 1;
    if (f > n - 1) f = n - 1;
    return static_cast<std::int16_t>(f);
}

// The caption changes only after the timer steps have succeeded, so a failed start still reads as
// stopped.
void FrmAutomatik::cmdRandom_Click(int Index) {
    rt::ErrorTrap trap("cmdRandom_Click", "Automatik");
    AutomatikFalle(trap);
    if (cmdRandom(Index).Caption() == frmAutomatik_Texte::kStart) {
        if (!trap.Step([&] { tmrRandom(Index).SetInterval(BeatIntervall(scrBPM(Index).Value())); })) return;
        if (!trap.Step([&] { tmrRandom(Index).SetEnabled(true); })) return;
        trap.Step([&] { cmdRandom(Index).SetCaption(frmAutomatik_Texte::kStop); });
        return;
    }
    if (!trap.Step([&] { tmrRandom(Index).SetEnabled(false); })) return;
    if (!trap.Step([&] { cmdRandom(Index).SetCaption(frmAutomatik_Texte::kStart); })) return;
    trap.Step([&] { Tracks(Index).Figur = -1; });
}

void FrmAutomatik::scrBPM_Change(int Index) {
    txtBPM(Index).SetText(vb::CStr(static_cast<std::int32_t>(scrBPM(Index).Value())));
    tmrRandom(Index).SetInterval(BeatIntervall(scrBPM(Index).Value()));
    scrBPM(Index).Refresh();
}

// One beat: draws a figure, puts it on the track and refreshes the main window. The spectrum link
// also calls it directly. The timer is off meanwhile, so its own tick cannot start a second beat
// during the wait.
void FrmAutomatik::tmrRandom_Timer(int Index) {
    // Every step goes on after a failing one, without a message.
    rt::ResumeNext([&] { tmrRandom(Index).SetEnabled(false); });
    // Stays -1 when the draw fails, so the track goes dark instead of keeping an old figure.
    std::int16_t f = -1;
    rt::ResumeNext([&] { f = ZufallsFigur(frmHaupt.lstFiguren.ListCount(), Rnd()); });
    rt::ResumeNext([&] {
        Tracks(Index).Figur = f;
        Tracks(Index).StartZeit = Stoppuhr.RunTime() - AusgabeStartZeit;
    });
    rt::ResumeNext([&] {
        const long letzter = Figures(f).Frames.UBound();
        if (letzter >= 0) frmHaupt.scrFrame.SetMax(static_cast<int>(letzter));
    });
    rt::ResumeNext([&] { frmHaupt.ModusSetzen(static_cast<std::int16_t>(Index), f); });
    if (!TurboModus) {
        rt::ResumeNext([&] { frmHaupt.BildMalen(static_cast<std::uint8_t>(Index), false); });
        rt::ResumeNext([&] { frmHaupt.Effektsfenster_Aktualisieren(static_cast<std::int16_t>(Index), f); });
    }
    rt::ResumeNext([] { Modul_Global::Warte(10); });
    // Also after a spectrum beat on an armed channel: from now on it beats at its interval.
    rt::ResumeNext([&] { tmrRandom(Index).SetEnabled(true); });
}

void FrmAutomatik::cmdZurücksetzen_Click() {
    rt::ErrorTrap trap("cmdZurücksetzen_Click"_cp, "Automatik");
    AutomatikFalle(trap).Before([] { frmStartFenster.HideForMessage(); });
    // DoEvents below lets the link timer tick in mid-reset; SetSpectrum returns at once while this
    // is set. Failing steps leave by break, not return, so the flag is still cleared.
    ZuruecksetzenLaeuft = true;
    for (int i = 0; i < kKanaele; ++i) {
        if (!trap.Step([&] { tmrRandom(i).SetEnabled(false); })) break;
        VorigeKlickZeit[i] = 0;
        KlickZeit[i] = 0;
        GemesseneBPM[i] = 0;
        if (!trap.Step([&] { scrBPM(i).SetValue(140); })) break;
        // From the top level the mean sinks towards the real one, so the first sound is not taken
        // for a jump.
        SpektrumMittelwert[i] = kPegelMax;
        if (!trap.Step([&] { txtBPM(i).SetBackColor(kLampeWeiss); })) break;
        if (!trap.Step([&] { txtBPM(i).SetText(vb::CStr(static_cast<std::int32_t>(scrBPM(i).Value()))); })) break;
        rt::DoEvents();
    }
    ZuruecksetzenLaeuft = false;
}

// After a reset the first click only stores its time, the second seeds the estimate and the third
// is the first that can move the slider.
void FrmAutomatik::cmdBPM_Detektor_Click(int Index) {
    rt::ErrorTrap trap("cmdBPM_Detektor_Click", "Automatik");
    AutomatikFalle(trap);
    trap.Step([&] {
        Stoppuhr.Halt();
        KlickZeit[Index] = Stoppuhr.RunTime();
    });
    if (VorigeKlickZeit[Index] > 0) {
        // 500 ms between clicks give 120 BPM; Int drops the fraction, so 450 ms give 133.
        const double b = vb::Int(60000.0 / (KlickZeit[Index] - VorigeKlickZeit[Index]));
        trap.Step([&] { cmdBPM_Detektor(Index).SetCaption(frmAutomatik_Texte::kKlickBeat); });
        if (GemesseneBPM[Index] == 0) {
            // The first interval only seeds the estimate.
            GemesseneBPM[Index] = b;
        } else {
            const double faktor = b / GemesseneBPM[Index];
            // Outside half to double the estimate, the click counts as a new tempo and replaces it
            // unsmoothed.
            if (faktor > 0.5 && faktor < 2) {
                const double D = scrDaempfung.Value();
                // A weighted mean in which the old estimate counts D / 5 times: with D = 5, 120
                // and a new 130 give (120 + 130) / 2 = 125; with D = 0 only the new value counts.
                GemesseneBPM[Index] = (D * GemesseneBPM[Index] / 5 + b) / (D / 5 + 1);
            } else {
                GemesseneBPM[Index] = b;
            }
            const double bpm = GemesseneBPM[Index];
            if (bpm > 1 && bpm < 500) {
                trap.Step([&] { scrBPM(Index).SetValue(vb::CInt(bpm)); });
                trap.Step([&] { txtBPM(Index).SetBackColor(kLampeRot); });
                Modul_Global::Warte(10);
                trap.Step([&] { txtBPM(Index).SetText(vb::CStr(static_cast<std::int32_t>(scrBPM(Index).Value()))); });
                trap.Step([&] { tmrRandom(Index).SetInterval(BeatIntervall(scrBPM(Index).Value())); });
                trap.Step([&] {
                    // Tapping gets an armed channel beating again after a reset; a stopped one
                    // only takes the new interval.
                    if (IstStop(cmdRandom(Index))) tmrRandom(Index).SetEnabled(true);
                });
                trap.Step([&] { SetCaption(vb::CStr(static_cast<std::int32_t>(Index)) + " Real BPM = " + vb::CStr(bpm)); });
            }
        }
    }
    VorigeKlickZeit[Index] = KlickZeit[Index];
}

void FrmAutomatik::cmdBPM_Detektor_MouseDown(int Index, int Button, int /*Shift*/, float /*X*/, float /*Y*/) {
    if (Button != rt::vbRightButton) return;
    rt::ErrorTrap trap("cmdBPM_Detektor_MouseDown", "Automatik");
    AutomatikFalle(trap);
    // With the times at 0 the next click counts as a first one again.
    GemesseneBPM[Index] = 0;
    VorigeKlickZeit[Index] = 0;
    KlickZeit[Index] = 0;
    trap.Step([&] { cmdBPM_Detektor(Index).SetCaption(frmAutomatik_Texte::kReset); });
}
