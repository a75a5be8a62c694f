#pragma once
// Binds or connects a Unix socket by path in a test, also where the path is longer than a
// socket address holds (a deep temporary folder): then through /proc/self/fd/N of its folder,
// as the program does.
#include <string>

#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace testing_support {

inline int UnixSocketAt(int fd, const std::string& path, bool bindIt) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::string use = path;
    int folder = -1;
    const std::size_t slash = path.rfind('/');
    if (path.size() >= sizeof addr.sun_path && slash != std::string::npos && slash > 0) {
        folder = ::open(path.substr(0, slash).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        use = "/proc/self/fd/" + std::to_string(folder) + path.substr(slash);
    }
    use.copy(addr.sun_path, sizeof addr.sun_path - 1);
    const auto* a = reinterpret_cast<const sockaddr*>(&addr);
    const int rc = bindIt ? ::bind(fd, a, sizeof addr) : ::connect(fd, a, sizeof addr);
    if (folder >= 0) ::close(folder);
    return rc;
}

} // namespace testing_support
