#pragma once
// The network interfaces' datagram format: request builders for every command the driver
// sends and parsers for every reply it reads. Builders write a complete, zero-filled packet
// and return its length (0 when it does not fit the buffer or an argument is out of range);
// parsers check every length against the datagram and never read past its end.
#include <array>
#include <cstddef>
#include <cstdint>

namespace zellforn {

inline constexpr uint16_t kDevicePort = 41855;         // requests go to this port of the device
inline constexpr uint16_t kDiscoveryReplyPort = 41856; // discovery replies come to this host port
inline constexpr size_t kMaxPacketSize = 1472;
inline constexpr size_t kRequestHeaderLength = 24;
inline constexpr size_t kPollLength = 20;
inline constexpr size_t kEchoLength = 1472;
inline constexpr size_t kDiscoveryRequestLength = 30;
inline constexpr size_t kInfoRequestLength = 32;
inline constexpr size_t kMemoryReadRequestLength = 28;
inline constexpr size_t kMemoryChunk = 1024;
inline constexpr size_t kControlRequestLength = 500;
inline constexpr size_t kFlashRequestLength = 32;
inline constexpr size_t kFlashProgramRequestLength = 40;
inline constexpr size_t kStorageHeaderEnd = 52;
inline constexpr size_t kSliceHeaderLength = 36;
inline constexpr size_t kSliceDataMax = kMaxPacketSize - kSliceHeaderLength; // 1436
inline constexpr size_t kSampleHeaderLength = 44;
inline constexpr size_t kSetupBlockLength = 64;
inline constexpr size_t kDiscoveryReplyMin = 88;
inline constexpr size_t kDiscoveryReplyFull = 152;
inline constexpr size_t kFlashReplyPayload = 20;
inline constexpr size_t kStorageReplyPayloadMin = 32;
inline constexpr size_t kDmxInputMax = 1024;
inline constexpr uint16_t kDiscoveryFlags = 0x008D;
inline constexpr uint16_t kEchoMarker = 20000;
inline constexpr uint32_t kBootloaderMarker = 11111;
inline constexpr uint32_t kApplicationMarker = 22222;

enum Device_Command : uint8_t {
    Command_Poll = 0,
    Command_Discovery = 2,
    Command_Info = 4,
    Command_Memory_Write = 10,
    Command_Memory_Read = 12,
    Command_Boot_Flash = 16,
    Command_Control = 18,
    Command_Storage = 20,
    Command_Frame_Slice = 26,
    Command_Sample_Stream = 30,
    Command_Setup = 36,
};

// Set value 3 of a control record chooses the interface's operating mode; this one is the
// sampler mode (its inputs streamed to the host). The recorder switches a sampler into it and
// the watchdog restores it after reopening a lost sampler.
inline constexpr uint16_t kSamplerOperatingMode = 13;

// The record of the control request (command 18).
struct ControlRecord {
    uint16_t flags = 0;
    uint32_t address_a = 0;
    uint32_t address_b = 0;
    std::array<uint16_t, 8> set_values{};
    uint32_t parameter = 0;
    std::array<uint16_t, 8> actions{};
    bool operator==(const ControlRecord&) const = default;
};

// Parameters of the boot and flash command (16); d and e go only into sub-command 3.
struct FlashRequest {
    uint16_t sub_command = 0;
    uint32_t a = 0;
    uint32_t b = 0;
    uint16_t c = 0;
    uint32_t d = 0;
    uint32_t e = 0;
};

// The storage header of command 20.
struct StorageRequest {
    uint16_t sequence = 0;
    uint16_t sub_command = 0;
    uint32_t parameter1 = 0;
    uint32_t parameter2 = 0;
    uint16_t parameter3 = 0;
    uint16_t parameter4 = 0;
};

// --- requests ---------------------------------------------------------------------------

// A zeroed packet of `length` bytes with the request flags, command code and argument word
// (when `length` reaches it).
size_t Build_Request_Header(uint8_t* out, size_t capacity, size_t length, uint16_t flags, uint8_t command,
                            uint32_t argument);
// Command 0, 20 bytes, flags stream_channel x 4 + 1.
size_t Build_Poll_Request(uint8_t* out, size_t capacity, uint8_t stream_channel);
// Command 0 as echo test: 1472 bytes, flags 1, 20000 at 18, every byte from 20 its offset mod 256.
size_t Build_Echo_Request(uint8_t* out, size_t capacity);
// Command 2, 30 bytes, plain, naming the port replies go to.
size_t Build_Discovery_Request(uint8_t* out, size_t capacity, uint16_t reply_port = kDiscoveryReplyPort);
// Command 4, 32 bytes: nonce at 22, byte 26 = 10 (or 0 with `byte26_zero`).
size_t Build_Info_Request(uint8_t* out, size_t capacity, uint32_t nonce, bool byte26_zero);
// Command 10: 24 bytes and up to 1024 data bytes.
size_t Build_Memory_Write_Request(uint8_t* out, size_t capacity, uint32_t address, const uint8_t* data,
                                  size_t length, uint16_t flags = 1);
// Command 12, 28 bytes: count (1 to 1024) at 24.
size_t Build_Memory_Read_Request(uint8_t* out, size_t capacity, uint32_t address, uint16_t count);
// Command 16: 32 bytes, 40 for sub-command 3.
size_t Build_Flash_Request(uint8_t* out, size_t capacity, const FlashRequest& request);
// Command 18, 500 bytes.
size_t Build_Control_Request(uint8_t* out, size_t capacity, const ControlRecord& record, uint32_t guard);
// Command 20: 52-byte storage header and the data area.
size_t Build_Storage_Request(uint8_t* out, size_t capacity, const StorageRequest& request, const uint8_t* data,
                             size_t length);
// Command 36: sub-command 1 (2-byte payload), 2 (none) or 3 (the 64-byte block).
size_t Build_Setup_Request(uint8_t* out, size_t capacity, uint32_t sub_command, const uint8_t* payload,
                           size_t payload_length);
// Command 26: 36 bytes and up to 1436 slice bytes (none for a status poll).
size_t Build_Frame_Slice_Request(uint8_t* out, size_t capacity, uint16_t flags, uint32_t frame_word,
                                 uint32_t slice_word, const uint8_t* data, size_t length);
// Command 26 as the sampler keep-alive: 36 bytes, all header fields 0 but the command.
size_t Build_Sampler_Keepalive(uint8_t* out, size_t capacity);
// Command 30's 44-byte header (the samples follow it).
size_t Build_Sample_Packet_Header(uint8_t* out, size_t capacity, uint32_t packet_counter, uint32_t host_clock_ms,
                                  uint32_t samples_sent_before, uint16_t sample_count);

uint32_t Frame_Word(uint16_t frame_number, uint8_t slice_index, uint16_t slice_count);
uint32_t Slice_Word(uint32_t offset, uint32_t length);

// The device side reads a control request back (the emulator; tests).
bool Parse_Control_Request(const uint8_t* packet, size_t length, ControlRecord& record, uint32_t& guard);

// --- replies ----------------------------------------------------------------------------

struct ReplyHeader {
    uint32_t packet_id = 0;       // bit 31 cleared
    uint8_t nibbles = 0;          // byte 20
    uint16_t status_word = 0;
    uint16_t status_flags = 0;    // bits 0 to 11
    uint8_t operating_state = 0;  // bits 12 to 15
    uint16_t device_status_value = 0;
    uint8_t repeated_frame = 0;   // 32-byte form
    uint16_t frame_shown = 0;     // 32-byte form
    bool dmx_appended = false;
};
// Needs at least `header_length` (24 or 32) bytes.
bool Parse_Reply_Header(const uint8_t* reply, size_t length, size_t header_length, ReplyHeader& header);

struct DiscoveryReply {
    uint16_t status_word = 0;
    uint16_t status_flags = 0;
    uint16_t operating_state = 0;
    uint32_t info_word_a = 0;
    uint32_t info_word_b = 0;
    std::array<uint32_t, 3> identity{};
    std::array<uint32_t, 3> raw_identity{}; // as carried, before removing the mask
    int32_t hardware_version = -1;          // -1 for replies shorter than 152 bytes
    char friendly_name[33] = {};            // empty for replies shorter than 152 bytes
};
// At least 88 bytes; the identity mask is removed from the words at 32 to 48.
bool Parse_Discovery_Reply(const uint8_t* reply, size_t length, uint32_t identity_mask, DiscoveryReply& out);

struct InfoReply {
    size_t payload_offset = 0; // 24 or 32
    size_t length = 0;         // 124, 132 or 232
    uint32_t bootloader_number = 0;
    uint32_t firmware_number = 0;
    uint32_t mode_marker = 0;
    std::array<uint32_t, 3> identity{};
    uint32_t device_ram_base = 0;
    uint16_t id_word_key = 0;
    uint16_t dip_switches = 0;
    bool has_flash_layout = false; // 232-byte reply only
    uint8_t flash_layout = 1;
    int32_t hardware_version_field = -1;
    uint8_t colour_byte = 0;
    uint8_t variant_byte = 0;
};
// Only the lengths 124, 132 and 232 are usable replies.
bool Parse_Info_Reply(const uint8_t* reply, size_t length, InfoReply& out);
// The bootloader number when the bootloader answers, else the firmware number.
uint32_t Info_Version_Number(uint32_t mode_marker, uint32_t bootloader_number, uint32_t firmware_number);
bool Info_Version_Accepted(uint32_t mode_marker, uint32_t version);
// 0 for the 24-byte reply header, 1 for the 32-byte one, -1 to keep the device's form.
int Reply_Header_Form_For_Version(uint32_t version);
inline size_t Reply_Header_Length_For_Form(int form) { return form == 1 ? 32 : 24; }

// Reply to a frame slice, status poll, poll or DMX write: needs the header and 16 bytes.
struct StreamReply {
    uint32_t slice_mask = 0;
    uint32_t device_receive_counter = 0;
};
bool Parse_Stream_Reply(const uint8_t* reply, size_t length, size_t header_length, StreamReply& out);

// DMX input appended to a stream reply whose header says so: a length n (1 to 1024) at
// payload offset 20 and n bytes from 22. Only when all n bytes lie inside the datagram.
bool Parse_Appended_Dmx(const uint8_t* reply, size_t length, size_t header_length, const uint8_t*& dmx,
                        uint16_t& dmx_length);

// Boot and flash replies are proper only at exactly header + 20 bytes.
bool Parse_Flash_Reply(const uint8_t* reply, size_t length, size_t header_length, std::array<uint32_t, 5>& words);

struct StorageReply {
    bool complete = false; // false: the device still works on the request (short reply)
    uint8_t result_code = 0;
    uint32_t count = 0;
    uint16_t data_length = 0;
    uint32_t value1 = 0;
    uint32_t value2 = 0;
    const uint8_t* data = nullptr; // data_length bytes, inside the reply
};
// False for a reply without its header or whose data length runs past the datagram; a reply
// shorter than header + 32 bytes parses as not complete.
bool Parse_Storage_Reply(const uint8_t* reply, size_t length, size_t header_length, StorageReply& out);

struct EchoReply {
    uint32_t counter = 0;
    uint32_t write_counter = 0;
    uint32_t alternation = 0;
    uint32_t samples = 0;
};
bool Parse_Echo_Reply(const uint8_t* reply, size_t length, size_t header_length, EchoReply& out);

} // namespace zellforn
