#pragma once
// What the effects window's handler files share: the window's short error trap and a holder
// for the buttons' re-entry flags.
#include "editor/core/FlagHalten.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/ErrorTrap.h"

namespace effektfenster {

// "Fehler # n in form Effekts" with Retry (go on with the next statement) and Cancel (end
// the program). Some handlers first put the splash window away.
inline rt::ErrorTrap Falle(const char* prozedur, bool startfensterWeg) {
    rt::ErrorTrap trap(prozedur, "frmEffekts");
    trap.Short(" in form Effekts");
    if (startfensterWeg) trap.Before([] { frmStartFenster.HideForMessage(); });
    return trap;
}

using ::FlagHalten;

} // namespace effektfenster
