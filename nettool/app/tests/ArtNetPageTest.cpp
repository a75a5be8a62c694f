// The ArtNet page driven through its handlers (the start-up keeps it hidden): the scan's
// lists, a recording of a chosen universe with its destination, the messages that refuse a
// recording, one thread on the port, the reply switch, the file name dialog and playing a
// recording back.
#include "nettool/app/Form1.h"
#include "nettool/emulator/EmulatedLink.h"
#include "nettool/emulator/EmulatedNetwork.h"
#include "nettool/driver/TickSource.h"
#include "nettool/workshop/ArtNetPlayer.h"
#include "nettool/workshop/ArtNetRecorder.h"
#include "nettool/workshop/SampleReceiver.h"
#include "platform/forms/App.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/TestFixture.h"
#include "platform/io/UdpSocket.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/WholeFiles.h"
#include "platform/win/ProfileFile.h"

#include <arpa/inet.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace zellforn;

namespace {

// Each test works the real window and its ArtNet threads over loopback sockets, with the test
// standing in for the network. Datagrams leave sender_ for the port that the scan or recording
// thread has bound, Send waits until they count as handled, and a timer handler called by hand
// then moves the results into the controls. Playback runs the other way, from a file through its
// thread to receiver_, on the emulated network's manual clock. Scan and recording share one port
// and one mode, so several tests check who holds it after a switch.
std::vector<std::uint8_t> Dmx(int net, int subuni, int length) {
    std::vector<std::uint8_t> p = {'A', 'r', 't', '-', 'N', 'e', 't', 0, 0x00, 0x50, 0, 14, 0, 0,
                                   static_cast<std::uint8_t>(subuni), static_cast<std::uint8_t>(net),
                                   static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length & 0xFF)};
    // Channel data follows the 18 header bytes, the same offset at which Played starts reading.
    // The universe number is split over two header bytes, so 261 is net 1 and subuni 5.
    p.resize(18 + static_cast<size_t>(length), 0x33);
    return p;
}
const std::vector<std::uint8_t> kPoll = {'A', 'r', 't', '-', 'N', 'e', 't', 0, 0x00, 0x20, 0, 14, 0, 0};

class ArtNetPage : public rt::FormsTest {
protected:
    // The temporary folder becomes current first, so relative names such as "r.sap" land there.
    // The endpoints are set before the window loads, and port 0 lets the system pick a free port,
    // so no test depends on a fixed one.
    void SetUp() override {
        old_ = fs::current_path();
        fs::current_path(folder_.Dir());
        win::ClearProfileCache();
        Reset_ArtNet();
        ArtNet_Set_Endpoint(io::Ipv4Loopback(), 0);
        Set_Sample_Receiver_Endpoint(io::Ipv4Loopback(), 0);
        net_ = std::make_unique<emu::EmulatedNetwork>(std::vector<emu::EmulatorConfig>{}, 0);
        ASSERT_TRUE(net_->Start());
        rt::SetCommandArgs({});
        net_->Run([&] {
            f.Load();
            return 0;
        });
        ASSERT_TRUE(sender_.Open(htonl(0x7F000002), 0));
        // Playback's port 6454 and broadcast address, aimed at a receiver of our own.
        ASSERT_TRUE(receiver_.Open(io::Ipv4Loopback(), 0));
        ArtNet_Set_Play_Target(receiver_.LocalEndpoint().port, io::Ipv4Loopback());
    }
    // Both threads end before the window goes, and the window before the network it was loaded
    // with. One test has unloaded the window already, so Unload can run twice.
    void TearDown() override {
        Reset_ArtNet_Playback();
        Reset_ArtNet();
        f.Unload();
        net_->Stop();
        Reset_Sample_Receiver_Endpoint();
        fs::current_path(old_);
        rt::FormsTest::TearDown();
    }
    io::Ipv4Endpoint Node() {
        // The thread binds port 0, so the real number exists only once the thread has run that
        // far. EXPECT is used because ASSERT cannot leave a function that returns a value.
        EXPECT_TRUE(emu::EmulatedLink::WaitFor([] { return ArtNet_Bound_Port() != 0; }));
        return {io::Ipv4Loopback(), ArtNet_Bound_Port()};
    }
    void Send(const std::vector<std::uint8_t>& d) {
        // Read before sending: a count taken afterwards could already include this datagram, and
        // the wait would not see it rise. After the wait a test can look at the results without a
        // delay of its own.
        const auto before = ArtNet_Datagrams_Handled();
        ASSERT_TRUE(sender_.SendTo(d.data(), d.size(), Node()));
        ASSERT_TRUE(emu::EmulatedLink::WaitFor([&] { return ArtNet_Datagrams_Handled() > before; }));
    }
    bool Replied() {
        // The timeout is 0, so this belongs after Send, which returns once the poll is handled.
        // Taking the reply off the socket also keeps it from being counted for the next poll.
        std::uint8_t b[300];
        return sender_.Receive(b, sizeof b, 0).status == io::ReceiveStatus::Datagram;
    }
    // The data of the next datagram playback sent the receiver ("" when none came in time).
    std::string Played(int timeout_ms = 5000) {
        char b[2000];
        const io::ReceiveResult r = receiver_.Receive(b, sizeof b, timeout_ms);
        if (r.status != io::ReceiveStatus::Datagram || r.length < 18) return {};
        return std::string(b + 18, r.length - 18);
    }
    // Waits until the playback thread sleeps towards `due` on the manual clock.
    bool Sleeping_Until(std::uint32_t due) {
        // Needed before the clock is advanced or a stop is tried: only then is the thread known to
        // be in the gap between two records, and not still on its way there.
        return emu::EmulatedLink::WaitFor([&] {
            for (const auto& s : net_->ticks().Sleepers())
                if (s.kind == Sleep_Kind::Pause && s.due == due) return true;
            return false;
        });
    }
    void ScanUniverses(std::initializer_list<int> ports) {
        f.CheckBox_ArtNetScan.SetChecked(true);
        for (int p : ports) Send(Dmx(p >> 8, p & 0xFF, 4));
        f.Timer_ArtNet_RecorderTimer();
    }

