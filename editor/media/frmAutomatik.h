#pragma once
// The automation window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmAutomatik : public rt::Form {
public:
    FrmAutomatik();

    // Captions of the buttons, labels and frames.
    void BeschrifteButtons();
};

extern FrmAutomatik frmAutomatik;
