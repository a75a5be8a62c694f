#include "editor/effects/frmSimulationsfenster.h"

#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/effects/SimulationRenderers.h"
#include "editor/effects/SimulationView.h"
#include "editor/live/FocusedControlKeys.h"
#include "editor/live/KeyHandlers.h"
#include "editor/options/formOptionen.h"
#include "editor/output/DevicePointBuffers.h"
#include "editor/playback/OutputSwitching.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/Startup.h"
#include "editor/shell/VollbildFenster_Modul.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <string>

FrmSimulationsfenster frmSimulationsfenster;

bool SimOpenGL = false;

namespace {

std::string T(int n) { return MessageTable(Sprache, n); }

void Log(const char* text) {
    if (LogDateiNr != 0) WriteTimedLogLine(text, 19);
}

// A value from the view state into a bar: rounded, and kept inside the bar's range (a
// settings file may hold anything; a value the bar refuses would leave the panel half filled).
void Setzen(rt::ScrollBar& bar, double wert) {
    const int lo = std::min(bar.Min(), bar.Max()), hi = std::max(bar.Min(), bar.Max());
    const double begrenzt = std::clamp(wert, static_cast<double>(lo), static_cast<double>(hi));
    bar.SetValue(vb::CInt(begrenzt));
}

// The option panel's place on the form and its groups' in it (twips): one row across the
// top; in a window narrower than that row the projector grid goes below the other groups.
constexpr double kPanelLinks = 120, kPanelBreite = 12975, kPanelHoehe = 2415;
constexpr double kProjektorenLinks = 7080, kProjektorenBreite = 5775, kProjektorenHoehe = 1860;
constexpr double kZweiteZeileOben = 2340;
constexpr double kBalkenDicke = 255;

// The drawn box around the pointer while a projector is dragged.
constexpr double kRahmen = 100;
constexpr int kTasteEnter = 13, kTasteNum0 = 96, kTasteNumKomma = 110;

// While the timeline window is not shown, Enter and the keypad's 0 and decimal point do
// nothing here.
bool TasteVerworfen(int KeyCode) {
    if (frmSequenzer.IsLoaded() && frmSequenzer.Visible()) return false;
    return KeyCode == kTasteEnter || KeyCode == kTasteNum0 || KeyCode == kTasteNumKomma;
}

} // namespace

FrmSimulationsfenster::FrmSimulationsfenster() : Form("frmSimulationsfenster") {
    cmdreset.Click = [this] { cmdreset_Click(); };
    cmdBeamer.Click = [this] { SetBeamshowOptionen(); };
    mnuOptionsOn.Click = [this] { mnuOptionsOn_Click(); };
    mnuOptionsOff.Click = [this] { mnuOptionsOff_Click(); };
    mnuHideMenue.Click = [this] { mnuHideMenue_Click(); };
    mnuBeamerShow.Click = [this] { SetBeamshowOptionen(); };
    optOpenGL.Click = [this](int Index) { optOpenGL_Click(Index); };
    OptBeam_Graphic.Click = [this](int Index) { OptBeam_Graphic_Click(Index); };
    scrRotation.Change = [this](int Index) { scrRotation_Change(Index); };
    scrRotation.Scroll = [this](int Index) { scrRotation_Change(Index); };
    scrSimGroesse.Change = [this] { scrSimGroesse_Change(); };
    scrTransparenz.Change = [this] { scrTransparenz_Change(); };
    scrTransparenzBeam.Change = [this] { scrTransparenzBeam_Change(); };
    scrTransparenzLeinwand.Change = [this] { scrTransparenzLeinwand_Change(); };
    scrTransparenzNebel.Change = [this] { scrTransparenzNebel_Change(); };
    HScroll1.Change = [this] { HScroll1_Change(); };
    VScroll1.Change = [this] { VScroll1_Change(); };
}

