// The projector settings of one output on the geometry, optimisation and colour pages: each
// handler writes its control into the output's settings at once, so the play loop uses the new
// value on its next pass; only "Save Settings" writes them to the settings file.
#include "editor/options/formOptionen.h"

#include "editor/core/Globals.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/options/OptionsLabels.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/options/frmFarbkorektur.h"
#include "editor/playback/FrameSending.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/Runtime.h"
#include "platform/vb/Numbers.h"

namespace {

using optionen_labels::Zahl;

// The handlers store nothing while the pages are refilled or a linked size moves its partner.
bool ProjektorGesperrt() { return OptionenRefreshAktiv || frmHaupt.ScrOutputBesetzt; }

// The output's empty-pass count back to 0: its dark picture is sent again, so a change shows
// on the laser also while nothing plays.
void LeerZaehlerZuruecksetzen(int n) { LeerDurchlaeufe(n) = 0; }

// The trap of the handlers that ask Retry or Cancel; some first get the start window out of
// the way so their box is seen.
rt::ErrorTrap ProjektorTrap(const char* prozedur, bool startfensterWeg) {
    rt::ErrorTrap trap(prozedur, "formOptionen");
    trap.Short(std::string(" in formOptionen, ") + prozedur);
    if (startfensterWeg) trap.Before([] { frmStartFenster.HideForMessage(); });
    return trap;
}

// The pairs of linked sizes: 0 with 3 (show size, "Link X/Y" 0), 8 with 9 (global size, 1).
int SizePartner(int k) {
    switch (k) {
    case 0: return 3;
    case 3: return 0;
    case 8: return 9;
    case 9: return 8;
    default: return -1;
    }
}

double GespeicherteGroesse(const ProjektorGeometrie& g, int k) {
    switch (k) {
    case 0: return g.ShowGroeseX;
    case 3: return g.ShowGroeseY;
    case 8: return g.GlobalGroesseX;
    default: return g.GlobalGroesseY;
    }
}

} // namespace

bool FormOptionen::AusgabeAusWahl() {
    const int n = ComboDeviceNr(0).ListIndex();
    // With no output chosen nothing may be written: every table holds outputs 0 … 15 only.
    if (!AusgabewegGueltig(n)) return false;
    HardwareNr = static_cast<int16_t>(n);
    return true;
}

// ---- geometry ---------------------------------------------------------------------------------

void FormOptionen::checkInvert_Click(int /*Index*/) {
    if (ProjektorGesperrt() || !AusgabeAusWahl()) return;
    ProjektorGeometrie& g = Geometriekorrektur(HardwareNr);
    g.SpiegelnX = static_cast<uint8_t>(checkInvert(0).Value());
    g.SpiegelnY = static_cast<uint8_t>(checkInvert(1).Value());
    g.SwapXY = static_cast<uint8_t>(checkInvert(2).Value());
    LeerZaehlerZuruecksetzen(HardwareNr);
}

void FormOptionen::scrOutput_Change(int Index) {
    // The label follows the slider whatever the guards say.
    lblWert(Index).SetCaption(optionen_labels::GeometrieWert(Index, scrOutput(Index).Value()));
    // From here a failing statement is skipped.
    if (ProjektorGesperrt()) return;
    rt::ResumeNext([] { rt::DoEvents(); });
    if (!AusgabeAusWahl()) return;
    const int n = HardwareNr;
    const int partner = SizePartner(Index);
    const bool verbunden = partner >= 0 && checkLinkXY(Index <= 3 ? 0 : 1).Value() == rt::vbChecked;
    if (verbunden) {
        frmHaupt.ScrOutputBesetzt = true;
        rt::ResumeNext([&] {
            const double delta = scrOutput(Index).Value() - GespeicherteGroesse(Geometriekorrektur(n), Index) * 1000;
            // Outside 100 … 1000 the bar refuses the value and the partner keeps its own.
            scrOutput(partner).SetValue(vb::CLng(scrOutput(partner).Value() + delta));
        });
        frmHaupt.ScrOutputBesetzt = false;
    }
    ProjektorGeometrie& g = Geometriekorrektur(n);
    g.ShowGroeseX = scrOutput(0).Value() / 1000.0;
    g.ShowGroeseY = scrOutput(3).Value() / 1000.0;
    g.GlobalGroesseX = scrOutput(8).Value() / 1000.0;
    g.GlobalGroesseY = scrOutput(9).Value() / 1000.0;
    g.Drehung = scrOutput(4).Value() / 50.0;
    g.TrapezX = scrOutput(5).Value() / 50.0;
    g.TrapezY = scrOutput(6).Value() / 50.0;
    g.TrapezLWAbstand = static_cast<int16_t>(scrOutput(7).Value());
    g.VerschiebenX = scrOutput(1).Value() / 1000.0;
    g.VerschiebenY = scrOutput(2).Value() / 1000.0;
    LeerZaehlerZuruecksetzen(n);
}

