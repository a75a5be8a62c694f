#include "editor/live/MIDISetupForm.h"

#include "platform/diag/Pending.h"

FrmMIDISetup MIDISetupForm;
std::string MidiInName;
std::string MidiOutName;
int16_t MidiInPort = 0;
int16_t MidiOutPort = 0;

FrmMIDISetup::FrmMIDISetup() : Form("MIDISetupForm") {
    cmdOK.Click = [this] { cmdOK_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
}

void FrmMIDISetup::Design() {
    SetCaption("MIDI Devices");
    ComboMidiIn.SetStyle(rt::vbComboDropdownList);
    ComboMidiOut.SetStyle(rt::vbComboDropdownList);
    cmdOK.SetCaption("Ok");
    cmdCancel.SetCaption("Cancel");
}

// Until the MIDI ports are built: no devices, so both lists keep "Not Enabled".
void FrmMIDISetup::Form_Load() {
    PENDING();
    for (rt::ComboBox* liste : {&ComboMidiIn, &ComboMidiOut}) {
        liste->Clear();
        liste->AddItem("Not Enabled");
        liste->SetListIndex(0);
    }
}

// Until the MIDI ports are built: nothing is taken or opened; the dialog closes.
void FrmMIDISetup::cmdOK_Click() {
    PENDING();
    Hide();
}

void FrmMIDISetup::cmdCancel_Click() { Hide(); }
