// The figure editor's file commands.
#include "editor/shell/frmHaupt.h"
#include "platform/diag/Pending.h"

// Save All and the other file commands come with the editing commands.
void FrmHaupt::cmdOpt_Click(int /*Index*/) { PENDING(); }
