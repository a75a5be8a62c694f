#pragma once
// Turns a frame show (.TVS) into the show file an interface plays from its SD card: one
// record per 20 ms of the show, each one frame coded by the driver's frame coder for the
// chosen interface, chained into a loop.
//
// File layout (little-endian): uint32 0x43210001, uint16 record count, uint16 point period
// (28,000,000 / scan rate), uint16 20 (ms per record), uint16 0; then the records: uint32
// previous record's offset (the first holds the last's), uint32 next record's offset,
// uint16 points coded, uint16 point format (1 delta, 0 raw), the coded bytes padded with a
// 0 to an even length; after the last record the closing pair: uint32 the second record's
// offset, uint32 12.
#include "nettool/driver/NetDevice.h"

#include <string>

namespace zellforn {

inline constexpr uint32_t kCardShowMagic = 0x43210001;
inline constexpr uint32_t kCardRecordMs = 20;
inline constexpr uint32_t kCardFramePoints = 10000;   // longer frames are cut
inline constexpr uint32_t kCardSourceRecord = 65536;  // longer source records are skipped

// Converts `source` (native path) into `destination`, written whole or not at all. False,
// with nothing written, when the source cannot be read, is of another version than 1 or 2,
// is damaged, or holds no frame to convert, or the destination cannot be written.
bool Convert_Show_For_Card(const NetDeviceData& device, const std::string& source, const std::string& destination);

} // namespace zellforn
