#include "editor/effects/frmBlack.h"

#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/effects/SimulationRenderers.h"
#include "editor/live/KeyHandlers.h"
#include "editor/options/formOptionen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/EventLoop.h"
#include "platform/win/DisplayPower.h"
#include "platform/win/InputLock.h"

#include <string>

FrmBlack frmBlack;
int64_t BlackFensterHandle = 0;

namespace {

constexpr int kSchwarzTasteEsc = 27, kSchwarzTastePause = 19;

void SchwarzLog(const char* text) {
    if (LogDateiNr != 0) WriteTimedLogLine(text, 19);
}

} // namespace

// The window previews its keys, so a key reaches the global handler once, whichever of its
// pictures has the focus (the device strip takes it when shown): the speedometer's own key-down
// needs no handler of its own.
FrmBlack::FrmBlack() : Form("frmBlack") {
    frmspeed.MouseDown = [this](int Button, int, float, float) { MouseDown(Button); };
    frameCountDown.MouseDown = [this](int Button, int, float, float) { MouseDown(Button); };
    picKontrolle.MouseDown = [this](int Button, int, float, float) { MouseDown(Button); };
    frmspeed.DblClick = [this] { DblClick(); };
}

void FrmBlack::Design() {
    SetBackColor(rt::vbBlack);
    SetBorderStyle(0);
    SetControlBox(false);
    SetMinButton(false);
    SetMaxButton(false);
    SetShowInTaskbar(false);
    SetMoveable(false);
    SetKeyPreview(true);
    SetWindowState(rt::vbMaximized);

    picKontrolle.Move(240, 6840, 16335, 6735);
    picKontrolle.SetBackColor(rt::vbBlack);
    picKontrolle.SetBorderStyle(0);
    picKontrolle.SetDrawStyle(1);
    picKontrolle.SetAutoRedraw(false);

    frameCountDown.Move(240, 3000, 16335, 3735);
    frameCountDown.SetBackColor(rt::vbBlack);
    frameCountDown.SetBorderStyle(0);
    frameCountDown.SetCaption("");
    frameCountDown.SetVisible(false);
    const auto zeile = [this](rt::Label& l, double left, double top, double w, double h, double pt) {
        l.SetContainer(frameCountDown);
        l.Move(left, top, w, h);
        l.SetFontName("Arial");
        l.SetFontSize(pt);
        l.SetForeColor(rt::vbYellow);
        l.SetBackStyle(rt::vbTransparent);
        l.SetCaption("");
    };
    zeile(lblPosition, 240, 120, 15255, 1335, 26.25);
    zeile(lblRest, 240, 1560, 15375, 1695, 48);

    frmspeed.Move(240, 360, 13935, 2295);
    frmspeed.SetBackColor(rt::vbBlack);
    frmspeed.SetBorderStyle(0);
    Label1.SetContainer(frmspeed);
    Label1.Move(0, 2040, 10335, 255);
    Label1.SetCaption("Speedometer ==> On/off ==> Optionen");
    Label1.SetForeColor(0xC0C0C0);
    Label1.SetBackColor(rt::vbBlack);
    for (int i = 0; i <= 1; ++i) {
        rt::Shape& s = Speed.Add(i);
        s.SetContainer(frmspeed);
        s.SetFillStyle(0);
        s.SetBorderColor(rt::vbGreen);
        s.SetFillColor(i == 0 ? rt::vbBlack : rt::vbGreen);
    }
    Speed(0).Move(0, 0, 1695, 615);
    Speed(1).Move(1680, 0, 135, 615);
}

void FrmBlack::Form_Load() {
    SchwarzLog("frmBlack *************************************************************frm_Load Aufgerufen");
    if (FensterpositionAktiv) return;
    rt::DoEvents();
    BlackFensterHandle = hWnd();
    Modul_Global::FensterImVordergrund(BlackFensterHandle, true);
    frmspeed.SetTop(0);
    frmspeed.SetLeft(0);
    frmspeed.SetWidth(ScaleWidth());
    rt::DoEvents();
    rt::DoEvents();
    SpeedometerSkala();
    StreifenSkalieren();
    SchwarzLog("frmBlack  ------------------------------------------------------------- frm_Load Ausgefuehrt");
    rt::DoEvents();
}

void FrmBlack::Form_Resize() {
    frmspeed.SetLeft(0);
    frmspeed.SetWidth(ScaleWidth());
    frmspeed.Cls();
    SpeedometerSkala();
    frameCountDown.SetLeft(0);
    frameCountDown.SetWidth(ScaleWidth());
    picKontrolle.SetLeft(0);
    picKontrolle.SetWidth(ScaleWidth());
    // The strip reaches from its top to the window's bottom; a window too small for it keeps
    // the strip at its least height rather than raising an error.
    const double hoehe = ScaleHeight() - picKontrolle.Top();
    if (hoehe > 0) picKontrolle.SetHeight(hoehe);
    StreifenSkalieren();
}

void FrmBlack::StreifenSkalieren() { picKontrolle.Scale(0, 2, 32767, 32); }

void FrmBlack::SpeedometerSkala() {
    frmspeed.SetScaleWidth(500);
    frmspeed.SetScaleHeight(500);
    Label1.SetWidth(500);
    frmspeed.SetAutoRedraw(true);
    frmspeed.SetForeColor(rt::vbWhite);
    for (int n = 500; n >= 25; n -= 25) {
        frmspeed.Line(n, 0, n, 500, rt::vbWhite);
        frmspeed.SetCurrentX(n);
        frmspeed.SetCurrentY(200);
        frmspeed.Print(std::to_string(n) + "FPS");
    }
    frmspeed.SetAutoRedraw(false);
}

