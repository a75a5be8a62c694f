/*
 * Holds the storage and start values of the program-wide texts, paths, settings file names and
 * identity strings. ResetCoreGlobals assigns the same values again and then calls the reset
 * routines of the other modules. A start value changed in a definition has to change in the reset
 * too, or the state after a reset differs from that of a fresh program.
 */
#include "editor/core/Globals.h"
#include "editor/shell/Startup.h"

#include "editor/core/DebugLog.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/library/IldaGlobals.h"
#include "editor/media/MediaData.h"
#include "editor/shows/ShowGlobals.h"
#include "editor/text/frmZeichensatz.h"

MessageTexts MessageTable(MessageTexts::kLastLanguage, MessageTexts::kLastNumber);
uint8_t Sprache = 1;

xTimer Stoppuhr;

std::string IniDatei;
std::string IniQuellDatei;

int LogDateiNr = 0;
double LogZeitBasis = 0;

std::string ProgrammVersion;
std::string ProgrammName;
std::string ProgrammOrdnerName;
std::string ShowDateiKopf;
std::string SupportAdresse = kSupportAdresseStandard;
std::string HomepageAdresse = kHomepageAdresseStandard;

std::string TempPfad;
std::string WindowsPfad;
std::string IniStandardPfad;
std::string ProgrammDataPfad;
std::string UserDataPfad;

std::string Dezimaltrennzeichen = ".";
vb::VBArray<std::string> TastenNamen(0, 300);

bool FensterpositionAktiv = false;

namespace {
// The list marks a free slot by one blank, not by an empty string, so slots 0 to 9 are filled here
// for both the start and the reset.
vb::VBArray<std::string> EmptyRecentFiles() {
    vb::VBArray<std::string> table(0, 9);
    for (auto& slot : table) slot = " ";
    return table;
}
} // namespace

vb::VBArray<std::string> ZuletztGeoeffneteDateien = EmptyRecentFiles();

void ResetCoreGlobals() {
    // LogDateiNr gets no assignment of its own below; it is left to the closing of the log.
    CloseDebugLog();
    DebugLogFehlerZuruecksetzen();
    MessageTable.ReDim(MessageTexts::kLastLanguage, MessageTexts::kLastNumber);
    Sprache = 1;
    Stoppuhr = xTimer();
    IniDatei.clear();
    IniQuellDatei.clear();
    // Left on with IniDatei empty, the protection would still hold back a write without a file
    // argument, since "" then equals IniDatei.
    INI_Schreiben_Lesen::HauptdateiSchuetzen(false);
    LogZeitBasis = 0;
    ProgrammVersion.clear();
    ProgrammName.clear();
    ProgrammOrdnerName.clear();
    ShowDateiKopf.clear();
    SupportAdresse = kSupportAdresseStandard;
    HomepageAdresse = kHomepageAdresseStandard;
    TempPfad.clear();
    WindowsPfad.clear();
    IniStandardPfad.clear();
    ProgrammDataPfad.clear();
    UserDataPfad.clear();
    Dezimaltrennzeichen = ".";
    TastenNamen.ReDim(0, 300);
    FensterpositionAktiv = false;
    ZuletztGeoeffneteDateien = EmptyRecentFiles();
    ResetWindowServices();
    ResetStartupGlobals();
    ResetShowGlobals();
    ResetMediaData();
    ResetTextWindowSettings();
    ResetIldaGlobals();
}
