// Opening the MIDI ports from the device dialog's choice, and the pad controller's light
// sequence.
#include "editor/live/MIDI_Input.h"

#include "editor/core/Modul_Global.h"
#include "editor/live/MIDISetupForm.h"
#include "editor/live/frmMidi.h"
#include "platform/diag/DebugLog.h"

namespace MIDI_Input {

// Shuts down a port in use before the new choice is opened. "Not Enabled" skips the opening and
// still returns 1; 0 is returned only when a chosen device leaves the state at 0.
int16_t MidiInStarten() {
    midi::MidiInput& in = frmMidi.MIDIInput1;
    if (in.State() != 0) {
        in.Action(5);
        in.Action(2);
    }
    if (MidiInPort != 0) {
        MidiInGeraetOeffnen();
        if (in.State() == 0 && MIDISetupForm.ComboMidiIn.ListIndex() > 0) {
            // Not reported to the user; the log keeps it.
            diag::Log("MIDI input device \"" + MidiInName + "\" does not open");
            return 0;
        }
    }
    // Messages are switched on only for a port that is in use, so without a device nothing is
    // enabled.
    if (in.State() != 0) in.SetMessageEnabled(true);
    return 1;
}

void MidiInGeraetOeffnen() {
    midi::MidiInput& in = frmMidi.MIDIInput1;
    if (in.State() > 0) in.Action(2);
    const int eintrag = MIDISetupForm.ComboMidiIn.ListIndex();
    if (eintrag == 0) return;
    // Entry 1 is device 0, because entry 0 is "Not Enabled".
    in.SetDeviceID(eintrag - 1);
    in.Action(1);
    in.Action(4);
    in.SetFilter(254, true);
}

int16_t MidiOutStarten() {
    midi::MidiOutput& out = frmMidi.MIDIOutput1;
    if (out.State() != 0) {
        // The light sequence goes out through this port, so it has to be sent before the actions
        // that shut it down.
        if (MidiOutName == kPadController) PadLedSequenz();
        out.Action(5);
        out.Action(2);
    }
    if (MidiOutPort != 0) {
        MidiOutGeraetOeffnen();
        if (out.State() == 0 && MIDISetupForm.ComboMidiOut.ListIndex() > 0) {
            diag::Log("MIDI output device \"" + MidiOutName + "\" does not open");
            return 0;
        }
    }
    out.Action(4);
    return 1;
}

void MidiOutGeraetOeffnen() {
    midi::MidiOutput& out = frmMidi.MIDIOutput1;
    if (out.State() > 0 || out.DeviceID() == -1) {
        if (MidiOutName == kPadController) PadLedSequenz();
        out.Action(2);
    }
    out.SetDeviceID(MIDISetupForm.ComboMidiOut.ListIndex() - 1);
    out.Action(1);
}

} // namespace MIDI_Input

// Each row is one pass: the light code, the pause after each pad and the pause after the pass, in
// milliseconds. The two passes with 10 per pad take 90 × 10 = 900 each, and the pauses after
// passes add 600, which makes 2400. The call returns only when all of that has passed.
void PadLedSequenz() {
    struct Durchgang {
        int16_t code;
        double proNote, danach;
    };
    static constexpr Durchgang kDurchgaenge[] = {{0, 0, 0},   {1, 10, 100}, {3, 0, 100}, {5, 0, 0},
                                                 {1, 0, 100}, {3, 0, 100},  {5, 0, 200}, {0, 10, 0}};
    for (const Durchgang& d : kDurchgaenge) {
        for (int16_t n = 0; n <= 89; ++n) {
            frmMidi.MidiOutputMessage(1, 144, n, d.code);
            if (d.proNote > 0) Modul_Global::Warte(d.proNote);
        }
        if (d.danach > 0) Modul_Global::Warte(d.danach);
    }
}