void FrmSimulationsfenster::Design() {
    SetCaption(" Simulation");
    SetBackColor(rt::vbApplicationWorkspace);
    SetKeyPreview(true);
    // Square, as its resize keeps it: the place the system first gives it then fits it.
    SetWidth(13380);
    SetHeight(13380);
    SetWindowState(rt::vbMinimized);

    frmOptionen.Move(120, 0, 12975, 2415);
    frmOptionen.SetVisible(false);
    const auto inPanel = [this](rt::Control& c, double l, double t, double w, double h) {
        c.SetContainer(frmOptionen);
        c.Move(l, t, w, h);
    };
    // Size and the three angles.
    inPanel(Label1, 120, 180, 1440, 255);
    inPanel(scrSimGroesse, 120, 480, 255, 1815);
    scrSimGroesse.SetMin(1);
    scrSimGroesse.SetMax(32766);
    scrSimGroesse.SetValue(15000);
    for (int k = 0; k <= 2; ++k) {
        rt::VScrollBar& bar = scrRotation.Add(k);
        inPanel(bar, 600 + 300 * k, 480, 255, 1815);
        bar.SetMin(-180);
        bar.SetMax(180);
        bar.SetLargeChange(10);
    }
    // Style: beams, picture, renderer, reset and Beamer Show.
    inPanel(Label2, 1680, 120, 2280, 255);
    for (int k = 0; k <= 1; ++k) inPanel(OptBeam_Graphic.Add(k), 1680, 420 + 300 * k, 2280, 255);
    OptBeam_Graphic(0).SetValue(rt::vbChecked);
    for (int k = 0; k <= 1; ++k) inPanel(optOpenGL.Add(k), 1680, 1020 + 300 * k, 2280, 255);
    optOpenGL(0).SetValue(true);
    inPanel(cmdreset, 1680, 1680, 1095, 375);
    inPanel(cmdBeamer, 2865, 1680, 1095, 375);
    cmdBeamer.SetCaption("Beamer Show");
    cmdBeamer.SetStyle(rt::vbButtonGraphical);
    // Transparencies: short bars, so the projector grid beside them has room for its captions.
    inPanel(Label3, 4200, 120, 2760, 255);
    struct Balken {
        rt::Label& label;
        rt::HScrollBar& bar;
        int wert;
    };
    const Balken balken[] = {{Label4, scrTransparenzNebel, 50},
                             {Label7, scrTransparenz, 50},
                             {Label5, scrTransparenzBeam, 1},
                             {Label6, scrTransparenzLeinwand, 80}};
    for (int k = 0; k < 4; ++k) {
        inPanel(balken[k].label, 4200, 480 + 420 * k, 1200, 255);
        inPanel(balken[k].bar, 5460, 480 + 420 * k, 1500, 255);
        balken[k].bar.SetMin(0);
        balken[k].bar.SetMax(100);
        balken[k].bar.SetValue(balken[k].wert);
    }
    // The projectors: four columns of four, index = column × 4 + row.
    // Each column as wide as "Projektor 16" needs with its circle.
    inPanel(Label8, kProjektorenLinks, 120, 5760, 255);
    inPanel(fraProjektoren, kProjektorenLinks, 420, kProjektorenBreite, kProjektorenHoehe);
    fraProjektoren.SetBorderStyle(0);
    for (int i = 0; i <= 15; ++i) {
        rt::OptionButton& o = optProjektorVerschieben.Add(i);
        o.SetContainer(fraProjektoren);
        o.Move(1440.0 * (i / 4), 450.0 * (i % 4), 1410, 375);
    }
    // The shift bars: 40 at the top / left to -40 at the bottom / right.
    VScroll1.Move(0, 2520, 255, 7000);
    HScroll1.Move(120, 2415, 12975, 255);
    for (rt::ScrollBar* bar : {static_cast<rt::ScrollBar*>(&VScroll1), static_cast<rt::ScrollBar*>(&HScroll1)}) {
        bar->SetMin(40);
        bar->SetMax(-40);
        bar->SetLargeChange(2);
        bar->SetVisible(false);
    }
    mnuOptionsOn.SetParentMenu(mnuOptionen);
    mnuOptionsOff.SetParentMenu(mnuOptionen);
    mnuHideMenue.SetParentMenu(mnuOptionen);
    mnuBeamerShow.SetParentMenu(mnuOptionen);
    mnuBeamerShow.SetCaption("Beamer Show");
}

// ---- captions ---------------------------------------------------------------------------

