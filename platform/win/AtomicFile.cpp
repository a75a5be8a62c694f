#include "platform/win/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace win {
namespace {

std::mutex hookMutex;
std::function<bool(AtomicWriteStep)> failureHook;

bool InjectedFailure(AtomicWriteStep step) {
    std::lock_guard<std::mutex> lock(hookMutex);
    return failureHook && failureHook(step);
}

// A symbolic link is replaced by its target's new content, not by a plain file.
std::string ResolveTarget(const std::string& path) {
    struct stat st{};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) == nullptr) return path; // dangling: replace the link
    return resolved;
}

std::string FolderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

void SyncFolder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // Some file systems refuse fsync on folders; the rename itself has happened, so the
    // write counts as done.
    (void)fsync(fd);
    close(fd);
}

std::atomic<unsigned> tempCounter{0};

} // namespace

bool WriteFileAtomically(const std::string& nativePath, std::string_view bytes) {
    if (nativePath.empty() || nativePath.back() == '/') return false;
    const std::string target = ResolveTarget(nativePath);
    const std::string folder = FolderOf(target);
    const auto slash = target.rfind('/');
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);

    struct stat old{};
    const bool hadOld = stat(target.c_str(), &old) == 0;
    if (hadOld && !S_ISREG(old.st_mode)) return false;

    if (InjectedFailure(AtomicWriteStep::Create)) return false;
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = (folder == "/" ? "" : folder) + "/." + base + ".tmp" + std::to_string(getpid()) + "-" +
               std::to_string(tempCounter.fetch_add(1));
        // Created through open so the umask applies to a new file, as for any other file.
        fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;

    auto fail = [&] {
        close(fd);
        unlink(temp.c_str());
        return false;
    };
    if (hadOld && fchmod(fd, old.st_mode & 07777) != 0) return fail();
    if (InjectedFailure(AtomicWriteStep::Write) || !WriteAll(fd, bytes)) return fail();
    if (InjectedFailure(AtomicWriteStep::Sync) || fsync(fd) != 0) return fail();
    if (close(fd) != 0) {
        unlink(temp.c_str());
        return false;
    }
    if (InjectedFailure(AtomicWriteStep::Rename) || rename(temp.c_str(), target.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

void SetAtomicWriteFailureHook(std::function<bool(AtomicWriteStep)> hook) {
    std::lock_guard<std::mutex> lock(hookMutex);
    failureHook = std::move(hook);
}

ScopedAtomicWriteFailure::ScopedAtomicWriteFailure(AtomicWriteStep failingStep) {
    SetAtomicWriteFailureHook([failingStep](AtomicWriteStep step) { return step == failingStep; });
}

ScopedAtomicWriteFailure::~ScopedAtomicWriteFailure() { SetAtomicWriteFailureHook({}); }

} // namespace win
