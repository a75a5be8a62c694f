/*
 * Lists ALSA sequencer ports through RtMidi and opens them as MIDI inputs and outputs. Inputs and
 * Outputs remember the RtMidi port number behind each name they return, so a list must be fetched
 * before OpenInput or OpenOutput can use an index from it. Incoming messages arrive in a callback,
 * wait in a queue under a mutex and leave through Take, with an eventfd to wake the reader. Errors
 * thrown while listing or opening are logged and become an empty list or a null port.
 */
#include "platform/midi/AlsaMidi.h"

#include "platform/diag/DebugLog.h"

#include <rtmidi/RtMidi.h>

#include <deque>
#include <map>
#include <mutex>
#include <sys/eventfd.h>
#include <unistd.h>
#include <utility>

namespace midi {

// The address is cut off at the last space, since port names may hold spaces: "Synth:Port 1 20:0"
// gives client 20, clientName "Synth" and portName "Port 1". On failure port is left untouched.
bool ParseSequencerPortName(const std::string& text, SequencerPort& port) {
    const auto space = text.rfind(' ');
    if (space == std::string::npos) return false;
    const std::string address = text.substr(space + 1);
    const auto colonAddr = address.find(':');
    if (colonAddr == std::string::npos || colonAddr == 0) return false;
    int client = 0;
    for (std::size_t i = 0; i < colonAddr; ++i) {
        // The limit is tested before each multiplication, so client never passes 1000009 and
        // cannot overflow.
        if (address[i] < '0' || address[i] > '9' || client > 100000) return false;
        client = client * 10 + (address[i] - '0');
    }
    const std::string head = text.substr(0, space);
    const auto colon = head.find(':');
    if (colon == std::string::npos) return false;
    port.client = client;
    port.clientName = head.substr(0, colon);
    port.portName = head.substr(colon + 1);
    return true;
}

// Ports are counted by client number, not by name: a client's only port shows as "Synth", one of
// several as "Synth: Port 1". The result keeps the order and length of ports, so an index fits
// both.
std::vector<std::string> SequencerDeviceNames(const std::vector<SequencerPort>& ports) {
    std::map<int, int> perClient;
    for (const SequencerPort& p : ports) ++perClient[p.client];
    std::vector<std::string> names;
    names.reserve(ports.size());
    for (const SequencerPort& p : ports)
        names.push_back(perClient[p.client] > 1 ? p.clientName + ": " + p.portName : p.clientName);
    return names;
}

namespace {

// Filled by RtMidi's thread, drained by the window thread; the eventfd wakes the loop.
class AlsaInPort : public InPort {
public:
    AlsaInPort() : wake_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}
    ~AlsaInPort() override {
        // Callbacks have to end before wake_ is closed and before the queue and mutex go, which
        // are destroyed ahead of in_.
        if (in_) {
            in_->cancelCallback();
            in_->closePort();
        }
        if (wake_ >= 0) close(wake_);
    }
    bool Open(unsigned port) {
        try {
            in_ = std::make_unique<RtMidiIn>(RtMidi::LINUX_ALSA, "KorvandaleV7");
            in_->setErrorCallback(&AlsaInPort::OnError, this);
            // System exclusive and timing pass through: the handler sees them as system messages.
            in_->ignoreTypes(false, false, false);
            // Set before openPort, so that even the first message goes to OnMessage and not into
            // RtMidi's own queue.
            in_->setCallback(&AlsaInPort::OnMessage, this);
            in_->openPort(port, "Input");
            return in_->isPortOpen();
        } catch (const RtMidiError& e) {
            diag::Log("MIDI input does not open: " + e.getMessage());
            in_.reset();
            return false;
        }
    }
    bool Take(ShortMessage& m) override {
        uint64_t n = 0;
        // One read resets the eventfd's whole count, however many messages were signalled. Reading
        // before taking the lock means a message queued afterwards signals again, so its wake-up
        // is not lost.
        if (wake_ >= 0) (void)!read(wake_, &n, sizeof n);
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return false;
        m = queue_.front();
        queue_.pop_front();
        // Still more: stay readable for the next poll.
        if (!queue_.empty() && wake_ >= 0) Signal();
        return true;
    }
    int Descriptor() const override { return wake_; }
    std::string TakeFault() override {
        std::lock_guard lock(mutex_);
        return std::exchange(fault_, {});
    }

private:
    static constexpr std::size_t kMaxQueued = 65536;
    void Signal() {
        const uint64_t one = 1;
        (void)!write(wake_, &one, sizeof one);
    }
    static void OnMessage(double, std::vector<unsigned char>* bytes, void* self) {
        auto* p = static_cast<AlsaInPort*>(self);
        if (!bytes || bytes->empty()) return;
        ShortMessage m;
        m.status = (*bytes)[0];
        // From 0xF0 up only the status byte is passed on; the content of a system exclusive
        // message is not queued.
        if (m.status < 0xF0) {
            if (bytes->size() > 1) m.data1 = (*bytes)[1] & 0x7F;
            if (bytes->size() > 2) m.data2 = (*bytes)[2] & 0x7F;
        }
        {
            std::lock_guard lock(p->mutex_);
            // When the queue is full the new message is dropped and the waiting ones stay in
            // order.
            if (p->queue_.size() >= kMaxQueued) {
                p->fault_ = "MIDI input queue full, messages dropped";
            } else {
                p->queue_.push_back(m);
            }
        }
        if (p->wake_ >= 0) p->Signal();
    }
    static void OnError(RtMidiError::Type, const std::string& text, void* self) {
        auto* p = static_cast<AlsaInPort*>(self);
        {
            std::lock_guard lock(p->mutex_);
            p->fault_ = text;
        }
        // A fault wakes the reader too, although Take may then find no message; TakeFault hands
        // the text out once.
        if (p->wake_ >= 0) p->Signal();
    }

