#pragma once
// The MIDI monitor window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmMidi : public rt::Form {
public:
    FrmMidi();
    // Gives a connected pad controller its closing light sequence; the shutdown calls it
    // directly.
    void Form_Unload(int& Cancel) override;
};

extern FrmMidi frmMidi;
