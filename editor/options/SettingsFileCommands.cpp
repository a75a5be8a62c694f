// The settings as a whole: export into a chosen file and import from one, copying one output's
// group of settings to another output, a fresh settings file and forgetting the window
// placements. The last two (and the import, when the user wants) restart the program through
// the restart program.
#include "editor/core/Globals.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/core/Modul_Global.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/options/formOptionen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/App.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Runtime.h"
#include "platform/vb/VbError.h"
#include "platform/vb/Paths.h"
#include "platform/vb/Strings.h"
#include "platform/win/Shell.h"

#include <cmath>
#include <filesystem>

namespace {

// The common dialog's error for Cancel (with CancelError on).
constexpr int kDialogAbgebrochen = 32755;

std::string IniDateiText(int n) { return MessageTable(Sprache, n); }

// The re-entry flag of one button, held for the whole command (also when it ends the program)
// so the click that setting the button back up raises is turned away.
class IniKnopfSperre {
public:
    explicit IniKnopfSperre(bool& flag) : flag_(flag), frei_(!flag) { flag_ = true; }
    ~IniKnopfSperre() {
        if (frei_) flag_ = false;
    }
    IniKnopfSperre(const IniKnopfSperre&) = delete;
    IniKnopfSperre& operator=(const IniKnopfSperre&) = delete;
    // False when the command is running already.
    bool Frei() const { return frei_; }

private:
    bool& flag_;
    bool frei_;
};

bool exportLaeuft = false, importLaeuft = false, neueIniLaeuft = false, fensterResetLaeuft = false;
bool kopierenLaeuft[3] = {false, false, false};

// IniQuellDatei points at the chosen file for one save or load only: afterwards every
// settings access goes to the main file again, however the save or load ended.
class IniQuelleAuf {
public:
    explicit IniQuelleAuf(const std::string& datei) { IniQuellDatei = datei; }
    ~IniQuelleAuf() { IniQuellDatei.clear(); }
    IniQuelleAuf(const IniQuelleAuf&) = delete;
    IniQuelleAuf& operator=(const IniQuelleAuf&) = delete;
};

// The chosen file, or "" when the dialog was cancelled. Cancel is told apart from a name: the
// dialog keeps a refused name filled in, which must not come back as a choice.
std::string IniDateiWaehlen(rt::CommonDialog& dlg, bool speichern, int titel, const std::string& name) {
    dlg.SetCancelError(true);
    dlg.SetInitDir(StartPfad(3));
    dlg.SetFileName(name);
    dlg.SetFilter("*.Laser_ini|*.Laser_ini|*.ini|*.ini");
    dlg.SetDialogTitle(IniDateiText(titel));
    const auto fehler = rt::Guard([&] {
        if (speichern)
            dlg.ShowSave();
        else
            dlg.ShowOpen();
    });
    if (!fehler) return dlg.FileName();
    if (fehler->Number() == kDialogAbgebrochen) return {};
    throw *fehler;
}

// Starts the restart program beside this program (no arguments) and unloads the main window,
// which ends this run through its normal shutdown.
void IniNeustartQuenrik(bool Melden) {
    bool gestartet = false;
    rt::ResumeNext([&] { gestartet = win::StartProgram(Modul_Global::DateiImProgrammordner("Quenrik")); });
    // The user must start the program again by hand: say so before it ends.
    if (!gestartet && Melden) rt::MsgBox(IniDateiText(1957), rt::vbOKOnly | rt::vbExclamation);
    rt::DoEvents();
    frmHaupt.Unload();
}

// The answer of the copy's input box as a target output 0 … 15; -1 for anything else (an
// empty answer, a number out of range, a fraction, letters): such an answer changes nothing.
int KopierZielAusAntwort(const std::string& antwort) {
    const std::string t = vb::Trim(antwort);
    if (t.empty() || t.size() > 3) return -1;
    for (char ch : t)
        if (ch < '0' || ch > '9') return -1;
    const int n = std::stoi(t);
    return n >= 1 && n <= 16 ? n - 1 : -1;
}

void GeometrieKopieren(int von, int nach) {
    Geometriekorrektur(nach) = Geometriekorrektur(von);
    VerzerrungsVerschiebung(nach) = VerzerrungsVerschiebung(von);
}

void OptimierungKopieren(int von, int nach) {
    for (ProAusgabe* t : {&OldPointColorCount, &NewPointColorCount, &MaxStreckenLaenge, &AdCornerPoints,
                          &MaxStreckenLaengeGeblankt, &MaxSoftColorAbstand, &MaxTextAbstand, &MinimumFrameStartPunkte,
                          &MinimumFrameEndPunkte})
        (*t)(nach) = (*t)(von);
    PPS(nach) = PPS(von);
    for (int c = 0; c <= 2; ++c) Blankshift(nach, c) = Blankshift(von, c);
    GoMitte(nach) = GoMitte(von);
    NoPointStyle(nach) = NoPointStyle(von);
    for (int k = 0; k <= 3; ++k) NoPointValue(nach, k) = NoPointValue(von, k);
}

void FarbeKopieren(int von, int nach) {
    for (int c = 0; c <= 2; ++c)
        for (ProAusgabeByte* t : {kKanalMin[c], kKanalMitte[c], kKanalPosition[c], kKanalMax[c]}) (*t)(nach) = (*t)(von);
    NoPointStyle(nach) = NoPointStyle(von);
    for (int k = 0; k <= 3; ++k) NoPointValue(nach, k) = NoPointValue(von, k);
    MaximalCYMPower(nach) = MaximalCYMPower(von);
    for (ProAusgabe* t : {&AudienceHelligkeit0, &AudienceHelligkeit1, &BeamHelligkeit, &UebergangsBreite})
        (*t)(nach) = (*t)(von);
    for (int ecke = 0; ecke <= 1; ++ecke)
        for (int achse = 0; achse <= 1; ++achse) {
            AudienceZone0(nach, ecke, achse) = AudienceZone0(von, ecke, achse);
            AudienceZone1(nach, ecke, achse) = AudienceZone1(von, ecke, achse);
        }
    for (int c = 0; c <= 2; ++c) TTL_Gesetzt(nach, c) = TTL_Gesetzt(von, c);
}

// Deletes exactly that file (no wildcard matching: a name holding "*" or "?" must not take
// other files with it). A missing file is no error; one that stays raises error 75.
void IniDateiEntfernen(const std::string& datei) {
    std::error_code fehler;
    const std::filesystem::path p = vb::NativePath(datei);
    if (!std::filesystem::exists(p, fehler)) return;
    if (!std::filesystem::remove(p, fehler) || fehler) throw vb::VbError(vb::ErrPathFileAccess);
}

} // namespace

