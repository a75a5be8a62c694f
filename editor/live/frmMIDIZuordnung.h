#pragma once
// The MIDI input routing window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmMIDIZuordnung : public rt::Form {
public:
    FrmMIDIZuordnung();

    // Captions; refills the MIDI channel lists and the effect list.
    void Beschrifte();
};

extern FrmMIDIZuordnung frmMIDIZuordnung;
