// The marked-point commands and the text window's opener; built with the editing commands.
#include "editor/shell/frmHaupt.h"

#include "platform/diag/Pending.h"

// Paste, cut, colour, rotate, copy and erase of the marked points.
void FrmHaupt::cmdDo_Click(int) { PENDING(); }

void FrmHaupt::cmdText_Click() { PENDING(); }
