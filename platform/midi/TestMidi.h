#pragma once
// The tests' MIDI backend: devices with scripted names, input fed by the test, sends recorded.
//
//   midi::TestBackend b;  b.inputs = {"APC MINI"};  b.outputs = {"APC MINI", "Synth"};
//   midi::SetBackend(&b);
//   b.Feed("APC MINI", {144, 64, 127});   // arrives at the input port opened on that device
//   b.sent                                // every message sent, with its device's name
#include "platform/midi/Midi.h"

#include <deque>
#include <set>
#include <string>
#include <vector>

namespace midi {

class TestBackend : public Backend {
public:
    std::vector<std::string> inputs, outputs;
    // Devices (by name) that refuse to open.
    std::set<std::string> failing;

    struct Sent {
        std::string device;
        ShortMessage message;
        bool operator==(const Sent&) const = default;
    };
    std::vector<Sent> sent;
    // "open in X", "close in X", "open out X", "close out X" in order.
    std::vector<std::string> log;

    // Queues a message on the open input port of `device`; false when that device has none.
    bool Feed(const std::string& device, ShortMessage message);
    // A fault the open input port of `device` reports at the next poll.
    bool Fault(const std::string& device, std::string text);
    // Open ports of each direction.
    int OpenInputs() const { return static_cast<int>(openIn_.size()); }
    int OpenOutputs() const { return static_cast<int>(openOut_.size()); }

    std::vector<std::string> Inputs() override { return inputs; }
    std::vector<std::string> Outputs() override { return outputs; }
    std::unique_ptr<InPort> OpenInput(int index) override;
    std::unique_ptr<OutPort> OpenOutput(int index) override;

    struct In;
    struct Out;

private:
    friend struct In;
    friend struct Out;
    std::vector<In*> openIn_;
    std::vector<Out*> openOut_;
};

} // namespace midi
