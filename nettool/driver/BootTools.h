#pragma once
// The boot and flash tools of the Debug and Firmware pages, as functions the window's
// handlers call with the selected device's handle: an echo of the request path, the mode
// switches, the flash status read, setting and clearing read-out protection and the level-2
// warning. With no usable device every tool does nothing.
#include <cstdint>
#include <string>

namespace zellforn {

inline constexpr uint32_t kLevel2Bootloader = 2013011200;
inline constexpr uint32_t kLevel2Firmware = 2013011300;

// Read-out protection level (0, 1, 2) and write protection of the slot's flash; a value that
// could not be read is -1. 0 when every value asked for was read, else 1. Either may be null.
int Read_Flash_Status(int32_t slot, int32_t* protection_level, int32_t* write_protection);
// The level a raw protection byte stands for on this device.
int32_t Protection_Level_Of(uint32_t raw, uint32_t mode_marker, uint32_t bootloader_number, uint32_t firmware_number);

// "Echo": the memo line for the reply's four values, empty when no reply came.
std::string Echo_Test(int32_t handle);
// "Enter Appl" / "Enter Boot": the mode switch's result (0 no answer, 1 answered, -1 no device).
int Enter_Application(int32_t handle);
int Enter_Bootloader(int32_t handle);
// "Flash Status": the memo text ("Error" when a value could not be read; empty, no device).
std::string Flash_Status_Text(int32_t handle);
// "SetROP" / "ClrROP": level 1 / level 0 (the result is not shown; -1 no device).
int Set_Read_Protection(int32_t handle);
int Clear_Read_Protection(int32_t handle);

// Choosing a read-out protection level for firmware updates: level 2 warns.
struct Tool_Message {
    bool show = false;
    std::string text;
    std::string title;
};
Tool_Message Protection_Level_Chosen(int index);

} // namespace zellforn
