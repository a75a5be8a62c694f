#pragma once
// The path tool. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmPfad : public rt::Form {
public:
    FrmPfad();

    // Captions of the window.
    void BeschrifteButtons();
};

extern FrmPfad frmPfad;
