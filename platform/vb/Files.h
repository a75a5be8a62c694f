#pragma once
// The language's file statements: numbered files (FreeFile, Open … As #n, Close), binary
// and random records (Get/Put with the layout of Records.h) and text files in
// Windows-1252 with CR LF (Print #, Write #, Input #, Line Input #, Input()).
//
//   int nr = FreeFile();
//   Open(nr, path, OpenMode::Output);
//   Print(nr, {"Count", PrintSep::Semicolon, 5});   // "Count 5 " CR LF
//   Close(nr);
//
// A File can also be used on its own, without a number (our own readers and writers).
// Paths are Windows-1252 and may use backslashes; a path that does not exist exactly is
// looked up without regard to letter case (see FileSystem.h), for reading and writing.
//
// Safe saving: OpenReplacing writes a hidden temporary file in the target's folder and
// renames it over the target at Close; CloseAbandon (or an exception that destroys the
// File) removes it and leaves the old file untouched, and so does Close (raising the write's
// error again) once a write lost data. Open with OpenMode::Output keeps the
// language's truncate-in-place behaviour. Close waits until the data is on the storage
// device before the rename, unless the file is a FileKind::Scratch (below). A new scratch file
// is written without any name where the file system allows it and linked in under its name
// at Close.
#include "platform/vb/Records.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vb {

enum class OpenMode { Input, Output, Append, Binary, Random };

// What a replacing file holds. A Document is the user's: its name is looked up in any letter
// case, and Close waits until the data is on the storage device (it survives a power cut). A
// Scratch file is the program's own copy in its private temporary folder (an undo snapshot):
// its name, which the program made, is taken as given, and Close only hands the data to the
// system. A crash of the program keeps it (the whole file is there under its name, or the old
// one); a crash of the system may not, and a restarted system does not keep that folder anyway.
enum class FileKind { Document, Scratch };
enum class OpenAccess { Default, Read, Write, ReadWrite };

// Print # items: values, and the separators ';' (nothing) and ',' (next 14-column zone).
enum class PrintSep { Semicolon, Comma };
struct Tab {  // Tab(n): to column n (on the next line when already past it)
    int column;
};
struct Spc {  // Spc(n): n blanks
    int count;
};

class PrintItem {
public:
    enum class Kind { Text, Integer, Single, Double, Boolean, Semicolon, Comma, Tab, Spc };

    PrintItem(const char* s) : kind(Kind::Text), text(s) {}
    PrintItem(std::string_view s) : kind(Kind::Text), text(s) {}
    PrintItem(const std::string& s) : kind(Kind::Text), text(s) {}
    template <class I>
        requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>)
    PrintItem(I v) : kind(Kind::Integer), integer(static_cast<int64_t>(v)) {}
    PrintItem(float v) : kind(Kind::Single), number(v) {}
    PrintItem(double v) : kind(Kind::Double), number(v) {}
    PrintItem(bool v) : kind(Kind::Boolean), integer(v) {}
    PrintItem(PrintSep s) : kind(s == PrintSep::Semicolon ? Kind::Semicolon : Kind::Comma) {}
    PrintItem(Tab t) : kind(Kind::Tab), integer(t.column) {}
    PrintItem(Spc s) : kind(Kind::Spc), integer(s.count) {}

    Kind kind;
    std::string_view text;  // valid for the statement that builds the list
    int64_t integer = 0;
    double number = 0;
};

class File;
class FileBytes;
FileBytes ReadFileBytes(std::string_view vbPath);

namespace files_detail {
// Whether a resolved native path is open under some number.
bool IsOpenNative(const std::string& nativePath);
} // namespace files_detail

// Reads records straight from a file's buffer.
class FileRecordReader : private RecordReader::Source, public RecordReader {
public:
    FileRecordReader(File& file, uint64_t start, uint64_t size, ReadMode mode)
        : RecordReader(static_cast<RecordReader::Source&>(*this), start, size, mode), file_(file) {}

private:
    std::string_view Window(uint64_t pos) override;
    File& file_;
};

class File {
public:
    File();
    ~File();  // closes; a replacing file that was not closed is abandoned
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Errors: 53 Input of a missing file (and Binary/Random with Read access), 76 missing
    // folder, 75 no access or a folder, 55 when open already, 59 bad record length.
    void Open(std::string_view vbPath, OpenMode mode, OpenAccess access = OpenAccess::Default,
              long recordLength = 0);
    // Output, Binary or Random, written from empty into a temporary file (see above).
    void OpenReplacing(std::string_view vbPath, OpenMode mode, long recordLength = 0,
                       FileKind kind = FileKind::Document);
    void Close();
    void CloseAbandon();

