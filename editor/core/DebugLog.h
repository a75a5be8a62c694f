#pragma once
// The debug log "Software_Bugsuche_und_Timing.log" in TempPfad: one line per start-up step,
// window load and settings read. A time-stamped line is the whole milliseconds since
// LogZeitBasis (measured with Stoppuhr), a run of blanks, then the text.
#include <string>
#include <string_view>

inline constexpr const char* kDebugLogName = "Software_Bugsuche_und_Timing.log";

// Takes LogZeitBasis from the main window's stopwatch, opens a new log `name` in TempPfad
// under a free file number (LogDateiNr) and routes platform diagnostics (PENDING notes,
// caught errors) into it. Raises the file error when the log cannot be opened.
// The open log is claimed for this run. With `onlyUnclaimed`, a log that another running copy
// of the program has claimed is left alone (nothing opens) and the result is false: two copies
// started at the same moment must not both write, and cut, one file.
bool OpenDebugLog(const std::string& name = kDebugLogName, bool onlyUnclaimed = false);
// Closes the log (nothing when it is not open) and stops the routing.
void CloseDebugLog();

// Whole milliseconds elapsed since LogZeitBasis, as decimal text.
std::string LogTimeStamp();
// Writes one line as it stands, straight to the file (a crash loses no logged line); raises
// error 52 when the log is not open. A line the file does not take (a full temporary folder)
// is dropped without an error; the first such failure is kept for DebugLogFehlerMelden.
void WriteLogLine(std::string_view text);
// Writes LogTimeStamp(), `blanks` blanks and the text as one line.
void WriteTimedLogLine(std::string_view text, int blanks);

// The error number of the first line the log could not write in this run, 0 when none.
int DebugLogSchreibfehler();
// Window thread: tells the user once per run, in the session's language, that the temporary
// folder takes no more (the folder, why, and what the program does without it). True when
// the box was shown now.
bool DebugLogFehlerMelden();
// The failure and its notice back to the start (the tests).
void DebugLogFehlerZuruecksetzen();
