// "Figuren alwasy on top": the figure icon window stays above the others, and the choice is
// kept in the settings file.
#include "editor/core/Globals.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/core/Modul_Global.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/ErrorTrap.h"

void FrmHaupt::FigurenOnTop_Click() {
    rt::ErrorTrap trap("figurenOnTop_Click", "frmHaupt");
    trap.Short(" in frmHaupt figurenOnTop_Click");
    trap.Step([this] { Modul_Global::FensterImVordergrund(FigurenFensterHandle, FigurenOnTop.Value() == rt::vbChecked); });
    trap.Step([this] {
        INI_Schreiben_Lesen::IniWriteSingle("FigurenOnTop", "figurenOnTop", static_cast<float>(FigurenOnTop.Value()));
    });
}
