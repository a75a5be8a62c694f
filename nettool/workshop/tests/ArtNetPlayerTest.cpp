// Playing a recording back to a receiver on loopback, on the manual clock: the datagrams'
// bytes field by field from the ArtDmx layout, their destinations, the recorded gaps (across
// the clock's wrap), a stop in the middle of a long gap, and a damaged record ending it.
#include "nettool/driver/TickSource.h"
#include "nettool/emulator/EmulatedLink.h"
#include "nettool/workshop/ArtNetPlayer.h"
#include "platform/io/UdpSocket.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <string>
#include <vector>

using namespace zellforn;

namespace {

using Bytes = std::vector<std::uint8_t>;

std::string Le32(std::uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
    return s;
}

// The recording's layout: "Tivra_ArtNet_Player" and NUL, version 1, reserved 0, the sender.
std::string File_Header() { return std::string("Tivra_ArtNet_Player\0", 20) + Le32(1) + Le32(0) + std::string("\x7F\0\0\x02", 4); }

// A record: clock, destination octets in order, port address and length (low byte first),
// reserved 0, the data.
std::string Record(std::uint32_t time, const std::string& destination, std::uint16_t port, const Bytes& data,
                   std::uint16_t length_field = 0) {
    const std::uint16_t length = length_field ? length_field : static_cast<std::uint16_t>(data.size());
    std::string r = Le32(time) + destination;
    r += static_cast<char>(port & 0xFF);
    r += static_cast<char>(port >> 8);
    r += static_cast<char>(length & 0xFF);
    r += static_cast<char>(length >> 8);
    r += Le32(0);
    r.append(data.begin(), data.end());
    return r;
}

// ArtDmx as the Art-Net layout has it: ID, OpCode 0x5000 low byte first, ProtVer 0/14,
// Sequence, Physical, SubUni, Net, Length high byte first, data.
Bytes ArtDmx(std::uint8_t sequence, std::uint8_t subuni, std::uint8_t net, const Bytes& data) {
    Bytes p = {'A', 'r', 't', '-', 'N', 'e', 't', 0, 0x00, 0x50, 0x00, 14, sequence, 0, subuni, net,
               static_cast<std::uint8_t>(data.size() >> 8), static_cast<std::uint8_t>(data.size() & 0xFF)};
    p.insert(p.end(), data.begin(), data.end());
    return p;
}

Bytes Data_Run(size_t n, std::uint8_t first) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(first + i * 7);
    return b;
}

const std::string kLoop("\x7F\0\0\x01", 4);
const std::string kNone(4, '\0');

class ArtNetPlayer : public ::testing::Test {
protected:
    void SetUp() override {
        Set_Tick_Source(&ticks_);
        ASSERT_TRUE(receiver_.Open(io::Ipv4Loopback(), 0));
        // Records without a destination go to the broadcast address: here, the receiver.
        ArtNet_Set_Play_Target(receiver_.LocalEndpoint().port, io::Ipv4Loopback());
    }
    void TearDown() override {
        Reset_ArtNet_Playback();
        Set_Tick_Source(nullptr);
    }
    Bytes Next(int timeout_ms = 5000) {
        Bytes b(2000);
        const io::ReceiveResult r = receiver_.Receive(b.data(), b.size(), timeout_ms);
        if (r.status != io::ReceiveStatus::Datagram) return {};
        b.resize(r.length);
        return b;
    }
    // Waits until the thread sleeps towards `due` on the manual clock.
    bool Sleeping_Until(std::uint32_t due) {
        return emu::EmulatedLink::WaitFor([&] {
            for (const auto& s : ticks_.Sleepers())
                if (s.kind == Sleep_Kind::Pause && s.due == due) return true;
            return false;
        });
    }
    bool Ended() {
        return emu::EmulatedLink::WaitFor([] { return ArtNet_Playback_Progress().state != ArtNet_Play_State::Playing; });
    }

    ManualTickSource ticks_{5000};
    io::UdpSocket receiver_;
    testing_support::TempFolder folder_{"zellforn-artnet-play"};
};

