#pragma once
// The F-key banks of the live keyboard and the DMX-value table that maps a DMX input value
// to a key of a bank. Key slot of a key = bank × 250 + key code.
#include "platform/vb/VBArray.h"

#include <cstdint>
#include <string>

// The F-key bank now selected, 0 … 12 (0: none).
extern int16_t FTastenBank;
// The live window's copy of the bank (the key handlers, MIDI and DMX bank functions set both).
extern int16_t LiveBank;
// The F key (112 … 123) last pressed and not yet released, 0 = none: its repeated key-downs
// change nothing.
extern int16_t LetzteFTaste;
// True from Ctrl's key-down to its key-up in any window.
extern bool StrgGedrueckt;
// Per bank 0 … 12 and DMX value 0 … 255: the key code the value plays in that bank (0: no
// key). Stored as "DMX2Tasten.Mapping", byte value × 13 + bank.
extern vb::VBArray2<uint8_t> Dmx2Tasten;
// Per bank 0 … 12 and MIDI note 0 … 127: the key code the note plays in that bank. Stored
// as "Midi2Tasten.Mapping", byte note × 13 + bank.
extern vb::VBArray2<uint8_t> Midi2Tasten;
// The stored sizes of the two mapping files.
inline constexpr long kDmx2TastenBytes = 13 * 256, kMidi2TastenBytes = 13 * 128;
// True while the trigger executor shows a triggered entry through the icon window: the
// figure list's click then leaves the edited track alone.
extern bool ListenKlickSperre;

namespace Modul_Global {

// The suffix a key label gets for its bank: "+F" and the bank number, "" for bank 0.
std::string FTastenAnhang(int16_t Bank);

} // namespace Modul_Global

// Back to the start values: bank 0, no F key or Ctrl held, every DMX value and MIDI note
// without a key.
void ResetKeyBanks();
