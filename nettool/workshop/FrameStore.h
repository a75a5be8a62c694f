#pragma once
// The show player's per-projector frame stores: frame records (coded points), their times,
// the 100 ms index that finds the frame for a moment of the show, and the loading of the
// frame files (.TVS frame shows, .TVF single frames, ILDA files) and of show files.
//
// Frame files are outside input: every count and offset is checked against the file's size
// and the store's limits before anything is kept, and a damaged file loads no frames.
#include "nettool/driver/NetDevice.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zellforn {

inline constexpr int kProjectors = 16;
inline constexpr size_t kFrameRecordBytes = 50000;
inline constexpr uint32_t kMaxFrames = 100000;
inline constexpr uint32_t kMaxIndexEntries = 100000;
inline constexpr uint32_t kPlaybackPoints = 5000;   // a decoded frame is cut to this
inline constexpr uint32_t kDefaultScanRate = 5000;  // stands in for a rate of 0
inline constexpr uint32_t kInMemoryBit = 1u << 30;
inline constexpr uint32_t kTimeMask = kInMemoryBit - 1;

struct FileCloser {
    void operator()(std::FILE* f) const { if (f) std::fclose(f); }
};

struct FrameStore {
    std::string frame_file;    // absolute
    std::string display_name;  // as the show file wrote it
    uint32_t frame_count = 0;
    std::vector<std::vector<uint8_t>> records; // per frame: the record when held in memory
    std::vector<uint32_t> offsets;             // per frame: the record's offset in the open file
    std::vector<uint32_t> times;               // bits 0-29 ms, bit 30 held in memory
    std::vector<uint32_t> index;               // entry s: first frame at or after 100 * s ms
    uint32_t last_index = 0;
    int offset_ms = 0;
    uint32_t scan_speed = 0;
    double frames_per_second = 25;
    uint32_t total_length = 0;
    std::unique_ptr<std::FILE, FileCloser> file; // an open .TVS file
    uint32_t version = 0;
    uint32_t index_offset = 0;
    bool in_memory = false;
};

// Projector 0..15's store; anything else throws std::out_of_range.
FrameStore& Frame_Store(int projector);

// The index of a .TVS frame show, checked against the file: offsets lie between the header
// and the index in rising order, every record holds at least its 8-byte head and at most
// `max_record` bytes, at most 100,000 frames. Times are bits 0-29 of the file's words.
struct FrameShowIndex {
    uint32_t version = 0;
    uint32_t index_offset = 0;
    std::vector<uint32_t> offsets;
    std::vector<uint32_t> times;
};
// 0; 1 (nothing read) when the version is not 1 or 2; 2 when the file is damaged.
int Read_Frame_Show_Index(std::FILE* file, uint32_t max_record, FrameShowIndex& index);
// Frame `frame`'s record bytes: 0, or 1 when it could not be read.
int Read_Frame_Show_Record(std::FILE* file, const FrameShowIndex& index, uint32_t frame, std::vector<uint8_t>& record);

// Empties a store (records released, file closed) and sets its frames per second.
void Clear_Frame_Store(int projector, double frames_per_second);

// Codes `count` points into a frame record (point count, scan rate 0, flagged fields) of at
// most `capacity` bytes: 0, or 1 when the room ran out (the record then holds the points
// that fitted). Nothing is ever written past `capacity`.
int Encode_Frame_Record(const NetPoint* points, uint32_t count, uint8_t* out, size_t capacity, size_t& length);

// Decodes a record held in `record` (`length` bytes) into at most `capacity` points: 0, or
// 1 when the record is damaged (shorter than its points; `count` then holds those decoded).
int Decode_Record_Bytes(const uint8_t* record, size_t length, NetPoint* out, uint32_t capacity, uint32_t& count,
                        uint32_t& scan_rate);

// Appends a coded record to projector `projector`'s store as its next frame, held in
// memory, time 0. Past 100,000 frames or 50,000 bytes the record is dropped.
void Append_Memory_Frame(int projector, const uint8_t* record, size_t length);

// Frame `frame` of the projector into `out` (room for `capacity` points, more are cut);
// the scan rate is the projector's scan speed when set, else the record's. 0, or 1 when the
// frame could not be read (count 0).
int Decode_Frame_Record(int projector, uint32_t frame, NetPoint* out, uint32_t capacity, uint32_t& count,
                        uint32_t& scan_rate);

// Times of frames loaded from an ILDA file: i * 1000 / fps, or with fps 0 the summed scan
// times of the frames before; then the index and the total length. Always 0.
int Compute_Frame_Times(int projector, double frames_per_second);

// The 100 ms index from the frame times (at most 100,000 entries).
void Build_Time_Index(int projector);

// A path without a drive (no leading slash, backslash or drive letter) gets the folder of
// the show file in front: true when it was changed.
bool Make_Path_Absolute(std::string& path, const std::string& show_file);

// Loads the projector's frame file (its path already in the store) by its extension.
// Messages ("Couldn't open frame file!") go to `say`. The ILDA reader reports its own.
using FrameStoreMessage = std::function<void(const std::string& text, const std::string& caption)>;
void Load_Frame_File(int projector, const FrameStoreMessage& say);

// What a show file gives besides the stores: the audio file and the number of projectors.
struct ShowFile {
    std::string audio_file;    // absolute
    std::string audio_display; // as written
    int projectors = 1;
};

// Clears every store (frames per second `fps`) and reads the show named by `path` by its
// extension (.INI, .TVS, .TVF, .ILD, .ILDA; anything else loads nothing) into the stores'
// paths, offsets, scan speeds and frames per second. The frame files are not loaded yet.
ShowFile Read_Show_File(const std::string& path, double fps);

} // namespace zellforn