    testing_support::TempFolder folder_{"zellforn-artnet-page"};
    fs::path old_;
    std::unique_ptr<emu::EmulatedNetwork> net_;
    io::UdpSocket sender_;
    io::UdpSocket receiver_;
    TForm1 f;
};

// Universe 5 stays unchecked as the counterexample: its datagram is handled during the recording,
// but only the one for universe 261 may be counted and reach the file.
TEST_F(ArtNetPage, AScanFillsTheListsAndARecordingKeepsTheCheckedUniverse) {
    EXPECT_EQ(f.CheckBox_ArtNet_PollReply.Value(), rt::vbChecked);
    ScanUniverses({5, 261});
    EXPECT_TRUE(f.Timer_ArtNet_Recorder.Enabled());
    EXPECT_EQ(f.Label_ArtNet_Found.Caption(), "senders found: 1");
    ASSERT_EQ(f.ComboBox_ArtNet_Found_IP.ListCount(), 1);
    EXPECT_EQ(f.ComboBox_ArtNet_Found_IP.List(0), "1:127.0.0.2");
    EXPECT_EQ(f.ComboBox_ArtNet_Found_IP.ListIndex(), 0);
    ASSERT_EQ(f.CheckListBox_ArtNet_FoundUniverse.Count(), 2);
    EXPECT_EQ(f.CheckListBox_ArtNet_FoundUniverse.Item(1), "261");
    EXPECT_FALSE(f.CheckListBox_ArtNet_FoundUniverse.Checked(1));

    // Recording while the scan runs: the scan ends first, and a new thread owns the port.
    f.CheckListBox_ArtNet_FoundUniverse.SetChecked(1, true);
    f.Edit_ArtNet_DestIP.SetText("192.168.1.20");
    const std::string file = folder_.Path("show.sap");
    f.Edit_ArtNet_RecFileName.SetText(file);
    f.CheckBox_ArtNet_Record.SetChecked(true);
    EXPECT_EQ(f.CheckBox_ArtNetScan.Value(), rt::vbUnchecked);
    EXPECT_EQ(ArtNetMode, ArtNet_Recording);
    EXPECT_TRUE(f.Timer_ArtNet_Recorder.Enabled());
    Send(Dmx(1, 5, 512));
    Send(Dmx(0, 5, 512));
    f.Timer_ArtNet_RecorderTimer();
    EXPECT_EQ(f.Label_ArtNet_Recorder_Status.Caption(), "1 packets,    0.000 MB");
    f.CheckBox_ArtNet_Record.SetChecked(false);
    EXPECT_FALSE(f.Timer_ArtNet_Recorder.Enabled());
    EXPECT_FALSE(ArtNet_Thread_Running());

    const std::string bytes = testing_support::ReadFile(file);
    ASSERT_EQ(bytes.size(), 32u + 528u);
    EXPECT_EQ(bytes.substr(28, 4), std::string("\x7F\0\0\x02", 4));
    EXPECT_EQ(bytes.substr(36, 8), std::string("\xC0\xA8\x01\x14\x05\x01\x00\x02", 8));
}

