#pragma once
// The F-key banks of the live keyboard and the DMX-value table that maps a DMX input value
// to a key of a bank. Key slot of a key = bank × 250 + key code.
#include "platform/vb/VBArray.h"

#include <cstdint>
#include <string>

// The F-key bank now selected, 0 … 12 (0: none).
extern int16_t FTastenBank;
// Per bank 0 … 12 and DMX value 0 … 255: the key code the value plays in that bank (0: no
// key). Stored as "DMX2Tasten.Mapping", byte value × 13 + bank.
extern vb::VBArray2<uint8_t> Dmx2Tasten;

namespace Modul_Global {

// The suffix a key label gets for its bank: "+F" and the bank number, "" for bank 0.
std::string FTastenAnhang(int16_t Bank);

} // namespace Modul_Global

// Back to the start values: bank 0, every DMX value without a key.
void ResetKeyBanks();
