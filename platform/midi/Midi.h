#pragma once
// MIDI devices: the backend interface behind the two port controls (MidiControls.h).
//
// A backend lists the devices of each direction by name and opens one of them by its index
// in that list. An open input port queues what arrives (possibly on another thread) until the
// window thread takes it; an open output port sends three-byte short messages.
//
// Backends: the system's sequencer through RtMidi (AlsaMidi.h; no sequencer, no devices) and
// an in-process one for tests (TestMidi.h). SetBackend installs one; the default is the
// sequencer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace midi {

// One received or sent message: status and up to two data bytes (0 where absent). A system
// exclusive message arrives as status 240 alone.
struct ShortMessage {
    uint8_t status = 0, data1 = 0, data2 = 0;
    bool operator==(const ShortMessage&) const = default;
};

class InPort {
public:
    virtual ~InPort() = default;
    // The oldest message that arrived since the last call; false when none waits.
    virtual bool Take(ShortMessage& message) = 0;
    // A descriptor that turns readable when messages wait (Take drains it), -1 for none.
    virtual int Descriptor() const { return -1; }
    // A fault the port noticed since the last call ("" for none): the control raises its
    // Error event with it.
    virtual std::string TakeFault() { return {}; }
};

class OutPort {
public:
    virtual ~OutPort() = default;
    virtual void Send(const ShortMessage& message) = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual std::vector<std::string> Inputs() = 0;
    virtual std::vector<std::string> Outputs() = 0;
    // The device at `index` of the list as last read; nullptr when it does not open.
    virtual std::unique_ptr<InPort> OpenInput(int index) = 0;
    virtual std::unique_ptr<OutPort> OpenOutput(int index) = 0;
};

// The backend the controls use; nullptr installs the sequencer again. The caller keeps an
// installed backend alive while it is installed. Window thread only.
void SetBackend(Backend* backend);
Backend& CurrentBackend();

} // namespace midi
