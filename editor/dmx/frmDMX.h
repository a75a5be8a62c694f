#pragma once
// The DMX window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmDMX : public rt::Form {
public:
    FrmDMX();

    // Captions and menu texts of the window.
    void BeschrifteDMX();

    // The macro list: entry 1 is the laser-on macro, entry 2 the laser-off macro; choosing
    // an entry sends it (the desk fills the list).
    rt::ListBox lstDMXMakro{*this, "lstDMXMakro"};
    // Steps through a running macro.
    rt::Timer tmrStepTimer{*this, "tmrStepTimer"};
};

extern FrmDMX frmDMX;
