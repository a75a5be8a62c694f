#include "platform/midi/Midi.h"

#include "platform/midi/AlsaMidi.h"

namespace midi {

namespace {
Backend* installedMidiBackend = nullptr;
} // namespace

void SetBackend(Backend* backend) { installedMidiBackend = backend; }

Backend& CurrentBackend() {
    if (installedMidiBackend) return *installedMidiBackend;
    // The sequencer is opened when first asked for its devices and kept for the program's life.
    static AlsaBackend sequencer;
    return sequencer;
}

} // namespace midi
