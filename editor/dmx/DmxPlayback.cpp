// Macro playback on the DMX window: selecting a macro, the step output with its crossfade,
// the step timer's run modes, the playback settings and the output button.
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/dmx/DmxDeskButton.h"
#include "editor/dmx/DmxMacros.h"
#include "editor/dmx/DmxOutput.h"
#include "editor/dmx/DmxRouting.h"
#include "editor/dmx/frmDMX.h"
#include "editor/dmx/frmDMXcontrol.h"
#include "editor/library/frmIcons.h"
#include "editor/live/KeyBanks.h"
#include "editor/output/DeviceTable.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/diag/Pending.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

std::string DmxSpielText(int n) { return MessageTable(Sprache, n); }

// The current macro; nullptr while the table does not reach it.
DmxMacro* DmxSpielMakro() {
    if (!DmxMakros.IsDimensioned() || AktuellesMakro < DmxMakros.LBound() || AktuellesMakro > DmxMakros.UBound())
        return nullptr;
    return &DmxMakros(AktuellesMakro);
}

// A window timer takes 0 … 65535 ms. A macro may hold more (a file, the step-time prompt): it
// keeps its value and the timer takes the nearest it can.
int DmxTimerIntervall(long long ms) { return static_cast<int>(std::clamp<long long>(ms, 0, 65535)); }

// The channels every per-channel loop covers: 1 … DmxKanalzahl within the frame.
long DmxSpielKanaele() {
    const double n = DmxKanalzahl;
    if (!(n >= 1)) return 1;
    return n > kDmxKanaele ? kDmxKanaele : static_cast<long>(n);
}

// Keeps DmxReglerSperre raised while the step output sets the desk by code, whatever happens.
struct DmxReglerSperreHalten {
    DmxReglerSperreHalten() { ++DmxReglerSperre; }
    ~DmxReglerSperreHalten() { --DmxReglerSperre; }
    DmxReglerSperreHalten(const DmxReglerSperreHalten&) = delete;
    DmxReglerSperreHalten& operator=(const DmxReglerSperreHalten&) = delete;
};

} // namespace

// ---- output button and monitor -------------------------------------------------------------

void FrmDMX::cmdPlay_Click() {
    dmxdesk::Befehl(cmdPlayGesperrt_, cmdPlay, [this] {
        if (cmdPlay.Caption() == DmxSpielText(443)) {
            cmdPlay.SetCaption(DmxSpielText(444));
            StepTimerEinstellen();
        } else {
            // The step timer's next tick sees the stopped state and plays the off macro.
            cmdPlay.SetCaption(DmxSpielText(443));
        }
    });
}

void FrmDMX::cmdDMCcontrol_Click() {
    dmxdesk::Befehl(cmdDMCcontrolGesperrt_, cmdDMCcontrol, [] {
        frmDMXcontrol.Show();
        frmDMXcontrol.SetFocus();
    });
}

// ---- re-arming and selection ----------------------------------------------------------------

void FrmDMX::StepTimerEinstellen() {
    const DmxMacro* m = DmxSpielMakro();
    if (!m) return;
    const long letzter = m->Schritte.UBound();
    if (letzter < 1) {
        scrStep.SetMax(0);
        scrStep.SetValue(0);
        tmrStepTimer.SetEnabled(false);
    } else {
        scrStep.SetMax(static_cast<int>(std::min<long>(letzter, 32767)));
        if ((m = DmxSpielMakro()) == nullptr) return;
        tmrStepTimer.SetInterval(DmxTimerIntervall(m->Einstellungen(1)));
        SchrittRichtung = 1;
        if (cmdPlay.Caption() == DmxSpielText(444)) tmrStepTimer.SetEnabled(true);
    }
    if ((m = DmxSpielMakro()) == nullptr) return;
    const int32_t modus = m->Einstellungen(2);
    // An unchanged value outputs nothing (the slider raises Change only on a change).
    scrStep.SetValue(modus == 0 || modus == 2 ? scrStep.Min() : scrStep.Max());
}

