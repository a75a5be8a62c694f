/*
 * Lays out the datagrams sent to the device and takes its replies apart, field by field at fixed
 * byte offsets. The builders write into the caller's buffer and return the length, or 0 when the
 * buffer or an argument does not fit. Most start with Build_Request_Header, which zeroes the whole
 * datagram, so fields not written go out as 0; the packet id at byte 8 is left to the sender. The
 * parsers check the length before they read and return false when it does not fit. Many take the
 * reply header's length, because payload offsets count from its end. Nothing here keeps state
 * between calls.
 */
#include "nettool/driver/DevicePackets.h"

#include "nettool/driver/WireFormat.h"

#include <algorithm>
#include <cstring>

namespace zellforn {

// Refuses a length below the poll's, above the capacity or above the packet limit, so the builders
// that call it need no size check of their own for the bytes within that length.
size_t Build_Request_Header(uint8_t* out, size_t capacity, size_t length, uint16_t flags, uint8_t command,
                            uint32_t argument) {
    if (!out || length < kPollLength || length > capacity || length > kMaxPacketSize) return 0;
    std::memset(out, 0, length);
    Put16(out + 12, flags);
    out[14] = command;
    if (length >= kRequestHeaderLength) Put32(out + 20, argument); // the poll ends before the argument
    return length;
}

size_t Build_Poll_Request(uint8_t* out, size_t capacity, uint8_t stream_channel) {
    // Bit 0 of the flags asks for a reply and the channel sits above bit 1: channel 2 gives 2 x 4
    // + 1 = 9.
    return Build_Request_Header(out, capacity, kPollLength, static_cast<uint16_t>(stream_channel * 4 + 1), Command_Poll, 0);
}

size_t Build_Echo_Request(uint8_t* out, size_t capacity) {
    if (!Build_Request_Header(out, capacity, kEchoLength, 1, Command_Poll, 0)) return 0;
    Put16(out + 18, kEchoMarker);
    // Each byte holds its own offset modulo 256, so byte 20 is 20 and the pattern starts again at
    // 0 at offset 256. It also overwrites the argument field.
    for (size_t i = 20; i < kEchoLength; ++i) out[i] = static_cast<uint8_t>(i % 256);
    return kEchoLength;
}

// Writes its header itself, with its own flags value, and puts a 16-bit port where other requests
// have a 32-bit argument.
size_t Build_Discovery_Request(uint8_t* out, size_t capacity, uint16_t reply_port) {
    if (!out || capacity < kDiscoveryRequestLength) return 0;
    std::memset(out, 0, kDiscoveryRequestLength);
    Put16(out + 12, kDiscoveryFlags);
    out[14] = Command_Discovery;
    Put16(out + 20, reply_port);
    return kDiscoveryRequestLength;
}

size_t Build_Info_Request(uint8_t* out, size_t capacity, uint32_t nonce, bool byte26_zero) {
    if (!Build_Request_Header(out, capacity, kInfoRequestLength, 1, Command_Info, 0)) return 0;
    // The nonce covers bytes 22 to 25 and so overlaps the second half of the argument field, which
    // was written as 0; it has to be written after the header.
    Put32(out + 22, nonce);
    out[26] = byte26_zero ? 0 : 10;
    return kInfoRequestLength;
}

// Data longer than kMemoryChunk is refused, not split, so the caller has to cut it. A length of 0
// is allowed and gives a bare header with the address.
size_t Build_Memory_Write_Request(uint8_t* out, size_t capacity, uint32_t address, const uint8_t* data,
                                  size_t length, uint16_t flags) {
    if (length > kMemoryChunk || (length && !data)) return 0;
    if (!Build_Request_Header(out, capacity, kRequestHeaderLength + length, flags, Command_Memory_Write, address))
        return 0;
    if (length) std::memcpy(out + kRequestHeaderLength, data, length);
    return kRequestHeaderLength + length;
}

size_t Build_Memory_Read_Request(uint8_t* out, size_t capacity, uint32_t address, uint16_t count) {
    if (count == 0 || count > kMemoryChunk) return 0;
    if (!Build_Request_Header(out, capacity, kMemoryReadRequestLength, 1, Command_Memory_Read, address)) return 0;
    Put16(out + 24, count);
    return kMemoryReadRequestLength;
}

// Only sub-command 3 has the longer form with d and e; for the others these two members are
// ignored. Note that c is a 16-bit field at bytes 30 and 31, directly before d.
size_t Build_Flash_Request(uint8_t* out, size_t capacity, const FlashRequest& r) {
    const size_t length = r.sub_command == 3 ? kFlashProgramRequestLength : kFlashRequestLength;
    if (!Build_Request_Header(out, capacity, length, 1, Command_Boot_Flash, 0)) return 0;
    Put16(out + 20, r.sub_command);
    Put32(out + 22, r.a);
    Put32(out + 26, r.b);
    Put16(out + 30, r.c);
    if (r.sub_command == 3) {
        Put32(out + 32, r.d);
        Put32(out + 36, r.e);
    }
    return length;
}

// Bytes 20, 21, 56 and 57 stay 0. The eight set values fill bytes 32 to 47 and the eight actions
// bytes 58 to 73. Parse_Control_Request reads the same offsets, so the two must change together.
// The flags of the record at byte 22 are separate from the header flags at byte 12.
size_t Build_Control_Request(uint8_t* out, size_t capacity, const ControlRecord& c, uint32_t guard) {
    if (!Build_Request_Header(out, capacity, kControlRequestLength, 1, Command_Control, 0)) return 0;
    Put16(out + 22, c.flags);
    Put32(out + 24, c.address_a);
    Put32(out + 28, c.address_b);
    for (int i = 0; i < 8; ++i) Put16(out + 32 + 2 * i, c.set_values[i]);
    Put32(out + 48, c.parameter);
    Put32(out + 52, guard);
    for (int i = 0; i < 8; ++i) Put16(out + 58 + 2 * i, c.actions[i]);
    return kControlRequestLength;
}

// The reverse of Build_Control_Request. On false, neither the record nor the guard has been
// touched.
bool Parse_Control_Request(const uint8_t* p, size_t length, ControlRecord& c, uint32_t& guard) {
    if (!p || length < kControlRequestLength || p[14] != Command_Control) return false;
    c.flags = Get16(p + 22);
    c.address_a = Get32(p + 24);
    c.address_b = Get32(p + 28);
    for (int i = 0; i < 8; ++i) c.set_values[i] = Get16(p + 32 + 2 * i);
    c.parameter = Get32(p + 48);
    guard = Get32(p + 52);
    for (int i = 0; i < 8; ++i) c.actions[i] = Get16(p + 58 + 2 * i);
    return true;
}

size_t Build_Storage_Request(uint8_t* out, size_t capacity, const StorageRequest& r, const uint8_t* data,
                             size_t length) {
    if (length && !data) return 0;
    if (!Build_Request_Header(out, capacity, kStorageHeaderEnd + length, 1, Command_Storage, 0)) return 0;
    Put16(out + 20, r.sequence);
    Put16(out + 22, r.sub_command);
    Put32(out + 24, r.parameter1);
    Put32(out + 28, r.parameter2);
    Put16(out + 32, r.parameter3);
    Put16(out + 34, r.parameter4);
    if (length) std::memcpy(out + kStorageHeaderEnd, data, length);
    return kStorageHeaderEnd + length;
}

// The sub-command travels in the argument field and fixes the payload size: 2 bytes for 1, none
// for 2, a whole setup block for 3. A payload of another size or an unknown sub-command gives 0.
size_t Build_Setup_Request(uint8_t* out, size_t capacity, uint32_t sub_command, const uint8_t* payload,
                           size_t payload_length) {
    size_t expected = 0;
    switch (sub_command) {
    case 1: expected = 2; break;
    case 2: expected = 0; break;
    case 3: expected = kSetupBlockLength; break;
    default: return 0;
    }
    if (payload_length != expected || (expected && !payload)) return 0;
    if (!Build_Request_Header(out, capacity, kRequestHeaderLength + expected, 1, Command_Setup, sub_command)) return 0;
    if (expected) std::memcpy(out + kRequestHeaderLength, payload, expected);
    return kRequestHeaderLength + expected;
}

size_t Build_Frame_Slice_Request(uint8_t* out, size_t capacity, uint16_t flags, uint32_t frame_word,
                                 uint32_t slice_word, const uint8_t* data, size_t length) {
    if (length > kSliceDataMax || (length && !data)) return 0;
    if (!Build_Request_Header(out, capacity, kSliceHeaderLength + length, flags, Command_Frame_Slice, frame_word))
        return 0;
    Put32(out + 24, slice_word);
    if (length) std::memcpy(out + kSliceHeaderLength, data, length);
    return kSliceHeaderLength + length;
}

// A slice request without data: both words are 0, so it names no slices, and the clear flags ask
// for no reply.
size_t Build_Sampler_Keepalive(uint8_t* out, size_t capacity) {
    return Build_Request_Header(out, capacity, kSliceHeaderLength, 0, Command_Frame_Slice, 0);
}

size_t Build_Sample_Packet_Header(uint8_t* out, size_t capacity, uint32_t packet_counter, uint32_t host_clock_ms,
                                  uint32_t samples_sent_before, uint16_t sample_count) {
    // The count has 12 bits in the word at byte 36; a larger one would run into the 25000 stored
    // above it. For 200 samples the word is 25000 x 4096 + 200 = 102,400,200.
    if (sample_count > 0xFFF) return 0;
    if (!Build_Request_Header(out, capacity, kSampleHeaderLength, 0, Command_Sample_Stream, packet_counter)) return 0;
    Put32(out + 24, host_clock_ms);
    Put32(out + 28, samples_sent_before);
    Put32(out + 36, static_cast<uint32_t>(sample_count) | (25000u << 12));
    return kSampleHeaderLength;
}

// Packs the frame number into bits 0 to 10, the slice index into bits 11 to 15 and the slice count
// above them. Frame 5, slice 2 of 3 gives 0x00031005. Frame numbers repeat after 2048, and the
// index has room for 32 slices.
uint32_t Frame_Word(uint16_t frame_number, uint8_t slice_index, uint16_t slice_count) {
    return (frame_number & 0x7FFu) | ((slice_index & 0x1Fu) << 11) | (static_cast<uint32_t>(slice_count) << 16);
}

// The offset takes the low 20 bits and the length the top 12. The second full slice, offset 1436
// and length 1436 (0x59C), gives 0x59C0059C. A length above 4095 would lose its upper bits.
uint32_t Slice_Word(uint32_t offset, uint32_t length) { return (offset & 0xFFFFFu) | (length << 20); }

// Reads both header forms. A status word of 0x3002 means operating state 3 and flags 0x002. The
// 24-byte form reports appended DMX in bit 5 of byte 20, the 32-byte form in bit 1 of the flags;
// the repeated-frame and frame-shown fields exist only in the longer form and stay at their
// defaults otherwise.
bool Parse_Reply_Header(const uint8_t* reply, size_t length, size_t header_length, ReplyHeader& h) {
    if (!reply || (header_length != 24 && header_length != 32) || length < header_length) return false;
    h = ReplyHeader{};
    h.packet_id = Get32(reply) & 0x7FFFFFFFu;
    h.nibbles = reply[20];
    h.status_word = Get16(reply + 22);
    h.status_flags = h.status_word & 0x0FFF;
    h.operating_state = static_cast<uint8_t>(h.status_word >> 12);
    if (header_length == 24) {
        h.device_status_value = h.status_word;
        h.dmx_appended = (h.nibbles & 0x20) != 0;
    } else {
        h.device_status_value = Get16(reply + 24);
        h.repeated_frame = reply[26];
        h.frame_shown = Get16(reply + 28);
        h.dmx_appended = (h.status_flags & 0x2) != 0;
    }
    return true;
}

// The info words and the identity are XORed with the mask, while raw_identity keeps the words as
// received. A reply below the full length still succeeds, with version and name left at their
// defaults.
bool Parse_Discovery_Reply(const uint8_t* reply, size_t length, uint32_t identity_mask, DiscoveryReply& d) {
    if (!reply || length < kDiscoveryReplyMin) return false;
    d = DiscoveryReply{};
    d.status_word = Get16(reply + 22);
    d.status_flags = d.status_word & 0x0FFF;
    d.operating_state = d.status_word >> 12;
    d.info_word_a = Get32(reply + 32) ^ identity_mask;
    d.info_word_b = Get32(reply + 36) ^ identity_mask;
    for (int i = 0; i < 3; ++i) {
        d.raw_identity[i] = Get32(reply + 40 + 4 * i);
        d.identity[i] = d.raw_identity[i] ^ identity_mask;
    }
    if (length >= kDiscoveryReplyFull) {
        d.hardware_version = static_cast<int32_t>(Get32(reply + 52));
        std::memcpy(d.friendly_name, reply + 72, 32);
        // The 32 name bytes may fill the field without a terminator, so one is added behind them.
        d.friendly_name[32] = '\0';
    }
    return true;
}

// The total length alone tells where the payload starts: 124 is 24 + 100, 132 is 32 + 100 and 232
// is 32 + 200 bytes. Any other length is refused, so a changed reply size has to be added here.
bool Parse_Info_Reply(const uint8_t* reply, size_t length, InfoReply& r) {
    if (!reply) return false;
    size_t offset = 0;
    if (length == 124) offset = 24;
    else if (length == 132 || length == 232) offset = 32;
    else return false;
    const uint8_t* p = reply + offset; // at least 100 payload bytes follow
    r = InfoReply{};
    r.payload_offset = offset;
    r.length = length;
    r.bootloader_number = Get32(p + 0);
    r.firmware_number = Get32(p + 4);
    r.mode_marker = Get32(p + 8);
    for (int i = 0; i < 3; ++i) r.identity[i] = Get32(p + 24 + 4 * i);
    r.device_ram_base = Get32(p + 36);
    r.id_word_key = Get16(p + 44);
    r.dip_switches = Get16(p + 46);
    if (length == 232) {
        // Only the 232-byte reply is taken to carry the layout byte; has_flash_layout tells a real
        // 0 from a missing value.
        r.has_flash_layout = true;
        r.flash_layout = p[52];
    }
    r.hardware_version_field = static_cast<int32_t>(Get32(p + 90));
    r.colour_byte = p[94];
    r.variant_byte = p[98];
    return true;
}

// Any marker other than the bootloader's selects the firmware number, so an unknown marker has to
// be caught by Info_Version_Accepted.
uint32_t Info_Version_Number(uint32_t mode_marker, uint32_t bootloader_number, uint32_t firmware_number) {
    return mode_marker == kBootloaderMarker ? bootloader_number : firmware_number;
}

// Listed versions pass in both modes. In application mode a version ending in 01 or 02 passes as
// well: 2019030501 is accepted, 2019030500 is not.
bool Info_Version_Accepted(uint32_t mode_marker, uint32_t version) {
    if (mode_marker != kBootloaderMarker && mode_marker != kApplicationMarker) return false;
    static constexpr uint32_t kListed[] = {2012031000, 2012091600, 2012100400, 2013011200, 2013011300,
                                           2013011900, 2013012000, 2015052200, 2016081100, 2018100100};
    if (std::find(std::begin(kListed), std::end(kListed), version) != std::end(kListed)) return true;
    const uint32_t suffix = version % 100;
    return mode_marker == kApplicationMarker && (suffix == 1 || suffix == 2);
}

// Returns -1 for a version between the known ones, such as 2012050000, so the caller has to handle
// a form that is not known. From 2012061000 on, the answer is 1.
int Reply_Header_Form_For_Version(uint32_t version) {
    if (version == 2011011100 || version == 2012022600) return 0;
    if (version == 2012031000 || version == 2012031100 || version >= 2012061000) return 1;
    return -1;
}

// Reads the first and the fourth of four payload words; the two between them are skipped.
bool Parse_Stream_Reply(const uint8_t* reply, size_t length, size_t header_length, StreamReply& out) {
    if (!reply || length < header_length + 16) return false;
    out.slice_mask = Get32(reply + header_length);
    out.device_receive_counter = Get32(reply + header_length + 12);
    return true;
}

// The count follows 20 payload bytes and the data follows the count: with a 24-byte header they
// start at 44 and 46. On success dmx points into the reply itself, so it is valid only as long as
// that buffer is unchanged. On false the outputs are left as they were.
bool Parse_Appended_Dmx(const uint8_t* reply, size_t length, size_t header_length, const uint8_t*& dmx,
                        uint16_t& dmx_length) {
    if (!reply || length < header_length + 22) return false;
    const uint16_t n = Get16(reply + header_length + 20);
    // The bytes must lie inside the datagram, not only below the 1024 limit.
    if (n < 1 || n > kDmxInputMax || header_length + 22 + n > length) return false;
    dmx = reply + header_length + 22;
    dmx_length = n;
    return true;
}

// The length must match exactly, so a longer reply is refused as well as a shorter one.
bool Parse_Flash_Reply(const uint8_t* reply, size_t length, size_t header_length, std::array<uint32_t, 5>& words) {
    if (!reply || length != header_length + kFlashReplyPayload) return false;
    for (int i = 0; i < 5; ++i) words[i] = Get32(reply + header_length + 4 * i);
    return true;
}

// Has three outcomes: false for a malformed reply, true with complete unset while the device is
// still working, and true with complete set for a result. Callers must test complete before using
// the fields. The data pointer refers into the reply buffer.
bool Parse_Storage_Reply(const uint8_t* reply, size_t length, size_t header_length, StorageReply& out) {
    out = StorageReply{};
    if (!reply || length < header_length) return false;
    if (length < header_length + kStorageReplyPayloadMin) return true; // still working
    const uint8_t* p = reply + header_length;
    out.result_code = p[2];
    out.count = Get32(p + 4);
    out.data_length = Get16(p + 8);
    out.value1 = Get32(p + 20);
    out.value2 = Get32(p + 24);
    // A data length that reaches past the datagram clears what was already read, so no partial
    // result is left behind.
    if (header_length + kStorageReplyPayloadMin + out.data_length > length) {
        out = StorageReply{};
        return false;
    }
    out.data = p + kStorageReplyPayloadMin;
    out.complete = true;
    return true;
}

// Needs 16 payload bytes and reads them as four words in a row; longer replies are accepted and
// the rest is ignored.
bool Parse_Echo_Reply(const uint8_t* reply, size_t length, size_t header_length, EchoReply& out) {
    if (!reply || length < header_length + 16) return false;
    const uint8_t* p = reply + header_length;
    out.counter = Get32(p);
    out.write_counter = Get32(p + 4);
    out.alternation = Get32(p + 8);
    out.samples = Get32(p + 12);
    return true;
}

} // namespace zellforn
