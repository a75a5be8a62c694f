/*
 * Turns each SD card operation into a numbered request and a checked reply. An operation builds
 * its data from the host's state record, a path or file bytes, hands it to Storage_Request, and
 * takes over the device's updated record only when the reply has the expected length. The caller
 * must keep that record and pass it to the next operation on the same directory or file, with the
 * same generation, since a record of another size counts as not given. On a failure the caller's
 * record stays as it was.
 */
#include "nettool/driver/StorageRequests.h"

#include "nettool/driver/DeviceIo.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/TickSource.h"
#include "nettool/driver/WireFormat.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace zellforn {

namespace {

constexpr uint8_t Kind_Storage = 8;
using Command_Lock = std::lock_guard<std::recursive_timed_mutex>;

bool ValidSlot(int32_t slot) { return slot >= 0 && slot < kDeviceSlots; }

// A record goes along only when it has the generation's size.
bool Given(const std::vector<uint8_t>& record, size_t size) { return record.size() == size; }

std::vector<uint8_t> With_Path(const std::vector<uint8_t>& record, const std::string& path) {
    std::vector<uint8_t> data(record);
    data.insert(data.end(), path.begin(), path.end());
    data.push_back(0);
    return data;
}

// A zero inside the path would end it early at the receiving side and name something else.
bool Path_Fits(const std::string& path) {
    return path.size() <= kStoragePathMax && path.find('\0') == std::string::npos;
}

} // namespace

Storage_Sizes Storage_Record_Sizes(uint8_t generation) {
    return generation == 1 ? Storage_Sizes{36, 32, 548} : Storage_Sizes{48, 64, 552};
}

Sd_Entry Decode_Sd_Entry(const uint8_t* record, size_t record_size) {
    Sd_Entry e;
    // A record too short for a name gives an empty entry, which List_Remote_Directory reads as the
    // end of the directory.
    if (!record || record_size <= kSdEntryNameOffset) return e;
    e.size = Get32(record);
    e.attributes = record[4];
    const char* name = reinterpret_cast<const char*>(record + kSdEntryNameOffset);
    e.name.assign(name, strnlen(name, record_size - kSdEntryNameOffset));
    return e;
}

bool Encode_Sd_Entry(const Sd_Entry& entry, uint8_t* record, size_t record_size) {
    if (!record || record_size <= kSdEntryNameOffset || entry.name.size() > record_size - kSdEntryNameOffset) return false;
    // Clearing first supplies the name's zero padding and the three unused bytes between
    // attributes and name.
    std::memset(record, 0, record_size);
    Put32(record, entry.size);
    record[4] = entry.attributes;
    std::memcpy(record + kSdEntryNameOffset, entry.name.data(), entry.name.size());
    return true;
}

// Two 512-byte sectors make a kilobyte, hence the halving: 970000 clusters of 64 sectors give
// 970000 x 32 / 1024 = 30312, rounded down. The product is taken in 64 bits, as 134217728 such
// clusters would already reach 2^32.
uint32_t Sd_Megabytes(uint32_t clusters, uint32_t sectors_per_cluster) {
    return static_cast<uint32_t>(uint64_t(clusters) * (sectors_per_cluster / 2) / 1024);
}

int Storage_Request(int32_t slot, const StorageRequest& header, const uint8_t* data, size_t data_length,
                    Storage_Answer& answer, uint32_t repeats) {
    // Cleared before any return, so a refused or unanswered request leaves no values of an earlier
    // answer.
    answer = Storage_Answer{};
    if (!ValidSlot(slot) || (data_length && !data)) return Storage_Refused;
    NetDevice& d = NetDevices[slot];
    // Held over the sleeps and repeats too: the sequence number and reply_buffer belong to the
    // device, and another command in between would mix with this exchange. Being recursive, it may
    // already be held by the calling thread.
    Command_Lock lock(d.command_mutex);
    if (kStorageHeaderEnd + data_length > d.max_packet_size || kStorageHeaderEnd + data_length > kMaxPacketSize)
        return Storage_Refused;
    StorageRequest h = header;
    // Overwrites whatever sequence the caller's header carried; taken under the lock, so two
    // threads cannot draw the same number.
    h.sequence = ++d.storage_sequence;
    uint8_t request[kMaxPacketSize];
    size_t length = Build_Storage_Request(request, sizeof request, h, data, data_length);
    if (!length) return Storage_Refused;
    uint16_t n = Exchange_Request(slot, request, static_cast<uint16_t>(length), Kind_Storage);
    StorageReply reply;
    for (;;) {
        const size_t hl = d.reply_header_length;
        if (n < hl || !Parse_Storage_Reply(d.reply_buffer.data(), n, hl, reply)) return Storage_No_Reply;
        if (reply.complete) break;
        // Tested before the decrement, which keeps the unsigned count from wrapping; `repeats` = 0
        // allows the first exchange only, and 3 allows four in all.
        if (repeats == 0) return Storage_Unfinished;
        --repeats;
        Driver_Sleep_Ms(1);
        // The repeat asks again under the same number, without the data.
        length = Build_Storage_Request(request, sizeof request, h, nullptr, 0);
        n = Exchange_Request(slot, request, static_cast<uint16_t>(length), Kind_Storage);
    }
    answer.result = reply.result_code;
    answer.count = reply.count;
    answer.value1 = reply.value1;
    answer.value2 = reply.value2;
    if (reply.result_code == Storage_Ok) {
        answer.data_length = reply.data_length;
        answer.data.assign(reply.data, reply.data + reply.data_length);
    }
    return reply.result_code;
}

