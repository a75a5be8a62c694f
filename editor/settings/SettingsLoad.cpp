// The settings load of the start-up: only what the start-up needs of it so far.
#include "editor/sequencer/TimelineFlags.h"
#include "editor/shell/frmHaupt.h"
#include "platform/diag/Pending.h"

// Reads every setting with its current value as the default. Until it is built the values
// stay the start-up defaults, except the lane count every later phase relies on: 48 tracks
// of 19 lanes.
void FrmHaupt::IniLaden() {
    PENDING();
    Init = true;
    SpurAnzahl = 912;
    Init = false;
}
