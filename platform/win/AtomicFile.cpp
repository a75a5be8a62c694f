/*
 * Puts new content into a temporary file beside the target and renames it over the target once it
 * is on disk. A writer goes through Open, any number of Write calls and Commit; `fd_` is open only
 * between Open and the end of the write, and `temp_` names the file still to be removed. System
 * errors go through Fail, which stores the reason and cleans up through Abandon. A process-wide
 * hook can make single steps fail for tests.
 */
#include "platform/win/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace win {
namespace {

std::mutex hookMutex;
std::function<bool(AtomicWriteStep)> failureHook;

bool InjectedFailure(AtomicWriteStep step) {
    // The hook runs with the mutex held, so it must not install or remove a hook itself: the lock
    // is not recursive.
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

// "a.txt" gives ".", "/a.txt" gives "/" and "/d/a.txt" gives "/d".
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
        // write may take fewer bytes than offered, so the loop goes on from where it stopped; a
        // call interrupted by a signal is repeated.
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

AtomicFileWriter::~AtomicFileWriter() { Abandon(); }

bool AtomicFileWriter::Fail(int error) {
    // The error arrives as a value because close and unlink in Abandon may change errno.
    error_ = error;
    Abandon();
    return false;
}

bool AtomicFileWriter::Open(const std::string& nativePath) {
    // Opening again drops an uncommitted write, so one writer can serve several files in turn.
    Abandon();
    error_ = 0;
    if (nativePath.empty() || nativePath.back() == '/') return Fail(EINVAL);
    target_ = ResolveTarget(nativePath);
    folder_ = FolderOf(target_);
    const auto slash = target_.rfind('/');
    const std::string base = slash == std::string::npos ? target_ : target_.substr(slash + 1);

    struct stat old{};
    const bool hadOld = stat(target_.c_str(), &old) == 0;
    if (hadOld && !S_ISREG(old.st_mode)) return Fail(S_ISDIR(old.st_mode) ? EISDIR : EINVAL);

    if (InjectedFailure(AtomicWriteStep::Create)) return Fail(EIO);
    // O_EXCL refuses an existing name, and each further attempt takes the next counter value. The
    // process id keeps processes apart, the counter the writers within one: "/d/a.txt" may become
    // "/d/.a.txt.tmp42-0".
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temp_ = (folder_ == "/" ? "" : folder_) + "/." + base + ".tmp" + std::to_string(getpid()) + "-" +
                std::to_string(tempCounter.fetch_add(1));
        // Created through open so the umask applies to a new file, as for any other file.
        fd_ = open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) {
            // The name is cleared before Fail, or Abandon would try to unlink a file this writer
            // did not create.
            temp_.clear();
            return Fail(errno);
        }
    }
    if (fd_ < 0) {
        temp_.clear();
        return Fail(EEXIST);
    }
    if (hadOld && fchmod(fd_, old.st_mode & 07777) != 0) return Fail(errno);
    return true;
}

bool AtomicFileWriter::Write(const void* data, size_t length) {
    if (fd_ < 0) return false;
    if (InjectedFailure(AtomicWriteStep::Write)) return Fail(EIO);
    if (!WriteAll(fd_, std::string_view(static_cast<const char*>(data), length))) return Fail(errno);
    return true;
}

bool AtomicFileWriter::Commit() {
    if (fd_ < 0) return false;
    if (InjectedFailure(AtomicWriteStep::Sync)) return Fail(EIO);
    // The content must be on disk before the rename, or a crash could leave the target's name on
    // incomplete data.
    if (fsync(fd_) != 0) return Fail(errno);
    const int fd = fd_;
    // The descriptor is given up before close, so that Abandon cannot close the same number again
    // after an error, when another thread may already have been given it.
    fd_ = -1;
    if (close(fd) != 0) return Fail(errno);
    if (InjectedFailure(AtomicWriteStep::Rename)) return Fail(EIO);
    if (rename(temp_.c_str(), target_.c_str()) != 0) return Fail(errno);
    // After the rename the temporary name is gone; clearing it leaves nothing for the destructor
    // to unlink.
    temp_.clear();
    SyncFolder(folder_);
    return true;
}

void AtomicFileWriter::Abandon() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (!temp_.empty()) unlink(temp_.c_str());
    temp_.clear();
}

std::string AtomicFileWriter::Error() const { return error_ ? std::strerror(error_) : std::string(); }

bool WriteFileAtomically(const std::string& nativePath, std::string_view bytes) {
    AtomicFileWriter writer;
    return writer.Open(nativePath) && writer.Write(bytes.data(), bytes.size()) && writer.Commit();
}

void SetAtomicWriteFailureHook(std::function<bool(AtomicWriteStep)> hook) {
    std::lock_guard<std::mutex> lock(hookMutex);
    failureHook = std::move(hook);
}

// There is one hook for the whole process: this replaces any hook already set, and the destructor
// removes it without restoring the earlier one, so these objects do not nest.
ScopedAtomicWriteFailure::ScopedAtomicWriteFailure(AtomicWriteStep failingStep) {
    SetAtomicWriteFailureHook([failingStep](AtomicWriteStep step) { return step == failingStep; });
}

ScopedAtomicWriteFailure::~ScopedAtomicWriteFailure() { SetAtomicWriteFailureHook({}); }

} // namespace win
