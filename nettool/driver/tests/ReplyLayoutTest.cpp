// Every reply the driver reads, built here byte by byte from the protocol's reply layout
// rather than by our emulator. Each byte the host does not read carries a value of its own
// (never the packet id), the way an independently written device may leave it. A socket on
// 127.0.0.1 plays the device; the ticks are stepped by hand.
#include "nettool/driver/DeviceIo.h"
#include "nettool/driver/DeviceRequests.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/PacketCipher.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/driver/WireFormat.h"
#include "nettool/emulator/EmulatedLink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

using namespace zellforn;

namespace {

constexpr int32_t kSlot = 3;
using Bytes = std::vector<uint8_t>;

// The value of an unread byte at `offset`: a pattern that no field would hold by chance.
uint8_t Unread(size_t offset) { return static_cast<uint8_t>(0x5C + 0x3B * offset); }

// The reply header as the layout gives it; everything else is left unread.
struct Header {
    size_t length = 32;          // 24 or 32
    uint8_t byte20 = 0;          // the two 4-bit values (and in the short form the DMX bit)
    uint16_t status_word = 0;    // bits 0..11 status flags, 12..15 operating state
    uint16_t status_value = 0;   // 32-byte form only
    uint8_t repeated = 0;        // 32-byte form only
    uint16_t frame_shown = 0;    // 32-byte form only
};

// A reply of header + `payload` bytes, every byte unread until a field is written.
Bytes Reply(uint32_t packet_id, const Header& h, size_t payload) {
    Bytes r(h.length + payload);
    for (size_t i = 0; i < r.size(); ++i) r[i] = Unread(i);
    Put32(r.data(), packet_id | 0x80000000u); // bit 31 is not part of the id
    r[20] = h.byte20;
    Put16(r.data() + 22, h.status_word);
    if (h.length == 32) {
        Put16(r.data() + 24, h.status_value);
        r[26] = h.repeated;
        Put16(r.data() + 28, h.frame_shown);
    }
    return r;
}

// A request as the device sees it after undoing the host's cipher steps.
struct Request {
    Bytes bytes;
    uint32_t packet_id = 0;
    uint32_t reply_channels = 0;
    uint8_t command() const { return bytes[14]; }
    uint32_t argument() const { return bytes.size() >= 24 ? Get32(bytes.data() + 20) : 0; }
};

// The device end: deciphers what the host sends and enciphers what it answers.
class TestDevice {
public:
    bool Open() { return socket_.Open(io::Ipv4Loopback(), 0); }
    io::Ipv4Endpoint Endpoint() const { return socket_.LocalEndpoint(); }

    bool Receive(Request& out) {
        Bytes buf(2048);
        const io::ReceiveResult r = socket_.Receive(buf.data(), buf.size(), 5000);
        if (r.status != io::ReceiveStatus::Datagram || r.length < 20) return false;
        host_ = r.from;
        buf.resize(r.length);
        Decipher(buf);
        ++taken_;
        out.bytes = buf;
        out.packet_id = Get32(buf.data() + 8);
        out.reply_channels = Get32(buf.data() + 4) >> 24;
        return true;
    }
    // Enciphers `reply` as the request asked (stream XOR, then XTEA, from byte 4) and sends it.
    void Send(Bytes reply, uint32_t reply_channels) {
        const ProtocolConstants c = Protocol_Constants();
        const size_t n = reply.size();
        if (reply_channels & 1) {
            XorShift128 stream = XorShift128::From(c.stream_seed);
            for (size_t i = 0; i < (n - 4) / 4; ++i) Put32(&reply[4 + 4 * i], Get32(&reply[4 + 4 * i]) ^ stream.Next());
        }
        if ((reply_channels & 2) && (n - 4) / 8)
            Xtea_Encipher(&reply[4], nullptr, c.packet_key, static_cast<int32_t>((n - 4) / 8 * 8));
        ASSERT_TRUE(socket_.SendTo(reply.data(), reply.size(), host_));
        ++sent_;
    }
    uint32_t Sent() const { return sent_; }
    uint32_t Taken() const { return taken_; }

private:
    // The host's steps undone in reverse order; the default kinds use the packet key only.
    static void Decipher(Bytes& p) {
        const ProtocolConstants k = Protocol_Constants();
        const uint32_t c = Get32(p.data());
        const size_t blocks = (p.size() - 20) / 8;
        const size_t xor_blocks = std::min<size_t>(c & 0xFF, blocks), xtea_blocks = std::min<size_t>((c >> 8) & 0xFF, blocks);
        XorShift128 stream = XorShift128::From(k.stream_seed);
        if (c & Control_Header_Xored)
            for (int i = 1; i <= 4; ++i) Put32(&p[4 * i], Get32(&p[4 * i]) ^ stream.Next());
        if (c & Control_Header_Xtea) Xtea_Decipher(&p[4], nullptr, k.packet_key, 16);
        for (size_t i = 0; i < 2 * xor_blocks; ++i) Put32(&p[20 + 4 * i], Get32(&p[20 + 4 * i]) ^ stream.Next());
        if (xtea_blocks) Xtea_Decipher(&p[20], nullptr, k.packet_key, static_cast<int32_t>(xtea_blocks * 8));
    }

