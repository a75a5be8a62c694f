// Choosing the drawing colour from the main window's palette.
#include "editor/shell/frmHaupt.h"

#include "platform/diag/Pending.h"

void FrmHaupt::FarbeSelektieren(int32_t FarbNummer) {
    // The palette's marking comes with the colour window; the number is taken already.
    PENDING();
    if (FarbNummer >= 0) Farbe = FarbNummer;
}