int Storage_Request_Wait(int32_t slot, const StorageRequest& header, const uint8_t* data, size_t data_length,
                         Storage_Answer& answer) {
    return Storage_Request(slot, header, data, data_length, answer, kStorageWaitRepeats);
}

int Sd_Card_Info(int32_t slot, Sd_Card_Figures& figures) {
    const uint8_t zero[4] = {};
    Storage_Answer a;
    const int r = Storage_Request_Wait(slot, {0, Sd_Sub_Card_Info}, zero, sizeof zero, a);
    if (r != Storage_Ok) return r;
    if (a.data_length != 0) return Storage_No_Reply;
    figures.free_clusters = a.count;
    figures.sectors_per_cluster = a.value1;
    // Takes off the two reserved entries: 15002 gives 15000. Values of 0 and 1 pass unchanged, as
    // subtracting would wrap to about four billion.
    figures.total_clusters = a.value2 > 1 ? a.value2 - 2 : a.value2;
    return Storage_Ok;
}

int Sd_Open_Dir(int32_t slot, uint8_t generation, std::vector<uint8_t>& state, uint32_t parameter,
                const std::string& path) {
    if (!Path_Fits(path)) return Storage_Refused;
    const Storage_Sizes s = Storage_Record_Sizes(generation);
    const std::vector<uint8_t> data = With_Path(std::vector<uint8_t>(s.directory_state, 0), path);
    StorageRequest h;
    h.sub_command = Sd_Sub_Open_Dir;
    h.parameter1 = parameter;
    Storage_Answer a;
    const int r = Storage_Request_Wait(slot, h, data.data(), data.size(), a);
    if (r != Storage_Ok) return r;
    if (a.data_length != s.directory_state) return Storage_No_Reply;
    state = a.data;
    return Storage_Ok;
}

int Sd_Read_Dir(int32_t slot, uint8_t generation, std::vector<uint8_t>& state, uint32_t parameter1,
                std::vector<uint8_t>& entry, uint32_t parameter2) {
    const Storage_Sizes s = Storage_Record_Sizes(generation);
    // Both records have fixed places in the request, so one of the wrong size, such as the empty
    // entry of a first read, travels as zeros instead of being left out. In generation 2 that is
    // 48 + 64 = 112 bytes, and the reply is cut at 48 again.
    std::vector<uint8_t> data(s.directory_state + s.entry, 0);
    if (Given(state, s.directory_state)) std::copy(state.begin(), state.end(), data.begin());
    if (Given(entry, s.entry)) std::copy(entry.begin(), entry.end(), data.begin() + static_cast<std::ptrdiff_t>(s.directory_state));
    StorageRequest h;
    h.sub_command = Sd_Sub_Read_Dir;
    h.parameter1 = parameter1;
    h.parameter2 = parameter2;
    Storage_Answer a;
    const int r = Storage_Request_Wait(slot, h, data.data(), data.size(), a);
    if (r != Storage_Ok) return r;
    if (a.data_length != s.directory_state + s.entry) return Storage_No_Reply;
    state.assign(a.data.begin(), a.data.begin() + static_cast<std::ptrdiff_t>(s.directory_state));
    entry.assign(a.data.begin() + static_cast<std::ptrdiff_t>(s.directory_state), a.data.end());
    return Storage_Ok;
}

int Sd_Delete(int32_t slot, const std::string& path) {
    // A cut path could name another file: refuse it.
    if (path.size() > kStorageDeletePathMax || path.find('\0') != std::string::npos) return Storage_Refused;
    // The field is 32 bytes and is sent whole; the limit of 31 leaves at least one closing zero.
    uint8_t field[kStorageDeletePathMax + 1] = {};
    std::memcpy(field, path.data(), path.size());
    Storage_Answer a;
    const int r = Storage_Request_Wait(slot, {0, Sd_Sub_Delete}, field, sizeof field, a);
    if (r != Storage_Ok) return r;
    return a.data_length == 0 ? Storage_Ok : Storage_No_Reply;
}

int Sd_Format(int32_t slot) {
    Storage_Answer a;
    // Formatting gets 30,000 repeats, three times the others; with 1 ms between them the command
    // lock can be held for 30 seconds or more of driver time.
    const int r = Storage_Request(slot, {0, Sd_Sub_Format}, nullptr, 0, a, kStorageFormatRepeats);
    if (r != Storage_Ok) return r;
    return a.data_length == 0 ? Storage_Ok : Storage_No_Reply;
}

