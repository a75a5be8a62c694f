/*
 * Builds and checks sample recordings and derives their file names. SampleRecordingWriter::Create
 * puts down the header from Sample_File_Header, after which Write appends raw samples.
 * SampleRecording::Open checks such a header, and both read methods end in Read_Samples_At, which
 * tops up a short read through Fill_Filler_Samples. Each class owns one FILE handle, null when
 * closed, and stores it only once the header has passed, so a failed Create or Open leaves the
 * object closed. Neither class locks, so calls on a shared object must be serialised by the
 * caller.
 */
#include "nettool/workshop/SampleRecording.h"

#include "platform/vb/Paths.h"

#include <cstring>
#include <sys/stat.h>

namespace zellforn {

namespace {

// Shifting puts the low byte first whatever the host's byte order: 3 is stored as 03 00 00 00.
void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t Get32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// Folds ASCII letters by hand, so the result does not depend on the locale. A name that is just
// ".ini" matches too and leaves an empty base.
bool EndsWithIni(std::string_view s) {
    if (s.size() < 4) return false;
    const std::string_view tail = s.substr(s.size() - 4);
    const char* ini = ".ini";
    for (size_t i = 0; i < 4; ++i) {
        char c = tail[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != ini[i]) return false;
    }
    return true;
}

} // namespace

uint8_t Sample_Format_Bytes(uint32_t format) {
    switch (format & 0xF) {
    case kSampleFormat6:
        return 6;
    case kSampleFormat9:
        return 9;
    default:
        return 0;
    }
}

uint32_t Sample_Format_Of(uint32_t bytes_per_sample) { return bytes_per_sample == 9 ? kSampleFormat9 : kSampleFormat6; }

std::array<uint8_t, kSampleFileHeaderBytes> Sample_File_Header(uint32_t format) {
    // Zeroed first, because bytes 12 to 15 and 20 to 23 are not set below and go to the file as 0.
    std::array<uint8_t, kSampleFileHeaderBytes> h{};
    std::memcpy(h.data(), kSampleFileMagic, sizeof kSampleFileMagic);
    Put32(h.data() + 8, kSampleFileVersion);
    Put32(h.data() + 16, format);
    return h;
}

uint32_t Sample_File_Length_Ms(uint64_t file_size, uint32_t bytes_per_sample) {
    if (file_size < 48) return 0;
    // An unusable sample size counts as 6, which also keeps the divisor from being 0.
    if (bytes_per_sample == 0 || bytes_per_sample > kMaxSampleBytes) bytes_per_sample = 6;
    // A 6-byte recording of 100 ms takes 24 + 60000 = 60024 bytes and gives 59976 / 600 = 99,
    // since 48 bytes are taken off and the division rounds down.
    const uint64_t ms = (file_size - 48) / (100 * uint64_t{bytes_per_sample});
    return ms > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(ms);
}

void Fill_Filler_Samples(uint8_t* out, size_t count, uint32_t bytes_per_sample) {
    if (bytes_per_sample == 0 || bytes_per_sample > kMaxSampleBytes) return;
    for (size_t i = 0; i < count; ++i) std::memcpy(out + i * bytes_per_sample, kFillerSample.data(), bytes_per_sample);
}

std::string Sample_Recording_Base(std::string_view show_path) {
    if (EndsWithIni(show_path)) show_path.remove_suffix(4);
    return std::string(show_path);
}

std::string Sample_Show_File_Path(std::string_view typed) {
    if (typed.empty() || EndsWithIni(typed)) return std::string(typed);
    return std::string(typed) + ".ini";
}

std::string Sample_Recording_File_Name(std::string_view show_path, int number, int recording_count) {
    std::string name = Sample_Recording_Base(show_path);
    // The number shows only when there are several recordings: "a.ini" with number 2 of 3 gives
    // "a_02.lsd", with 1 of 1 it gives "a.lsd".
    if (recording_count > 1) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "_%02i", number);
        name += suffix;
    }
    return name + ".lsd";
}

std::string Frame_File_Message(const char* format, const std::string& path) {
    // The path is data: it replaces the one "%s" and is never read as a format.
    std::string text(format);
    const size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, path);
    return text;
}

// --- writing ---

SampleRecordingWriter::~SampleRecordingWriter() { Close(); }

