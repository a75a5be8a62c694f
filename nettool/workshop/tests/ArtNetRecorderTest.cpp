// The Art-Net thread over loopback: which polls it answers and the reply's bytes field by
// field, which ArtDmx datagrams it records and the records' bytes, the sender scan and its
// limits, the DMX input of an interface, and the port given back between runs.
#include "nettool/driver/NetDevice.h"
#include "nettool/emulator/EmulatedLink.h"
#include "nettool/workshop/ArtNetFile.h"
#include "nettool/workshop/ArtNetPackets.h"
#include "nettool/workshop/ArtNetRecorder.h"
#include "platform/io/UdpSocket.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/WholeFiles.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <cstring>
#include <map>
#include <memory>

using namespace zellforn;

namespace {

// The result is in network byte order, as the sockets and the sender table take it: Loop(2) is
// 127.0.0.2. Different last octets let one machine play several senders.
std::uint32_t Loop(int last) { return htonl(0x7F000000u | static_cast<std::uint32_t>(last)); }

// An ArtPoll with protocol version `version`.
std::vector<std::uint8_t> Poll(int version = 14, size_t length = 14) {
    // The OpCode 0x2000 stands low byte first at bytes 8 and 9, and the protocol version's low
    // byte at 11.
    std::vector<std::uint8_t> p = {'A', 'r', 't', '-', 'N', 'e', 't', 0, 0x00, 0x20, 0, static_cast<std::uint8_t>(version), 0, 0};
    // Cuts or zero-pads at the end, so a 13-byte poll still carries a correct ID, OpCode and
    // version and fails by its length alone.
    p.resize(length);
    return p;
}

// An ArtDmx for Net/SubUni whose length field says `claimed` and that carries `carried` bytes.
std::vector<std::uint8_t> Dmx(int net, int subuni, int claimed, int carried, std::uint8_t first = 1) {
    // The header takes 18 bytes, with the length high byte first in the last two. The claimed
    // length is written without regard to the bytes that follow, so a test can make the two
    // disagree.
    std::vector<std::uint8_t> p = {'A', 'r', 't', '-', 'N', 'e', 't', 0, 0x00, 0x50, 0, 14, 0, 0,
                                   static_cast<std::uint8_t>(subuni), static_cast<std::uint8_t>(net),
                                   static_cast<std::uint8_t>(claimed >> 8), static_cast<std::uint8_t>(claimed & 0xFF)};
    // The data counts up from `first` and wraps at 256: 512 bytes starting at 1 end with 512 cut
    // to a byte, which is 0.
    for (int i = 0; i < carried; ++i) p.push_back(static_cast<std::uint8_t>(first + i));
    return p;
}

// Runs the Art-Net thread on loopback with one socket per simulated sender. The recorder's mode,
// counters and flags are globals shared by the tests, so they are reset both before and after each
// one.
class ArtNetRecorder : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_ArtNet();
        // Port 0 lets the system choose a free port; Start() then asks which one it became.
        ArtNet_Set_Endpoint(io::Ipv4Loopback(), 0);
        ArtNet_Set_Error_Reporter([this](const std::string& t) { reported_ += t; });
    }
    void TearDown() override {
        Reset_ArtNet();
        // The reporter captures this fixture, so it has to be removed before the fixture is
        // destroyed.
        ArtNet_Set_Error_Reporter(nullptr);
    }
    void Start(int mode) {
        ArtNetMode = mode;
        Start_ArtNet_Thread();
        // The thread binds the port itself, some time after the start call. Without this wait
        // node_ could be given port 0 and the first datagram would go nowhere.
        ASSERT_TRUE(emu::EmulatedLink::WaitFor([] { return ArtNet_Bound_Port() != 0; }));
        node_ = {io::Ipv4Loopback(), ArtNet_Bound_Port()};
    }
    io::UdpSocket& From(int last) {
        // The first use of a number creates an empty entry, which is then opened on its own
        // loopback address. The socket is kept, because a reply comes back to the port the poll
        // was sent from.
        auto& s = senders_[last];
        if (!s) {
            s = std::make_unique<io::UdpSocket>();
            EXPECT_TRUE(s->Open(Loop(last), 0));
        }
        return *s;
    }
    // Sends and waits until the thread has handled the datagram.
    void Send(const std::vector<std::uint8_t>& d, int from = 2) {
        // Read before sending: the thread may handle the datagram before SendTo returns, and a
        // count taken afterwards would leave the wait below without anything to wait for.
        const auto before = ArtNet_Datagrams_Handled();
        ASSERT_TRUE(From(from).SendTo(d.data(), d.size(), node_));
        ASSERT_TRUE(emu::EmulatedLink::WaitFor([&] { return ArtNet_Datagrams_Handled() > before; }));
    }
    // What came back to a sender (nothing waiting: empty).
    std::vector<std::uint8_t> Reply(int at = 2) {
        std::vector<std::uint8_t> b(2000);
        // No waiting is needed here, since Send() returned after the datagram was handled. An
        // empty result therefore means that no reply was sent.
        const io::ReceiveResult r = From(at).Receive(b.data(), b.size(), 0);
        if (r.status != io::ReceiveStatus::Datagram) return {};
        EXPECT_EQ(r.from, node_);
        b.resize(r.length);
        return b;
    }
    // Recording: the sender 127.0.0.`last` with its port addresses, all flagged.
    void Record(int last, std::vector<std::uint16_t> ports) {
        // A scanning run comes first to fill the sender table, because the record flags refer to
        // its rows. Port address 261 is sent as Net 1, SubUni 5 (261 = 256 + 5).
        Start(ArtNet_Scanning);
        for (std::uint16_t p : ports) Send(Dmx(p >> 8, p & 0xFF, 1, 1), last);
        Stop_ArtNet_Thread();
        // Row 0 is the sender just scanned, the first one in the table; the flags follow the order
        // in which its port addresses arrived.
        ArtNet_Set_Record_Flags(0, std::vector<bool>(ports.size(), true));
        ASSERT_TRUE(ArtNet_Open_File(file_));
        // Has to be set before the header is written, which carries the sender's address in its
        // last four bytes. The destination goes into each record's header instead.
        ArtNetRecordedSender = Loop(last);
        ArtNetDestination = {192, 168, 1, 20};
        ArtNet_Write_Header();
        Start(ArtNet_Recording);
    }
    std::string Finish() {
        // The thread stops before the file closes, so no record is written to a closed file, and
        // the file closes before it is read, so buffered data is in it.
        Stop_ArtNet_Thread();
        ArtNet_Close_File();
        return testing_support::ReadFile(file_);
    }

    io::Ipv4Endpoint node_;
    std::map<int, std::unique_ptr<io::UdpSocket>> senders_;
    std::string reported_;
    testing_support::TempFolder folder_{"zellforn-artnet"};
    // Built from folder_, so it must stay declared after it.
    std::string file_ = folder_.Path("rec.sap");
};

