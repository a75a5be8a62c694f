#pragma once
// The colour-correction wizard: it drives the output chosen in the options window with a test
// figure of a known colour and has the user set, colour by colour, the highest level and then
// the lowest level at which the source just lights; the result becomes that output's
// colour-correction levels.
#include "platform/forms/Controls.h"

#include <array>
#include <cstdint>

// The colour levels the wizard shows on the output under test (its three scroll bars).
struct TestFarbe {
    uint8_t R = 0, G = 0, B = 0;
};
// True while the wizard runs its automatic correction: the output selected in the options
// window shows the test picture instead of its own points.
extern bool FarbkorrekturTestAktiv;
extern TestFarbe FarbkorrekturTestFarbe;
// Per channel R, G, B: the measured upper level (slider level, 0 for an unused colour) and
// lower level.
extern std::array<int16_t, 3> AutoKorrekturMax;
extern std::array<int16_t, 3> AutoKorrekturMin;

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
    // The level of each colour in the test figure: 255 at the top, 0 at the bottom.
    rt::ControlArray<rt::VScrollBar> scrFarbe{*this, "scrFarbe"};
    // The mixed colour of the three levels.
    rt::PictureBox picSollFarbe{*this, "picSollFarbe"};
    // The instruction of the current step.
    rt::TextBox txtAnweisung{*this, "txtAnweisung"};
    // "Weiter": the next step of the wizard.
    rt::CommandButton cmdOk{*this, "cmdOk"};
    // Blinks until a colour is chosen.
    rt::Label lblAchtung{*this, "lblAchtung"};
    rt::Timer tmrAchtung{*this, "tmrAchtung"};
    // The step the wizard performs next (1: load the output's levels and ask to begin).
    int16_t FarbkorrekturSchritt = 0;

    // Performs step FarbkorrekturSchritt for the output chosen in the options window; steps
    // of an unused colour run on at once.
    void AutomatischeKorrektur();

    // Captions of frames, buttons, the warning label and the window.
    void Beschrifte();

    void cmdOk_Click();
    void scrFarbe_Change(int Index);
    void checkVerwendeFarbe_Click(int Index);
    void checkTTL_Click(int Index);
    void tmrAchtung_Timer();

protected:
    void Design() override;
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    // The output under test: the first output chooser of the options window (-1: none).
    static int GewaehlteAusgabe();
    // Shows the minimum step of channel `Kanal` and asks to begin; false: Cancel (ended).
    bool MinimumZeigen(int o, int Kanal, int Anweisung);
    bool Fragen(int o);
    void LaserStarten();
    void ErgebnisSchreiben(int o);
    void Beenden(int o);
};

extern FrmFarbkorektur frmFarbkorektur;