void FormOptionen::cmdExportINI_Click() {
    IniKnopfSperre sperre(exportLaeuft);
    if (!sperre.Frei()) return;
    rt::ErrorTrap trap("cmdExportIni_click", "formOptionen");
    trap.Short(" in formOptionen, cmdExportIni_click");
    std::string pfad, vorschlag;
    for (;;) {
        if (!trap.Step([&] { pfad = IniDateiWaehlen(dlgDatei, true, 829, vorschlag); })) return;
        if (pfad.empty()) {
            cmdExportINI.SetValue(rt::vbUnchecked);
            return;
        }
        std::string geprueft;
        if (!trap.Step([&] { geprueft = Modul_Global::PfadPruefen(pfad); })) return;
        if (geprueft == pfad) break;
        // The respelt name is not taken silently: the user sees the refused one again.
        if (!trap.Step([] { rt::MsgBox(IniDateiText(813), rt::vbOKOnly); })) return;
        vorschlag = pfad;
    }
    // The file holds exactly what the full save writes, nothing of an older file.
    if (!trap.Step([&] { IniDateiEntfernen(pfad); })) return;
    if (!trap.Step([&] { Command1.SetEnabled(false); })) return;
    if (!trap.Step([] { rt::Screen.SetMousePointer(rt::vbHourglass); })) return;
    if (!trap.Step([&] { StartPfad(3) = Modul_Global::OrdnerVonPfad(pfad); })) return;
    {
        IniQuelleAuf quelle(pfad);
        if (!trap.Step([] { frmHaupt.INI_Speichern(); })) return;
    }
    if (!trap.Step([] { rt::DoEvents(); })) return;
    if (!trap.Step([&] { Command1.SetEnabled(true); })) return;
    if (!trap.Step([] { rt::Screen.SetMousePointer(rt::vbDefault); })) return;
    if (!trap.Step([&] { Hide(); })) return;
    trap.Step([&] { cmdExportINI.SetValue(rt::vbUnchecked); });
}

