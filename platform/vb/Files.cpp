#include "platform/vb/Files.h"
#include "platform/vb/Strings.h"

#include "platform/vb/FileSystem.h"
#include "platform/vb/Paths.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/VbError.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <random>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vb {

namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 16;
constexpr int kMaxNumber = 511;
constexpr int kZoneWidth = 14;

struct Table {
    std::mutex mutex;
    std::array<std::unique_ptr<File>, kMaxNumber + 1> files;
};

Table& TheTable() {
    static Table table;  // destroyed at exit: open files are closed, replacing files abandoned
    return table;
}

bool IsSequentialWrite(OpenMode m) { return m == OpenMode::Output || m == OpenMode::Append; }

// Full-size buffers of closed files, handed to the next files that need one: files opened,
// written and closed one after another (a save of a list and its two mappings, a debug log
// per session) take the same blocks again instead of fresh 64 KB ones, which the allocator
// must map and the system fault in page by page. Two are kept; a third is freed.
struct SpareBuffers {
    std::mutex mutex;
    std::array<std::unique_ptr<char[]>, 2> kept;
};

SpareBuffers& Spares() {
    static auto* spares = new SpareBuffers;  // never destroyed: files close during exit too
    return *spares;
}

std::unique_ptr<char[]> TakeSpareBuffer() {
    SpareBuffers& s = Spares();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (auto& b : s.kept)
        if (b) return std::move(b);
    return nullptr;
}

void KeepSpareBuffer(std::unique_ptr<char[]> buffer) {
    SpareBuffers& s = Spares();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (auto& b : s.kept)
        if (!b) {
            b = std::move(buffer);
            return;
        }
}

void SplitNative(const std::string& native, std::string& folder, std::string& name) {
    std::size_t slash = native.rfind('/');
    if (slash == std::string::npos) {
        folder.assign(1, '.');
        name = native;
    } else {
        // The root keeps its slash; elsewhere the folder ends before it.
        folder.assign(native, 0, slash == 0 ? 1 : slash);
        name.assign(native, slash + 1);
    }
}

void CheckNumber(int number) {
    if (number < 1 || number > kMaxNumber) Raise(ErrBadFileNameOrNumber);
}

std::string TempName(const std::string& folder, const std::string& name) {
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    unsigned n = seed + counter.fetch_add(1) * 2654435761u;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x", n ^ static_cast<unsigned>(::getpid()));
    return (folder == "/" ? std::string() : folder) + "/." + name + "." + suffix + ".tmp";
}

// Whether an unnamed file (O_TMPFILE) can be given a name: through its /proc link, which
// needs no privilege.
bool UnnamedFilesLinkable() {
    static const bool linkable = ::access("/proc/self/fd", X_OK) == 0;
    return linkable;
}

// Gives the unnamed open file `fd` the name `target`. A file that appeared under that name
// since the open is replaced whole: the data is linked under a temporary name of the folder
// and renamed over it. False with errno set when it fails.
bool LinkUnnamed(int fd, const std::string& target) {
    char proc[40];
    std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
    if (::linkat(AT_FDCWD, proc, AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != EEXIST) return false;
    std::string folder, name;
    SplitNative(target, folder, name);
    const std::string temp = TempName(folder, name);
    if (::linkat(AT_FDCWD, proc, AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) != 0) return false;
    if (::rename(temp.c_str(), target.c_str()) == 0) return true;
    const int failed = errno;
    ::unlink(temp.c_str());
    errno = failed;
    return false;
}

// Str of a number item with its own precision (Single or Double).
std::string NumberText(const PrintItem& item) {
    if (item.kind == PrintItem::Kind::Integer) return Str(item.integer);
    if (item.kind == PrintItem::Kind::Single) return Str(static_cast<float>(item.number));
    return Str(item.number);
}

void AppendTracked(std::string& out, std::string_view text, int& column) {
    out.append(text);
    std::size_t nl = text.find_last_of("\r\n");
    if (nl == std::string_view::npos) column += static_cast<int>(text.size());
    else column = 1 + static_cast<int>(text.size() - nl - 1);
}

} // namespace

