#include "platform/win/SingleInstance.h"

#include "platform/vb/Paths.h"
#include "platform/vb/VbError.h"
#include "platform/win/Clock.h"
#include "platform/win/Folders.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace win {
namespace {

constexpr char kMagic[4] = {'K', 'V', 'H', '1'};
constexpr std::size_t kHeaderBytes = 12;

// Answer bytes.
constexpr char kAnswerAccepted = 'A';
constexpr char kAnswerRefused = 'R';
constexpr char kAnswerTooLong = 'L';
constexpr char kAnswerMalformed = 'M';

// Closes a descriptor when it goes out of scope.
struct Fd {
    int fd = -1;
    explicit Fd(int f = -1) : fd(f) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Release() {
        int f = fd;
        fd = -1;
        return f;
    }
};

void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::uint32_t GetU32(const std::string& in, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return v;
}

// A socket's address. A path longer than an address holds (a deep runtime or temporary
// folder) is reached through a descriptor of its folder, /proc/self/fd/N/name, which stays
// short; the descriptor lives as long as the address.
struct SocketAddress {
    sockaddr_un addr{};
    Fd folder;

    bool Make(const std::string& path) {
        std::memset(&addr, 0, sizeof addr);
        addr.sun_family = AF_UNIX;
        std::string use = path;
        const std::size_t slash = path.rfind('/');
        if (path.size() >= sizeof addr.sun_path && slash != std::string::npos && slash > 0) {
            folder.fd = ::open(path.substr(0, slash).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (folder.fd < 0) return false;
            use = "/proc/self/fd/" + std::to_string(folder.fd) + path.substr(slash);
        }
        if (use.empty() || use.size() >= sizeof addr.sun_path) return false;
        std::memcpy(addr.sun_path, use.data(), use.size());
        return true;
    }
    const sockaddr* Get() const { return reinterpret_cast<const sockaddr*>(&addr); }
};

// A folder of this user that nobody else may enter or change.
bool FolderIsPrivate(const std::string& folder) {
    struct stat st{};
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

bool PeerIsThisUser(int fd) {
    ucred cred{};
    socklen_t len = sizeof cred;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && len == sizeof cred &&
           cred.uid == ::geteuid();
}

// The socket path when its folder is fit for it; nullopt otherwise.
std::optional<std::string> CheckedSocketPath(std::string_view program) {
    std::string path;
    try {
        path = InstanceSocketPath(program);
    } catch (const vb::VbError&) {
        return std::nullopt; // no runtime folder can be made
    }
    if (!FolderIsPrivate(path.substr(0, path.rfind('/')))) return std::nullopt;
    return path;
}

enum class Probe { Live, Busy, Stale, Gone, Failed };

// Connects to the socket at `path`; the connected descriptor in `out` when Live.
Probe Connect(const std::string& path, Fd& out) {
    SocketAddress addr;
    if (!addr.Make(path)) return Probe::Failed;
    Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (fd.fd < 0) return Probe::Failed;
    int rc;
    do {
        rc = ::connect(fd.fd, addr.Get(), sizeof addr.addr);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        switch (errno) {
        case EAGAIN: return Probe::Busy; // a listener whose queue is full
        case ECONNREFUSED: return Probe::Stale;
        case ENOENT: return Probe::Gone;
        default: return Probe::Failed;
        }
    }
    if (!PeerIsThisUser(fd.fd)) return Probe::Failed;
    out.fd = fd.Release();
    return Probe::Live;
}

// One pause of a wait: runs the caller's loop, then lets a millisecond pass (real clock:
// while watching the socket). False once the deadline has passed.
bool WaitStep(int fd, short events, std::int64_t deadlineNs, const std::function<void()>& whileWaiting) {
    if (whileWaiting) whileWaiting();
    pollfd p{fd, events, 0};
    if (::poll(&p, 1, 0) > 0) return true;
    Clock& clock = CurrentClock();
    if (clock.NowNs() >= deadlineNs) return false;
    if (dynamic_cast<RealClock*>(&clock))
        ::poll(&p, 1, 1);
    else
        clock.WaitNs(1'000'000);
    return true;
}

void Answer(int fd, char answer) {
    ssize_t n;
    do {
        n = ::send(fd, &answer, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    } while (n < 0 && errno == EINTR);
}

} // namespace

std::string InstanceSocketPath(std::string_view program) {
    std::string name;
    for (char c : program) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '-' || c == '_';
        name += plain ? c : '_';
    }
    if (name.empty() || name == "." || name == "..") name = "_" + name;
    return vb::NativePath(RuntimeFolder()) + "/" + name + ".sock";
}

// ---- listener ------------------------------------------------------------------------------

InstanceListener::InstanceListener(int fd, std::string path, Handler handler)
    : fd_(fd), path_(std::move(path)), handler_(std::move(handler)) {
    struct stat st{};
    if (::lstat(path_.c_str(), &st) == 0) inode_ = st.st_ino;
}

InstanceListener::~InstanceListener() {
    for (Connection& c : connections_) ::close(c.fd);
    ::close(fd_);
    // Only the file this listener made: a later instance may have replaced it.
    struct stat st{};
    if (::lstat(path_.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_ino == inode_) ::unlink(path_.c_str());
}

namespace {

// Holds the claim lock of a socket path while it lives. A holder claims for microseconds;
// one that hangs (a stopped process) is waited for a bounded time, then passed over.
class ClaimLock {
public:
    explicit ClaimLock(const std::string& socketPath)
        : fd_(::open((socketPath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)) {
        if (fd_.fd < 0) return;
        for (int attempt = 0; attempt < 200; ++attempt) {
            if (::flock(fd_.fd, LOCK_EX | LOCK_NB) == 0) return;
            if (errno != EWOULDBLOCK && errno != EINTR) return;
            ::usleep(10'000);
        }
    }

private:
    Fd fd_; // closing it ends the lock
};

} // namespace

InstanceListener::Result InstanceListener::Listen(std::string_view program, Handler handler) {
    Result result;
    const auto path = CheckedSocketPath(program);
    if (!path) return result;
    const ClaimLock claim(*path);
    SocketAddress addr;
    if (!addr.Make(*path)) return result;
    Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (fd.fd < 0) return result;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (::bind(fd.fd, addr.Get(), sizeof addr.addr) == 0) {
            // The folder is private already; the socket is made private too.
            if (::chmod(path->c_str(), 0600) != 0 || ::listen(fd.fd, static_cast<int>(kMaxConnections)) != 0) {
                ::unlink(path->c_str());
                return result;
            }
            result.listener.reset(new InstanceListener(fd.Release(), *path, std::move(handler)));
            return result;
        }
        if (errno != EADDRINUSE) return result;
        // The name is taken: by a running instance, or by a socket nobody listens on.
        struct stat st{};
        if (::lstat(path->c_str(), &st) != 0) continue; // gone meanwhile
        if (!S_ISSOCK(st.st_mode) || st.st_uid != ::geteuid()) return result; // not ours to remove
        Fd probe;
        switch (Connect(*path, probe)) {
        case Probe::Live:
        case Probe::Busy: result.otherInstance = true; return result;
        case Probe::Stale: ::unlink(path->c_str()); break;
        case Probe::Gone: break;
        case Probe::Failed: return result;
        }
    }
    return result;
}

void InstanceListener::AcceptWaiting() {
    for (;;) {
        const int c = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (c < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return; // nothing waiting (or the listener failed: nothing to do now)
        }
        if (!PeerIsThisUser(c) || connections_.size() >= kMaxConnections) {
            ::close(c);
            continue;
        }
        connections_.push_back(Connection{c, CurrentClock().NowNs(), {}});
    }
}

bool InstanceListener::Serve(Connection& c, bool& complete) {
    complete = false;
    for (;;) {
        std::size_t want;
        if (c.data.size() < kHeaderBytes) {
            want = kHeaderBytes - c.data.size();
        } else {
            if (std::memcmp(c.data.data(), kMagic, sizeof kMagic) != 0) {
                Answer(c.fd, kAnswerMalformed);
                return true;
            }
            const std::uint32_t length = GetU32(c.data, 8);
            if (length > kHandOverMaxBytes) { // never read past the limit
                Answer(c.fd, kAnswerTooLong);
                return true;
            }
            want = kHeaderBytes + length - c.data.size();
            if (want == 0) {
                complete = true;
                return true;
            }
        }
        char buffer[1024];
        const ssize_t n = ::recv(c.fd, buffer, std::min(want, sizeof buffer), 0);
        if (n > 0) {
            c.data.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const double ageMs = static_cast<double>(CurrentClock().NowNs() - c.startNs) / 1e6;
            return ageMs > kConnectionTimeoutMs;
        }
        return true; // closed before the record was complete, or broken
    }
}

void InstanceListener::Descriptors(std::vector<int>& fds) const {
    fds.push_back(fd_);
    for (const Connection& c : connections_) fds.push_back(c.fd);
}

std::optional<std::int64_t> InstanceListener::NextDeadlineNs() const {
    std::optional<std::int64_t> next;
    for (const Connection& c : connections_) {
        // The first instant Serve finds the connection older than the time-out.
        const std::int64_t at = c.startNs + Clock::MsToNs(kConnectionTimeoutMs) + 1;
        if (!next || at < *next) next = at;
    }
    return next;
}

bool InstanceListener::Poll() {
    AcceptWaiting();
    bool handled = false;
    for (std::size_t i = 0; i < connections_.size();) {
        bool complete = false;
        if (!Serve(connections_[i], complete)) {
            ++i;
            continue;
        }
        // Out of the list before the handler runs: it may poll again or throw.
        Connection c = std::move(connections_[i]);
        connections_.erase(connections_.begin() + static_cast<std::ptrdiff_t>(i));
        Fd closer(c.fd);
        if (!complete) continue;
        const std::uint32_t kind = GetU32(c.data, 4);
        const std::string text = c.data.substr(kHeaderBytes);
        bool accepted = false;
        if (text.find('\0') == std::string::npos && handler_) accepted = handler_(kind, text);
        Answer(c.fd, accepted ? kAnswerAccepted : kAnswerRefused);
        handled = true;
    }
    return handled;
}

// ---- sender --------------------------------------------------------------------------------

bool InstanceRunning(std::string_view program) {
    const auto path = CheckedSocketPath(program);
    if (!path) return false;
    Fd fd;
    return Connect(*path, fd) == Probe::Live;
}

HandOver SendToRunningInstance(std::string_view program, std::uint32_t kind, std::string_view text, double timeoutMs,
                               const std::function<void()>& whileWaiting) {
    const auto path = CheckedSocketPath(program);
    if (!path) return HandOver::NoInstance;
    Fd fd;
    switch (Connect(*path, fd)) {
    case Probe::Live: break;
    case Probe::Busy: return HandOver::NoAnswer;
    default: return HandOver::NoInstance;
    }
    if (text.size() > kHandOverMaxBytes) return HandOver::TooLong;

    std::string record(kMagic, sizeof kMagic);
    PutU32(record, kind);
    PutU32(record, static_cast<std::uint32_t>(text.size()));
    record.append(text);

    const std::int64_t deadline = CurrentClock().NowNs() + Clock::MsToNs(timeoutMs);
    std::size_t sent = 0;
    while (sent < record.size()) {
        const ssize_t n = ::send(fd.fd, record.data() + sent, record.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!WaitStep(fd.fd, POLLOUT, deadline, whileWaiting)) return HandOver::NoAnswer;
            continue;
        }
        return HandOver::NoAnswer;
    }
    for (;;) {
        char answer = 0;
        const ssize_t n = ::recv(fd.fd, &answer, 1, MSG_DONTWAIT);
        if (n == 1) {
            switch (answer) {
            case kAnswerAccepted: return HandOver::Accepted;
            case kAnswerRefused: return HandOver::Refused;
            case kAnswerTooLong: return HandOver::TooLong;
            default: return HandOver::NoAnswer;
            }
        }
        if (n == 0) return HandOver::NoAnswer;
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return HandOver::NoAnswer;
        if (!WaitStep(fd.fd, POLLIN, deadline, whileWaiting)) return HandOver::NoAnswer;
    }
}

} // namespace win