int Sd_Open_File(int32_t slot, uint8_t generation, std::vector<uint8_t>& state, const std::string& path, uint8_t mode) {
    if (!Path_Fits(path)) return Storage_Refused;
    const Storage_Sizes s = Storage_Record_Sizes(generation);
    // A record left over from an earlier open would be sent along, so a caller wanting a fresh
    // open passes an empty vector, as the copies do.
    const bool given = Given(state, s.file_state);
    const std::vector<uint8_t> data = With_Path(given ? state : std::vector<uint8_t>{}, path);
    StorageRequest h;
    h.sub_command = Sd_Sub_Open_File;
    h.parameter2 = mode;
    h.parameter3 = given ? 1 : 0;
    Storage_Answer a;
    const int r = Storage_Request_Wait(slot, h, data.data(), data.size(), a);
    if (r != Storage_Ok) return r;
    if (a.data_length != s.file_state) return Storage_No_Reply;
    state = a.data;
    return Storage_Ok;
}

// `state` is not cleared: it keeps its valid size, so a caller must drop it after closing.
int Sd_Close_File(int32_t slot, uint8_t generation, const std::vector<uint8_t>& state) {
    const Storage_Sizes s = Storage_Record_Sizes(generation);
    const bool given = Given(state, s.file_state);
    StorageRequest h;
    h.sub_command = Sd_Sub_Close_File;
    h.parameter3 = given ? 1 : 0;
    Storage_Answer a;
    const int r = Storage_Request_Wait(slot, h, given ? state.data() : nullptr, given ? state.size() : 0, a);
    if (r != Storage_Ok) return r;
    return a.data_length == 0 ? Storage_Ok : Storage_No_Reply;
}

int Sd_Read_File(int32_t slot, uint8_t generation, std::vector<uint8_t>& state, uint8_t* buffer, uint16_t size,
                 uint32_t& count) {
    count = 0;
    if (size && !buffer) return Storage_Refused;
    const Storage_Sizes s = Storage_Record_Sizes(generation);
    const bool given = Given(state, s.file_state);
    StorageRequest h;
    h.sub_command = Sd_Sub_Read_File;
    // Without a record, reads, writes and seeks send 2, where open and close send 0.
    h.parameter3 = given ? 1 : 2;
    h.parameter4 = size;
    Storage_Answer a;
    const int r = Storage_Request_Wait(slot, h, given ? state.data() : nullptr, given ? state.size() : 0, a);
    if (r != Storage_Ok) return r;
    const size_t record = given ? s.file_state : 0;
    // The count is bounded first, so the copy below cannot exceed `size` bytes; then the length
    // must match exactly: generation 2 with a full block gives 552 + 512 = 1064.
    if (a.count > size || a.data_length != record + a.count) return Storage_No_Reply;
    if (given) state.assign(a.data.begin(), a.data.begin() + static_cast<std::ptrdiff_t>(record));
    if (a.count) std::memcpy(buffer, a.data.data() + record, a.count);
    count = a.count;
    return Storage_Ok;
}

int Sd_Write_File(int32_t slot, uint8_t generation, std::vector<uint8_t>& state, const uint8_t* data, uint16_t length,
                  uint32_t& count) {
    count = 0;
    if (length && !data) return Storage_Refused;
    const Storage_Sizes s = Storage_Record_Sizes(generation);
    const bool given = Given(state, s.file_state);
    std::vector<uint8_t> out(given ? state : std::vector<uint8_t>{});
    out.insert(out.end(), data, data + length);
    StorageRequest h;
    h.sub_command = Sd_Sub_Write_File;
    h.parameter3 = given ? 1 : 2;
    h.parameter4 = length;
    Storage_Answer a;
    const int r = Storage_Request_Wait(slot, h, out.data(), out.size(), a);
    if (r != Storage_Ok) return r;
    if (a.data_length != (given ? s.file_state : 0)) return Storage_No_Reply;
    if (given) state = a.data;
    // May be less than `length` on a successful result, so callers must compare, as
    // Copy_Attempts_To_Card does.
    count = a.count;
    return Storage_Ok;
}

// `position` is a byte offset from the file's start; the upload uses it to resume after the last
// confirmed block.
int Sd_Seek(int32_t slot, uint8_t generation, std::vector<uint8_t>& state, uint32_t position) {
    const Storage_Sizes s = Storage_Record_Sizes(generation);
    const bool given = Given(state, s.file_state);
    StorageRequest h;
    h.sub_command = Sd_Sub_Seek;
    h.parameter2 = position;
    h.parameter3 = given ? 1 : 2;
    Storage_Answer a;
    const int r = Storage_Request_Wait(slot, h, given ? state.data() : nullptr, given ? state.size() : 0, a);
    if (r != Storage_Ok) return r;
    // The device returns the moved state; a reply without one leaves the caller's.
    if (given && a.data_length == s.file_state) state = a.data;
    return Storage_Ok;
}

} // namespace zellforn
