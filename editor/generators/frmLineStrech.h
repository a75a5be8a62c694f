#pragma once
// The line-stretch tool. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmLineStrech : public rt::Form {
public:
    FrmLineStrech();

    // Captions of the window.
    void BeschrifteButtons();
};

extern FrmLineStrech frmLineStrech;
