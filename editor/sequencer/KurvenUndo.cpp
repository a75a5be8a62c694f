/*
 * Undo and redo by whole-curve snapshots: saving, undoing and redoing share one array and one
 * index, and each ends by refreshing the buttons.
 */
#include "editor/sequencer/KurvenUndo.h"

#include "editor/sequencer/TimelineData.h"
#include "editor/sequencer/frmKurve.h"

namespace Modul_Global {

void KurveUndoSpeichern() {
    frmKurve.cmdUndo.SetEnabled(true);
    ++KurvenUndoIndex;
    // Grows only past the upper bound: with bound 5 and index now 4, entry 4 is overwritten.
    if (KurvenUndoStapel.UBound() < KurvenUndoIndex) KurvenUndoStapel.ReDimPreserve(0, KurvenUndoIndex);
    KurvenUndoStapel(KurvenUndoIndex).Punkte = KurvenPunkte;
    KurveUndoButtonsAktualisieren();
}

void KurveUndo() {
    // Saving from index 0 fills entry 1, so 0 means nothing to undo.
    if (KurvenUndoIndex <= 0) {
        KurveUndoButtonsAktualisieren();
        return;
    }
    // Read before the decrement: index 3 restores entry 3, then becomes 2.
    KurvenPunkte = KurvenUndoStapel(KurvenUndoIndex).Punkte;
    --KurvenUndoIndex;
    KurveUndoButtonsAktualisieren();
    frmKurve.RefreshPicKurve();
}

void KurveRedo() {
    // At the top no entry index + 1 exists to read.
    if (KurvenUndoIndex >= KurvenUndoStapel.UBound()) {
        KurveUndoButtonsAktualisieren();
        return;
    }
    ++KurvenUndoIndex;
    KurvenPunkte = KurvenUndoStapel(KurvenUndoIndex).Punkte;
    KurveUndoButtonsAktualisieren();
    frmKurve.RefreshPicKurve();
}

} // namespace Modul_Global
