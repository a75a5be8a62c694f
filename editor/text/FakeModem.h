#pragma once
// A simulated GSM modem on the master side of a pseudo-terminal, for trying the text-message
// window without hardware and for its tests. It is an event source of the window thread: what
// the program writes to the terminal arrives here; every command (ended by CR) is recorded
// with the clock's time in ms, echoed with its CR, and answered from a table in the modem's
// layout (each reply line and the result line framed in CR LF) or left silent.
#include "platform/forms/CommPort.h"
#include "platform/forms/EventLoop.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace modemsim {

class FakeModem : public rt::EventSource {
public:
    FakeModem();
    ~FakeModem() override;
    FakeModem(const FakeModem&) = delete;
    FakeModem& operator=(const FakeModem&) = delete;

    // The terminal the program opens ("" when no pseudo-terminal could be made).
    const std::string& TerminalPath() const { return path_; }

    // The reply to `command` (without its CR): the information lines, then the result line
    // ("OK", "ERROR"). Each call queues one reply; each reception takes the next, the last one
    // stays. A command nobody gave a reply gets "OK". A command written up to its "=" ("AT+CPIN=")
    // answers every command that starts so and has no entry of its own.
    void Answer(const std::string& command, const std::vector<std::string>& lines);
    // Drops what was queued for `command`, then queues this reply.
    void Replace(const std::string& command, const std::vector<std::string>& lines) {
        table_.erase(command);
        Answer(command, lines);
    }
    void Forget(const std::string& command) { table_.erase(command); }
    // Queues a reception of `command` that gets nothing at all, not even the echo.
    void Silent(const std::string& command);
    // Every command gets nothing (no modem on the line).
    void SetAllSilent(bool on) { allSilent_ = on; }
    // Forgets every queued reply.
    void ClearAnswers() { table_.clear(); }
    // Bytes the modem sends on its own (a new-message notice); with `port`, waits (real time,
    // bounded) until they can be read there.
    void Send(const std::string& bytes, rt::CommPort* port = nullptr);

    // The bytes of a whole exchange as the program collects them: the echo, CR, then the lines.
    static std::string Framed(const std::string& command, const std::vector<std::string>& lines);

    struct Received {
        std::string command;
        double atMs = 0;
    };
    const std::vector<Received>& Commands() const { return received_; }
    std::vector<std::string> CommandTexts() const;
    void ClearCommands() { received_.clear(); }

    // Waits (real time, bounded) until what the program wrote has arrived here and been
    // answered, and the answer can be read at `port`: a test then never lets the program's
    // clock run on while bytes are still on their way through the terminal.
    void Settle(rt::CommPort& port);

    bool Poll() override;
    bool Descriptors(std::vector<int>& fds) const override;

private:
    // Reads what waits at the master side and answers every complete command: the bytes
    // written back.
    std::size_t Pump();
    bool WriteAll(const std::string& bytes);

    int master_ = -1;
    std::string path_;
    std::string partial_;
    bool allSilent_ = false;
    std::map<std::string, std::deque<std::optional<std::vector<std::string>>>> table_;
    std::vector<Received> received_;
};

} // namespace modemsim
