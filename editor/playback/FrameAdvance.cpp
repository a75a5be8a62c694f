// The frame advance: once per pass and track the running frame position moves by the pass
// time, the figure's frame time and its run mode; a completed run can hand a waiting text
// message to the laser. Beside it the frame and brightness scroll bars and the DMX timer.
#include "editor/playback/FrameAdvance.h"

#include "editor/canvas/PointSelection.h"
#include "editor/core/ShowData.h"
#include "editor/live/DmxInput.h"
#include "editor/options/formOptionen.h"
#include "editor/output/OutputPoints.h"
#include "editor/playback/EffectState.h"
#include "editor/shell/frmHaupt.h"
#include "editor/text/frmSMS.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <cmath>

bool ScrFrameHatFokus = false;

namespace {

// Wraps still due after the first one of a pass: a pass that is many runs long (a stall)
// lands where the single wraps would have taken it, without looping once per run.
void RestlicheUmlaeufe(double& p, double L, bool vorwaerts) {
    const double lauf = L + 1;
    if (vorwaerts && p > L + 0.5) p -= lauf * std::ceil((p - (L + 0.5)) / lauf);
    if (!vorwaerts && p < -0.5) p += lauf * std::ceil((-0.5 - p) / lauf);
}

} // namespace

void FrmHaupt::AktuelleFramenummerEinstellen() {
    if (AktuellFrameBesetzt) return;
    AktuellFrameBesetzt = true;
    // Cleared on every way out, the trap's included: a guard left set would stop every
    // track's frames until output is switched again.
    struct Freigabe {
        bool& besetzt;
        ~Freigabe() { besetzt = false; }
    } freigabe{AktuellFrameBesetzt};

    const long t = AktuelleSpur;
    rt::ErrorTrap trap("tmrFrame_Timer", "frmHaupt");
    trap.QuietOn({vb::ErrFileNotFound})
        .Suffix([t] { return " SpurNummer war =" + vb::CStr(static_cast<int64_t>(t)); })
        .OnAnswer([this](int answer) { Antwortdbl = answer; });

    if (t < Tracks.LBound() || t > Tracks.UBound() || t < SpurFramePosition.LBound() || t > SpurFramePosition.UBound())
        return;
    const int16_t f = Tracks(t).Figur;
    if (Tracks(t).Frame < 0 || f == -1 || f < Figures.LBound() || f > Figures.UBound()) return;
    const Figure& fig = Figures(f);
    const auto& par = fig.Params;
    if (par(33) == 1) return;
    const double L = static_cast<double>(fig.Frames.UBound());
    double& p = SpurFramePosition(t);
    if (!std::isfinite(p)) p = 0;

    // The hand-over of a waiting text message; true when it happened.
    auto uebergabe = [&]() -> bool {
        if (!(SMSAusgabeAktiv && SMSUebergabeAnstehend)) return false;
        SMSUebergabeAnstehend = false;
        frmSMS.SMS_EndlichAnLaserÜbergeben();
        SpurFramePosition(t) = 0;
        Tracks(t).Frame = 0;
        xtime.Halt();
        DurchlaufZeit = xtime.RunTime();
        DurchlaufDauer = 0;
        LetzteDurchlaufZeit = DurchlaufZeit;
        return true;
    };

    // Each statement group under the trap: OK goes on with the next group, Cancel and error
    // 53 leave.
    if (L > 0 && (par(400) / 50) * FrameTempo != 0) {
        bool uebergeben = false;
        if (!trap.Step([&] {
                const double modus = par(396);
                const bool wiederholen = par(395) == 0;
                const double takt = std::nearbyint(par(355));
                double k, g;
                if (takt != 0) {
                    k = takt / 50;
                    g = modus == 2 ? 2 * EffektFaktoren(t, 13) : 1;
                } else {
                    k = par(400) / 50;
                    g = modus == 2 ? EffektFaktoren(t, 13) * FrameTempo : FrameTempo;
                }
                const double d = AnimationSpeed * DurchlaufDauer / k * g;
                if (modus == 0 || modus == 1) {
                    if (modus == 0) {
                        p += d;
                    } else {
                        p -= d;
                        if (SMSAusgabeAktiv) frmSMS.AlleSMS_FramesDurchgespielt = false;
                    }
                    if (!std::isfinite(p)) p = 0;
                    for (bool erster = true;; erster = false) {
                        if (p > L + 0.5) {
                            if (!wiederholen) {
                                p = L;
                                break;
                            }
                            p -= L + 1;
                            if ((uebergeben = uebergabe())) break;
                            if (erster) RestlicheUmlaeufe(p, L, true);
                        } else if (p < -0.5) {
                            if (!wiederholen) {
                                p = 0;
                                break;
                            }
                            p += L + 1;
                            rt::DoEvents();
                            if ((uebergeben = uebergabe())) break;
                            if (erster) RestlicheUmlaeufe(p, L, false);
                        } else {
                            break;
                        }
                    }
                } else if (modus == 2) {
                    p += d;
                    bool umkehren = false;
                    if (p > L) {
                        p = L;
                        umkehren = true;
                    } else if (p < 0) {
                        p = 0;
                        Tracks(t).Frame = 0;
                        umkehren = wiederholen;
                    }
                    if (umkehren) EffektFaktoren(t, 13) = -EffektFaktoren(t, 13);
                }
            }))
            return;
        if (!uebergeben && !trap.Step([&] {
                // L + 0.5 with L odd would round past the last frame.
                Tracks(t).Frame = static_cast<int32_t>(std::clamp(std::nearbyint(SpurFramePosition(t)), 0.0, L));
            }))
            return;
    } else {
        if (!trap.Step([&] { uebergabe(); })) return;
    }

    if (!trap.Step([&] {
            if (formOptionen.checkZeigeAktuellenFrameInFigureditor.Value() == 1 && !TurboModus &&
                ComboDeviceNr.ListIndex() == t && scrFrame.Value() != Tracks(t).Frame) {
                const int letzter = static_cast<int>(std::min(L, 32767.0));
                if (scrFrame.Max() != letzter) scrFrame.SetMax(letzter);
                scrFrame.SetValue(static_cast<int>(std::clamp<int32_t>(Tracks(t).Frame, 0, letzter)));
            }
        }))
        return;
    // Errors of the handlers that run here are theirs (or their caller's), not the advance's.
    rt::DoEvents();
    rt::DoEvents();
}

void FrmHaupt::scrFrame_Change() {
    rt::ErrorTrap trap("scrFrame_Change", "frmHaupt");
    trap.Short();
    auto schritt = [&](auto&& body) { return trap.Step(body); };
    if (!schritt([&] { Tracks(EditorSpur).Frame = scrFrame.Value(); })) return;
    if (!schritt([] { Modul_Global::MarkiertePunkteBereinigen(); })) return;
    if (!TurboModus &&
        !schritt([] { Modul_Global::FigurInfoAnzeigen(Tracks(EditorSpur).Figur, Tracks(EditorSpur).Frame); }))
        return;
    if (!schritt([&] { BildMalen(EditorSpur, false); })) return;
    schritt([&] { scrFrame.Refresh(); });
}

void FrmHaupt::scrFrame_GotFocus() { ScrFrameHatFokus = true; }

void FrmHaupt::scrFrame_LostFocus() { ScrFrameHatFokus = false; }

void FrmHaupt::scrHelligkeit_Change() { Farbwahl(1, 0, PicFarbwahl_X, PicFarbwahl_y); }

void FrmHaupt::tmrDMX_IN_Timer() { Modul_Global::Get_DMX(); }
