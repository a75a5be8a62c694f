#pragma once
// The curve editor's undo and redo over KurvenUndoStapel / KurvenUndoIndex. Every editing
// operation pushes the curve as it was before, so entry KurvenUndoIndex is the curve before
// the latest operation; entries above the index, left by undos, stay for redo.

namespace Modul_Global {

// Index + 1 (the stack grown when needed), a copy of KurvenPunkte stored there.
void KurveUndoSpeichern();
// Index > 0: KurvenPunkte := the entry at the index, index - 1, redrawn.
void KurveUndo();
// Index below the top: index + 1, KurvenPunkte := that entry, redrawn.
void KurveRedo();
// The editor's Undo and Redo buttons: Redo off at the top of the stack, Undo off at 0.
void KurveUndoButtonsAktualisieren();

} // namespace Modul_Global