// The projection follows the thumb while it is dragged.
void FormOptionen::scrOutput_Scroll(int Index) { scrOutput_Change(Index); }

void FormOptionen::scrDeckenHoehe_Change() {
    lblWertDeckenhöhe.SetCaption(Zahl(scrDeckenHoehe.Value()));
    if (ProjektorGesperrt() || !AusgabewegGueltig(HardwareNr)) return;
    Geometriekorrektur(HardwareNr).DeckenHoehe = static_cast<int16_t>(scrDeckenHoehe.Value());
    LeerZaehlerZuruecksetzen(HardwareNr);
}

// ---- optimisation -------------------------------------------------------------------------------

void FormOptionen::checkOptionenOptimierung_Click(int /*Index*/) {
    rt::ErrorTrap trap = ProjektorTrap("CheckOptionenOptimierung_Click", false);
    if (ProjektorGesperrt() || !AusgabeAusWahl()) return;
    trap.Step([&] { GoMitte(HardwareNr) = checkOptionenOptimierung(0).Value() == rt::vbChecked; });
}

void FormOptionen::scrOptimierung_Change(int /*Index*/) {
    rt::ErrorTrap trap = ProjektorTrap("scrOptimierung_Change", true);
    if (ProjektorGesperrt() || !AusgabeAusWahl()) return;
    const int n = HardwareNr;
    ProAusgabe* const werte[] = {&OldPointColorCount,        &NewPointColorCount,  &MaxStreckenLaenge, &AdCornerPoints,
                                 &MaxStreckenLaengeGeblankt, &MaxSoftColorAbstand, &MaxTextAbstand};
    for (int k = 0; k <= 6; ++k) {
        trap.Step([&] { (*werte[k])(n) = static_cast<int16_t>(scrOptimierung(k).Value()); });
        trap.Step([&] { lblOptionenOptimierung(k).SetCaption(Zahl(scrOptimierung(k).Value())); });
    }
    LeerZaehlerZuruecksetzen(n);
}

void FormOptionen::scrPPS_Change() {
    rt::ErrorTrap trap = ProjektorTrap("scrPPS_Change", true);
    if (ProjektorGesperrt() || !AusgabeAusWahl()) return;
    const int n = HardwareNr;
    trap.Step([&] { PPS(n) = 2 * scrPPS.Value(); });
    trap.Step([&] { lblPPS.SetCaption(vb::CStr(PPS(n))); });
    trap.Step([&] {
        if (PPS(n) < 25001) return;
        // Answered No once, the warning never comes again.
        if (INI_Schreiben_Lesen::IniGetSingle("PPS_Warnung", "DAC_Angezeigt", 0) != 0) return;
        Antwortdbl = rt::MsgBox(MessageTable(Sprache, 792), rt::vbYesNo);
        if (Antwortdbl == rt::vbNo) INI_Schreiben_Lesen::IniWriteSingle("PPS_Warnung", "DAC_Angezeigt", -1);
    });
}

void FormOptionen::scrBlankShift_Change(int /*Index*/) {
    if (ProjektorGesperrt() || !AusgabeAusWahl()) return;
    const int n = HardwareNr;
    for (int c = 0; c <= 2; ++c) {
        const int s = scrBlankShift(c).Value();
        Blankshift(n, c) = static_cast<int16_t>(s);
        lblValueBlankShift(c).SetCaption(Zahl(s));
        // Each raise runs the minimum slider's own event, which stores the minimums.
        if (s > 0 && scrMinimumAnfangEndePunkte(1).Value() < s) scrMinimumAnfangEndePunkte(1).SetValue(s);
        if (s <= 0 && scrMinimumAnfangEndePunkte(0).Value() < -s) scrMinimumAnfangEndePunkte(0).SetValue(-s);
    }
}

