// The key-assignment command of the editor.
#include "editor/shell/frmHaupt.h"
#include "platform/diag/Pending.h"

// Assigning keys comes with the live keyboard; until then the command changes nothing.
void FrmHaupt::cmdKey_Click() { PENDING(); }
