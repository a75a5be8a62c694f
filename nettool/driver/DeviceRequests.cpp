/*
 * Turns calls on a device slot into single request and reply exchanges and judges most answers by
 * their exact length. Each exchange leaves its reply in the slot's reply_buffer, which the next
 * one reuses, so command_mutex stays held until the reply has been checked and copied. The
 * expected lengths start from reply_header_length, which the info exchange sets from the device's
 * version, so that exchange belongs before the others. Memory transfers are split into chunks, and
 * the checked and verifying forms are built from the plain reads and writes while holding the same
 * lock.
 */
#include "nettool/driver/DeviceRequests.h"

#include "nettool/driver/DeviceIo.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/driver/WireFormat.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace zellforn {

namespace {

// These numbers go to Exchange_Request beside the packet and differ from the command code inside
// it: a memory read is kind 3 but command 12.
enum Command_Kind_Number : uint8_t {
    Kind_Memory_Read = 3,
    Kind_Memory_Write = 4,
    Kind_Info = 5,
    Kind_Control = 6,
    Kind_Setup = 17,
};

// Has to pass before NetDevices is indexed, since the slot is used directly as the array index.
bool ValidSlot(int32_t slot) { return slot >= 0 && slot < kDeviceSlots; }

using Command_Lock = std::lock_guard<std::recursive_timed_mutex>;

} // namespace

// Parsing into a local first means an unusable reply leaves the record as it was. Result 2 is
// different: the version is refused, yet the record has been filled in. No lock is taken here;
// Read_Device_Info calls it with command_mutex held.
int Apply_Info_Reply(int32_t slot, const uint8_t* reply, size_t length, uint32_t nonce) {
    if (!ValidSlot(slot)) return 1;
    InfoReply info;
    if (!Parse_Info_Reply(reply, length, info)) return 1;
    NetDevice& d = NetDevices[slot];
    d.bootloader_number = info.bootloader_number;
    d.firmware_number = info.firmware_number;
    d.mode_marker = info.mode_marker;
    d.identity = info.identity;
    d.device_ram_base = info.device_ram_base;
    d.id_word_key = info.id_word_key;
    d.dip_switches = info.dip_switches;
    // The nonce must be the one sent in the request this reply answers, because it becomes part of
    // the slot's key.
    d.device_key = {GlobalPacketKey[0], info.identity[2], nonce, d.id_word_key};

    d.flash_layout = 1;
    d.variant_flag = 2;
    // Only the two known layouts are taken; any other value keeps the uniform layout.
    if (info.has_flash_layout && info.flash_layout == 2) d.flash_layout = 2;
    // Follows the layout chosen just above, so it must come after it: 28,000,000 for layout 2,
    // 24,000,000 otherwise.
    d.device_clock = d.flash_layout == 2 ? 28000000u : 24000000u;

    const uint32_t version = Info_Version_Number(info.mode_marker, info.bootloader_number, info.firmware_number);
    const int result = Info_Version_Accepted(info.mode_marker, version) ? 0 : 2;

    // A form of -1 leaves both header fields alone. Otherwise they change together, 0 giving 24
    // bytes and 1 giving 32, and the later length checks depend on that.
    const int form = Reply_Header_Form_For_Version(version);
    if (form >= 0) {
        d.reply_header_form = static_cast<uint16_t>(form);
        d.reply_header_length = static_cast<uint16_t>(Reply_Header_Length_For_Form(form));
    }
    // Older versions get -1, and the next line relies on this value: below 2018091702 a hardware
    // version of 4 means 3 channels and anything else 6. Newer versions carry the count in the low
    // four bits, so a colour byte of 0x36 gives 6.
    d.hardware_version = version >= 2014082201u ? info.hardware_version_field : -1;
    d.colour_channels = version >= 2018091702u ? (info.colour_byte & 0x0F) : (d.hardware_version == 4 ? 3 : 6);
    if (version >= 2013122501u) d.stream_mode = 1;
    d.variant_flag = version >= 2020110002u ? (info.variant_byte & 1) : 2;

    // The first 0x02 marks a locally administered unicast address. The last four bytes are the
    // XOR, high byte first: 0x12345678 ends the address in 12 34 56 78.
    const uint32_t mac = info.identity[0] ^ info.identity[2];
    d.mac_address = {0x02, 0x02, static_cast<uint8_t>(mac >> 24), static_cast<uint8_t>(mac >> 16),
                     static_cast<uint8_t>(mac >> 8), static_cast<uint8_t>(mac)};
    return result;
}

