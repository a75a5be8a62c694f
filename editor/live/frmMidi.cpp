/*
 * Sets up the MIDI monitor window, ties the input port's events to their handlers and carries
 * outgoing messages to the pad controller. Loading runs as a chain of trapped steps that ends with
 * the window shown but minimised. Each outgoing message is first written to the output log, unless
 * TurboModus is set, and then handed to the port. Unloading deals with the input port first and
 * the output port second.
 */
#include "editor/live/frmMidi.h"

#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/live/MIDISetupForm.h"
#include "editor/live/MIDI_Input.h"
#include "platform/diag/DebugLog.h"
#include "platform/forms/App.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"

FrmMidi frmMidi;

namespace {
// New lines go in front of the output log, so cutting the text at this length drops the oldest
// ones; the last line kept may be cut in the middle.
constexpr std::size_t kMidiLogZeichen = 5000;
} // namespace

FrmMidi::FrmMidi() : Form("frmMidi") {
    Command1.Click = [this] { Command1_Click(); };
    MIDIInput1.Message = [this] { MIDIInput1_Message(); };
    MIDIInput1.Error = [this](int16_t code, const std::string& text) { MIDIInput1_Error(code, text); };
}

void FrmMidi::Design() {
    SetCaption("MIDI Input Monitor");
    SetBorderStyle(rt::vbFixedSingle);
    SetControlBox(false);
    SetMinButton(false);
    SetMaxButton(false);
    SetShowInTaskbar(false);
    Move(0, 0, 6360, 5520);
    Label1.SetCaption("Midi In Status");
    Label1.Move(120, 120, 1500, 255);
    InStatus.SetCaption("");
    InStatus.Move(1680, 120, 4440, 255);
    Text1.SetMultiLine(true);
    Text1.SetScrollBars(rt::vbVertical);
    Text1.Move(120, 420, 6000, 2400);
    Label2.SetCaption("Midi Out Status");
    Label2.Move(120, 2940, 1500, 255);
    Text2.SetMultiLine(true);
    Text2.SetScrollBars(rt::vbVertical);
    Text2.Move(120, 3240, 6000, 1320);
    Command1.SetCaption("Close");
    Command1.Move(4920, 4680, 1200, 375);
    SetWindowState(rt::vbMinimized);
}

void FrmMidi::Form_Load() {
    rt::ErrorTrap trap("Form_Load", "frmMidi");
    trap.Short(" in frmMidi (MidiIn)");
    // The steps are joined with &&, so the first one that reports failure ends the chain and the
    // later ones, including Show, do not run.
    trap.Step([this] { SetWindowState(rt::vbMinimized); }) &&
        trap.Step([] { diag::Log("frmfrmMidi (Midi In) *************************************************************frm_Load Aufgerufen"); }) &&
        trap.Step([] { rt::DoEvents(); }) && trap.Step([] { rt::Screen.SetMousePointer(rt::vbHourglass); }) &&
        // A minimised window cannot be moved: it is centred for when it is restored.
        trap.Step([this] {
            SetWindowState(rt::vbNormal);
            Move((rt::Screen.Width() - Width()) / 2, (rt::Screen.Height() - Height()) / 2);
            SetWindowState(rt::vbMinimized);
        }) &&
        trap.Step([] { rt::Screen.SetMousePointer(rt::vbDefault); }) && trap.Step([this] { Text1.SetText(""); }) &&
        trap.Step([] { rt::DoEvents(); }) && trap.Step([] { Modul_Global::Warte(20); }) &&
        trap.Step([] { rt::DoEvents(); }) && trap.Step([this] { Show(); }) &&
        trap.Step([] { diag::Log("frmfrmMidi (midi in)  ------------------------------------------------------------- frm_Load Ausgefuehrt"); }) &&
        trap.Step([] { rt::DoEvents(); });
}

void FrmMidi::Command1_Click() { SetWindowState(rt::vbMinimized); }

void FrmMidi::Form_Unload(int&) {
    rt::ErrorTrap trap("Form_Unload", "frmMidi");
    trap.Short(" in frmMidi (MidiIn)");
    if (MIDIInput1.State() != 0)
        if (!trap.Step([this] { MIDIInput1.Action(5); }) || !trap.Step([this] { MIDIInput1.Action(2); })) return;
    if (MIDIOutput1.State() != 0) {
        // The pad sequence has to come before the closing action below, while the output can still
        // carry it; if it fails, that action is skipped.
        if (MidiOutName == kPadController && !trap.Step([] { PadLedSequenz(); })) return;
        trap.Step([this] { MIDIOutput1.Action(2); });
    }
}

void FrmMidi::MIDIInput1_Error(int16_t Code, const std::string& Text) {
    // Codes 0 and 8 are dropped silently; any other code interrupts the user with a message box.
    if (Code == 0 || Code == 8) return;
    rt::MsgBox(Text + "MidiInput1");
}

void FrmMidi::MidiOutputMessage(int16_t Channel, int16_t Message, int16_t Data1, int16_t Data2) {
    if (MidiOutName != kPadController) return;
    // TurboModus saves only the log text; the message itself is still sent.
    if (!TurboModus) {
        std::string text = "MidiChannel=" + std::to_string(Channel) + "  Message=" + std::to_string(Message) +
                           "  Data1=" + std::to_string(Data1) + "  Data2=" + std::to_string(Data2) + "\r\n" + Text2.Text();
        if (text.size() > kMidiLogZeichen) text.resize(kMidiLogZeichen);
        Text2.SetText(text);
    }
    // Channels count from 1 but the status byte counts them from 0: Message 144 on channel 3 gives
    // 144 + 3 - 1 = 146.
    MIDIOutput1.SetStatus(Channel + Message - 1);
    MIDIOutput1.SetData1(Data1);
    MIDIOutput1.SetData2(Data2);
    MIDIOutput1.Action(7);
}
