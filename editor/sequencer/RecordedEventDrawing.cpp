#include "editor/sequencer/frmSequenzer.h"

#include "platform/diag/Pending.h"

// The lanes are drawn by the timeline's lane drawing; until it exists a recorded trigger
// shows up at the next full redraw.
void FrmSequenzer::SpurenAktualisieren() { PENDING(); }