// The reply is parsed without reply_header_length, since this very reply decides that value. An
// empty or odd-sized reply fails in the parser and gives 1.
int Read_Device_Info(int32_t slot, uint32_t flags) {
    if (!ValidSlot(slot)) return 1;
    NetDevice& d = NetDevices[slot];
    Command_Lock lock(d.command_mutex);
    const uint32_t nonce = Driver_Random() * 0x1FFFFu;
    Build_Info_Request(d.info_request.data(), d.info_request.size(), nonce, (flags & 1) != 0);
    const uint16_t n = Exchange_Request(slot, d.info_request.data(), kInfoRequestLength, Kind_Info);
    return Apply_Info_Reply(slot, d.reply_buffer.data(), n, nonce);
}

int Read_Setup_Values(int32_t slot, uint8_t* block64) {
    if (!ValidSlot(slot) || !block64) return 1;
    NetDevice& d = NetDevices[slot];
    Command_Lock lock(d.command_mutex);
    uint8_t request[kRequestHeaderLength];
    const size_t length = Build_Setup_Request(request, sizeof request, 2, nullptr, 0);
    const uint16_t n = Exchange_Request(slot, request, static_cast<uint16_t>(length), Kind_Setup);
    const size_t hl = d.reply_header_length;
    // Only the exact size counts, 88 bytes with the short header or 96 with the long one. On
    // failure the caller's block is untouched.
    if (n != hl + kSetupBlockLength) return 1;
    std::memcpy(block64, d.reply_buffer.data() + hl, kSetupBlockLength);
    return 0;
}

int Write_Setup_Values(int32_t slot, const uint8_t* block64) {
    if (!ValidSlot(slot) || !block64) return 1;
    NetDevice& d = NetDevices[slot];
    Command_Lock lock(d.command_mutex);
    uint8_t request[kRequestHeaderLength + kSetupBlockLength];
    const size_t length = Build_Setup_Request(request, sizeof request, 3, block64, kSetupBlockLength);
    const uint16_t n = Exchange_Request(slot, request, static_cast<uint16_t>(length), Kind_Setup);
    // Success is a header plus two bytes, 26 or 34 in all; the content of those two bytes is not
    // examined.
    return n == d.reply_header_length + 2u ? 0 : 1;
}

// `value` is both input and output: it is sent as the first payload byte and replaced only after a
// reply of the right length.
int Save_Setup_Values(int32_t slot, uint8_t& value) {
    if (!ValidSlot(slot)) return 1;
    NetDevice& d = NetDevices[slot];
    Command_Lock lock(d.command_mutex);
    const uint8_t payload[2] = {value, 0};
    uint8_t request[kRequestHeaderLength + 2];
    const size_t length = Build_Setup_Request(request, sizeof request, 1, payload, 2);
    const uint16_t n = Exchange_Request(slot, request, static_cast<uint16_t>(length), Kind_Setup);
    const size_t hl = d.reply_header_length;
    if (n != hl + 2) return 1;
    value = d.reply_buffer[hl];
    return 0;
}

int Send_Device_Control(int32_t slot, const ControlRecord& record) {
    if (!ValidSlot(slot)) return 1;
    NetDevice& d = NetDevices[slot];
    Command_Lock lock(d.command_mutex);
    uint8_t request[kControlRequestLength];
    const size_t length = Build_Control_Request(request, sizeof request, record, Protocol_Constants().control_guard);
    const uint16_t n = Exchange_Request(slot, request, static_cast<uint16_t>(length), Kind_Control);
    // A good answer is the bare reply header, so even one extra byte counts as failure.
    return n == d.reply_header_length ? 0 : 1;
}

