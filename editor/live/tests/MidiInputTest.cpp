// MIDI input and output over the in-process ports: the message handler and its three
// routings, the pad controller's rewrite and lights, the light sequence, the device dialog
// and the ports it opens.
#include "editor/live/tests/LiveTestSupport.h"

#include "editor/live/InputRouting.h"
#include "editor/live/MIDISetupForm.h"
#include "editor/live/MIDI_Input.h"
#include "editor/live/MidiMessages.h"
#include "editor/live/frmLive.h"
#include "editor/live/frmMidi.h"
#include "editor/options/formOptionen.h"
#include "editor/playlist/PlaylistData.h"
#include "editor/playlist/frmPlayList.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Input.h"
#include "platform/midi/TestMidi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Ev = Modul_Global::SpurEvent;
using midi::ShortMessage;

// Drives the MIDI handler over an in-process backend: a test names its devices in `ports`, opens
// them through the device dialog, feeds raw messages and then checks globals, lane events, the log
// and the messages sent back. Device names must be in place before Oeffnen, and the routing tables
// before Senden, which runs the handler before it returns. The channel, the low status nibble plus
// one, picks the routing: 0x90 goes to the live table, 0x91 to the playlist, 0x92 to the timeline.
// Forms, tables and port names are globals, so SetUp and TearDown put them back around each test.
class MidiInput : public livetest::LiveTest {
protected:
    void SetUp() override {
        LiveTest::SetUp();
        ResetInputRouting();
        ResetMidiMessages();
        MidiInZuordnung.TimelineKanal = 3;
        MidiInZuordnung.LiveKanal = 1;
        MidiInZuordnung.ProgrammKanal = 2;
        // -1 is record lane mode, in which a timeline message goes to the lanes marked in
        // RecordSpuren. Tests of the assignment table set this to 0 first.
        MidiInZuordnung.WieRecordspur = -1;
        midi::SetBackend(&ports);
        // Counts the event and still runs the real handler, so a test can tell how many events a
        // batch of messages raised without changing what they do.
        frmMidi.MIDIInput1.Message = [] {
            ++messageEvents;
            frmMidi.MIDIInput1_Message();
        };
        messageEvents = 0;
    }
    void TearDown() override {
        // Both ports are reset while the backend is still set, because `ports` is a member of the
        // fixture and is destroyed after TearDown.
        frmMidi.MIDIInput1.Reset();
        frmMidi.MIDIOutput1.Reset();
        frmMidi.MIDIInput1.Message = [] { frmMidi.MIDIInput1_Message(); };
        frmMidi.MIDIInput1.Error = [](int16_t c, const std::string& t) { frmMidi.MIDIInput1_Error(c, t); };
        midi::SetBackend(nullptr);
        MidiInName = MidiOutName = "";
        MidiInPort = MidiOutPort = 0;
        for (rt::CommandButton* b : {&frmPlayList.cmdAnhalten, &frmPlayList.cmdPrev, &frmPlayList.cmdNext, &frmPlayList.cmdPlay})
            b->Click = nullptr;
        // The real handlers must go back in: the playlist test installs lambdas that hold
        // references to its local variables, which are gone by now.
        frmPlayList.cmdAnhalten.Click = [] { frmPlayList.cmdAnhalten_Click(); };
        frmPlayList.cmdPlay.Click = [] { frmPlayList.cmdPlay_Click(); };
        frmPlayList.cmdNext.Click = [] { frmPlayList.cmdNext_Click(); };
        frmPlayList.cmdPrev.Click = [] { frmPlayList.cmdPrev_Click(); };
        ResetInputRouting();
        ResetMidiMessages();
        LiveTest::TearDown();
    }
    // Opens input and output on the named devices as the dialog's OK does ("" none).
    void Oeffnen(const std::string& ein, const std::string& aus) {
        MidiInName = ein.empty() ? "Not Enabled" : ein;
        MidiOutName = aus.empty() ? "Not Enabled" : aus;
        MIDISetupForm.Load();
        // Picks the entry whose text equals the name exactly. The dialog's own preselection takes
        // the first entry that merely contains it, which could be another device. If nothing
        // matches, the dialog's choice stays.
        for (rt::ComboBox* l : {&MIDISetupForm.ComboMidiIn, &MIDISetupForm.ComboMidiOut}) {
            const std::string& name = l == &MIDISetupForm.ComboMidiIn ? MidiInName : MidiOutName;
            for (int i = 0; i < l->ListCount(); ++i)
                if (l->List(i) == name) l->SetListIndex(i);
        }
        MIDISetupForm.cmdOK_Click();
        // Opening the pad controller as output sends a greeting, so both records are emptied here
        // and a test sees just what follows the opening.
        ports.sent.clear();
        ports.log.clear();
    }
    void Senden(std::vector<ShortMessage> m, const std::string& device = "Keys") {
        // The whole batch is queued before events are pumped once, so several messages in one call
        // reach the handler as a single event. A failed assertion leaves this helper, not the
        // calling test.
        for (const ShortMessage& x : m) ASSERT_TRUE(ports.Feed(device, x));
        rt::DoEvents();
    }
    // Reading does not use the events up, so a test may call this repeatedly. ResetLiveTrackEvents
    // is what starts a fresh list between cases.
    static std::vector<Ev> Empfangen() { return Modul_Global::SpurEventsEmpfangen(); }