void FrmDMX::lstDMXMakro_Click() {
    rt::ErrorTrap trap("lstDMXMakro_Click", "frmDMX");
    trap.Short(" in form DMX, lstDMXMakro_Click");
    if (!DmxMakros.IsDimensioned()) return;
    const int index = lstDMXMakro.ListIndex();
    if (!trap.Step([&] { AktuellesMakro = static_cast<int16_t>(std::clamp<long>(index, 0, DmxMakros.UBound())); }))
        return;
    if (!trap.Step([&] {
            lblKey.SetCaption("");
            if (!KeyMakro.IsDimensioned() || index <= 0) return;
            for (long s = std::max<long>(0, KeyMakro.LBound()); s <= KeyMakro.UBound(); ++s) {
                if (KeyMakro(s) == 0 || KeyMakro(s) != index) continue;
                if (s > 250) {
                    const long bank = s / 250;
                    lblKey.SetCaption("Key = " + vb::Chr(static_cast<int>(s - 250 * bank)) +
                                      Modul_Global::FTastenAnhang(static_cast<int16_t>(bank)));
                } else {
                    lblKey.SetCaption("Key = " + vb::Chr(static_cast<int>(s)));
                }
                frmIcons.SetCaption("F-" + std::to_string(FTastenBank) + "| " + lstDMXMakro.List(index));
                return;
            }
        }))
        return;
    // Each setting shows on its control; a change runs the control's own handler.
    if (!trap.Step([&] {
            const DmxMacro* m = DmxSpielMakro();
            if (!m) return;
            const int32_t modus = m->Einstellungen(2);
            const int32_t halt = m->Einstellungen(5);
            // A run mode no option stands for selects none (the step timer then does nothing).
            if (modus >= 0 && modus <= 2) optFrameLauf(modus).SetValue(true);
            CheckFrameRepeat.SetValue(halt == 0 ? rt::vbChecked : rt::vbUnchecked);
        }))
        return;
    if (!trap.Step([&] { StepTimerEinstellen(); })) return;
    if (!trap.Step([&] { DMXAusgeben(); })) return;
    if (!trap.Step([&] {
            if (mnuIntelligentDMX.Checked() && frmIntelligentDMX.Visible()) RefreshInteligentDMXAnzeige();
        }))
        return;
    trap.Step([&] {
        if (frmDMXcontrol.IsLoaded() && frmDMXcontrol.Visible()) frmDMXcontrol.SetFocus();
    });
}

// ---- step output and crossfade ---------------------------------------------------------------

void FrmDMX::DMXAusgeben() {
    rt::ErrorTrap trap("DMXAusgeben", "frmDMX");
    trap.Short(" in form DMX, DMXAusgeben").Before([] { frmStartFenster.HideForMessage(); });
    if (!DmxSpielMakro()) return;
    DmxReglerSperreHalten sperre;
    // The sliders show 1 … 3000 sub-steps and 0 … 3000 ms; a macro from a file may hold other
    // values: the slider shows the nearest (and its Change stores that).
    if (!trap.Step([&] { scrDMXEffect(0).SetValue(std::clamp<int32_t>(DmxSpielMakro()->Einstellungen(3), 1, 3000)); }))
        return;
    if (!trap.Step([&] { scrDMXEffect(1).SetValue(std::clamp<int32_t>(DmxSpielMakro()->Einstellungen(4), 0, 3000)); }))
        return;
    if (!trap.Step([&] { UpdateScrDMX(); })) return;
    DmxMacro* m = DmxSpielMakro();
    if (!m) return;
    // A step beyond the macro (left from another macro) outputs the nearest step there is.
    AktuellerSchritt = static_cast<int16_t>(std::clamp<long>(AktuellerSchritt, m->Schritte.LBound(), m->Schritte.UBound()));
    // A sub-step count below 1 (only a file can hold one) counts as 1: no division by zero.
    const double teile = m->Einstellungen(3) < 1 ? 1.0 : static_cast<double>(m->Einstellungen(3));
    if (!trap.Step([&] {
            const DmxSchritt& schritt = m->Schritte(AktuellerSchritt);
            const long n = DmxSpielKanaele();
            if (!DmxRouting.IsDimensioned() || DmxRouting.LBound(1) != 1 || DmxRouting.UBound(1) != kDmxKanaele ||
                DmxRouting.LBound(2) != 1 || DmxRouting.UBound(2) < n || !DmxUeberblendDelta.IsDimensioned() ||
                DmxUeberblendDelta.LBound(1) != 1 || DmxUeberblendDelta.UBound(1) != kDmxKanaele ||
                DmxUeberblendDelta.LBound(2) != 1 || DmxUeberblendDelta.UBound(2) < n || !DmxIstWerte.IsDimensioned() ||
                DmxIstWerte.UBound() < n)
                return;  // the tables come with the start-up; Send_DMX then sends nothing either
            // Each source's target once: its value, scaled when flagged; none for an unused one.
            const double master = DmxMaster;
            double ziel[kDmxKanaele];
            bool benutzt[kDmxKanaele];
            for (long s = 1; s <= n; ++s) {
                const int16_t wert = schritt.Wert(s);
                benutzt[s - 1] = wert >= 0;
                ziel[s - 1] = schritt.Flag(s) == 255 ? std::floor(master * wert) : wert;
            }
            // Each output's column of both tables lies contiguous: walk them output by output
            // (every pair is computed on its own, so the order does not matter).
            for (long t = 1; t <= n; ++t) {
                const int16_t* routing = &DmxRouting(1, t);
                double* delta = &DmxUeberblendDelta(1, t);
                const double ist = DmxIstWerte(t);
                for (long s = 0; s < n; ++s)
                    if (routing[s] == -1) delta[s] = benutzt[s] ? (ziel[s] - ist) / teile : 0;
            }
        }))
        return;
    DmxUeberblendRest = teile;
    const int tick = DmxTimerIntervall(m->Einstellungen(4));
    if (tick != 0) {
        trap.Step([&] {
            tmrDmxUeberblendTimer.SetInterval(tick);
            tmrDmxUeberblendTimer.SetEnabled(true);
        });
    } else {
        trap.Step([&] {
            tmrDmxUeberblendTimer.SetEnabled(false);
            DmxUeberblendRest -= 1;
            Modul_Global::Send_DMX();
        });
    }
}

