#pragma once
// The global module: shared procedures every window uses.
#include <cstdint>
#include <string>
#include <vector>

namespace rt {
class TextBox;
}

namespace Modul_Global {

// ---- waiting ------------------------------------------------------------------------------
// Spins for `ms` milliseconds on Stoppuhr, processing window events six times per pass;
// at least one pass.
void Warte(double ms);

// ---- message table ------------------------------------------------------------------------
// Fills MessageTable from the language files <n>_Language.bin of the program folder.
void LoadMessages();

// ---- identity and data folders ------------------------------------------------------------
void ProgrammNamenSetzen();
// Sets and creates the data folders (Linux: TEMP -> win::TempFolder, PROGRAMDATA ->
// win::ProgramDataFolder, WINDIR -> win::ConfigFolder, documents -> win::DocumentsFolder)
// and copies missing sample folders from the program folder.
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
// Warns when the path lies in the program folder; returns it with umlauts spelled out.
std::string PfadPruefen(const std::string& Pfad);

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
// Rebuilds the recent-file menus from ZuletztGeoeffneteDateien.
void ZuletztGeoeffneteAktualisieren();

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

// ---- orderly exit ------------------------------------------------------------------------
// Closes the log, every device and driver library, empties the scratch and undo-restore
// folders, unloads the remaining windows and ends the program (rt::End).
[[noreturn]] void ProgrammBeenden();

} // namespace Modul_Global