    int wake_;
    std::unique_ptr<RtMidiIn> in_;
    std::mutex mutex_;
    std::deque<ShortMessage> queue_;
    std::string fault_;
};

class AlsaOutPort : public OutPort {
public:
    bool Open(unsigned port) {
        try {
            out_ = std::make_unique<RtMidiOut>(RtMidi::LINUX_ALSA, "KorvandaleV7");
            out_->openPort(port, "Output");
            return out_->isPortOpen();
        } catch (const RtMidiError& e) {
            diag::Log("MIDI output does not open: " + e.getMessage());
            out_.reset();
            return false;
        }
    }
    ~AlsaOutPort() override {
        if (out_) out_->closePort();
    }
    void Send(const ShortMessage& m) override {
        const unsigned char bytes[3] = {m.status, m.data1, m.data2};
        try {
            out_->sendMessage(bytes, 3);
        } catch (const RtMidiError& e) {
            diag::Log("MIDI output send failed: " + e.getMessage());
        }
    }

private:
    std::unique_ptr<RtMidiOut> out_;
};

// Entry i of ports is the RtMidi number of the i-th name returned. Ports whose names do not parse
// are skipped in both lists: if port 1 of 0, 1 and 2 fails, ports holds 0 and 2, and index 1 opens
// port 2.
template <class Api>
std::vector<std::string> ListSequencerDevices(std::vector<unsigned>& ports) {
    ports.clear();
    std::vector<SequencerPort> seen;
    try {
        Api api(RtMidi::LINUX_ALSA, "KorvandaleV7");
        const unsigned n = api.getPortCount();
        for (unsigned i = 0; i < n; ++i) {
            SequencerPort p;
            if (!ParseSequencerPortName(api.getPortName(i), p)) continue;
            seen.push_back(p);
            ports.push_back(i);
        }
    } catch (const RtMidiError& e) {
        diag::Log("MIDI sequencer not available: " + e.getMessage());
        ports.clear();
        return {};
    }
    return SequencerDeviceNames(seen);
}

} // namespace

AlsaBackend::AlsaBackend(std::string sequencerNode) : node_(std::move(sequencerNode)) {}
AlsaBackend::~AlsaBackend() = default;

bool AlsaBackend::SequencerPresent() const { return access(node_.c_str(), R_OK | W_OK) == 0; }

std::vector<std::string> AlsaBackend::Inputs() {
    if (!SequencerPresent()) {
        // With the numbers cleared, an index from an earlier list is refused by OpenInput.
        inPorts_.clear();
        return {};
    }
    return ListSequencerDevices<RtMidiIn>(inPorts_);
}

std::vector<std::string> AlsaBackend::Outputs() {
    if (!SequencerPresent()) {
        outPorts_.clear();
        return {};
    }
    return ListSequencerDevices<RtMidiOut>(outPorts_);
}

std::unique_ptr<InPort> AlsaBackend::OpenInput(int index) {
    if (index < 0 || index >= static_cast<int>(inPorts_.size()) || !SequencerPresent()) return nullptr;
    auto port = std::make_unique<AlsaInPort>();
    if (!port->Open(inPorts_[static_cast<std::size_t>(index)])) return nullptr;
    return port;
}

std::unique_ptr<OutPort> AlsaBackend::OpenOutput(int index) {
    if (index < 0 || index >= static_cast<int>(outPorts_.size()) || !SequencerPresent()) return nullptr;
    auto port = std::make_unique<AlsaOutPort>();
    if (!port->Open(outPorts_[static_cast<std::size_t>(index)])) return nullptr;
    return port;
}

} // namespace midi