    io::UdpSocket socket_;
    io::Ipv4Endpoint host_;
    uint32_t sent_ = 0;
    uint32_t taken_ = 0;
};

template <class T>
bool Ready(std::future<T>& f) {
    return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Answers to one request: the datagrams the device sends back, in order.
using Answer = std::function<std::vector<Bytes>(const Request&)>;

class HandBuiltReplies : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        ProtocolConstants constants = Default_Protocol_Constants(); // the default: no id check
        if (IdCheck()) constants.reply_id_check = true;
        Set_Protocol_Constants(constants);
        Set_Tick_Source(&ticks_);
        Init_Driver_Records();
        Build_Global_Packet_Key();
        ASSERT_TRUE(device_.Open());
        ASSERT_EQ(Start_Device_Io(kSlot, device_.Endpoint()), 0);
    }
    void TearDown() override {
        Stop_Device_Io(kSlot);
        Set_Tick_Source(nullptr);
        Set_Protocol_Constants(Default_Protocol_Constants());
    }
    bool IdCheck() const { return GetParam(); }
    NetDevice& d() { return NetDevices[kSlot]; }
    void UseHeader(size_t length) {
        d().reply_header_length = static_cast<uint16_t>(length);
        d().reply_header_form = length == 32 ? 1 : 0;
    }

    // The I/O thread has taken every datagram the device sent and waits for more.
    bool Settled() {
        return emu::EmulatedLink::WaitFor([&] {
            return d().stat_recv_cnt + d().stat_recv_foreign == device_.Sent() && d().io_waiting;
        });
    }

    // Runs `op` on a helper thread; every request it makes is answered by `answer`. Time
    // moves on only while a request waits with nothing on the wire, so a dropped reply ends
    // in the request kind's time-out and attempts.
    template <class F>
    auto Serve(F op, const Answer& answer) -> decltype(op()) {
        auto f = std::async(std::launch::async, op);
        for (int step = 0; step < 1000; ++step) {
            emu::EmulatedLink::WaitFor([&] { return Ready(f) || (d().io_state & Io_Request_Waits); });
            if (!Settled()) break;
            // A grant left by an earlier tick may already have sent the request.
            if (d().stat_send_cnt > device_.Taken()) {
                Request request;
                if (!device_.Receive(request)) break;
                requests_.push_back(request);
                for (Bytes& reply : answer(request)) device_.Send(std::move(reply), request.reply_channels);
                continue;
            }
            if (Ready(f)) break;
            if (!(d().io_state & Io_Request_Waits)) continue;
            if (!(d().io_state & Io_Request_Due)) ticks_.Advance(100);
            if (!ticks_.Tick()) break;
        }
        EXPECT_TRUE(emu::EmulatedLink::WaitFor([&] { return Ready(f); })) << "the operation did not end";
        return f.get();
    }

    ManualTickSource ticks_;
    TestDevice device_;
    std::vector<Request> requests_;
};

// --- request replies ---------------------------------------------------------------------