// --- FileRecordReader ----------------------------------------------------------------------

std::string_view FileRecordReader::Window(uint64_t pos) { return file_.Window(pos); }

// --- File ----------------------------------------------------------------------------------

File::File() = default;

File::~File() {
    try {
        Release(false);
    } catch (...) {
        // Nothing can be reported from a destructor; the data of a plain file was flushed
        // as far as the system allowed.
    }
}

void File::Open(std::string_view vbPath, OpenMode mode, OpenAccess access, long recordLength) {
    if (IsOpen()) Raise(ErrFileAlreadyOpen);
    OpenNative(ExistingPath(vbPath), mode, access, recordLength, false);
}

void File::OpenReplacing(std::string_view vbPath, OpenMode mode, long recordLength, FileKind kind) {
    if (IsOpen()) Raise(ErrFileAlreadyOpen);
    if (mode != OpenMode::Output && mode != OpenMode::Binary && mode != OpenMode::Random) Raise(ErrBadFileMode);
    const bool scratch = kind == FileKind::Scratch;
    OpenNative(scratch ? NativePath(vbPath) : ExistingPath(vbPath), mode, OpenAccess::ReadWrite, recordLength, true,
               scratch);
    syncAtClose_ = !scratch;
}

void File::OpenNative(const std::string& native, OpenMode mode, OpenAccess access, long recordLength,
                      bool replacing, bool scratch) {
    if (mode == OpenMode::Random && (recordLength < 0 || recordLength > 32767)) Raise(ErrBadRecordLength);
    if (native.empty()) Raise(ErrBadFileNameOrNumber);

    struct stat st;
    bool exists = ::stat(native.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) Raise(ErrPathFileAccess);
    if (exists) {
        // Sequential writing excludes every other use of the same file (error 55).
        Table& t = TheTable();
        std::lock_guard lock(t.mutex);
        for (const auto& f : t.files) {
            if (f && f->IsOpen() && f->dev_ == st.st_dev && f->ino_ == st.st_ino &&
                (IsSequentialWrite(mode) || IsSequentialWrite(f->mode_)))
                Raise(ErrFileAlreadyOpen);
        }
    }

    bool read = false, write = false;
    int fd = -1;
    std::string temp;
    int missing = ErrPathNotFound;
    if (replacing) {
        if (exists && !(st.st_mode & S_IWUSR)) Raise(ErrPathFileAccess);  // read-only target
        std::string folder, name;
        SplitNative(native, folder, name);
        // A new scratch file is written without a name and linked in whole at Close: one
        // directory change instead of a temporary entry and a rename (an undo snapshot per
        // edit). Where the file system cannot do that, the temporary name below serves.
        if (!exists && scratch && UnnamedFilesLinkable())
            fd = ::open(folder.empty() ? "/" : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
        // A missing folder (or a file in its place) fails the open below with error 76.
        for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
            temp = TempName(folder, name);
            fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0 && errno != EEXIST) Raise(fs_detail::ErrorNumber(errno, ErrPathNotFound, temp));
        }
        if (fd < 0) Raise(ErrPathFileAccess);
        if (exists) ::fchmod(fd, st.st_mode & 07777);
        read = mode != OpenMode::Output;
        write = true;
    } else {
        int flags = O_CLOEXEC;
        switch (mode) {
        case OpenMode::Input:
            flags |= O_RDONLY;
            read = true;
            missing = ErrFileNotFound;
            break;
        case OpenMode::Output:
            flags |= O_WRONLY | O_CREAT | O_TRUNC;
            write = true;
            break;
        case OpenMode::Append:
            flags |= O_WRONLY | O_CREAT;
            write = true;
            break;
        case OpenMode::Binary:
        case OpenMode::Random:
            if (access == OpenAccess::Read) {
                flags |= O_RDONLY;
                read = true;
                missing = ErrFileNotFound;
            } else if (access == OpenAccess::Write) {
                flags |= O_WRONLY | O_CREAT;
                write = true;
            } else {
                flags |= O_RDWR | O_CREAT;
                read = write = true;
            }
            break;
        }
        fd = ::open(native.c_str(), flags, 0666);
        if (fd < 0 && access == OpenAccess::Default && (errno == EACCES || errno == EROFS) &&
            (mode == OpenMode::Binary || mode == OpenMode::Random) && exists) {
            // Default access falls back to reading, then to writing.
            fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
            read = true;
            write = false;
            if (fd < 0) {
                fd = ::open(native.c_str(), O_WRONLY | O_CLOEXEC);
                read = false;
                write = true;
            }
        }
        if (fd < 0) Raise(fs_detail::ErrorNumber(errno, missing, native));
    }

    // A replacing file is new and empty (opened exclusively): only an opened name can turn out
    // to be a folder.
    struct stat own {};
    if (!replacing && (::fstat(fd, &own) != 0 || S_ISDIR(own.st_mode))) {
        ::close(fd);
        Raise(ErrPathFileAccess);
    }

    fd_ = fd;
    mode_ = mode;
    canRead_ = read;
    canWrite_ = write;
    target_ = native;
    temp_ = temp;
    unnamed_ = replacing && temp.empty();
    if (replacing) {
        dev_ = exists ? st.st_dev : 0;
        ino_ = exists ? st.st_ino : 0;
    } else {
        dev_ = own.st_dev;
        ino_ = own.st_ino;
    }
    size_ = static_cast<uint64_t>(own.st_size);
    pos_ = mode == OpenMode::Append ? size_ : 0;
    recordLength_ = mode == OpenMode::Random ? (recordLength ? recordLength : 128) : recordLength;
    lastRecord_ = 0;
    eofFlag_ = false;
    column_ = 1;
    bufPos_ = 0;
    bufLen_ = 0;
    dirty_ = false;
    writeError_ = 0;
}

