#pragma once
// The MIDI monitor window. Only what the start-up needs of it so far: it is made visible
// there and minimises itself when it loads.
#include "platform/forms/Controls.h"

class FrmMidi : public rt::Form {
public:
    FrmMidi();
    void Form_Load() override;

protected:
    void Design() override;
};

extern FrmMidi frmMidi;
