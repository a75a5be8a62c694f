#pragma once
// SD card storage requests (command 20): list directories, open, read, write, seek and close
// files, delete, the card's figures and formatting. The device keeps no open-file state of
// its own: the host holds an opaque state record per open directory or file and sends it
// with every request. Two record generations exist (the record's storage_generation picks
// one); every operation takes the generation and sizes its records by it. Long operations
// answer with short replies until done; the host repeats the request (same sequence number)
// until a full answer comes. Each operation holds the device's command_mutex throughout.
#include "nettool/driver/DevicePackets.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zellforn {

// Result codes: 0 success, 20 no (usable) reply, 21 unfinished after the allowed repeats, 22
// (ours) refused by the host before anything was sent; any other value is the device's own.
enum Storage_Result : int {
    Storage_Ok = 0,
    Storage_No_Reply = 20,
    Storage_Unfinished = 21,
    Storage_Refused = 22,
};
inline constexpr int kStorageNoCard = 3; // the device's answer when no card is inserted

inline constexpr uint32_t kStorageWaitRepeats = 10'000;
inline constexpr uint32_t kStorageFormatRepeats = 30'000;
inline constexpr size_t kStorageDeletePathMax = 31;
inline constexpr size_t kStorageBlock = 512;
// Paths travel with their terminating zero behind the largest record.
inline constexpr size_t kStoragePathMax = 255;

enum Storage_Sub_Command : uint16_t {
    Sd_Sub_Open_File = 2,
    Sd_Sub_Close_File = 3,
    Sd_Sub_Read_File = 4,
    Sd_Sub_Write_File = 5,
    Sd_Sub_Seek = 6,
    Sd_Sub_Card_Info = 8,
    Sd_Sub_Open_Dir = 10,
    Sd_Sub_Read_Dir = 11,
    Sd_Sub_Delete = 13,
    Sd_Sub_Format = 14,
};

enum Sd_Open_Mode : uint8_t {
    Sd_Mode_Read = 1,
    Sd_Mode_Continue = 2, // an existing file, for writing (followed by a seek)
    Sd_Mode_Create = 10,  // a new file for writing, replacing an old one
};

// Record sizes of the two generations.
struct Storage_Sizes {
    size_t directory_state;
    size_t entry;
    size_t file_state;
};
// Generation 1 or 2 (any other value: 2, the record default).
Storage_Sizes Storage_Record_Sizes(uint8_t generation);

// Directory entry records, laid out by us and shared with the device emulator:
//   offset 0  uint32 size in bytes
//   offset 4  uint8 attributes (0x10: a folder)
//   offset 8  the name, zero-padded to the record's end (24 bytes in generation 1, 56 in 2);
//             a name that fills the field has no terminating zero.
inline constexpr uint8_t kSdAttributeFolder = 0x10;
inline constexpr size_t kSdEntryNameOffset = 8;
struct Sd_Entry {
    std::string name;
    uint32_t size = 0;
    uint8_t attributes = 0;
    bool Is_Folder() const { return (attributes & kSdAttributeFolder) != 0; }
};
Sd_Entry Decode_Sd_Entry(const uint8_t* record, size_t record_size);
// False when the name does not fit the record.
bool Encode_Sd_Entry(const Sd_Entry& entry, uint8_t* record, size_t record_size);

// The card's figures as Sd_Card_Info passes them on (also laid out by us): the free clusters
// (payload word 4), the 512-byte sectors per cluster (word 20) and the total clusters (word
// 24 carries them plus the two reserved entries of the allocation table).
struct Sd_Card_Figures {
    uint32_t free_clusters = 0;
    uint32_t sectors_per_cluster = 0;
    uint32_t total_clusters = 0;
};
// Megabytes: clusters x (sectors per cluster / 2) / 1024.
uint32_t Sd_Megabytes(uint32_t clusters, uint32_t sectors_per_cluster);

// What a storage reply carried besides its data.
struct Storage_Answer {
    uint8_t result = 0;
    uint32_t count = 0;       // payload word 4
    uint16_t data_length = 0; // payload 16-bit word 8
    uint32_t value1 = 0;      // payload word 20
    uint32_t value2 = 0;      // payload word 24
    std::vector<uint8_t> data;
};

// The core of every operation: sends the request (header filled here, the next sequence
// number), repeats its first 52 bytes every millisecond of driver time while the device
// answers short, at most `repeats` times. Returns the result code; `answer` holds the
// reply's values (its data length is passed out only on success, as the device's own
// failure answers carry none).
int Storage_Request(int32_t slot, const StorageRequest& header, const uint8_t* data, size_t data_length,
                    Storage_Answer& answer, uint32_t repeats);
// The same with 10,000 repeats.
int Storage_Request_Wait(int32_t slot, const StorageRequest& header, const uint8_t* data, size_t data_length,
                         Storage_Answer& answer);

int Sd_Card_Info(int32_t slot, Sd_Card_Figures& figures);
// `state` is sized to the generation's directory state on success.
int Sd_Open_Dir(int32_t slot, uint8_t generation, std::vector<uint8_t>& state, uint32_t parameter, const std::string& path);
// `state` and `entry` are sent when they have their generation's size (else zeros) and
// replaced by the device's.
int Sd_Read_Dir(int32_t slot, uint8_t generation, std::vector<uint8_t>& state, uint32_t parameter1,
                std::vector<uint8_t>& entry, uint32_t parameter2);
// Refuses (22) a path longer than 31 characters rather than cutting it.
int Sd_Delete(int32_t slot, const std::string& path);
int Sd_Format(int32_t slot);
// A state of the generation's size is sent along (parameter 3 = 1); an empty one is not.
int Sd_Open_File(int32_t slot, uint8_t generation, std::vector<uint8_t>& state, const std::string& path, uint8_t mode);
int Sd_Close_File(int32_t slot, uint8_t generation, const std::vector<uint8_t>& state);
// Reads up to `size` bytes; `count` is what came. A device that sends more than asked gives 20
// and copies nothing.
int Sd_Read_File(int32_t slot, uint8_t generation, std::vector<uint8_t>& state, uint8_t* buffer, uint16_t size,
                 uint32_t& count);
int Sd_Write_File(int32_t slot, uint8_t generation, std::vector<uint8_t>& state, const uint8_t* data, uint16_t length,
                  uint32_t& count);
int Sd_Seek(int32_t slot, uint8_t generation, std::vector<uint8_t>& state, uint32_t position);

} // namespace zellforn
