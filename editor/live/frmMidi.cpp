#include "editor/live/frmMidi.h"

#include "platform/diag/Pending.h"

FrmMidi frmMidi;

FrmMidi::FrmMidi() : Form("frmMidi") {}

void FrmMidi::Design() {
    SetCaption("MIDI");
    Move(0, 0, 4800, 3600);
}

// The monitor stays out of the way until the user opens it.
void FrmMidi::Form_Load() { SetWindowState(rt::vbMinimized); }

// The pad controller comes with the MIDI window.
void FrmMidi::Form_Unload(int&) { PENDING(); }
