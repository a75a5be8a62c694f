#pragma once
// The MIDI input routing window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmMIDIZuordnung : public rt::Form {
public:
    FrmMIDIZuordnung();

    // The lane positions an assignment can trigger, and the assignments "Zuordnung n".
    rt::ListBox lstEffekt{*this, "lstEffekt"};
    rt::ListBox lstZuordnungAuswahl{*this, "lstZuordnungAuswahl"};

    // Captions; refills the MIDI channel lists and the effect list.
    void Beschrifte();

protected:
    void Form_Load() override;
};

extern FrmMIDIZuordnung frmMIDIZuordnung;