// The reply laid out from the standard's field table, independently of the builder.
std::vector<std::uint8_t> ExpectedReply() {
    std::vector<std::uint8_t> r;
    auto put = [&](std::initializer_list<int> bytes) {
        for (int b : bytes) r.push_back(static_cast<std::uint8_t>(b));
    };
    auto text = [&](const char* s, size_t field) {
        const size_t start = r.size();
        for (const char* c = s; *c; ++c) r.push_back(static_cast<std::uint8_t>(*c));
        // Pads with zeros up to the field's width, counted from the field's own start.
        r.resize(start + field, 0);
    };
    text("Art-Net", 8);             // ID
    put({0x00, 0x21});              // OpCode 0x2100
    put({0, 0, 0, 0});              // IP address
    put({0x36, 0x19});              // Port 0x1936
    put({0, 0, 0, 0});              // VersInfo H/L, NetSwitch, SubSwitch
    put({0x00, 0xFF});              // Oem high, low
    put({0, 0});                    // Ubea, Status1
    put({0, 0});                    // EstaMan low, high
    text("Zellforn", 18);           // ShortName
    text("Zellforn ILDA Interface", 64);
    text("OK", 64);                 // NodeReport
    put({0, 1});                    // NumPorts
    put({0x80, 0x40, 0, 0});        // PortTypes
    put({0, 0x80, 0, 0});           // GoodInput
    put({0x80, 0, 0, 0});           // GoodOutput
    // The fields above end at byte 186, so 53 zero bytes fill the reply up to 239.
    r.resize(239, 0);               // SwIn … filler
    return r;
}

