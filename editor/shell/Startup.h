#pragma once
// Flags of the start-up and the shutdown, shared by every window.
#include "editor/playback/OutputClock.h"
#include <cstdint>
#include <string>

// The main window is closing: loading it again runs none of the start-up.
extern bool ProgrammWirdBeendet;
// The start-up (the main window's load event) is running.
extern bool ProgrammStartLaeuft;
// True from the start of the main window's load event to its end, however it ends: the
// global key handler then plays and starts nothing, so a key pressed for the language window
// or a question of the first start cannot start the show.
extern bool TastenWaehrendStartGesperrt;
// The beam simulation window hides itself while it is loaded (until the captioning phase).
extern bool SimulationsfensterVerbergen;
// A settings file exists; False on a first start.
extern bool IniDateiVorhanden;
// The switch of the update check; nothing sets it, so the check never runs.
extern bool UpdateCheckErlaubt;

// Loading the main window runs the start-up (the program). Tests of other parts clear it
// (editortest::EditorTest does) and get the main window as a plain window.
extern bool StartAblaufBeimLaden;

// A tryout program (one editor window on its own): the identity, data folders and texts as
// the start-up sets them, and a settings file of the program's own name (its window keeps its
// place there; the editor's settings stay untouched). The main window, should the tried
// window's code touch it, loads plain and hidden: the editor's start-up does not run.
void TryoutVorbereiten();

// True from the start of the main window's load event until it reaches its start file: a
// file a second start hands over meanwhile waits for that step, which opens it as its own.
extern bool StartDateiAbwarten;

// The language the settings file names (the first ticked of the ten), into Sprache. False,
// Sprache unchanged, when it names none.
bool SpracheAusEinstellungenLesen();

// The settings-file endings that make a command-line file the settings file (case matters).
inline constexpr const char* kIniEndung = ".Laser_ini";
inline constexpr const char* kIniEndungKlein = ".laser_ini";

// The log file a start writes while another instance runs: the running one keeps its own.
inline constexpr const char* kZweitstartLogName = "Software_Bugsuche_und_Timing_Zweitstart.log";

// The start file and settings file a command line names: every double quote removed; a path
// whose last 10 characters are exactly kIniEndung or kIniEndungKlein is the settings file.
struct Befehlszeile {
    std::string StartDatei;  // "" when the command line named a settings file
    std::string IniDatei;    // "" when the default settings file applies
};
Befehlszeile BefehlszeileAuswerten(const std::string& Command);

// ---- shared flags the main window's face reads and sets (their owners: playback, canvas,
// import tools, settings); reset with the start-up's flags ----------------------------------
// (LaserAn, laser output switched on, is the play loop's: editor/playback/OutputClock.h.)
// A drawing tool left the edited frame's path on a visible point: the next tool choice runs
// the path-end check first.
extern bool EndpunktcheckFaellig;
// The point-type dialog was cancelled.
extern bool StatusAbbruch;
// The general settings save has finished.
extern bool AllgemeineEinstellungenGespeichert;
// (The mouse cross's position, MausKreuzX/Y and MausKreuzNeu, is the canvas's:
// editor/canvas/CanvasMouse.h.)

// Back to the values of a fresh program (tests).
void ResetStartupGlobals();
