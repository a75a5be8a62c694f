#pragma once
// The effects window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmEffekts : public rt::Form {
public:
    FrmEffekts();

    // Labels of the 17 effect channels and the other controls.
    void Beschrifte_EffektsFenster();
};

extern FrmEffekts frmEffekts;