void FormOptionen::cmdImportINI_Click() {
    IniKnopfSperre sperre(importLaeuft);
    if (!sperre.Frei()) return;
    const std::string datei = IniDateiWaehlen(dlgDatei, false, 830, "");
    if (datei.empty()) {
        cmdImportINI.SetValue(rt::vbUnchecked);
        return;
    }
    StartPfad(3) = Modul_Global::OrdnerVonPfad(datei);
    {
        IniQuelleAuf quelle(datei);
        if (rt::MsgBox(IniDateiText(823), rt::vbOKCancel | rt::vbDefaultButton2) == rt::vbCancel) {
            cmdImportINI.SetValue(rt::vbUnchecked);
            return;
        }
        frmHaupt.IniLaden();
        rt::DoEvents();
    }
    // The pages show the imported values; "Save Settings" makes them the main settings.
    ComboDeviceNr_Click(1);
    cmdClose_Click();
    if (rt::MsgBox(IniDateiText(824), rt::vbYesNo | rt::vbDefaultButton2) == rt::vbYes) {
        IniNeustartQuenrik(true);
        return;
    }
    cmdImportINI.SetValue(rt::vbUnchecked);
}

void FormOptionen::cmdCopySettings_Click(int Index) {
    if (Index < 0 || Index > 2) return;
    IniKnopfSperre sperre(kopierenLaeuft[Index]);
    if (!sperre.Frei()) return;
    rt::CheckBox& knopf = cmdCopySettings(Index);
    const int quelle = ComboDeviceNr(0).ListIndex();
    // No output chosen: there is nothing to copy from.
    if (!AusgabewegGueltig(quelle)) {
        knopf.SetValue(rt::vbUnchecked);
        return;
    }
    HardwareNr = static_cast<int16_t>(quelle);
    const int ziel = KopierZielAusAntwort(rt::InputBox(IniDateiText(1049), "", ""));
    if (ziel < 0) {
        knopf.SetValue(rt::vbUnchecked);
        return;
    }
    if (Index == 0) GeometrieKopieren(quelle, ziel);
    if (Index == 1) OptimierungKopieren(quelle, ziel);
    if (Index == 2) {
        FarbkorrekturBesetzt = true;
        FarbeKopieren(quelle, ziel);
        // The pages show the target while the lock keeps the sliders from storing anything.
        ComboDeviceNr(0).SetListIndex(ziel);
        rt::DoEvents();
        HardwareNr = static_cast<int16_t>(ziel);
        for (int c = 0; c <= 2; ++c) {
            const double mn = (*kKanalMin[c])(ziel), mx = (*kKanalMax[c])(ziel);
            if (TTL_Gesetzt(ziel, c) == 1) {
                Steigung(ziel, c) = 255;
                Offset(ziel, c) = 0;
            } else {
                Steigung(ziel, c) = (mx - mn) / 255.0;
                Offset(ziel, c) = mn;
            }
        }
        Modul_Global::Warte(100);
        for (int c = 0; c <= 2; ++c)
            if (scrMax(c).Value() == 0) Steigung(ziel, c) = 0;
        // The lock is let go before the curves are rebuilt: held, the rebuild would be dropped
        // and the target kept its old curves and colour table (the page refresh above lets it
        // go as well; this does not rely on it).
        FarbkorrekturBesetzt = false;
        FarbenKorrigieren(static_cast<int16_t>(ziel));
        Modul_Global::Warte(100);
    }
    ComboDeviceNr(0).SetListIndex(ziel);
    knopf.SetValue(rt::vbUnchecked);
}

void FormOptionen::cmdNewIni_Click() {
    IniKnopfSperre sperre(neueIniLaeuft);
    if (!sperre.Frei()) return;
    Antwortdbl = rt::MsgBox(IniDateiText(576), rt::vbYesNo | rt::vbDefaultButton2);
    if (Antwortdbl == rt::vbNo) {
        cmdNewIni.SetValue(rt::vbUnchecked);
        return;
    }
    // Every step is passed over on an error: the program ends in any case.
    rt::ResumeNext([] { IniDateiEntfernen(IniDatei); });
    rt::ResumeNext([] { Modul_Global::Warte(500); });
    rt::ResumeNext([] { rt::DoEvents(); });
    frmHaupt.IniFileReset = true;
    IniNeustartQuenrik(true);
}

void FormOptionen::cmdResetFensterpositionen_Click() {
    IniKnopfSperre sperre(fensterResetLaeuft);
    if (!sperre.Frei()) return;
    if (rt::MsgBox(IniDateiText(1196), rt::vbOKCancel | rt::vbDefaultButton2) == rt::vbCancel) {
        cmdResetFensterpositionen.SetValue(rt::vbUnchecked);
        return;
    }
    INI_Schreiben_Lesen::IniDeleteSection("Fensterposition", IniDatei);
    Modul_Global::Warte(100);
    INI_Schreiben_Lesen::IniWriteSingle("FigurenOnTop", "figurenOnTop", 1.0f, IniDatei);
    frmHaupt.IniFileReset = true;
    rt::DoEvents();
    IniNeustartQuenrik(true);
}
