// The wave generator's window: the mirroring between bars and boxes, the settings-changed
// flag, the run buttons, reset, captions, load and unload.
#include "editor/generators/frmSinus.h"

#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ProgressWindow.h"
#include "editor/editing/FigureReplacement.h"
#include "editor/effects/frmEffekts.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"

#include <cmath>
#include <optional>
#include <string>

FrmSinus frmSinus;

namespace {

std::string WaveText(int nummer) { return MessageTable(Sprache, nummer); }

// Whether a run button shows the running caption (290) of any language: the window tells a
// running preview or apply run by it, so a new language must keep it.
bool WaveLaeuft(const rt::CommandButton& knopf) {
    const vb::VBArray2<std::string>& texte = MessageTable.Table();
    for (long sprache = texte.LBound(1); sprache <= texte.UBound(1); ++sprache)
        if (!knopf.Caption().empty() && knopf.Caption() == MessageTable.Peek(sprache, 290)) return true;
    return false;
}

void WaveLogZeile(const char* text) {
    if (LogDateiNr != 0) WriteTimedLogLine(text, 19);
}

// A box's text as a number in the locale's notation; nothing when it is none.
std::optional<double> WaveZahl(const std::string& text) {
    std::optional<double> wert;
    if (vb::IsNumeric(text)) rt::ResumeNext([&] { wert = vb::CDbl(text); });
    return wert;
}

// The nearest whole number (halves to even) when it lies in [min, max].
std::optional<int> WaveGanzzahlIn(std::optional<double> wert, int min, int max) {
    if (!wert || !std::isfinite(*wert)) return std::nullopt;
    const double r = std::nearbyint(*wert);  // the default rounding mode sends halves to even
    if (r < min || r > max) return std::nullopt;
    return static_cast<int>(r);
}

// Writes a text box's number into its bar when the bar takes it.
void WaveInBalken(rt::ScrollBar& bar, std::optional<int> wert) {
    if (wert) rt::ResumeNext([&] { bar.SetValue(*wert); });
}

} // namespace

FrmSinus::FrmSinus() : Form("frmSinus") {
    scrWellenLaenge.Change = [this](int i) { scrWellenLaenge_Change(i); };
    txtWellenLaenge.Change = [this](int i) { txtWellenLaenge_Change(i); };
    scrSchwingungszeit.Change = [this](int i) { scrSchwingungszeit_Change(i); };
    txtschwingungszeit.Change = [this](int i) { txtschwingungszeit_Change(i); };
    scrAmplitude.Change = [this](int i) { scrAmplitude_Change(i); };
    txtamplitude.Change = [this](int i) { txtamplitude_Change(i); };
    scrPhase.Change = [this](int i) { scrPhase_Change(i); };
    txtPhase.Change = [this](int i) { txtPhase_Change(i); };
    scrPunktDichte.Change = [this] { scrPunktDichte_Change(); };
    txtPunktDichte.Change = [this] { txtPunktDichte_Change(); };
    scrfps.Change = [this] { scrfps_Change(); };
    txtfps.Change = [this] { txtfps_Change(); };
    scrVon.Change = [this] { scrVon_Change(); };
    txtMin.Change = [this] { txtMin_Change(); };
    scrBis.Change = [this] { scrBis_Change(); };
    txtMax.Change = [this] { txtMax_Change(); };

    // The oscillator boxes select their whole text when they get the focus.
    auto allesMarkieren = [](rt::ControlArray<rt::TextBox>& boxen) {
        boxen.GotFocus = [&boxen](int i) {
            rt::TextBox& t = boxen(i);
            t.SetSelStart(0);
            t.SetSelLength(static_cast<long>(t.Text().size()));
        };
    };
    allesMarkieren(txtWellenLaenge);
    allesMarkieren(txtschwingungszeit);
    allesMarkieren(txtamplitude);
    allesMarkieren(txtPhase);

    // Settings-changed flag: these clicks let pending events run afterwards, …
    auto neuMitEreignissen = [this](int) {
        Neuberechnung = -1;
        rt::DoEvents();
    };
    optArtSin.Click = neuMitEreignissen;
    optArtDreieck.Click = neuMitEreignissen;
    optArtRechteck.Click = neuMitEreignissen;
    optR.Click = neuMitEreignissen;
    optGruen.Click = neuMitEreignissen;
    optB.Click = neuMitEreignissen;
    rueckwaerts.Click = neuMitEreignissen;
    NormalisiereFarbe.Click = [neuMitEreignissen] { neuMitEreignissen(0); };
    // … these do not. optY_Ort sets nothing: the travel axes are read for every frame.
    optX.Click = [this](int) { Neuberechnung = -1; };
    optY.Click = [this](int) { Neuberechnung = -1; };
    optX_Ort.Click = [this] { Neuberechnung = -1; };
    Shutter.Click = [this] { Neuberechnung = -1; };

    Label9.Click = [this](int i) { Label9_Click(i); };
    Anzeige.Click = [this] { Anzeige_Click(); };
    cmdBerechne.Click = [this] { cmdBerechne_Click(); };
    cmdUebernehmen.Click = [this] { cmdUebernehmen_Click(); };
    cmdreset.Click = [this] { cmdreset_Click(); };
    cmdLaden.Click = [this] { cmdLaden_Click(); };
    cmdSpeichern.Click = [this] { cmdSpeichern_Click(); };
}

