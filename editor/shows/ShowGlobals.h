#pragma once
// The show's own globals: its folder, its media file and kind, and its length.
#include <string>

// The show folder, with a trailing separator.
extern std::string ShowOrdner;
// The file name (no folder) of the show's music or video in the show folder; "No.mp3" when
// the show has none.
extern std::string SoundName;
// "wav" when the media file's name ends in "wav" or "WAV", else "mp3" (every other media).
extern std::string SoundTyp;
// The show's length in ms: the media length in seconds × 1000 (0 before a show is opened).
extern double ShowLaenge;

// The media of a show without music: a silent file in the program folder.
inline constexpr const char* kKeineMedienDatei = "No.mp3";

// The show name of a new show until its first save asks for one.
inline constexpr const char* kShowNichtVergeben = "NichtVergeben";

// The load-show command runs: the timeline's lane and ruler mouse handling waits.
extern bool ShowLadenMenueAktiv;

namespace Modul_Global {
// Loads the show ShowOrdner + ShowDateiName (callers set both first; Name is only tested for
// being empty, Ordner selects the figure library): the show file, its media (else the program
// folder's "No.mp3"), palette, event list and show information. Returns at once while a load
// runs. A file-access or path error is reported, clears frmSequenzer.Erfolg and
// PlaylistTitelStart and ends the load; other errors are passed over.
// A show whose media file is missing asks for another one once it is loaded: message 304,
// then the options window's show page, modal, with "Neue Audio Datei" blinking. A file chosen
// there is saved into the show and the whole show loads again; a user who declines (closes
// the window, cancels the choice, or fails the options lock) keeps the silent "No.mp3".
void ShowLaden(std::string& Name, std::string& Ordner);
// Saves the show as Ordner + Name: the show file, the recent-files entry, palette, event list
// and show information. An empty folder becomes the program folder, and a missing trailing
// separator is added to the caller's variable. Every file is written new and renamed over the
// old one; a file that fails is reported and saving goes on with the next.
void ShowSpeichern(std::string& Ordner, std::string& Name);
} // namespace Modul_Global

// Back to a program that has opened no show (tests).
void ResetShowGlobals();

// The show-from-ILDA command goes on: set at its start, cleared when the user cancels the
// media choice of the show creation.
extern bool ShowAusIldaWeiter;
// A show's media file was not found at its load; the new media command clears it when the
// user cancels the choice.
extern bool MedienDateiFehlt;
// The new media command chose a file: the show is to be loaded once more with it.
extern bool ShowNeuLaden;

namespace Modul_Global {
// A new show over a music or video file whose timeline plays one imported ILDA animation
// from key "1", spread over the show's length at a frame rate the user confirms.
void ShowAusIldaErstellen();
} // namespace Modul_Global