void FrmSimulationsfenster::BeschrifteButtons() {
    // A caption that fails is skipped; the others still get theirs.
    const auto setzen = [](auto& ziel, int nummer) { rt::ResumeNext([&] { ziel.SetCaption(T(nummer)); }); };
    setzen(frmOptionen, 832);
    setzen(Label1, 833);
    setzen(Label2, 834);
    setzen(Label3, 835);
    setzen(Label8, 836);
    for (int i = 0; i <= 15; ++i)
        rt::ResumeNext([&] { optProjektorVerschieben(i).SetCaption(T(837) + " " + std::to_string(i + 1)); });
    rt::ResumeNext([&] { OptBeam_Graphic(0).SetCaption(T(838)); });
    rt::ResumeNext([&] { OptBeam_Graphic(1).SetCaption(T(839)); });
    rt::ResumeNext([&] { optOpenGL(0).SetCaption(T(840)); });
    rt::ResumeNext([&] { optOpenGL(1).SetCaption(T(841)); });
    setzen(cmdreset, 842);
    setzen(Label4, 843);
    setzen(Label7, 844);
    setzen(Label5, 845);
    setzen(Label6, 846);
    setzen(mnuOptionen, 832);
    setzen(mnuOptionsOn, 847);
    setzen(mnuOptionsOff, 848);
    setzen(mnuHideMenue, 849);
}

// ---- load, resize, close ----------------------------------------------------------------

void FrmSimulationsfenster::Form_Load() {
    Log("frmSimulationsfenster *************************************************************frm_Load Aufgerufen");
    BeschrifteButtons();
    // The beam and picture boxes show the view state from the start: leaving Beamer Show takes
    // the user's choice from them, and a box still at its design value would switch off a
    // picture the user never switched off (and the settings would keep it off).
    {
        Aktualisierung = true;
        OptBeam_Graphic(0).SetValue(SimBeam ? rt::vbChecked : rt::vbUnchecked);
        OptBeam_Graphic(1).SetValue(SimGrafik ? rt::vbChecked : rt::vbUnchecked);
        Aktualisierung = false;
    }
    if (FensterpositionAktiv) return;
    Fensterposition_Setzen::FensterpositionLaden(*this, "frmSimulationsfenster");
    rt::DoEvents();
    Log("frmSimulationsfenster  ------------------------------------------------------------- frm_Load Ausgefuehrt");
    BeschrifteButtons();
    rt::DoEvents();
    if (SimulationsfensterVerbergen) Hide();
}

void FrmSimulationsfenster::Form_Resize() {
    // Every step goes on after an error.
    if (WindowState() == rt::vbMinimized) return;
    // The view stays square, except in Beamer Show: there the window covers the screen.
    rt::ResumeNext([&] {
        if (Height() != Width() && WindowState() != rt::vbMaximized && !BeamerShow) SetHeight(Width());
    });
    rt::ResumeNext([&] { Scale(32767, -32768, -32768, 32767); });
    rt::ResumeNext([&] { PanelAnordnen(); });
    // The other renderer keeps its device: its picture is stretched to the window as it is.
    if (!SimOpenGL) return;
    // Made visible only when it is not: showing a shown window would take the focus from the
    // window the user works in each time this window's size changes.
    rt::ResumeNext([&] {
        if (!Visible()) Show();
    });
    rt::ResumeNext([&] {
        if (WindowState() == rt::vbNormal && !BeamerShow) SetHeight(Width());
    });
    rt::ResumeNext([&] { SimulationOpenGLEinrichten(*this); });
}

void FrmSimulationsfenster::Form_Unload(int& Cancel) {
    // The first close while a renderer is ready keeps the window loaded.
    if (SimBereit) {
        SimBereit = false;
        Cancel = 1;
    }
    frmHaupt.Simulation = false;
    // Stops a running play loop at its next caption test; the devices stay as they are.
    ausgabe::Beschriften(61);
    OpenGL::Beenden();
    // A window loaded and unloaded unseen (the start-up does so) has no place of the user's to
    // keep: its design place, minimised, would hide it at the next Simulation click.
    if (!frmHaupt.IniFileReset && ShownSinceLoad())
        Fensterposition_Setzen::FensterpositionSpeichern(*this, "frmSimulationsfenster");
    Modul_Global::Warte(100);
    SetWindowState(rt::vbMinimized);
    // Simulation may have been switched on again during the wait.
    ausgabe::ModusBeschriften();
    if (DevicesSchliessenWennLaserAus) Modul_Global::CloseDACDevices(false);
}

// ---- keys and mouse ---------------------------------------------------------------------

// Enter and space on a focused button of the option panel are the button's.
void FrmSimulationsfenster::Form_KeyDown(int& KeyCode, int Shift) {
    if (TasteVerworfen(KeyCode) || TasteGehoertDemFokus(ActiveControl(), KeyCode, Shift)) return;
    rt::ResumeNext([&] { Modul_Global::TasteGedrueckt(static_cast<int16_t>(KeyCode), 0); });
}

