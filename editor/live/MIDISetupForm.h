#pragma once
// The MIDI device dialog "MIDI Devices". So far what the settings load needs: it is made
// visible (which loads it) and confirmed from code. Listing the devices, matching the stored
// names and opening the ports come with the MIDI ports.
#include "platform/forms/Controls.h"

#include <cstdint>
#include <string>

// The chosen MIDI input and output: device names (stored in the settings) and their entries
// in the dialog's lists (0 "Not Enabled").
extern std::string MidiInName;
extern std::string MidiOutName;
extern int16_t MidiInPort;
extern int16_t MidiOutPort;

class FrmMIDISetup : public rt::Form {
public:
    FrmMIDISetup();
    // Entry 0 "Not Enabled", then one entry per device.
    rt::ComboBox ComboMidiIn{*this, "ComboMidiIn"};
    rt::ComboBox ComboMidiOut{*this, "ComboMidiOut"};
    rt::CommandButton cmdOK{*this, "cmdOK"};
    rt::CommandButton cmdCancel{*this, "cmdCancel"};
    void Form_Load() override;
    // Takes the chosen entries, opens the ports and hides the dialog.
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void Design() override;
};

extern FrmMIDISetup MIDISetupForm;