TEST_F(ArtNetPage, AWriteThatFailsStopsTheRecordingKeepsWhatWasWrittenAndSaysSo) {
    ScanUniverses({5});
    f.CheckListBox_ArtNet_FoundUniverse.SetChecked(0, true);
    const std::string file = folder_.Path("full.sap");
    f.Edit_ArtNet_RecFileName.SetText(file);
    f.CheckBox_ArtNet_Record.SetChecked(true);
    ASSERT_EQ(ArtNetMode, ArtNet_Recording);
    {
        // Room for the header, one record of 512 channels and 100 bytes of the next.
        testing_support::FileSizeLimit full(32 + 528 + 100);
        if (!full.Ok()) GTEST_SKIP() << "no file size limit here";
        // The first record ends at byte 560. The second needs 528 bytes more but finds room for
        // 100, so the write breaks inside it.
        Send(Dmx(0, 5, 512));
        Send(Dmx(0, 5, 512));
        Send(Dmx(0, 5, 512)); // nothing more is tried
    }
    // The box comes from the timer handler and not from the recording thread, so its answer is
    // queued before the handler is called.
    rt::Dialogs::respond(rt::vbOK, "Writing failed: recording stopped, 1 packets kept.");
    f.Timer_ArtNet_RecorderTimer();
    EXPECT_EQ(f.Label_ArtNet_Recorder_Status.Caption(), "Writing failed: recording stopped, 1 packets kept");
    EXPECT_EQ(f.CheckBox_ArtNet_Record.Value(), rt::vbUnchecked);
    EXPECT_FALSE(ArtNet_Thread_Running());
    EXPECT_FALSE(f.Timer_ArtNet_Recorder.Enabled());
    EXPECT_EQ(ArtNetMode, ArtNet_Idle);
    EXPECT_EQ(rt::Dialogs::Shown().size(), 1u);

    const std::string bytes = testing_support::ReadFile(file);
    EXPECT_EQ(bytes.size(), 32u + 528u + 100u) << "what was written stays";
    const ArtNetFileSummary s = Read_ArtNet_File(file);
    EXPECT_EQ(s.records, 1u);
    EXPECT_EQ(s.status, ArtNetFileSummary::Status::Damaged) << "the record that failed is cut";
}

// The cases share one window and leave their controls as they are: the sender found in the second
// case is still listed in the third, and "Record DMX" stays checked after the loop. That is why
// the last part clears the sender list first.
TEST_F(ArtNetPage, ARecordingNeedsASourceAndAFileItCanWrite) {
    struct Case {
        bool scan, dmx;
        std::string file, message;
    } cases[] = {
        {false, false, "a.sap", "No ArtNet source selected."},
        {true, false, "no-such-folder/a.sap", "Cannot open file for writing."},
        {false, true, "", "Cannot open file for writing."},
    };
    for (const Case& c : cases) {
        if (c.scan) ScanUniverses({1});
        f.CheckBox_ArtNet_RecordDMX.SetChecked(c.dmx);
        f.Edit_ArtNet_RecFileName.SetText(c.file);
        rt::Dialogs::respond(rt::vbOK, c.message);
        f.CheckBox_ArtNet_Record.SetChecked(true);
        EXPECT_EQ(f.CheckBox_ArtNet_Record.Value(), rt::vbUnchecked) << c.message;
        EXPECT_FALSE(ArtNet_Thread_Running()) << c.message;
        EXPECT_FALSE(f.Timer_ArtNet_Recorder.Enabled()) << c.message;
    }
    EXPECT_FALSE(fs::exists(folder_.Path("a.sap")));

    // "Record DMX" alone records with no sender (address 0 in the header).
    f.ComboBox_ArtNet_Found_IP.Clear();
    f.Edit_ArtNet_RecFileName.SetText("dmx.sap");
    f.CheckBox_ArtNet_Record.SetChecked(true);
    EXPECT_TRUE(ArtNet_Thread_Running());
    f.CheckBox_ArtNet_Record.SetChecked(false);
    EXPECT_EQ(testing_support::ReadFile(folder_.Path("dmx.sap")).substr(28), std::string(4, '\0'));
}

