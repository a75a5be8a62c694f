#pragma once
// What every fuzz target shares: property checks that stop the run with a message, the
// bytes a reader allocates while it runs, a private scratch folder, and (EditorFuzz.h) the
// window runtime the editor's readers need.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Harness code that does the same on every input (putting the state back, comparing large
// tables): not instrumented for coverage. Its branches tell nothing about the input, and
// their comparison hooks cost more than the code itself; the code under test keeps all of it.
#if defined(__clang__)
#define FUZZ_HARNESS_CODE __attribute__((no_sanitize("coverage")))
#else
#define FUZZ_HARNESS_CODE
#endif

namespace fuzz {

// Stops the run (libFuzzer reports it as a crash and keeps the input) when `ok` is false.
void Require(bool ok, std::string_view what);

// The most bytes held at once, beyond what was held when the scope began, by allocations
// of every thread while the scope lives (or only of the scope's own thread, for a reader that
// runs entirely on it: other threads' housekeeping then cannot count against it). Scopes do
// not nest.
class AllocationScope {
public:
    enum class Threads { All, ThisOne };
    explicit AllocationScope(Threads threads = Threads::All);
    ~AllocationScope();
    AllocationScope(const AllocationScope&) = delete;
    AllocationScope& operator=(const AllocationScope&) = delete;
    std::size_t PeakBytes() const;
};

// Require that a reader given `inputBytes` held at most `fixed` + `perByte` × inputBytes.
void RequireProportional(const AllocationScope& scope, std::size_t inputBytes, std::size_t fixed,
                         std::size_t perByte, std::string_view what);

// A folder of this process (removed at exit) on a memory file system when there is one
// (FUZZ_SCRATCH_DIR, /dev/shm, else TMPDIR), and a path in it.
const std::string& Scratch();
std::string ScratchPath(std::string_view name);

// `folder` (an existing one) is the current folder while the object lives, for code
// that reads and writes its files there; the old one is current again when it ends, also after
// an exception (libFuzzer reads its corpus files and writes its findings by paths that may be
// relative to the folder it was started in).
class InFolder {
public:
    explicit InFolder(const std::string& folder);
    ~InFolder();
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path before_;
};

// Whole files in and out. A file written is settled (below).
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, std::string_view bytes);

// Dates the file's change an hour back, as a file saved a while before it is opened. The
// settings reader keeps a parsed file only once its time stamp is two seconds old (a file
// changed in the same second might change again unseen); a file written just now would be
// parsed again for every key read.
void Settle(const std::string& path);

// The states whose round trip was already checked, kept byte for byte. A round trip is a
// function of the state read (a table, a list of slots, a text): when an input reads back a
// state checked before, exactly, checking it again repeats the same saves and loads with the
// same outcome. Only the identical bytes are skipped; the most recent `kept` states are held.
class CheckedStates {
public:
    explicit CheckedStates(std::size_t kept = 8) : kept_(kept) {}
    bool Contains(std::string_view state) const;
    void Add(std::string_view state);

private:
    // Compared by a hash first: a comparison of the bytes themselves goes through the
    // sanitizer's memcmp, whose hook hands the first differing bytes to libFuzzer's mutations.
    struct State {
        std::size_t hash;
        std::string bytes;
    };
    std::size_t kept_;
    std::size_t next_ = 0;
    std::vector<State> states_;
};

// Reads the fuzzer's bytes as a sequence of choices, then the rest as data.
class Input {
public:
    Input(const uint8_t* data, std::size_t size) : p_(data), n_(size) {}
    uint8_t Byte() {
        if (n_ == 0) return 0;
        --n_;
        return *p_++;
    }
    std::string_view Rest() const { return {reinterpret_cast<const char*>(p_), n_}; }

private:
    const uint8_t* p_;
    std::size_t n_;
};

} // namespace fuzz