void FrmSimulationsfenster::Form_KeyUp(int& KeyCode, int Shift) {
    if (TasteVerworfen(KeyCode) || TasteGehoertDemFokus(ActiveControl(), KeyCode, Shift)) return;
    Modul_Global::TasteLosgelassen(static_cast<int16_t>(KeyCode), 0);
}

void FrmSimulationsfenster::ProjektorRahmen(float X, float Y) {
    Line(X - kRahmen, Y - kRahmen, X + kRahmen, Y + kRahmen, gfx::vbRed, gfx::Box::B);
    // The next frame covers the box, even when the picture stays the same.
    SimulationsbildVergessen();
}

void FrmSimulationsfenster::Form_MouseDown(int Button, int /*Shift*/, float X, float Y) {
    if (Button == rt::vbRightButton) {
        if (frmOptionen.Visible())
            mnuOptionsOff_Click();
        else
            mnuOptionsOn_Click();
        return;
    }
    if (Button != rt::vbLeftButton || !frmOptionen.Visible()) return;
    ProjektorRahmen(X, Y);
    MausX = X;
    MausY = Y;
    for (int i = 0; i <= 15; ++i)
        if (optProjektorVerschieben(i).Value()) ProjektorWahl = i;
}

void FrmSimulationsfenster::Form_MouseMove(int Button, int /*Shift*/, float X, float Y) {
    if (Button != rt::vbLeftButton || !frmOptionen.Visible()) return;
    ProjektorRahmen(X, Y);
    // The scale runs right to left and top to bottom: dragging right raises X, down lowers Y.
    SimProjektorX(ProjektorWahl) += MausX - X;
    SimProjektorY(ProjektorWahl) += MausY - Y;
    MausX = X;
    MausY = Y;
}

void FrmSimulationsfenster::Form_DblClick() { SetBeamshowOptionen(); }

// ---- the panel ----------------------------------------------------------------------------

// Placed in twips: the form's own scale is the view's.
void FrmSimulationsfenster::PanelAnordnen() {
    const double breite = ClientWidthPx() * 15.0;
    const bool eineZeile = breite >= kPanelLinks + kPanelBreite;
    double rahmenBreite = kPanelBreite, rahmenHoehe = kPanelHoehe;
    if (eineZeile) {
        Label8.SetBoundsTwips(kProjektorenLinks, 120, {}, {});
        fraProjektoren.SetBoundsTwips(kProjektorenLinks, 420, {}, {});
    } else {
        Label8.SetBoundsTwips(120, kZweiteZeileOben, {}, {});
        fraProjektoren.SetBoundsTwips(120, kZweiteZeileOben + 300, {}, {});
        rahmenBreite = kProjektorenLinks;
        rahmenHoehe = kZweiteZeileOben + 300 + kProjektorenHoehe + 60;
    }
    frmOptionen.SetBoundsTwips(kPanelLinks, 0, rahmenBreite, rahmenHoehe);
    HScroll1.SetBoundsTwips(kPanelLinks, rahmenHoehe, rahmenBreite, kBalkenDicke);
    VScroll1.SetBoundsTwips(0, rahmenHoehe + 105, kBalkenDicke, 7000);
}

void FrmSimulationsfenster::PanelZeigen() {
    Aktualisierung = true;
    struct Ende {
        bool& flag;
        ~Ende() { flag = false; }
    } ende{Aktualisierung};
    frmOptionen.SetVisible(true);
    VScroll1.SetVisible(true);
    HScroll1.SetVisible(true);
    for (int k = 0; k <= 2; ++k) Setzen(scrRotation(k), SimRotation(k));
    Setzen(scrSimGroesse, SimGroesse);
    OptBeam_Graphic(0).SetValue(SimBeam ? rt::vbChecked : rt::vbUnchecked);
    OptBeam_Graphic(1).SetValue(SimGrafik ? rt::vbChecked : rt::vbUnchecked);
    if (SimOpenGL)
        optOpenGL(0).SetValue(true);
    else
        optOpenGL(1).SetValue(true);
    Setzen(scrTransparenzNebel, 100 * SimNebel);
    Setzen(scrTransparenz, 100 * SimTransparenz);
    Setzen(scrTransparenzBeam, 100 * SimBeamTransparenz);
    Setzen(scrTransparenzLeinwand, 100 * SimLeinwand);
    Setzen(VScroll1, SimVerschiebungY);
    Setzen(HScroll1, SimVerschiebungX);
}

