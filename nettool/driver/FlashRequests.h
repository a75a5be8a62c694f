#pragma once
// Boot and flash requests: switching between bootloader and application, unlocking and
// locking the flash, erasing a page or sector, programming through device RAM with a
// read-back check, the flash controller's status and the read-out protection. Each takes
// the slot (0 to 15) of an open device and holds its command_mutex for the whole run.
#include <cstdint>

namespace zellforn {

inline constexpr uint32_t kFlashBase = 0x08000000;
inline constexpr uint32_t kFlashPageBytes = 2048;
inline constexpr int kFlashSectors = 12;
inline constexpr uint32_t kFlashStagingOffset = 2000; // from device_ram_base
inline constexpr uint32_t kFlashChunk = 1024;

enum Flash_Status_Query : uint32_t {
    Flash_Query_Busy = 1,   // answer 1: the controller is still busy
    Flash_Query_Result = 8, // asked once after an erase
};
enum Flash_Erase_Flags : uint32_t {
    Erase_Wait_Ready = 0x4, // poll the controller until it is no longer busy
};

// 0 when no reply came (the device restarts into the other mode silently); 1 when it answered.
int Boot_Switch_Mode(int32_t slot, uint32_t mode_word);
// Level 0, 1 or 2 (any other number: level 0 on the sectored layout). 0 set, 1 failed.
int Flash_Set_Read_Protection(int32_t slot, uint32_t level);
// Tried repeats + 1 times. 0 done, 1 failed.
int Flash_Unlock(int32_t slot, uint16_t repeats);
int Flash_Lock(int32_t slot, uint16_t repeats);
// 0 with `status` written; 1 failed (status left as it was).
int Flash_Poll_Status(int32_t slot, uint32_t& status, uint32_t query);
// Tried `repeats` times, at least once. 0 erased and blank; 1 no proper reply, a failed
// read-back or a sector number above 11; otherwise the bytes left unerased after the last try.
int Flash_Erase_Page(int32_t slot, uint16_t page, uint16_t repeats, uint32_t erase_flags);
// Programs `data` in chunks of 1024 staged in device RAM: 0 programmed and equal; -1 no
// proper reply to a program request; -2 staging failed; -3 the device reported another
// amount; 1 the read-back failed; otherwise the bytes of the failing chunk that differ.
int Flash_Write_Verify(int32_t slot, const uint8_t* data, uint32_t length, uint32_t flash_address);
// The flash address and size of a page (uniform layout) or sector (sectored layout); 0 for
// a sector number above 11.
uint32_t Flash_Page_Address(int32_t slot, uint16_t page);
uint32_t Flash_Page_Size(int32_t slot, uint16_t page);
// The level byte sent for `level` on the slot's layout.
uint32_t Flash_Protection_Byte(int32_t slot, uint32_t level);

} // namespace zellforn