void FormOptionen::scrMinimumAnfangEndePunkte_Change(int /*Index*/) {
    rt::ErrorTrap trap = ProjektorTrap("scrMinimumAnfangEndePunkte_Change", true);
    if (ProjektorGesperrt() || !AusgabeAusWahl()) return;
    const int n = HardwareNr;
    for (int c = 0; c <= 2; ++c) {
        trap.Step([&] {
            const int s = Blankshift(n, c);
            if (s > 0 && scrMinimumAnfangEndePunkte(1).Value() < s) scrMinimumAnfangEndePunkte(1).SetValue(s);
            if (s <= 0 && scrMinimumAnfangEndePunkte(0).Value() < -s) scrMinimumAnfangEndePunkte(0).SetValue(-s);
        });
    }
    trap.Step([&] { MinimumFrameStartPunkte(n) = static_cast<int16_t>(scrMinimumAnfangEndePunkte(0).Value()); });
    trap.Step([&] { MinimumFrameEndPunkte(n) = static_cast<int16_t>(scrMinimumAnfangEndePunkte(1).Value()); });
    trap.Step([&] { lblMinimumAnfangEndePunkte(0).SetCaption(Zahl(MinimumFrameStartPunkte(n))); });
    trap.Step([&] { lblMinimumAnfangEndePunkte(1).SetCaption(Zahl(MinimumFrameEndPunkte(n))); });
}

void FormOptionen::optNoPoint_Click(int Index) {
    if (Index < 0 || Index > 2) return;
    if (AusgabewegGueltig(HardwareNr)) {
        NoPointStyle(HardwareNr) = static_cast<uint8_t>(Index);
        LeerZaehlerZuruecksetzen(HardwareNr);
    }
    // The coordinate fields the style uses: a point X, Y; a line X1, Y1, X2, Y2; a circle X, Y, R.
    static const char* const beschriftung[3][4] = {{"X", "Y", "", ""}, {"X1", "Y1", "X2", "Y2"}, {"X", "Y", "R", ""}};
    const int sichtbar[] = {2, 4, 3};
    for (int k = 0; k <= 3; ++k) {
        const bool zeigen = k < sichtbar[Index];
        if (zeigen) lblNoPoint(k).SetCaption(beschriftung[Index][k]);
        lblNoPoint(k).SetVisible(zeigen);
        txtNoPoint(k).SetVisible(zeigen);
    }
}

// ---- brightness, power and colour ---------------------------------------------------------------

void FormOptionen::scrLaserHelligkeit_Change(int Index) {
    if (ProjektorGesperrt() || !AusgabeAusWahl()) return;
    const int n = HardwareNr;
    const double faktor = scrLaserHelligkeit(Index).Value() / 1000.0;
    switch (Index) {
    case 0: AudienceHelligkeit0(n) = faktor; break;
    case 1: BeamHelligkeit(n) = faktor; break;
    case 2: AudienceHelligkeit1(n) = faktor; break;
    default: break;
    }
    for (int k = 0; k <= 2; ++k) lblProzent(k).SetCaption(Zahl(scrLaserHelligkeit(k).Value() / 10.0) + " %");
}

// While the thumb is dragged only the labels follow, in whole percent.
void FormOptionen::scrLaserHelligkeit_Scroll(int /*Index*/) {
    for (int k = 0; k <= 2; ++k)
        lblProzent(k).SetCaption(Zahl(vb::Round(scrLaserHelligkeit(k).Value() / 10.0)) + " %");
}

void FormOptionen::scrMaximalCYMPower_Change() {
    if (OptionenRefreshAktiv || !AusgabewegGueltig(HardwareNr)) return;
    MaximalCYMPower(HardwareNr) = static_cast<int16_t>(scrMaximalCYMPower.Value());
    lblMaximalPower.SetCaption(optionen_labels::MaximalPower(scrMaximalCYMPower.Value()));
}

