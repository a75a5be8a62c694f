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

// Back to a program that has opened no show (tests).
void ResetShowGlobals();
