#pragma once
// The emulated interface's SD card: folders and files in memory, answering storage requests
// (command 20) of either record generation with the driver's shared record layouts. Faults
// for tests: short replies a settable number of times, a write failing at a chosen request,
// reads answering more than asked, the interface dying at a chosen read, and no card at all
// (every request answers 3). A write takes only what fits in the card's free clusters, as a
// full card does.
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace emu {

// Device result codes of the emulated card.
enum Sd_Device_Result : uint8_t {
    Sd_Ok = 0,
    Sd_Disk_Error = 1,
    Sd_Not_Ready = 3, // no card
    Sd_No_File = 4,
    Sd_No_Path = 5,
    Sd_Invalid_Name = 6,
    Sd_Denied = 7,
    Sd_Bad_Object = 9,
};

struct StorageLogEntry {
    uint16_t sequence = 0;
    uint16_t sub_command = 0;
    uint32_t parameter1 = 0, parameter2 = 0;
    uint16_t parameter3 = 0, parameter4 = 0;
    size_t length = 0; // of the whole request
    bool short_reply = false;
    std::string path;  // the path an open, open-dir or delete named
    std::vector<uint8_t> data; // a write's file bytes
    std::vector<uint8_t> raw;  // the deciphered request from byte 12 on (bytes 0-11: cipher word and packet id)
};

class EmulatedSdCard {
public:
    uint8_t generation = 2;
    bool present = true;
    uint32_t sectors_per_cluster = 64;
    uint32_t total_clusters = 60000;

    // Keys are paths from the root without a leading "/", parts joined by "/".
    std::map<std::string, std::vector<uint8_t>> files;
    std::set<std::string> folders;
    // The name an entry reports for a stored path, where it is not the path's last part (a
    // hostile card's names: "../x", "a/b").
    std::map<std::string, std::string> reported_names;

    // The next `n` storage requests are answered short (the device is still working).
    uint32_t short_replies = 0;
    // The n-th write request from now fails with a disk error (0: none); counts down.
    uint32_t failing_write = 0;
    // Read replies carry this many bytes more than asked for.
    uint32_t read_extra = 0;
    // The n-th read (write) request from now is never answered: the interface dies there and
    // answers nothing more, discovery included, until it is plugged in again (0: never);
    // counts down.
    uint32_t dies_at_read = 0;
    uint32_t dies_at_write = 0;
    bool died = false; // set when it did; the emulator then goes silent

    std::vector<StorageLogEntry> log;

    // The reply payload (32 bytes and data) to a storage request of `length` bytes; an empty
    // result is a short reply.
    std::vector<uint8_t> Handle(const uint8_t* request, size_t length);

    // Fills the card from a folder of this machine: regular files and folders, at most
    // `max_depth` levels and 2000 entries; names that do not fit an entry record are skipped.
    // False when the folder cannot be read.
    bool Fill_From_Folder(const std::string& folder, int max_depth = 8);

private:
    struct OpenDir {
        std::string path;
        uint32_t index = 0;
    };
    struct OpenFile {
        std::string path;
        uint32_t position = 0;
        bool writable = false;
    };
    std::vector<uint8_t> Answer(uint8_t result, uint32_t count = 0, const std::vector<uint8_t>& data = {},
                                uint32_t value1 = 0, uint32_t value2 = 0) const;
    std::vector<std::string> Listing(const std::string& folder) const;
    uint32_t Free_Clusters() const;
    bool Name_Fits(const std::string& name) const;

    uint32_t next_id_ = 1;
    std::vector<uint8_t> pending_; // the request answered short, continued by its repeats
    uint16_t pending_sequence_ = 0;
    std::map<uint32_t, OpenDir> dirs_;
    std::map<uint32_t, OpenFile> open_files_;
};

// "a/b" from "/a/b", "a//b" or "a/b/"; empty for the root; nullopt-like "" with ok=false for
// a path holding "." or ".." parts or control characters.
std::string Normalise_Card_Path(const std::string& path, bool& ok);

} // namespace emu
