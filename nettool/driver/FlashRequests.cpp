/*
 * Carries out boot and flash work as request and reply exchanges with one device. Each operation
 * takes the slot's command_mutex; it is recursive, so an erase can call the status query while
 * already holding it. Programming goes through device RAM: a chunk is staged there, the device
 * programs it into flash, and the result is read back. Erases and writes succeed only when the
 * bytes read back are right. Callers unlock the flash before erasing or programming, as only the
 * read-protection call does that itself.
 */
#include "nettool/driver/FlashRequests.h"

#include "nettool/driver/DeviceIo.h"
#include "nettool/driver/DeviceRequests.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/driver/TickSource.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace zellforn {

namespace {

enum Flash_Kind : uint8_t { Kind_Boot_Flash = 2, Kind_Mode_Switch = 12, Kind_Page_Erase = 13 };
enum Flash_Sub_Command : uint16_t {
    Sub_Unlock = 1,
    Sub_Erase = 2,
    Sub_Program = 3,
    Sub_Switch_Mode = 5,
    Sub_Lock = 6,
    Sub_Set_Protection = 9,
    Sub_Status = 15,
};

// Each start is the sum of the sizes before it (sector 5: 4 x 16 + 64 = 128), so the two tables
// must change together.
constexpr uint32_t kSectorStartKb[kFlashSectors] = {0, 16, 32, 48, 64, 128, 256, 384, 512, 640, 768, 896};
constexpr uint32_t kSectorSizeKb[kFlashSectors] = {16, 16, 16, 16, 64, 128, 128, 128, 128, 128, 128, 128};
constexpr int kBusyPolls = 50;
constexpr uint32_t kBusyPollPauseMs = 100;
constexpr uint16_t kReadBackPasses = 3;

bool ValidSlot(int32_t slot) { return slot >= 0 && slot < kDeviceSlots; }

using Command_Lock = std::lock_guard<std::recursive_timed_mutex>;

// One boot and flash exchange; true for a proper reply (header + 20 bytes), whose payload
// words are then in `words`.
bool Flash_Exchange(int32_t slot, const FlashRequest& r, uint8_t kind, std::array<uint32_t, 5>& words) {
    NetDevice& d = NetDevices[slot];
    uint8_t request[kFlashProgramRequestLength];
    const size_t length = Build_Flash_Request(request, sizeof request, r);
    if (!length) return false;
    // The reply lies in the device record's reply_buffer, which every exchange on the slot shares,
    // so the caller must hold command_mutex until the words have been parsed out.
    const uint16_t n = Exchange_Request(slot, request, static_cast<uint16_t>(length), kind);
    return Parse_Flash_Reply(d.reply_buffer.data(), n, d.reply_header_length, words);
}

// The first proper reply counts as success, whatever its words say; only a missing or malformed
// one uses up a try.
int Repeat_Simple(int32_t slot, uint16_t sub_command, uint32_t tries) {
    if (!ValidSlot(slot)) return 1;
    Command_Lock lock(NetDevices[slot].command_mutex);
    for (uint32_t i = 0; i < tries; ++i) {
        std::array<uint32_t, 5> words{};
        if (Flash_Exchange(slot, FlashRequest{sub_command}, Kind_Boot_Flash, words)) return 0;
    }
    return 1;
}

bool Sectored(int32_t slot) { return NetDevices[slot].flash_layout == 2; }

} // namespace

// Page 3 of the uniform layout gives 0x08000000 + 3 x 2048 = 0x08001800; sector 5 of the sectored
// one starts at 128 KB, 0x08020000. Uniform page numbers have no upper check here.
uint32_t Flash_Page_Address(int32_t slot, uint16_t page) {
    if (!ValidSlot(slot)) return 0;
    if (!Sectored(slot)) return kFlashBase + uint32_t(page) * kFlashPageBytes;
    return page < kFlashSectors ? kFlashBase + kSectorStartKb[page] * 1024 : 0;
}

uint32_t Flash_Page_Size(int32_t slot, uint16_t page) {
    if (!ValidSlot(slot)) return 0;
    if (!Sectored(slot)) return kFlashPageBytes;
    return page < kFlashSectors ? kSectorSizeKb[page] * 1024 : 0;
}

// The sectored layout sends a coded byte and the uniform one the level itself; an invalid slot
// also gets the level back unchanged.
uint32_t Flash_Protection_Byte(int32_t slot, uint32_t level) {
    if (!ValidSlot(slot) || !Sectored(slot)) return level;
    return level == 2 ? 0xCC : level == 1 ? 0x55 : 0xAA;
}

int Boot_Switch_Mode(int32_t slot, uint32_t mode_word) {
    if (!ValidSlot(slot)) return 0;
    NetDevice& d = NetDevices[slot];
    Command_Lock lock(d.command_mutex);
    uint8_t request[kFlashRequestLength];
    const size_t length = Build_Flash_Request(request, sizeof request, FlashRequest{Sub_Switch_Mode, mode_word});
    // Silence is the success case: a reply length of 0 means the device restarted instead of
    // answering. Callers still have to wait for it to come back in the new mode, as Flash_Firmware
    // does through the record's marker.
    return Exchange_Request(slot, request, static_cast<uint16_t>(length), Kind_Mode_Switch) == 0 ? 0 : 1;
}

