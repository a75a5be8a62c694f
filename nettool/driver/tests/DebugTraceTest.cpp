// The driver's call trace: "netdbg.ini" in the current folder turns it on; records go to a
// file and to a UDP listener on 127.0.0.1, built byte for byte from the record layout.
#include "nettool/driver/DebugTrace.h"
#include "nettool/driver/DeviceRequests.h"
#include "nettool/driver/FrameOperations.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/driver/WireFormat.h"
#include "nettool/emulator/EmulatedLink.h"
#include "platform/io/UdpSocket.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

using namespace zellforn;
namespace fs = std::filesystem;

namespace {

// Trace_Setup looks for "netdbg.ini" in the current folder, so the tests each run inside a fresh
// temporary folder and a hand-stepped clock supplies the time stamps. The folder, the tick source
// and the trace state are process-wide, which is why TearDown has to put them back.
class DebugTrace : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "netdbg-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the pattern must be a writable string and folder_
        // can be taken from it only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        previous_ = fs::current_path();
        fs::current_path(folder_);
        Set_Tick_Source(&ticks_);
    }
    void TearDown() override {
        // The order matters: the ini file must be gone while the test folder is still current, or
        // the next Trace_Setup would find it and leave tracing on for later tests.
        fs::remove(folder_ / "netdbg.ini");
        Trace_Setup(); // no file: tracing off again
        // ticks_ is destroyed with the fixture, so the global tick source must stop pointing at it
        // first.
        Set_Tick_Source(nullptr);
        fs::current_path(previous_);
        fs::remove_all(folder_);
    }
    // Binary mode keeps each \r\n as written. The stream is a temporary, so the file is closed
    // before the caller reaches Trace_Setup, and a second call replaces the earlier settings.
    void Ini(const std::string& text) { std::ofstream(folder_ / "netdbg.ini", std::ios::binary) << "[Global]\r\n" << text; }
    std::vector<uint8_t> File(const char* name) {
        std::ifstream in(folder_ / name, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    // Lays words out low byte first, as the records hold them: 5000 is 0x1388 and becomes 88 13 00
    // 00.
    static std::vector<uint8_t> Le(std::initializer_list<uint32_t> words) {
        std::vector<uint8_t> out;
        for (uint32_t w : words)
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(w >> (8 * i)));
        return out;
    }

    fs::path folder_, previous_;
    ManualTickSource ticks_{5000};
};