const Header kHeaders[] = {
    {24, 0xC7, 0x3031, 0, 0, 0},          // busy flags, state 3; the value is the whole word
    {32, 0xA9, 0x9031, 0x4321, 0, 0x155}, // state 9; the value has its own word
};

void ExpectHeaderTaken(const NetDevice& d, const Header& h) {
    EXPECT_EQ(d.status_flags, h.status_word & 0x0FFF);
    EXPECT_EQ(d.operating_state, h.status_word >> 12);
    EXPECT_EQ(d.device_status_value, h.length == 32 ? h.status_value : h.status_word);
}

struct RequestCase {
    const char* name;
    std::function<int(NetDevice&)> op;
    std::function<std::vector<Bytes>(const Request&, const Header&)> answer;
    int accepted;  // the operation's result when the replies are taken
    int refused;   // its result when every reply is dropped
    size_t exchanges;
    std::function<void(NetDevice&)> check;
};

std::vector<RequestCase> RequestCases() {
    static uint8_t saved = 0;
    static std::array<uint8_t, 64> setup_out{};
    static std::vector<uint8_t> memory(700);
    std::vector<RequestCase> cases;

    cases.push_back({"setup read",
                     [](NetDevice&) { return Read_Setup_Values(kSlot, setup_out.data()); },
                     [](const Request& q, const Header& h) {
                         EXPECT_EQ(q.command(), Command_Setup);
                         EXPECT_EQ(q.argument(), 2u);
                         Bytes r = Reply(q.packet_id, h, 64);
                         for (int i = 0; i < 64; ++i) r[h.length + i] = static_cast<uint8_t>(200 - i);
                         return std::vector<Bytes>{r};
                     },
                     0, 1, 1,
                     [](NetDevice&) {
                         for (int i = 0; i < 64; ++i) EXPECT_EQ(setup_out[i], 200 - i) << i;
                     }});
    cases.push_back({"setup write",
                     [](NetDevice&) {
                         std::array<uint8_t, 64> block{};
                         block.fill(7);
                         return Write_Setup_Values(kSlot, block.data());
                     },
                     [](const Request& q, const Header& h) {
                         EXPECT_EQ(q.argument(), 3u);
                         EXPECT_EQ(q.bytes.size(), 88u);
                         return std::vector<Bytes>{Reply(q.packet_id, h, 2)}; // both payload bytes unread
                     },
                     0, 1, 1, nullptr});
    cases.push_back({"setup save",
                     [](NetDevice&) {
                         saved = 0x41;
                         return Save_Setup_Values(kSlot, saved);
                     },
                     [](const Request& q, const Header& h) {
                         EXPECT_EQ(q.argument(), 1u);
                         EXPECT_EQ(q.bytes[24], 0x41);
                         Bytes r = Reply(q.packet_id, h, 2); // payload byte 1 unread
                         r[h.length] = 0x93;
                         return std::vector<Bytes>{r};
                     },
                     0, 1, 1, [](NetDevice&) { EXPECT_EQ(saved, 0x93); }});
    cases.push_back({"control record",
                     [](NetDevice&) {
                         ControlRecord c;
                         c.set_values[3] = 13;
                         return Send_Device_Control(kSlot, c);
                     },
                     [](const Request& q, const Header& h) {
                         EXPECT_EQ(q.command(), Command_Control);
                         EXPECT_EQ(Get16(q.bytes.data() + 32 + 6), 13);
                         return std::vector<Bytes>{Reply(q.packet_id, h, 0)};
                     },
                     0, 1, 1, nullptr});
    cases.push_back({"memory read",
                     [](NetDevice&) { return Read_Memory(kSlot, 0x20001000, memory.data(), 700, 0); },
                     [](const Request& q, const Header& h) {
                         EXPECT_EQ(q.command(), Command_Memory_Read);
                         EXPECT_EQ(q.argument(), 0x20001000u);
                         EXPECT_EQ(Get16(q.bytes.data() + 24), 700);
                         Bytes r = Reply(q.packet_id, h, 700);
                         for (size_t i = 0; i < 700; ++i) r[h.length + i] = static_cast<uint8_t>(i * 7);
                         return std::vector<Bytes>{r};
                     },
                     0, 1, 1,
                     [](NetDevice&) {
                         for (size_t i = 0; i < 700; ++i) ASSERT_EQ(memory[i], static_cast<uint8_t>(i * 7)) << i;
                     }});
    cases.push_back({"memory write",
                     [](NetDevice&) {
                         const uint8_t data[5] = {1, 2, 3, 4, 5};
                         return Write_Memory(kSlot, 0x20002000, data, 5);
                     },
                     [](const Request& q, const Header& h) {
                         EXPECT_EQ(q.command(), Command_Memory_Write);
                         EXPECT_EQ(q.bytes.size(), 29u);
                         return std::vector<Bytes>{Reply(q.packet_id, h, 0)};
                     },
                     0, 1, 1, nullptr});
    cases.push_back({"write and verify",
                     [](NetDevice&) {
                         std::vector<uint8_t> data(40, 0x66);
                         return Write_Memory_Verify(kSlot, 0x20003000, data.data(), 40);
                     },
                     [](const Request& q, const Header& h) {
                         if (q.command() == Command_Memory_Write) return std::vector<Bytes>{Reply(q.packet_id, h, 0)};
                         Bytes r = Reply(q.packet_id, h, 40);
                         std::fill(r.begin() + h.length, r.end(), 0x66);
                         r[h.length + 3] = r[h.length + 17] = r[h.length + 39] = 0x67; // the device kept 3 wrong bytes
                         return std::vector<Bytes>{r};
                     },
                     3, 1, 2, nullptr});
    return cases;
}