// ---- mirroring ------------------------------------------------------------------------------

void FrmSinus::scrWellenLaenge_Change(int i) {
    rt::ResumeNext([&] { txtWellenLaenge(i).SetText(vb::CStr(scrWellenLaenge(i).Value() / 100.0)); });
    Neuberechnung = -1;
}
void FrmSinus::txtWellenLaenge_Change(int i) {
    std::optional<double> wert = WaveZahl(txtWellenLaenge(i).Text());
    if (wert) *wert *= 100;
    WaveInBalken(scrWellenLaenge(i), WaveGanzzahlIn(wert, scrWellenLaenge(i).Min(), scrWellenLaenge(i).Max()));
    Neuberechnung = -1;
}

void FrmSinus::scrSchwingungszeit_Change(int i) {
    rt::ResumeNext([&] { txtschwingungszeit(i).SetText(vb::CStr(scrSchwingungszeit(i).Value())); });
    Neuberechnung = -1;
}
void FrmSinus::txtschwingungszeit_Change(int i) {
    rt::ScrollBar& bar = scrSchwingungszeit(i);
    WaveInBalken(bar, WaveGanzzahlIn(WaveZahl(txtschwingungszeit(i).Text()), bar.Min(), bar.Max()));
    Neuberechnung = -1;
}

void FrmSinus::scrAmplitude_Change(int i) {
    rt::ResumeNext([&] { txtamplitude(i).SetText(vb::CStr(scrAmplitude(i).Value())); });
    Neuberechnung = -1;
}
void FrmSinus::txtamplitude_Change(int i) {
    rt::ScrollBar& bar = scrAmplitude(i);
    WaveInBalken(bar, WaveGanzzahlIn(WaveZahl(txtamplitude(i).Text()), bar.Min(), bar.Max()));
    Neuberechnung = -1;
}

void FrmSinus::scrPhase_Change(int i) {
    rt::ResumeNext([&] { txtPhase(i).SetText(vb::CStr(scrPhase(i).Value())); });
    Neuberechnung = -1;
}
void FrmSinus::txtPhase_Change(int i) {
    rt::ScrollBar& bar = scrPhase(i);
    WaveInBalken(bar, WaveGanzzahlIn(WaveZahl(txtPhase(i).Text()), bar.Min(), bar.Max()));
    Neuberechnung = -1;
}

void FrmSinus::scrPunktDichte_Change() {
    rt::ResumeNext([&] { txtPunktDichte.SetText(vb::CStr(scrPunktDichte.Value())); });
    Neuberechnung = -1;
}
void FrmSinus::txtPunktDichte_Change() {
    WaveInBalken(scrPunktDichte, WaveGanzzahlIn(WaveZahl(txtPunktDichte.Text()), 2, 2000));
    Neuberechnung = -1;
}

