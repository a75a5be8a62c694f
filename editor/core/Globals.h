#pragma once
// Global data of the shared services: texts, settings files, data folders, identity, debug
// log, locale and key labels. Declared once here; ResetCoreGlobals() puts them back to the
// state of a fresh program (tests).
//
// Paths keep the system's conventions (absolute, ending in a separator) but are built with
// "/" on Linux; stored paths with backslashes are accepted everywhere they are used.
#include "editor/core/MessageTexts.h"
#include "editor/core/xTimer.h"
#include "platform/vb/VBArray.h"

#include <cstdint>
#include <string>

// ---- message table ----------------------------------------------------------------------
// Texts by language (0 … 9) and number (0 … 2000); filled by Modul_Global::LoadMessages.
extern MessageTexts MessageTable;
// The current language, 0 … 9 (1 until the settings or the first start choose one).
extern uint8_t Sprache;

// ---- stopwatch ---------------------------------------------------------------------------
// Never started: a reading is the performance counter's time in milliseconds.
extern xTimer Stoppuhr;

// ---- settings files ----------------------------------------------------------------------
extern std::string IniDatei;       // the main settings file (full path)
extern std::string IniQuellDatei;  // file most settings calls pass; "" means IniDatei

// ---- debug log ---------------------------------------------------------------------------
extern int LogDateiNr;       // file number of the open debug log, 0 while closed
extern double LogZeitBasis;  // stopwatch reading that log time stamps count from

// ---- identity ----------------------------------------------------------------------------
extern std::string ProgrammVersion;
extern std::string ProgrammName;
extern std::string ProgrammOrdnerName;
extern std::string ShowDateiKopf;
// The support contact shown in some messages: kSupportAdresseStandard unless the site file
// (kSiteDatei in the program folder, section "Identitaet", key "SupportAdresse") names one.
extern std::string SupportAdresse;
inline constexpr const char* kSupportAdresseStandard = "support@example.invalid";
inline constexpr const char* kSiteDatei = "Korvandale_Site.ini";
// The product's web address: kHomepageAdresseStandard unless the site file names one (key
// "HomepageAdresse"); the start-up reads it.
extern std::string HomepageAdresse;
inline constexpr const char* kHomepageAdresseStandard = "https://example.invalid/";

// ---- data folders (each ends in a separator) --------------------------------------------
extern std::string TempPfad;
extern std::string WindowsPfad;
extern std::string IniStandardPfad;
extern std::string ProgrammDataPfad;
extern std::string UserDataPfad;

// ---- locale and keys ---------------------------------------------------------------------
extern std::string Dezimaltrennzeichen;  // "," or "."
extern vb::VBArray<std::string> TastenNamen;  // display label per key code 0 … 300

// ---- windows -----------------------------------------------------------------------------
// True while a window placement is saved or restored: load events return at once.
extern bool FensterpositionAktiv;
// Recently opened shows, live shows and playlists (0 … 9, newest first; " " = empty slot).
extern vb::VBArray<std::string> ZuletztGeoeffneteDateien;

// ---- device output: values of other windows the DAC routines read ------------------------
// The current skin's background colour (the options' output labels of closed devices).
extern int32_t SkinHintergrundFarbe;

// ---- window services: wheel, middle button, second instance ------------------------------
// Set by the main window's load event; windows subclass themselves only while it is True.
extern bool WindowProgAktiv;
// The main window's handle, stored by its load event.
extern int64_t HauptFensterHandle;
// The installed mouse hook (0: none).
extern int64_t MausHookHandle;
// The decoded fields of the last wheel message: notches, key flags, screen x and y.
extern int32_t MausRadStufen;
extern int32_t MausRadTasten;
extern int32_t MausRadX;
extern int32_t MausRadY;

// ---- progress window and window locking ------------------------------------------------
extern int64_t FortschrittFensterHandle;  // stored by the progress window's load event
// Set by a job that can be cancelled before its first progress call; cleared on hiding.
extern bool FortschrittAbbruchMoeglich;
// Set when the user confirms the cancel question; the job polls it. Cleared on hiding.
extern bool FortschrittAbgebrochen;
// The figure icon window's handle (0 until its load event stores it).
extern int64_t FigurenFensterHandle;

// Back to the start values of the two groups above; stops listening for a second instance
// and forgets the subclassed windows.
void ResetWindowServices();

// Back to the values of a fresh program; closes the debug log when it is open.
void ResetCoreGlobals();