TEST_P(HandBuiltReplies, RequestRepliesAreTakenByTheirFirstWordAlone) {
    for (const Header& h : kHeaders) {
        for (const RequestCase& c : RequestCases()) {
            SCOPED_TRACE(std::string(c.name) + ", header " + std::to_string(h.length));
            UseHeader(h.length);
            d().status_flags = 0;
            d().operating_state = 0;
            d().device_status_value = 0;
            const uint32_t dropped = d().stat_recv_dropped;
            const uint32_t answered = device_.Sent();
            const size_t before = requests_.size();
            const int result = Serve([&] { return c.op(d()); }, [&](const Request& q) { return c.answer(q, h); });
            // Refused: the first request is sent as often as its kind's 3 attempts allow.
            EXPECT_EQ(requests_.size() - before, IdCheck() ? 3u : c.exchanges);
            if (!IdCheck()) {
                EXPECT_EQ(result, c.accepted);
                EXPECT_EQ(d().stat_recv_dropped, dropped);
                ExpectHeaderTaken(d(), h);
                if (c.check) c.check(d());
            } else {
                EXPECT_EQ(result, c.refused) << "no reply repeats the id at bytes 8..11";
                EXPECT_EQ(d().stat_recv_dropped, dropped + (device_.Sent() - answered));
                EXPECT_EQ(d().operating_state, 0);
            }
        }
    }
}

// The info reply in its three lengths, each with the fields its version number opens.
struct InfoCase {
    size_t length;
    uint32_t marker, bootloader, firmware;
    uint8_t flash_layout_byte; // 232-byte reply only
    int result;
    // expected
    uint16_t header_length;
    uint8_t flash_layout;
    uint32_t clock;
    int32_t hardware;
    uint8_t colours;
    uint8_t variant;
    uint8_t stream_mode;
};