    midi::TestBackend ports;
    // Static because the Message lambda in SetUp captures nothing; SetUp therefore has to zero it
    // for each test.
    static inline int messageEvents = 0;
};

// ---- live channel --------------------------------------------------------------------------

TEST_F(MidiInput, LiveKeyEntryPressesOnNoteOnAndReleasesOnNoteOff) {
    ports.inputs = {"Keys"};
    Oeffnen("Keys", "");
    frmLive.Show();
    LiveKeys.Slots(65).fill(0);
    LiveKeys.Slots(65)[0] = -1;  // key 65 plays on track 0
    KeyFigur(65) = 2;
    MidiInZuordnung.Live[0] = {144, 0, 0, 0};  // note-ons, the note number picks the key
    // Note 60 is mapped to key 65 in the row of track 0, so the message carries 60 while the
    // checks below look for 65.
    Midi2Tasten(0, 60) = 65;
    ResetLiveTrackEvents();
    Senden({{0x90, 60, 100}});
    EXPECT_EQ(frmLive.AktuelleTaste, 65);
    ASSERT_FALSE(Empfangen().empty());
    EXPECT_EQ(Empfangen().front().Art, kArtTasteGedrueckt);
    EXPECT_EQ(Empfangen().front().Taste, 65);
    EXPECT_EQ(frmLive.LiveKeyGedrueckt, 65);
    Senden({{0x80, 60, 64}});  // reaches the live table as a note-on with velocity 0
    // The note-off 0x80 (128) shows up as 144, and its release velocity 64 is replaced by 0. A
    // live entry with status 144 thus serves both press and release.
    EXPECT_EQ(MidiMessage, 144);
    EXPECT_EQ(MidiData2, 0);
    EXPECT_EQ(frmLive.LiveKeyGedrueckt, 0) << "released";
}

// ---- timeline channel ----------------------------------------------------------------------

TEST_F(MidiInput, RecordLaneModeDispatchesAndRecordsAVelocityZeroNoteOnAsRelease) {
    ports.inputs = {"Keys"};
    Oeffnen("Keys", "");
    RecordSpuren(20) = true;
    RecordSpuren(40) = true;
    TimelineAufnahmeAktiv = true;
    medium->SetPositionSeconds(12.5);
    // 0x92 is a note-on on channel 3, the timeline channel. With velocity 0 it counts as a
    // note-off, status 128, and the event's Art is one below the status: 127. The media position
    // of 12.5 s is recorded as 12500 ms.
    Senden({{0x92, 60, 0}});
    EXPECT_EQ(Empfangen(), (std::vector<Ev>{{20, 127, 60, 0}, {40, 127, 60, 0}}));
    // Recorded entries start at index 1, and each marked lane gets its own, so one message on two
    // lanes gives entries 1 and 2.
    ASSERT_EQ(AufnahmeEvents.UBound(), 2);
    for (long n : {1L, 2L}) {
        EXPECT_EQ(AufnahmeEvents(n).StartZeit, 12500);
        EXPECT_EQ(AufnahmeEvents(n).Art, 127);
        EXPECT_EQ(AufnahmeEvents(n).Taste, 60);
    }
    EXPECT_EQ(AufnahmeEvents(1).Spur, 20);
    EXPECT_EQ(AufnahmeEvents(2).Spur, 40);
}