void FrmBlack::MarkiereStatus(int16_t HardwareNo, bool Frei) {
    int32_t naechste = static_cast<int32_t>(Position) + 40;
    if (naechste > 32599) naechste = 0;
    Position = static_cast<int16_t>(naechste);
    picKontrolle.Line(Position, HardwareNo, Position, HardwareNo + 1.0, Frei ? 65280 : 255);
    picKontrolle.Line(Position + 40.0, 0, Position + 180.0, 30, rt::vbBlack, gfx::Box::BF);
}

void FrmBlack::Form_KeyDown(int& KeyCode, int) { KeyDown(KeyCode); }

void FrmBlack::Form_KeyUp(int& KeyCode, int) {
    if (win::CurrentInputLock().LockedWindow() == hWnd() && KeyCode != kSchwarzTasteEsc && KeyCode != kSchwarzTastePause)
        return;
    Modul_Global::TasteLosgelassen(static_cast<int16_t>(KeyCode), 0);
}

void FrmBlack::KeyDown(int KeyCode) {
    // While input is locked to this window only its ways out pass: Escape and Pause. Other
    // keys would play key slots in a show that was meant to run untouched.
    if (win::CurrentInputLock().LockedWindow() == hWnd() && KeyCode != kSchwarzTasteEsc && KeyCode != kSchwarzTastePause)
        return;
    Modul_Global::TasteGedrueckt(static_cast<int16_t>(KeyCode), 0);
}

void FrmBlack::Form_MouseDown(int Button, int, float, float) { MouseDown(Button); }

void FrmBlack::MouseDown(int Button) {
    if (Button == rt::vbRightButton) Modul_Global::MonitorWiederEinschalten();
}

void FrmBlack::Form_DblClick() { DblClick(); }

void FrmBlack::DblClick() {
    Modul_Global::FensterImVordergrund(BlackFensterHandle, false);
    rt::DoEvents();
    if (frmHaupt.FigurenOnTop.Value() == rt::vbChecked) Modul_Global::FensterImVordergrund(FigurenFensterHandle, true);
    rt::DoEvents();
    Modul_Global::TasteGedrueckt(kSchwarzTasteEsc, 0);
}

namespace {
bool OptionAn(const rt::CheckBox& box) { return box.Value() == rt::vbChecked; }
} // namespace

void Modul_Global::MonitorDunkelSchalten(bool EingabeSperren) {
    if (!TurboModus) ShowModusTurbo.Gesetzt = true;
    TurboModus = true;
    if (frmHaupt.Simulation || !OptionAn(formOptionen.checkAutoMonitorSchwarz)) return;
    frmBlack.SetWindowState(rt::vbMaximized);
    frmBlack.Show();
    FensterImVordergrund(FigurenFensterHandle, false);
    if (frmHaupt.checkTurbo.Value() == rt::vbUnchecked) ShowModusTurbo.Angehakt = true;
    frmHaupt.checkTurbo.SetValue(rt::vbChecked);
    rt::DoEvents();
    rt::DoEvents();
    FensterImVordergrund(BlackFensterHandle, true);
    frmBlack.picKontrolle.SetVisible(OptionAn(formOptionen.CheckFrameBufferKontrolle));
    if (!OptionAn(formOptionen.checkAutoMonitorStandBy)) return;
    win::CurrentDisplayPower().Set(win::MonitorPower::Off);
    // Not the system-wide block the option's name suggests: keyboard and pointer are held by
    // the black window, whose right click, double click, Escape and Pause still end the show
    // mode. The lock ends when the window hides and at the program's end as well.
    if (EingabeSperren && OptionAn(formOptionen.checkMausKeyboardAus)) win::CurrentInputLock().Lock(frmBlack.hWnd());
}

void Modul_Global::MonitorWiederEinschalten() {
    rt::DoEvents();
    FensterImVordergrund(BlackFensterHandle, false);
    rt::DoEvents();
    // Always: a monitor switched off by someone else comes back as well.
    win::CurrentDisplayPower().Set(win::MonitorPower::On);
    rt::DoEvents();
    frmBlack.picKontrolle.SetVisible(false);
    frmHaupt.checkTurbo.SetValue(rt::vbUnchecked);
    frmBlack.Hide();
    if (frmHaupt.FigurenOnTop.Value() == rt::vbChecked) FensterImVordergrund(FigurenFensterHandle, true);
    rt::DoEvents();
    if (OptionAn(formOptionen.checkMausKeyboardAus)) win::CurrentInputLock().Unlock();
    TurboModus = false;
    ShowModusTurbo = {};
}

void Modul_Global::ShowModusTurboZuruecknehmen() {
    // Unticking runs the box's click, which clears TurboModus.
    if (ShowModusTurbo.Angehakt && frmHaupt.checkTurbo.Value() != rt::vbUnchecked)
        frmHaupt.checkTurbo.SetValue(rt::vbUnchecked);
    if (ShowModusTurbo.Gesetzt && frmHaupt.checkTurbo.Value() == rt::vbUnchecked) TurboModus = false;
    ShowModusTurbo = {};
}
