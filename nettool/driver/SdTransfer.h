#pragma once
// Moving files between a folder of this machine and an interface's SD card: the recursive
// card listing, the local names the card takes, and copies in both directions with retries.
// Card names are untrusted: a name becomes part of a local path only when it is a plain file
// name, and the listing's depth is bounded.
#include "nettool/driver/StorageRequests.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zellforn {

inline constexpr size_t kRemoteListMax = 500;
inline constexpr size_t kLocalListMax = 1000;
inline constexpr int kRemoteDepthMax = 8;
inline constexpr int kCopyAttempts = 10;

struct Remote_File {
    std::string name; // bare name
    std::string path; // from the card's root, "/" joined, with a leading "/"
    uint32_t size = 0;
};

// Lists `path` and its folders (names starting with "." skipped) into `list`, at most 500
// files and `kRemoteDepthMax` folder levels; returns the first failing operation's result.
int List_Remote_Directory(int32_t slot, uint8_t generation, std::vector<Remote_File>& list, const std::string& path,
                          int depth = 0);

// "001.ild" style names (three digits and .ILD in any case) and "dmxconf".
bool Local_Name_Selectable(const std::string& name);
// A plain file name: not empty, no separator, no "." or "..", no control characters.
bool Plain_File_Name(const std::string& name);

// What a failed copy says about itself, for the user.
struct Copy_Failure {
    std::string reason; // empty while nothing failed
};

// One local file to the card: up to 10 attempts, resuming after the last confirmed block.
// `progress` gets the bytes of every block sent. Returns true when the file arrived whole;
// `failures` counts failed attempts, `failure` says why the last one failed. A file the card
// made but did not get whole is deleted there (the card has no rename, so nothing can arrive
// under a name of its own first), and `failure` says whether the card confirmed that.
bool Copy_File_To_Card(int32_t slot, uint8_t generation, const std::string& local_path, const std::string& card_path,
                       uint32_t size, const std::function<void(uint32_t)>& progress, int& failures,
                       Copy_Failure* failure = nullptr);
// One card file to a local file: one attempt; `read_bytes` gets what was read. True when the
// reads ended cleanly with `size` bytes. The bytes go to a temporary file beside the local
// one, which takes the local name only when the copy is whole: a copy that breaks off leaves
// a local file of that name as it was (and no partial one), and `failure` says why.
bool Copy_File_From_Card(int32_t slot, uint8_t generation, const std::string& card_path, const std::string& local_path,
                         uint32_t size, uint64_t& read_bytes, Copy_Failure* failure = nullptr);

// A storage result in words: "no answer from the interface", "no SD card inserted", ...
std::string Storage_Failure_Text(int result);

} // namespace zellforn
