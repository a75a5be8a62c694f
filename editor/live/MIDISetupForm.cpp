/*
 * Runs the dialog that picks the MIDI input and output device. Loading fills both lists from the
 * port controls of the monitor window and selects the entries that match the stored names. OK
 * copies the selection into the global names and port numbers, shows them in the options window
 * and then starts both ports, which read those globals and the lists. The handlers run as chains
 * of trapped steps, where a step is reached only if the one before it returned true.
 */
#include "editor/live/MIDISetupForm.h"

#include "editor/effects/frmEffekts.h"
#include "editor/live/MIDI_Input.h"
#include "editor/live/frmMidi.h"
#include "editor/options/formOptionen.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/diag/DebugLog.h"
#include "platform/forms/App.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"

FrmMIDISetup MIDISetupForm;
std::string MidiInName;
std::string MidiOutName;
int16_t MidiInPort = 0;
int16_t MidiOutPort = 0;

namespace {

// Load, resize and OK share this setup, so they treat errors alike; the hook hides the start
// window ahead of a message.
rt::ErrorTrap MidiSetupTrap(const char* prozedur) {
    rt::ErrorTrap trap(prozedur, "MIDISetupForm");
    trap.QuietOn({53}).Before([] { frmStartFenster.HideForMessage(); });
    return trap;
}

// The first entry from 0 on whose text contains `name` (an empty name matches entry 0);
// entry 0 when none does.
int MidiEintragMit(const rt::ComboBox& liste, const std::string& name) {
    // The test is for a part of the text, so the first hit wins: the name "Pad" picks "Pad 2" if
    // that entry stands before "Pad".
    for (int i = 0; i < liste.ListCount(); ++i)
        if (liste.List(i).find(name) != std::string::npos) return i;
    return 0;
}

} // namespace

FrmMIDISetup::FrmMIDISetup() : Form("MIDISetupForm") {
    cmdOK.Click = [this] { cmdOK_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
}

void FrmMIDISetup::Design() {
    SetCaption("MIDI Devices");
    SetBorderStyle(rt::vbFixedDialog);
    SetControlBox(false);
    SetMaxButton(false);
    Move(0, 0, 5160, 2190);
    Label1.SetCaption("In Device");
    Label1.Move(120, 180, 1200, 255);
    ComboMidiIn.SetStyle(rt::vbComboDropdownList);
    ComboMidiIn.Move(1320, 120, 3600, 315);
    Label2.SetCaption("Out Device");
    Label2.Move(120, 660, 1200, 255);
    ComboMidiOut.SetStyle(rt::vbComboDropdownList);
    ComboMidiOut.Move(1320, 600, 3600, 315);
    cmdOK.SetCaption("Ok");
    cmdOK.Move(2400, 1200, 1200, 375);
    cmdCancel.SetCaption("Cancel");
    cmdCancel.Move(3720, 1200, 1200, 375);
}

void FrmMIDISetup::Form_Load() {
    auto trap = MidiSetupTrap("Form_Load");
    trap.Step([] { diag::Log("MIDISetupForm *************************************************************frm_Load Aufgerufen"); }) &&
        trap.Step([] { rt::DoEvents(); }) &&
        trap.Step([this] { Move((rt::Screen.Width() - Width()) / 2, (rt::Screen.Height() - Height()) / 2); }) &&
        trap.Step([this] {
            // Both lists are emptied first, so a repeated load does not add the devices twice.
            // "Not Enabled" has to be added before the devices: device i then sits at entry i + 1,
            // and opening a port subtracts that 1 again.
            ComboMidiIn.Clear();
            ComboMidiOut.Clear();
            ComboMidiIn.AddItem("Not Enabled");
            ComboMidiOut.AddItem("Not Enabled");
            midi::MidiInput& in = frmMidi.MIDIInput1;
            const int nIn = in.DeviceCount();
            for (int i = 0; i < nIn; ++i) {
                // The name is asked for after the ID is set, because the control reports on its
                // selected device. The loop leaves the last ID selected; opening a port sets it
                // again from the list.
                in.SetDeviceID(i);
                ComboMidiIn.AddItem(in.DeviceName());
            }
            midi::MidiOutput& out = frmMidi.MIDIOutput1;
            const int nOut = out.DeviceCount();
            for (int i = 0; i < nOut; ++i) {
                out.SetDeviceID(i);
                ComboMidiOut.AddItem(out.DeviceName());
            }
        }) &&
        trap.Step([this] {
            ComboMidiIn.SetListIndex(0);
            ComboMidiOut.SetListIndex(0);
            ComboMidiIn.SetListIndex(MidiEintragMit(ComboMidiIn, MidiInName));
            ComboMidiOut.SetListIndex(MidiEintragMit(ComboMidiOut, MidiOutName));
        }) &&
        trap.Step([] { diag::Log("frmMidiSetupForm  ------------------------------------------------------------- frm_Load Ausgefuehrt"); });
}

void FrmMIDISetup::Form_Resize() {
    auto trap = MidiSetupTrap("Form_Resize");
    trap.Step([this] {
        // As long as the list is empty there is no entry to select, so a resize before the list is
        // filled does nothing.
        if (ComboMidiIn.ListCount() > 0) ComboMidiIn.SetListIndex(MidiEintragMit(ComboMidiIn, MidiInName));
    });
}

void FrmMIDISetup::cmdOK_Click() {
    auto trap = MidiSetupTrap("cmdOK_click");
    // The choice must be stored before the ports are started, because starting tests the port
    // numbers and uses the names. The return values of both starts are dropped, so a device that
    // does not open does not end the chain by that.
    const bool weiter =
        trap.Step([this] {
            MidiInName = ComboMidiIn.Text();
            // The port number is the list entry, not the device ID: 1 means device 0, and 0 means
            // no device.
            MidiInPort = static_cast<int16_t>(ComboMidiIn.ListIndex());
            MidiOutName = ComboMidiOut.Text();
            MidiOutPort = static_cast<int16_t>(ComboMidiOut.ListIndex());
        }) &&
        trap.Step([] {
            formOptionen.txtOptionenMidi(2).SetText(MidiInName + " = Port " + std::to_string(MidiInPort));
            formOptionen.txtOptionenMidi(3).SetText(MidiOutName + " = Port " + std::to_string(MidiOutPort));
        }) &&
        trap.Step([] { MIDI_Input::MidiInStarten(); }) && trap.Step([] { MIDI_Input::MidiOutStarten(); }) &&
        trap.Step([] { rt::DoEvents(); }) && trap.Step([this] { Hide(); }) && trap.Step([] {
            for (int i = 0; i < 3; ++i) rt::DoEvents();
        }) &&
        trap.Step([] {
            frmEffekts.Show();
            frmEffekts.SetWindowState(rt::vbMinimized);
        });
    // Comes last because the light sequence is sent through the output port, and runs only when
    // the whole chain went through.
    if (weiter && MidiOutName == kPadController) trap.Step([] { PadLedSequenz(); });
}

// The stored names, port numbers and ports stay as they are, since only OK takes over the
// selection.
void FrmMIDISetup::cmdCancel_Click() { Hide(); }
