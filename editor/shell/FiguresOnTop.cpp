// "Figuren alwasy on top".
#include "editor/shell/frmHaupt.h"
#include "platform/diag/Pending.h"

// Lifting the icon window and storing the choice come with the window services.
void FrmHaupt::FigurenOnTop_Click() { PENDING(); }