void FrmSimulationsfenster::mnuOptionsOn_Click() {
    rt::DoEvents();
    PanelZeigen();
}

void FrmSimulationsfenster::mnuOptionsOff_Click() {
    rt::DoEvents();
    frmHaupt.SaveSimSettings();
    rt::DoEvents();
    frmOptionen.SetVisible(false);
    VScroll1.SetVisible(false);
    HScroll1.SetVisible(false);
    rt::DoEvents();
}

void FrmSimulationsfenster::mnuHideMenue_Click() { mnuOptionen.SetVisible(false); }

void FrmSimulationsfenster::cmdreset_Click() {
    // The panel is filled even when putting a value back failed. Renderer and projectors stay.
    rt::ResumeNext([] { SimulationAnsichtStandard(); });
    rt::ResumeNext([&] { PanelZeigen(); });
}

void FrmSimulationsfenster::SetBeamshowOptionen() {
    const auto panelWeg = [this] {
        frmOptionen.SetVisible(false);
        VScroll1.SetVisible(false);
        HScroll1.SetVisible(false);
    };
    if (!BeamerShow) {
        SimLinienBreite = 15;
        BeamerShow = true;
        SimBeam = false;
        SimGrafik = true;
        panelWeg();
        mnuOptionen.SetVisible(false);
        SetCaption("");
        Modul_Global::Warte(200);
        VollbildFenster_Modul::VollbildUmschalten(*this, true, false);
    } else {
        SimLinienBreite = 1;
        VollbildFenster_Modul::VollbildUmschalten(*this, false, true);
        Modul_Global::Warte(200);
        SetCaption(T(1205) + vb::CStr(SimulationPunktzahl / 7));
        mnuOptionen.SetVisible(true);
        // The user's choice comes back, not what was on before.
        SimBeam = OptBeam_Graphic(0).Value() == rt::vbChecked;
        SimGrafik = OptBeam_Graphic(1).Value() == rt::vbChecked;
        panelWeg();
        BeamerShow = false;
    }
}

// ---- control changes --------------------------------------------------------------------

void FrmSimulationsfenster::optOpenGL_Click(int Index) {
    if (Aktualisierung) return;
    // The play loop skips its work while the renderer changes.
    EditierenAktiv = true;
    rt::DoEvents();
    Modul_Global::Warte(100);
    SimOpenGL = Index != 1;
    if (Index == 1) {
        DirX8::Initialisieren();
    } else {
        if (WindowState() == rt::vbMinimized) SetWindowState(rt::vbNormal);
        if (WindowState() == rt::vbNormal) SetHeight(Width());
        SimulationOpenGLEinrichten(*this);
    }
    Modul_Global::Warte(200);
    EditierenAktiv = false;
}

void FrmSimulationsfenster::OptBeam_Graphic_Click(int /*Index*/) {
    if (Aktualisierung) return;
    SimBeam = OptBeam_Graphic(0).Value() == rt::vbChecked;
    SimGrafik = OptBeam_Graphic(1).Value() == rt::vbChecked;
}

void FrmSimulationsfenster::scrRotation_Change(int Index) {
    if (Aktualisierung) return;
    SimRotation(Index) = scrRotation(Index).Value();
}

void FrmSimulationsfenster::scrSimGroesse_Change() {
    if (Aktualisierung) return;
    SimGroesse = scrSimGroesse.Value();
}

void FrmSimulationsfenster::scrTransparenz_Change() {
    if (Aktualisierung) return;
    SimTransparenz = scrTransparenz.Value() / 100.0;
}

void FrmSimulationsfenster::scrTransparenzBeam_Change() {
    if (Aktualisierung) return;
    SimBeamTransparenz = scrTransparenzBeam.Value() / 100.0;
}

void FrmSimulationsfenster::scrTransparenzLeinwand_Change() {
    if (Aktualisierung) return;
    SimLeinwand = scrTransparenzLeinwand.Value() / 100.0;
}

void FrmSimulationsfenster::scrTransparenzNebel_Change() {
    if (Aktualisierung) return;
    SimNebel = scrTransparenzNebel.Value() / 100.0;
}

void FrmSimulationsfenster::HScroll1_Change() {
    if (Aktualisierung) return;
    SimVerschiebungX = HScroll1.Value();
}

void FrmSimulationsfenster::VScroll1_Change() {
    if (Aktualisierung) return;
    SimVerschiebungY = VScroll1.Value();
}
