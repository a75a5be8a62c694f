#pragma once
// The MIDI message being handled, and what the MIDI input drives outside the live window:
// the playlist commands.
#include <cstdint>
#include <string>

// Status with the channel bits cleared (after the pad-controller rewrite also 145 pad button
// and 146 shift button), first and second data byte (the rewritten pad state 128 or 0).
extern int16_t MidiMessage;
extern int16_t MidiData1;
extern int16_t MidiData2;
// True while the pad controller's shift button is held.
extern bool ApcShift;

namespace Modul_Global {
// The playlist's Stop, Prev and Next buttons.
void PlaylistAnhalten();
void PlaylistPrev();
void PlaylistNext();
// Text not empty: selects entry Val(text) (0-based) first, or does nothing when the list has
// no such entry; then the playlist's Play button.
void PlaylistPlay(const std::string& Text);
} // namespace Modul_Global

// Back to the start values (tests).
void ResetMidiMessages();
