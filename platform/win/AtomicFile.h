#pragma once
// Replacing a file so that a reader or a crash sees either the old content or the new one,
// never a mix: the bytes go to a temporary file in the same folder, are flushed to disk,
// and the temporary file is renamed over the target.
#include <functional>
#include <string>
#include <string_view>

namespace win {

// Writes `bytes` to `nativePath` (UTF-8, slashes) atomically. The folder must exist. An
// existing file keeps its permission bits; a new file gets 0666 less the umask. A symbolic
// link is followed, so the file it points to is replaced and the link stays. File and folder
// are fsync'ed. False (the old file untouched, no temporary file left) on any failure.
bool WriteFileAtomically(const std::string& nativePath, std::string_view bytes);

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
