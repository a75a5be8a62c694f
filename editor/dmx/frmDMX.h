#pragma once
// The DMX window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmDMX : public rt::Form {
public:
    FrmDMX();

    // Captions and menu texts of the window.
    void BeschrifteDMX();
    // The skin on the window's controls.
    void SkinnAktualisieren();
};

extern FrmDMX frmDMX;