TEST_F(ArtNetRecorder, AnswersOnlyWellFormedVersion14PollsWhileTheReplyFlagIsSet) {
    Start(ArtNet_Scanning);
    Send(Poll(13));
    EXPECT_TRUE(Reply().empty()) << "version 13";
    Send(Poll(14, 13));
    EXPECT_TRUE(Reply().empty()) << "13 bytes";
    auto noNul = Poll();
    noNul[7] = ' ';
    Send(noNul);
    EXPECT_TRUE(Reply().empty()) << "ID without its NUL";

    Send(Poll(14));
    const auto reply = Reply();
    ASSERT_EQ(reply.size(), 239u);
    EXPECT_EQ(reply, ExpectedReply());
    EXPECT_TRUE(Reply().empty()) << "one reply per poll";

    // Changed while the thread runs: the flag takes effect at the next poll, without a restart.
    ArtNetPollReply = false;
    Send(Poll(14));
    EXPECT_TRUE(Reply().empty()) << "reply flag off";
    ArtNetPollReply = true;
    Send(Poll(14), 3);
    EXPECT_EQ(Reply(3).size(), 239u) << "to the poll's own source";
}

TEST_F(ArtNetRecorder, RecordsOnlyWholeDatagramsOfTheSendersFlaggedUniverses) {
    Record(2, {261, 7});
    // Replaces the flags that Record() set for both universes, while recording is already under
    // way.
    ArtNet_Set_Record_Flags(0, {true, false}); // 261 flagged, 7 not
    Send(Dmx(1, 5, 512, 512));                 // Net 1, SubUni 5
    Send(Dmx(1, 5, 512, 400));                 // claims more than it carries
    Send(Dmx(1, 5, 0, 10));
    // One byte more than the longest data accepted; 1440 bytes are recorded further down.
    Send(Dmx(1, 5, 1441, 1441));
    auto cut = Dmx(1, 5, 1, 1);
    // One byte short of the 18-byte header, so the length field itself is incomplete.
    cut.resize(17);
    Send(cut);
    Send(Dmx(0, 7, 10, 10));                   // not flagged
    Send(Dmx(1, 5, 10, 10), 3);                // another sender
    Send(Dmx(1, 5, 1440, 1440, 9));
    EXPECT_EQ(ArtNetPackets, 2u);
    EXPECT_EQ(ArtNetBytes, 512u + 1440u);
    const std::string file = Finish();

    // The file header, then two records of 16 header bytes each, with 512 and 1440 bytes of data.
    ASSERT_EQ(file.size(), 32u + 528u + 16u + 1440u);
    const std::string header("Tivra_ArtNet_Player\0\x01\0\0\0\0\0\0\0\x7F\0\0\x02", 32);
    EXPECT_EQ(file.substr(0, 32), header);
    const std::string r1 = file.substr(32, 528);
    // Starts at byte 4 because the clock before it differs from run to run. Port address and
    // length are low byte first here, unlike the length in ArtDmx: 512 is 00 02.
    EXPECT_EQ(r1.substr(4, 12), std::string("\xC0\xA8\x01\x14\x05\x01\x00\x02\0\0\0\0", 12)) << "dest, 261, 512";
    EXPECT_EQ(static_cast<std::uint8_t>(r1[16]), 1);
    EXPECT_EQ(static_cast<std::uint8_t>(r1[527]), static_cast<std::uint8_t>(512));
    const std::string r2 = file.substr(560);
    EXPECT_EQ(r2.substr(8, 4), std::string("\x05\x01\xA0\x05", 4)) << "261, 1440";
    EXPECT_EQ(static_cast<std::uint8_t>(r2[16]), 9);

    const ArtNetFileSummary s = Read_ArtNet_File(file_);
    EXPECT_EQ(s.status, ArtNetFileSummary::Status::Ok);
    EXPECT_EQ(s.records, 2u);
    EXPECT_EQ(s.data_bytes, 1952u);
    EXPECT_EQ(s.sender, (Ipv4Octets{127, 0, 0, 2}));
}

