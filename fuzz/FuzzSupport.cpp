#include "FuzzSupport.h"

#include "platform/testing/WholeFiles.h"

#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
#include "ReplayAllocations.h"
#endif

#include <atomic>
#include <pthread.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace fuzz {

namespace {

std::atomic<bool> g_counting{false};
// Set while a scope counts only its own thread's allocations.
std::atomic<bool> g_ownThreadOnly{false};
std::atomic<pthread_t> g_owner{};

FUZZ_HARNESS_CODE bool Counted() {
    if (!g_counting.load(std::memory_order_relaxed)) return false;
    return !g_ownThreadOnly.load(std::memory_order_relaxed) ||
           pthread_equal(pthread_self(), g_owner.load(std::memory_order_relaxed));
}
std::atomic<long long> g_live{0};
std::atomic<long long> g_peak{0};

// Called for every block: not instrumented, so the count of blocks an input allocates does not
// show up as coverage of its own.
FUZZ_HARNESS_CODE void MallocHook(const volatile void*, std::size_t size) {
    if (!Counted()) return;
    const long long now = g_live.fetch_add(static_cast<long long>(size), std::memory_order_relaxed) +
                          static_cast<long long>(size);
    long long peak = g_peak.load(std::memory_order_relaxed);
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

FUZZ_HARNESS_CODE void FreeHook(const volatile void* p) {
    if (!p || !Counted()) return;
    // Freed blocks allocated before the scope began lower the count below its start; the
    // peak is measured from the start, so that only makes the check kinder, never wrong.
    const std::size_t size = __sanitizer_get_allocated_size(const_cast<const void*>(p));
    g_live.fetch_sub(static_cast<long long>(size), std::memory_order_relaxed);
}

bool InstallHooks() {
    __sanitizer_install_malloc_and_free_hooks(MallocHook, FreeHook);
    return true;
}

} // namespace

void Require(bool ok, std::string_view what) {
    if (ok) return;
    std::fprintf(stderr, "\n*** property broken: %.*s\n", static_cast<int>(what.size()), what.data());
    std::fflush(stderr);
    std::abort();
}

AllocationScope::AllocationScope(Threads threads) {
    static const bool installed = InstallHooks();
    (void)installed;
    g_owner = pthread_self();
    g_ownThreadOnly = threads == Threads::ThisOne;
    g_live = 0;
    g_peak = 0;
    g_counting = true;
}

AllocationScope::~AllocationScope() { g_counting = false; }

std::size_t AllocationScope::PeakBytes() const { return static_cast<std::size_t>(g_peak.load()); }

void RequireProportional(const AllocationScope& scope, std::size_t inputBytes, std::size_t fixed,
                         std::size_t perByte, std::string_view what) {
    const std::size_t peak = scope.PeakBytes();
    const std::size_t limit = fixed + perByte * inputBytes;
    if (peak <= limit) return;
    std::fprintf(stderr, "\n*** %zu input bytes made the reader hold %zu bytes (limit %zu)\n", inputBytes, peak,
                 limit);
    Require(false, what);
}

FUZZ_HARNESS_CODE bool CheckedStates::Contains(std::string_view state) const {
    const std::size_t hash = std::hash<std::string_view>{}(state);
    for (const State& s : states_)
        if (s.hash == hash && s.bytes.size() == state.size() && std::memcmp(s.bytes.data(), state.data(), state.size()) == 0)
            return true;
    return false;
}

FUZZ_HARNESS_CODE void CheckedStates::Add(std::string_view state) {
    const std::size_t hash = std::hash<std::string_view>{}(state);
    if (states_.size() < kept_) {
        states_.push_back(State{hash, std::string(state)});
        return;
    }
    states_[next_].hash = hash;
    states_[next_].bytes.assign(state);
    next_ = (next_ + 1) % kept_;
}

const std::string& Scratch() {
    static const std::string folder = [] {
        // The savers make every replacement durable (fsync); on a disk that is a flush per
        // input. A memory file system takes the same steps at no cost, so it is preferred:
        // FUZZ_SCRATCH_DIR, else /dev/shm when it can be written, else TMPDIR.
        std::string base;
        if (const char* own = std::getenv("FUZZ_SCRATCH_DIR"); own && *own) base = own;
        else if (::access("/dev/shm", W_OK | X_OK) == 0) base = "/dev/shm";
        else if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp) base = tmp;
        else base = "/tmp";
        std::string pattern = base + "/korvandale-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        static std::string removeAtExit = pattern;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removeAtExit, ignored);
        });
        return pattern;
    }();
    return folder;
}

std::string ScratchPath(std::string_view name) { return Scratch() + "/" + std::string(name); }

InFolder::InFolder(const std::string& folder) : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
}

InFolder::~InFolder() {
    std::error_code ec;
    std::filesystem::current_path(before_, ec);
}

std::string ReadFile(const std::string& path) {
    // Read in one call into a string of the file's size: the stream iterator's byte-by-byte
    // copy is instrumented code and cost more than the readers of large files themselves.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    std::string bytes;
    struct stat st {};
    // One byte more than its size, so the read that finds the end needs no growth.
    if (::fstat(fd, &st) == 0 && st.st_size > 0) bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t have = 0;
    for (;;) {
        if (have == bytes.size()) bytes.resize(bytes.size() + 4096);  // grew since, or no size known
        const ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        have += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(have);
    return bytes;
}

void WriteFile(const std::string& path, std::string_view bytes) {
    // Written over the old file and cut to size: a stream's fresh buffer every input and the
    // memory file system's pages freed and taken again were a tenth of a small reader's input.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        try {
            testing_support::WriteFile(path, bytes);  // makes the folder first
        } catch (const std::exception&) {
            Require(false, "the scratch file can be written");
        }
    } else {
        std::size_t put = 0;
        while (put < bytes.size()) {
            const ssize_t n = ::pwrite(fd, bytes.data() + put, bytes.size() - put, static_cast<off_t>(put));
            if (n < 0 && errno == EINTR) continue;
            Require(n > 0, "the scratch file can be written");
            put += static_cast<std::size_t>(n);
        }
        Require(::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0, "the scratch file can be written");
        ::close(fd);
    }
    Settle(path);
}

void Settle(const std::string& path) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // An hour back; the nanoseconds keep moving, so no two writes share a time stamp.
    const timespec times[2] = {now, {now.tv_sec - 3600, now.tv_nsec}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

} // namespace fuzz

// Fontconfig keeps its first configuration for the life of the process; LeakSanitizer takes
// that for a leak of the first input that draws text.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
