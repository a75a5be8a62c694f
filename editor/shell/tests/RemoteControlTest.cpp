// The UDP remote control over loopback: datagrams into the single-frame procedures, every
// field checked first, refusals shown only while output is off, senders off the allow-list
// ignored, datagrams during a frame carried out in between, and binding as the settings say.
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/playback/tests/PlayLoopTestSupport.h"
#include "editor/shell/RemoteControl.h"
#include "platform/vb/Cp1252Literal.h"

#include <gtest/gtest.h>

#include <algorithm>

using vb::literals::operator""_cp;

namespace {

using Bytes = std::vector<std::uint8_t>;
using dac::Family;
using playbacktest::kAn;
using playbacktest::kAus;

// Drives the UDP remote control with real datagrams over loopback and judges it from outside: by
// the output caption, the simulated device's frame counter, the dialogs shown and the debug log.
// SetUp picks a free port and writes it to the settings, so a test can change further settings
// before it calls FernsteuerungStarten, which binds the socket. A datagram is then sent with
// Senden and taken by the message pump, or by a frame that is still waiting for the device.
// TearDown ends the remote control before the base fixture goes down.
class RemoteControl : public playbacktest::PlayLoopTest {
protected:
    void SetUp() override {
        PlayLoopTest::SetUp();
        StartCoreServices();
        MessageTable.Set(Sprache, 1192, "Meldung");
        Figur(1, 3);
        Figur(2, 3);
        frmHaupt.lstFiguren.AddItem("Figur 2"); // entries 0, 1, 2
        for (long s = 0; s <= 15; ++s) SideRouting(0, s) = true;
        Geraet(Family::Tivra, DeviceKind::Tivra, {0});
        // A free port of this machine stands in for 10101, which may be taken here.
        io::UdpSocket probe;
        // Port 0 lets the system choose a free port, and LocalEndpoint then tells which one it
        // was.
        ASSERT_TRUE(probe.Open(io::Ipv4Loopback(), 0));
        port = probe.LocalEndpoint().port;
        // The probe must let go of the port here, because FernsteuerungStarten binds the same
        // number later.
        probe.Close();
        INI_Schreiben_Lesen::IniWriteString("Fernsteuerung", "Port", std::to_string(port));
        ASSERT_TRUE(tx.Open(io::Ipv4Loopback(), 0));
    }
    void TearDown() override {
        FernsteuerungBeenden();
        PlayLoopTest::TearDown();
    }
    // Leaves the datagram waiting in the socket. The timer callbacks use this form, so that the
    // frame running at that moment has to pick it up itself.
    void Senden(const Bytes& b, io::UdpSocket& von) {
        ASSERT_TRUE(von.SendTo(b.data(), b.size(), {io::Ipv4Loopback(), port}));
    }
    // Sends one datagram and lets the window thread take it.
    void Senden(const Bytes& b) {
        // DoEvents returns after the command has been carried out, including all scans of a frame,
        // so callers can compare counters directly afterwards.
        Senden(b, tx);
        rt::DoEvents();
    }
    static std::string LetzteMeldung() {
        const auto& shown = rt::Dialogs::Shown();
        return shown.empty() ? std::string() : shown.back().text;
    }
    // Debug-log lines holding `text` (closes the log).
    int LogZeilen(const std::string& text) {
        // Counts matching lines, not matches within a line. Since the log is closed by this, it is
        // asked at the end of a test.
        int n = 0;
        for (const auto& z : DebugLogLines()) n += z.find(text) != std::string::npos;
        return n;
    }
    // A running total that goes on counting when older frames are no longer kept, so tests work
    // with differences of it.
    static int TivraFrames() { return static_cast<int>(dac::sim::State(Family::Tivra, 0).framesWritten); }

