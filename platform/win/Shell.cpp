#include "platform/win/Shell.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace win {

namespace {
ProgramStarter InstalledStarter;
DocumentOpener InstalledOpener;
} // namespace

DocumentOpener SetDocumentOpener(DocumentOpener opener) {
    DocumentOpener previous = std::move(InstalledOpener);
    InstalledOpener = std::move(opener);
    return previous;
}

ProgramStarter SetProgramStarter(ProgramStarter starter) {
    ProgramStarter previous = std::move(InstalledStarter);
    InstalledStarter = std::move(starter);
    return previous;
}

bool StartProgram(const std::string& program, const std::vector<std::string>& args) {
    if (InstalledStarter) return InstalledStarter(program, args);
    if (access(program.c_str(), X_OK) != 0) return false;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    // A pipe with close-on-exec tells the parent whether exec succeeded.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0) {
        // Double fork: the grandchild is adopted by init, so nobody has to reap it.
        setsid();
        pid_t grand = fork();
        if (grand != 0) _exit(grand < 0 ? 1 : 0);
        execv(program.c_str(), argv.data());
        int err = errno;
        ssize_t ignored = write(fds[1], &err, sizeof err);
        (void)ignored;
        _exit(127);
    }
    close(fds[1]);
    // Reap the short-lived middle child even when a signal interrupts the wait.
    int status = 0;
    pid_t waited;
    do {
        waited = waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    int err = 0;
    ssize_t n;
    do {
        n = read(fds[0], &err, sizeof err);
    } while (n < 0 && errno == EINTR);
    close(fds[0]);
    return waited == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 && n == 0;
}

bool OpenDocument(const std::string& fileOrUrl) {
    if (InstalledOpener) return InstalledOpener(fileOrUrl);
    for (const char* dir : {"/usr/bin/xdg-open", "/usr/local/bin/xdg-open", "/bin/xdg-open"}) {
        if (access(dir, X_OK) == 0) return StartProgram(dir, {fileOrUrl});
    }
    return false;
}

std::string ExecutablePath() {
    // Read once: the program folder is asked for on every save, and the file does not move.
    static const std::string path = [] {
        char buf[PATH_MAX];
        ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
        return n <= 0 ? std::string() : std::string(buf, static_cast<size_t>(n));
    }();
    return path;
}

std::string ExecutableFolder() {
    std::string p = ExecutablePath();
    auto slash = p.rfind('/');
    return slash == std::string::npos ? std::string(".") : p.substr(0, slash);
}

} // namespace win