TEST_P(HandBuiltReplies, InfoRepliesInAllThreeLengthsFillTheRecord) {
    const InfoCase cases[] = {
        // 24-byte header; a firmware number below every field threshold, so 90..99 stay unread
        {124, kApplicationMarker, 2011000000, 2012050101, 0, 0, 24, 1, 24000000, -1, 6, 2, 0},
        // the bootloader answers with a listed number: the 32-byte form follows
        {124, kBootloaderMarker, 2012091600, 2099999999, 0, 0, 32, 1, 24000000, -1, 6, 2, 0},
        {132, kApplicationMarker, 2012091600, 2018100100, 0, 0, 32, 1, 24000000, 5, 0x0B, 2, 1},
        {232, kApplicationMarker, 2012091600, 2020110102, 2, 0, 32, 2, 28000000, 5, 0x0B, 1, 1},
        {232, kBootloaderMarker, 2020110102, 2018100100, 2, 2, 32, 2, 28000000, 5, 0x0B, 1, 1}, // not accepted
    };
    const std::array<uint32_t, 3> identity{0x0A0B0C0Du, 0x11121314u, 0x00C0FFEEu};
    for (const InfoCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " bytes, version " +
                     std::to_string(c.marker == kBootloaderMarker ? c.bootloader : c.firmware));
        UseHeader(24);
        d().mode_marker = 0;
        d().stream_mode = 0;
        uint32_t nonce = 0;
        const int result = Serve([] { return Read_Device_Info(kSlot, 0); }, [&](const Request& q) {
            EXPECT_EQ(q.command(), Command_Info);
            EXPECT_EQ(q.bytes.size(), kInfoRequestLength);
            nonce = Get32(q.bytes.data() + 22);
            Header h;
            h.length = c.length == 124 ? 24 : 32;
            h.status_word = 0x1000;
            Bytes r = Reply(q.packet_id, h, c.length - h.length);
            uint8_t* p = r.data() + h.length;
            Put32(p + 0, c.bootloader);
            Put32(p + 4, c.firmware);
            Put32(p + 8, c.marker);
            for (int i = 0; i < 3; ++i) Put32(p + 24 + 4 * i, identity[i]);
            Put32(p + 36, 0x20000000);
            Put16(p + 44, 0xBEEF);
            Put16(p + 46, 0x0005);
            if (c.length == 232) p[52] = c.flash_layout_byte; // 53..55 stay unread
            if (c.hardware >= 0) Put32(p + 90, static_cast<uint32_t>(c.hardware));
            if (c.colours != 6) p[94] = static_cast<uint8_t>((p[94] & 0xF0) | c.colours); // high nibble unread
            if (c.variant != 2) p[98] = static_cast<uint8_t>((p[98] & 0xFE) | c.variant); // bits 1..7 unread
            return std::vector<Bytes>{r};
        });
        if (IdCheck()) {
            EXPECT_EQ(result, 1) << "no usable reply";
            EXPECT_EQ(d().mode_marker, 0u);
            continue;
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(d().mode_marker, c.marker);
        EXPECT_EQ(d().bootloader_number, c.bootloader);
        EXPECT_EQ(d().firmware_number, c.firmware);
        EXPECT_EQ(d().identity, identity);
        EXPECT_EQ(d().device_ram_base, 0x20000000u);
        EXPECT_EQ(d().id_word_key, 0xBEEF);
        EXPECT_EQ(d().dip_switches, 0x0005);
        EXPECT_EQ(d().device_key, (std::array<uint32_t, 4>{GlobalPacketKey[0], identity[2], nonce, 0xBEEFu}));
        EXPECT_EQ(d().reply_header_length, c.header_length);
        EXPECT_EQ(d().flash_layout, c.flash_layout);
        EXPECT_EQ(d().device_clock, c.clock);
        EXPECT_EQ(d().hardware_version, c.hardware);
        EXPECT_EQ(d().colour_channels, c.colours);
        EXPECT_EQ(d().variant_flag, c.variant);
        EXPECT_EQ(d().stream_mode, c.stream_mode);
        const uint32_t mac = identity[0] ^ identity[2];
        EXPECT_EQ(d().mac_address, (std::array<uint8_t, 6>{2, 2, uint8_t(mac >> 24), uint8_t(mac >> 16),
                                                           uint8_t(mac >> 8), uint8_t(mac)}));
    }
}

// --- stream replies to the keep-alive poll -------------------------------------------------

