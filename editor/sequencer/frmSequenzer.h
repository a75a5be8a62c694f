#pragma once
// The timeline window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

#include <cstdint>

class FrmSequenzer : public rt::Form {
public:
    FrmSequenzer();

    // All captions and menu texts; fills the table of lane names.
    void BeschrifteSequenzerButtons();

    // The step of the event move commands, the shown start time (ms) and the view scale
    // (min above max: not set yet).
    int32_t Verschiebeweite = 100;
    double SequenzStartTime = 1000;
    int16_t ScaleXmin = 1, ScaleXmax = 0, ScaleYmin = 1, ScaleYmax = 0;
    // The play-position timer, the media playback rate, the F-key bank label and the output
    // choice whose lanes the window shows.
    rt::Timer tmrZeitAktualisieren{*this, "tmrZeitAktualisieren"};
    double Speed = 1;
    rt::Label lblFTaste{*this, "lblFTaste"};
    void optDeviceNr_Click(int Index);
    // The skin on the window's controls.
    void SkinnAktualisieren();
};

extern FrmSequenzer frmSequenzer;
