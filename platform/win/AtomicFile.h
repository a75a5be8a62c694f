#pragma once
// Replacing a file so that a reader or a crash sees either the old content or the new one,
// never a mix: the bytes go to a temporary file in the same folder, are flushed to disk,
// and the temporary file is renamed over the target.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace win {

// Writes `bytes` to `nativePath` (UTF-8, slashes) atomically. The folder must exist. An
// existing file keeps its permission bits; a new file gets 0666 less the umask. A symbolic
// link is followed, so the file it points to is replaced and the link stays. File and folder
// are fsync'ed. False (the old file untouched, no temporary file left) on any failure.
bool WriteFileAtomically(const std::string& nativePath, std::string_view bytes);

// The same for content that arrives piece by piece (a file copied from a device): the pieces
// go to a temporary file beside the target, and only Commit puts them under the target's
// name. Until then the target stays as it was; a writer abandoned or destroyed uncommitted
// removes its temporary file. Error() gives the system's reason for the last failure.
class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool Open(const std::string& nativePath);
    bool Write(const void* data, size_t length);
    bool Commit();
    void Abandon();
    std::string Error() const;

private:
    bool Fail(int error);
    int fd_ = -1;
    int error_ = 0;
    std::string temp_, target_, folder_;
};

// The steps of an atomic write, for failure injection in tests.
enum class AtomicWriteStep { Create, Write, Sync, Rename };

// Test hook: called before each step; returning true makes that step fail as if the system
// call had failed. An empty function removes the hook.
void SetAtomicWriteFailureHook(std::function<bool(AtomicWriteStep)> hook);

// Installs a hook that fails the given step for the lifetime of the object.
class ScopedAtomicWriteFailure {
public:
    explicit ScopedAtomicWriteFailure(AtomicWriteStep failingStep);
    ~ScopedAtomicWriteFailure();
    ScopedAtomicWriteFailure(const ScopedAtomicWriteFailure&) = delete;
    ScopedAtomicWriteFailure& operator=(const ScopedAtomicWriteFailure&) = delete;
};

} // namespace win
