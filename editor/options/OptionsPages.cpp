// The options window itself: the page switch, its load and unload, the two closing commands,
// "Apply" of the skin colours and the options password.
#include "editor/options/formOptionen.h"

#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ProgressWindow.h"
#include "editor/options/OptionsLock.h"
#include "editor/output/ColourCurves.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/Runtime.h"

int64_t OptionenFensterHandle = 0;
bool StartDialogAktiv = false;

namespace {

constexpr int kOptionenSeiten[] = {0, 1, 3, 4, 5, 6, 7, 8, 9, 10};

bool IstOptionenSeite(int Index) {
    for (int s : kOptionenSeiten)
        if (s == Index) return true;
    return false;
}

void OptionenLogZeile(const std::string& Text) {
    if (LogDateiNr != 0) WriteTimedLogLine(Text, 19);
}

// Sets a push-button box back up; its own flag turns away the click this raises.
void Hochsetzen(rt::CheckBox& Knopf) { Knopf.SetValue(rt::vbUnchecked); }

// Runs `body` with the button's re-entry flag held; a second click meanwhile returns.
template <class F>
void MitSperre(bool& Flag, F&& body) {
    if (Flag) return;
    Flag = true;
    try {
        body();
    } catch (...) {
        Flag = false;
        throw;
    }
    Flag = false;
}

} // namespace

int FormOptionen::SichtbareSeite() {
    for (int s : kOptionenSeiten)
        if (RahmenOptionen(s).Visible()) return s;
    return -1;
}

void FormOptionen::cmdOptionen_Click(int Index) {
    // A page number without a frame (such as 2) switches nothing.
    if (!IstOptionenSeite(Index)) return;
    MitSperre(seiteBesetzt_, [&] {
        rt::ErrorTrap trap("cmdOptionen_Click", "formOptionen");
        trap.Short(" in formOptionen, cmdOptionen_Click");
        trap.Step([&] { cmdClose.SetVisible(Index != 1); });
        for (int s : kOptionenSeiten) {
            trap.Step([&] { cmdOptionen(s).SetFontBold(false); });
            trap.Step([&] { RahmenOptionen(s).SetVisible(false); });
            trap.Step([&] { cmdOptionen(s).SetValue(rt::vbUnchecked); });
        }
        trap.Step([&] { RahmenOptionen(Index).SetVisible(true); });
        trap.Step([&] { cmdOptionen(Index).SetFontBold(true); });
    });
}

void FormOptionen::Form_Load() {
    OptionenFensterHandle = hWnd();
    if (WindowProgAktiv) Modul_Global::Init_WindowProg(OptionenFensterHandle, "formOptionen");
    OptionenLogZeile("frmOptionen " + std::string(61, '*') + "frm_Load Aufgerufen");
    BeschrifteOptionenButtons();
    // A placement being saved or restored needs the window's texts only.
    if (FensterpositionAktiv) return;
    rt::DoEvents();
    if (Width() < 17220) SetWidth(17220);
    if (Height() < 11145) SetHeight(11145);
    for (int i = 1; i <= 15; ++i) lstHardware(i).SetWidth(lstHardware(0).Width());
    BeschrifteOptionenButtons();
    for (int k = 0; k <= 2; ++k) picKennlinie(k).Scale(-1, 256, 256, -1);
    for (int k = 0; k <= 1; ++k) picAudienceZone(k).Scale(-32768, 32767, 32767, -32768);
    PicAusgabeVerzerrung.Scale(-5000, 70535, 70535, -5000);
    bool sichtbar = false;
    for (int s : {0, 1, 3, 4, 5, 6, 7, 8}) sichtbar = sichtbar || RahmenOptionen(s).Visible();
    if (!sichtbar) RahmenOptionen(6).SetVisible(true);
    LstZeit.Clear();
    LstZeit.AddItem("Never");
    for (int h = 0; h <= 23; ++h) LstZeit.AddItem(std::to_string(h));
    LstZeit.SetListIndex(0);
    lstMin.Clear();
    for (int m = 0; m <= 59; ++m) lstMin.AddItem(std::to_string(m));
    lstMin.SetListIndex(0);
    SkinnAktualisieren();
    OptionenLogZeile("frmOptionen  " + std::string(61, '-') + " frm_Load Ausgefuehrt");
    rt::DoEvents();
}

