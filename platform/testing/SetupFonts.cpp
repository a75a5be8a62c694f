/*
 * Builds a fontconfig configuration limited to the font files of the packages scripts/setup names.
 * The constructor does all the work in one pass: it finds the script, picks the package words out
 * of it, asks dpkg-query for the files of each package, links the fonts into a temporary folder
 * and writes fonts.conf beside them. A missing script, package or font ends the pass early with a
 * message in problem_, so callers look at Problem() before they use ConfigFile().
 */
#include "platform/testing/SetupFonts.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

namespace {

namespace fs = std::filesystem;

// The source tree: named by ctest, else two folders above the test program (build/tests).
fs::path SourceFolder() {
    if (const char* dir = std::getenv("SUITE_SOURCE_DIR"); dir && *dir) return dir;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // For /src/build/tests/t the three parent_path() calls give /src/build/tests, /src/build and
    // /src. Where the link cannot be read, the current folder stands in.
    return ec ? fs::current_path(ec) : exe.parent_path().parent_path().parent_path();
}

// The "fonts-…" words of the PACKAGES=( … ) list.
std::vector<std::string> FontPackages(const std::string& script) {
    std::vector<std::string> names;
    const std::size_t start = script.find("PACKAGES=(");
    if (start == std::string::npos) return names;
    const std::size_t end = script.find(')', start);
    // The 10 is the length of "PACKAGES=(" itself. Without a closing parenthesis the rest of the
    // script counts as the list.
    std::istringstream words(script.substr(start + 10, end == std::string::npos ? std::string::npos : end - start - 10));
    for (std::string w; words >> w;)
        if (w.rfind("fonts-", 0) == 0) names.push_back(w);
    return names;
}

// The output of `dpkg-query -L <package>` and its exit status (-1: it could not run).
std::pair<std::string, int> PackageFiles(const std::string& package) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {{}, -1};
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return {{}, -1};
    }
    // The child sends its standard output into the pipe and becomes dpkg-query. execlp returns
    // only when it fails, so exit status 127 tells the parent that the command could not be
    // started.
    if (pid == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        std::freopen("/dev/null", "w", stderr);
        ::execlp("dpkg-query", "dpkg-query", "-L", package.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    std::string out;
    std::array<char, 4096> buffer;
    // The parent has closed its own write end, or read() would never report the end of the output.
    // Reading comes before waitpid because a child with more output than the pipe holds would
    // block and never exit.
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer.data(), buffer.size())) > 0;) out.append(buffer.data(), static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

} // namespace

SetupFonts::SetupFonts() {
    const fs::path setup = SourceFolder() / "scripts" / "setup";
    std::ifstream in(setup, std::ios::binary);
    if (!in) {
        problem_ = "cannot read " + setup.string();
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::vector<std::string> packages = FontPackages(text.str());
    if (packages.empty()) {
        problem_ = setup.string() + " names no font package";
        return;
    }
    const fs::path fonts = folder_.MakeDir("fonts");
    bool anyFile = false;
    for (const std::string& package : packages) {
        const auto [list, status] = PackageFiles(package);
        // A negative status means no pipe, no child, or a child ended by a signal. Any other
        // status but 0 comes from dpkg-query itself and is taken as a package that is not
        // installed.
        if (status == 127 || status < 0) {
            unsupported_ = true;
            problem_ = "dpkg-query is not available to list the files of " + package;
            return;
        }
        if (status != 0) {
            problem_ = "the font package " + package + " is not installed: run scripts/setup";
            return;
        }
        std::istringstream lines(list);
        for (std::string line; std::getline(lines, line);) {
            const fs::path p = line;
            const std::string ext = p.extension().string();
            std::error_code ec;
            // The list also names folders and documents. The endings are compared in lower case
            // only, and an entry missing on disk is skipped rather than thrown.
            if ((ext != ".ttf" && ext != ".otf") || !fs::is_regular_file(p, ec)) continue;
            anyFile = true;
            // When two packages hold a file of the same name, the second link fails and the first
            // stays; the error is dropped on purpose.
            fs::create_symlink(p, fonts / p.filename(), ec);
        }
    }
    if (!anyFile) {
        problem_ = "the font packages of scripts/setup hold no font files";
        return;
    }
    // config_ gets its value only here, so ConfigFile() is empty after any of the early returns.
    config_ = folder_.Path("fonts.conf");
    std::ofstream conf(config_, std::ios::binary);
    conf << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
         << "  <dir>" << fonts.string() << "</dir>\n"
         << "  <cachedir>" << folder_.MakeDir("cache") << "</cachedir>\n"
         << "</fontconfig>\n";
    if (!conf) problem_ = "cannot write " + config_;
}

} // namespace testing_support
