#include "editor/live/frmMidi.h"

#include "platform/diag/Pending.h"

FrmMidi frmMidi;

FrmMidi::FrmMidi() : Form("frmMidi") {}

void FrmMidi::Form_Unload(int&) { PENDING(); }
