/*
 * Answers storage requests from an in-memory tree of files and folders, and can fill that tree
 * from a folder on disk. Handle reads the request header, settles whether this is a short reply or
 * the repeat of an earlier request, and then branches on the sub-command. Opening a file or folder
 * hands out an id inside a state record; later requests send that record back, and the id in it
 * finds the position kept here. Replies are framed by Answer, and tests steer the outcome through
 * the public fault counters, which Handle counts down.
 */
#include "nettool/emulator/EmulatedSdCard.h"

#include "nettool/driver/StorageRequests.h"
#include "nettool/driver/WireFormat.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace emu {

using zellforn::Get16;
using zellforn::Get32;
using zellforn::Put32;

namespace {

// Bytes before a request's data. Handle refuses anything shorter, which makes its fixed-offset
// header reads and the subtraction n - kDataStart valid.
constexpr size_t kDataStart = 52;
constexpr size_t kPayloadHeader = 32;
// A delete carries its path in a fixed field that must include the terminator, so the longest path
// it can name has 31 characters.
constexpr size_t kDeleteField = 32;
constexpr size_t kFillEntriesMax = 2000;

// "a/b/c" gives "a/b"; a path without a slash gives "", which stands for the root.
std::string Parent_Of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string Name_Of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A zero-terminated text inside [p, end); false when it has no terminator there.
bool Text_At(const uint8_t* p, const uint8_t* end, std::string& out) {
    const uint8_t* z = std::find(p, end, uint8_t{0});
    if (z == end) return false;
    out.assign(reinterpret_cast<const char*>(p), static_cast<size_t>(z - p));
    return true;
}

} // namespace

std::string Normalise_Card_Path(const std::string& path, bool& ok) {
    ok = true;
    std::string out;
    size_t i = 0;
    // The bound includes path.size() so that the part after the last slash is handled too.
    // "/a//b/" splits into "", "a", "", "b", "", and dropping the empty parts leaves "a/b".
    while (i <= path.size()) {
        const size_t j = std::min(path.find('/', i), path.size());
        const std::string part = path.substr(i, j - i);
        if (part == "." || part == "..") ok = false;
        for (unsigned char c : part)
            if (c < 0x20 || c == '\\') ok = false;
        if (!part.empty()) out += (out.empty() ? "" : "/") + part;
        i = j + 1;
    }
    // An empty result is also what the root gives, so callers must look at ok to tell the two
    // apart.
    return ok ? out : std::string();
}

// Bytes not set here stay zero. The length at byte 8 covers the data alone, without the 32-byte
// header, while count is whatever the sub-command reports, such as bytes read or free clusters.
std::vector<uint8_t> EmulatedSdCard::Answer(uint8_t result, uint32_t count, const std::vector<uint8_t>& data,
                                            uint32_t value1, uint32_t value2) const {
    std::vector<uint8_t> payload(kPayloadHeader + data.size(), 0);
    payload[2] = result;
    Put32(payload.data() + 4, count);
    zellforn::Put16(payload.data() + 8, static_cast<uint16_t>(data.size()));
    Put32(payload.data() + 20, value1);
    Put32(payload.data() + 24, value2);
    std::copy(data.begin(), data.end(), payload.begin() + kPayloadHeader);
    return payload;
}

bool EmulatedSdCard::Name_Fits(const std::string& name) const {
    return name.size() <= zellforn::Storage_Record_Sizes(generation).entry - zellforn::kSdEntryNameOffset;
}

// Children come back as full card paths, but "." and ".." as bare names. Read_Dir steps through
// this list by index and rebuilds it on each request, so the order has to be the same each time;
// that is why files and folders are sorted together. Delete relies on the two dot entries being
// present in any folder but the root.
std::vector<std::string> EmulatedSdCard::Listing(const std::string& folder) const {
    std::vector<std::string> names;
    if (!folder.empty()) names = {".", ".."}; // as a FAT folder lists itself and its parent
    std::vector<std::string> children;
    for (const auto& f : folders)
        if (Parent_Of(f) == folder && f != folder) children.push_back(f);
    for (const auto& [path, bytes] : files)
        if (Parent_Of(path) == folder) children.push_back(path);
    std::sort(children.begin(), children.end());
    names.insert(names.end(), children.begin(), children.end());
    return names;
}

