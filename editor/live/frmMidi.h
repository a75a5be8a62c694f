#pragma once
// The MIDI monitor window: carries the MIDI input and output ports, handles every message
// that arrives on the input (MidiMessages.cpp) and is the one place that sends MIDI (to the
// pad controller only). Loaded at start-up, it normally stays minimised; "Close" minimises
// it again, it keeps handling MIDI.
#include "platform/forms/Controls.h"
#include "platform/midi/MidiControls.h"

#include <cstdint>
#include <string>

// The pad controller whose buttons are rewritten and whose pads light.
inline constexpr const char* kPadController = "APC MINI";

class FrmMidi : public rt::Form {
public:
    FrmMidi();
    // Input log (newest line first) and output log, each kept to 5000 characters.
    rt::TextBox Text1{*this, "Text1"};
    rt::TextBox Text2{*this, "Text2"};
    rt::Label Label1{*this, "Label1"};
    rt::Label Label2{*this, "Label2"};
    rt::Label InStatus{*this, "InStatus"};
    rt::CommandButton Command1{*this, "Command1"};
    midi::MidiInput MIDIInput1;
    midi::MidiOutput MIDIOutput1;

    // Channel 1 … 16 of the message being handled.
    int16_t MidiChannel = 0;

    void Form_Load() override;
    void Command1_Click();
    // Closes both ports, the output after the pad controller's farewell; the shutdown calls
    // it directly.
    void Form_Unload(int& Cancel) override;

    // Drains the input queue and routes each message.
    void MIDIInput1_Message();
    void MIDIInput1_Error(int16_t Code, const std::string& Text);
    // Sends one short message, only to the pad controller, and logs it.
    void MidiOutputMessage(int16_t Channel, int16_t Message, int16_t Data1, int16_t Data2);

protected:
    void Design() override;
};

extern FrmMidi frmMidi;
