// The desk on the DMX window: the channel slider bank and its one-time creation, the master
// slider and the step editing commands (new macro, append, insert, delete, cut, copy, paste).
#include "editor/core/Globals.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/core/Modul_Global.h"
#include "editor/dmx/DmxDeskButton.h"
#include "editor/dmx/DmxMacroFile.h"
#include "editor/dmx/DmxMacros.h"
#include "editor/dmx/DmxRouting.h"
#include "editor/dmx/frmDMX.h"
#include "editor/output/DeviceTable.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/diag/Pending.h"
#include "platform/gfx/Color.h"

#include <algorithm>
#include <cmath>
#include <string>

// Steps are held here by value, so a copied step survives the editing or deletion of its source
// and can be pasted into another macro.
vb::VBArray<DmxSchritt> DmxSchrittAblage;

namespace {

std::string DmxPultText(int n) { return MessageTable(Sprache, n); }

DmxMacro* DmxPultMakro() {
    // The result points into the macro array itself, so each command fetches it afresh instead of
    // keeping it.
    if (!DmxMakros.IsDimensioned() || AktuellesMakro < DmxMakros.LBound() || AktuellesMakro > DmxMakros.UBound())
        return nullptr;
    return &DmxMakros(AktuellesMakro);
}

// The current step of the current macro; nullptr while either is missing.
DmxSchritt* DmxPultSchritt() {
    DmxMacro* m = DmxPultMakro();
    if (!m || !m->Schritte.IsDimensioned() || AktuellerSchritt < m->Schritte.LBound() ||
        AktuellerSchritt > m->Schritte.UBound())
        return nullptr;
    return &m->Schritte(AktuellerSchritt);
}

// Raised while the desk sets its sliders by code, lowered however the block ends.
struct DmxPultSperre {
    // A counter and not a flag, because the blocks nest: scrMulti_Change raises it to 1 and
    // UpdateScrDMX to 2, and the inner end must not release the outer one.
    DmxPultSperre() { ++DmxReglerSperre; }
    ~DmxPultSperre() { --DmxReglerSperre; }
    DmxPultSperre(const DmxPultSperre&) = delete;
    DmxPultSperre& operator=(const DmxPultSperre&) = delete;
};

// A macro holds at most kDmxMaxSchritte steps; a command that would pass that is refused
// with a box of ours and changes nothing.
bool DmxPlatzFuer(const DmxMacro& m, long neue) {
    // Steps are numbered from 0, so UBound() + 1 is their count: with a last index of 4 and one
    // new step, 6 is compared with the limit.
    if (m.Schritte.UBound() + 1 + neue <= kDmxMaxSchritte) return true;
    rt::MsgBox(DmxPultText(1881), rt::vbOKOnly);
    return false;
}

constexpr int kDmxRegler = 50;

} // namespace

// ---- slider bank ----------------------------------------------------------------------------

void FrmDMX::UpdateScrDMX() {
    rt::ErrorTrap trap("UpdateScrDMX", "frmDMX");
    trap.Short(" in form DMX, UpdateScrDMX").Before([] { frmStartFenster.HideForMessage(); });
    if (frmHaupt.checkTurbo.Value() == rt::vbChecked) return;
    // Setting a slider runs scrDMX_Change; without the lock, merely showing a step would write
    // values back into it and output them.
    DmxPultSperre sperre;
    const int bank = scrMulti.Value();
    for (int s = 1; s <= kDmxRegler; ++s) {
        if (!scrDMX.Exists(s)) continue;
        // A slider that fails ends the whole refresh, so one fault does not repeat for the rest of
        // the bank.
        if (!trap.Step([&] {
                // Slider 7 in bank 2 stands for channel 107; banks count from 0 and sliders from
                // 1.
                const long c = s + 50L * bank;
                if (c <= DmxKanalzahl) {
                    scrDMX(s).SetEnabled(true);
                    const DmxSchritt* schritt = DmxPultSchritt();
                    // -1 means "not set" and also stands in when there is no current step or the
                    // channel lies beyond what a step stores. The slider then keeps its old
                    // position, and only the label tells the difference.
                    const int16_t wert = schritt && c <= kDmxKanaele ? schritt->Wert(c) : -1;
                    if (wert < 0) {
                        lblValue(s).SetCaption("");
                        lblValue(s).SetBackColor(gfx::RGB(255, 0, 0));
                    } else {
                        // Only the slider is capped at 255; the label shows the stored number as
                        // it is.
                        scrDMX(s).SetValue(std::min<int>(wert, 255));
                        lblValue(s).SetCaption(std::to_string(wert));
                        lblValue(s).SetBackColor(gfx::RGB(0, 255, 0));
                    }
                    lblNummer(s).SetCaption(std::to_string(c));
                } else {
                    scrDMX(s).SetEnabled(false);
                    lblValue(s).SetBackColor(gfx::RGB(150, 150, 150));
                    lblValue(s).SetCaption("");
                    lblNummer(s).SetCaption("");
                }
            }))
            return;
    }
}

