#pragma once
// Undo snapshots of the edited figure: snapshot n is the whole figure as a figure file named
// "UndoFigur" n ".000" in the undo folder (TempPfad & ProgrammOrdnerName & "Temp/"), which
// the start-up creates and the exit routine empties.
#include <cstdint>
#include <optional>
#include <string>

namespace vb {
class VbError;
}

// The number of the last snapshot written; undo and redo move it. It is never reset while
// the program runs (the tests reset it).
extern int32_t UndoFigurZaehler;

// The highest snapshot redo may load. A new edit ends the redo chain: the snapshots above
// the counter then hold states that edit replaced, so redo stops at the counter.
extern int32_t UndoFigurRedoGrenze;

// Counter, redo limit and the failure notice back to the start (the tests).
void UndoStandZuruecksetzen();

// The figure writer's report of an undo snapshot it could not write (a full disk, no right
// to write the undo folder). The snapshot is then not counted, and one box in the session's
// language says so; further failures stay quiet until a snapshot could be written again.
void UndoSchnappschussFehlgeschlagen(const vb::VbError& Fehler);

// What became of a snapshot an edit asked for: none (Write Undofiles is off, or a command's
// own snapshot already stands for the edit), written, or not written (a full disk).
enum class Schnappschuss { NichtVerlangt, Geschrieben, Fehlgeschlagen };

// The snapshot before an edit of figure `Figur` (a slot of Figures; the working figure while
// the track still shows the command's source), as WriteUndo writes one of the edited figure.
// A failure is handed back in `Fehler` instead of being told; UndoStore::SchreibFehlerMelden
// tells it.
Schnappschuss FigurSchnappschuss(int16_t Figur, std::optional<vb::VbError>& Fehler);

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
    // Whether one lives.
    static bool Aktiv();
    UndoEinSchritt(const UndoEinSchritt&) = delete;
    UndoEinSchritt& operator=(const UndoEinSchritt&) = delete;
};
