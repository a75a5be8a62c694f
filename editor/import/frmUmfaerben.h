#pragma once
// The recolouring window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmUmfaerben : public rt::Form {
public:
    FrmUmfaerben();

    // Captions of the window.
    void BeschrifteButtons();
};

extern FrmUmfaerben frmUmfaerben;