void FrmDMX::tmrDmxUeberblendTimer_Timer() {
    rt::ErrorTrap trap("tmrDmxUeberblendTimer_Timer", "frmDMX");
    trap.Short(" in form DMX tmrDmxueberblendTimer_Timer");
    if (!trap.Step([&] { tmrDmxUeberblendTimer.SetEnabled(false); })) return;
    DmxUeberblendRest -= 1;
    if (!trap.Step([] { Modul_Global::Send_DMX(); })) return;
    trap.Step([&] {
        if (DmxUeberblendRest > 0) tmrDmxUeberblendTimer.SetEnabled(true);
    });
}

// ---- step timer -----------------------------------------------------------------------------

void FrmDMX::tmrStepTimer_Timer() {
    rt::ErrorTrap trap("tmrStepTimer_Timer", "frmDMX");
    trap.Short(" in form DMX, tmrStepTimer_Timer");
    trap.Run([&] {
        if (cmdPlay.Caption() == DmxSpielText(443)) {
            // Stopped: the off macro.
            tmrStepTimer.SetEnabled(false);
            lstDMXMakro.SetListIndex(3);
            lstDMXMakro_Click();
            return;
        }
        const DmxMacro* m = DmxSpielMakro();
        if (!m) return;
        int v = scrStep.Value();
        const int unten = scrStep.Min(), oben = scrStep.Max();
        const bool anhalten = m->Einstellungen(5) != 0;
        switch (m->Einstellungen(2)) {
        case 0:
            if (v < oben)
                ++v;
            else if (anhalten)
                tmrStepTimer.SetEnabled(false);
            else
                v = unten;
            break;
        case 1:
            if (v > unten)
                --v;
            else if (anhalten)
                tmrStepTimer.SetEnabled(false);
            else
                v = oben;
            break;
        case 2:
            // Both directions are tried at most once each: a run with no room to move (one
            // step) does nothing instead of turning for ever.
            for (int wende = 0; wende < 2; ++wende) {
                if (SchrittRichtung == 1 && v < oben) {
                    ++v;
                    break;
                }
                if (SchrittRichtung == -1 && v > unten) {
                    --v;
                    break;
                }
                if (SchrittRichtung != 1 && anhalten) {
                    tmrStepTimer.SetEnabled(false);
                    break;
                }
                SchrittRichtung = SchrittRichtung == 1 ? -1 : 1;
            }
            break;
        default:
            break;
        }
        scrStep.SetValue(v);
    });
}

// ---- step slider and playback settings -------------------------------------------------------

