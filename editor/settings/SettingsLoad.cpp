// The load pass: the whole settings file into globals and window controls, at start-up and
// when the options dialog imports a settings file. Before its first section it checks the
// file's version (offering to start over with a fresh file), sets the fixed sizes of the
// timeline and outputs and creates the per-track tables.
#include "editor/settings/SettingsFile.h"
#include "editor/settings/SettingsPass.h"

#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/core/Modul_Global.h"
#include "editor/live/TrackEvents.h"
#include "editor/options/OptionsLock.h"
#include "editor/options/formOptionen.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/App.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Runtime.h"
#include "platform/vb/FileSystem.h"
#include "platform/win/Shell.h"

bool DMXAktiv = false;

namespace Einstellungsdatei {
namespace {

// Set by Yes to text 576: the pass's later failures go by without a message.
bool fehlerUebergehen = false;

std::string Meldungstext(int n) { return MessageTable(Sprache, n); }

// A step heading of the pass in the debug log.
void Ueberschrift(const std::string& Text) {
    rt::ResumeNext([&] { WriteTimedLogLine(Text, 19); });
}

} // namespace

std::string Index(long a) { return "(" + std::to_string(a) + ")"; }
std::string Index(long a, long b) { return "(" + std::to_string(a) + "," + std::to_string(b) + ")"; }
std::string Index(long a, long b, long c) {
    return "(" + std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + ")";
}

void Anweisung(const std::function<void()>& Schritt) {
    const auto fehler = rt::Guard(Schritt);
    if (!fehler) return;
    rt::Err().Set(*fehler);
    if (fehler->Number() == vb::ErrPathNotFound) {
        rt::ResumeNext([] { frmHaupt.lstDir.SetPath(rt::App.Path()); });
        return;
    }
    if (fehlerUebergehen) return;
    frmStartFenster.HideForMessage();
    rt::MsgBox(Meldungstext(779) + frmHaupt.IniLadenErfolg, rt::vbOKOnly);
    const int antwort = rt::MsgBox(Meldungstext(576), rt::vbYesNoCancel | rt::vbDefaultButton2);
    if (antwort == rt::vbCancel) rt::End();
    if (antwort != rt::vbYes) return;
    fehlerUebergehen = true;
    if (rt::MsgBox(Meldungstext(576), rt::vbYesNo | rt::vbDefaultButton2) != rt::vbYes) return;
    rt::ResumeNext([] { vb::Kill(IniDatei); });
    rt::DoEvents();
    rt::End();
}

} // namespace Einstellungsdatei

using namespace Einstellungsdatei;

namespace {

// The offer made for a settings file of an older version. False: the pass ends here. After a
// wrong options password the program runs on with its start-up values, and the file, of which
// nothing was loaded, is kept from every write of this run.
bool VeralteteDateiAnbieten() {
    frmStartFenster.HideForMessage();
    Modul_Global::FensterImVordergrund(frmStartFenster.hWnd(), false);
    if (rt::MsgBox(Meldungstext(1193), rt::vbYesNo | rt::vbDefaultButton2) == rt::vbYes) {
        // The installation's file goes, also during an import; the restart program starts
        // this program again, which then finds no settings file.
        rt::ResumeNext([] { vb::Kill(IniDatei); });
        Modul_Global::Warte(500);
        rt::DoEvents();
        frmHaupt.IniFileReset = true;
        win::StartProgram(Modul_Global::DateiImProgrammordner("Quenrik"));
        frmHaupt.Unload();
        return false;
    }
    if (rt::MsgBox(Meldungstext(1194), rt::vbYesNo) == rt::vbYes) {
        INI_Schreiben_Lesen::IniWriteSingle("IniVersion", "Version", 30, IniQuellDatei);
        formOptionen.cmdResetFensterpositionen_Click();
    }
    rt::MsgBox(Meldungstext(1195), rt::vbOKOnly);
    if (OptionenPasswort != kKeinOptionenPasswort) {
        const std::string eingabe = rt::PasswordBox("Enter password", "Password");
        if (!OptionenPasswortStimmt(eingabe, OptionenPasswort)) {
            rt::MsgBox("meep...", rt::vbOKOnly);
            // Nothing of the file was loaded: no save of this run may write over it.
            INI_Schreiben_Lesen::HauptdateiSchuetzen(true);
            return false;
        }
    }
    formOptionen.Show();
    return true;
}

} // namespace

void FrmHaupt::IniLaden() {
    fehlerUebergehen = false;
    Anweisung([] { DMXAktiv = true; });
    // The lock's value never reaches the log (the settings routines hide it).
    Anweisung([] { OptionenPasswort = LeseText("Optionen", "opener", OptionenPasswort); });
    Anweisung([this] { IniVersion = vb::CInt(LeseZahl("IniVersion", "Version", 0)); });
    bool weiter = true;
    Anweisung([&] {
        if (IniVersion < 30 && IniDateiVorhanden) weiter = VeralteteDateiAnbieten();
    });
    if (!weiter) return;
    // The pass reads the settings through: what the program holds may be saved again.
    INI_Schreiben_Lesen::HauptdateiSchuetzen(false);

    Anweisung([this] { IniLadenErfolg = "Ini Version gelesen"; });
    Anweisung([] { formOptionen.checkInitUlbor(1).SetVisible(false); });
    Anweisung([] { SpurenProAusgabe = 57; });
    Anweisung([] {
        SpurAnzahl = 912;
        Modul_Global::SpurenDimensionieren();
    });
    Anweisung([this] {
        MaxPunktzahl = INI_Schreiben_Lesen::IniGetLong("MaxValues", "MaxPunktzahl", 1000, IniQuellDatei);
        if (MaxPunktzahl > 50000) MaxPunktzahl = 10000;
    });
    TasteLoesenLaden();

    Ueberschrift("*******Optionen 0 (Texte und sms) Laden");
    TextSmsOptionenLaden();
    Ueberschrift("*******Optionen 3 (Midi, Printer, Keybord...) Laden");
    MidiOptionenLaden();
    Ueberschrift("*******Optionen 6 (Optimierung)Laden");
    OptimierungLaden();
    Ueberschrift("*******Optionen Hardware Laden");
    HardwareLaden();
    Ueberschrift("Ausgabeoptionen FormOptionen laden");
    AusgabeZonenLaden();
    GeometrieLaden();
    Ueberschrift("*******frmHaupt Fenster Settings Laden");
    HauptfensterEinstellungenLaden();
    Ueberschrift("*******Settings fuer Form Ausgabe    Laden");
    Anweisung([this] { SimSettingsLaden(); });
    FarbachseLaden();
    Ueberschrift("*******EFFECTS Fenster Settings Laden");
    EffektfensterEinstellungenLaden();
    Ueberschrift("*******Optionen_SonstigeSettings; LADEN");
    Anweisung([] { SprachEinstellungLaden(); });

    Anweisung([this] { BesetztAbwarten(); });
    Anweisung([this] { ComboDeviceNr_Click(); });
    Anweisung([this] { Dimensionieren(); });

    Ueberschrift("*******AllgemeineEinstellungen (werden immer gespeichert) Laden");
    AllgemeineEinstellungenLaden();
    Ueberschrift("*******DMX Fenster Settings Laden");
    DmxFensterEinstellungenLaden();
    Ueberschrift("*******Optionen 5 (DMX) laden");
    DmxOptionenLaden();
}