void File::Close() { Release(true); }
void File::CloseAbandon() { Release(false); }

void File::Release(bool commit) {
    if (fd_ < 0) return;
    int error = 0;
    const bool replacing = !temp_.empty() || unnamed_;
    if (!replacing || commit) {
        try {
            Flush();
        } catch (const VbError& e) {
            error = e.Number();
        }
    }
    // A replacing file that lost a write holds less than was put: it never gets the name,
    // whatever the writer did after the error.
    if (replacing && commit && !error) error = writeError_;
    if (replacing && commit && !error && syncAtClose_ && ::fdatasync(fd_) != 0)
        error = fs_detail::ErrorNumber(errno, ErrDeviceIO, temp_);
    // An unnamed file gets its name while it is still open (closed without one, it is gone).
    if (unnamed_ && commit && !error && !LinkUnnamed(fd_, target_))
        error = fs_detail::ErrorNumber(errno, ErrPathNotFound, target_);
    if (::close(fd_) != 0 && !error && (commit || !replacing)) error = fs_detail::ErrorNumber(errno, ErrDeviceIO, target_);
    fd_ = -1;
    if (!temp_.empty()) {
        if (commit && !error && ::rename(temp_.c_str(), target_.c_str()) != 0)
            error = fs_detail::ErrorNumber(errno, ErrPathNotFound, target_);
        if (!commit || error) ::unlink(temp_.c_str());
    }
    temp_.clear();
    unnamed_ = false;
    syncAtClose_ = true;
    writeError_ = 0;
    target_.clear();
    dev_ = ino_ = 0;
    bufLen_ = 0;
    dirty_ = false;
    if (bufRoom_ == kBufferSize) KeepSpareBuffer(std::move(buf_));
    buf_.reset();
    bufRoom_ = 0;
    if (error) Raise(error);
}

void File::RequireOpen() const {
    if (fd_ < 0) Raise(ErrBadFileNameOrNumber);
}

void File::RequireTextInput() {
    RequireOpen();
    if (mode_ != OpenMode::Input && mode_ != OpenMode::Binary) Raise(ErrBadFileMode);
    if (!canRead_) Raise(ErrPathFileAccess);
}

void File::RequireTextOutput() {
    RequireOpen();
    if (!IsSequentialWrite(mode_)) Raise(ErrBadFileMode);
}

// --- buffer --------------------------------------------------------------------------------

