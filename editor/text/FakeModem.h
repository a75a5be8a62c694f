#pragma once
// A simulated GSM modem on the master side of a pseudo-terminal, for trying the text-message
// window without hardware and for its tests. It is an event source of the window thread: what
// the program writes to the terminal arrives here; every command (ended by CR) is recorded
// with the clock's time in ms, echoed with its CR, and answered from a table in the modem's
// layout (each reply line and the result line framed in CR LF) or left silent. It can hold a
// message store read by AT+CMGR= and emptied by AT+CMGD=, announce messages at a chosen
// clock time, and take a message to send after its ">" prompt for AT+CMGS=.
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

    // ---- the message store ---------------------------------------------------------------
    // A stored message: AT+CMGR=<index> answers it in text mode (status, number, empty name,
    // time stamp, then the text, which may hold CR LF); reading marks it "REC READ".
    struct Message {
        std::string sender;     // as the network gave it ("+4912345")
        std::string timestamp;  // "05/11/23,14:05:31+04"
        std::string text;
        std::string status = "REC UNREAD";
    };
    void Store(int index, Message message) { store_[index] = std::move(message); }
    bool Stored(int index) const { return store_.count(index) > 0; }
    // Indices above `slots` answer "+CMS ERROR: 321" (0: no end, every empty index answers OK).
    void SetStoreSlots(int slots) { slots_ = slots; }
    // The store's whole answer to "AT+CMGR=<index>": the echo, then for a stored message the
    // header and the text each ended by CR LF (no blank line between them), then the result
    // line framed in CR LF; for an empty place only the result line.
    std::string ReadReply(int index) const;
    // Whether AT+CMGS= gets the ">" prompt (else "ERROR"). After the prompt each line written
    // is echoed with a new prompt, and a line starting with character 26 sends the message.
    void SetSendPrompt(bool on) { sendPrompt_ = on; }
    // The messages sent: number (as in the command) and text (its lines joined by CR).
    struct Sent {
        std::string number;
        std::string text;
    };
    const std::vector<Sent>& SentMessages() const { return sent_; }

    // ---- notices --------------------------------------------------------------------------
    // Sends `bytes` (a "+CMTI:" notice) on its own once the clock reaches `atMs`, at the first
    // event pass after it; with `port`, waits until they can be read there.
    void SendAt(double atMs, const std::string& bytes, rt::CommPort* port = nullptr);
    // The notice a modem sends for a new message at storage index `index`.
    static std::string Notice(int index) { return "\r\n+CMTI: \"SM\"," + std::to_string(index) + "\r\n"; }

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
    std::optional<std::int64_t> NextDueNs() override;
    bool Descriptors(std::vector<int>& fds) const override;

private:
    // Reads what waits at the master side and answers every complete command: the bytes
    // written back.
    std::size_t Pump();
    bool WriteAll(const std::string& bytes);
    // The reply of the store or the send dialogue to `command`, when it is theirs.
    std::optional<std::string> StoreReply(const std::string& command);
    // Writes the timed notices that fell due.
    std::size_t SendDue();

    int master_ = -1;
    std::string path_;
    std::string partial_;
    bool allSilent_ = false;
    std::map<std::string, std::deque<std::optional<std::vector<std::string>>>> table_;
    std::vector<Received> received_;
    std::map<int, Message> store_;
    int slots_ = 0;
    bool sendPrompt_ = true;
    // The number of the message being written after a prompt, and its lines so far.
    std::optional<Sent> writing_;
    int writingLines_ = 0;
    std::vector<Sent> sent_;
    struct Timed {
        double atMs;
        std::string bytes;
        rt::CommPort* port;
    };
    std::vector<Timed> timed_;
};

} // namespace modemsim
