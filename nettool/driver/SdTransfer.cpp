#include "nettool/driver/SdTransfer.h"

#include "nettool/driver/TickSource.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace zellforn {

int List_Remote_Directory(int32_t slot, uint8_t generation, std::vector<Remote_File>& list, const std::string& path,
                          int depth) {
    std::vector<uint8_t> dir, entry;
    int r = Sd_Open_Dir(slot, generation, dir, 0, path);
    if (r != Storage_Ok) return r;
    while (list.size() < kRemoteListMax) {
        if (Sd_Read_Dir(slot, generation, dir, 0, entry, 0) != Storage_Ok) break;
        const Sd_Entry e = Decode_Sd_Entry(entry.data(), entry.size());
        if (e.name.empty()) break;
        if (e.name[0] == '.') continue;
        if (e.Is_Folder()) {
            // Only plain folder names are followed.
            if (!Plain_File_Name(e.name)) continue;
            if (depth + 1 >= kRemoteDepthMax) continue; // deeper folders are not listed
            r = List_Remote_Directory(slot, generation, list, path + "/" + e.name, depth + 1);
            if (r != Storage_Ok) return r;
        } else {
            list.push_back({e.name, path + "/" + e.name, e.size});
        }
    }
    return Storage_Ok;
}

bool Local_Name_Selectable(const std::string& name) {
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper == "DMXCONF") return true;
    const size_t dot = upper.rfind('.');
    if (dot == std::string::npos || upper.substr(dot) != ".ILD" || dot != 3) return false;
    return std::all_of(upper.begin(), upper.begin() + 3, [](char c) { return c >= '0' && c <= '9'; });
}

bool Plain_File_Name(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
}

bool Copy_File_To_Card(int32_t slot, uint8_t generation, const std::string& local_path, const std::string& card_path,
                       uint32_t size, const std::function<void(uint32_t)>& progress, int& failures) {
    uint32_t remaining = size;
    for (int attempt = 0; attempt < kCopyAttempts; ++attempt) {
        std::vector<uint8_t> state;
        if (attempt == 0) {
            if (Sd_Open_File(slot, generation, state, card_path, Sd_Mode_Create) != Storage_Ok) {
                ++failures;
                return false; // the card does not take the file at all
            }
        } else {
            if (Sd_Open_File(slot, generation, state, card_path, Sd_Mode_Continue) != Storage_Ok ||
                Sd_Seek(slot, generation, state, size - remaining) != Storage_Ok) {
                ++failures;
                continue;
            }
        }
        std::ifstream in(local_path, std::ios::binary);
        if (in) in.seekg(size - remaining);
        bool failed = !in;
        uint8_t block[kStorageBlock];
        while (!failed && remaining > 0) {
            const uint32_t n = std::min<uint32_t>(remaining, kStorageBlock);
            if (!in.read(reinterpret_cast<char*>(block), n)) {
                failed = true;
                break;
            }
            uint32_t written = 0;
            if (Sd_Write_File(slot, generation, state, block, static_cast<uint16_t>(n), written) != Storage_Ok || written < n) {
                failed = true;
                break;
            }
            remaining -= n;
            if (progress) progress(n);
            Driver_Sleep_Ms(1);
        }
        const bool closed = Sd_Close_File(slot, generation, state) == Storage_Ok;
        if (closed && remaining == 0 && !failed) return true;
        ++failures;
    }
    return false;
}

bool Copy_File_From_Card(int32_t slot, uint8_t generation, const std::string& card_path, const std::string& local_path,
                         uint32_t size, uint64_t& read_bytes) {
    std::vector<uint8_t> state;
    if (Sd_Open_File(slot, generation, state, card_path, Sd_Mode_Read) != Storage_Ok) return false;
    std::ofstream out(local_path, std::ios::binary | std::ios::trunc);
    bool clean = static_cast<bool>(out);
    uint64_t total = 0;
    uint8_t block[kStorageBlock];
    while (clean) {
        uint32_t count = 0;
        if (Sd_Read_File(slot, generation, state, block, kStorageBlock, count) != Storage_Ok) {
            clean = false;
            break;
        }
        if (count == 0) break;
        out.write(reinterpret_cast<const char*>(block), count);
        total += count;
    }
    out.close();
    read_bytes += total;
    Sd_Close_File(slot, generation, state);
    return clean && out && total == size;
}

} // namespace zellforn
