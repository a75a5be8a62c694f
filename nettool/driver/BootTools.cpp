/*
 * Wraps boot and flash requests to one device as calls that take a handle or a slot and give back
 * a number or a line of text. The handle functions first turn the handle into a slot and stop with
 * -1 or an empty text when there is none; Read_Flash_Status takes a slot and checks its range
 * itself. Echo and status reads hold the device's command_mutex from the request until the reply
 * is parsed, because the reply is left in the device's shared reply_buffer. The mode switches and
 * protection changes hand the slot on to the request functions and return their result.
 */
#include "nettool/driver/BootTools.h"

#include "nettool/driver/DeviceIo.h"
#include "nettool/driver/FlashRequests.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/ProtocolConstants.h"

#include <array>
#include <cstdio>
#include <mutex>

namespace zellforn {

namespace {

enum : uint16_t { Sub_Read_Protection = 10, Sub_Write_Protection = 12 };
constexpr uint8_t kKindBootFlash = 2;
constexpr uint8_t kKindEcho = 0;

// The caller must hold the slot's command_mutex, or another exchange could replace reply_buffer
// before it is parsed. Of the five reply words only the first is used, and `value` is left alone
// on failure.
bool Read_Word(int32_t slot, uint16_t sub_command, uint32_t& value) {
    NetDevice& d = NetDevices[slot];
    uint8_t request[kFlashRequestLength];
    const size_t length = Build_Flash_Request(request, sizeof request, FlashRequest{sub_command});
    const uint16_t n = Exchange_Request(slot, request, static_cast<uint16_t>(length), kKindBootFlash);
    std::array<uint32_t, 5> words{};
    if (!Parse_Flash_Reply(d.reply_buffer.data(), n, d.reply_header_length, words)) return false;
    value = words[0];
    return true;
}

// Texts longer than 159 characters are cut. The values go through snprintf unchecked, so callers
// cast each one to the type its placeholder names.
std::string Format(const char* pattern, auto... values) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

} // namespace

// The marker and number pairs are tested before the raw byte can mean level 0: raw 0xAA gives 0,
// but with kBootloaderMarker and bootloader number 2013011200 it gives 2. Raw bytes other than
// 0xAA and 0xCC, such as 0xFF, count as level 1.
int32_t Protection_Level_Of(uint32_t raw, uint32_t mode_marker, uint32_t bootloader_number, uint32_t firmware_number) {
    if ((mode_marker == kBootloaderMarker && bootloader_number == kLevel2Bootloader) ||
        (mode_marker == kApplicationMarker && firmware_number == kLevel2Firmware) || raw == 0xCC)
        return 2;
    return raw == 0xAA ? 0 : 1;
}

int Read_Flash_Status(int32_t slot, int32_t* protection_level, int32_t* write_protection) {
    if (slot < 0 || slot >= kDeviceSlots) return 1;
    NetDevice& d = NetDevices[slot];
    // Held across both reads, so no other thread's command comes between them.
    std::lock_guard<std::recursive_timed_mutex> lock(d.command_mutex);
    int result = 0;
    if (protection_level) {
        uint32_t raw = 0;
        if (Read_Word(slot, Sub_Read_Protection, raw)) {
            *protection_level = Protection_Level_Of(raw, d.mode_marker, d.bootloader_number, d.firmware_number);
        } else {
            *protection_level = -1;
            // The failure is only noted, so the write protection is still read when it was asked
            // for.
            result = 1;
        }
    }
    if (write_protection) {
        uint32_t value = 0;
        if (Read_Word(slot, Sub_Write_Protection, value)) {
            *write_protection = static_cast<int32_t>(value);
        } else {
            *write_protection = -1;
            result = 1;
        }
    }
    return result;
}

std::string Echo_Test(int32_t handle) {
    const int32_t slot = Get_Device_Index(handle);
    if (slot == kNoDevice) return {};
    NetDevice& d = NetDevices[slot];
    std::lock_guard<std::recursive_timed_mutex> lock(d.command_mutex);
    uint8_t request[kEchoLength];
    Build_Echo_Request(request, sizeof request);
    const uint16_t n = Exchange_Request(slot, request, static_cast<uint16_t>(kEchoLength), kKindEcho);
    EchoReply echo;
    if (n == 0 || !Parse_Echo_Reply(d.reply_buffer.data(), n, d.reply_header_length, echo)) return {};
    return Format("Cnt:%i   received_write_cnt:%i   alter:%i   Buffer_Nr_Samples:%i", static_cast<int>(echo.counter),
                  static_cast<int>(echo.write_counter), static_cast<int>(echo.alternation), static_cast<int>(echo.samples));
}

int Enter_Application(int32_t handle) {
    const int32_t slot = Get_Device_Index(handle);
    return slot == kNoDevice ? -1 : Boot_Switch_Mode(slot, Protocol_Constants().application_mode_word);
}

int Enter_Bootloader(int32_t handle) {
    const int32_t slot = Get_Device_Index(handle);
    return slot == kNoDevice ? -1 : Boot_Switch_Mode(slot, Protocol_Constants().bootloader_mode_word);
}

std::string Flash_Status_Text(int32_t handle) {
    const int32_t slot = Get_Device_Index(handle);
    if (slot == kNoDevice) return {};
    int32_t level = -1, write = -1;
    // A single failed read replaces the whole text, so the -1 markers are never printed. Level 1
    // with write value 0xFFF reads "ROP Status: 0x1 / Write Protect: 0xFFF".
    if (Read_Flash_Status(slot, &level, &write) != 0) return "Error";
    return Format("ROP Status: 0x%X / Write Protect: 0x%X", static_cast<unsigned>(level), static_cast<unsigned>(write));
}

int Set_Read_Protection(int32_t handle) {
    const int32_t slot = Get_Device_Index(handle);
    return slot == kNoDevice ? -1 : Flash_Set_Read_Protection(slot, 1);
}

int Clear_Read_Protection(int32_t handle) {
    const int32_t slot = Get_Device_Index(handle);
    return slot == kNoDevice ? -1 : Flash_Set_Read_Protection(slot, 0);
}

Tool_Message Protection_Level_Chosen(int index) {
    // The default message has show false, so any other index, -1 included, shows nothing.
    if (index != 2) return {};
    return {true, "WARNING! ROP Level 2 selected!", "ATTENTION!"};
}

} // namespace zellforn