std::string_view File::Window(uint64_t pos) {
    if (pos >= bufPos_ && pos < bufPos_ + bufLen_)
        return std::string_view(buf_.get() + (pos - bufPos_), static_cast<std::size_t>(bufPos_ + bufLen_ - pos));
    Flush();
    bufPos_ = pos;
    bufLen_ = 0;
    if (pos >= size_ || !canRead_) return {};
    // Room for the whole file and one byte more, up to the buffer's size: a small file read
    // does not zero 64 KB on every opening, and any later window of it fits without growing.
    // A file that holds more than its size said fills that byte too, and the buffer then grows
    // to its full size, so the same bytes are read as into a full buffer (a file read whole
    // never needs one).
    const std::size_t erwartet = static_cast<std::size_t>(std::min<uint64_t>(kBufferSize, size_ + 1));
    if (bufRoom_ < erwartet) GrowBuffer(erwartet);
    while (bufLen_ < kBufferSize) {
        if (bufLen_ == bufRoom_) GrowBuffer(kBufferSize);
        ssize_t got = ::pread(fd_, buf_.get() + bufLen_, bufRoom_ - bufLen_, static_cast<off_t>(pos + bufLen_));
        if (got < 0) {
            if (errno == EINTR) continue;
            Raise(fs_detail::ErrorNumber(errno, ErrDeviceIO, target_));
        }
        if (got == 0) break;
        bufLen_ += static_cast<std::size_t>(got);
    }
    return std::string_view(buf_.get(), bufLen_);
}

// Only the bytes in use are carried over; the rest of the new room stays unset until a read or
// a write fills it (zeroing 64 KB at every opening cost more than reading a small file).
// A closed file's full-size buffer serves any room up to the full size.
void File::GrowBuffer(std::size_t room) {
    if (room <= bufRoom_) return;
    std::unique_ptr<char[]> bigger = room <= kBufferSize ? TakeSpareBuffer() : nullptr;
    if (bigger) room = kBufferSize;
    else bigger.reset(new char[room]);
    if (bufLen_ > 0) std::memcpy(bigger.get(), buf_.get(), bufLen_);
    buf_ = std::move(bigger);
    bufRoom_ = room;
}

void File::Flush() {
    if (!dirty_) return;
    dirty_ = false;
    const char* p = buf_.get();
    std::size_t n = bufLen_;
    uint64_t at = bufPos_;
    while (n > 0) {
        ssize_t put = ::pwrite(fd_, p, n, static_cast<off_t>(at));
        if (put < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            bufLen_ = 0;  // the data is lost; report once
            writeError_ = fs_detail::ErrorNumber(err, ErrDeviceIO, target_);
            Raise(writeError_);
        }
        p += put;
        at += static_cast<uint64_t>(put);
        n -= static_cast<std::size_t>(put);
    }
}

void File::WriteAt(uint64_t pos, const char* data, std::size_t n) {
    if (n == 0) return;
    if (n >= kBufferSize) {
        Flush();
        bufLen_ = 0;
        while (n > 0) {
            ssize_t put = ::pwrite(fd_, data, n, static_cast<off_t>(pos));
            if (put < 0) {
                if (errno == EINTR) continue;
                writeError_ = fs_detail::ErrorNumber(errno, ErrDeviceIO, target_);
                Raise(writeError_);
            }
            data += put;
            pos += static_cast<uint64_t>(put);
            n -= static_cast<std::size_t>(put);
            size_ = std::max(size_, pos);
        }
        return;
    }
    // Its full size on the first write: writing then allocates nothing more (a recorder
    // writes from a loop that must not allocate).
    GrowBuffer(kBufferSize);
    if (pos >= bufPos_ && pos <= bufPos_ + bufLen_ && pos + n - bufPos_ <= kBufferSize) {
        std::memcpy(buf_.get() + (pos - bufPos_), data, n);
        bufLen_ = std::max<std::size_t>(bufLen_, static_cast<std::size_t>(pos + n - bufPos_));
    } else {
        Flush();
        bufPos_ = pos;
        std::memcpy(buf_.get(), data, n);
        bufLen_ = n;
    }
    dirty_ = true;
    size_ = std::max(size_, pos + n);
}

