// The options window's folders and start files: the start folders of the file dialogs, the
// play-list prefix, the automatic-load file, the default live show, the settings file's folder
// in the file manager and the listing of the data folders.
#include "editor/options/formOptionen.h"

#include "editor/core/Globals.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/core/Modul_Global.h"
#include "editor/live/LiveKeys.h"
#include "editor/live/frmZuordnung.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/vb/Strings.h"
#include "platform/win/Shell.h"

#include <string>

namespace {

constexpr const char* kAutoLoadAbschnitt = "AutoFileLoad";
constexpr const char* kAutoLoadSchluessel = "Show_Playlist_LiveShow";
// The automatic-load key's value for "no file".
constexpr const char* kKeineAutoLoadDatei = "xx";
constexpr int kAutoLoadFilter = 827;
constexpr int kAutoLoadTitel = 828;
constexpr int kFrageEinstellungenSpeichern = 1270;
// Our own: the file manager could not be started for the folder.
constexpr int kOrdnerNichtGeoeffnet = 1954;

bool PfadTrennerZeichen(char c) { return c == '\\' || c == '/'; }

// A folder with its trailing separator: the one the path uses already ("/" for our own
// paths, "\" for a path written with backslashes only).
std::string PfadMitEndtrenner(const std::string& Ordner) {
    if (!Ordner.empty() && PfadTrennerZeichen(Ordner.back())) return Ordner;
    const bool rueckwaerts = Ordner.find('\\') != std::string::npos && Ordner.find('/') == std::string::npos;
    return Ordner + (rueckwaerts ? "\\" : "/");
}

// A command button's run: a click while its flag is held does nothing; at the end the button
// is unchecked (its Click meets the held flag) and the flag cleared.
template <class F>
void PfadKnopfLauf(bool& Besetzt, rt::CheckBox& Knopf, F&& Rumpf) {
    if (Besetzt) return;
    Besetzt = true;
    try {
        Rumpf();
        Knopf.SetValue(rt::vbUnchecked);
    } catch (...) {
        Besetzt = false;
        throw;
    }
    Besetzt = false;
}

// The open dialog with a fresh file name: a cancelled dialog leaves the name as it was, so an
// empty name after it means nothing was chosen (and never an earlier command's file).
std::string PfadDateiWaehlen(rt::CommonDialog& Dialog, const std::string& Filter, const std::string& StartOrdner,
                             const std::string& Titel) {
    Dialog.SetFileName("");
    Dialog.SetFilter(Filter);
    Dialog.SetInitDir(StartOrdner);
    Dialog.SetDialogTitle(Titel);
    Dialog.ShowOpen();
    return Dialog.FileName();
}

} // namespace

void FormOptionen::PfadBefehleVerbinden() {
    cmdAutoLoad.Click = [this] { cmdAutoLoad_Click(); };
    cmdLoescheAutoloadDateiname.Click = [this] { cmdLoescheAutoloadDateiname_Click(); };
    cmdDefineDefaultLiveShow.Click = [this] { cmdDefineDefaultLiveShow_Click(); };
    cmdstartpfad.Click = [this](int Index) { cmdstartpfad_Click(Index); };
    lblStartPfad.Click = [this](int Index) { lblStartPfad_Click(Index); };
    Drive1.Change = [this] { Drive1_Change(); };
    Dir1.Change = [this] { Dir1_Change(); };
    cmdOpenPath.Click = [this] { cmdOpenPath_Click(); };
    cmdShowSoftwarePaths.Click = [this] { cmdShowSoftwarePaths_Click(); };
    cmdNewAudio.Click = [this] { cmdNewAudio_Click(); };
    cmdSaveOptionenShow.Click = [this] { cmdSaveOptionenShow_Click(); };
}

void FormOptionen::cmdAutoLoad_Click() {
    PfadKnopfLauf(autoLoadBesetzt_, cmdAutoLoad, [&] {
        rt::ErrorTrap trap("cmdAutoLoad_Click", "formOptionen");
        trap.Run([&] {
            const std::string datei = PfadDateiWaehlen(dlgDatei, MessageTable(Sprache, kAutoLoadFilter), StartPfad(6),
                                                       MessageTable(Sprache, kAutoLoadTitel));
            if (datei.empty()) return;
            INI_Schreiben_Lesen::IniWriteString(kAutoLoadAbschnitt, kAutoLoadSchluessel, datei, IniDatei);
        });
    });
}

void FormOptionen::cmdLoescheAutoloadDateiname_Click() {
    PfadKnopfLauf(autoLoadLoeschenBesetzt_, cmdLoescheAutoloadDateiname, [&] {
        rt::ErrorTrap trap("cmdLoescheAutoloadDateiname_Click", "formOptionen");
        trap.Run([] {
            INI_Schreiben_Lesen::IniWriteString(kAutoLoadAbschnitt, kAutoLoadSchluessel, kKeineAutoLoadDatei, IniDatei);
        });
    });
}

void FormOptionen::cmdDefineDefaultLiveShow_Click() {
    PfadKnopfLauf(defaultLiveShowBesetzt_, cmdDefineDefaultLiveShow, [&] {
        rt::ErrorTrap trap("cmdDefineDefaultLiveShow_Click", "formOptionen");
        trap.Run([&] {
            // The current value, a file path, is the dialog's start.
            const std::string datei = PfadDateiWaehlen(dlgDatei, "*.live|*.live", DefaultLiveShowPfad, MessageTable(Sprache, 1718));
            if (datei.empty()) return;
            DefaultLiveShowPfad = datei;
            // No keeps the new path in memory until the next settings save.
            if (rt::MsgBox(MessageTable(Sprache, kFrageEinstellungenSpeichern), rt::vbYesNo) == rt::vbYes) cmdClose_Click();
        });
    });
}

