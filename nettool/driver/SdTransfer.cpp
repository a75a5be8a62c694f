/*
 * Walks an SD card's folders into a flat list and copies single files to and from the card, in
 * blocks of at most 512 bytes. The host carries the open directory or file record, so each loop
 * passes the same vector from request to request. Uploads resume: the count of unconfirmed bytes
 * outlives an attempt, and a final failure deletes the file the card had made. Downloads get one
 * attempt, written through an AtomicFileWriter that commits only after the size matched.
 */
#include "nettool/driver/SdTransfer.h"

#include "nettool/driver/TickSource.h"
#include "platform/win/AtomicFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace zellforn {

// The one `list` is passed down through the recursion, so the limit of 500 counts the files of the
// whole tree; a full list ends the walk with Storage_Ok.
int List_Remote_Directory(int32_t slot, uint8_t generation, std::vector<Remote_File>& list, const std::string& path,
                          int depth) {
    std::vector<uint8_t> dir, entry;
    int r = Sd_Open_Dir(slot, generation, dir, 0, path);
    if (r != Storage_Ok) return r;
    while (list.size() < kRemoteListMax) {
        if (Sd_Read_Dir(slot, generation, dir, 0, entry, 0) != Storage_Ok) break;
        const Sd_Entry e = Decode_Sd_Entry(entry.data(), entry.size());
        // A record without a name marks the end of the directory.
        if (e.name.empty()) break;
        // This also drops "." and "..", which would lead the recursion back into the same or the
        // parent folder.
        if (e.name[0] == '.') continue;
        if (e.Is_Folder()) {
            // Only plain folder names are followed.
            if (!Plain_File_Name(e.name)) continue;
            // The start folder has depth 0, so folders at depth 7 are still read and those below
            // them are skipped: 7 + 1 >= 8.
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
    // The last dot must sit at index 3 with ".ILD" as the rest, so the name is exactly seven
    // characters: "001.ild" passes, "0001.ild" has its dot at 4 and fails.
    if (dot == std::string::npos || upper.substr(dot) != ".ILD" || dot != 3) return false;
    return std::all_of(upper.begin(), upper.begin() + 3, [](char c) { return c >= '0' && c <= '9'; });
}

bool Plain_File_Name(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The cast keeps bytes from 0x80 up from counting as negative where char is signed, so
    // accented names are not taken for control characters.
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
}

std::string Storage_Failure_Text(int result) {
    switch (result) {
    case Storage_No_Reply: return "no answer from the interface";
    case Storage_Unfinished: return "the interface did not finish the request";
    case Storage_Refused: return "the request was refused before it was sent";
    case kStorageNoCard: return "no SD card inserted";
    default: return "the card reported error " + std::to_string(result);
    }
}

namespace {

std::string Kilobytes(uint64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%1.0fkB", static_cast<double>(bytes) / 1024.0);
    return text;
}

// Each call replaces the earlier reason, so the last failure is the one reported; an empty reason
// clears it, and callers may pass null.
void Fail(Copy_Failure* failure, std::string reason) {
    if (failure) failure->reason = std::move(reason);
}

// "the copy broke off after 776kB of 3883kB (why)"
std::string Broke_Off(uint64_t done, uint64_t size, const std::string& why) {
    return "the copy broke off after " + Kilobytes(done) + " of " + Kilobytes(size) + " (" + why + ")";
}

} // namespace

namespace {

// The attempts of Copy_File_To_Card; `created` tells whether the card made the file.
bool Copy_Attempts_To_Card(int32_t slot, uint8_t generation, const std::string& local_path, const std::string& card_path,
                           uint32_t size, const std::function<void(uint32_t)>& progress, int& failures,
                           Copy_Failure* failure, bool& created) {
    // Lives across the attempts: size - remaining is the offset up to which the card confirmed
    // blocks. With size 1300 and two blocks written, 276 remain and the next attempt starts at
    // 1024.
    uint32_t remaining = size;
    for (int attempt = 0; attempt < kCopyAttempts; ++attempt) {
        std::vector<uint8_t> state;
        if (attempt == 0) {
            if (const int r = Sd_Open_File(slot, generation, state, card_path, Sd_Mode_Create); r != Storage_Ok) {
                ++failures;
                Fail(failure, "the card did not take the file (" + Storage_Failure_Text(r) + ")");
                return false; // the card does not take the file at all
            }
            created = true;
        } else {
            // Create would replace the file and lose the confirmed blocks, so later attempts open
            // the existing one and seek.
            int r = Sd_Open_File(slot, generation, state, card_path, Sd_Mode_Continue);
            if (r == Storage_Ok) r = Sd_Seek(slot, generation, state, size - remaining);
            if (r != Storage_Ok) {
                ++failures;
                Fail(failure, Broke_Off(size - remaining, size, Storage_Failure_Text(r)));
                continue;
            }
        }
        std::ifstream in(local_path, std::ios::binary);
        if (in) in.seekg(size - remaining);
        bool failed = !in;
        if (failed) Fail(failure, "cannot read " + local_path);
        uint8_t block[kStorageBlock];
        // An empty file skips the loop and succeeds once the close does.
        while (!failed && remaining > 0) {
            const uint32_t n = std::min<uint32_t>(remaining, kStorageBlock);
            if (!in.read(reinterpret_cast<char*>(block), n)) {
                failed = true;
                Fail(failure, "cannot read " + local_path);
                break;
            }
            uint32_t written = 0;
            const int r = Sd_Write_File(slot, generation, state, block, static_cast<uint16_t>(n), written);
            // A short write leaves `remaining` alone, so the next attempt sends the whole block
            // again from its start.
            if (r != Storage_Ok || written < n) {
                failed = true;
                Fail(failure, Broke_Off(size - remaining, size,
                                        r != Storage_Ok ? Storage_Failure_Text(r) : "the card took only part of a block"));
                break;
            }
            // Counted only after the card confirmed the block, so `progress` never gets a block
            // twice.
            remaining -= n;
            if (progress) progress(n);
            Driver_Sleep_Ms(1);
        }
        const int closed = Sd_Close_File(slot, generation, state);
        if (closed == Storage_Ok && remaining == 0 && !failed) {
            Fail(failure, {});
            return true;
        }
        // Without an earlier failure nothing remains, so only the close can have failed; the next
        // attempt then seeks to the end, writes nothing and closes again.
        if (!failed) Fail(failure, "the card did not close the file (" + Storage_Failure_Text(closed) + ")");
        ++failures;
    }
    return false;
}

} // namespace

bool Copy_File_To_Card(int32_t slot, uint8_t generation, const std::string& local_path, const std::string& card_path,
                       uint32_t size, const std::function<void(uint32_t)>& progress, int& failures,
                       Copy_Failure* failure) {
    bool created = false;
    if (Copy_Attempts_To_Card(slot, generation, local_path, card_path, size, progress, failures, failure, created))
        return true;
    if (!created) return false; // the card never made the file: whatever it held under that name is untouched
    // The card offers no rename, so a copy cannot arrive under a name of its own first: a cut-off
    // file under the real name would look like a whole show, so it goes.
    const std::string name = card_path.substr(card_path.find_last_of('/') + 1);
    // The result only changes the wording, as the copy has failed either way. Sd_Delete refuses
    // paths over 31 characters, which ends in the second text.
    const int r = Sd_Delete(slot, card_path);
    if (failure)
        failure->reason += r == Storage_Ok ? "; the cut-off " + name + " was deleted from the card"
                                           : "; deleting the cut-off " + name + " from the card failed (" +
                                                 Storage_Failure_Text(r) +
                                                 "): if the card still lists it, delete it there before it is played";
    return false;
}

bool Copy_File_From_Card(int32_t slot, uint8_t generation, const std::string& card_path, const std::string& local_path,
                         uint32_t size, uint64_t& read_bytes, Copy_Failure* failure) {
    std::error_code ec;
    const bool had_local = std::filesystem::exists(local_path, ec);
    const std::string kept = had_local ? "; the local file was left as it was" : "; no local file was made";
    std::vector<uint8_t> state;
    if (const int r = Sd_Open_File(slot, generation, state, card_path, Sd_Mode_Read); r != Storage_Ok) {
        Fail(failure, "the card did not open it (" + Storage_Failure_Text(r) + ")" + kept);
        return false;
    }
    win::AtomicFileWriter out;
    // Doubles as the success flag: the loop, the size check and the commit run only while it is
    // empty, so the first failure keeps its text.
    std::string reason;
    if (!out.Open(local_path)) reason = "cannot write " + local_path + " (" + out.Error() + ")";
    uint64_t total = 0;
    uint8_t block[kStorageBlock];
    while (reason.empty()) {
        uint32_t count = 0;
        if (const int r = Sd_Read_File(slot, generation, state, block, kStorageBlock, count); r != Storage_Ok) {
            reason = Broke_Off(total, size, Storage_Failure_Text(r));
            break;
        }
        if (count == 0) break;
        if (!out.Write(block, count)) {
            reason = "cannot write " + local_path + " (" + out.Error() + ") after " + Kilobytes(total) + " of " + Kilobytes(size);
            break;
        }
        total += count;
    }
    read_bytes += total;
    Sd_Close_File(slot, generation, state);
    if (reason.empty() && total != size)
        reason = "the card gave " + Kilobytes(total) + " of the " + Kilobytes(size) + " it lists";
    // Commit comes last because it gives the bytes the local name; before it a broken copy can
    // still be abandoned.
    if (reason.empty() && !out.Commit()) reason = "cannot write " + local_path + " (" + out.Error() + ")";
    if (!reason.empty()) {
        out.Abandon();
        Fail(failure, reason + kept);
        return false;
    }
    Fail(failure, {});
    return true;
}

} // namespace zellforn