int File::PeekByte() {
    std::string_view w = Window(pos_);
    return w.empty() ? -1 : static_cast<unsigned char>(w[0]);
}

// --- positions -----------------------------------------------------------------------------

bool File::Eof() {
    RequireOpen();
    if (mode_ == OpenMode::Binary || mode_ == OpenMode::Random) return eofFlag_;
    return pos_ >= size_;
}

int64_t File::Loc() const noexcept {
    switch (mode_) {
    case OpenMode::Binary: return static_cast<int64_t>(pos_);
    case OpenMode::Random: return lastRecord_;
    default: return static_cast<int64_t>(pos_ / 128);
    }
}

int64_t File::Seek() const noexcept {
    if (mode_ == OpenMode::Random) return static_cast<int64_t>(pos_ / static_cast<uint64_t>(recordLength_)) + 1;
    return static_cast<int64_t>(pos_) + 1;
}

void File::Seek(int64_t position) {
    RequireOpen();
    if (position < 1 || position > (int64_t{1} << 46)) Raise(ErrBadRecordNumber);
    pos_ = static_cast<uint64_t>(position - 1) * (mode_ == OpenMode::Random ? static_cast<uint64_t>(recordLength_) : 1);
}

// --- records -------------------------------------------------------------------------------

uint64_t File::BeginGet(bool explicitPosition, int64_t position) {
    RequireOpen();
    if (mode_ != OpenMode::Binary && mode_ != OpenMode::Random) Raise(ErrBadFileMode);
    if (!canRead_) Raise(ErrPathFileAccess);
    uint64_t rec = mode_ == OpenMode::Random ? static_cast<uint64_t>(recordLength_) : 1;
    if (explicitPosition) {
        if (position < 1 || position > (int64_t{1} << 46)) Raise(ErrBadRecordNumber);
        lastRecord_ = position;
        return static_cast<uint64_t>(position - 1) * rec;
    }
    lastRecord_ = static_cast<int64_t>(pos_ / rec) + 1;
    return pos_;
}

void File::EndGet(uint64_t start, uint64_t consumed, bool pastEnd) {
    if (mode_ == OpenMode::Random) {
        if (consumed > static_cast<uint64_t>(recordLength_)) Raise(ErrBadRecordLength);
        pos_ = start + static_cast<uint64_t>(recordLength_);
    } else {
        pos_ = start + consumed;
    }
    eofFlag_ = pastEnd;
}

void File::PutBytes(bool explicitPosition, int64_t position, std::string_view bytes) {
    RequireOpen();
    if (mode_ != OpenMode::Binary && mode_ != OpenMode::Random) Raise(ErrBadFileMode);
    if (!canWrite_) Raise(ErrPathFileAccess);
    uint64_t start;
    uint64_t rec = mode_ == OpenMode::Random ? static_cast<uint64_t>(recordLength_) : 1;
    if (explicitPosition) {
        if (position < 1 || position > (int64_t{1} << 46)) Raise(ErrBadRecordNumber);
        start = static_cast<uint64_t>(position - 1) * rec;
        lastRecord_ = position;
    } else {
        start = pos_;
        lastRecord_ = static_cast<int64_t>(pos_ / rec) + 1;
    }
    if (mode_ == OpenMode::Random) {
        if (bytes.size() > rec) Raise(ErrBadRecordLength);
        WriteAt(start, bytes.data(), bytes.size());
        // The rest of the record is written as zeros, so LOF counts whole records.
        static const char zeros[256] = {};
        for (uint64_t at = start + bytes.size(); at < start + rec;) {
            std::size_t k = static_cast<std::size_t>(std::min<uint64_t>(sizeof zeros, start + rec - at));
            WriteAt(at, zeros, k);
            at += k;
        }
        pos_ = start + rec;
    } else {
        WriteAt(start, bytes.data(), bytes.size());
        pos_ = start + bytes.size();
    }
}

// --- text ----------------------------------------------------------------------------------