// Builds one assignment that filters on data 1 and takes its value from data 2. A selectValue of 0
// lets every data 1 through, so it cannot be used to select the number 0. Tracks are marked with
// -1.
MidiTimelineZuordnung Zuordnung(uint8_t status, uint8_t selectValue, int16_t effektspur, std::vector<int> spuren) {
    MidiTimelineZuordnung z;
    z.MessageNr = status;
    z.Data4Select = 0;      // the filter compares data 1
    z.SelectValue = selectValue;
    z.Data2Value = 1;       // the value is data 2
    for (int t : spuren) z.Spur[static_cast<std::size_t>(t)] = -1;
    z.Effektspur = effektspur;
    return z;
}

TEST_F(MidiInput, AssignmentsFilterByTheComparedByteAndActOnTheirLanes) {
    ports.inputs = {"Keys"};
    Oeffnen("Keys", "");
    MidiInZuordnung.WieRecordspur = 0;
    struct Fall {
        const char* name;
        std::vector<MidiTimelineZuordnung> tabelle;
        ShortMessage message;
        std::vector<Ev> erwartet;
        bool box = false;
    };
    // A lane is 19 * track + function + 1: function 2 on track 0 gives lane 3, function 3 on track
    // 1 gives lane 23. Function 19 covers three lanes per track, 6 to 8 on track 0 and 25 to 27 on
    // track 1. Art is again the status less one, so 176 becomes 175.
    const std::vector<Fall> faelle = {
        {"any value", {Zuordnung(176, 0, 2, {0})}, {0xB2, 65, 10}, {{3, 175, 1, 10}}},
        {"only 64, 64", {Zuordnung(176, 64, 2, {0})}, {0xB2, 64, 10}, {{3, 175, 1, 10}}},
        {"only 64, 65", {Zuordnung(176, 64, 2, {0})}, {0xB2, 65, 10}, {}},
        {"other status", {Zuordnung(144, 0, 2, {0})}, {0xB2, 65, 10}, {}},
        {"track 12 is not read", {Zuordnung(176, 0, 2, {12})}, {0xB2, 65, 10}, {}},
        {"intensity", {Zuordnung(176, 0, 19, {0, 1})}, {0xB2, 1, 9},
         {{6, 175, 1, 9}, {7, 175, 1, 9}, {8, 175, 1, 9}, {25, 175, 1, 9}, {26, 175, 1, 9}, {27, 175, 1, 9}}},
        {"bad function, next entry runs", {Zuordnung(176, 0, 25, {0}), Zuordnung(176, 0, 3, {1})}, {0xB2, 1, 5},
         {{23, 175, 1, 5}}, true},
    };
    for (const Fall& f : faelle) {
        MidiInZuordnung.Timeline.ReDim(0, static_cast<long>(f.tabelle.size()) - 1);
        for (std::size_t i = 0; i < f.tabelle.size(); ++i) MidiInZuordnung.Timeline(static_cast<long>(i)) = f.tabelle[i];
        // The answer must be queued before the message is sent, since the box opens while Senden
        // pumps events. AllAnswered below then proves that the box did appear.
        if (f.box) rt::Dialogs::respond(rt::vbOK, "Fehler # in MIDI Programmierung Routiene MIDIInput1_Message ");
        ResetLiveTrackEvents();
        Senden({f.message});
        EXPECT_EQ(Empfangen(), f.erwartet) << f.name;
        EXPECT_TRUE(rt::Dialogs::AllAnswered()) << f.name;
    }
}

