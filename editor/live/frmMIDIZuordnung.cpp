#include "editor/live/frmMIDIZuordnung.h"

#include "editor/live/InputRouting.h"
#include "platform/diag/Pending.h"

#include <string>

FrmMIDIZuordnung frmMIDIZuordnung;

FrmMIDIZuordnung::FrmMIDIZuordnung() : Form("frmMIDIZuordnung") {}

void FrmMIDIZuordnung::Form_Load() {
    // One line per lane position and per assignment, so the first of each can be selected.
    lstEffekt.Clear();
    for (int p = 1; p <= 20; ++p) lstEffekt.AddItem(std::to_string(p));
    lstZuordnungAuswahl.Clear();
    for (long e = MidiInZuordnung.Timeline.LBound(); e <= MidiInZuordnung.Timeline.UBound(); ++e)
        lstZuordnungAuswahl.AddItem("Zuordnung " + std::to_string(e));
}

void FrmMIDIZuordnung::Beschrifte() { PENDING(); }