void File::LineInput(std::string& line) {
    RequireTextInput();
    if (pos_ >= size_) Raise(ErrInputPastEnd);
    std::string out;
    if (ReadUpTo("\r\n", out) == '\r' && PeekByte() == '\n') ++pos_;
    if (pos_ >= size_) eofFlag_ = true;
    line = std::move(out);
}

std::string File::LineInput() {
    std::string line;
    LineInput(line);
    return line;
}

void File::WriteText(std::string_view text) {
    RequireOpen();
    if (!canWrite_) Raise(ErrPathFileAccess);
    WriteAt(pos_, text.data(), text.size());
    pos_ += text.size();
    std::size_t nl = text.find_last_of("\r\n");
    if (nl == std::string_view::npos) column_ += static_cast<int>(text.size());
    else column_ = 1 + static_cast<int>(text.size() - nl - 1);
}

void File::Print(std::initializer_list<PrintItem> items) {
    RequireTextOutput();
    std::string out;
    int column = column_;
    bool endsWithSeparator = false;
    const char sep = DecimalSeparator();
    for (const PrintItem& item : items) {
        endsWithSeparator = false;
        switch (item.kind) {
        case PrintItem::Kind::Text: AppendTracked(out, item.text, column); break;
        case PrintItem::Kind::Integer:
        case PrintItem::Kind::Single:
        case PrintItem::Kind::Double: {
            std::string s = NumberText(item);
            for (char& c : s)
                if (c == '.') c = sep;
            s += ' ';
            AppendTracked(out, s, column);
            break;
        }
        case PrintItem::Kind::Boolean: AppendTracked(out, item.integer ? "True" : "False", column); break;
        case PrintItem::Kind::Semicolon: endsWithSeparator = true; break;
        case PrintItem::Kind::Comma: {
            // To the start of the next zone (columns 1, 15, 29, …), always moving on.
            int next = ((column - 1) / kZoneWidth + 1) * kZoneWidth + 1;
            AppendTracked(out, std::string(static_cast<std::size_t>(next - column), ' '), column);
            endsWithSeparator = true;
            break;
        }
        case PrintItem::Kind::Tab: {
            int target = static_cast<int>(std::max<int64_t>(1, std::min<int64_t>(item.integer, 32767)));
            if (column > target) AppendTracked(out, "\r\n", column);
            AppendTracked(out, std::string(static_cast<std::size_t>(target - column), ' '), column);
            break;
        }
        case PrintItem::Kind::Spc:
            AppendTracked(out, std::string(static_cast<std::size_t>(std::clamp<int64_t>(item.integer, 0, 32767)), ' '),
                          column);
            break;
        }
    }
    if (!endsWithSeparator) out += "\r\n";
    WriteText(out);
}

void File::Write(std::initializer_list<PrintItem> items) {
    RequireTextOutput();
    std::string out;
    bool first = true;
    for (const PrintItem& item : items) {
        switch (item.kind) {
        case PrintItem::Kind::Semicolon:
        case PrintItem::Kind::Comma:
        case PrintItem::Kind::Tab:
        case PrintItem::Kind::Spc: continue;
        default: break;
        }
        if (!first) out += ',';
        first = false;
        switch (item.kind) {
        case PrintItem::Kind::Text:
            out += '"';
            out.append(item.text);
            out += '"';
            break;
        case PrintItem::Kind::Boolean: out += item.integer ? "#TRUE#" : "#FALSE#"; break;
        default: {
            std::string s = NumberText(item);  // Str: always the period
            if (!s.empty() && s[0] == ' ') s.erase(0, 1);
            out += s;
        }
        }
    }
    out += "\r\n";
    WriteText(out);
}

std::string File::ReadField() {
    RequireTextInput();
    if (pos_ >= size_) Raise(ErrInputPastEnd);
    int c;
    while ((c = PeekByte()) == ' ' || c == '\t') ++pos_;
    std::string out;
    if (c == '"') {
        ++pos_;
        ReadUpTo("\"", out);
        // Whatever follows the closing quote up to the delimiter is dropped.
        std::string dropped;
        c = ReadUpTo(",\r\n", dropped);
    } else {
        c = ReadUpTo(",\r\n", out);
        while (!out.empty() && (out.back() == ' ' || out.back() == '\t')) out.pop_back();
    }
    if (c == '\r' && PeekByte() == '\n') ++pos_;
    if (pos_ >= size_) eofFlag_ = true;
    return out;
}

