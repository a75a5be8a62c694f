// The curve editor's Undo and Redo buttons after a push, an undo or a redo.
#include "editor/sequencer/KurvenUndo.h"
#include "editor/sequencer/TimelineData.h"
#include "editor/sequencer/frmKurve.h"

namespace Modul_Global {

void KurveUndoButtonsAktualisieren() {
    frmKurve.cmdRedo.SetEnabled(true);
    frmKurve.cmdUndo.SetEnabled(true);
    if (KurvenUndoIndex == KurvenUndoStapel.UBound()) frmKurve.cmdRedo.SetEnabled(false);
    if (KurvenUndoIndex == 0) frmKurve.cmdUndo.SetEnabled(false);
}

} // namespace Modul_Global