bool SampleRecordingWriter::Create(const std::string& path, uint32_t format) {
    Close();
    std::FILE* f = std::fopen(vb::NativePath(path).c_str(), "wb");
    if (!f) return false;
    const auto header = Sample_File_Header(format);
    // A file without its full header is not kept open; the members below are set only after this
    // check.
    if (std::fwrite(header.data(), 1, header.size(), f) != header.size()) {
        std::fclose(f);
        return false;
    }
    file_ = f;
    path_ = path;
    written_ = header.size();
    return true;
}

bool SampleRecordingWriter::Write(const uint8_t* bytes, size_t length) {
    if (!file_) return false;
    if (length == 0) return true;
    const size_t n = std::fwrite(bytes, 1, length, file_);
    // A short write still counts the bytes that were accepted, so written_ can grow although the
    // result is false.
    written_ += n;
    return n == length;
}

bool SampleRecordingWriter::Flush() { return file_ && std::fflush(file_) == 0; }

bool SampleRecordingWriter::Close() {
    // fclose writes out what is still buffered, so a write error can first appear here. The handle
    // is gone even when it fails, hence the reset; closing again returns true.
    const bool ok = !file_ || std::fclose(file_) == 0;
    file_ = nullptr;
    return ok;
}

// --- reading ---

SampleRecording::~SampleRecording() { Close(); }

void SampleRecording::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    version_ = format_ = 0;
    bytes_ = 6;
    size_ = 0;
}

SampleRecording::Open_Result SampleRecording::Open(const std::string& path) {
    Close();
    std::FILE* f = std::fopen(vb::NativePath(path).c_str(), "rb");
    if (!f) return Open_Result::Cannot_Open;
    struct stat st {};
    // Opening a directory for reading can succeed on some systems, so anything but a regular file
    // is turned away here.
    if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fclose(f);
        return Open_Result::Cannot_Open;
    }
    uint8_t header[kSampleFileHeaderBytes] = {};
    const size_t got = std::fread(header, 1, sizeof header, f);
    // Twelve bytes cover the magic and the version word, the least a file needs to be recognised.
    // The format word ends at byte 20 and is read only if present; otherwise format 0 stands.
    const uint32_t version = got >= 12 ? Get32(header + 8) : 0;
    if (got < 12 || std::memcmp(header, kSampleFileMagic, sizeof kSampleFileMagic) != 0 ||
        (version != 1 && version != 3)) {
        std::fclose(f);
        return Open_Result::Unknown_Format;
    }
    // Version 1 knew only 6-byte samples; version 3 names its format (an unknown format
    // word is read as 6-byte samples: the player reads a stream in its output's size anyway).
    uint32_t format = 0;
    if (version > 2 && got >= 20) format = Get32(header + 16) & 0xF;
    const uint8_t bytes = Sample_Format_Bytes(format);
    file_ = f;
    version_ = version;
    format_ = format;
    bytes_ = bytes != 0 ? bytes : 6;
    // The size is taken once, at opening; the reads and the length rely on it, so bytes appended
    // later are not seen.
    size_ = static_cast<uint64_t>(st.st_size);
    return Open_Result::Ok;
}

size_t SampleRecording::Read_Samples(uint64_t first, size_t count, uint32_t bytes_per_sample, uint8_t* out) {
    return Read_Samples_At(kSampleFileHeaderBytes + first * bytes_per_sample, count, bytes_per_sample, out);
}

size_t SampleRecording::Read_Samples_At(uint64_t byte_position, size_t count, uint32_t bytes_per_sample, uint8_t* out) {
    // Nothing is written to `out` in these cases. In all others it must have room for count *
    // bytes_per_sample bytes, because the whole range is filled.
    if (bytes_per_sample == 0 || bytes_per_sample > kMaxSampleBytes || count == 0) return 0;
    size_t got = 0;
    if (file_ && byte_position >= kSampleFileHeaderBytes && byte_position < size_ &&
        fseeko(file_, static_cast<off_t>(byte_position), SEEK_SET) == 0) {
        // Whole samples only: a sample cut by the end of the file becomes filler too.
        const uint64_t whole = (size_ - byte_position) / bytes_per_sample;
        // With a 100-byte file, position 24 and 6-byte samples, 76 / 6 = 12 whole samples remain;
        // a request for 20 reads 12 and gets 8 filler samples.
        const size_t want = whole < count ? static_cast<size_t>(whole) : count;
        got = std::fread(out, bytes_per_sample, want, file_);
    }
    // `got` stays 0 when the file is closed, the position is out of range or the seek fails, so
    // the caller then receives filler throughout.
    Fill_Filler_Samples(out + got * bytes_per_sample, count - got, bytes_per_sample);
    return got;
}

} // namespace zellforn