int File::ReadUpTo(std::string_view stops, std::string& out) {
    for (;;) {
        std::string_view w = Window(pos_);
        if (w.empty()) return -1;
        std::size_t k = w.find_first_of(stops);
        if (k == std::string_view::npos) {
            out.append(w);
            pos_ += w.size();
            continue;
        }
        out.append(w.substr(0, k));
        pos_ += k + 1;
        return static_cast<unsigned char>(w[k]);
    }
}

void File::InputField(std::string& value) { value = ReadField(); }
void File::InputField(double& value) { value = Val(ReadField()); }
void File::InputField(float& value) { value = CSng(Val(ReadField())); }
void File::InputField(int16_t& value) { value = CInt(Val(ReadField())); }
void File::InputField(int32_t& value) { value = CLng(Val(ReadField())); }
void File::InputField(uint8_t& value) { value = CByte(Val(ReadField())); }
void File::InputField(bool& value) {
    std::string s = UCase(ReadField());
    if (s == "#TRUE#" || s == "TRUE") value = true;
    else if (s == "#FALSE#" || s == "FALSE") value = false;
    else value = Val(s) != 0;
}

std::string File::Input(int64_t count) {
    std::string out;
    InputInto(out, count);
    return out;
}

void File::InputInto(std::string& out, int64_t count) {
    RequireTextInput();
    if (count < 0) Raise(ErrInvalidCall);
    if (static_cast<uint64_t>(count) > (pos_ < size_ ? size_ - pos_ : 0)) Raise(ErrInputPastEnd);
    out.clear();
    out.reserve(static_cast<std::size_t>(count));
    while (out.size() < static_cast<uint64_t>(count)) {
        const std::size_t want = static_cast<std::size_t>(count) - out.size();
        if (want >= kBufferSize && canRead_ && !(pos_ >= bufPos_ && pos_ < bufPos_ + bufLen_)) {
            // A long read beyond what the buffer holds (a whole file read at once) goes from
            // the file straight into the result, not through the buffer a window at a time.
            Flush();
            const std::size_t have = out.size();
            out.resize(have + want);
            std::size_t got = 0;
            while (got < want) {
                const ssize_t n = ::pread(fd_, out.data() + have + got, want - got, static_cast<off_t>(pos_ + got));
                if (n < 0) {
                    if (errno == EINTR) continue;
                    out.resize(have + got);
                    pos_ += got;
                    Raise(fs_detail::ErrorNumber(errno, ErrDeviceIO, target_));
                }
                if (n == 0) break;
                got += static_cast<std::size_t>(n);
            }
            out.resize(have + got);
            pos_ += got;
            if (got < want) Raise(ErrInputPastEnd); // the file ended before its size said
            continue;
        }
        std::string_view w = Window(pos_);
        if (w.empty()) Raise(ErrInputPastEnd);
        std::size_t k = std::min<std::size_t>(w.size(), static_cast<std::size_t>(count) - out.size());
        out.append(w.substr(0, k));
        pos_ += k;
    }
    if (pos_ >= size_) eofFlag_ = true;
}

std::string File::InputAll() {
    std::string out;
    InputAllInto(out);
    return out;
}

void File::InputAllInto(std::string& out) {
    RequireTextInput();
    InputInto(out, pos_ < size_ ? static_cast<int64_t>(size_ - pos_) : 0);
}

// --- the table -----------------------------------------------------------------------------

int FreeFile(int range) {
    if (range != 0 && range != 1) Raise(ErrInvalidCall);
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    int from = range == 0 ? 1 : 256, to = range == 0 ? 255 : kMaxNumber;
    for (int n = from; n <= to; ++n)
        if (!t.files[static_cast<std::size_t>(n)]) return n;
    Raise(ErrTooManyFiles);
}

