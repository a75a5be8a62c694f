#pragma once
// The live window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

#include <cstdint>
#include <string>

class FrmLive : public rt::Form {
public:
    FrmLive();

    // The blinking no-show warning (1000 ms, disabled in the design).
    rt::Timer NoShow_Warnung{*this, "NoShow_Warnung"};
    // Whether the warning ran when the windows were locked.
    bool NoShow_Warnung_Timer_Merker = false;
    // The live tempo in beats per minute, as text.
    rt::TextBox txtBPMRate{*this, "txtBPMRate"};
    // Beats per bar of the metronome.
    int16_t MetronomCount = 4;
    // The key slot whose options the window shows (the space bar at start-up).
    int16_t AktuelleTaste = 32;

    // Captions and menu texts; refills the output and effect lists.
    void Beschrifte();
    // The laser on and off buttons (check boxes drawn as buttons); the main window captions
    // them with the output state.
    rt::CheckBox cmdPlay{*this, "cmdPlay"};
    // Loads the live show file Datei (keys, banks and their figures).
    void LiveShowladen(const std::string& Datei);
    rt::CheckBox cmdStop{*this, "cmdStop"};
    // The skin on the window's controls.
    void SkinnAktualisieren();

    // The on-screen keys: pressed and released like the PC key of that code.
    void PicTaste_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void PicTaste_MouseUp(int Index, int Button, int Shift, float X, float Y);
    void Form_Resize() override;

protected:
    void Design() override;
};

extern FrmLive frmLive;
