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

    // "Reset": the view settings of the simulation back to their defaults.
    rt::CommandButton cmdreset{*this, "cmdreset"};
    void cmdreset_Click();

    // Show mode on a projector: the caption keeps its text.
    bool BeamerShow = false;
};

// The beam simulation draws with OpenGL (else with the other renderer).
extern bool SimOpenGL;

extern FrmSimulationsfenster frmSimulationsfenster;