TEST_F(DebugTrace, WithoutNetdbgIniNothingIsWritten) {
    EXPECT_EQ(Trace_Setup(), 1);
    const uint8_t data[3] = {1, 2, 3};
    Trace_Event(Trace_Send_Dmx, 1, 0, 0, 0, 0, data, 3);
    EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(DebugTrace, FileOnlyRecordsCarryTheHeaderAndSequenceZero) {
    Ini("FN=trace.bin\r\n");
    ASSERT_EQ(Trace_Setup(), 0);
    Trace_Event(Trace_Stop_Frame, 3, 0, 0, 0, 1, nullptr, 0);
    // 5000 + 0x101 is 0x1489, so both low bytes of the time stamp change between the first and
    // second records.
    ticks_.Advance(0x101);
    const uint8_t dmx[3] = {0xA1, 0xB2, 0xC3};
    Trace_Event(Trace_Send_Dmx, 2, 0, 0, 0, 0, dmx, 3);
    Trace_Event(Trace_Buffer_Status, 2, 1000, 0x1234, 7, 0, nullptr, 0);
    // format, time, sequence, code, handle, value 1-3, result, data length, data
    std::vector<uint8_t> want = {0x01, 0, 0, 0, 0x88, 0x13, 0, 0, 0, 0, 0, 0, 11, 0, 0, 0, 3, 0, 0, 0,
                                 0,    0, 0, 0, 0,    0,    0, 0, 0, 0, 0, 0, 1,  0, 0, 0, 0, 0, 0, 0};
    // Ten words make the 40-byte header; the last one counts the data bytes that follow. The
    // sequence stays 0 in all three records because nothing is queued for the network.
    const auto dmx_record = Le({1, 5000 + 0x101, 0, 15, 2, 0, 0, 0, 0, 3});
    want.insert(want.end(), dmx_record.begin(), dmx_record.end());
    want.insert(want.end(), {0xA1, 0xB2, 0xC3});
    const auto status_record = Le({1, 5000 + 0x101, 0, 12, 2, 1000, 0x1234, 7, 0, 0});
    want.insert(want.end(), status_record.begin(), status_record.end());
    EXPECT_EQ(File("trace.bin"), want);

    // A second process appends to the file.
    ASSERT_EQ(Trace_Setup(), 0);
    Trace_Event(Trace_Init, 0, 0, 0, 0, 0, nullptr, 0);
    EXPECT_EQ(File("trace.bin").size(), want.size() + 40);
}

TEST_F(DebugTrace, PortOfLettersLeavesNetworkTracingOff) {
    io::UdpSocket listener;
    // Port 0 lets the system pick a free port, which LocalEndpoint reports for the ini text
    // further down.
    ASSERT_TRUE(listener.Open(io::Ipv4Loopback(), 0));
    Ini("FN=t.bin\r\nIP=127.0.0.1\r\nPO=abc\r\n");
    ASSERT_EQ(Trace_Setup(), 0);
    Trace_Event(Trace_Init, 0, 0, 0, 0, 0, nullptr, 0);
    EXPECT_EQ(File("t.bin").size(), 40u);
    EXPECT_FALSE(listener.WaitReadable(0)) << "the send would have been queued on loopback before Trace_Event returned";

    // The old file has to go, so that its absence later shows that settings without FN write no
    // file.
    fs::remove(folder_ / "t.bin");
    Ini("IP=127.0.0.1\r\nPO=" + std::to_string(listener.LocalEndpoint().port) + "\r\n");
    ASSERT_EQ(Trace_Setup(), 0);
    Trace_Event(Trace_Init, 0, 0, 0, 0, 0, nullptr, 0);
    Trace_Event(Trace_Close, 4, 2, 0, 0, 1, nullptr, 0);
    EXPECT_FALSE(fs::exists(folder_ / "t.bin"));
    std::vector<uint8_t> buffer(100);
    for (uint32_t sequence : {0u, 1u}) {
        const io::ReceiveResult r = listener.Receive(buffer.data(), buffer.size(), 5000);
        ASSERT_EQ(r.status, io::ReceiveStatus::Datagram);
        ASSERT_EQ(r.length, 40u);
        // Offset 8 is the third header word, the sequence. It starts at 0 after this setup and
        // rises by one for each record sent.
        EXPECT_EQ(Get32(buffer.data() + 8), sequence) << "records queued for the network count";
    }
}

TEST_F(DebugTrace, TenThousandPointFrameGoesWholeToTheFileAndCutToOneDatagram) {
    Set_Tick_Source(nullptr);
    Set_Protocol_Constants(Default_Protocol_Constants());
    emu::EmulatedLink link;
    ASSERT_TRUE(link.Start());
    ASSERT_EQ(link.Run([] { return Read_Device_Info(0, 0); }), 0);
    NetDevice& d = link.record();
    d.link_ok = 1;
    d.max_scan_rate = 655350;
    // Ties handle 1, the one passed to ZF_Send_Frame below, to slot 0; the slot handles are
    // rebuilt from the table after the change.
    HandleTable[0] = 1;
    Rebuild_Slot_Handles();

    io::UdpSocket listener;
    ASSERT_TRUE(listener.Open(io::Ipv4Loopback(), 0));
    Ini("FN=frames.bin\r\nIP=127.0.0.1\r\nPO=" + std::to_string(listener.LocalEndpoint().port) + "\r\n");
    ASSERT_EQ(Trace_Setup(), 0);

    std::vector<NetPoint> points(10000);
    // The value wraps at 65536: point 9999 gets 69993 - 65536 = 4457. The varied pattern would
    // reveal shifted or repeated points.
    for (size_t i = 0; i < points.size(); ++i) points[i].x = static_cast<uint16_t>(i * 7);
    EXPECT_EQ(ZF_Send_Frame(1, points.data(), 10000, 30000, 0), 10000u);
    d.mode_marker = kBootloaderMarker;
    EXPECT_EQ(ZF_Send_Frame(1, points.data(), 3, 30000, 0), 0u) << "nothing queued, still traced";
    d.mode_marker = kApplicationMarker;
    EXPECT_EQ(ZF_Send_Frame(1, points.data(), 0, 30000, 0), 0u) << "no points: no record";

    const auto file = File("frames.bin");
    // A point takes 20 bytes, so the records are 40 + 10000 * 20 = 200040 and 40 + 3 * 20 = 100
    // bytes; the call without points adds nothing.
    ASSERT_EQ(file.size(), 200040u + 40u + 60u);
    const auto head = Le({1, link.ticks().Now_Ms(), 0, 10, 1, 10000, 30000, 0, 10000, 200000});
    EXPECT_TRUE(std::equal(head.begin(), head.end(), file.begin()));
    EXPECT_TRUE(std::equal(file.begin() + 40, file.begin() + 200040, reinterpret_cast<const uint8_t*>(points.data())));
    // The second record starts at 200040; its result is word 8 (offset 32) and its sequence word 2
    // (offset 8).
    EXPECT_EQ(Get32(file.data() + 200040 + 32), 0u) << "the bootloader's result";
    EXPECT_EQ(Get32(file.data() + 200040 + 8), 1u);
    // No value shared with the device firmware appears in a record.
    const ProtocolConstants c = Protocol_Constants();
    std::vector<uint32_t> secrets(c.packet_key.begin(), c.packet_key.end());
    secrets.insert(secrets.end(), c.stream_seed.begin(), c.stream_seed.end());
    secrets.insert(secrets.end(), {c.identity_mask, c.device_id_mask, c.application_mode_word, c.bootloader_mode_word,
                                   c.program_guard_word, c.control_guard});
    for (uint32_t secret : secrets) {
        const auto bytes = Le({secret});
        // std::search returns the end iterator when the four bytes occur at no offset, aligned or
        // not.
        EXPECT_EQ(std::search(file.begin(), file.end(), bytes.begin(), bytes.end()), file.end()) << std::hex << secret;
    }

    std::vector<uint8_t> buffer(70000);
    const io::ReceiveResult r = listener.Receive(buffer.data(), buffer.size(), 5000);
    ASSERT_EQ(r.status, io::ReceiveStatus::Datagram);
    // 65507 is the largest IPv4 UDP payload: 65535 less 20 bytes of IP header and 8 of UDP header.
    // The header is not adjusted to the cut: its length word still says 200000, though only 65467
    // data bytes arrive.
    EXPECT_EQ(r.length, 65507u);
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + 65507, file.begin()));
    const io::ReceiveResult second = listener.Receive(buffer.data(), buffer.size(), 5000);
    ASSERT_EQ(second.status, io::ReceiveStatus::Datagram);
    EXPECT_EQ(second.length, 100u);

    HandleTable[0] = kNoDevice;
    Rebuild_Slot_Handles();
    link.Stop();
    // link and its clock die at the end of this body, before TearDown runs, so the global tick
    // source goes back to the fixture's clock.
    Set_Tick_Source(&ticks_);
}

} // namespace
