#pragma once
// Firmware container files (.lff): reading one into the production buffer.
#include <cstdint>
#include <string>
#include <vector>

namespace zellforn {

// Reads the firmware file into `buffer` (already filled with 0xFF); returns the image size,
// 0 when the file cannot be read or is no valid firmware file.
uint32_t Read_Firmware_File(const std::string& path, std::vector<uint8_t>& buffer);

} // namespace zellforn
