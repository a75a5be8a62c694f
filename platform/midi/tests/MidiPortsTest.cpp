// The MIDI port controls over the in-process backend, the sequencer's device-name rule, and
// the sequencer backend itself (a loop through a virtual port of ours where a sequencer
// exists; no devices where none does).
#include "platform/forms/EventLoop.h"
#include "platform/forms/TestFixture.h"
#include "platform/midi/AlsaMidi.h"
#include "platform/midi/MidiControls.h"
#include "platform/midi/TestMidi.h"

#include <gtest/gtest.h>
#include <rtmidi/RtMidi.h>

#include <string>
#include <poll.h>
#include <vector>

namespace {

using midi::ShortMessage;

// Runs both controls over a scripted backend. "APC MINI" is index 1 among the inputs but index 0
// among the outputs, so a mix-up of the two lists shows. The Message handler copies what it drains
// into got and counts its calls in raised.
class MidiPorts : public rt::FormsTest {
protected:
    void SetUp() override {
        backend.inputs = {"Keys", "APC MINI"};
        backend.outputs = {"APC MINI", "Synth"};
        midi::SetBackend(&backend);
        in.Message = [this] {
            ++raised;
            // With events off, a poll from the nested DoEvents still queues messages but does not
            // raise Message again.
            in.SetMessageEnabled(false);
            while (in.MessageCount() > 0) {
                got.push_back({static_cast<uint8_t>(in.MessageStatus()), static_cast<uint8_t>(in.MessageData1()),
                               static_cast<uint8_t>(in.MessageData2())});
                in.Action(6);
                rt::DoEvents();  // what arrives meanwhile joins this loop
            }
            // Without this, later messages would wait in the queue and raise nothing.
            in.SetMessageEnabled(true);
        };
        in.Error = [this](int16_t code, const std::string& text) { errors.push_back(std::to_string(code) + " " + text); };
    }
    void TearDown() override {
        // The controls close their ports while the backend still exists, because closing writes to
        // its log. The global pointer is cleared afterwards so that it does not outlast the
        // fixture.
        in.Reset();
        out.Reset();
        midi::SetBackend(nullptr);
        rt::FormsTest::TearDown();
    }
    // Action 4 has to follow action 1: on a closed port it does nothing, and opening switches
    // receiving off.
    void OpenInput(int id) {
        in.SetDeviceID(id);
        in.Action(1);
        in.Action(4);
        in.SetFilter(254, true);
        in.SetMessageEnabled(true);
    }
    midi::TestBackend backend;
    midi::MidiInput in;
    midi::MidiOutput out;
    int raised = 0;
    std::vector<ShortMessage> got;
    std::vector<std::string> errors;
};

TEST_F(MidiPorts, ListsNamesAndOpensTheChosenDevice) {
    ASSERT_EQ(in.DeviceCount(), 2);
    in.SetDeviceID(1);
    EXPECT_EQ(in.DeviceName(), "APC MINI");
    in.SetDeviceID(5);
    EXPECT_EQ(in.DeviceName(), "");
    in.Action(1);  // outside the list: stays closed
    EXPECT_EQ(in.State(), 0);
    // Index 0 is in range this time, so the backend itself is asked and returns nullptr.
    backend.failing = {"Keys"};
    in.SetDeviceID(0);
    in.Action(1);
    EXPECT_EQ(in.State(), 0);
    OpenInput(1);
    EXPECT_EQ(in.State(), 1);
    in.Action(2);
    EXPECT_EQ(in.State(), 0);
    // One pair only: neither the index outside the list nor the refused device reached the point
    // of building a port.
    EXPECT_EQ(backend.log, (std::vector<std::string>{"open in APC MINI", "close in APC MINI"}));
}

// Four messages are fed and one has the filtered status 254, so a single poll queues three and
// raises Message once; the handler drains all three in arrival order.
TEST_F(MidiPorts, QueuedMessagesRaiseOneEventAndActiveSensingIsFiltered) {
    OpenInput(1);
    for (ShortMessage m : {ShortMessage{144, 64, 127}, ShortMessage{254, 0, 0}, ShortMessage{128, 64, 0},
                           ShortMessage{176, 48, 10}})
        ASSERT_TRUE(backend.Feed("APC MINI", m));
    rt::DoEvents();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(got, (std::vector<ShortMessage>{{144, 64, 127}, {128, 64, 0}, {176, 48, 10}}));
    rt::DoEvents();
    EXPECT_EQ(raised, 1);  // nothing new
}

TEST_F(MidiPorts, NothingQueuedBeforeReceivingOrWhileEventsAreOff) {
    in.SetDeviceID(0);
    in.Action(1);
    // The poll takes this message from the port and discards it, so starting to receive afterwards
    // does not bring it back.
    backend.Feed("Keys", {144, 1, 1});
    rt::DoEvents();
    EXPECT_EQ(in.MessageCount(), 0);  // not started: dropped
    in.Action(4);
    backend.Feed("Keys", {144, 2, 2});
    rt::DoEvents();
    EXPECT_EQ(in.MessageCount(), 1);  // events off: it waits
    EXPECT_EQ(raised, 0);
    // Switching events on raises nothing by itself; the next poll finds the waiting message and
    // raises it.
    in.SetMessageEnabled(true);
    rt::DoEvents();
    EXPECT_EQ(got, (std::vector<ShortMessage>{{144, 2, 2}}));
    // This message is still in the port when action 5 clears the control's queue. The following
    // poll fetches it, which makes two in got.
    backend.Feed("Keys", {144, 3, 3});
    in.Action(5);  // reset clears what is queued in the control, not what the port still holds
    rt::DoEvents();
    EXPECT_EQ(got.size(), 2u);
}

// The handler joins code and text, so "1 gone" is kMidiPortFault with the text the port reported.
TEST_F(MidiPorts, PortFaultRaisesError) {
    OpenInput(0);
    backend.Fault("Keys", "gone");
    rt::DoEvents();
    EXPECT_EQ(errors, (std::vector<std::string>{"1 gone"}));
}

// Action 7 runs three times: before opening, while open and after closing. Only the middle one has
// a port to send through, so one message is recorded, under "Synth" at output index 1.
TEST_F(MidiPorts, OutputSendsOnlyWhileOpen) {
    out.SetStatus(144);
    out.SetData1(5);
    out.SetData2(3);
    out.Action(7);
    EXPECT_TRUE(backend.sent.empty());
    EXPECT_EQ(out.DeviceID(), -1);
    out.SetDeviceID(1);
    out.Action(1);
    // An output ignores action 4, so it neither sends nor disturbs the open port.
    out.Action(4);
    out.Action(7);
    out.Action(2);
    out.Action(7);
    EXPECT_EQ(backend.sent, (std::vector<midi::TestBackend::Sent>{{"Synth", {144, 5, 3}}}));
}

TEST(SequencerNames, OnlyClientsWithSeveralPortsNameThePort) {
    struct Row {
        std::vector<midi::SequencerPort> ports;
        std::vector<std::string> names;
    };
    // Client 20 has two ports, so both carry the port name; clients 24 and 28 have one each and
    // keep the bare client name. An empty list gives an empty list.
    const std::vector<Row> rows = {
        {{{24, "APC MINI", "APC MINI MIDI 1"}}, {"APC MINI"}},
        {{{20, "Pads", "Out A"}, {20, "Pads", "Out B"}, {28, "Synth", "Synth port"}},
         {"Pads: Out A", "Pads: Out B", "Synth"}},
        {{}, {}},
    };
    for (const Row& r : rows) EXPECT_EQ(midi::SequencerDeviceNames(r.ports), r.names);
}

TEST(SequencerNames, ParsesTheLibrarysPortName) {
    struct Row {
        std::string text;
        bool ok;
        int client;
        std::string clientName, portName;
    };
    // In the first row the trailing 24:0 gives client 24, and the earlier colon parts client name
    // from port name. The rejected rows lack the address, the colon between the names, the client
    // number, or everything.
    const std::vector<Row> rows = {
        {"APC MINI:APC MINI MIDI 1 24:0", true, 24, "APC MINI", "APC MINI MIDI 1"},
        {"Midi Through:Midi Through Port-0 14:0", true, 14, "Midi Through", "Midi Through Port-0"},
        {"no address", false, 0, "", ""},
        {"NoColon 12:0", false, 0, "", ""},
        {"X:Y :0", false, 0, "", ""},
        {"", false, 0, "", ""},
    };
    for (const Row& r : rows) {
        midi::SequencerPort p;
        ASSERT_EQ(midi::ParseSequencerPortName(r.text, p), r.ok) << r.text;
        if (!r.ok) continue;
        EXPECT_EQ(p.client, r.client);
        EXPECT_EQ(p.clientName, r.clientName);
        EXPECT_EQ(p.portName, r.portName);
    }
}

// The missing node stands for a machine without a sequencer. Both lists are empty, so index 0
// fails the controls' range check and their ports stay closed.
TEST_F(MidiPorts, WithoutSequencerThereAreNoDevicesAndNothingOpens) {
    midi::AlsaBackend none("/nonexistent/snd/seq");
    midi::SetBackend(&none);
    EXPECT_EQ(in.DeviceCount(), 0);
    EXPECT_EQ(out.DeviceCount(), 0);
    in.SetDeviceID(0);
    in.Action(1);
    out.SetDeviceID(0);
    out.Action(1);
    out.Action(7);
    EXPECT_EQ(in.State(), 0);
    EXPECT_EQ(out.State(), 0);
    // The control never got as far as the backend, so the backend's own refusal is checked
    // directly.
    EXPECT_EQ(none.OpenInput(0), nullptr);
}

TEST_F(MidiPorts, SequencerCarriesAMessageFromOurVirtualPort) {
    midi::AlsaBackend seq;
    if (!seq.SequencerPresent()) GTEST_SKIP() << "no MIDI sequencer here";
    // The virtual port must exist before DeviceCount, since the control looks names up in the list
    // read there.
    RtMidiOut source(RtMidi::LINUX_ALSA, "MidiPortsTestSource");
    source.openVirtualPort("Loop");
    midi::SetBackend(&seq);
    const int n = in.DeviceCount();
    int found = -1;
    for (int i = 0; i < n; ++i) {
        in.SetDeviceID(i);
        // The source client has a single port, so it is listed by client name alone, without
        // "Loop".
        if (in.DeviceName() == "MidiPortsTestSource") found = i;
    }
    ASSERT_GE(found, 0);
    // Receiving must be on before the note is sent, or the poll would discard it.
    OpenInput(found);
    ASSERT_EQ(in.State(), 1);
    const unsigned char note[3] = {0x90, 60, 100};
    source.sendMessage(note, 3);
    // The sequencer delivers on its own thread: wait on the port's descriptor, then deliver.
    std::vector<int> fds;
    ASSERT_TRUE(in.Descriptors(fds));
    pollfd p{fds[0], POLLIN, 0};
    // Waits at most 5000 ms; a timeout returns 0, so a lost message fails the test instead of
    // hanging it.
    ASSERT_EQ(::poll(&p, 1, 5000), 1);
    rt::DoEvents();
    EXPECT_EQ(got, (std::vector<ShortMessage>{{0x90, 60, 100}}));
}

} // namespace
