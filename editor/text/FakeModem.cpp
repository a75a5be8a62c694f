/*
 * Plays the modem end of a pseudo-terminal: the program under test talks to the terminal's other
 * side, and this code reads its commands and writes the replies. Pump cuts the input at each CR,
 * records the command and picks a reply from the scripted table or the message store. The event
 * loop drives this through Poll, which also sends bytes scheduled with SendAt, while Settle runs
 * one exchange synchronously. Time stamps and due times use win::CurrentClock(), but waits are
 * bounded by the steady clock.
 */
#include "editor/text/FakeModem.h"

#include "platform/win/Clock.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <termios.h>
#include <unistd.h>

namespace modemsim {

namespace {

// Real-time bound of a settle step: far above the terminal's own delay, so it never cuts one
// short, and a hang still ends.
constexpr auto kModemSettleLimit = std::chrono::seconds(2);

} // namespace

// After a failure in the first steps master_ stays negative and the object is never registered as
// an event source; the destructor and the I/O methods test for that.
FakeModem::FakeModem() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) return;
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        ::close(master_);
        master_ = -1;
        return;
    }
    if (const char* name = ::ptsname(master_)) path_ = name;
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    // Raw on our side too: the bytes pass unchanged (no CR to LF, no echo by the terminal).
    termios t{};
    if (::tcgetattr(master_, &t) == 0) {
        cfmakeraw(&t);
        ::tcsetattr(master_, TCSANOW, &t);
    }
    rt::AddEventSource(*this);
}

FakeModem::~FakeModem() {
    if (master_ >= 0) {
        rt::RemoveEventSource(*this);
        ::close(master_);
    }
}

// Replies to the same command queue up and are used in turn, the last one repeating. After
// Answer("AT", {"BUSY"}) and Answer("AT", {"OK"}), the program sees BUSY, OK, OK and so on.
void FakeModem::Answer(const std::string& command, const std::vector<std::string>& lines) {
    table_[command].push_back(lines);
}

// An empty optional takes its turn in the same queue, so silence can stand between two answers.
void FakeModem::Silent(const std::string& command) { table_[command].push_back(std::nullopt); }

// With a port, returns only once its input count has grown by the bytes sent, or the limit has
// passed. Without one, it returns right after the write.
void FakeModem::Send(const std::string& bytes, rt::CommPort* port) {
    const long before = port ? port->InBufferCount() : 0;
    if (!WriteAll(bytes) || !port) return;
    const auto end = std::chrono::steady_clock::now() + kModemSettleLimit;
    while (port->InBufferCount() < before + static_cast<long>(bytes.size()) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::microseconds(50));
}

// Echo first, then each line between CR LF pairs: "AT" with {"OK"} gives "AT\r\r\nOK\r\n". An
// empty list gives the echo alone.
std::string FakeModem::Framed(const std::string& command, const std::vector<std::string>& lines) {
    std::string out = command + "\r";
    for (const std::string& line : lines) out += "\r\n" + line + "\r\n";
    return out;
}

std::vector<std::string> FakeModem::CommandTexts() const {
    std::vector<std::string> out;
    for (const Received& r : received_) out.push_back(r.command);
    return out;
}

bool FakeModem::WriteAll(const std::string& bytes) {
    if (master_ < 0) return false;
    std::size_t done = 0;
    const auto end = std::chrono::steady_clock::now() + kModemSettleLimit;
    while (done < bytes.size()) {
        const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        // A full terminal buffer or an interrupted call is retried until the limit; any other
        // error ends at once. On false, part of the bytes may already be written.
        if ((n < 0 && errno != EAGAIN && errno != EINTR) || std::chrono::steady_clock::now() > end) return false;
        pollfd p{master_, POLLOUT, 0};
        ::poll(&p, 1, 10);
    }
    return true;
}

std::size_t FakeModem::Pump() {
    if (master_ < 0) return 0;
    char buf[512];
    std::size_t written = 0;
    for (;;) {
        const ssize_t n = ::read(master_, buf, sizeof buf);
        // The descriptor is non-blocking, so a read with nothing waiting returns -1 and ends the
        // loop instead of hanging.
        if (n <= 0) break;
        partial_.append(buf, static_cast<std::size_t>(n));
    }
    std::size_t cr;
    // A tail without CR stays for the next call: "AT\rAT+C" yields the command "AT" and leaves
    // "AT+C" in partial_.
    while ((cr = partial_.find('\r')) != std::string::npos) {
        const std::string command = partial_.substr(0, cr);
        partial_.erase(0, cr + 1);
        // Recorded before a reply is chosen, so unanswered commands and the lines of a message
        // text are listed too.
        received_.push_back({command, win::CurrentClock().NowMs()});
        if (allSilent_) continue;
        std::optional<std::string> bytes;
        // While a message is being entered, its lines bypass the table, so text that looks like a
        // scripted command is still taken as text.
        if (writing_) {
            bytes = StoreReply(command);
        } else {
            // An exact entry first, then the store, then an entry for the command up to its "="
            // ("AT+CPIN=" for any PIN).
            auto it = table_.find(command);
            if (it == table_.end() || it->second.empty()) bytes = StoreReply(command);
            if (!bytes && (it == table_.end() || it->second.empty()) && command.find('=') != std::string::npos)
                it = table_.find(command.substr(0, command.find('=') + 1));
            if (!bytes) {
                // A command that nothing else matches is answered with OK.
                std::optional<std::vector<std::string>> reply = std::vector<std::string>{"OK"};
                if (it != table_.end() && !it->second.empty()) {
                    reply = it->second.front();
                    // The last entry is never removed, which is what makes it repeat.
                    if (it->second.size() > 1) it->second.pop_front();
                }
                if (!reply) continue;
                bytes = Framed(command, *reply);
            }
        }
        if (WriteAll(*bytes)) written += bytes->size();
    }
    return written;
}

