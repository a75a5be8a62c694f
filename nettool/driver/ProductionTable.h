#pragma once
// The production programmer's table: one entry per interface seen on the network while
// production programming runs. The tick on the window thread fills and drops entries; each
// entry's worker thread changes only that entry's status, so the status word is atomic.
#include "nettool/driver/SyncObjects.h"

#include <array>
#include <cstdint>

namespace zellforn {

struct NetDevice;

// Status bits of an entry.
inline constexpr uint32_t kApSdCardPassed = 0x1;
inline constexpr uint32_t kApSdCardFailed = 0x2;
inline constexpr uint32_t kApReopen = 0x4;       // step ended: start the next one when seen again
inline constexpr uint32_t kApProgrammed = 0x8;   // programmed in this run
inline constexpr uint32_t kApStep2Done = 0x10;   // read-out protection set
inline constexpr uint32_t kApStep3Running = 0x20;
inline constexpr uint32_t kApStep1Done = 0x40;   // boot loader entered
inline constexpr uint32_t kApNothingToDo = 0x80;
inline constexpr uint32_t kApFinished = 0x100;
inline constexpr uint32_t kApProgramming = 0x200;

struct AutoProgramEntry {
    std::array<uint32_t, 3> identity{}; // all 0: a free entry
    uint16_t operating_state = 0;
    uint16_t available = 0;
    uint32_t bootloader_number = 0;
    uint32_t firmware_number = 0; // 0xFFFFFFFF: no application firmware
    uint32_t hardware_version = 0;
    int32_t handle = 0;           // while a worker runs
    int32_t protection_level = 0; // as read at the last open
    int32_t target_protection_level = 1;
    std::array<uint32_t, 2> spare{};
    int32_t countdown = 0; // ticks until a vanished interface's entry is dropped
    int32_t seen = 0;
    uint32_t target_firmware_number = 0;
    NetDevice* device = nullptr;
    Shared<uint32_t> status{0};

    bool Free() const noexcept { return identity[0] == 0 && identity[1] == 0 && identity[2] == 0; }
};

inline constexpr int kProductionEntries = 16;
extern std::array<AutoProgramEntry, kProductionEntries> AutoProgramTable;

// Every entry free, with no handle, status or count left from before.
void Clear_Production_Table();

} // namespace zellforn
