#pragma once
// The Helios DACs' stored names, through the 32-byte name buffer HeliosNamenPuffer. A name is
// held as ANSI bytes padded with blanks.
#include <cstdint>
#include <string>

namespace HeliosLaserDAC {

// The device's stored name: buffer bytes 0 to 30 that are not 0 (byte 31 is never used);
// blanks the driver leaves in the buffer stay in the name. No error trap.
std::string NameLesen(int32_t DeviceNr);
// Stores a name of at most 32 characters (error 9 for a longer one, before anything is
// sent): True when the driver accepted it. No error trap.
bool NameSetzen(const std::string& Name, int32_t DeviceNr);

} // namespace HeliosLaserDAC
