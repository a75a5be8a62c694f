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
    rt::CheckBox cmdStop{*this, "cmdStop"};
    // The skin on the window's controls.
    void SkinnAktualisieren();

    // The on-screen keys: pressed and released like the PC key of that code.
    void PicTaste_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void PicTaste_MouseUp(int Index, int Button, int Shift, float X, float Y);
    void Form_Resize() override;

    // ---- the live-show file (editor/live/LiveShowCommands.cpp) ----------------------------
    // Loads the live show at Dateiname: the file is read and checked first, then the figure
    // library switches to its folder and the table is replaced. True when it was loaded; a
    // damaged or unreadable file shows a box and leaves LiveKeys as it was (False, also after
    // OK). A name without a folder uses the folder of the previous load.
    bool LiveShowladen(const std::string& Dateiname);
    // Writes LiveKeys as a version-2 file (a new file renamed over the old one), then puts
    // the path into the recent-files list.
    void LiveShowSpeichern(const std::string& Dateiname);
    // "Live Show laden" and "Live Show speichern": push buttons drawn as check boxes; a click
    // while the previous one still runs is ignored.
    rt::CheckBox cmdLiveShowOeffnen{*this, "cmdLiveShow\xD6" "ffnen"};
    rt::CheckBox cmdLiveShowSpeichern{*this, "cmdLiveShowSpeichern"};
    void cmdLiveShowOeffnen_Click();
    void cmdLiveShowSpeichern_Click();
    bool cmdLiveShowOeffnenBesetzt = false, cmdLiveShowSpeichernBesetzt = false;
    rt::CommonDialog dlgDatei{*this, "dlgDatei"};
    // The folder (with its separator) of the last loaded live-show file.
    std::string LiveShowPfad;

    // Shows the options of key Taste in bank Bank on the option lists.
    void Refresh_Optionen(int16_t Taste, int16_t Bank);
    // Gives the focus to the picture of key code Index.
    void PicTaste_SetFocus(int Index);

protected:
    void Design() override;
};

extern FrmLive frmLive;
