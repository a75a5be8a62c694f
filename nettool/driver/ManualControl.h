#pragma once
// What the Manual Control page and the statistics memo make of their controls and of a
// device record: the one-point frame, the control records of the mode, shutter and
// identify buttons, the DMX input monitor text and the statistics text.
#include "nettool/driver/DevicePackets.h"
#include "nettool/driver/NetDevice.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zellforn {

// Trackbar positions of the manual point: X and Y 0..4095, the colours 0..255.
struct ManualPositions {
    int x = 2048, y = 2048;
    int red = 0, green = 0, blue = 0;
    int intensity = 0, user1 = 0, user2 = 0;
};
// Hardware 5 has three user colours and no intensity: the last three bars drive those.
NetPoint Manual_Point(const ManualPositions& p, int32_t hardware_version);

// The operating modes of the "Set Mode:" box, in item order.
inline constexpr int kManualModeCount = 8;
const char* Manual_Mode_Name(int index);
// The control record for mode item `index`; none outside the table.
std::optional<ControlRecord> Mode_Switch_Record(int index);
ControlRecord Network_Mode_Record();
ControlRecord Shutter_Record(bool on);
ControlRecord Identify_Record();

// 32 lines of 16 hexadecimal values with their first channel number; `channels` holds
// channels 1 to 512.
std::string Dmx_Monitor_Text(const uint8_t* channels);

// The statistics memo's 12 lines for `d` at driver time `now_ms`.
std::string Network_Stats_Text(const NetDeviceData& d, uint32_t now_ms);

} // namespace zellforn
