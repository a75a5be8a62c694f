#pragma once
// The production programmer's table: one entry per interface seen on the network while
// production programming runs. The tick on the window thread fills and drops entries; each
// entry's worker thread changes only that entry's status and target firmware number. Both
// sides work on the table under AutoProgramLock; the status word is atomic besides, so a
// display may read it at any time.
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/SyncObjects.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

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
    // Ours: the DIP switch word (bit 10: an SD card is present) and the SD card's record
    // generation as read at the last open, so the report does not depend on a record that
    // another interface may use by then.
    uint16_t dip_switches = 0;
    uint8_t storage_generation = 2;

    bool Free() const noexcept { return identity[0] == 0 && identity[1] == 0 && identity[2] == 0; }
};

inline constexpr int kProductionEntries = 16;
extern std::array<AutoProgramEntry, kProductionEntries> AutoProgramTable;
extern std::mutex AutoProgramLock;

// Every entry free, with no handle, status or count left from before.
void Clear_Production_Table();

// The DIP switch bits and the SD-card bit of the device's switch word.
inline constexpr uint16_t kDipSwitchBits = 0x3FF;
inline constexpr uint16_t kSdCardPresentBit = 0x400;

// The boot loaders production programming works with.
bool Production_Bootloader_Known(uint32_t bootloader_number);

// The built-in test figure: 1943 entries of 6 bytes (X bits 0-7; Y bits 0-7; X bits 8-11 in
// the low nibble and Y bits 8-11 in the high nibble; red; green; blue), and the frame made
// of them (X and Y = the 12-bit value x 16, colours = the byte x 256, other channels 0).
inline constexpr size_t kTestFigurePoints = 1943;
inline constexpr uint32_t kTestFigureRate = 25000;
const std::vector<uint8_t>& Production_Test_Figure_Table();
std::vector<NetPoint> Production_Test_Figure();

} // namespace zellforn
