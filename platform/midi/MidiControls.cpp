/*
 * Two port controls, driven by numeric actions, work over whatever backend is current. Opening
 * reads the device list if nothing has read it yet, checks the index against it and keeps the port
 * the backend returns. An open input registers as an event source; a poll then moves messages from
 * the port through the receiving switch and the filter into the queue, and raises the handlers.
 * The output holds one message, which its setters fill and action 7 sends.
 */
#include "platform/midi/MidiControls.h"

#include <utility>

namespace midi {

int PortControl::DeviceCount() {
    names_ = List();
    listed_ = true;
    return static_cast<int>(names_.size());
}

std::string PortControl::DeviceName() {
    if (!listed_) DeviceCount();
    if (deviceId_ < 0 || deviceId_ >= static_cast<int>(names_.size())) return {};
    return names_[static_cast<std::size_t>(deviceId_)];
}

MidiInput::~MidiInput() {
    if (registered_) rt::RemoveEventSource(*this);
}

// The queue stays, so messages received before closing can still be read and removed.
void MidiInput::ClosePort() {
    port_.reset();
    open_ = false;
    receiving_ = false;
    if (registered_) {
        rt::RemoveEventSource(*this);
        registered_ = false;
    }
}

void MidiInput::Action(int code) {
    switch (code) {
    case 1:
        // Closing first also ends receiving, so action 4 is needed again after reopening.
        ClosePort();
        // The index is a place in the list as last read, so a list must exist before the backend
        // is asked to open.
        if (!listed_) DeviceCount();
        if (deviceId_ >= 0 && deviceId_ < static_cast<int>(names_.size())) port_ = CurrentBackend().OpenInput(deviceId_);
        open_ = port_ != nullptr;
        if (open_) {
            rt::AddEventSource(*this);
            registered_ = true;
        }
        break;
    case 2: ClosePort(); break;
    case 4: receiving_ = open_; break;
    case 5: queue_.clear(); break;
    case 6:
        if (!queue_.empty()) queue_.pop_front();
        break;
    default: break;
    }
}

void MidiInput::SetFilter(int status, bool on) {
    if (status >= 0 && status < 256) filter_[static_cast<std::size_t>(status)] = on;
}

bool MidiInput::Poll() {
    if (!port_) return false;
    bool delivered = false;
    bool overflow = false;
    ShortMessage m;
    // The port is emptied even while not receiving or with 65536 messages queued, so what is
    // dropped here does not turn up later.
    while (port_ && port_->Take(m)) {
        if (!receiving_ || filter_[m.status]) continue;
        if (queue_.size() >= kMaxQueued) {
            overflow = true;
            continue;
        }
        queue_.push_back(m);
    }
    std::string fault = port_ ? port_->TakeFault() : std::string();
    // Raised once per poll; the handler may close the port or reach DoEvents again.
    if (!fault.empty() && Error) {
        delivered = true;
        Error(kMidiPortFault, fault);
    }
    if (overflow && Error) {
        delivered = true;
        Error(kMidiQueueOverflow, "MIDI input queue full, messages dropped");
    }
    if (!queue_.empty() && enabled_ && !raising_ && Message) {
        raising_ = true;
        // Lowers the flag even when the handler throws; left up, it would block later Message
        // events.
        struct Lower {
            bool& flag;
            ~Lower() { flag = false; }
        } lower{raising_};
        delivered = true;
        Message();
    }
    return delivered;
}

std::optional<std::int64_t> MidiInput::NextDueNs() { return std::nullopt; }

bool MidiInput::Descriptors(std::vector<int>& fds) const {
    const int fd = port_ ? port_->Descriptor() : -1;
    if (fd < 0) return false;
    fds.push_back(fd);
    return true;
}

void MidiInput::Reset() {
    ClosePort();
    queue_.clear();
    filter_.fill(false);
    enabled_ = false;
    deviceId_ = -1;
    names_.clear();
    listed_ = false;
}

void MidiOutput::Action(int code) {
    switch (code) {
    case 1:
        port_.reset();
        if (!listed_) DeviceCount();
        if (deviceId_ >= 0 && deviceId_ < static_cast<int>(names_.size())) port_ = CurrentBackend().OpenOutput(deviceId_);
        open_ = port_ != nullptr;
        break;
    case 2:
        port_.reset();
        open_ = false;
        break;
    case 7:
        if (port_) port_->Send(message_);
        break;
    default: break;
    }
}

void MidiOutput::Reset() {
    port_.reset();
    open_ = false;
    deviceId_ = -1;
    names_.clear();
    listed_ = false;
    message_ = {};
}

} // namespace midi
