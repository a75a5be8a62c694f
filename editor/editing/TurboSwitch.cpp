#include "editor/core/ShowData.h"
#include "editor/shell/frmHaupt.h"

// The box's place beside the black-screen button comes with that button's command.
void FrmHaupt::checkTurbo_Click() { TurboModus = checkTurbo.Value() != rt::vbUnchecked; }