// No universe is checked here: a listed sender is enough to start a recording, which then holds
// just its 32-byte header. Finding 9 as item 0 shows that universe 1 of the first scan is gone.
TEST_F(ArtNetPage, AScanStartedWhileRecordingEndsTheRecordingFirst) {
    ScanUniverses({1});
    f.Edit_ArtNet_RecFileName.SetText("r.sap");
    f.CheckBox_ArtNet_Record.SetChecked(true);
    ASSERT_EQ(ArtNetMode, ArtNet_Recording);
    f.CheckBox_ArtNetScan.SetChecked(true);
    EXPECT_EQ(f.CheckBox_ArtNet_Record.Value(), rt::vbUnchecked);
    EXPECT_EQ(ArtNetMode, ArtNet_Scanning);
    EXPECT_TRUE(ArtNet_Thread_Running());
    EXPECT_EQ(testing_support::ReadFile(folder_.Path("r.sap")).size(), 32u) << "closed";
    Send(Dmx(0, 9, 1));
    f.Timer_ArtNet_RecorderTimer();
    EXPECT_EQ(f.CheckListBox_ArtNet_FoundUniverse.Item(0), "9") << "a fresh table";
    // Scan off, on again: the new thread takes the port again.
    f.CheckBox_ArtNetScan.SetChecked(false);
    EXPECT_FALSE(ArtNet_Thread_Running());
    f.CheckBox_ArtNetScan.SetChecked(true);
    Send(kPoll);
    EXPECT_TRUE(Replied());
}

// The switch acts on the thread that is already running, without a new scan. A chosen name without
// an ending gets ".sap", and Cancel leaves the earlier name in place.
TEST_F(ArtNetPage, ThePollReplySwitchAndTheFileNameDialog) {
    f.CheckBox_ArtNetScan.SetChecked(true);
    f.CheckBox_ArtNet_PollReply.SetChecked(false);
    Send(kPoll);
    EXPECT_FALSE(Replied());
    f.CheckBox_ArtNet_PollReply.SetChecked(true);
    Send(kPoll);
    EXPECT_TRUE(Replied());

    rt::Dialogs::respond(rt::Answer::File(folder_.Path("take")), "Select name of ArtNet file to be stored");
    f.Button_ArtNet_RecSelNameClick();
    EXPECT_EQ(f.Edit_ArtNet_RecFileName.Text(), folder_.Path("take.sap"));
    rt::Dialogs::respond(rt::Answer::Cancel());
    f.Button_ArtNet_RecSelNameClick();
    EXPECT_EQ(f.Edit_ArtNet_RecFileName.Text(), folder_.Path("take.sap"));
}

