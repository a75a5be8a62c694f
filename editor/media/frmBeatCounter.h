#pragma once
// The beat counter window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmBeatCounter : public rt::Form {
public:
    FrmBeatCounter();

    rt::CommandButton cmdPlaySong{*this, "cmdPlaySong"};
    rt::CommandButton cmdStopSong{*this, "cmdStopSong"};
    // How to count the tempo.
    rt::Label Label1{*this, "Label1"};
};

extern FrmBeatCounter frmBeatCounter;