    uint16_t port = 0;
    io::UdpSocket tx;
};

TEST_F(RemoteControl, OnOffAndOneFrameScannedThreeTimes) {
    ASSERT_TRUE(FernsteuerungStarten());
    Senden({0x01});
    EXPECT_TRUE(Beschriftet(kAn));
    dac::sim::ClearCalls();
    // Taken after switching on, so that whatever the switch-on itself wrote does not count.
    const int vorher = TivraFrames();
    // Track 5, figure 2, frame 2 (big-endian), three scans.
    Senden({0x03, 0x05, 0x02, 0x00, 0x00, 0x00, 0x02, 0x03});
    ASSERT_EQ(TivraFrames() - vorher, 8) << "three scans with their blanks, then the empty pass";
    const auto st = dac::sim::State(Family::Tivra, 0);
    // The last 8 writes: indexes 0, 2 and 4 are the scans, 1, 3 and 5 their one-point blanks, 6 is
    // the empty pass and 7 its blank.
    const std::vector<dac::sim::Frame> frames(st.frames.end() - 8, st.frames.end());
    for (int i = 0; i < 6; i += 2) {
        EXPECT_EQ(frames[i].bytes, frames[0].bytes);
        EXPECT_EQ(frames[i + 1].points, 1);
    }
    // Frame 2 of the test figures has 4 points; the device frame holds at least those.
    EXPECT_GE(frames[0].points, 4);
    EXPECT_NE(frames[6].bytes, frames[0].bytes);
    // Extra bytes behind the switch-off command do not make it invalid.
    Senden({0x02, 0xFF, 0xFF});
    EXPECT_TRUE(Beschriftet(kAus));
    EXPECT_FALSE(LaserAn);
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

TEST_F(RemoteControl, RefusedDatagramsShowTheirTextAndChangeNothing) {
    ASSERT_TRUE(FernsteuerungStarten());
    const struct {
        Bytes datagram;
        std::string text;
    } faelle[] = {
        {{0x00}, "Meldung : UDP Fernsteuerung: erstes Byte war Hex: 0"},
        {{0x04}, "Meldung : UDP Fernsteuerung: erstes Byte war Hex: 4"},
        {{0xFF, 0x01}, "Meldung : UDP Fernsteuerung: erstes Byte war Hex: FF"},
        {{0x03, 0x00, 0x01, 0x00, 0x00, 0x00}, "Meldung : UDP Fernsteuerung: Frameauswahl: weniger als 8 Bytes empfangen"},
        {{0x03, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}, "Meldung : UDP Fernsteuerung: Figurnummer zu hoch: 3"},
        {{0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}, std::string("Meldung : UDP Fernsteuerung: bitte Scancount (byte 8) > 0 wählen!"_cp)},
        {{0x03, 0x30, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01}, "Meldung : UDP Fernsteuerung: Spurnummer zu hoch: 48"},
        {{0x03, 0x00, 0x01, 0x80, 0x00, 0x00, 0x00, 0x01}, "Meldung : UDP Fernsteuerung: Framenummer zu hoch: 2147483648"},
        {{}, "Meldung : UDP Fernsteuerung: leeres Datagramm empfangen"},
    };
    // The rows sit just past the limits: list entries are 0 to 2, so figure 3 is refused; 0x30 is
    // track 48 where 47 is the last; 0x80000000 must be reported as 2147483648, which a signed
    // reading would turn negative.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        dac::sim::ClearCalls();
        // The answer has to be registered before sending, because the box opens while Senden is
        // still pumping messages.
        rt::Dialogs::respond(rt::vbOK, f.text);
        // Shown keeps the boxes of the earlier rows too, hence the comparison with the count
        // before.
        const std::size_t gezeigt = rt::Dialogs::Shown().size();
        Senden(f.datagram);
        ASSERT_EQ(rt::Dialogs::Shown().size(), gezeigt + 1);
        EXPECT_EQ(LetzteMeldung(), f.text);
        EXPECT_TRUE(Namen(Family::Tivra).empty());
        EXPECT_TRUE(Beschriftet(kAus));
        // Even where track and figure were valid and just the scan count was wrong, the track must
        // not have been given its figure.
        for (long t = 0; t <= 47; ++t) EXPECT_EQ(Tracks(t).Figur, -1);
    }
}

TEST_F(RemoteControl, WhileOutputIsOnARefusalIsOnlyLogged) {
    ASSERT_TRUE(FernsteuerungStarten());
    Senden({0x01});
    ASSERT_TRUE(Beschriftet(kAn));
    // Switching on calls the device as well; clearing here leaves just the calls the two refused
    // datagrams might cause.
    dac::sim::ClearCalls();
    Senden({0x04});
    Senden({0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00});
    // No box (an unanswered one would fail the test), nothing sent, output still on.
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
    EXPECT_TRUE(Namen(Family::Tivra).empty());
    EXPECT_TRUE(Beschriftet(kAn));
    EXPECT_EQ(LogZeilen("Meldung : UDP Fernsteuerung: erstes Byte war Hex: 4"), 1);
    EXPECT_EQ(LogZeilen("Meldung : UDP Fernsteuerung: bitte Scancount (byte 8) > 0"), 1);
}

TEST_F(RemoteControl, SendersOffTheListAreIgnored) {
    INI_Schreiben_Lesen::IniWriteString("Fernsteuerung", "Absender", "127.0.0.1");
    ASSERT_TRUE(FernsteuerungStarten());
    io::UdpSocket fremd;
    // The address is held in network byte order, so on a little-endian machine the bytes 7F 00 00
    // 02 read as 0x0200007F.
    ASSERT_TRUE(fremd.Open(0x0200007F /* 127.0.0.2 */, 0));
    Senden({0x01}, fremd);
    // An invalid command from a sender off the list must not raise the refusal box either.
    Senden({0x04}, fremd);
    rt::DoEvents();
    EXPECT_TRUE(Beschriftet(kAus));
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
    // The listed sender still gets through afterwards, so ignoring a datagram does not stop the
    // reception.
    Senden({0x01});
    EXPECT_TRUE(Beschriftet(kAn));
    EXPECT_EQ(LogZeilen("datagram from 127.0.0.2 ignored"), 2);
}

// The device frames (not the one-point blanks) written since the device had written `ab`.
std::vector<std::vector<uint8_t>> Bilder(int ab) {
    const auto st = dac::sim::State(Family::Tivra, 0);
    // Running number of the oldest frame still kept. With 70 written and 64 kept it is 6, so frame
    // number n lies at index n - 6.
    const int erster = static_cast<int>(st.framesWritten) - static_cast<int>(st.frames.size());
    EXPECT_LE(erster, ab) << "frames were dropped before they could be looked at";
    std::vector<std::vector<uint8_t>> out;
    for (int i = std::max(ab, erster); i < static_cast<int>(st.framesWritten); ++i)
        if (st.frames[static_cast<std::size_t>(i - erster)].points > 1) out.push_back(st.frames[static_cast<std::size_t>(i - erster)].bytes);
    return out;
}

TEST_F(RemoteControl, ADatagramArrivingDuringAFrameIsCarriedOutInBetween) {
    ASSERT_TRUE(FernsteuerungStarten());
    Senden({0x01});
    ASSERT_TRUE(Beschriftet(kAn));
    // Raised so that the frames of one step are all still there when Bilder looks at them.
    dac::sim::SetKeepFrames(64);
    // What the two frames look like on their own: frame 0 of figure 1, frame 2 of figure 2.
    int ab = TivraFrames();
    Senden({0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01});
    const auto a = Bilder(ab).front();
    ab = TivraFrames();
    Senden({0x03, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x01});
    const auto b = Bilder(ab).front();
    // Precondition for the counts below: with equal pictures the two frames could not be told
    // apart.
    ASSERT_NE(a, b);

    // Figure 1 twice; the device is busy, and while the frame waits for it figure 2 comes in.
    ab = TivraFrames();
    dac::sim::SetNeverReady(Family::Tivra, 0, true);
    harness.At(600, [&] {
        // Ready again first, then the datagram: the waiting frame finds both when it looks next,
        // and the newcomer has to go ahead of it. The expected order is b, a, a.
        dac::sim::SetNeverReady(Family::Tivra, 0, false);
        Senden({0x03, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x01}, tx);
    });
    Senden({0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x02});
    const auto bilder = Bilder(ab);
    const auto erstesA = std::find(bilder.begin(), bilder.end(), a);
    EXPECT_EQ(std::count(bilder.begin(), bilder.end(), b), 1) << "the second frame was played";
    EXPECT_EQ(std::count(bilder.begin(), bilder.end(), a), 2) << "the first one played both its scans after it";
    EXPECT_LT(std::find(bilder.begin(), bilder.end(), b), erstesA) << "in between, while the first one waited";
    EXPECT_TRUE(Beschriftet(kAn));
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
    EXPECT_EQ(LogZeilen("dropped"), 0);
}

TEST_F(RemoteControl, AFloodDuringAFrameNestsAFewLevelsQueuesTheRestAndDropsOnlyBeyondTheQueue) {
    ASSERT_TRUE(FernsteuerungStarten());
    Senden({0x01});
    ASSERT_TRUE(Beschriftet(kAn));
    const int vorher = TivraFrames();
    dac::sim::SetNeverReady(Family::Tivra, 0, true);
    // 30 frames arrive while the device is busy: three nest below the waiting frame, 16
    // wait their turn, the other 11 find the queue full.
    harness.At(600, [&] {
        // The frame number runs through 0, 1, 2, so each datagram is a valid command and none is
        // lost to a refusal.
        for (int i = 0; i < 30; ++i) Senden({0x03, 0x00, 0x02, 0x00, 0x00, 0x00, static_cast<uint8_t>(i % 3), 0x01}, tx);
    });
    harness.At(3000, [&] { dac::sim::SetNeverReady(Family::Tivra, 0, false); });
    Senden({0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01});
    // 20 frames, each with its blank, its empty pass and that one's blank.
    EXPECT_EQ(TivraFrames() - vorher, 20 * 4);
    EXPECT_EQ(LogZeilen("dropped: 16 commands are already waiting"), 11);
    EXPECT_TRUE(Beschriftet(kAn));
}

TEST_F(RemoteControl, SwitchingOffDuringAFrameEndsItsReadinessWait) {
    ASSERT_TRUE(FernsteuerungStarten());
    Senden({0x01});
    ASSERT_TRUE(Beschriftet(kAn));
    dac::sim::SetNeverReady(Family::Tivra, 0, true);
    const int vorher = TivraFrames();
    // The device stays unready for the whole test, so nothing but this switch-off can end the wait
    // early.
    harness.At(1500, [&] { Senden({0x02}, tx); });
    const double t0 = harness.NowMs();
    Senden({0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x05});
    EXPECT_LT(harness.NowMs() - t0, 3000) << "the switch-off ended the readiness wait";
    EXPECT_TRUE(Beschriftet(kAus));
    EXPECT_FALSE(LaserAn);
    // Not even a blank may follow, and the remaining scans of the five are given up.
    EXPECT_EQ(TivraFrames(), vorher) << "nothing was sent once output was off";
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

TEST_F(RemoteControl, BindsTheConfiguredAddressAndATakenPortLeavesItOffSilently) {
    // Only 127.0.0.1 by default: a datagram to another loopback address finds no socket.
    ASSERT_TRUE(FernsteuerungStarten());
    EXPECT_EQ(frmHaupt.Winsock_UDPFernsteuerung.LocalPort(), port);
    const Bytes an{0x01};
    // Sent directly, because Senden aims at 127.0.0.1.
    ASSERT_TRUE(tx.SendTo(an.data(), an.size(), {0x0200007F, port}));
    rt::DoEvents();
    EXPECT_TRUE(Beschriftet(kAus));
    // Frees the port, so that the foreign socket below can occupy it.
    FernsteuerungBeenden();

    io::UdpSocket besetzt;
    ASSERT_TRUE(besetzt.Open(io::Ipv4Loopback(), port));
    EXPECT_FALSE(FernsteuerungStarten());
    EXPECT_EQ(frmHaupt.Winsock_UDPFernsteuerung.State(), rt::sckClosed);
    EXPECT_TRUE(rt::Dialogs::Shown().empty());

    INI_Schreiben_Lesen::IniWriteString("Fernsteuerung", "Adresse", "0.0.0.0; rm -rf");
    EXPECT_FALSE(FernsteuerungStarten());
}

TEST_F(RemoteControl, TheDefaultPortIs10101) {
    // Removes the port SetUp wrote, so the start has to fall back on the built-in one.
    INI_Schreiben_Lesen::IniDeleteSection("Fernsteuerung");
    io::UdpSocket besetzt;
    // The test holds the port itself, so the failing start shows which port was tried.
    if (!besetzt.Open(io::Ipv4Loopback(), kFernsteuerungPort)) GTEST_SKIP() << "10101 is in use on this machine";
    EXPECT_FALSE(FernsteuerungStarten()) << "port in use: no remote control, no message";
    besetzt.Close();
}

TEST(RemoteControlSenders, AllowListEntries) {
    // Comma, semicolon and blanks all separate entries. "bad" and the prefix length 33 are passed
    // over without spoiling the rest, which leaves three.
    const auto liste = FernsteuerungsAbsenderLesen("127.0.0.0/8, 192.168.1.20 ;10.1.0.0/16 bad 1.2.3.4/33");
    ASSERT_EQ(liste.size(), 3u);
    uint32_t a = 0;
    for (const auto& [text, erlaubt] : std::vector<std::pair<std::string, bool>>{
             {"127.0.0.1", true}, {"127.255.1.2", true}, {"192.168.1.20", true}, {"192.168.1.21", false},
             {"10.1.200.3", true}, {"10.2.0.1", false}, {"0.0.0.0", false}}) {
        ASSERT_TRUE(io::ParseIpv4(text, a));
        EXPECT_EQ(FernsteuerungsAbsenderErlaubt(liste, a), erlaubt) << text;
    }
    EXPECT_TRUE(FernsteuerungsAbsenderLesen("").empty());
}

} // namespace
