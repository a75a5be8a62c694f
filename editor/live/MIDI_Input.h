#pragma once
// Opening and closing the MIDI ports on the monitor window's port controls, from the choice
// in the device dialog; the pad controller's greeting and farewell light sequence.
#include <cstdint>

namespace MIDI_Input {
// (Re)open the port of their direction; 1, or 0 when the chosen device did not open (noted
// in the debug log).
int16_t MidiInStarten();
int16_t MidiOutStarten();
// Open the device chosen in the dialog's list (entry 0 "Not Enabled" opens nothing).
void MidiInGeraetOeffnen();
void MidiOutGeraetOeffnen();
} // namespace MIDI_Input

// Eight passes over pads 0 … 89 with light codes 0, 1, 3, 5, 1, 3, 5, 0 and their pauses:
// 720 messages, 2400 ms, window events running while it waits.
void PadLedSequenz();
