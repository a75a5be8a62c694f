#pragma once
// The beam simulation window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmSimulationsfenster : public rt::Form {
public:
    FrmSimulationsfenster();

    // The size label.
    rt::Label Label1{*this, "Label1"};

    // Captions and menu texts of the window.
    void BeschrifteButtons();
};

extern FrmSimulationsfenster frmSimulationsfenster;
