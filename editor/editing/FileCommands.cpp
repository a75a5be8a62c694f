// The figure editor's file commands.
#include "editor/shell/frmHaupt.h"
#include "platform/diag/Pending.h"

// Save All and the other file commands come with the editing commands.
void FrmHaupt::cmdOpt_Click(int /*Index*/) { PENDING(); }

// The DMX window's button and the message-reception switch come with the window buttons.
void FrmHaupt::cmdDMX_Click() { PENDING(); }
void FrmHaupt::cmdSMS_Click() { PENDING(); }