void FrmSinus::scrfps_Change() {
    rt::ResumeNext([&] { txtfps.SetText(vb::CStr(scrfps.Value())); });
    Neuberechnung = -1;
}
void FrmSinus::txtfps_Change() {
    WaveInBalken(scrfps, WaveGanzzahlIn(WaveZahl(txtfps.Text()), 1, 500));
    Neuberechnung = -1;
}

// The travel range: read anew for every frame, so no restart.
void FrmSinus::scrVon_Change() {
    rt::ResumeNext([&] { txtMin.SetText(vb::CStr(-(scrVon.Value() / 100.0))); });
}
void FrmSinus::txtMin_Change() {
    if (txtMin.Text().empty()) return;
    if (std::optional<int> n = WaveGanzzahlIn(WaveZahl(txtMin.Text()), -100, -1)) WaveInBalken(scrVon, *n * -100);
}
void FrmSinus::scrBis_Change() {
    rt::ResumeNext([&] { txtMax.SetText(vb::CStr(scrBis.Value() / 100.0)); });
}
void FrmSinus::txtMax_Change() {
    if (txtMax.Text().empty()) return;
    if (std::optional<int> n = WaveGanzzahlIn(WaveZahl(txtMax.Text()), 1, 100)) WaveInBalken(scrBis, *n * 100);
}

void FrmSinus::Label9_Click(int Index) { scrOffset(Index).SetValue(0); }

void FrmSinus::Anzeige_Click() { picSinus.Cls(); }

// ---- commands -------------------------------------------------------------------------------

void FrmSinus::cmdBerechne_Click() {
    // A preview started inside an apply run would empty the figure under it.
    if (UebernahmeLaeuft) return;
    Anzeige.SetValue(rt::vbChecked);
    if (cmdBerechne.Caption() == WaveText(279)) {
        cmdBerechne.SetCaption(WaveText(290));
        Abbruch = 0;
        SinusBerechnung();
    } else {
        // The stopping click: the first click's run sees Abbruch in its event passes.
        Abbruch = -1;
        cmdBerechne.SetCaption(WaveText(279));
        SetCaption(WaveText(291));
        lblWarnung.SetVisible(false);
    }
    lblWarnung.SetVisible(false);
}

void FrmSinus::cmdUebernehmen_Click() {
    if (cmdUebernehmen.Caption() != WaveText(290)) {
        // The wave takes the working figure's place, which the menu entry started anew (asking
        // about its unsaved changes) and earlier runs filled: one Undo brings it back, or,
        // where no undo step can be kept, its unsaved changes are asked about first.
        // Cancelled, nothing runs.
        FigurErsetzen ersetzen(0, FigurErsetzen::Art::Bearbeiten);
        if (!ersetzen.Weiter()) return;
        Abbruch = 0;
        cmdUebernehmen.SetCaption(WaveText(290));
        uebernehmen();
        // The generated corners are in the points: real-time corner optimisation off for the
        // edited figure, stored by the box's own click.
        if (frmEffekts.checkOptimireEchtzeit.Value() != rt::vbUnchecked)
            frmEffekts.checkOptimireEchtzeit.SetValue(rt::vbUnchecked);
        else
            frmEffekts.checkOptimireEchtzeit_Click();
    } else {
        cmdUebernehmen.SetCaption(WaveText(278));
        SetCaption(WaveText(291));
        Abbruch = -1;
        Modul_Global::FortschrittAnzeigen(0, 0);
    }
}

void FrmSinus::cmdreset_Click() {
    // Each change goes through the controls' own events, as a user's would.
    for (int i = 0; i <= 7; ++i) {
        scrAmplitude(i).SetValue(5000);
        scrWellenLaenge(i).SetValue(100);
        scrSchwingungszeit(i).SetValue(1000);
        scrPhase(i).SetValue(0);
        for (auto* kanal : {&optX, &optY, &optR, &optGruen, &optB}) (*kanal)(i).SetValue(rt::vbUnchecked);
    }
    scrOffset(0).SetValue(0);
    scrOffset(1).SetValue(0);
    scrfps.SetValue(20);
    scrPunktDichte.SetValue(200);
}

