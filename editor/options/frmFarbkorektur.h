#pragma once
// The colour-correction wizard. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

#include <cstdint>

// The colour levels the wizard shows on the output under test (its three scroll bars).
struct TestFarbe {
    uint8_t R = 0, G = 0, B = 0;
};
// True while the wizard runs its automatic correction: the output selected in the options
// window shows the test picture instead of its own points.
extern bool FarbkorrekturTestAktiv;
extern TestFarbe FarbkorrekturTestFarbe;

class FrmFarbkorektur : public rt::Form {
public:
    FrmFarbkorektur();

    // The two option groups sit in frames of their own.
    rt::Frame fraScanning{*this, "fraScanning"};
    rt::Frame fraBlanking{*this, "fraBlanking"};
    // Test picture: 0 "Helix" (rings), 1 "Single Beam" (all at the centre).
    rt::ControlArray<rt::OptionButton> optScanning{*this, "optScanning"};
    // 0 "Laser CW Mode" (every point lit), 1 "Laser Blank Mode" (every other point dark).
    rt::ControlArray<rt::OptionButton> optBlanking{*this, "optBlanking"};
    // "R", "G", "B": which channels of the test colour light the picture.
    rt::ControlArray<rt::CheckBox> checkVerwendeFarbe{*this, "checkVerwendeFarbe"};
    // Per channel (0 R, 1 G, 2 B): the laser only switches that colour on and off.
    rt::ControlArray<rt::CheckBox> checkTTL{*this, "checkTTL"};
    // "Weiter": the next step of the wizard.
    rt::CommandButton cmdOk{*this, "cmdOk"};
    // The step the wizard performs next (1: load the output's levels and ask to begin).
    int16_t FarbkorrekturSchritt = 0;

    // Performs step FarbkorrekturSchritt for the output chosen in the options window.
    void AutomatischeKorrektur();

    // Captions of frames, buttons and the warning label.
    void Beschrifte();

protected:
    void Design() override;
};

extern FrmFarbkorektur frmFarbkorektur;
