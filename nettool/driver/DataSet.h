#pragma once
// The device data set: the 2048-byte configuration record every interface keeps twice in
// its flash. `NvmyData` lays it out field by field (little-endian, no padding); the record
// holds it as bytes (`NetDevice::NVMY_Data`), so the layout is read and written by copying.
// Several fields hold "all ones minus the choice's index", so erased flash (0xFF) reads as
// the first choice; the code tables below turn stored values into list indexes and back.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

namespace zellforn {

inline constexpr uint32_t kDataSetCopyA = 0x08020000;
inline constexpr uint32_t kDataSetCopyB = 0x0807F800;
inline constexpr size_t kDataSetWords = 512;
inline constexpr size_t kDataSetNameOffset = 272;
inline constexpr size_t kDataSetTextBytes = 32;

static_assert(std::endian::native == std::endian::little, "the data set is little-endian as stored");

#pragma pack(push, 1)
struct NvmyData {
    uint32_t check_sum;              // 0: sum of the words at indexes 1 to 510
    uint16_t unused_4;               // 4
    uint16_t damaged_copy_counter;   // 6
    uint32_t store_counter;          // 8
    uint32_t store_time;             // 12: seconds since 1970
    uint8_t unused_16[18];           // 16
    uint16_t dmx_word;               // 34
    uint16_t sd_card_word;           // 36
    uint16_t own_artnet_universe;    // 38: 0xFFFF counts as 0
    uint16_t flags;                  // 40
    uint32_t bridge_destination;     // 42: dotted numbers in memory order
    uint32_t converter_destination;  // 46
    uint16_t converter_universe;     // 50: 0xFFFF counts as 0
    uint8_t bridge_watchdog;         // 52: units of 5 s, 0xFF disabled
    uint8_t expert_mode;             // 53: 255 - code
    uint16_t expert_dmx_address;     // 54: address - 1 in bits 0-8
    uint8_t unused_56[8];            // 56
    uint32_t address_flags;          // 64: bit 0 the station address replaces the derived one
    uint32_t ip_address;             // 68
    uint32_t gateway;                // 72
    uint32_t netmask;                // 76
    uint8_t station_address[6];      // 80
    uint8_t unused_86[106];          // 86
    char manufacturer_string1[32];   // 192
    char manufacturer_string2[32];   // 224
    char manufacturer_serial1[8];    // 256
    char manufacturer_serial2[8];    // 264
    char user_string1[32];           // 272: the device's friendly name
    char user_string2[32];           // 304
    char user_serial1[8];            // 336
    char user_serial2[8];            // 344
    uint8_t unused_352[2];           // 352
    uint8_t configuration_byte;      // 354
    uint8_t unused_355[13];          // 355
    uint8_t unused_368[564];         // 368
    uint16_t artnet_player_flags;    // 932
    uint16_t stripe_universe;        // 934
    uint16_t stripe_length;          // 936: pixels / 4 - 1
    uint8_t artnet_player_byte;      // 938
    uint8_t autoplay_file_index;     // 939: 0 off, 1 to 32
    uint8_t unused_940[1104];        // 940
    uint32_t check_word;             // 2044: complement of the check sum
};
#pragma pack(pop)

static_assert(sizeof(NvmyData) == 2048, "the data set is exactly 2048 bytes");
static_assert(offsetof(NvmyData, dmx_word) == 34);
static_assert(offsetof(NvmyData, bridge_destination) == 42);
static_assert(offsetof(NvmyData, expert_dmx_address) == 54);
static_assert(offsetof(NvmyData, address_flags) == 64);
static_assert(offsetof(NvmyData, station_address) == 80);
static_assert(offsetof(NvmyData, manufacturer_string1) == 192);
static_assert(offsetof(NvmyData, user_string1) == kDataSetNameOffset);
static_assert(offsetof(NvmyData, configuration_byte) == 354);
static_assert(offsetof(NvmyData, artnet_player_flags) == 932);
static_assert(offsetof(NvmyData, autoplay_file_index) == 939);
static_assert(offsetof(NvmyData, check_word) == 2044);

// The fields of stored bytes, and the bytes of fields.
NvmyData Data_Set_Fields(const uint8_t* bytes2048);
void Store_Data_Set_Fields(const NvmyData& fields, uint8_t* bytes2048);
// An erased data set (every byte 0xFF).
std::array<uint8_t, 2048> Erased_Data_Set();

// A text field: the bytes up to the first zero, never beyond the field (a text that fills
// the field has no terminating zero).
std::string Data_Set_Text(const char* field, size_t size);
// Writes `text` into a field, cut to its size and padded with zero bytes.
void Set_Data_Set_Text(char* field, size_t size, const std::string& text);

// "All ones minus the index" codes of a field `bits` wide (4, 2 or 8 bits).
inline uint32_t Inverted_Code(uint32_t index, unsigned bits) { return ((1u << bits) - 1u - index) & ((1u << bits) - 1u); }
inline uint32_t Inverted_Index(uint32_t code, unsigned bits) { return ((1u << bits) - 1u - code) & ((1u << bits) - 1u); }

// The DMX word's parts (offset 34).
struct DmxWord {
    uint32_t out_source = 0;      // index of the output's data source (bits 0-3, 15 - index)
    uint32_t in_source = 0;       // index of the reported input's source (bits 4-7, 15 - index)
    uint32_t internal_source = 0; // index of the internal effects' source (bits 8-9, 3 - index)
    bool dj_mode = false;         // bit 10
    bool port_receives = false;   // bit 11
    bool artpoll_reply = false;   // bit 15
};
DmxWord Decode_Dmx_Word(uint16_t word);
// Bits 12-14 of `previous` are kept.
uint16_t Encode_Dmx_Word(const DmxWord& parts, uint16_t previous);

// Choice lists with their stored codes.
struct CodedChoice {
    const char* text;
    uint32_t code;
};
inline constexpr std::array<const char*, 6> kDmxOutSources = {
    "Host (Lasershow Software)", "DMX In (=DMX Thru)", "ArtNet to DMX", "Merge Host & DMX In",
    "Merge ArtNet & DMX In", "ArtNet Player"};
inline constexpr std::array<const char*, 3> kDmxInSources = {"DMX In Port", "ArtNet Input", "Merge ArtNet & DMX In"};
inline constexpr std::array<const char*, 2> kInternalDmxSources = {"DMX In Port", "ArtNet Input"};
inline constexpr std::array<const char*, 3> kDmx2ArtUses = {"Only in ILDA Bridge Mode", "Never", "Always"};
inline constexpr std::array<CodedChoice, 12> kBridgeWatchdogCodes = {{
    {"disabled", 0xFF}, {"10sec", 2}, {"20sec", 4}, {"30sec", 6}, {"45sec", 9}, {"1min", 12},
    {"2min", 24}, {"3min", 36}, {"5min", 60}, {"10min", 120}, {"15min", 180}, {"20min", 240}}};
inline constexpr std::array<CodedChoice, 14> kExpertModeCodes = {{
    {"DHCP w/o AutoIP fallback", 0}, {"DHCP w/ AutoIP fallback", 1}, {"AutoIP", 2},
    {"Internal IP address", 3}, {"192.168.0.[DIP-Switches]", 4}, {"192.168.1.[DIP-Switches]", 5},
    {"192.168.2.[DIP-Switches]", 6}, {"192.168.254.[DIP-Switches]", 7},
    {"ILDA bridge transmitter (DIP-Switches)", 12}, {"ILDA bridge transmitter (Internal IP)", 140},
    {"ILDA bridge receiver (DIP-Switches)", 13}, {"ILDA bridge receiver (Internal IP)", 141},
    {"DMX standalone (DHCP)", 100}, {"DMX standalone (Internal IP)", 228}}};
inline constexpr std::array<uint32_t, 7> kSdCardFrameRates = {1, 5, 10, 20, 25, 40, 50};

// The index of the choice with `code`, or -1 when no choice has it.
template <size_t N>
int Choice_Index(const std::array<CodedChoice, N>& table, uint32_t code) {
    for (size_t i = 0; i < N; ++i)
        if (table[i].code == code) return static_cast<int>(i);
    return -1;
}
// The expert mode byte (offset 53) holds 255 - code.
inline int Expert_Mode_Index(uint8_t stored) { return Choice_Index(kExpertModeCodes, 255u - stored); }
inline uint8_t Expert_Mode_Byte(int index) { return static_cast<uint8_t>(255u - kExpertModeCodes.at(static_cast<size_t>(index)).code); }
inline int Bridge_Watchdog_Index(uint8_t stored) { return Choice_Index(kBridgeWatchdogCodes, stored); }
// The frame rate index of an SD-card word (bits 6-12), -1 for a rate not in the list.
int Sd_Card_Rate_Index(uint16_t sd_card_word);
// A universe field: 0xFFFF (erased) counts as 0.
inline uint16_t Universe_Value(uint16_t stored) { return stored == 0xFFFF ? 0 : stored; }

} // namespace zellforn