// ---- captions -------------------------------------------------------------------------------

void FrmSinus::BeschrifteSinusButtons() {
    auto setze = [](auto&& zuweisung) { rt::ResumeNext(zuweisung); };
    for (int i = 0; i <= 7; ++i) {
        setze([&] { frmOszillator(i).SetCaption(WaveText(264) + " " + std::to_string(i + 1)); });
        setze([&] { Label1(i).SetCaption(WaveText(265)); });
        setze([&] { Label3(i).SetCaption(WaveText(266)); });
        setze([&] { Label5(i).SetCaption(WaveText(267)); });
        setze([&] { Label6(i).SetCaption(WaveText(268)); });
        setze([&] { optArtSin(i).SetCaption(WaveText(269)); });
        setze([&] { optArtDreieck(i).SetCaption(WaveText(270)); });
        setze([&] { optArtRechteck(i).SetCaption(WaveText(271)); });
        setze([&] { rueckwaerts(i).SetCaption(WaveText(272)); });
        setze([&] { optX(i).SetCaption(WaveText(273)); });
        setze([&] { optY(i).SetCaption(WaveText(274)); });
        setze([&] { optR(i).SetCaption(WaveText(275)); });
        setze([&] { optGruen(i).SetCaption(WaveText(276)); });
        setze([&] { optB(i).SetCaption(WaveText(277)); });
        setze([&] { frmZuordnung(i).SetCaption(WaveText(294)); });
    }
    // A run going on keeps its stop caption, in the new language.
    setze([&] { cmdUebernehmen.SetCaption(WaveText(WaveLaeuft(cmdUebernehmen) ? 290 : 278)); });
    setze([&] { cmdBerechne.SetCaption(WaveText(WaveLaeuft(cmdBerechne) ? 290 : 279)); });
    setze([&] { cmdreset.SetCaption(WaveText(280)); });
    setze([&] { Anzeige.SetCaption(WaveText(281)); });
    setze([&] { Label7.SetCaption(WaveText(282)); });
    setze([&] { frmGlobal.SetCaption(WaveText(283)); });
    setze([&] { Label2.SetCaption(WaveText(284)); });
    setze([&] { Label4.SetCaption(WaveText(285)); });
    setze([&] { optX_Ort.SetCaption(WaveText(286)); });
    setze([&] { optY_Ort.SetCaption(WaveText(287)); });
    setze([&] { NormalisiereFarbe.SetCaption(WaveText(288)); });
    setze([&] { Shutter.SetCaption(WaveText(289)); });
    setze([&] { Label8.SetCaption(WaveText(293)); });
    setze([&] { cmdLaden.SetCaption(WaveText(548)); });
    setze([&] { cmdSpeichern.SetCaption(WaveText(549)); });
    setze([&] { Label9(0).SetCaption(WaveText(550)); });
    setze([&] { Label9(1).SetCaption(WaveText(551)); });
    setze([&] { Label10.SetCaption(WaveText(1170)); });
    setze([&] { Label11.SetCaption(WaveText(1171)); });
    setze([&] { SetCaption(WaveText(899)); });
}

// ---- load and unload ------------------------------------------------------------------------

void FrmSinus::Form_Load() {
    WaveLogZeile("frmSinus *************************************************************frm_Load Aufgerufen");
    BeschrifteSinusButtons();
    rt::DoEvents();
    // Restoring window placements loads windows only to place them.
    if (FensterpositionAktiv) return;
    Fensterposition_Setzen::FensterpositionLaden(*this, "frmSinus");
    picSinus.Scale(-32768, 32767, 32767, -32768);
    BeschrifteSinusButtons();
    WaveLogZeile("frmSinus  ------------------------------------------------------------- frm_Load Ausgefuehrt");
    rt::DoEvents();
}

void FrmSinus::Form_Unload(int& /*Cancel*/) {
    // A running preview or apply run ends at its next event pass.
    Abbruch = -1;
    rt::DoEvents();
    Modul_Global::Warte(100);
    if (!frmHaupt.IniFileReset) Fensterposition_Setzen::FensterpositionSpeichern(*this, "frmSinus");
}