TEST_F(MidiInput, BankFunctionDividesBy9Point7AndIgnores127) {
    ports.inputs = {"Keys"};
    Oeffnen("Keys", "");
    MidiInZuordnung.WieRecordspur = 0;
    MidiInZuordnung.Timeline.ReDim(0, 0);
    // Function 18 sets the bank for the whole program, so it works without a marked track.
    MidiInZuordnung.Timeline(0) = Zuordnung(176, 0, 18, {});
    struct Fall {
        uint8_t v;
        int16_t bank;
    };
    // The quotient is cut off, not rounded: 9 / 9.7 gives 0, 10 / 9.7 gives 1 and 126 / 9.7 =
    // 12.99 gives 12. The order of the cases matters: 127 would come out as 13, but it is ignored
    // and the 12 from the case before stays.
    for (const Fall f : {Fall{9, 0}, Fall{10, 1}, Fall{97, 10}, Fall{126, 12}, Fall{127, 12}, Fall{0, 0}}) {
        Senden({{0xB2, 7, f.v}});
        EXPECT_EQ(FTastenBank, f.bank) << int(f.v);
        EXPECT_EQ(LiveBank, f.bank) << int(f.v);
    }
}

// ---- program channel -----------------------------------------------------------------------

TEST_F(MidiInput, ProgramNotesDriveThePlaylist) {
    ports.inputs = {"Keys"};
    Oeffnen("Keys", "");
    std::vector<std::string> klicks;
    frmPlayList.cmdAnhalten.Click = [&] { klicks.push_back("stop"); };
    frmPlayList.cmdPrev.Click = [&] { klicks.push_back("prev"); };
    frmPlayList.cmdNext.Click = [&] { klicks.push_back("next"); };
    // Records the selection at the moment of the click, which shows that the entry was selected
    // before play was pressed.
    frmPlayList.cmdPlay.Click = [&] { klicks.push_back("play " + std::to_string(frmPlayList.lstPlayList.ListIndex())); };
    struct Fall {
        int eintraege;
        ShortMessage message;
        std::vector<std::string> erwartet;
    };
    // From note 42 on, the note less 42 is the list entry: 45 plays entry 3, while 47 would be
    // entry 5 of a list that ends at 4 and does nothing. Note 41 plays without selecting, hence
    // -1. Notes 37 and 39 have no function, and a velocity of 0 or a note-off triggers nothing.
    const std::vector<Fall> faelle = {
        {5, {0x91, 36, 1}, {"stop"}},     {5, {0x91, 38, 1}, {"prev"}}, {5, {0x91, 40, 1}, {"next"}},
        {5, {0x91, 41, 1}, {"play -1"}},  {5, {0x91, 45, 1}, {"play 3"}}, {5, {0x91, 47, 1}, {}},
        {0, {0x91, 42, 1}, {}},           {5, {0x91, 37, 1}, {}},       {5, {0x91, 39, 1}, {}},
        {5, {0x91, 36, 0}, {}},           {5, {0x81, 36, 9}, {}},
    };
    for (const Fall& f : faelle) {
        frmPlayList.lstPlayList.Clear();
        // Each list line has its entry behind it, at a point rate the outputs take without a box.
        PlaylistEntries.ReDim(-1, f.eintraege - 1);
        for (int i = 0; i < f.eintraege; ++i) {
            frmPlayList.lstPlayList.AddItem("Titel " + std::to_string(i));
            PlaylistEntries(i).PPS.fill(10000);
        }
        klicks.clear();
        Senden({f.message});
        EXPECT_EQ(klicks, f.erwartet) << int(f.message.data1) << " with " << f.eintraege;
    }
    ResetPlaylistData();
}

// ---- the handler ---------------------------------------------------------------------------