TEST_F(ArtNetPlayer, EveryRecordGoesToItsDestinationAsArtDmxWithTheRecordedGaps) {
    const Bytes a = Data_Run(4, 1), b = Data_Run(3, 0xA0), c = Data_Run(512, 9);
    // 40 ms apart across the clock's wrap, then 100 ms; port 261 twice, port 5 once (to 0.0.0.0).
    const std::string path = folder_.WriteFile("show.sap", File_Header() + Record(0xFFFFFFF0u, kLoop, 261, a) +
                                                               Record(0x18, kNone, 5, b) + Record(0x7C, kLoop, 261, c));
    ASSERT_EQ(Start_ArtNet_Playback(path), ArtNet_Play_Start::Playing);

    EXPECT_EQ(Next(), ArtDmx(1, 5, 1, a)) << "the first record at once";
    ASSERT_TRUE(Sleeping_Until(5040));
    EXPECT_EQ(ArtNet_Playback_Progress().records, 1u);
    EXPECT_EQ(ArtNet_Playback_Progress().position, 32u + 16 + 4);
    EXPECT_EQ(ArtNet_Playback_Progress().size, 32u + 20 + 19 + 528);
    ticks_.Advance(39);
    ASSERT_TRUE(Sleeping_Until(5040));
    EXPECT_TRUE(Next(0).empty()) << "not before its time";
    ticks_.Advance(1);
    EXPECT_EQ(Next(), ArtDmx(1, 5, 0, b)) << "0.0.0.0 goes to the broadcast address; each universe counts on its own";
    ASSERT_TRUE(Sleeping_Until(5140));
    ticks_.Advance(100);
    EXPECT_EQ(Next(), ArtDmx(2, 5, 1, c));
    ASSERT_TRUE(Ended());
    const ArtNetPlayProgress p = ArtNet_Playback_Progress();
    EXPECT_EQ(p.state, ArtNet_Play_State::Finished);
    EXPECT_EQ(p.records, 3u);
    EXPECT_EQ(p.send_failures, 0u);
    EXPECT_EQ(p.position, p.size);
    EXPECT_TRUE(Next(0).empty());
}

TEST_F(ArtNetPlayer, AStopEndsALongGapAtOnceAndADamagedRecordEndsPlayback) {
    const Bytes a = Data_Run(10, 3);
    // A minute between the two records: the stop does not wait for it.
    const std::string paused = folder_.WriteFile("paused.sap", File_Header() + Record(1000, kLoop, 0, a) + Record(61000, kLoop, 0, a));
    ASSERT_EQ(Start_ArtNet_Playback(paused), ArtNet_Play_Start::Playing);
    EXPECT_EQ(Next(), ArtDmx(1, 0, 0, a));
    ASSERT_TRUE(Sleeping_Until(5000 + 60000));
    Stop_ArtNet_Playback();
    EXPECT_FALSE(ArtNet_Playback_Started());
    EXPECT_EQ(ArtNet_Playback_Progress().state, ArtNet_Play_State::Stopped);
    EXPECT_EQ(ArtNet_Playback_Progress().records, 1u);
    EXPECT_TRUE(Next(0).empty());

    // The second record says 512 bytes and holds 100: the first is played, then it ends.
    const std::string cut = folder_.WriteFile("cut.sap", File_Header() + Record(1000, kLoop, 7, a) +
                                                             Record(1000, kLoop, 7, Data_Run(100, 1), 512));
    ASSERT_EQ(Start_ArtNet_Playback(cut), ArtNet_Play_Start::Playing);
    EXPECT_EQ(Next(), ArtDmx(1, 7, 0, a));
    ASSERT_TRUE(Ended());
    EXPECT_EQ(ArtNet_Playback_Progress().state, ArtNet_Play_State::Damaged);
    EXPECT_EQ(ArtNet_Playback_Progress().records, 1u);
    EXPECT_TRUE(Next(0).empty());

    EXPECT_EQ(Start_ArtNet_Playback(folder_.Path("missing.sap")), ArtNet_Play_Start::CannotOpen);
    EXPECT_EQ(Start_ArtNet_Playback(folder_.WriteFile("other.sap", std::string(40, 'x'))), ArtNet_Play_Start::NotARecording);
    EXPECT_FALSE(ArtNet_Playback_Started());
}

// Port 0 takes no datagram: each record is counted as played and not sent, and playback goes on.
TEST_F(ArtNetPlayer, RecordsThatCannotBeSentAreCountedAndPlaybackGoesOn) {
    ArtNet_Set_Play_Target(0, io::Ipv4Loopback());
    const Bytes a = Data_Run(2, 1);
    const std::string path = folder_.WriteFile("lost.sap", File_Header() + Record(1, kLoop, 1, a) + Record(1, kNone, 1, a));
    ASSERT_EQ(Start_ArtNet_Playback(path), ArtNet_Play_Start::Playing);
    ASSERT_TRUE(Ended());
    const ArtNetPlayProgress p = ArtNet_Playback_Progress();
    EXPECT_EQ(p.state, ArtNet_Play_State::Finished);
    EXPECT_EQ(p.records, 2u);
    EXPECT_EQ(p.send_failures, 2u);
}

TEST(ArtNetPlayAddress, ARecordsDestinationOrTheLimitedBroadcast) {
    struct Case {
        Ipv4Octets destination;
        const char* address;
    } cases[] = {
        {{192, 168, 1, 20}, "192.168.1.20"},
        {{2, 0, 0, 1}, "2.0.0.1"},
        {{0, 0, 0, 0}, "255.255.255.255"},
    };
    for (const Case& c : cases) EXPECT_EQ(io::FormatIpv4(ArtNet_Play_Address(c.destination)), c.address);
}

} // namespace