void FormOptionen::cmdstartpfad_Click(int Index) {
    PfadKnopfLauf(startPfadBesetzt_, cmdstartpfad(Index), [&] {
        rt::ErrorTrap trap("cmdstartpfad_Click", "formOptionen");
        std::string ordner;
        if (!trap.Run([&] {
                dlgDatei.SetFileName("");
                dlgDatei.SetFilter("");
                dlgDatei.SetInitDir("");
                dlgDatei.SetDialogTitle(MessageTable(Sprache, 1719));
                dlgDatei.ShowFolder();
                ordner = dlgDatei.FileName();
            }))
            return;
        if (ordner.empty()) return;
        // From here every error is passed over and the next step runs.
        rt::ResumeNext([&] { ordner = PfadMitEndtrenner(ordner); });
        if (Index == 2) {
            // The play-list prefix: its box (whose change handler takes it over), nothing written.
            rt::ResumeNext([&] { txtPlaylistPfadPrefix.SetText(ordner); });
            return;
        }
        rt::ResumeNext([&] { StartPfad(Index) = ordner; });
        rt::ResumeNext([&] { lblStartPfad(Index).SetCaption(ordner); });
        rt::ResumeNext([&] {
            INI_Schreiben_Lesen::IniWriteString("StandardPfade", "StartPfad" + std::to_string(Index) + ")", ordner,
                                                IniDatei);
        });
    });
}

void FormOptionen::lblStartPfad_Click(int Index) {
    rt::ErrorTrap trap("lblStartPfad_Click", "formOptionen");
    trap.Run([&] {
        const std::string frage = "Do you want to reset Path from " + StartPfad(Index) + " to " + UserDataPfad;
        if (rt::MsgBox(frage, rt::vbYesNo) != rt::vbYes) return;
        // Kept in memory; the next settings save stores the label's caption.
        StartPfad(Index) = UserDataPfad;
        lblStartPfad(Index).SetCaption(UserDataPfad);
    });
}

void FormOptionen::Drive1_Change() {
    if (OptionenRefreshAktiv) return;
    rt::ErrorTrap trap("Drive1_Change", "formOptionen");
    trap.Run([&] { Dir1.SetPath(Drive1.DriveRoot()); });
}

void FormOptionen::Dir1_Change() {
    if (OptionenRefreshAktiv) return;
    rt::ErrorTrap trap("Dir1_Change", "formOptionen");
    trap.Run([&] { txtPlaylistPfadPrefix.SetText(PfadMitEndtrenner(Dir1.Path())); });
}

void FormOptionen::cmdOpenPath_Click() {
    if (openPathBesetzt_) return;
    openPathBesetzt_ = true;
    rt::ErrorTrap trap("cmdOpenPath_Click", "formOptionen");
    trap.Run([&] {
        Modul_Global::Warte(200);
        cmdOpenPath.SetValue(rt::vbUnchecked);
    });
    openPathBesetzt_ = false;
    trap.Run([&] {
        // A settings file named without a folder opens as named.
        std::string ordner = Modul_Global::OrdnerVonPfad(IniDatei);
        if (ordner.empty()) ordner = IniDatei;
        // The folder goes to the opener as one argument, never through a shell; a relative one
        // starting with a dash must not read as an option of the opener.
        if (!ordner.empty() && ordner.front() == '-') ordner = "./" + ordner;
        if (!win::OpenDocument(ordner)) rt::MsgBox(MessageTable(Sprache, kOrdnerNichtGeoeffnet) + " " + ordner);
    });
}

void FormOptionen::cmdShowSoftwarePaths_Click() {
    PfadKnopfLauf(softwarePfadeBesetzt_, cmdShowSoftwarePaths, [&] {
        rt::ErrorTrap trap("cmdShowSoftwarePaths_Click", "formOptionen");
        trap.Run([] {
            FrmZuordnung& f = frmZuordnung;
            auto leer = [](int n) {
                for (int i = 0; i < n; ++i) frmZuordnung.Print();
            };
            f.Cls();
            f.Print();
            f.Print("    TempFilePath ==> " + TempPfad);
            f.Print("    ***** This if for UndoFiles and other temp Files");
            leer(5);
            f.Print("    Programm Data Path ==> " + ProgrammDataPfad);
            f.Print("    ***** This is for Standard IniFile, Signs, Test Pictures, DMX and MIDI- Mapings and other "
                    "Programm Data files");
            f.Print("    ***** and all files wich will be created and loaded from Laser Software (not from User!)");
            leer(5);
            f.Print("    Aktual using this ini Path ==> " + IniDatei);
            f.Print("    ***** This is the path to the ini file wich is used in this session");
            f.Print("    ");
            leer(5);
            f.Print("    UserDataPath ==> " + UserDataPfad);
            f.Print("    ***** This is standard pfad for saving and opening user files.");
            f.Print("    ***** Fix Figuren and QD_s_TestPicture are also in this folder.");
            f.Print("    ***** You will also find the Restored Undi Files in this Folder");
            f.Print("    ***** The User paths could be changed in Options ==> Other   settings");
            leer(4);
            f.Show(rt::vbModal);
        });
    });
}