    bool IsOpen() const noexcept { return fd_ >= 0; }
    OpenMode Mode() const noexcept { return mode_; }
    const std::string& NativeFilePath() const noexcept { return target_; }

    // Input/Output/Append: at the end of the data; Binary/Random: the last Get could not
    // read all of its data (the language's rule), or a text read there reached the end.
    bool Eof();
    int64_t Lof() const noexcept { return static_cast<int64_t>(size_); }
    // Binary: position of the last byte read or written; Random: last record number;
    // text modes: position / 128.
    int64_t Loc() const noexcept;
    // Next 1-based position (Random: next record number).
    int64_t Seek() const noexcept;
    void Seek(int64_t position);  // error 63 below 1

    // How Get treats data past the end (default: the language's zeros and EOF).
    void SetReadMode(ReadMode mode) noexcept { readMode_ = mode; }

    // Get/Put at the current position or at an explicit 1-based byte position (Random:
    // record number).
    template <class T>
    void Get(T& value) {
        GetImpl(false, 0, value);
    }
    template <class T>
    void Get(int64_t position, T& value) {
        GetImpl(true, position, value);
    }
    template <class T>
    void Put(const T& value) {
        PutImpl(false, 0, value);
    }
    template <class T>
    void Put(int64_t position, const T& value) {
        PutImpl(true, position, value);
    }

    // --- text ---
    // Line Input #: up to CR LF, CR or LF; error 62 at the end (line then unchanged).
    void LineInput(std::string& line);
    std::string LineInput();
    // Print #: items as the language prints them; CR LF unless the list ends with a separator.
    void Print(std::initializer_list<PrintItem> items = {});
    // Write #: quoted strings, numbers with the period, #TRUE#/#FALSE#, commas, CR LF.
    void Write(std::initializer_list<PrintItem> items = {});
    // Input #: one delimited field (error 62 at the end).
    void InputField(std::string& value);
    void InputField(double& value);
    void InputField(float& value);
    void InputField(int16_t& value);
    void InputField(int32_t& value);
    void InputField(uint8_t& value);
    void InputField(bool& value);
    // Input(count, #n): count characters (error 62 when fewer are left).
    std::string Input(int64_t count);
    // The rest of the file from the current position.
    std::string InputAll();
    // The same into `out`, whose room serves again: a reader of whole files can keep one
    // string instead of taking a fresh block for each file.
    void InputAllInto(std::string& out);
    // Raw text out, no line end.
    void WriteText(std::string_view text);

private:
    friend class FileRecordReader;
    friend bool files_detail::IsOpenNative(const std::string&);
    friend FileBytes ReadFileBytes(std::string_view vbPath);

    void OpenNative(const std::string& native, OpenMode mode, OpenAccess access, long recordLength,
                    bool replacing, bool scratch = false);
    void Release(bool commit);
    // Input(count) into `out` (emptied first).
    void InputInto(std::string& out, int64_t count);
    Layout RecordLayout() const { return mode_ == OpenMode::Random ? Layout::Random : Layout::Binary; }

    // Record access: checks the mode and returns the byte position of the Get/Put.
    uint64_t BeginGet(bool explicitPosition, int64_t position);
    void EndGet(uint64_t start, uint64_t consumed, bool pastEnd);
    void PutBytes(bool explicitPosition, int64_t position, std::string_view bytes);

    template <class T>
    void GetImpl(bool explicitPosition, int64_t position, T& value) {
        uint64_t start = BeginGet(explicitPosition, position);
        // A Random record is read from its own bytes only.
        uint64_t limit = mode_ == OpenMode::Random ? std::min<uint64_t>(size_, start + recordLength_) : size_;
        FileRecordReader reader(*this, start, limit, readMode_);
        reader.TopLevel(value, RecordLayout());
        EndGet(start, reader.Position(), reader.PastEnd());
    }
    template <class T>
    void PutImpl(bool explicitPosition, int64_t position, const T& value) {
        // A string in a Binary file is its own bytes: written from where it lies, not copied.
        if constexpr (std::is_convertible_v<const T&, std::string_view>)
            if (mode_ != OpenMode::Random) return PutBytes(explicitPosition, position, std::string_view(value));
        scratch_.clear();
        RecordWriter writer(scratch_);
        writer.TopLevel(value, RecordLayout());
        PutBytes(explicitPosition, position, scratch_);
    }

    // Buffered access; the buffer mirrors the file bytes [bufPos_, bufPos_ + bufLen_).
    std::string_view Window(uint64_t pos);
    void WriteAt(uint64_t pos, const char* data, std::size_t n);
    void Flush();
    void GrowBuffer(std::size_t room);
    void RequireOpen() const;
    void RequireTextInput();
    void RequireTextOutput();
    int PeekByte();
    // One Input # field (error 62 at the end of the file).
    std::string ReadField();
    // Appends the bytes before the first of `stops` to `out` and moves past that byte; the
    // byte found, or -1 when the data ends first.
    int ReadUpTo(std::string_view stops, std::string& out);

