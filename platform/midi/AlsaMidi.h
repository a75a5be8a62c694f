#pragma once
// MIDI through the system's sequencer (RtMidi on ALSA). Without a sequencer (no
// /dev/snd/seq, or it refuses a client) both directions list no devices and nothing opens.
//
// A device's name is its sequencer client's name; where a client has several ports of one
// direction each of them is named "client: port" instead.
#include "platform/midi/Midi.h"

#include <memory>
#include <string>
#include <vector>

namespace midi {

// One sequencer port as the sequencer lists it.
struct SequencerPort {
    int client = 0;
    std::string clientName, portName;
};
// The device names of `ports` (one direction), in the same order.
std::vector<std::string> SequencerDeviceNames(const std::vector<SequencerPort>& ports);
// Splits RtMidi's port name "client name:port name client:port"; false for another shape.
bool ParseSequencerPortName(const std::string& text, SequencerPort& port);

class AlsaBackend : public Backend {
public:
    // `sequencerNode`: the device whose absence means "no sequencer".
    explicit AlsaBackend(std::string sequencerNode = "/dev/snd/seq");
    ~AlsaBackend() override;
    std::vector<std::string> Inputs() override;
    std::vector<std::string> Outputs() override;
    std::unique_ptr<InPort> OpenInput(int index) override;
    std::unique_ptr<OutPort> OpenOutput(int index) override;
    bool SequencerPresent() const;

private:
    std::string node_;
    // RtMidi's port numbers of the devices as last listed.
    std::vector<unsigned> inPorts_, outPorts_;
};

} // namespace midi
