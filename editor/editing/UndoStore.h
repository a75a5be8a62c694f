#pragma once
// What the figure undo and the timeline undo tell the user when their snapshot files fail
// them. Both keep their snapshots in the one undo folder (UndoOrdner), so a full or
// unwritable folder fails both alike, and both follow one rule: only a snapshot written
// whole counts, and a step that cannot be taken changes nothing.
#include <string>

namespace vb {
class VbError;
}

namespace UndoStore {

// An edit's snapshot could not be written: one box (texts 1467/1468) with the folder and the
// reason, in the session's language. Further failures, of either history, stay quiet until a
// snapshot has been written again; during the start-up nothing is shown (the start tells of
// the temporary folder once itself).
void SchreibFehlerMelden(const vb::VbError& Fehler);

// A snapshot was written: the next failure is told again.
void Geschrieben();

// Undo refused: the present state, which undo keeps before it loads an older one, could not
// be written. `textGrund` says what cannot be done and why, `textFolge` what stays; between
// them the folder and the reason.
void UndoAbgelehnt(int textGrund, int textFolge, const vb::VbError& Fehler);

// The snapshot a step was to load is gone (a cleaner of temporary files): `text` and its name.
void SchrittFehlt(int text, const std::string& Pfad);

// Back to the start: no failure told yet (the tests).
void Zuruecksetzen();

} // namespace UndoStore
