#pragma once
// Sample recordings (".lsd"): a 24-byte header followed by the samples of one sampler's
// stream, back to back, 100 per millisecond. A sample is 6 bytes (X low, Y low, X/Y high
// nibbles, red, green, blue) or 9 (three more colour channels). Version 3 is written;
// versions 1 (always 6-byte samples) and 3 are read.
//
// Recording files are outside input: the reader checks magic and version, never reads
// past the end of the file (missing samples come back as filler samples) and gives a file
// too short to hold a millisecond a length of 0.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace zellforn {

inline constexpr char kSampleFileMagic[8] = {'Z', 'E', 'L', 'L', 'S', 'A', 'M', 'P'};
inline constexpr uint32_t kSampleFileVersion = 3;
inline constexpr size_t kSampleFileHeaderBytes = 24; // where the samples start
// Header word at offset 16: the sample format.
inline constexpr uint32_t kSampleFormat6 = 0;
inline constexpr uint32_t kSampleFormat9 = 3;
inline constexpr size_t kMaxSampleBytes = 9;
// The centre position with every colour off; 9-byte samples add three more zeros.
inline constexpr std::array<uint8_t, kMaxSampleBytes> kFillerSample = {0x00, 0x00, 0x88, 0, 0, 0, 0, 0, 0};

// Bytes per sample of a format word's low 4 bits: 6 for 0, 9 for 3, 0 for any other.
uint8_t Sample_Format_Bytes(uint32_t format);
// The format word written for samples of `bytes_per_sample` bytes: 3 for 9, else 0.
uint32_t Sample_Format_Of(uint32_t bytes_per_sample);

// The header of a new recording (version 3).
std::array<uint8_t, kSampleFileHeaderBytes> Sample_File_Header(uint32_t format);

// A stream's length in milliseconds as the player counts it: (size - 48) / (100 x the file's
// bytes per sample), so 600 bytes a millisecond for 6-byte samples and 900 for 9-byte ones
// (a 9-byte recording counted at 600 would play on past its end); 0 for a file under 48 bytes.
uint32_t Sample_File_Length_Ms(uint64_t file_size, uint32_t bytes_per_sample = 6);

// Fills `count` samples of `bytes_per_sample` bytes with the filler sample.
void Fill_Filler_Samples(uint8_t* out, size_t count, uint32_t bytes_per_sample);

// The recording file names of a show file: the base is the show path less a final ".ini"
// (any case); one recording sampler gives base + ".lsd", several give "%s_%02i.lsd" with
// number = 1, 2, ...
std::string Sample_Recording_Base(std::string_view show_path);
// The show file a typed show name stands for, the same for the recorder and the player: the
// name as it is when it ends in ".ini" (any case), else the name + ".ini"; "" stays "".
std::string Sample_Show_File_Path(std::string_view typed);
std::string Sample_Recording_File_Name(std::string_view show_path, int number, int recording_count);

// One recording being written: created (an existing file replaced) with its header, then
// samples appended as they come.
class SampleRecordingWriter {
public:
    SampleRecordingWriter() = default;
    ~SampleRecordingWriter();
    SampleRecordingWriter(const SampleRecordingWriter&) = delete;
    SampleRecordingWriter& operator=(const SampleRecordingWriter&) = delete;

    // False (nothing open) when the file cannot be created or the header not written.
    bool Create(const std::string& path, uint32_t format);
    // Appends raw sample bytes; false when nothing is open or the write failed.
    bool Write(const uint8_t* bytes, size_t length);
    // Hands what is buffered to the system; false when nothing is open or that failed (a full
    // disk shows here at the latest).
    bool Flush();
    // False when the last buffered bytes could not be written.
    bool Close();
    bool Is_Open() const { return file_ != nullptr; }
    const std::string& Path() const { return path_; }
    uint64_t Bytes_Written() const { return written_; }

private:
    std::FILE* file_ = nullptr;
    std::string path_;
    uint64_t written_ = 0;
};

// One recording opened for reading.
class SampleRecording {
public:
    enum class Open_Result { Ok, Cannot_Open, Unknown_Format };

    SampleRecording() = default;
    ~SampleRecording();
    SampleRecording(const SampleRecording&) = delete;
    SampleRecording& operator=(const SampleRecording&) = delete;

    // Opens `path` (a system path: backslashes allowed) and checks its header. Only Ok
    // leaves the file open.
    Open_Result Open(const std::string& path);
    void Close();
    bool Is_Open() const { return file_ != nullptr; }

    uint32_t Version() const { return version_; }
    uint32_t Format() const { return format_; }        // 0 for version 1
    uint8_t Bytes_Per_Sample() const { return bytes_; } // 6 or 9
    uint64_t File_Size() const { return size_; }
    uint32_t Length_Ms() const { return Sample_File_Length_Ms(size_, bytes_); }
    uint64_t Data_Offset() const { return kSampleFileHeaderBytes; }

    // Reads `count` samples of `bytes_per_sample` bytes (the reader's size, which need not be
    // the file's own) starting at sample `first` of the data; what the file does not hold
    // becomes filler samples. Returns how many samples came from the file.
    size_t Read_Samples(uint64_t first, size_t count, uint32_t bytes_per_sample, uint8_t* out);
    // The same from a byte position in the file (at or past the data offset), for readers that
    // keep their own file position.
    size_t Read_Samples_At(uint64_t byte_position, size_t count, uint32_t bytes_per_sample, uint8_t* out);

private:
    std::FILE* file_ = nullptr;
    uint32_t version_ = 0;
    uint32_t format_ = 0;
    uint8_t bytes_ = 6;
    uint64_t size_ = 0;
};

// The two texts the show loader reports a stream file with (caption "Error"), "%s" being the
// file's path.
inline constexpr const char* kCannotOpenFrameFile = "Can not open frame file %s!";
inline constexpr const char* kUnknownFrameFileFormat = "Frame file %s: unknown format!";
std::string Frame_File_Message(const char* format, const std::string& path);

} // namespace zellforn
