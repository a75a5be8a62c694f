// The second start's hand-over records as the running instance's listener reads them from
// its socket. The handler gets exactly the records that are whole and well formed, with the
// kind and text they carry; every connection is answered or dropped, none is left open.
#include "FuzzSupport.h"

#include "platform/win/SingleInstance.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

struct Received {
    uint32_t kind = 0;
    std::string text;
};
// Only the latest delivery is kept, so the separate call count is what reveals a record handed
// over twice.
std::optional<Received> g_received;
int g_calls = 0;

win::InstanceListener& Listener() {
    // Built on the first input and kept for the whole process. The handler therefore writes to
    // globals, which each input resets before it connects.
    static std::unique_ptr<win::InstanceListener> listener = [] {
        std::filesystem::create_directories(fuzz::ScratchPath("runtime"));
        std::filesystem::permissions(fuzz::ScratchPath("runtime"), std::filesystem::perms::owner_all);
        ::setenv("KORVANDALE_RUNTIME_DIR", fuzz::ScratchPath("runtime").c_str(), 1);
        auto r = win::InstanceListener::Listen("fuzz-hand-over", [](uint32_t kind, const std::string& text) {
            ++g_calls;
            g_received = Received{kind, text};
            // Even kinds return true and odd kinds false, so inputs reach both results of the
            // handler.
            return kind % 2 == 0;
        });
        fuzz::Require(r.listener != nullptr, "the listener starts in the scratch runtime folder");
        return std::move(r.listener);
    }();
    return *listener;
}

// Little-endian: 05 01 00 00 gives 261. The top byte is widened before its shift because 0x80 or
// more would not fit a signed int.
uint32_t U32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    win::InstanceListener& listener = Listener();
    // Everything is sent before the first Poll on this same thread, so a send that filled the
    // buffer would block forever.
    if (size > 3 * win::kHandOverMaxBytes) size = 3 * win::kHandOverMaxBytes;  // fits the socket's buffer
    g_received.reset();
    g_calls = 0;

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    fuzz::Require(fd >= 0, "a socket can be made");
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, listener.SocketPath().c_str(), sizeof addr.sun_path - 1);
    fuzz::Require(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0, "the listener takes connections");
    size_t sent = 0;
    while (sent < size) {
        const ssize_t n = ::send(fd, data + sent, size - sent, MSG_NOSIGNAL);
        if (n <= 0) break;  // the listener answered and closed early
        sent += static_cast<size_t>(n);
    }
    ::shutdown(fd, SHUT_WR);

    fuzz::AllocationScope scope;
    // The first Poll runs even with a count of 0, as the new connection may not have been taken up
    // yet. The limit of 1000 turns an endless wait into a failed check.
    for (int i = 0; i < 1000 && (i == 0 || listener.OpenConnections() > 0); ++i) listener.Poll();
    fuzz::Require(listener.OpenConnections() == 0, "a connection that sent everything is finished");
    fuzz::RequireProportional(scope, size, 64 * 1024, 4, "a hand-over's memory stays proportional to its bytes");
    uint8_t answer = 0;
    const bool answered = ::recv(fd, &answer, 1, MSG_DONTWAIT) == 1;
    ::close(fd);

    // The header is 12 bytes: mark, kind at 4, text length at 8. A length of 5 needs at least 17
    // bytes, and extra bytes are allowed. The length limit is tested before the addition, where
    // 0xFFFFFFFF would wrap to 11.
    const bool whole = size >= 12 && std::memcmp(data, "KVH1", 4) == 0 && U32(data + 8) <= win::kHandOverMaxBytes &&
                       size >= 12 + U32(data + 8);
    const std::string text = whole ? std::string(reinterpret_cast<const char*>(data) + 12, U32(data + 8)) : std::string();
    const bool wellFormed = whole && text.find('\0') == std::string::npos;
    fuzz::Require(g_calls == (wellFormed ? 1 : 0), "the handler gets exactly the whole, well-formed records");
    if (wellFormed) {
        fuzz::Require(g_received->kind == U32(data + 4) && g_received->text == text,
                      "a handed-over record arrives with its own kind and text");
        // Other input may be answered or dropped, so nothing is required of it here.
        fuzz::Require(answered, "a handed-over record is answered");
    }
    return 0;
}