TEST_F(ArtNetRecorder, TheScanListsSixteenSendersOfSixteenPortAddressesAtMost) {
    Start(ArtNet_Scanning);
    // Port addresses 0 to 15 fill the row; the seventeenth, 16, is dropped.
    for (int p = 0; p < 17; ++p) Send(Dmx(0, p, 1, 1), 2);
    Send(Dmx(0, 3, 1, 1), 2); // listed once
    // Sixteen more senders after the first: 3 to 17 take rows 1 to 15, and 18 finds no row left.
    // Send() waits for each datagram, so the rows follow the sending order.
    for (int last = 3; last <= 18; ++last) Send(Dmx(2, 0, 1, 1), last);
    const ArtNetSenderTable t = ArtNet_Senders();
    ASSERT_EQ(t.count, 16);
    EXPECT_EQ(t.senders[0].address, Loop(2));
    EXPECT_EQ(t.senders[0].port_count, 16);
    EXPECT_EQ(t.senders[0].ports[15], 15);
    EXPECT_EQ(t.senders[15].address, Loop(17));
    EXPECT_EQ(t.senders[15].ports[0], 512);
    for (const ArtNetSender& s : t.senders) EXPECT_NE(s.address, Loop(18)) << "the 17th sender";
    // Polls and recording data change nothing in the table.
    Send(Poll());
    EXPECT_EQ(ArtNet_Senders().count, 16);
    EXPECT_EQ(ArtNetPackets, 0u);
}

TEST_F(ArtNetRecorder, TheInterfacesDmxInputIsRecordedWithoutItsStartCode) {
    auto device = std::make_unique<NetDevice>();
    // These two bytes turn up in the record as its port address, low byte first: 0x0105 is 261.
    device->NVMY_Data[38] = 0x05;
    device->NVMY_Data[39] = 0x01;
    ASSERT_TRUE(ArtNet_Open_File(file_));
    ArtNetDestination = {10, 0, 0, 1};
    ArtNet_Write_Header();
    // The thread reads the device through this plain pointer, so the device has to live until the
    // thread has stopped.
    ArtNetDmxSource = device.get();
    Start(ArtNet_Recording);
    {
        // Bytes and length change under one lock, so the thread cannot see the new length with old
        // bytes.
        std::lock_guard<std::mutex> lock(device->dmx_mutex);
        for (int i = 0; i < 4; ++i) device->dmx_in[static_cast<size_t>(i)] = static_cast<std::uint8_t>(0xA0 + i);
        // The length includes the start code 0xA0, so three data bytes are recorded.
        device->dmx_in_length = 4;
    }
    ASSERT_TRUE(emu::EmulatedLink::WaitFor([] { return ArtNetPackets == 1; }));
    // The thread sets the length back to 0 when it takes a frame, which keeps it from being
    // recorded again.
    EXPECT_EQ(device->dmx_in_length, 0);
    const std::string file = Finish();
    ASSERT_EQ(file.size(), 32u + 16u + 3u);
    EXPECT_EQ(file.substr(28, 4), std::string(4, '\0')) << "no sender";
    EXPECT_EQ(file.substr(36, 15), std::string("\x0A\0\0\x01\x05\x01\x03\0\0\0\0\0\xA1\xA2\xA3", 15));
}

