#pragma once
// The two MIDI port controls a window carries: one input and one output port, each choosing
// one device of its direction by index. Window thread only.
//
//   input.SetDeviceID(k); input.Action(1); input.Action(4);   // open device k, start receiving
//   input.Message = [] { while (input.MessageCount() > 0) { ... input.Action(6); } };
//
// Actions: 1 opens the selected device, 2 closes the port, 5 resets it (the input drops its
// queue); input 4 starts receiving, 6 removes the oldest queued message; output 4 does
// nothing, 7 sends the short message set in status, data 1 and data 2 (nothing while closed).
// A device that does not open leaves the port closed (State 0); nothing is raised.
//
// The input queues what arrives while it receives, except the statuses whose filter is set.
// DoEvents raises Message once when messages wait and message events are on (the handler
// switches them off while it drains the queue, so nested DoEvents raise nothing), and Error
// with a code and text when the port reports a fault.
#include "platform/forms/EventLoop.h"
#include "platform/midi/Midi.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace midi {

// What both directions share: the device list and the device index.
class PortControl {
public:
    // Reads the device list anew.
    int DeviceCount();
    // -1: no device chosen yet.
    int DeviceID() const { return deviceId_; }
    void SetDeviceID(int id) { deviceId_ = id; }
    // The name of the selected device in the list as last read ("" outside it).
    std::string DeviceName();
    // Not 0 while the port is open.
    int State() const { return open_ ? 1 : 0; }

protected:
    virtual std::vector<std::string> List() = 0;
    std::vector<std::string> names_;
    bool listed_ = false;
    int deviceId_ = -1;
    bool open_ = false;
};

// Error code raised when the input dropped messages because its queue was full.
inline constexpr int16_t kMidiQueueOverflow = 7;
// Error code of any other fault the port reports.
inline constexpr int16_t kMidiPortFault = 1;

class MidiInput : public PortControl, public rt::EventSource {
public:
    MidiInput() = default;
    ~MidiInput() override;
    MidiInput(const MidiInput&) = delete;
    MidiInput& operator=(const MidiInput&) = delete;

    void Action(int code);
    // Filter(status) = true: that status is never queued.
    void SetFilter(int status, bool on);
    void SetMessageEnabled(bool on) { enabled_ = on; }
    bool MessageEnabled() const { return enabled_; }
    int MessageCount() const { return static_cast<int>(queue_.size()); }
    // The bytes of the oldest queued message (0 when none waits).
    int MessageStatus() const { return queue_.empty() ? 0 : queue_.front().status; }
    int MessageData1() const { return queue_.empty() ? 0 : queue_.front().data1; }
    int MessageData2() const { return queue_.empty() ? 0 : queue_.front().data2; }

    std::function<void()> Message;
    std::function<void(int16_t code, const std::string& text)> Error;

    // EventSource
    bool Poll() override;
    std::optional<std::int64_t> NextDueNs() override;
    bool Descriptors(std::vector<int>& fds) const override;

    // Back to a closed port with nothing chosen and nothing queued (tests); the event
    // handlers stay, they belong to the owner.
    void Reset();

private:
    std::vector<std::string> List() override { return CurrentBackend().Inputs(); }
    void ClosePort();
    // The queue's bound: a sender that outruns the handler loses its newest messages.
    static constexpr std::size_t kMaxQueued = 65536;
    std::unique_ptr<InPort> port_;
    bool receiving_ = false, enabled_ = false, raising_ = false, registered_ = false;
    std::array<bool, 256> filter_{};
    std::deque<ShortMessage> queue_;
};

class MidiOutput : public PortControl {
public:
    MidiOutput() = default;
    MidiOutput(const MidiOutput&) = delete;
    MidiOutput& operator=(const MidiOutput&) = delete;
    void Action(int code);
    void SetStatus(int v) { message_.status = static_cast<uint8_t>(v & 0xFF); }
    void SetData1(int v) { message_.data1 = static_cast<uint8_t>(v & 0x7F); }
    void SetData2(int v) { message_.data2 = static_cast<uint8_t>(v & 0x7F); }
    void Reset();

private:
    std::vector<std::string> List() override { return CurrentBackend().Outputs(); }
    std::unique_ptr<OutPort> port_;
    ShortMessage message_;
};

} // namespace midi
