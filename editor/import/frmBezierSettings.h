#pragma once
// The curve settings window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmBezierSettings : public rt::Form {
public:
    FrmBezierSettings();

    // Captions of the window.
    void BeschrifteButtons();
};

extern FrmBezierSettings frmBezierSettings;