void FrmDMX::scrDMX_Change(int Index) {
    rt::ErrorTrap trap("scrDMX_Change", "frmDMX");
    trap.Short(" in form DMX, scrDMX_Change");
    trap.Step([&] {
        const long c = 50L * scrMulti.Value() + Index;
        AktuellerSchieberegler = static_cast<int16_t>(c);
        if (c > DmxKanalzahl || c > kDmxKanaele) return;
        lblValue(Index).SetCaption(std::to_string(scrDMX(Index).Value()));
        // Under the lock the label still follows the slider, but the step and the output stay
        // untouched.
        if (DmxReglerSperre > 0) return;
        DmxSchritt* schritt = DmxPultSchritt();
        if (!schritt) return;
        schritt->Wert(c) = static_cast<int16_t>(scrDMX(Index).Value());
        DMXAusgeben();
    });
}

void FrmDMX::scrMulti_Change() {
    rt::ErrorTrap trap("scrMulti_Change", "frmDMX");
    trap.Short(" in form DMX, scrMulti_Change").Before([] { frmStartFenster.HideForMessage(); });
    DmxPultSperre sperre;
    trap.Step([&] { UpdateScrDMX(); });
}

void FrmDMX::scrMaster_Change() {
    const int v = scrMaster.Value();
    // The master runs in percent and the swatch in grey levels: 50 gives floor(127.5) = 127.
    const int g = static_cast<int>(std::floor(v * 255.0 / 100.0));
    picMaster.SetBackColor(gfx::RGB(g, g, g));
    DmxMaster = v / 100.0;
    INI_Schreiben_Lesen::IniWriteSingle("Allgemein", "DMXMaster", static_cast<float>(DmxMaster));
    // Lets the new grey be painted before the output is sent.
    rt::DoEvents();
    DMXAusgeben();
}

void FrmDMX::lblValue_Click(int Index) {
    const long c = 50L * scrMulti.Value() + Index;
    AktuellerSchieberegler = static_cast<int16_t>(c);
    if (c > DmxKanalzahl || c > kDmxKanaele) return;
    DmxSchritt* schritt = DmxPultSchritt();
    if (!schritt) return;
    // Not output: the output channel keeps its value, a channel not set feeds nothing.
    schritt->Wert(c) = -1;
    UpdateScrDMX();
}

void FrmDMX::lblNummer_MouseDown(int Index, int Button) {
    if (Button != rt::vbRightButton) return;
    if (50L * scrMulti.Value() + Index > DmxKanalzahl) return;
    // Unlike a click on the value, which unsets the channel, this gives it a real 0. The lock is
    // down, so the change handler stores and outputs it.
    scrDMX(Index).SetValue(0);
    rt::DoEvents();
}

// ---- step editing ----------------------------------------------------------------------------

void FrmDMX::cmdNeu_Click() {
    dmxdesk::Befehl(cmdNeuGesperrt_, cmdNeu, [this] {
        rt::ErrorTrap trap("cmdNeu_Click", "frmDMX");
        trap.Short(" in form DMX, cmdNeu_Click");
        // Each part runs in its own trap step, and a failure ends the command before the later
        // parts build on it.
        if (!trap.Step([&] { lstDMXMakro.SetListIndex(0); })) return;
        if (!trap.Step([&] {
                AktuellerSchritt = 0;
                // The value goes to 0 before the maximum does, so that it does not lie outside the
                // shrinking range.
                scrStep.SetValue(0);
                scrStep.SetMax(0);
                AktuellesMakro = 0;
            }))
            return;
        if (!DmxMakros.IsDimensioned()) DmxMakrosAnlegen();
        DmxMacro& m = DmxMakros(0);
        // Plain ReDim drops whatever macro 0 held. One empty step is created at once, because
        // without a current step the sliders would have nowhere to store their values.
        m.Schritte.ReDim(0, 0);
        m.Schritte(0) = LeererDmxSchritt();
        // The new macro takes over the present positions of the two effect sliders, while settings
        // 1 and 2 start from 0.
        m.Einstellungen(3) = scrDMXEffect(0).Value();
        m.Einstellungen(4) = scrDMXEffect(1).Value();
        m.Einstellungen(1) = 0;
        m.Einstellungen(2) = 0;
        if (!trap.Step([&] { StepTimerEinstellen(); })) return;
        trap.Step([&] { DMXAusgeben(); });
    });
}

