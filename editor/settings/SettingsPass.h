#pragma once
// The write queue of the full save pass (editor/settings/ only).
#include <string>
namespace Einstellungsdatei {

// Opens the queue for the pass's file (IniQuellDatei, else IniDatei).
void SpeicherlaufBeginnen();
// Applies the queued writes to the file as it is now and replaces it once. False: the file
// is as it was before the pass.
bool SpeicherlaufAbschliessen();
// Drops the queue without touching the file (the program ends meanwhile).
void SpeicherlaufVerwerfen();

} // namespace Einstellungsdatei

#include <functional>

namespace Einstellungsdatei {

// Runs one statement of the load pass under its error trap: error 76 points the folder list
// at the program folder and goes on; any other error shows text 779 with the last value read
// and asks text 576 (Yes: later failures pass silently, and a second question offers to
// delete the settings file and end; No: go on; Cancel: end the program).
void Anweisung(const std::function<void()>& Schritt);

// The index text of a key: "(a)", "(a,b)", "(a,b,c)".
std::string Index(long a);
std::string Index(long a, long b);
std::string Index(long a, long b, long c);

} // namespace Einstellungsdatei
