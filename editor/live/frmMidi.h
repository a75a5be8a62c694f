#pragma once
// The MIDI monitor window. Only what other subsystems use of it so far: the start-up makes it
// visible and it minimises itself when it loads; the shutdown unloads it.
#include "platform/forms/Controls.h"

class FrmMidi : public rt::Form {
public:
    FrmMidi();
    void Form_Load() override;
    // Gives a connected pad controller its closing light sequence; the shutdown calls it
    // directly.
    void Form_Unload(int& Cancel) override;

protected:
    void Design() override;
};

extern FrmMidi frmMidi;
