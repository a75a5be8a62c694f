// The timeline's eight tool buttons: what each adds to selecting its tool.
#include "editor/canvas/CanvasView.h"
#include "editor/core/Globals.h"
#include "editor/core/ProgressWindow.h"
#include "editor/sequencer/TimelineData.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shows/ShowGlobals.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"

#include <cstdint>
#include <limits>

namespace {
// The wheel acts on the lane area.
constexpr int16_t kMausradZeitleiste = 2;
} // namespace

void FrmSequenzer::InfoBoxenVerbergen() {
    if (opt_Info.Value()) return;
    PicPreview.SetVisible(false);
    txtInfo.SetVisible(false);
}

// Left click: the whole show from 1 ms to its length; right click only selects the tool.
void FrmSequenzer::optLupe_MouseUp(int Button, int, float, float) {
    rt::ErrorTrap trap("optLupe_MouseUp", "frmSequenzer");
    trap.Short(" in sub optLupe_Click in formSequenzer");
    MausRadModus = kMausradZeitleiste;
    if (Button == rt::vbRightButton) {
        trap.Step([&] { optLupe.SetValue(true); });
        return;
    }
    trap.Step([&] { InfoBoxenVerbergen(); });
    ScaleXmin = 0;
    ScaleYmin = static_cast<int16_t>(SpurenProAusgabe * 127 - 1);
    ScaleXmax = ShowLaenge;
    ScaleYmax = 0;
    if (*ScaleXmin == 0) ScaleXmin = 1;
    trap.Step([&] { AusgabeNeuMalen(); });
}

// Any button but the right clears the marking; the tool is selected either way.
void FrmSequenzer::optHand_MouseUp(int Button, int, float, float) {
    if (Button != rt::vbRightButton) {
        MarkierungZuruecksetzen(false);
        Markierungsanzeige(false);
    }
    optHand.SetValue(true);
    InfoBoxenVerbergen();
}

// Deletes the marked events after an undo snapshot (the snapshot is written even when
// nothing is marked).
void FrmSequenzer::optloeschen_Click() {
    if (!optloeschen.Value()) return;
    InfoBoxenVerbergen();
    WriteUndo();
    if (MarkierteEvents.UBound() <= 0) return;
    Modul_Global::DissableForms();
    DelEvents();
    rt::DoEvents();
    Modul_Global::EnableForms();
    TimeLineNeuZeinchen();
}

// The move tool needs marked events. The right button asks for the step in ms; an answer that
// is not a number, or one outside the step's 16 bits, keeps the step.
void FrmSequenzer::OptVerschieben_MouseDown(int Button, int, float, float) {
    if (MarkierteEvents.UBound() == 0) {
        VerschiebenAbgelehnt = true;
        rt::MsgBox(MessageTable(Sprache, 1182), rt::vbOKOnly);
        OptVerschieben.SetValue(false);
        return;
    }
    VerschiebenAbgelehnt = false;
    MausRadModus = kMausradZeitleiste;
    if (Button == rt::vbRightButton) {
        const std::string Antwort = rt::InputBox("Verschiebeweite in ms", "", std::to_string(Verschiebeweite));
        if (!Antwort.empty() && vb::IsNumeric(Antwort)) {
            const double Zahl = vb::Round(vb::CDbl(Antwort));
            if (Zahl >= std::numeric_limits<int16_t>::min() && Zahl <= std::numeric_limits<int16_t>::max())
                Verschiebeweite = static_cast<int32_t>(Zahl);
        }
    }
    rt::ResumeNext([&] { picBeschriftung.SetFocus(); });
}

// The release after a refused press would select the tool: it stays unselected.
void FrmSequenzer::OptVerschieben_Click() {
    if (!VerschiebenAbgelehnt) return;
    VerschiebenAbgelehnt = false;
    OptVerschieben.SetValue(false);
}

void FrmSequenzer::OptEffekt_Click() {
    if (!OptEffekt.Value()) return;
    InfoBoxenVerbergen();
    if (MarkierteEvents.UBound() > 0) EventsBearbeiten(4, 0, 0);
}
