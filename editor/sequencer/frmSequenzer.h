#pragma once
// The timeline window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmSequenzer : public rt::Form {
public:
    FrmSequenzer();

    // All captions and menu texts; fills the table of lane names.
    void BeschrifteSequenzerButtons();
};

extern FrmSequenzer frmSequenzer;