void FrmDMX::cmdAddStep_Click() {
    dmxdesk::Befehl(cmdAddStepGesperrt_, cmdAddStep, [this] {
        rt::ErrorTrap trap("cmdAddStep_Click", "frmDMX");
        trap.Short(" in form DMX, cmdAddStep_Click");
        DmxMacro* m = DmxPultMakro();
        if (!m || !DmxPlatzFuer(*m, 1)) return;
        if (!trap.Step([&] {
                const long neu = m->Schritte.UBound() + 1;
                // The slider follows the steps: its maximum is the new last index.
                scrStep.SetMax(static_cast<int>(neu));
                m->Schritte.ReDimPreserve(0, neu);
                m->Schritte(neu) = LeererDmxSchritt();
            }))
            return;
        // The slider moves only after the array has grown, so a handler that reacts to the move
        // finds a step at the new index.
        if (!trap.Step([&] { scrStep.SetValue(scrStep.Max()); })) return;
        trap.Step([&] { UpdateScrDMX(); });
    });
}

void FrmDMX::cmdInsertFrame_Click() {
    dmxdesk::Befehl(cmdInsertFrameGesperrt_, cmdInsertFrame, [this] {
        DmxMacro* m = DmxPultMakro();
        if (!m || !DmxPlatzFuer(*m, 1)) return;
        // The empty step travels through the clipboard so that pasting and inserting share one
        // routine. It replaces an earlier copy, and a later paste inserts the empty step again.
        DmxSchrittAblage.ReDim(0, 0);
        DmxSchrittAblage(0) = LeererDmxSchritt();
        DMXEinfuegen();
    });
}

void FrmDMX::cmdLoescheFrame_Click() {
    dmxdesk::Befehl(cmdLoescheFrameGesperrt_, cmdLoescheFrame, [this] {
        cmdPlay.SetCaption(DmxPultText(444));
        rt::DoEvents();
        // Fetched after DoEvents, because handlers running in there may change the current macro
        // or its array.
        DmxMacro* m = DmxPultMakro();
        if (!m || !m->Schritte.IsDimensioned()) return;
        const long letzter = m->Schritte.UBound();
        // The last remaining step is not deleted, so a macro keeps at least one.
        if (letzter < 1) return;
        // With steps 0 to 3 and step 1 current, 2 moves to 1 and 3 to 2, then the array is cut to
        // 0 to 2. If the last step is current the loop does nothing and the cut alone removes it.
        for (long k = std::max<long>(AktuellerSchritt, 0); k <= letzter - 1; ++k) m->Schritte(k) = m->Schritte(k + 1);
        m->Schritte.ReDimPreserve(0, letzter - 1);
        StepTimerEinstellen();
    });
}

void FrmDMX::cmdDo_Click(int Index) {
    dmxdesk::Befehl(cmdDoGesperrt_, cmdDo(Index), [this, Index] {
        // Index 4 copies, 1 cuts and 0 pastes. Cutting has to copy first, since the deletion
        // overwrites the step.
        if (Index == 4 || Index == 1) DMXKopieren();
        rt::DoEvents();
        if (Index == 1) cmdLoescheFrame_Click();
        if (Index == 0) DMXEinfuegen();
    });
}

void FrmDMX::DMXKopieren() {
    const DmxSchritt* s = DmxPultSchritt();
    // Without a current step the clipboard keeps what it had.
    if (!s) return;
    DmxSchritt kopie = *s;
    DmxSchrittAblage.ReDim(0, 0);
    DmxSchrittAblage(0) = std::move(kopie);
}

// The clipboard's steps go before the current step; the clipboard stays filled. Before any
// copy or insert there is nothing to paste.
void FrmDMX::DMXEinfuegen() {
    if (!DmxSchrittAblage.IsDimensioned()) return;
    DmxMacro* m = DmxPultMakro();
    if (!m || !m->Schritte.IsDimensioned()) return;
    const long n = m->Schritte.UBound();
    const long mm = DmxSchrittAblage.UBound();
    // Checked before the array grows, so a refused paste leaves the macro as it was.
    if (!DmxPlatzFuer(*m, mm + 1)) return;
    const long ab = std::clamp<long>(AktuellerSchritt, 0, n);
    m->Schritte.ReDimPreserve(0, n + mm + 1);
    // Runs from the end so that no step is overwritten before it has moved. With steps 0 to 4, one
    // step to paste and step 2 current, 4 goes to 5, 3 to 4 and 2 to 3, which frees 2.
    for (long k = n; k >= ab; --k) m->Schritte(k + mm + 1) = m->Schritte(k);
    for (long k = 0; k <= mm; ++k) m->Schritte(ab + k) = DmxSchrittAblage(k);
    // The current index is not moved, so if it was within range it now names the first pasted
    // step.
    StepTimerEinstellen();
}

void FrmDMX::cmdHide_Click() {
    dmxdesk::Befehl(cmdHideGesperrt_, cmdHide, [this] {
        // The figures window is raised before this one is minimised, and only if its option is
        // ticked and it has a handle.
        if (frmHaupt.FigurenOnTop.Value() == rt::vbChecked && FigurenFensterHandle != 0)
            Modul_Global::FensterImVordergrund(FigurenFensterHandle, true);
        SetWindowState(rt::vbMinimized);
    });
}