// A folder counts as one cluster and a file is rounded up to whole clusters: with 64 sectors a
// cluster is 32768 bytes, so 32769 bytes take two and an empty file none. Contents larger than the
// card give 0 rather than wrapping around.
uint32_t EmulatedSdCard::Free_Clusters() const {
    const uint64_t cluster = uint64_t(sectors_per_cluster) * 512;
    uint64_t used = folders.size();
    for (const auto& [path, bytes] : files) used += cluster ? (bytes.size() + cluster - 1) / cluster : 0;
    return used >= total_clusters ? 0 : static_cast<uint32_t>(total_clusters - used);
}

std::vector<uint8_t> EmulatedSdCard::Handle(const uint8_t* p, size_t n) {
    // (p and n may be moved to the request a repeat stands for; its values stay in the log.)
    if (n < kDataStart) return Answer(Sd_Bad_Object);
    StorageLogEntry e;
    e.sequence = Get16(p + 20);
    e.sub_command = Get16(p + 22);
    e.parameter1 = Get32(p + 24);
    e.parameter2 = Get32(p + 28);
    e.parameter3 = Get16(p + 32);
    e.parameter4 = Get16(p + 34);
    e.length = n;
    e.raw.assign(p + 12, p + n);
    // A repeat (same number, bare header) continues the request it repeats.
    std::vector<uint8_t> original;
    // Copied rather than referenced, because pending_ is cleared below while p, data and end still
    // point into these bytes until the answer is built.
    if (!pending_.empty() && e.sequence == pending_sequence_) original = pending_;
    if (short_replies > 0) {
        --short_replies;
        e.short_reply = true;
        log.push_back(e);
        // Only the first short reply stores the request. Storing a repeat would replace the full
        // data with a bare header, and the request could no longer be completed.
        if (original.empty()) {
            pending_.assign(p, p + n);
            pending_sequence_ = e.sequence;
        }
        return {};
    }
    pending_.clear();
    // From here the data comes from the stored request, while the parameters in e remain those of
    // the repeat's own header.
    if (!original.empty()) {
        p = original.data();
        n = original.size();
    }
    const zellforn::Storage_Sizes sizes = zellforn::Storage_Record_Sizes(generation);
    const uint8_t* data = p + kDataStart;
    const uint8_t* end = p + n;
    const size_t data_length = n - kDataStart;
    // Logging waits until the answer is known, so the entry includes the path or data filled in on
    // the way. A new return path below must go through this as well, or its request is missing
    // from the log.
    auto done = [&](std::vector<uint8_t> answer) {
        log.push_back(e);
        return answer;
    };
    if (!present) return done(Answer(Sd_Not_Ready));

    // Call this after changing the position, since the record carries the position as it is now.
    auto file_state = [&](uint32_t id) {
        std::vector<uint8_t> s(sizes.file_state, 0);
        Put32(s.data(), id);
        const auto it = open_files_.find(id);
        if (it != open_files_.end()) Put32(s.data() + 4, it->second.position);
        return s;
    };
    // The open file a request's state names; nullptr when it names none.
    auto file_of = [&]() -> OpenFile* {
        if (e.parameter3 != 1 || data_length < sizes.file_state) return nullptr;
        const auto it = open_files_.find(Get32(data));
        return it == open_files_.end() ? nullptr : &it->second;
    };

    switch (e.sub_command) {
    case zellforn::Sd_Sub_Card_Info:
        // Free clusters travel as the count. With the default settings the two values are 64 and
        // 60002.
        return done(Answer(Sd_Ok, Free_Clusters(), {}, sectors_per_cluster, total_clusters + 2));
    case zellforn::Sd_Sub_Format:
        files.clear();
        folders.clear();
        dirs_.clear();
        // Ids handed out before the format now answer Sd_Bad_Object. next_id_ keeps counting, so a
        // new open does not revive an old id.
        open_files_.clear();
        return done(Answer(Sd_Ok));
    case zellforn::Sd_Sub_Open_Dir: {
        if (data_length < sizes.directory_state || !Text_At(data + sizes.directory_state, end, e.path))
            return done(Answer(Sd_Invalid_Name));
        bool ok = false;
        const std::string path = Normalise_Card_Path(e.path, ok);
        if (!ok) return done(Answer(Sd_Invalid_Name));
        // The root is not listed in folders, so the empty path is let through separately.
        if (!path.empty() && !folders.count(path)) return done(Answer(Sd_No_Path));
        const uint32_t id = next_id_++;
        dirs_[id] = {path, 0};
        std::vector<uint8_t> state(sizes.directory_state, 0);
        Put32(state.data(), id);
        return done(Answer(Sd_Ok, 0, state));
    }
    case zellforn::Sd_Sub_Read_Dir: {
        if (data_length < sizes.directory_state + sizes.entry) return done(Answer(Sd_Bad_Object));
        const auto it = dirs_.find(Get32(data));
        if (it == dirs_.end()) return done(Answer(Sd_Bad_Object));
        const std::vector<std::string> names = Listing(it->second.path);
        std::vector<uint8_t> out(sizes.directory_state + sizes.entry, 0);
        // Past the last name the entry stays all zero and the index stands still, yet the result
        // is Sd_Ok: the end of a listing shows only in the blank entry.
        if (it->second.index < names.size()) {
            const std::string& entry_path = names[it->second.index];
            zellforn::Sd_Entry entry;
            // Looked up by the stored path, so a made-up name changes only what is reported; the
            // type and size still come from the real entry.
            const auto reported = reported_names.find(entry_path);
            entry.name = reported != reported_names.end() ? reported->second : Name_Of(entry_path);
            if (entry_path == "." || entry_path == ".." || folders.count(entry_path)) {
                entry.attributes = zellforn::kSdAttributeFolder;
            } else {
                entry.size = static_cast<uint32_t>(files.at(entry_path).size());
            }
            zellforn::Encode_Sd_Entry(entry, out.data() + sizes.directory_state, sizes.entry);
            ++it->second.index;
        }
        Put32(out.data(), it->first);
        Put32(out.data() + 4, it->second.index);
        return done(Answer(Sd_Ok, 0, out));
    }
    case zellforn::Sd_Sub_Delete: {
        if (data_length < kDeleteField || !Text_At(data, data + kDeleteField, e.path)) return done(Answer(Sd_Invalid_Name));
        bool ok = false;
        const std::string path = Normalise_Card_Path(e.path, ok);
        if (!ok || path.empty()) return done(Answer(Sd_Invalid_Name));
        if (files.erase(path)) return done(Answer(Sd_Ok));
        if (folders.count(path)) {
            // An empty folder still lists "." and "..", so more than two names means it has
            // contents.
            if (Listing(path).size() > 2) return done(Answer(Sd_Denied));
            folders.erase(path);
            return done(Answer(Sd_Ok));
        }
        return done(Answer(Sd_No_File));
    }
    case zellforn::Sd_Sub_Open_File: {
        // With parameter3 at 1 a file state record precedes the name and is skipped; otherwise the
        // name starts the data.
        const size_t skip = e.parameter3 == 1 ? sizes.file_state : 0;
        if (data_length < skip || !Text_At(data + skip, end, e.path)) return done(Answer(Sd_Invalid_Name));
        bool ok = false;
        const std::string path = Normalise_Card_Path(e.path, ok);
        if (!ok || path.empty() || !Name_Fits(Name_Of(path))) return done(Answer(Sd_Invalid_Name));
        const std::string parent = Parent_Of(path);
        if (!parent.empty() && !folders.count(parent)) return done(Answer(Sd_No_Path));
        if (folders.count(path)) return done(Answer(Sd_Denied));
        const uint32_t mode = e.parameter2;
        // Create empties an existing file or adds a new one; the other modes need the file to
        // exist.
        if (mode == zellforn::Sd_Mode_Create) files[path].clear();
        else if (!files.count(path)) return done(Answer(Sd_No_File));
        const uint32_t id = next_id_++;
        open_files_[id] = {path, 0, mode != zellforn::Sd_Mode_Read};
        return done(Answer(Sd_Ok, 0, file_state(id)));
    }
    case zellforn::Sd_Sub_Close_File: {
        if (!file_of()) return done(Answer(Sd_Bad_Object));
        open_files_.erase(Get32(data));
        return done(Answer(Sd_Ok));
    }
    case zellforn::Sd_Sub_Read_File: {
        OpenFile* f = file_of();
        if (!f) return done(Answer(Sd_Bad_Object));
        // A value of 1 strikes on this read, and 0 stays off. The answer is still built; died is
        // what tells the emulator to fall silent.
        if (dies_at_read > 0 && --dies_at_read == 0) died = true;
        const std::vector<uint8_t>& bytes = files[f->path];
        // The position can lie beyond the end when another open has emptied the file, and then
        // nothing is left to read. With 100 bytes, position 90 and 32 asked for, take is 10.
        const uint32_t left = f->position < bytes.size() ? static_cast<uint32_t>(bytes.size()) - f->position : 0;
        const uint32_t take = std::min<uint32_t>(e.parameter4, left);
        std::vector<uint8_t> out;
        // Advanced first so that the returned state holds the new position; the copy below
        // therefore starts at position - take.
        f->position += take;
        out = file_state(Get32(data));
        out.insert(out.end(), bytes.begin() + (f->position - take), bytes.begin() + f->position);
        out.insert(out.end(), read_extra, 0xEE);
        return done(Answer(Sd_Ok, take + read_extra, out));
    }
    case zellforn::Sd_Sub_Write_File: {
        OpenFile* f = file_of();
        if (!f || !f->writable || data_length < sizes.file_state + e.parameter4) return done(Answer(Sd_Bad_Object));
        // The counters move only for well-formed writes, and a write failed here does not count
        // towards dies_at_write.
        if (failing_write > 0 && --failing_write == 0) return done(Answer(Sd_Disk_Error));
        if (dies_at_write > 0 && --dies_at_write == 0) {
            died = true; // nothing of this block reaches the card
            return done(Answer(Sd_Disk_Error));
        }
        std::vector<uint8_t>& bytes = files[f->path];
        const uint8_t* from = data + sizes.file_state;
        // Growing the file needs free clusters; a full card writes what fits and says how much.
        const uint64_t cluster = uint64_t(sectors_per_cluster) * 512;
        // Unused bytes in the file's last cluster. The outer remainder turns a full cluster into 0
        // for a file that ends on a boundary or is empty.
        const uint64_t slack = cluster ? (cluster - bytes.size() % cluster) % cluster : 0;
        const uint64_t room = uint64_t(Free_Clusters()) * cluster + slack;
        const uint64_t end_wanted = uint64_t(f->position) + e.parameter4;
        const uint64_t growth = end_wanted > bytes.size() ? end_wanted - bytes.size() : 0;
        // Only growth uses up room; overwriting existing bytes is free. With 512-byte clusters,
        // none free and a 1000-byte file, slack and room are 24, so 100 bytes written at position
        // 1000 give a growth of 100 and a take of 24. The inner min keeps the subtraction from
        // going below zero.
        const uint32_t take = growth > room ? static_cast<uint32_t>(e.parameter4 - std::min<uint64_t>(growth - room, e.parameter4))
                                            : e.parameter4;
        e.data.assign(from, from + take);
        if (bytes.size() < f->position + take) bytes.resize(f->position + take);
        std::copy(from, from + take, bytes.begin() + f->position);
        f->position += take;
        return done(Answer(Sd_Ok, take, file_state(Get32(data))));
    }
    case zellforn::Sd_Sub_Seek: {
        OpenFile* f = file_of();
        if (!f) return done(Answer(Sd_Bad_Object));
        // Seeking past the end stops at the end, so a seek never lengthens the file.
        f->position = std::min<uint32_t>(e.parameter2, static_cast<uint32_t>(files[f->path].size()));
        return done(Answer(Sd_Ok, 0, file_state(Get32(data))));
    }
    default:
        return done(Answer(Sd_Bad_Object));
    }
}

