#pragma once
// The playlist window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

#include <cstdint>
#include <vector>

class FrmPlayList : public rt::Form {
public:
    FrmPlayList();

    // Per output A to P: the name of the device it is bound to.
    rt::ControlArray<rt::Label> lblHardware{*this, "lblHardware"};
    // The heading over the output routing.
    rt::Label Label24{*this, "Label24"};

    // Captions of the window.
    void Beschrifte();
    // The skin on the window's controls.
    void SkinnAktualisieren();

    // The playlist's entries, its loader (takes frmSequenzer.Dateiname_oeffnen while set)
    // and its playback start.
    rt::ListBox lstPlayList{*this, "lstPlayList"};
    rt::CommandButton cmdLaden{*this, "cmdLaden"};
    rt::CommandButton cmdPlay{*this, "cmdPlay"};
    // The previous and next title (the MIDI program channel clicks them too).
    rt::CommandButton cmdPrev{*this, "cmdPrev"};
    rt::CommandButton cmdNext{*this, "cmdNext"};
    void cmdLaden_Click();
    void cmdPlay_Click();
    // "Disable Messages": a show loaded from the list shows no information window.
    rt::CheckBox checkPlayOhneMessages{*this, "checkPlayOhneMessages"};
    // Playing: Stop (cmdAnhalten) shows instead of Play. The chaining's switches.
    rt::CommandButton cmdAnhalten{*this, "cmdAnhalten"};
    rt::CommandButton cmdSpeichern{*this, "cmdSpeichern"};
    rt::CheckBox checkAutoNextShow{*this, "checkAutoNextShow"};
    rt::CheckBox checkAutoLoop{*this, "checkAutoLoop"};
    rt::CheckBox checkPlayOnlySelected{*this, "checkPlayOnlySelected"};
    // "Wait before start next show": the chaining waits for a click before the next show.
    rt::CheckBox checkKlickShowstart{*this, "checkKlickShowstart"};
    void cmdAnhalten_Click();
    void cmdSpeichern_Click();
    // Loads title Nr and starts it with the high-quality start.
    void Titel_Abspielen(int16_t Nr);
    // Until the playlist window is built: the titles Titel_Abspielen was asked to start.
    std::vector<int16_t> GestarteteTitel;

protected:
    void Design() override;
};

extern FrmPlayList frmPlayList;