namespace {
template <class OpenFn>
void OpenNumbered(int number, OpenFn open) {
    CheckNumber(number);
    Table& t = TheTable();
    {
        std::lock_guard lock(t.mutex);
        if (t.files[static_cast<std::size_t>(number)]) Raise(ErrFileAlreadyOpen);
    }
    auto file = std::make_unique<File>();
    open(*file);
    std::lock_guard lock(t.mutex);
    auto& slot = t.files[static_cast<std::size_t>(number)];
    if (slot) Raise(ErrFileAlreadyOpen);  // taken meanwhile by another thread
    slot = std::move(file);
}

std::unique_ptr<File> TakeOut(int number) {
    CheckNumber(number);
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    return std::move(t.files[static_cast<std::size_t>(number)]);
}
} // namespace

void Open(int number, std::string_view vbPath, OpenMode mode, OpenAccess access, long recordLength) {
    OpenNumbered(number, [&](File& f) { f.Open(vbPath, mode, access, recordLength); });
}

void OpenReplacing(int number, std::string_view vbPath, OpenMode mode, long recordLength, FileKind kind) {
    OpenNumbered(number, [&](File& f) { f.OpenReplacing(vbPath, mode, recordLength, kind); });
}

void Close(int number) {
    if (auto f = TakeOut(number)) f->Close();
}

void Close() {
    int error = 0;
    for (int n = 1; n <= kMaxNumber; ++n) {
        try {
            Close(n);
        } catch (const VbError& e) {
            if (!error) error = e.Number();
        }
    }
    if (error) Raise(error);
}

void CloseAbandon(int number) {
    if (auto f = TakeOut(number)) f->CloseAbandon();
}

void CloseAbandonAll() {
    // Every open file taken out under one lock (not 511 lockings for a table that is mostly
    // empty), then abandoned in number order.
    std::vector<std::unique_ptr<File>> open;
    {
        Table& t = TheTable();
        std::lock_guard lock(t.mutex);
        for (std::unique_ptr<File>& f : t.files)
            if (f) open.push_back(std::move(f));
    }
    for (const std::unique_ptr<File>& f : open) {
        try {
            f->CloseAbandon();
        } catch (const VbError&) {
            // The error path has its own error to report.
        }
    }
}

File& FileOf(int number) {
    CheckNumber(number);
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    File* f = t.files[static_cast<std::size_t>(number)].get();
    if (!f) Raise(ErrBadFileNameOrNumber);
    return *f;
}

bool IsFileOpen(std::string_view vbPath) { return files_detail::IsOpenNative(ExistingPath(vbPath)); }

std::string ReadWholeFile(std::string_view vbPath) {
    const FileBytes bytes = ReadFileBytes(vbPath);
    return std::string(bytes.View());
}

FileBytes ReadFileBytes(std::string_view vbPath) {
    const int number = FreeFile();
    Open(number, vbPath, OpenMode::Binary, OpenAccess::Read);
    try {
        File& f = FileOf(number);
        FileBytes bytes;
        bytes.size_ = static_cast<std::size_t>(f.Lof());
        bytes.data_ = array_detail::AllocateUninitialised<char>(bytes.size_);
        std::size_t got = 0;
        while (got < bytes.size_) {
            const ssize_t n = ::pread(f.fd_, bytes.data_.get() + got, bytes.size_ - got, static_cast<off_t>(got));
            if (n < 0) {
                if (errno == EINTR) continue;
                Raise(fs_detail::ErrorNumber(errno, ErrDeviceIO, f.target_));
            }
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        if (got < bytes.size_) std::memset(bytes.data_.get() + got, 0, bytes.size_ - got);
        Close(number);
        return bytes;
    } catch (...) {
        CloseAbandon(number);
        throw;
    }
}

bool files_detail::IsOpenNative(const std::string& nativePath) {
    struct stat st;
    if (::stat(nativePath.c_str(), &st) != 0) return false;
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    for (const auto& f : t.files)
        if (f && f->IsOpen() && f->dev_ == st.st_dev && f->ino_ == st.st_ino) return true;
    return false;
}

} // namespace vb
