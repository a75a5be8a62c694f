#pragma once
// The bitmap-trace window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmBitmapTrace : public rt::Form {
public:
    FrmBitmapTrace();

    // Captions of the window.
    void Beschriften();
};

extern FrmBitmapTrace frmBitmapTrace;