TEST_F(MidiInput, OneEventDrainsTheQueueAndTheLogKeepsTheNewestLineFirst) {
    ports.inputs = {"Keys"};
    Oeffnen("Keys", "");
    Senden({{0x90, 1, 2}, {0x95, 3, 4}, {0xB0, 5, 6}});
    // The handler reads until the queue is empty, so three waiting messages need one event. A
    // handler that took one message per event would leave the other two behind here.
    EXPECT_EQ(messageEvents, 1);
    EXPECT_EQ(frmMidi.Text1.Text(), "MidiChannel=1  MidiMessage=176  Data1=5  Data2=6\r\n"
                                    "MidiChannel=6  MidiMessage=144  Data1=3  Data2=4\r\n"
                                    "MidiChannel=1  MidiMessage=144  Data1=1  Data2=2\r\n");
    EXPECT_EQ(frmMidi.Caption(), "events = 0 ");
    EXPECT_TRUE(frmMidi.MIDIInput1.MessageEnabled());

    // A system message reaches no routing and no log.
    const std::string vorher = frmMidi.Text1.Text();
    ResetLiveTrackEvents();
    RecordSpuren(5) = true;
    Senden({{0xF8, 0, 0}});
    EXPECT_EQ(frmMidi.Text1.Text(), vorher);
    EXPECT_TRUE(Empfangen().empty());

    // One such log line is 50 characters with its line end, so 200 of them would make 10000. The
    // log is cut at 5000, which keeps the newest 100 because new lines go in front.
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(ports.Feed("Keys", {0x90, 1, 2}));
    rt::DoEvents();
    EXPECT_EQ(frmMidi.Text1.Text().size(), 5000u);
    // In this mode the handler leaves the log untouched, so the text must be identical after
    // another message.
    TurboModus = true;
    const std::string voll = frmMidi.Text1.Text();
    Senden({{0x90, 9, 9}});
    EXPECT_EQ(frmMidi.Text1.Text(), voll);
}

TEST_F(MidiInput, ErrorCodes0And8ShowNothing) {
    for (int16_t code : {0, 8}) frmMidi.MIDIInput1_Error(code, "x");
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
    // The box text is the error text followed directly by the control's name, with no separator.
    rt::Dialogs::respond(rt::vbOK, "port goneMidiInput1");
    frmMidi.MIDIInput1_Error(1, "port gone");
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
}

// ---- pad controller --------------------------------------------------------------------------

TEST_F(MidiInput, PadButtonsArriveAsBankCodesAndShiftMovesControllers) {
    ports.inputs = {"APC MINI"};
    Oeffnen(kPadController, "");
    MidiInZuordnung.Live[18] = {145, 0, 0, 0};  // bank from data 1
    // The position in this array is the bank: notes 64 to 71 give banks 0 to 7, then 89 down to 85
    // give 8 to 12.
    const int noten[] = {64, 65, 66, 67, 68, 69, 70, 71, 89, 88, 87, 86, 85};
    for (int b = 0; b <= 12; ++b) {
        Senden({{0x90, static_cast<uint8_t>(noten[b]), 127}}, "APC MINI");
        EXPECT_EQ(MidiMessage, 145);
        // The note is rewritten to the middle of its bank's range of ten: note 89 is position 8,
        // so data 1 becomes 85 and the bank function arrives at 8. A press carries 128 in data 2
        // and a release 0.
        EXPECT_EQ(MidiData1, 5 + 10 * b);
        EXPECT_EQ(MidiData2, 128);
        EXPECT_EQ(LiveBank, b) << noten[b];
    }
    Senden({{0x80, 64, 0}}, "APC MINI");
    EXPECT_EQ(MidiData2, 0);
    Senden({{0x90, 98, 0}}, "APC MINI");  // velocity 0 still counts as pressed
    EXPECT_EQ(MidiMessage, 146);
    EXPECT_TRUE(ApcShift);
    // While shift is held, controller numbers move up by 9, so 48 arrives as 57. After the release
    // of note 98 the same controller arrives as 48 again.
    Senden({{0xB0, 48, 3}}, "APC MINI");
    EXPECT_EQ(MidiData1, 57);
    Senden({{0x80, 98, 0}}, "APC MINI");
    EXPECT_FALSE(ApcShift);
    Senden({{0xB0, 48, 3}}, "APC MINI");
    EXPECT_EQ(MidiData1, 48);
}

TEST_F(MidiInput, PadStateOutsideTheKeyTablePlaysNoKeyAndValuesHoldAt255) {
    ports.inputs = {"APC MINI"};
    Oeffnen(kPadController, "");
    frmLive.Show();
    MidiInZuordnung.Live[0] = {145, 0, 0, 1};   // key from data 2: the pad state 128
    MidiInZuordnung.Live[21] = {145, 0, 0, 1};  // master from data 2
    const int16_t vorher = frmLive.AktuelleTaste;
    // The pressed state 128 is one above the highest MIDI data value. Used as a key number it must
    // leave the current key alone, and used as the master value it must stop at 255.
    Senden({{0x90, 64, 127}}, "APC MINI");
    EXPECT_EQ(frmLive.AktuelleTaste, vorher);
    EXPECT_EQ(Masterhelligkeit, 255);
}