std::string FakeModem::ReadReply(int index) const {
    const std::string command = "AT+CMGR=" + std::to_string(index);
    const auto it = store_.find(index);
    // An empty slot is no error: the reply is just OK.
    if (it == store_.end()) return Framed(command, {"OK"});
    const Message& m = it->second;
    return command + "\r\r\n+CMGR: \"" + m.status + "\",\"" + m.sender + "\",,\"" + m.timestamp + "\"\r\n" + m.text +
           "\r\n\r\nOK\r\n";
}

std::optional<std::string> FakeModem::StoreReply(const std::string& command) {
    if (writing_) {
        // The message's lines after the prompt; character 26 ends and sends it.
        const std::size_t ende = command.find('\x1A');
        const std::string teil = command.substr(0, ende);
        // Character 26 on a line of its own adds no line.
        if (ende == std::string::npos || !teil.empty()) {
            // CR goes between lines, not after them: "a" and then "b" with character 26 become
            // "a\rb".
            if (writingLines_++ > 0) writing_->text += '\r';
            writing_->text += teil;
        }
        if (ende == std::string::npos) return command + "\r\n> ";
        sent_.push_back(*writing_);
        writing_.reset();
        // The reference number is the count of messages sent so far, so the first gets 1.
        return Framed(command, {"+CMGS: " + std::to_string(sent_.size()), "OK"});
    }
    auto startsWith = [&](const char* prefix) { return command.rfind(prefix, 0) == 0; };
    auto index = [&](std::size_t from) {
        const std::string digits = command.substr(from);
        // At most six digits keeps std::stoi from overflowing. Anything else gives -1, which the
        // range check below turns into the error reply.
        if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
        return std::stoi(digits);
    };
    if (startsWith("AT+CMGR=") || startsWith("AT+CMGD=")) {
        const int n = index(8);
        // Slots count from 1; a slots_ of 0 sets no upper limit.
        if (n < 1 || (slots_ > 0 && n > slots_)) return Framed(command, {"+CMS ERROR: 321"});
        if (startsWith("AT+CMGD=")) {
            store_.erase(n);
            return Framed(command, {"OK"});
        }
        // Only the plain command: "AT+CMGR=03" is read as index 3 but echoed as sent.
        std::string bytes = ReadReply(n);
        bytes.replace(0, bytes.find('\r'), command);
        // Changed only after the reply was built, so the first read still shows the old status and
        // the next one "REC READ".
        if (auto it = store_.find(n); it != store_.end()) it->second.status = "REC READ";
        return bytes;
    }
    if (startsWith("AT+CMGS=")) {
        if (!sendPrompt_) return Framed(command, {"ERROR"});
        std::string number = command.substr(8);
        if (number.size() >= 2 && number.front() == '"' && number.back() == '"') number = number.substr(1, number.size() - 2);
        // From here until character 26 arrives, Pump passes each line to the branch at the top.
        writing_ = Sent{number, ""};
        writingLines_ = 0;
        return command + "\r\r\n> ";
    }
    // No value lets Pump go on to the "=" entry and the default OK.
    return std::nullopt;
}

void FakeModem::SendAt(double atMs, const std::string& bytes, rt::CommPort* port) {
    timed_.push_back({atMs, bytes, port});
    rt::EventSourceChanged();
}

std::optional<std::int64_t> FakeModem::NextDueNs() {
    std::optional<std::int64_t> due;
    for (const Timed& t : timed_) {
        // Milliseconds to nanoseconds: 1.5 becomes 1500000.
        const auto ns = static_cast<std::int64_t>(t.atMs * 1e6);
        if (!due || ns < *due) due = ns;
    }
    return due;
}

std::size_t FakeModem::SendDue() {
    std::size_t written = 0;
    const double now = win::CurrentClock().NowMs();
    // In the order they were asked for; one sent may let the program run, so take it out first.
    for (std::size_t i = 0; i < timed_.size();) {
        if (timed_[i].atMs > now) {
            ++i;
            continue;
        }
        const Timed t = timed_[i];
        // The next entry moves into place i, so i is not advanced here.
        timed_.erase(timed_.begin() + static_cast<std::ptrdiff_t>(i));
        Send(t.bytes, t.port);
        written += t.bytes.size();
    }
    return written;
}

bool FakeModem::Poll() {
    // Called in its own statement because the operands of + have no fixed order; replies to
    // waiting commands thus go out before timed bytes.
    const std::size_t answered = Pump();
    return answered + SendDue() > 0;
}

bool FakeModem::Descriptors(std::vector<int>& fds) const {
    if (master_ >= 0) fds.push_back(master_);
    return true;
}

void FakeModem::Settle(rt::CommPort& port) {
    if (master_ < 0) return;
    const long before = port.InBufferCount();
    // The command is on its way to us once the program's write returned; wait until its CR is
    // here (or nothing more comes within the bound).
    const auto end = std::chrono::steady_clock::now() + kModemSettleLimit;
    std::size_t written = 0;
    const std::size_t known = received_.size();
    for (;;) {
        written += Pump();
        // Done once at least one new command has come in during this call and no half-received one
        // is left.
        if (partial_.empty() && received_.size() > known) break;
        pollfd p{master_, POLLIN, 0};
        if (std::chrono::steady_clock::now() > end || ::poll(&p, 1, 50) <= 0) break;
    }
    // And the answer is readable at the port before the program looks.
    while (written > 0 && port.InBufferCount() < before + static_cast<long>(written) &&
           std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::microseconds(50));
}

} // namespace modemsim
