#pragma once
// The MIDI device dialog "MIDI Devices": lists the input and output devices, preselects the
// stored names, and on OK takes the choice and (re)opens both ports. The settings load makes
// it visible (which loads it, once per run) and confirms it from code; it is hidden, never
// unloaded.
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
    rt::Label Label1{*this, "Label1"};
    rt::Label Label2{*this, "Label2"};
    void Form_Load() override;
    // Selects the stored input name again (the output list keeps its entry).
    void Form_Resize() override;
    // Takes the chosen entries, opens the ports and hides the dialog.
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void Design() override;
};

extern FrmMIDISetup MIDISetupForm;
