#pragma once
// Undo snapshots of the edited figure: snapshot n is the whole figure as a figure file named
// "UndoFigur" n ".000" in the undo folder (TempPfad & ProgrammOrdnerName & "Temp/"), which
// the start-up creates and the exit routine empties.
#include <cstdint>
#include <string>

// The number of the last snapshot written; undo and redo move it. It is never reset while
// the program runs (the tests reset it).
extern int32_t UndoFigurZaehler;

// The undo folder (ending in a separator) and the full name of snapshot n.
std::string UndoOrdner();
std::string UndoFigurPfad(int32_t n);

// While one lives, WriteUndo writes nothing. A command that has taken its own snapshot first
// holds one, so the edits it calls (a morph writes a snapshot per frame pair) leave it one
// undo step: a single Undo gives back the figure as it was before the command.
class UndoEinSchritt {
public:
    UndoEinSchritt();
    ~UndoEinSchritt();
    UndoEinSchritt(const UndoEinSchritt&) = delete;
    UndoEinSchritt& operator=(const UndoEinSchritt&) = delete;
};