TEST_F(ArtNetRecorder, EachRunGivesThePortBackAndABusyPortIsReported) {
    Start(ArtNet_Scanning);
    const std::uint16_t port = node_.port;
    Stop_ArtNet_Thread();
    EXPECT_FALSE(ArtNet_Thread_Running());
    // From here on the port is fixed, so the second run can bind only if the first one released
    // it.
    ArtNet_Set_Endpoint(io::Ipv4Loopback(), port);
    for (int run = 0; run < 2; ++run) {
        Start(ArtNet_Scanning);
        EXPECT_EQ(node_.port, port);
        Send(Poll());
        EXPECT_EQ(Reply().size(), 239u) << run;
        Stop_ArtNet_Thread();
    }

    io::UdpSocket holder;
    ASSERT_TRUE(holder.Open(io::Ipv4Loopback(), port));
    // Start() is not used here: it waits for a bound port, and this run gets none because the
    // holder has it. The thread ends by itself instead.
    ArtNetMode = ArtNet_Scanning;
    Start_ArtNet_Thread();
    ASSERT_TRUE(emu::EmulatedLink::WaitFor([] { return !ArtNet_Thread_Running(); }));
    // The reporter appends, so the exact match also shows that the earlier runs reported nothing.
    EXPECT_EQ(reported_, "Couldn't bind to ArtNet server port.");
}

TEST(ArtNetFile, AWalkStopsAtTheFirstDamagedRecord) {
    testing_support::TempFolder folder("zellforn-artnet-file");
    const auto header = ArtNet_File_Header({1, 2, 3, 4});
    const auto rec = ArtNet_Record_Header(5, {}, 1, 3);
    // 51 bytes: the 32-byte file header, a 16-byte record header and three data bytes, matching
    // the length given to it.
    std::string good;
    good.append(reinterpret_cast<const char*>(header.data()), header.size());
    good.append(reinterpret_cast<const char*>(rec.data()), rec.size());
    good.append("abc");
    struct Case {
        const char* name;
        std::string bytes;
        ArtNetFileSummary::Status status;
        std::uint32_t records;
    } cases[] = {
        {"whole", good, ArtNetFileSummary::Status::Ok, 1},
        {"header only", good.substr(0, 32), ArtNetFileSummary::Status::Ok, 0},
        {"data cut", good + good.substr(32, 18), ArtNetFileSummary::Status::Damaged, 1},
        {"record header cut", good + good.substr(32, 10), ArtNetFileSummary::Status::Damaged, 1},
        {"length 0", good + std::string(16, '\0'), ArtNetFileSummary::Status::Damaged, 1},
        {"other magic", "X" + good.substr(1), ArtNetFileSummary::Status::NotARecording, 0},
        {"version 2", good.substr(0, 20) + '\x02' + good.substr(21), ArtNetFileSummary::Status::NotARecording, 0},
        {"short header", good.substr(0, 20), ArtNetFileSummary::Status::NotARecording, 0},
    };
    // The cut cases append 18 of the record's 19 bytes, or 10 of its 16 header bytes, to a whole
    // recording. The record before the damage still counts, so they expect 1 and not 0.
    for (const Case& c : cases) {
        const std::string path = folder.WriteFile(std::string(c.name) + ".sap", c.bytes);
        const ArtNetFileSummary s = Read_ArtNet_File(path);
        EXPECT_EQ(s.status, c.status) << c.name;
        EXPECT_EQ(s.records, c.records) << c.name;
    }
    EXPECT_EQ(Read_ArtNet_File(folder.Path("missing.sap")).status, ArtNetFileSummary::Status::CannotOpen);
}

} // namespace