    int fd_ = -1;
    OpenMode mode_ = OpenMode::Input;
    bool canRead_ = false;
    bool canWrite_ = false;
    std::string target_;  // the file as named (native)
    std::string temp_;    // replacing: the file actually written
    bool unnamed_ = false;  // replacing: written without a name, linked in at Close
    bool syncAtClose_ = true;  // replacing: a FileKind::Document
    int writeError_ = 0;       // the error of a write that lost data (0: none)
    uint64_t dev_ = 0, ino_ = 0;  // identity of the target while open (0 when new)
    uint64_t pos_ = 0;            // next byte, 0-based
    uint64_t size_ = 0;
    long recordLength_ = 0;
    int64_t lastRecord_ = 0;
    bool eofFlag_ = false;
    int column_ = 1;  // Print: column of the next character
    ReadMode readMode_ = ReadMode::Language;

    // Made with new char[] and grown by copying the used part: neither zeroed nor filled byte
    // by byte, as every byte is read or written before it is used (bufLen_ marks them).
    std::unique_ptr<char[]> buf_;
    std::size_t bufRoom_ = 0;
    uint64_t bufPos_ = 0;
    std::size_t bufLen_ = 0;
    bool dirty_ = false;
    std::string scratch_;
};

// --- the file-number table (numbers 1 … 511) ---------------------------------------------

// Lowest free number: range 0 gives 1 … 255, range 1 gives 256 … 511; error 67 when none.
int FreeFile(int range = 0);
// Error 52 for a number outside 1 … 511, 55 when the number is in use.
void Open(int number, std::string_view vbPath, OpenMode mode, OpenAccess access = OpenAccess::Default,
          long recordLength = 0);
void OpenReplacing(int number, std::string_view vbPath, OpenMode mode, long recordLength = 0,
                   FileKind kind = FileKind::Document);
void Close(int number);  // a number that is not open is no error
void Close();            // all files
void CloseAbandon(int number);
void CloseAbandonAll();  // error path: replacing files are dropped, the others closed
// The open file of a number (error 52 when not open).
File& FileOf(int number);
// Whether the file (any letter case) is open under some number.
bool IsFileOpen(std::string_view vbPath);

inline bool Eof(int number) { return FileOf(number).Eof(); }
inline int64_t LOF(int number) { return FileOf(number).Lof(); }
inline int64_t Loc(int number) { return FileOf(number).Loc(); }
inline int64_t Seek(int number) { return FileOf(number).Seek(); }
inline void Seek(int number, int64_t position) { FileOf(number).Seek(position); }

template <class T>
void Get(int number, T& value) {
    FileOf(number).Get(value);
}
template <class T>
void Get(int number, int64_t position, T& value) {
    FileOf(number).Get(position, value);
}
template <class T>
void Put(int number, const T& value) {
    FileOf(number).Put(value);
}
template <class T>
void Put(int number, int64_t position, const T& value) {
    FileOf(number).Put(position, value);
}

inline void LineInput(int number, std::string& line) { FileOf(number).LineInput(line); }
inline void Print(int number, std::initializer_list<PrintItem> items = {}) { FileOf(number).Print(items); }
inline void Write(int number, std::initializer_list<PrintItem> items = {}) { FileOf(number).Write(items); }
// Input #n, a, b, c
template <class... T>
void InputFields(int number, T&... values) {
    File& f = FileOf(number);
    (f.InputField(values), ...);
}
// Input(count, #n) of the language; the file number comes first here, as everywhere.
inline std::string Input(int number, int64_t count) { return FileOf(number).Input(count); }
inline std::string InputAll(int number) { return FileOf(number).InputAll(); }

// The whole file, read in Binary mode under a free number that is closed again on every path
// (error 53 when the file does not exist, 67 when no number is free).
std::string ReadWholeFile(std::string_view vbPath);

// A whole file's bytes in one block of their own.
class FileBytes {
public:
    FileBytes() = default;
    std::string_view View() const noexcept { return {data_.get(), size_}; }
    const char* data() const noexcept { return data_.get(); }
    std::size_t size() const noexcept { return size_; }

private:
    friend FileBytes ReadFileBytes(std::string_view vbPath);
    array_detail::Block<char> data_;
    std::size_t size_ = 0;
};

// ReadWholeFile for readers that take the bytes apart: one read straight from the file into
// a block that is not cleared first (no string to zero, no pass through the file buffer).
// The same errors; bytes a file lost while it was read read as 0, as Get gives them.
FileBytes ReadFileBytes(std::string_view vbPath);

} // namespace vb
