#pragma once
// Firmware container files (.lff): magic, an enciphered body (XTEA with the container key of
// the protocol settings), for version 2 two masks for the device data set, then a header
// and the program image. Reading one fills the program-wide buffer and the masks.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zellforn {

inline constexpr size_t kFirmwareFileMax = 1'054'720;
inline constexpr uint32_t kFirmwareImageMin = 101;
inline constexpr uint32_t kFirmwareImageLimit = 1'048'576; // lengths must stay below it
inline constexpr uint32_t kDefaultLoadAddress = 0x08008000;
inline constexpr uint32_t kFirmwareProgramLength = 0x78000;
inline constexpr size_t kFirmwareNumberOffset = 392; // uint32 in the image
inline constexpr size_t kMaskBytes = 2048;

// The data-set masks of the container read last: every byte i of a carried-over data set
// becomes (byte AND and-mask[i]) OR or-mask[i]. Pass-through until a container says more.
extern std::array<uint8_t, kMaskBytes> FirmwareOrMask;
extern std::array<uint8_t, kMaskBytes> FirmwareAndMask;
void Reset_Firmware_Masks();

// Shows "Wrong file format!" (title "Error") for a file with a wrong magic; the window sets
// it (the driver has no window code). Empty: nothing is shown.
extern std::function<void(const std::string& text, const std::string& title)> FirmwareMessageBox;

enum class Firmware_Read_Status { Ok, Unreadable, TooLarge, WrongMagic, BadHeader };

struct Firmware_Container {
    Firmware_Read_Status status = Firmware_Read_Status::Unreadable;
    size_t image_offset = 0;   // of the image in the buffer
    uint32_t load_address = 0; // as the header says (0: the default address)
    uint32_t image_length = 0;
    int version = 0;           // 1 or 2
};

// Reads the container into `buffer` (at least 1,054,720 bytes, already filled with 0xFF;
// a smaller buffer refuses every file). Nothing outside the buffer is touched.
Firmware_Container Read_Firmware_Container(const std::string& path, std::vector<uint8_t>& buffer);

// The image length, 0 when the file cannot be read or is no valid firmware file (a wrong
// magic also goes to FirmwareMessageBox). The image's offset in the buffer and its load
// address are passed out when asked for.
uint32_t Read_Firmware_File(const std::string& path, std::vector<uint8_t>& buffer, size_t* image_offset = nullptr,
                            uint32_t* load_address = nullptr);

// The firmware number an image carries (0 when the image is too short to carry one).
uint32_t Image_Firmware_Number(const uint8_t* image, size_t length);

// Whether a boot loader takes a firmware: the three old boot loaders take only numbers ending
// in 02, every other one only numbers that do not.
bool Firmware_Suits_Bootloader(uint32_t firmware_number, uint32_t bootloader_number);

// Builds a container's bytes (tests and the emulator's tools): `masks_or`/`masks_and` are the
// pass-through masks when empty; version 1 ignores them.
std::vector<uint8_t> Build_Firmware_Container(int version, const std::vector<uint8_t>& image, uint32_t load_address,
                                              const std::array<uint8_t, kMaskBytes>* or_mask = nullptr,
                                              const std::array<uint8_t, kMaskBytes>* and_mask = nullptr,
                                              uint32_t declared_length = 0);

} // namespace zellforn
