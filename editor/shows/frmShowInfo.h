#pragma once
// The show information window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmShowInfo : public rt::Form {
public:
    FrmShowInfo();

    // Captions of the window.
    void Beschrifte();
};

extern FrmShowInfo frmShowInfo;
