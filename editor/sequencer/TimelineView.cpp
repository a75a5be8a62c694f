// The timeline's view: which output's lanes, which time span and which lanes are visible, and
// the operations that change them. Each ends with the full redraw.
#include "editor/core/Modul_Global.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmStartFenster.h"
#include "editor/shows/ShowGlobals.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"

namespace {
// An unset edge counts 0 in arithmetic.
double TimelineKante(const std::optional<double>& k) { return k.value_or(0.0); }
} // namespace

void FrmSequenzer::AusgabeNeuMalen() {
    if (SpurenProAusgabe < 1) return;
    rt::ResumeNext([&] { SpurHoehe = static_cast<float>(static_cast<double>(SpurenProAusgabe * 127 - 1) / SpurenProAusgabe); });
    rt::ResumeNext([&] { BeschriftungNeuZeichen(); });
    rt::ResumeNext([&] { WaveNeuZeichnen(); });
    rt::ResumeNext([&] { TimeLineNeuZeinchen(); });
    rt::ResumeNext([] { rt::DoEvents(); });
    rt::ResumeNext([&] { FormBeschriften(); });
    // The zoom tool takes the wheel only while the window has the focus.
    rt::ResumeNext([&] {
        if (IsShown() && optLupe.Value()) SetFocus();
    });
}

void FrmSequenzer::mnuAnsichtReset_Click() {
    if (!opt_Info.Value()) {
        PicPreview.SetVisible(false);
        txtInfo.SetVisible(false);
    }
    ScaleXmin = 0;
    ScaleYmin = SpurenProAusgabe * 127 - 1;
    ScaleXmax = ShowLaenge + 10;
    ScaleYmax = 0;
    if (*ScaleXmin == 0) ScaleXmin = 1;
    AusgabeNeuMalen();
}

void FrmSequenzer::cmdDarstellungVerschieben_Click(int Index) {
    rt::ErrorTrap trap("cmdDarstellungVerschieben", "frmSequenzer");
    trap.Short(" in sub cmdDarstellungVerschieben in  formSequenzer");
    double Schritt = 0;
    if (!trap.Step([&] { Schritt = (TimelineKante(ScaleXmax) - TimelineKante(ScaleXmin)) / 2; })) return;
    if (Index == 1) Schritt = -Schritt;
    ScaleXmin = TimelineKante(ScaleXmin) + Schritt;
    ScaleXmax = TimelineKante(ScaleXmax) + Schritt;
    trap.Step([&] { AusgabeNeuMalen(); });
}

void FrmSequenzer::cmdVerschieben2_Click(int Index) {
    rt::ErrorTrap trap("cmdVerschieben2", "frmSequenzer");
    trap.Short(" in sub cmdVerschieben2 in  formSequenzer");
    double Schritt = (TimelineKante(ScaleYmax) - TimelineKante(ScaleYmin)) / 2;
    if (Index == 1) Schritt = -Schritt;
    ScaleYmin = TimelineKante(ScaleYmin) + Schritt;
    ScaleYmax = TimelineKante(ScaleYmax) + Schritt;
    trap.Step([&] { AusgabeNeuMalen(); });
}

void FrmSequenzer::optDeviceNr_Click(int Index) {
    rt::ErrorTrap trap("optDeviceNr_Click", "frmSequenzer");
    trap.Short(" in sub optDevicenr_cklick in formSequenzer").Before([] { frmStartFenster.HideForMessage(); });
    if (!trap.Step([&] { AngezeigteAusgabe = static_cast<int16_t>(Index); })) return;
    if (!trap.Step([&] { BeschriftungNeuZeichen(); })) return;
    trap.Step([&] { TimeLineNeuZeinchen(); });
}

void FrmSequenzer::ZoomUmAnker(int Stufen) {
    // Two notches towards the user give factor 0 and three or more a negative one, which
    // would collapse or flip the view: both leave it as it is.
    const double Faktor = 1 + Stufen / 2.0;
    if (Faktor <= 0) return;
    const double Links = SequenzZoomStartX + (TimelineKante(ScaleXmin) - SequenzZoomStartX) * Faktor;
    const double Rechts = SequenzZoomStartX + (TimelineKante(ScaleXmax) - SequenzZoomStartX) * Faktor;
    if (Links == Rechts) return;
    const double Oben = SequenzZoomStartY + (TimelineKante(ScaleYmin) - SequenzZoomStartY) * Faktor;
    const double Unten = SequenzZoomStartY + (TimelineKante(ScaleYmax) - SequenzZoomStartY) * Faktor;
    if (Oben == Unten) return;
    ScaleXmin = Links;
    ScaleXmax = Rechts;
    ScaleYmin = Oben;
    ScaleYmax = Unten;
    if (*ScaleYmin < 0) ScaleYmin = 0;
    if (*ScaleXmin < 0) ScaleXmin = 0;
    AusgabeNeuMalen();
}
