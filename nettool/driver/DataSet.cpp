/*
 * Converts between the bytes of a stored data set and the values the program works with: the whole
 * record, its text fields, the DMX word and the SD-card frame rate. The functions keep no state
 * and work on the caller's buffers, which must have the full size.
 */
#include "nettool/driver/DataSet.h"

#include <algorithm>
#include <cstring>

namespace zellforn {

NvmyData Data_Set_Fields(const uint8_t* bytes) {
    NvmyData fields;
    std::memcpy(&fields, bytes, sizeof fields);
    return fields;
}

void Store_Data_Set_Fields(const NvmyData& fields, uint8_t* bytes) { std::memcpy(bytes, &fields, sizeof fields); }

std::array<uint8_t, 2048> Erased_Data_Set() {
    std::array<uint8_t, 2048> bytes;
    bytes.fill(0xFF);
    return bytes;
}

std::string Data_Set_Text(const char* field, size_t size) {
    const char* end = std::find(field, field + size, '\0');
    return std::string(field, end);
}

// A text of exactly `size` bytes leaves no zero at the end, so read the field back with
// Data_Set_Text.
void Set_Data_Set_Text(char* field, size_t size, const std::string& text) {
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), std::min(size, text.size()));
}

DmxWord Decode_Dmx_Word(uint16_t w) {
    DmxWord parts;
    parts.out_source = Inverted_Index(w & 0xF, 4);
    parts.in_source = Inverted_Index((w >> 4) & 0xF, 4);
    parts.internal_source = Inverted_Index((w >> 8) & 0x3, 2);
    parts.dj_mode = (w >> 10) & 1;
    parts.port_receives = (w >> 11) & 1;
    parts.artpoll_reply = (w >> 15) & 1;
    return parts;
}

// Index 2 of a 4-bit source is stored as 13. Inverted_Code masks its result, so an index out of
// range cannot spill into neighbouring bits.
uint16_t Encode_Dmx_Word(const DmxWord& p, uint16_t previous) {
    uint32_t w = previous & 0x7000u;
    w |= Inverted_Code(p.out_source, 4);
    w |= Inverted_Code(p.in_source, 4) << 4;
    w |= Inverted_Code(p.internal_source, 2) << 8;
    w |= (p.dj_mode ? 1u : 0u) << 10;
    w |= (p.port_receives ? 1u : 0u) << 11;
    w |= (p.artpoll_reply ? 1u : 0u) << 15;
    return static_cast<uint16_t>(w);
}

int Sd_Card_Rate_Index(uint16_t word) {
    // 0x0640 holds rate 25 and gives index 4; erased 0xFFFF holds 127 and gives -1.
    const uint32_t rate = (word >> 6) & 0x7F;
    for (size_t i = 0; i < kSdCardFrameRates.size(); ++i)
        if (kSdCardFrameRates[i] == rate) return static_cast<int>(i);
    return -1;
}

} // namespace zellforn