TEST_F(MidiInput, PadPressLightsOnlyThePressedPadAndOnlyOnThePadController) {
    ports.inputs = {"APC MINI"};
    ports.outputs = {"Synth", "APC MINI"};
    for (const char* aus : {"APC MINI", "Synth"}) {
        Oeffnen(kPadController, aus);
        // Velocity 0 is included because the pad controller's note-on counts as a press whatever
        // its velocity.
        for (uint8_t velocity : {127, 0}) {
            ports.sent.clear();
            Senden({{0x93, 70, velocity}}, "APC MINI");
            if (std::string(aus) == "Synth") {
                EXPECT_TRUE(ports.sent.empty());
                continue;
            }
            // A press first darkens notes 0 to 89 and then lights the pressed one: 90 + 1
            // messages, all on the channel the press came in on. The light must come last, or the
            // darkening would put it out.
            ASSERT_EQ(ports.sent.size(), 91u);
            for (uint8_t n = 0; n < 90; ++n) EXPECT_EQ(ports.sent[n].message, (ShortMessage{0x93, n, 0}));
            EXPECT_EQ(ports.sent[90].message, (ShortMessage{0x93, 70, 1}));
        }
        ports.sent.clear();
        Senden({{0x83, 70, 0}}, "APC MINI");
        EXPECT_EQ(ports.sent.size(), 0u) << "a release changes no light";
    }
}

TEST_F(MidiInput, LightSequenceSends720MessagesOver2400Ms) {
    ports.outputs = {"APC MINI"};
    Oeffnen("", kPadController);
    const double start = harness.NowMs();
    PadLedSequenz();
    const double dauer = harness.NowMs() - start;
    // Eight stages share the 2400 ms, about 300 ms each. The upper limit leaves 200 ms for the
    // sending itself.
    EXPECT_GE(dauer, 2400);
    EXPECT_LT(dauer, 2600);
    ASSERT_EQ(ports.sent.size(), 720u);
    // One light code per stage. Each stage sends notes 0 to 89, so message i carries note i % 90
    // and code codes[i / 90]: message 100 is note 10 with code 1.
    const uint8_t codes[] = {0, 1, 3, 5, 1, 3, 5, 0};
    for (std::size_t i = 0; i < 720; ++i)
        ASSERT_EQ(ports.sent[i].message, (ShortMessage{0x90, static_cast<uint8_t>(i % 90), codes[i / 90]})) << i;
    EXPECT_TRUE(frmMidi.Text2.Text().starts_with("MidiChannel=1  Message=144  Data1=89  Data2=0\r\n")) << "newest first";
    EXPECT_EQ(frmMidi.Text2.Text().size(), 5000u);
}

// ---- the device dialog -----------------------------------------------------------------------

TEST_F(MidiInput, DialogPreselectsTheFirstEntryContainingTheStoredName) {
    struct Fall {
        std::vector<std::string> geraete;
        std::string gespeichert;
        std::string gewaehlt;
    };
    const std::vector<Fall> faelle = {
        {{}, "Keys", "Not Enabled"},
        {{"USB Keys Pro", "Keys"}, "Keys", "USB Keys Pro"},
        {{"Synth"}, "Keys", "Not Enabled"},
        {{"Synth"}, "", "Not Enabled"},
    };
    for (const Fall& f : faelle) {
        ports.inputs = f.geraete;
        MidiInName = f.gespeichert;
        // The form is a global that may still be loaded from the case before. Unloading it makes
        // Load fill the list and choose the entry anew.
        MIDISetupForm.Unload();
        MIDISetupForm.Load();
        EXPECT_EQ(MIDISetupForm.ComboMidiIn.ListCount(), static_cast<int>(f.geraete.size()) + 1);
        EXPECT_EQ(MIDISetupForm.ComboMidiIn.List(0), "Not Enabled");
        EXPECT_EQ(MIDISetupForm.ComboMidiIn.Text(), f.gewaehlt) << f.gespeichert;
    }
    // The last case left "Not Enabled" selected. OK then stores that text as the name with port 0
    // and leaves the input closed.
    MIDISetupForm.cmdOK_Click();
    EXPECT_EQ(MidiInName, "Not Enabled");
    EXPECT_EQ(MidiInPort, 0);
    EXPECT_EQ(formOptionen.txtOptionenMidi(2).Text(), "Not Enabled = Port 0");
    EXPECT_EQ(frmMidi.MIDIInput1.State(), 0);
}

