#include "editor/live/frmMIDIZuordnung.h"

#include "platform/diag/Pending.h"

FrmMIDIZuordnung frmMIDIZuordnung;

FrmMIDIZuordnung::FrmMIDIZuordnung() : Form("frmMIDIZuordnung") {}

void FrmMIDIZuordnung::Beschrifte() { PENDING(); }