// The retry budget is shared by all chunks, not renewed for each. Reading 2500 bytes takes chunks
// of 1024, 1024 and 452; with a budget of 2, the third failed attempt anywhere ends the read. A
// length of 0 succeeds without sending anything.
int Read_Memory(int32_t slot, uint32_t address, uint8_t* buffer, uint32_t length, uint32_t retry_budget) {
    if (!ValidSlot(slot) || (length && !buffer)) return 1;
    NetDevice& d = NetDevices[slot];
    Command_Lock lock(d.command_mutex);
    uint32_t retries = retry_budget; // failed attempts allowed over the whole read
    uint32_t done = 0;
    while (done < length) {
        const uint16_t chunk = static_cast<uint16_t>(std::min<uint32_t>(length - done, kMemoryChunk));
        for (;;) {
            uint8_t request[kMemoryReadRequestLength];
            Build_Memory_Read_Request(request, sizeof request, address + done, chunk);
            const uint16_t n = Exchange_Request(slot, request, kMemoryReadRequestLength, Kind_Memory_Read);
            const size_t hl = d.reply_header_length;
            if (n == hl + chunk) {
                std::memcpy(buffer + done, d.reply_buffer.data() + hl, chunk);
                break;
            }
            if (retries == 0) return 1;
            --retries;
        }
        done += chunk;
    }
    return 0;
}

int Read_Memory_Checked(int32_t slot, uint32_t address, uint8_t* buffer, uint32_t length, uint16_t passes) {
    if (!ValidSlot(slot) || length > kReadCheckedMax) return 1;
    NetDevice& d = NetDevices[slot];
    Command_Lock lock(d.command_mutex);
    // Holding the lock over both reads of a pass keeps other operations that take it from changing
    // the memory in between. A failed read merely uses up its pass, so 3 passes mean at most three
    // pairs of reads.
    if (passes == 0) return Read_Memory(slot, address, buffer, length, 2);
    std::vector<uint8_t> second(length);
    for (uint16_t pass = 0; pass < passes; ++pass) {
        if (Read_Memory(slot, address, buffer, length, 2) == 0 &&
            Read_Memory(slot, address, second.data(), length, 2) == 0 &&
            std::equal(second.begin(), second.end(), buffer))
            return 0;
    }
    return 1;
}

// Unlike reading, there are no retries: the first bad answer ends the write, and chunks already
// acknowledged stay written.
int Write_Memory(int32_t slot, uint32_t address, const uint8_t* data, uint32_t length) {
    if (!ValidSlot(slot) || (length && !data)) return 1;
    NetDevice& d = NetDevices[slot];
    Command_Lock lock(d.command_mutex);
    uint32_t done = 0;
    while (done < length) {
        const uint32_t chunk = std::min<uint32_t>(length - done, kMemoryChunk);
        uint8_t request[kRequestHeaderLength + kMemoryChunk];
        const size_t n_request = Build_Memory_Write_Request(request, sizeof request, address + done, data + done, chunk);
        const uint16_t n = Exchange_Request(slot, request, static_cast<uint16_t>(n_request), Kind_Memory_Write);
        if (n != d.reply_header_length) return 1;
        done += chunk;
    }
    return 0;
}

// Only 0 means success. The length limit is checked before anything is written, so an oversized
// call leaves the device's memory alone.
int Write_Memory_Verify(int32_t slot, uint32_t address, const uint8_t* data, uint32_t length) {
    if (!ValidSlot(slot) || length > kWriteVerifyMax) return 1;
    NetDevice& d = NetDevices[slot];
    Command_Lock lock(d.command_mutex);
    if (Write_Memory(slot, address, data, length) != 0) return 1;
    std::vector<uint8_t> back(length);
    if (Read_Memory(slot, address, back.data(), length, 2) != 0) return 1;
    int differ = 0;
    for (uint32_t i = 0; i < length; ++i)
        if (back[i] != data[i]) ++differ;
    return differ;
}

} // namespace zellforn