void FrmDMX::scrStep_Change() {
    AktuellerSchritt = static_cast<int16_t>(scrStep.Value());
    DMXAusgeben();
    if (frmIntelligentDMX.Visible()) RefreshInteligentDMXAnzeige();
}

void FrmDMX::scrStep_Scroll() { DMXAusgeben(); }

void FrmDMX::optFrameLauf_Click(int Index) {
    if (DmxMacro* m = DmxSpielMakro()) m->Einstellungen(2) = Index;
    StepTimerEinstellen();
}

void FrmDMX::CheckFrameRepeat_Click() {
    if (DmxMacro* m = DmxSpielMakro()) m->Einstellungen(5) = 1 - CheckFrameRepeat.Value();
    StepTimerEinstellen();
}

void FrmDMX::scrDMXEffect_Change(int Index) {
    rt::ErrorTrap trap("scrDMXEffect_Change", "frmDMX");
    trap.Short(" in form DMX, Sub scrDMXEffect Change ").Before([] { frmStartFenster.HideForMessage(); });
    trap.Run([&] {
        const int wert = scrDMXEffect(Index).Value();
        txtDMXEffect(Index).SetText(std::to_string(wert));
        DmxMacro* m = DmxSpielMakro();
        if (!m) return;
        if (Index == 0) m->Einstellungen(3) = wert;
        if (Index == 1) m->Einstellungen(4) = wert;
    });
}

void FrmDMX::txtDMXEffect_KeyUp(int Index) {
    rt::TextBox& box = txtDMXEffect(Index);
    rt::HScrollBar& regler = scrDMXEffect(Index);
    const std::string text = box.Text();
    // A text written back keeps the caret's distance from the end, so the user types on where
    // they were (a text set from code would put the caret at the start).
    const long hinten = static_cast<long>(text.size()) - box.SelStart() - box.SelLength();
    if (!text.empty() && !vb::IsNumeric(text)) {
        // A key that makes the text no number (a letter) is refused: the box shows the value
        // it had, which the slider holds.
        box.SetText(std::to_string(regler.Value()));
    } else {
        // An empty text (while retyping) counts as the lowest value.
        const double zahl = text.empty() ? -1 : vb::CDbl(text);
        if (Index == 0 && zahl < 1) box.SetText("1");
        if (Index == 1 && zahl < 0) box.SetText("0");
        if (zahl > 3000) box.SetText("3000");
        regler.SetValue(vb::CInt(vb::CDbl(box.Text())));
    }
    if (box.Text() != text) {
        const long laenge = static_cast<long>(box.Text().size());
        box.SetSelStart(std::clamp(laenge - hinten, 0L, laenge));
    }
}

void FrmDMX::cmdStepTimer_Click() {
    dmxdesk::Befehl(cmdStepTimerGesperrt_, cmdStepTimer, [this] {
        rt::ErrorTrap trap("cmdStepTimer_Click", "frmDMX");
        trap.Short(" in form DMX, cmdStepTimer_Click");
        if (!DmxSpielMakro()) return;
        std::string antwort;
        if (!trap.Step([&] {
                antwort = rt::InputBox(DmxSpielText(583), "", vb::CStr(DmxSpielMakro()->Einstellungen(1) / 1000.0));
                antwort = Modul_Global::TrennzeichenCheck(antwort);
            }))
            return;
        // An answer that is no number fails here; after Retry it counts as 0.
        double sekunden = 0;
        if (!antwort.empty() && !trap.Step([&] {
                if (!vb::IsNumeric(antwort)) vb::Raise(vb::ErrTypeMismatch);
                sekunden = vb::CDbl(antwort);
            }))
            return;
        if (!trap.Step([&] {
                DmxMacro* m = DmxSpielMakro();
                if (!m) return;
                if (sekunden == 0) {
                    tmrStepTimer.SetEnabled(false);
                    m->Einstellungen(1) = 0;
                } else {
                    const int32_t ms = vb::CLng(sekunden * 1000);
                    tmrStepTimer.SetInterval(DmxTimerIntervall(ms));
                    SchrittRichtung = 1;
                    m->Einstellungen(1) = ms;
                }
            }))
            return;
        trap.Step([&] { StepTimerEinstellen(); });
    });
}

// The channel sliders come with the desk's editing.