TEST_P(HandBuiltReplies, PollRepliesBringDmxInputOnlyWhereTheHeaderFormSaysSo) {
    struct Case {
        Header header;
        bool dmx_taken;
        bool repetition_counted;
    };
    const Case cases[] = {
        {{32, 0x0F, 0x2002, 77, 1, 0x0123}, true, true},  // 32-byte form: status flag bit 1
        {{32, 0xFF, 0x2000, 77, 0, 0x0123}, false, false}, // byte 20 bit 5 means nothing here
        {{24, 0xF3, 0x6000, 0, 0, 0}, true, false},        // 24-byte form: byte 20 bit 5; 4, 6, 7 unread
        {{24, 0xD3, 0x6002, 0, 0, 0}, false, false},       // status flag bit 1 means nothing here
    };
    const Bytes dmx = {9, 0, 255, 128, 1, 2, 3};
    d().stream_channel = 2;
    d().stream_mode = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("header " + std::to_string(c.header.length) + ", byte 20 " + std::to_string(c.header.byte20));
        UseHeader(c.header.length);
        d().dmx_in_length = 0;
        d().dmx_in.fill(0);
        const uint32_t repetitions = d().stat_frame_repetitions, dropped = d().stat_recv_dropped;
        d().connection_mode = 2;
        ticks_.Advance(100); // the next tick is due a poll
        ASSERT_TRUE(ticks_.Tick());
        d().connection_mode = 0;
        Request poll;
        ASSERT_TRUE(device_.Receive(poll));
        EXPECT_EQ(poll.command(), Command_Poll);
        EXPECT_EQ(poll.bytes.size(), kPollLength);
        EXPECT_EQ(Get16(poll.bytes.data() + 12), 9);

        const size_t hl = c.header.length;
        Bytes r = Reply(poll.packet_id, c.header, 22 + dmx.size() + 3); // three bytes unread after the input
        if (hl == 24) r[26] = 0x5A; // payload here (part of the slice mask), not a repeated frame
        Put16(r.data() + hl + 20, static_cast<uint16_t>(dmx.size()));
        std::copy(dmx.begin(), dmx.end(), r.begin() + hl + 22);
        device_.Send(r, poll.reply_channels);
        ASSERT_TRUE(Settled());

        if (IdCheck()) {
            EXPECT_EQ(d().stat_recv_dropped, dropped + 1);
            EXPECT_EQ(d().dmx_in_length, 0);
            continue;
        }
        EXPECT_EQ(d().stat_recv_dropped, dropped);
        EXPECT_EQ(d().operating_state, c.header.status_word >> 12);
        EXPECT_EQ(d().last_reply_time, ticks_.Now_Ms());
        EXPECT_EQ(d().stat_frame_repetitions, repetitions + (c.repetition_counted ? 1 : 0));
        if (c.dmx_taken) {
            ASSERT_EQ(d().dmx_in_length, dmx.size());
            EXPECT_TRUE(std::equal(dmx.begin(), dmx.end(), d().dmx_in.begin()));
        } else {
            EXPECT_EQ(d().dmx_in_length, 0);
        }
    }
}

// --- matching ----------------------------------------------------------------------------

TEST_P(HandBuiltReplies, RepliesNamingAnotherRequestOrComingUnaskedAreIgnored) {
    UseHeader(32);
    const Header h{32, 0, 0x1000, 0, 0, 0};
    std::vector<uint8_t> buffer(16);
    auto read_reply = [&](uint32_t id, uint8_t fill) {
        Bytes r = Reply(id, h, 16);
        if (IdCheck()) Put32(r.data() + 8, id); // this device repeats the id its first word names
        std::fill(r.begin() + 32, r.end(), fill);
        return r;
    };
    ASSERT_EQ(Serve([&] { return Read_Memory(kSlot, 0x20000000, buffer.data(), 16, 0); },
                    [&](const Request& q) { return std::vector<Bytes>{read_reply(q.packet_id, 0x11)}; }),
              0);
    const uint32_t earlier = requests_.back().packet_id;

    // While the next read waits: a reply naming no request in flight and a second reply to
    // the answered one come first; only the reply with the waiting request's id counts.
    uint32_t dropped = d().stat_recv_dropped;
    ASSERT_EQ(Serve([&] { return Read_Memory(kSlot, 0x20000000, buffer.data(), 16, 0); },
                    [&](const Request& q) {
                        return std::vector<Bytes>{read_reply(q.packet_id + 7, 0x22), read_reply(earlier, 0x33),
                                                  read_reply(q.packet_id, 0x44)};
                    }),
              0);
    EXPECT_EQ(buffer, std::vector<uint8_t>(16, 0x44));
    EXPECT_EQ(d().stat_recv_dropped, dropped + 2);

    // No request waits: a further reply to the last one changes nothing.
    dropped = d().stat_recv_dropped;
    const uint16_t length = d().reply_length;
    const auto reply_buffer = d().reply_buffer;
    device_.Send(read_reply(requests_.back().packet_id, 0x55), requests_.back().reply_channels);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(d().stat_recv_dropped, dropped + 1);
    EXPECT_EQ(d().reply_length, length);
    EXPECT_EQ(d().reply_buffer, reply_buffer);
}

