// Undo snapshots of the edited figure.
#include "editor/shell/frmHaupt.h"

#include "platform/diag/Pending.h"

// Snapshots come with the editing commands; until then an edit simply has no undo step.
void FrmHaupt::WriteUndo() { PENDING(); }
