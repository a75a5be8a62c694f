/*
 * Finds out, by writing real bytes, whether the folder for generated code has room, and starts
 * GStreamer once that answer has been acted on. StartGstreamer runs PrepareGeneratedCode, which
 * takes the first candidate that accepts a file and, if it cannot be filled, extends ORC_CODE in
 * the process environment. Both results sit in function-local statics, so the probe and the start
 * happen once per process and later calls just read them.
 */
#include "platform/media/GeneratedCode.h"

#include "platform/diag/DebugLog.h"

#include <gst/gst.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string_view>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace media {

std::optional<bool> FolderHoldsFile(const std::string& folder, std::size_t bytes) {
    // Made, sized and mapped for execution as ORC does it: where any of that fails, ORC goes
    // on to its next folder, so this one is not where the code would go.
    std::string name = folder + "/.korvandale-code-XXXXXX";
    // mkostemp replaces the X's in `name` itself; the unlink that follows leaves the file
    // reachable through `fd` only, so closing it frees the space on each path.
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    ::unlink(name.c_str());
    if (::ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    // mmap refuses a length of zero, so an empty probe skips this test.
    if (bytes > 0) {
        void* exec = ::mmap(nullptr, bytes, PROT_READ | PROT_EXEC, MAP_SHARED, fd, 0);
        if (exec == MAP_FAILED) {
            ::close(fd);
            return std::nullopt;
        }
        ::munmap(exec, bytes);
    }
    // Sizing a file takes no room; only bytes written into it show whether it can be filled.
    static const std::string block(4096, '\x5a');
    bool holds = true;
    for (std::size_t done = 0; holds && done < bytes;) {
        const std::size_t n = std::min(block.size(), bytes - done);
        const ssize_t written = ::pwrite(fd, block.data(), n, static_cast<off_t>(done));
        if (written < 0 && errno == EINTR) continue;
        // Zero bytes written counts as full too; otherwise `done` would stand still and the loop
        // would not end.
        if (written <= 0)
            holds = false;
        else
            done += static_cast<std::size_t>(written);
    }
    // A file system that reserves room only when the data goes out says so here.
    if (holds && ::fdatasync(fd) != 0 && errno != EINVAL && errno != ENOSYS) holds = false;
    if (::close(fd) != 0) holds = false;
    return holds;
}

std::vector<std::string> GeneratedCodeCandidates() {
    std::vector<std::string> folders;
    for (const char* variable : {"XDG_RUNTIME_DIR", "HOME", "TMPDIR"})
        if (const char* value = std::getenv(variable)) folders.emplace_back(value);
    folders.emplace_back("/tmp");
    return folders;
}

GeneratedCodeFolder FindGeneratedCodeFolder(const std::vector<std::string>& candidates) {
    // The first folder that takes a file decides, even when it is full: a later one with room is
    // not considered.
    for (const std::string& folder : candidates)
        if (const std::optional<bool> holds = FolderHoldsFile(folder, kGeneratedCodeBytes)) return {folder, *holds};
    // No folder took a file: `holds` keeps its default of true, so ORC_CODE stays untouched.
    return {};
}

std::string OrcCodeWithoutGeneratedCode(const char* current) {
    std::string value = current ? current : "";
    // Compares whole comma-separated entries, so "backups" does not pass for "backup".
    const auto has = [&](std::string_view flag) {
        for (std::size_t at = 0; at <= value.size();) {
            const std::size_t end = std::min(value.find(',', at), value.size());
            if (std::string_view(value).substr(at, end - at) == flag) return true;
            at = end + 1;
        }
        return false;
    };
    // For example "debug" becomes "debug,backup,emulate", and "backup" becomes "backup,emulate".
    for (std::string_view flag : {"backup", "emulate"}) {
        if (has(flag)) continue;
        if (!value.empty()) value += ',';
        value += flag;
    }
    return value;
}

const GeneratedCodeFolder& PrepareGeneratedCode() {
    static const GeneratedCodeFolder found = [] {
        GeneratedCodeFolder f = FindGeneratedCodeFolder(GeneratedCodeCandidates());
        if (!f.holds) {
            const std::string value = OrcCodeWithoutGeneratedCode(std::getenv("ORC_CODE"));
            ::setenv("ORC_CODE", value.c_str(), 1);
            diag::Log("media: " + f.folder + " has no room for GStreamer's generated code; its filters use their C code (ORC_CODE=" +
                      value + ")");
        }
        return f;
    }();
    return found;
}

bool StartGstreamer(std::string* error) {
    // Declared before `started`, whose initialiser writes it; it keeps the reason for later calls.
    static std::string failure;
    static const bool started = [] {
        PrepareGeneratedCode();
        GError* e = nullptr;
        if (gst_init_check(nullptr, nullptr, &e)) return true;
        failure = std::string("GStreamer does not start: ") + (e && e->message ? e->message : "no reason given");
        if (e) g_error_free(e);
        diag::Log("media: " + failure);
        return false;
    }();
    if (!started && error) *error = failure;
    return started;
}

} // namespace media