bool EmulatedSdCard::Fill_From_Folder(const std::string& folder, int max_depth) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return false;
    size_t entries = 0;
    // Iterative walk with an explicit depth bound; links are not followed.
    std::vector<std::pair<fs::path, std::string>> todo{{fs::path(folder), std::string()}};
    std::vector<int> depths{0};
    while (!todo.empty()) {
        const auto [dir, card] = todo.back();
        const int depth = depths.back();
        todo.pop_back();
        depths.pop_back();
        // A folder that cannot be read ends only its own loop, and the walk goes on with the next
        // one.
        for (fs::directory_iterator it(dir, ec), last; !ec && it != last; it.increment(ec)) {
            // Skipped entries count too. Reaching the limit still returns true, with the card
            // partly filled.
            if (++entries > kFillEntriesMax) return true;
            const std::string name = it->path().filename().string();
            bool ok = false;
            if (!Name_Fits(name) || Normalise_Card_Path(name, ok) != name || !ok) continue;
            const std::string path = card.empty() ? name : card + "/" + name;
            std::error_code e2;
            // Tested before is_directory, which follows links and would lead the walk out of the
            // folder.
            if (it->is_symlink(e2)) continue;
            if (it->is_directory(e2)) {
                // With max_depth 1 only the files directly in the folder are taken; with 2, its
                // subfolders and their files as well.
                if (depth + 1 >= max_depth) continue;
                folders.insert(path);
                todo.push_back({it->path(), path});
                depths.push_back(depth + 1);
            } else if (it->is_regular_file(e2)) {
                std::ifstream in(it->path(), std::ios::binary);
                files[path].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
        }
    }
    return true;
}

} // namespace emu
