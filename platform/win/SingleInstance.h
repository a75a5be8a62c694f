#pragma once
// One running instance per user, and the hand-over of a path from a later start: the first
// start listens on a Unix socket in the user's runtime folder; a later start connects, hands
// over one record (a kind and a text) and learns whether the running instance took it.
//
// The socket lives in RuntimeFolder() (checked: a folder of this user with no rights for
// others) and is itself 0600; starts claim it one at a time, holding an flock on the file
// <socket path>.lock from the bind to the listen (two starts at the same moment must not take
// each other's new socket for one a crashed instance left); both sides accept only a peer of the same user (SO_PEERCRED);
// a record's text is at most kHandOverMaxBytes bytes and the listener never reads more;
// the listener never blocks: Poll() does what has arrived and returns.
//
// Record on the wire: "KVH1", kind (uint32, little-endian), text length (uint32), the text.
// Answer: one byte, see HandOver.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win {

// The longest text a record may carry, in bytes.
inline constexpr std::size_t kHandOverMaxBytes = 4096;

// The socket's native path for a program: <RuntimeFolder>/<program>.sock, where every
// character of the name other than A-Z, a-z, 0-9, '.', '-' and '_' becomes '_'.
std::string InstanceSocketPath(std::string_view program);

enum class HandOver {
    Accepted,   // the running instance took the record
    Refused,    // it answered no (its handler refused the record)
    TooLong,    // the text is longer than kHandOverMaxBytes; nothing was sent
    NoInstance, // nobody listens (no socket, a stale one, or one of another user)
    NoAnswer,   // the instance did not answer in time, or the connection broke
};

class InstanceListener {
public:
    // Receives the kind and text of each complete record on the window thread; returns true
    // when it takes the record.
    using Handler = std::function<bool(std::uint32_t kind, const std::string& text)>;

    struct Result {
        std::unique_ptr<InstanceListener> listener; // nullptr: not listening
        bool otherInstance = false;                 // another instance of the user listens
    };

    // Starts listening for `program`. A socket file nobody listens on (left by an instance
    // that crashed) is replaced. Without a listener and without another instance (no
    // private folder, path too long, a file that is not a socket in the way) the program
    // runs without hand-over.
    static Result Listen(std::string_view program, Handler handler);

    ~InstanceListener(); // stops listening and removes its socket file
    InstanceListener(const InstanceListener&) = delete;
    InstanceListener& operator=(const InstanceListener&) = delete;

    // Accepts waiting connections and reads what they sent, without blocking; each complete
    // record goes to the handler and is answered. A connection that sends nothing complete
    // within kConnectionTimeoutMs (on win::CurrentClock) is dropped. True when it handled a
    // record.
    bool Poll();

    // Appends the listening socket and the open connections: any of them readable means Poll
    // has something to do. They change with Poll (connections come and go).
    void Descriptors(std::vector<int>& fds) const;
    // When Poll will drop the oldest silent connection (win::CurrentClock); nullopt without
    // connections. With Descriptors, what an event loop needs to sleep until work arrives.
    std::optional<std::int64_t> NextDeadlineNs() const;

    const std::string& SocketPath() const noexcept { return path_; }
    std::size_t OpenConnections() const noexcept { return connections_.size(); }

    static constexpr double kConnectionTimeoutMs = 2000;
    static constexpr std::size_t kMaxConnections = 8;

private:
    struct Connection {
        int fd = -1;
        std::int64_t startNs = 0;
        std::string data; // header and text read so far
    };
    InstanceListener(int fd, std::string path, Handler handler);
    void AcceptWaiting();
    // Reads what `c` sent; true when it is finished: a complete record (`complete`), or
    // answered and dropped (malformed, too long, closed early, timed out).
    bool Serve(Connection& c, bool& complete);

    int fd_ = -1;
    std::string path_;
    std::uint64_t inode_ = 0; // of the socket file it created (removed only if still this)
    Handler handler_;
    std::vector<Connection> connections_;
};

// Is an instance of `program` listening (same user)?
bool InstanceRunning(std::string_view program);

// Hands one record to the running instance and waits at most `timeoutMs` (win::CurrentClock)
// for its answer. `whileWaiting` runs between the checks (the caller's event loop).
HandOver SendToRunningInstance(std::string_view program, std::uint32_t kind, std::string_view text,
                               double timeoutMs = 5000, const std::function<void()>& whileWaiting = {});

} // namespace win
