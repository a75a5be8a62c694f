// The wave generator's two runs. The synthesis and the apply step come later; until then each
// does what the window's buttons need of it.
#include "editor/generators/frmSinus.h"

#include "editor/core/Globals.h"
#include "editor/core/ProgressWindow.h"
#include "platform/diag/Pending.h"

void FrmSinus::SinusBerechnung() {
    PENDING();
    // Nothing is computed yet, so there is nothing to wait for: the preview button stays on
    // its stop caption until the user stops it.
}

void FrmSinus::uebernehmen() {
    PENDING();
    cmdBerechne.SetCaption(MessageTable(Sprache, 279));
    Abbruch = -1;
    Modul_Global::FortschrittAnzeigen(0, 0);
    cmdUebernehmen.SetCaption(MessageTable(Sprache, 278));
}