// "Play" plays a recording to a receiver on loopback: the status follows it, the end of the
// file or a second click ends it, a damaged record ends it with a box, closing the window
// stops it.
TEST_F(ArtNetPage, PlaySendsTheRecordingAndTheEndOrASecondClickStopsIt) {
    // Two records 50 ms apart to 127.0.0.1, universe 261, as the recording's layout has them.
    const std::string header = std::string("Tivra_ArtNet_Player\0\1\0\0\0\0\0\0\0\x7F\0\0\x02", 32);
    const auto record = [](char time, char data) {
        return std::string(1, time) + std::string("\0\0\0\x7F\0\0\x01\x05\x01\x02\0\0\0\0\0", 15) + data + data;
    };
    const std::string show = header + record(10, 'a') + record(60, 'b');
    f.Edit_ArtNet_RecFileName.SetText(folder_.WriteFile("show.sap", show));
    // Read before the click, since the pauses run on this same clock. The first record goes out at
    // once although its time is 10, so the second, with time 60, is due 50 ms after the start.
    const std::uint32_t start = net_->ticks().Now_Ms();
    f.Button17Click();
    EXPECT_EQ(f.Button17.Caption(), "Stop");
    EXPECT_TRUE(f.Timer_ArtNet_Play.Enabled());
    EXPECT_EQ(Played(), "aa");
    ASSERT_TRUE(Sleeping_Until(start + 50));
    f.Timer_ArtNet_PlayTimer();
    // One record sent means 32 + 18 = 50 of the file's 68 bytes are used, which is 73.5% and shows
    // as 74%.
    EXPECT_EQ(f.Label_ArtNet_Recorder_Status.Caption(), "Playing: 1 records sent (74%)");
    net_->ticks().Advance(50);
    EXPECT_EQ(Played(), "bb");
    ASSERT_TRUE(emu::EmulatedLink::WaitFor([] { return ArtNet_Playback_Progress().state != ArtNet_Play_State::Playing; }));
    f.Timer_ArtNet_PlayTimer();
    EXPECT_EQ(f.Label_ArtNet_Recorder_Status.Caption(), "Playback finished: 2 records sent.");
    EXPECT_EQ(f.Button17.Caption(), "Play");
    EXPECT_FALSE(f.Timer_ArtNet_Play.Enabled());

    // Again, and a second click in the gap.
    const std::uint32_t again = net_->ticks().Now_Ms();
    f.Button17Click();
    EXPECT_EQ(Played(), "aa");
    ASSERT_TRUE(Sleeping_Until(again + 50));
    // Clicked while the thread sleeps in the gap. The stop has to end that sleep itself, because
    // the test does not advance the clock.
    f.Button17Click();
    EXPECT_EQ(f.Label_ArtNet_Recorder_Status.Caption(), "Playback stopped: 1 records sent.");
    EXPECT_EQ(f.Button17.Caption(), "Play");
    EXPECT_FALSE(f.Timer_ArtNet_Play.Enabled());
    EXPECT_EQ(Played(0), "");

    // A record cut short ends playback after the whole ones, with the check's message.
    f.Edit_ArtNet_RecFileName.SetText(folder_.WriteFile("cut.sap", header + record(10, 'c') + record(20, 'd').substr(0, 17)));
    f.Button17Click();
    EXPECT_EQ(Played(), "cc");
    // The clock is not advanced here: the second record, 17 bytes instead of 18, ends playback
    // before its 10 ms gap would have to pass.
    ASSERT_TRUE(emu::EmulatedLink::WaitFor([] { return ArtNet_Playback_Progress().state != ArtNet_Play_State::Playing; }));
    rt::Dialogs::respond(rt::vbOK, "ArtNet file damaged after 1 records.");
    f.Timer_ArtNet_PlayTimer();
    EXPECT_EQ(f.Label_ArtNet_Recorder_Status.Caption(), "Playback ended: 1 records sent.");
    EXPECT_EQ(f.Button17.Caption(), "Play");

    // Closing the window ends a playback.
    f.Edit_ArtNet_RecFileName.SetText(folder_.Path("show.sap"));
    f.Button17Click();
    EXPECT_EQ(Played(), "aa");
    f.Unload();
    EXPECT_FALSE(ArtNet_Playback_Started());
    EXPECT_EQ(Played(0), "");
}

// The second file has 34 bytes, enough for a whole header, so it is refused for its content and
// not for its length. Both boxes come from the click itself, before a playback starts, so no timer
// call is needed.
TEST_F(ArtNetPage, PlayTellsWhatIsWrongWithAFile) {
    f.Edit_ArtNet_RecFileName.SetText(folder_.Path("missing.sap"));
    rt::Dialogs::respond(rt::vbOK, "Cannot open file for reading.");
    f.Button17Click();
    f.Edit_ArtNet_RecFileName.SetText(folder_.WriteFile("other.sap", "not a recording at all, not at all"));
    rt::Dialogs::respond(rt::vbOK, "Not an ArtNet recording.");
    f.Button17Click();
    EXPECT_EQ(f.Button17.Caption(), "Play");
    EXPECT_FALSE(ArtNet_Playback_Started());
    EXPECT_FALSE(f.Timer_ArtNet_Play.Enabled());
}

} // namespace
