#pragma once
// The automation window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmAutomatik : public rt::Form {
public:
    FrmAutomatik();

    // Captions of the buttons, labels and frames.
    void BeschrifteButtons();
    // Per beat slot 2 to 11: its random and beat-detector buttons and its tempo slider.
    rt::ControlArray<rt::CommandButton> cmdRandom{*this, "cmdRandom"};
    rt::ControlArray<rt::CommandButton> cmdBPM_Detektor{*this, "cmdBPM_Detektor"};
    rt::ControlArray<rt::HScrollBar> scrBPM{*this, "scrBPM"};
    // Loads a beat-automation settings file.
    void AutomaticSettings_Laden(const std::string& Datei);

protected:
    void Design() override;
};

extern FrmAutomatik frmAutomatik;