int Flash_Set_Read_Protection(int32_t slot, uint32_t level) {
    if (!ValidSlot(slot)) return 1;
    Command_Lock lock(NetDevices[slot].command_mutex);
    std::array<uint32_t, 5> words{};
    // The unlock and the protection request run under one hold of the mutex, so no other thread's
    // command can come between them.
    if (!Flash_Exchange(slot, FlashRequest{Sub_Unlock}, Kind_Boot_Flash, words)) return 1;
    if (!Flash_Exchange(slot, FlashRequest{Sub_Set_Protection, Flash_Protection_Byte(slot, level)}, Kind_Boot_Flash, words))
        return 1;
    // The first reply word that reports success differs by layout: 8 for sectored, 4 for uniform.
    return words[0] == (Sectored(slot) ? 8u : 4u) ? 0 : 1;
}

// Widened before adding, so 65535 repeats give 65536 tries instead of wrapping to none.
int Flash_Unlock(int32_t slot, uint16_t repeats) { return Repeat_Simple(slot, Sub_Unlock, uint32_t(repeats) + 1); }

int Flash_Lock(int32_t slot, uint16_t repeats) { return Repeat_Simple(slot, Sub_Lock, uint32_t(repeats) + 1); }

int Flash_Poll_Status(int32_t slot, uint32_t& status, uint32_t query) {
    if (!ValidSlot(slot)) return 1;
    Command_Lock lock(NetDevices[slot].command_mutex);
    std::array<uint32_t, 5> words{};
    if (!Flash_Exchange(slot, FlashRequest{Sub_Status, query}, Kind_Boot_Flash, words)) return 1;
    status = words[0];
    return 0;
}

int Flash_Erase_Page(int32_t slot, uint16_t page, uint16_t repeats, uint32_t erase_flags) {
    if (!ValidSlot(slot)) return 1;
    // The sector table has twelve entries: a larger number names no flash at all.
    if (Sectored(slot) && page >= kFlashSectors) return 1;
    Command_Lock lock(NetDevices[slot].command_mutex);
    const uint32_t address = Flash_Page_Address(slot, page);
    const uint32_t size = Flash_Page_Size(slot, page);
    // The erase request names a sector by its number times 8 (sector 5 goes out as 40), but a
    // uniform page by its flash address.
    const uint32_t target = Sectored(slot) ? uint32_t(page) * 8 : address;
    std::vector<uint8_t> back(kReadCheckedMax);
    const uint32_t tries = std::max<uint32_t>(repeats, 1);
    int result = 1;
    for (uint32_t t = 0; t < tries; ++t) {
        std::array<uint32_t, 5> words{};
        if (!Flash_Exchange(slot, FlashRequest{Sub_Erase, erase_flags, target, 1}, Kind_Page_Erase, words)) {
            result = 1;
            continue;
        }
        if (erase_flags & Erase_Wait_Ready) {
            bool idle = false;
            // At most 50 polls with 100 ms before each, so about 5 seconds of pauses per try; a
            // failed query ends the wait early.
            for (int poll = 0; poll < kBusyPolls; ++poll) {
                Driver_Sleep_Ms(kBusyPollPauseMs);
                uint32_t status = 0;
                if (Flash_Poll_Status(slot, status, Flash_Query_Busy) != 0) break;
                if (status != 1) {
                    idle = true;
                    break;
                }
            }
            uint32_t status = 0;
            if (idle) Flash_Poll_Status(slot, status, Flash_Query_Result);
        }
        // The read-back alone decides the outcome, with or without the wait above; the status
        // words do not enter the result.
        if (Read_Memory_Checked(slot, address, back.data(), size, kReadBackPasses) != 0) {
            result = 1;
            continue;
        }
        // Erased flash reads as 0xFF, so the count is of bytes left unerased. The buffer has a
        // fixed size and may be longer than the page, hence the end at `size`.
        result = static_cast<int>(std::count_if(back.begin(), back.begin() + size, [](uint8_t b) { return b != 0xFF; }));
        if (result == 0) return 0;
    }
    return result;
}

int Flash_Write_Verify(int32_t slot, const uint8_t* data, uint32_t length, uint32_t flash_address) {
    if (!ValidSlot(slot) || (length && !data)) return 1;
    NetDevice& d = NetDevices[slot];
    Command_Lock lock(d.command_mutex);
    const uint32_t staging = d.device_ram_base + kFlashStagingOffset;
    const uint32_t guard = Protocol_Constants().program_guard_word;
    std::vector<uint8_t> back(kFlashChunk);
    uint32_t done = 0;
    while (done < length) {
        const uint32_t chunk = std::min(length - done, kFlashChunk);
        const uint32_t target = flash_address + done;
        if (Write_Memory_Verify(slot, staging, data + done, chunk) != 0) return -2;
        std::array<uint32_t, 5> words{};
        // The amount is sent in 32-bit words, rounded up: a last chunk of 1022 bytes goes out as
        // 256 words.
        const FlashRequest program{Sub_Program, staging, target, static_cast<uint16_t>((chunk + 3) / 4), guard, 4};
        if (!Flash_Exchange(slot, program, Kind_Boot_Flash, words)) return -1;
        // The first reply word is the address where programming ended, so its distance from the
        // target must equal the chunk: 1024 bytes at 0x08020000 must report 0x08020400.
        if (words[0] - target != chunk) return -3;
        if (Read_Memory_Checked(slot, target, back.data(), chunk, kReadBackPasses) != 0) return 1;
        // A difference stops the run at once: earlier chunks stay programmed and later ones are
        // not touched, so the caller has to erase the page before trying again.
        int differ = 0;
        for (uint32_t i = 0; i < chunk; ++i) differ += back[i] != data[done + i];
        if (differ) return differ;
        done += chunk;
    }
    return 0;
}

} // namespace zellforn
