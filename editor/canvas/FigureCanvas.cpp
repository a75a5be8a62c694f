// The figure canvas: only what other subsystems call so far.
#include "editor/shell/frmHaupt.h"
#include "platform/diag/Pending.h"

// Redraws the current frame of the figure on track SpurNr.
void FrmHaupt::BildMalen(uint8_t, bool) { PENDING(); }
