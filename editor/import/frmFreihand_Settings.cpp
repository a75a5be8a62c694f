#include "editor/import/frmFreihand_Settings.h"

FrmFreihand_Settings frmFreihand_Settings;

FrmFreihand_Settings::FrmFreihand_Settings() : Form("frmFreihand_Settings") {}

void FrmFreihand_Settings::Design() {
    for (int i = 0; i <= 2; ++i) OptPunktTyp.Add(i).SetContainer(Frame1);
}
