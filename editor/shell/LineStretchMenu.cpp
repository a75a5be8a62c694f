// The main window's menu entry of the line-stretch tool.
#include "editor/generators/frmLineStrech.h"
#include "editor/shell/frmHaupt.h"

void FrmHaupt::mnuStrechLine_Click() { frmLineStrech.Show(); }
