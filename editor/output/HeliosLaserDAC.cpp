/*
 * Reads and writes a Helios DAC's stored name through one shared buffer, which each call first
 * refills with blanks so no rest of an earlier name survives; calls must therefore not overlap.
 */
#include "editor/output/HeliosLaserDAC.h"

#include "editor/output/DeviceTable.h"
#include "platform/dac/EzAudDac.h"
#include "platform/vb/VbError.h"

#include <algorithm>

namespace HeliosLaserDAC {

std::string NameLesen(int32_t DeviceNr) {
    HeliosNamenPuffer.fill(' ');
    dac::helios::GetName(DeviceNr, HeliosNamenPuffer);
    std::string name;
    // A zero byte is skipped and does not end the name: "AB", a zero and then blanks gives "AB"
    // followed by 28 blanks.
    for (size_t i = 0; i <= 30; ++i)
        if (HeliosNamenPuffer[i] != 0) name += static_cast<char>(HeliosNamenPuffer[i]);
    return name;
}

bool NameSetzen(const std::string& Name, int32_t DeviceNr) {
    HeliosNamenPuffer.fill(' ');
    // The buffer has 32 places; the options dialog cuts longer names before it calls.
    if (Name.size() > HeliosNamenPuffer.size())
        vb::Raise(vb::ErrSubscriptOutOfRange, "HeliosLaserDAC", "Name longer than 32 characters");
    // Only the name's own bytes are overwritten: "Laser" fills bytes 0 to 4, and 5 to 31 keep
    // their blanks.
    std::copy(Name.begin(), Name.end(), HeliosNamenPuffer.begin());
    return dac::helios::SetName(DeviceNr, HeliosNamenPuffer) == 1;
}

} // namespace HeliosLaserDAC