void FormOptionen::Form_Unload(int& /*Cancel*/) {
    if (WindowProgAktiv) Modul_Global::Terminate_WindowProg(OptionenFensterHandle, "formOptionen");
    // A reset of the settings file must not get this window's placement back.
    if (!frmHaupt.IniFileReset) Fensterposition_Setzen::FensterpositionSpeichern(*this, "formOptionen");
}

namespace {

// What both closing commands do last: the main window back from behind the start dialogs,
// the figure window on top again when the user wants it so.
void HauptfensterZurueck(rt::ErrorTrap& trap) {
    trap.Step([] {
        if (StartDialogAktiv) frmHaupt.SetWindowState(rt::vbNormal);
    });
}

void FigurenfensterNachVorn(rt::ErrorTrap& trap) {
    trap.Step([] {
        if (frmHaupt.FigurenOnTop.Value() == rt::vbChecked) Modul_Global::FensterImVordergrund(FigurenFensterHandle, true);
    });
}

} // namespace

void FormOptionen::cmdClose_Click() {
    MitSperre(closeBesetzt_, [&] {
        rt::ErrorTrap trap("cmdClose_Click", "formOptionen");
        trap.Short(" in formOptionen, cmdClose_Click");
        trap.Step([] { Modul_Global::DissableForms(); });
        trap.Step([] { Modul_Global::MonitorWiederEinschalten(); });
        // A show playing on the timeline is stopped as its Stop button does. Without one there
        // is nothing to stop: that stop would switch off output the user runs by hand, hide
        // the simulation, empty every track and put the editor back on figure 0.
        trap.Step([] {
            if (TimelineSpielt) frmSequenzer.Anhalten__Click();
        });
        trap.Step([] { rt::DoEvents(); });
        trap.Step([] { Modul_Global::Warte(500); });
        trap.Step([&] { Command1.SetEnabled(false); });
        trap.Step([] { rt::Screen.SetMousePointer(rt::vbHourglass); });
        trap.Step([] { frmHaupt.INI_Speichern(); });
        trap.Step([] { rt::DoEvents(); });
        trap.Step([&] { Command1.SetEnabled(true); });
        trap.Step([] { rt::Screen.SetMousePointer(rt::vbDefault); });
        HauptfensterZurueck(trap);
        trap.Step([&] { Hide(); });
        trap.Step([] { rt::DoEvents(); });
        trap.Step([] { Modul_Global::EnableForms(); });
        FigurenfensterNachVorn(trap);
        trap.Step([&] { Hochsetzen(cmdClose); });
    });
}

void FormOptionen::Command1_Click() {
    MitSperre(command1Besetzt_, [&] {
        rt::ErrorTrap trap("Command1_Click", "formOptionen");
        trap.Short(" in formOptionen, Command1_Click");
        HauptfensterZurueck(trap);
        trap.Step([&] { Hide(); });
        FigurenfensterNachVorn(trap);
        trap.Step([&] { Hochsetzen(Command1); });
    });
}

void FormOptionen::cmdUebernehmen_Click() {
    MitSperre(uebernehmenBesetzt_, [&] {
        Modul_Global::SkinnAlleAktualisieren();
        RefreschOptionenSkinneinstellung();
        // Switching away and back redraws page 10 in the new colours.
        cmdOptionen_Click(4);
        rt::DoEvents();
        cmdOptionen_Click(10);
        rt::DoEvents();
        Hochsetzen(cmdUebernehmen);
    });
}

void FormOptionen::cmdPasswort_Click() {
    MitSperre(passwortBesetzt_, [&] {
        if (rt::MsgBox("If you set a pasword, yo will need it to open the options windows", rt::vbOKCancel) ==
            rt::vbOK) {
            // Cancel in the box gives an empty text, which becomes the password like any other.
            const std::string neu = rt::PasswordBox("Please enter your new password", "Password");
            OptionenPasswort = OptionenPasswortDigest(neu);
            INI_Schreiben_Lesen::IniWriteString("Optionen", "opener", OptionenPasswort, IniQuellDatei);
        }
        Hochsetzen(cmdPasswort);
    });
}