void FormOptionen::checkShowBlank_Click() {
    rt::ErrorTrap trap = ProjektorTrap("CheckShowBlank_Click", false);
    if (ProjektorGesperrt() || !AusgabeAusWahl()) return;
    const int n = HardwareNr;
    bool abgebrochen = false;
    trap.Step([&] {
        if (checkShowBlank.Value() == rt::vbChecked) {
            Antwortdbl = rt::MsgBox(MessageTable(Sprache, 251), rt::vbOKCancel);
            if (Antwortdbl == rt::vbCancel) {
                // Clearing the tick runs this handler again, which stores False.
                abgebrochen = true;
                checkShowBlank.SetValue(rt::vbUnchecked);
                return;
            }
            ZeigeGeblankteLinien(n) = true;
        } else {
            ZeigeGeblankteLinien(n) = false;
        }
    });
    if (abgebrochen) return;
    for (int o = 0; o <= 15; ++o) LeerZaehlerZuruecksetzen(o);
}

void FormOptionen::cmdFarbkoretkur_Click() {
    if (farbkorrekturBesetzt_) return;
    farbkorrekturBesetzt_ = true;
    rt::ErrorTrap trap = ProjektorTrap("cmdFarbkorektur_Click", false);
    trap.Step([] { frmFarbkorektur.Show(); });
    trap.Step([] { frmFarbkorektur.FarbkorrekturSchritt = 1; });
    trap.Step([] { frmFarbkorektur.cmdOk.SetEnabled(false); });
    trap.Step([] { frmFarbkorektur.AutomatischeKorrektur(); });
    // The flag still holds, so the click this raises is turned away.
    trap.Step([&] { cmdFarbkoretkur.SetValue(rt::vbUnchecked); });
    farbkorrekturBesetzt_ = false;
}

void FormOptionen::cmdResetFarbkorektur_Click() {
    if (resetFarbkorrekturBesetzt_) return;
    resetFarbkorrekturBesetzt_ = true;
    rt::ErrorTrap trap = ProjektorTrap("cmdResetFarbkorektur_Click", false);
    auto ende = [&] {
        trap.Step([&] { cmdResetFarbkorektur.SetValue(rt::vbUnchecked); });
        resetFarbkorrekturBesetzt_ = false;
    };
    for (int c = 0; c <= 2; ++c) trap.Step([&] { frmFarbkorektur.checkTTL(c).SetValue(rt::vbUnchecked); });
    if (ProjektorGesperrt() || !AusgabeAusWahl()) {
        ende();
        return;
    }
    const int n = HardwareNr;
    for (int c = 0; c <= 2; ++c) {
        trap.Step([&] {
            Steigung(n, c) = 1.0;
            Offset(n, c) = 0.0;
            (*kKanalMin[c])(n) = 0;
            (*kKanalMax[c])(n) = 255;
            (*kKanalMitte[c])(n) = 128;
            (*kKanalPosition[c])(n) = 128;
        });
    }
    trap.Step([] { rt::DoEvents(); });
    FarbkorrekturBesetzt = true;
    for (int c = 0; c <= 2; ++c) {
        trap.Step([&] { scrMin(c).SetValue((*kKanalMin[c])(n)); });
        trap.Step([&] { scrxWertStuetzpunkt(c).SetValue((*kKanalPosition[c])(n)); });
        trap.Step([&] { scryWertStuetzpunkt(c).SetValue((*kKanalMitte[c])(n)); });
        trap.Step([&] { scrMax(c).SetValue((*kKanalMax[c])(n)); });
    }
    trap.Step([] { rt::DoEvents(); });
    FarbkorrekturBesetzt = false;
    trap.Step([] { rt::DoEvents(); });
    trap.Step([&] { SchiebereglerFuerFarbkorrekturÜbernehmen(); });
    trap.Step([&] { FarbenKorrigieren(static_cast<int16_t>(n)); });
    trap.Step([&] { ComboDeviceNr_Click(2); });
    trap.Step([] { rt::MsgBox(MessageTable(Sprache, 254)); });
    ende();
}
