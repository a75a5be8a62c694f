// The main window's buttons that open the other working windows (DMX desk, live, options,
// messages) and its switches (black screen, "Anim.", frame repeat), the test button that
// clips a frame, and the window's own activate and key events.
#include "editor/canvas/EditedFrame.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/dmx/DmxMacros.h"
#include "editor/dmx/frmDMX.h"
#include "editor/editing/KnopfFreigabe.h"
#include "editor/live/FocusedControlKeys.h"
#include "editor/live/KeyHandlers.h"
#include "editor/live/frmLive.h"
#include "editor/options/OptionsLock.h"
#include "editor/options/formOptionen.h"
#include "editor/shell/frmHaupt.h"
#include "editor/text/FieldClipping.h"
#include "editor/text/frmSMS.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Strings.h"

#include <cmath>
#include <optional>
#include <string>

namespace {

constexpr int kSeiteAusgabe = 7;
constexpr long kFrameWiederholen = 395;
constexpr int kTextKeineGanzeZahl = 1894;

// An input-box answer as a 16-bit whole number; nothing for an empty answer, one that is no
// number, has a fraction or lies outside -32768 … 32767.
std::optional<int16_t> GanzeZahl16(const std::string& antwort) {
    if (vb::Trim(antwort).empty() || !vb::IsNumeric(antwort)) return std::nullopt;
    const double v = vb::CDbl(antwort);
    if (v != std::floor(v) || v < -32768 || v > 32767) return std::nullopt;
    return static_cast<int16_t>(v);
}

} // namespace

void FrmHaupt::cmdDMX_Click() {
    if (cmdDMXBesetzt) return;
    cmdDMXBesetzt = true;
    // Unticked however the handler ends: an error on the way must not leave it looking pressed.
    KnopfFreigabe frei(cmdDMX, cmdDMXBesetzt);
    Modul_Global::FensterImVordergrund(FigurenFensterHandle, false);
    frmDMX.SetWindowState(rt::vbNormal);
    frmDMX.Show();
    frmDMX.cmdHide.SetFocus();
    if (frmDMX.lstDMXMakro.ListCount() > AktuellesMakro) frmDMX.lstDMXMakro.SetListIndex(AktuellesMakro);
}

void FrmHaupt::cmdSMS_Click() {
    rt::ErrorTrap trap("cmdSMS_Click", "frmHaupt");
    trap.Short(" in frmHaupt cmdSMS_Click");
    trap.Step([] { frmSMS.Show(); });
}

void FrmHaupt::cmdLiveFenster_Click() {
    if (cmdLiveFensterBesetzt) return;
    cmdLiveFensterBesetzt = true;
    KnopfFreigabe frei(cmdLiveFenster, cmdLiveFensterBesetzt);
    frmLive.Show();
    if (frmLive.WindowState() == rt::vbMinimized) {
        frmLive.SetWindowState(rt::vbMaximized);
        Modul_Global::Warte(200);
    }
}

void FrmHaupt::cmdBlack_Click() {
    if (cmdBlackBesetzt) return;
    cmdBlackBesetzt = true;
    KnopfFreigabe frei(cmdBlack, cmdBlackBesetzt);
    Modul_Global::MonitorDunkelSchalten(false);
}

void FrmHaupt::Command2_Click() {
    if (Command2Besetzt) return;
    Command2Besetzt = true;
    KnopfFreigabe frei(Command2, Command2Besetzt);
    rt::DoEvents();
}

void FrmHaupt::Command2_MouseUp(int Button, int, float, float) {
    if (!OptionenSperreOeffnen()) return;
    Modul_Global::FensterImVordergrund(FigurenFensterHandle, false);
    if (Button == rt::vbRightButton) {
        formOptionen.cmdOptionen_Click(kSeiteAusgabe);
        formOptionen.Show();
    } else {
        formOptionen.Show();
        formOptionen.ComboDeviceNr_Change(0);
    }
}

void FrmHaupt::checkZeigeAktuellenFrameInFigureditor2_Click() {
    formOptionen.checkZeigeAktuellenFrameInFigureditor.SetValue(checkZeigeAktuellenFrameInFigureditor2.Value());
}

void FrmHaupt::CheckFrameRepeat_Click() {
    // While a figure's settings are shown the box only follows them.
    if (Besetzt) return;
    if (Figure* figur = BearbeiteteFigurOderNull()) figur->Params(kFrameWiederholen) = 1 - CheckFrameRepeat.Value();
}

void FrmHaupt::Command3_Click() {
    const struct {
        const char* frage;
        const char* vorgabe;
    } ecken[4] = {{"links unten x1", "-10000"}, {"liks unten y1", "-10000"}, {"rechts oben x2", "10000"}, {"rechts oben y2", "10000"}};
    int16_t wert[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        const auto zahl = GanzeZahl16(rt::InputBox(ecken[i].frage, "", ecken[i].vorgabe));
        if (!zahl) {
            rt::MsgBox(MessageTable(Sprache, kTextKeineGanzeZahl), rt::vbOKOnly);
            return;
        }
        wert[i] = *zahl;
    }
    Modul_Global::FrameInFieldCheck(Tracks(EditorSpur).Figur, Tracks(EditorSpur).Frame, wert[0], wert[1], wert[2], wert[3]);
}

void FrmHaupt::Form_Activate() { BildMalen(EditorSpur, false); }

namespace {

bool IstPfeiltaste(int KeyCode) { return KeyCode >= rt::vbKeyLeft && KeyCode <= rt::vbKeyDown; }

} // namespace

void FrmHaupt::Form_KeyDown(int& KeyCode, int Shift) {
    rt::Control* fokus = ActiveControl();
    if (TasteGehoertDemFokus(fokus, KeyCode, Shift)) return;
    // With nothing focused the user is on neither the canvas nor the list: the focus went with
    // a button that a job hid (Stop, which switching output off hides). Enter starts nothing.
    if (!fokus && KeyCode == rt::vbKeyReturn) return;
    Modul_Global::TasteGedrueckt(static_cast<int16_t>(KeyCode), 0);
    // The arrows browse the figure list once: the list does not step again by itself.
    if (fokus == &lstFiguren && IstPfeiltaste(KeyCode)) KeyCode = 0;
}

void FrmHaupt::Form_KeyUp(int& KeyCode, int Shift) {
    if (TasteGehoertDemFokus(ActiveControl(), KeyCode, Shift)) return;
    Modul_Global::TasteLosgelassen(static_cast<int16_t>(KeyCode), 0);
}