INSTANTIATE_TEST_SUITE_P(ReplyIdCheck, HandBuiltReplies, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Default"; });

// --- discovery ---------------------------------------------------------------------------

TEST(HandBuiltDiscoveryReply, FieldsAreReadAtTheirOffsetsAndNothingElse) {
    const uint32_t mask = 0x0F1E2D3Cu;
    for (size_t length : {size_t{88}, size_t{151}, size_t{152}, size_t{200}}) {
        SCOPED_TRACE(length);
        Bytes r(length);
        for (size_t i = 0; i < length; ++i) r[i] = Unread(i);
        Put16(r.data() + 22, 0x8031);
        Put32(r.data() + 32, 0x01020304u ^ mask);
        Put32(r.data() + 36, 0x05060708u ^ mask);
        Put32(r.data() + 40, 0xAAAA0001u ^ mask);
        Put32(r.data() + 44, 0xAAAA0002u ^ mask);
        Put32(r.data() + 48, 0xAAAA0003u ^ mask);
        if (length >= 152) {
            Put32(r.data() + 52, 7);
            std::memcpy(r.data() + 72, "Left Truss", 11); // the rest of the 32 bytes unread
        }
        DiscoveryReply d;
        ASSERT_TRUE(Parse_Discovery_Reply(r.data(), r.size(), mask, d));
        EXPECT_EQ(d.status_flags, 0x031);
        EXPECT_EQ(d.operating_state, 8);
        EXPECT_EQ(d.info_word_a, 0x01020304u);
        EXPECT_EQ(d.info_word_b, 0x05060708u);
        EXPECT_EQ(d.identity, (std::array<uint32_t, 3>{0xAAAA0001u, 0xAAAA0002u, 0xAAAA0003u}));
        EXPECT_EQ(d.hardware_version, length >= 152 ? 7 : -1);
        EXPECT_STREQ(d.friendly_name, length >= 152 ? "Left Truss" : "");
    }
    Bytes short_reply(87, 0);
    DiscoveryReply d;
    EXPECT_FALSE(Parse_Discovery_Reply(short_reply.data(), short_reply.size(), mask, d));
}

// --- the opt-in check against the emulator ------------------------------------------------

TEST(ReplyIdCheckSetting, HoldsTheEmulatorToTheIdCopyOnlyWhenItIsAskedToEchoIt) {
    for (bool echo : {false, true}) {
        SCOPED_TRACE(echo ? "echo" : "no echo");
        ProtocolConstants constants = Default_Protocol_Constants();
        constants.reply_id_check = true;
        Set_Protocol_Constants(constants);
        emu::EmulatorConfig config;
        config.echo_packet_id = echo;
        emu::EmulatedLink link(config, kSlot);
        ASSERT_TRUE(link.Start());
        link.record().packet_id = 0x1234; // a zero id would equal the zero bytes by chance
        EXPECT_EQ(link.Run([] { return Read_Device_Info(kSlot, 0); }), echo ? 0 : 1);
        std::vector<uint8_t> buffer(64);
        EXPECT_EQ(link.Run([&] { return Read_Memory(kSlot, 0x20000000, buffer.data(), 64, 0); }), echo ? 0 : 1);
        link.Stop();
    }
    Set_Protocol_Constants(Default_Protocol_Constants());
}

} // namespace