TEST_F(MidiInput, OkReopensBothPortsWithFarewellAndGreetingOnlyForThePadController) {
    ports.inputs = {"Keys"};
    ports.outputs = {"Synth", "APC MINI"};
    Oeffnen("Keys", "Synth");
    // Nothing was changed in the lists, yet OK closes and reopens both ports, the input first.
    MIDISetupForm.cmdOK_Click();
    EXPECT_EQ(ports.log, (std::vector<std::string>{"close in Keys", "open in Keys", "close out Synth", "open out Synth"}));
    EXPECT_TRUE(ports.sent.empty());

    Oeffnen("Keys", "APC MINI");
    MIDISetupForm.cmdOK_Click();
    EXPECT_EQ(ports.log, (std::vector<std::string>{"close in Keys", "open in Keys", "close out APC MINI", "open out APC MINI"}));
    // Two light sequences of 720 messages: one before the output closes, one after it has opened
    // again.
    ASSERT_EQ(ports.sent.size(), 1440u) << "farewell, then greeting";

    // Cancel keeps the ports whatever the lists show.
    ports.log.clear();
    MIDISetupForm.ComboMidiIn.SetListIndex(0);
    MIDISetupForm.cmdCancel_Click();
    EXPECT_TRUE(ports.log.empty());
    EXPECT_EQ(frmMidi.MIDIInput1.State(), 1);
    // Resize selects the stored input again and leaves the output list as it is.
    MIDISetupForm.ComboMidiOut.SetListIndex(0);
    MIDISetupForm.Form_Resize();
    EXPECT_EQ(MIDISetupForm.ComboMidiIn.Text(), "Keys");
    EXPECT_EQ(MIDISetupForm.ComboMidiOut.ListIndex(), 0);
}

TEST_F(MidiInput, TheOptionsButtonShowsTheDialogModallyAndIsUncheckedAfter) {
    ports.inputs = {"Keys"};
    Oeffnen("Keys", "");
    bool sichtbar = false;
    // Scheduled in advance because the SetValue below shows the dialog modally and returns after
    // it has closed. Without this click the test would never get past that line.
    harness.At(100, [&] {
        sichtbar = MIDISetupForm.Visible();
        rt::input::Click(MIDISetupForm.cmdCancel);
    });
    formOptionen.Command2.SetValue(rt::vbChecked);
    EXPECT_TRUE(sichtbar);
    EXPECT_FALSE(MIDISetupForm.Visible());
    EXPECT_EQ(formOptionen.Command2.Value(), rt::vbUnchecked);
    EXPECT_TRUE(ports.log.empty()) << "Cancel reopens nothing";
}

TEST_F(MidiInput, ADeviceThatDoesNotOpenLeavesThePortClosed) {
    ports.inputs = {"Keys"};
    ports.failing = {"Keys"};
    MidiInName = "Keys";
    MIDISetupForm.Load();
    MIDISetupForm.cmdOK_Click();
    // The choice is stored even though opening fails. Port 1 is the first device, since 0 is "Not
    // Enabled".
    EXPECT_EQ(MidiInName, "Keys");
    EXPECT_EQ(MidiInPort, 1);
    EXPECT_EQ(frmMidi.MIDIInput1.State(), 0);
    EXPECT_EQ(MIDI_Input::MidiInStarten(), 0);
}

TEST_F(MidiInput, UnloadClosesBothPortsAfterTheFarewell) {
    ports.inputs = {"APC MINI"};
    ports.outputs = {"APC MINI"};
    Oeffnen(kPadController, kPadController);
    int cancel = 0;
    frmMidi.Form_Unload(cancel);
    EXPECT_EQ(ports.log, (std::vector<std::string>{"close in APC MINI", "close out APC MINI"}));
    // The farewell is one light sequence and has to go out while the output is still open.
    EXPECT_EQ(ports.sent.size(), 720u);
}

} // namespace
