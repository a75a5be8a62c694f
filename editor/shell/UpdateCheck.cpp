#include "editor/shell/frmHaupt.h"

// The program never looks for a newer version on its own: nothing is fetched, compared,
// asked or run, and no setting switches that on.
void FrmHaupt::Update_Check() {}
