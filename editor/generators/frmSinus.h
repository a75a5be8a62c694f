#pragma once
// The wave generator. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmSinus : public rt::Form {
public:
    FrmSinus();

    // Captions of the window.
    void BeschrifteSinusButtons();
};

extern FrmSinus frmSinus;
