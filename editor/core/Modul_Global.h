#pragma once
// The global module: shared procedures every window uses.
#include "editor/shell/MausRad_Modul.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {
class TextBox;
struct WheelEvent;
}

namespace Modul_Global {

// ---- waiting ------------------------------------------------------------------------------
// Waits `ms` milliseconds on Stoppuhr, processing window events six times per pass; at
// least one pass. Between passes the program sleeps until the next event or the end of the
// wait; on the tests' virtual clock the passes follow one another at once.
void Warte(double ms);
// Show mode on: TurboModus, and as the options ask the black window, the readiness strip, the
// monitor's power-save and, when EingabeSperren, the input lock.
void MonitorDunkelSchalten(bool EingabeSperren);
// Show mode off, whatever was done on entry: monitor on, black window hidden, Turbo off.
void MonitorWiederEinschalten();
// Show mode left another way (the black window hidden by the timeline's stop): takes back the
// tick show mode gave the "Turbo" box and the turbo it switched on, unless the box says turbo.
void ShowModusTurboZuruecknehmen();
// Registers (or with Deregistrieren unregisters) a library file with the system's
// registration tool, quietly with Still; started without a shell and not waited for. A
// missing file shows "Unable to locate file " with the path (critical icon).
void DllRegistrieren(const std::string& Pfad, bool Deregistrieren, bool Still);

// ---- message table ------------------------------------------------------------------------
// Fills MessageTable from the language files <n>_Language.bin of the program folder.
void LoadMessages();

// ---- identity and data folders ------------------------------------------------------------
void ProgrammNamenSetzen();
// Sets and creates the data folders (Linux: TEMP -> win::TempFolder, PROGRAMDATA ->
// win::ProgramDataFolder, WINDIR -> win::ConfigFolder, documents -> win::DocumentsFolder)
// and copies missing sample folders from the program folder, and the default show information
// sheet when the program-data folder has none (the user's own default is never replaced).
void PfadeSetzen();
// Copies every sample folder again when the version recorded in the settings differs.
void NeueTestdateienKopieren();
// Creates every missing folder of `Pfad` (which ends in a separator).
void CheckPfad_MakePfad(const std::string& Pfad);
// Copies the plain files of one folder into another (both end in a separator); existing
// "LaserAn.dmx" and "LaserAus.dmx" in the target are kept.
void OrdnerDateienKopieren(const std::string& Quelle, const std::string& Ziel);
// The path of a shell folder (5: documents) without a trailing separator, or "".
std::string SpezialOrdnerPfad(int32_t Nummer);
bool DateiExistiert(const std::string& Pfad);
bool OrdnerExistiert(const std::string& Pfad);
// A file beside the program (the program folder, one separator between).
std::string DateiImProgrammordner(const std::string& Name);
// Warns when the path lies in the program folder; returns it with umlauts spelled out.
std::string PfadPruefen(const std::string& Pfad);
// Reads lines 0..Letzte of a path list (a line past the file's end reads as Fehlt), each
// through PfadPruefen, and hands them to Zeilen as (first, last, line): lines that read
// alike and follow each other (the same line repeated, the lines past the end) may come as
// one run. The line is valid during the
// call. True when a line was respelled and the list must be written again.
bool PfadListeLesen(const std::string& Datei, long Letzte, const std::string& Fehlt,
                    const std::function<void(long, long, std::string_view)>& Zeilen);

// One sample folder the program folder holds (names end in "/").
struct SampleFolder {
    const char* name;
    bool userData;  // into UserDataPfad, else ProgrammDataPfad
    const char* activity;
    std::vector<const char*> subFolders;
    bool filesWithSubFolder;  // the folder's own files are copied only with a missing sub-folder
};
// The sample folders in the order they are copied.
const std::vector<SampleFolder>& SampleFolders();
// The sample show of our own figures (with its key list) in UserDataPfad: the library's
// first folder on a first start.
inline constexpr const char* kBeispielShowOrdner = "Beispielshow/";
// The default show information sheet, shipped in the program folder and used from ProgrammDataPfad.
inline constexpr const char* kStandardShowInfo = "Standard.info";
// The default live show: a show folder (its figures, key list and live show) shipped in the
// program folder and used from UserDataPfad, where the start-up puts it when its file is missing.
inline constexpr const char* kDefaultLiveShowOrdner = "DefaultLiveShow/";
inline constexpr const char* kDefaultLiveShowDatei = "Default_Live_Show.live";

// ---- decimal separator, locale, keys ------------------------------------------------------
void CheckTrennzeichenFunktion();
std::string TrennzeichenCheck(const std::string& s);
std::string KommaZuPunkt(const std::string& s);
std::string PunktZuKomma(const std::string& s);
// The system locale's value of a Windows locale item (LCTYPE), "" for items we do not know.
std::string LocaleInfoLesen(int32_t LCTYPE);
std::string LocaleInfoText(int32_t LCTYPE);
// True for the key codes that may serve as trigger keys.
bool TasteZulaessig(int16_t KeyCode);

// ---- small helpers ------------------------------------------------------------------------
// Makes the window with that handle topmost or not (no window: nothing).
void FensterImVordergrund(int64_t hWnd, bool ImVordergrund);
// `Text` without the first occurrence of `Teil`; "" when `Teil` does not occur.
std::string AbschnittEntfernen(const std::string& Text, const std::string& Teil);
double FarbNummerAusRGB(double r, double g, double b);
// True (after a warning, selecting the text and focusing the box) when the box does not
// hold a whole number from Min to Max.
bool GanzzahlEingabePruefen(rt::TextBox& Textfeld, int16_t Min, int16_t Max);
// The path up to and including its last "\" or "/"; "" when it has none.
std::string OrdnerVonPfad(const std::string& Pfad);
// Rebuilds the recent-file menus from ZuletztGeoeffneteDateien: the timeline window's (when
// it is loaded), then the main window's.
void ZuletztGeoeffneteAktualisieren();
// Puts Pfad first in the recent-files list unless it is one of its ten entries already (exact
// comparison): the others move down, the last drops out, all ten are written to section
// "LastFiles" of IniQuellDatei and the menus rebuilt. True when the list changed.
bool ZuletztGeoeffneteEintragen(const std::string& Pfad);
// Takes entry Index (0 … 9) out: those behind it move up, entry 9 becomes " ", the ten are
// written and the menus rebuilt.
void ZuletztGeoeffneteEntfernen(int Index);

// ---- opening and closing the laser DACs (USB, JM and network families) ------------------
// Opens every closed device an output is bound to (nothing while frmHaupt.Simulation is on)
// and marks the output's options label red. A failed open leaves the device closed (-1)
// and its label unmarked.
void OpenDACDevices();
// Stops and closes every open device an output is bound to, once per device, and resets
// its label; with False the DMX output and input devices stay open.
void CloseDACDevices(bool AuchDmxGeraete);
// Opens the DMX output and input devices and sets the DMX mode of USB interfaces.
void OpenDMXDevices();

// ---- window services: wheel routing, middle button, second instance ----------------------
// The window system has no subclassing or hooks here: the runtime hands wheel and button
// input to the procedures below, and a second start reaches the first through a socket.
// Window messages and the key flags of a wheel message, in the system's numbering.
inline constexpr int32_t WM_LBUTTONDOWN = 513, WM_LBUTTONUP = 514;
inline constexpr int32_t WM_RBUTTONDOWN = 516, WM_RBUTTONUP = 517;
inline constexpr int32_t WM_MBUTTONDOWN = 519, WM_MBUTTONUP = 520;
inline constexpr int32_t WM_MOUSEWHEEL = 522;
inline constexpr int32_t MK_LBUTTON = 0x1, MK_RBUTTON = 0x2, MK_SHIFT = 0x4, MK_CONTROL = 0x8, MK_MBUTTON = 0x10;

// Wheel input over the window with that handle goes to WindowProg from now on (until
// Terminate_WindowProg or the window's next load); a plain debug-log line each.
void Init_WindowProg(int64_t hWnd, const std::string& Name);
void Terminate_WindowProg(int64_t hWnd, const std::string& Name);
// The shared window procedure: a wheel message is decoded into MausRadStufen, MausRadTasten,
// MausRadX and MausRadY and handed to MausRad_Modul::MausRadAuswerten; other messages are
// left alone. Returns 0.
int32_t WindowProg(int64_t hWnd, int32_t uMsg, int32_t wParam, int32_t lParam);
// The wheel message a subclassed window receives for a wheel input (its form's handle, the
// delta and key flags in wParam, the screen position in lParam); nullopt when the input's
// window is not subclassed.
std::optional<MausRad_Modul::Nachricht> MausRadNachricht(const rt::WheelEvent& e);

// The thread mouse hook's record: pointer in screen pixels and the receiving window.
struct MausHookDaten {
    int32_t x = 0, y = 0;
    int64_t hWnd = 0;
};
// Middle button down or up on the main window itself: the middle-button handlers. Returns 0.
int32_t MausHookProc(int32_t nCode, int32_t wParam, MausHookDaten& lParam);
// Installs the hook (MausHookHandle not 0) and removes it again.
void MausHookInstallieren();
void MausHookEntfernen();

// Makes this start the running instance that later starts hand their file to. False when
// another instance runs (App.PrevInstance is then True): hand the file over with
// AnLaufendeInstanzSenden. True also when no private socket can be made (no hand-over).
bool EinzigeInstanzStarten();
// Stops listening (removes the socket).
void EinzigeInstanzBeenden();
// The receiving side: kind 1 with the absolute path of an existing file sets
// frmHaupt.StartDatei and arms frmHaupt.tmrStartDatei with 1000 ms. False (nothing changed)
// for any other kind or path.
bool StartDateiEmpfangen(int32_t Art, const std::string& Pfad);
// The sending side: hands kind 1 and the file (made absolute) to the running instance.
// False with message 1044 when no instance runs. True otherwise: handed over, or refused
// with a message (path longer than win::kHandOverMaxBytes, 1950; not taken over, 1951);
// an empty Text hands over nothing. Other kinds send nothing and give False.
bool AnLaufendeInstanzSenden(int32_t Art, const std::string& Text);

// ---- relabelling --------------------------------------------------------------------------
// Relabels every window in the current language, creating windows not loaded yet (hidden).
// Returns at once while it runs already; a step that fails is skipped.
void BeschrifteAlles();

// ---- orderly exit ------------------------------------------------------------------------
// Closes the log, every device and driver library, empties the scratch and undo-restore
// folders, unloads the remaining windows and ends the program (rt::End).
[[noreturn]] void ProgrammBeenden();
// ---- skin ---------------------------------------------------------------------------------
// Applies the skin to the main window, the sequencer, the effects, live, options, playlist,
// start-function and DMX windows, in this order.
void SkinnAlleAktualisieren();

} // namespace Modul_Global
