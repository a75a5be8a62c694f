// The request engine and the request operations against the emulated interface on
// loopback, with the ticks stepped by hand (see EmulatedLink).
#include "nettool/driver/DeviceIo.h"
#include "nettool/driver/DeviceRequests.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/emulator/EmulatedLink.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <future>
#include <random>
#include <thread>
#include <vector>

using namespace zellforn;
using namespace std::chrono_literals;
using emu::ReplyAction;

namespace {

constexpr int32_t kSlot = 0;
// Base of the emulated memory the tests use. SetUp fills 0x4000 bytes from here, so a test that
// compares against the pattern has to stay below kRam + 0x4000.
constexpr uint32_t kRam = 0x20000000;

template <class T>
bool Ready(std::future<T>& f) {
    return emu::EmulatedLink::Ready(f);
}

// Waits in real time for another thread to reach a state. No tick is stepped here, so it suits
// conditions that the I/O thread or a caller's thread reaches without one.
template <class Predicate>
bool WaitFor(Predicate done) {
    return emu::EmulatedLink::WaitFor(done);
}

class RequestEngine : public ::testing::Test {
protected:
    // With `id_check` the driver also demands the packet id at reply bytes 8..11, and the
    // emulator is asked to put it there.
    explicit RequestEngine(bool id_check = false) : id_check_(id_check), link_{Config(id_check), kSlot} {}
    // Static because the constructor calls it in its initializer list, before link_ exists.
    static emu::EmulatorConfig Config(bool echo) {
        emu::EmulatorConfig c;
        c.echo_packet_id = echo;
        return c;
    }
    // The order matters: the protocol constants are in place before the link starts, and the link
    // runs before the info exchange. Starting from the defaults keeps the id check of one fixture
    // from carrying over into a test of the other.
    void SetUp() override {
        ProtocolConstants constants = Default_Protocol_Constants();
        if (id_check_) constants.reply_id_check = true;
        Set_Protocol_Constants(constants);
        std::vector<uint8_t> pattern(0x4000);
        // The i >> 8 term makes neighbouring 256-byte blocks differ. Without it the pattern would
        // repeat every 256 bytes, and a chunk read from an address 1024 bytes off would still
        // compare equal. Byte 0 is 7, byte 256 is 8 and byte 1024 is 11.
        for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<uint8_t>(i * 31 + (i >> 8) + 7);
        ASSERT_TRUE(emulator_.WriteMemory(kRam, pattern.data(), pattern.size()));
        ASSERT_TRUE(link_.Start());
        ASSERT_EQ(link_.ticks().Attached(), 1u);
        // Every test starts from an identified device, so both sides use the 32-byte reply header.
        ASSERT_EQ(Run([] { return Read_Device_Info(kSlot, 0); }), 0);
        // Empties the emulator's log so that tests count requests from zero. The driver's
        // statistics are not reset and still hold this one info exchange.
        emulator_.ClearRequests();
    }
    void TearDown() override { link_.Stop(); }

    NetDevice& d() { return link_.record(); }
    bool Settle() { return link_.Settle(); }
    // A failed ASSERT_TRUE leaves just this helper: the failure is recorded, but the calling test
    // runs on.
    void TickAndSettle() { ASSERT_TRUE(link_.Tick()); }
    // Steps ticks until the operation behind the future has ended, then takes its result. get()
    // empties the future, so a future can be driven or read once.
    template <class T>
    T Drive(std::future<T>& f) {
        EXPECT_TRUE(link_.Drive(f)) << "the operation did not end";
        return f.get();
    }
    template <class F>
    auto Run(F op) -> decltype(op()) {
        // The operation blocks until ticks are stepped, and this thread steps them, so it needs a
        // thread of its own. std::launch::async forces that; a deferred start would not run the
        // operation before get().
        auto f = std::async(std::launch::async, op);
        return Drive(f);
    }
    // Starts an operation and leaves the ticks to the test, unlike Run. Tests use it to look at
    // the state between attempts.
    template <class F>
    auto Begin(F op) -> std::future<decltype(op())> {
        return link_.Begin(op);
    }

    // Calls the engine directly, below Read_Memory and its retry budget, so a test sees the raw
    // result: the reply length including the header, or 0 when no reply came. The command mutex is
    // held from building the request until the exchange ends. kind selects the time-out and the
    // number of attempts.
    uint16_t Exchange_Read(uint32_t address, uint16_t count, uint8_t kind) {
        std::lock_guard<std::recursive_timed_mutex> lock(d().command_mutex);
        uint8_t request[kMemoryReadRequestLength];
        Build_Memory_Read_Request(request, sizeof request, address, count);
        return Exchange_Request(kSlot, request, sizeof request, kind);
    }
    // n is a length returned by Exchange_Read: with n = 48 and a 32-byte header this copies buffer
    // bytes 32 to 47. A length of 0, or one that covers no more than the header, gives an empty
    // vector instead of an inverted range. The buffer is read without the command mutex, so call
    // this before starting another exchange.
    std::vector<uint8_t> ReplyPayload(uint16_t n) {
        const size_t hl = d().reply_header_length;
        return n > hl ? std::vector<uint8_t>(d().reply_buffer.begin() + hl, d().reply_buffer.begin() + n)
                      : std::vector<uint8_t>{};
    }
    // Reads the emulator's memory directly, not through the driver. That makes it an independent
    // reference for what a read should return, and it adds nothing to the request log.
    std::vector<uint8_t> Ram(uint32_t address, size_t n) {
        std::vector<uint8_t> bytes(n);
        EXPECT_TRUE(emulator_.ReadMemory(address, bytes.data(), n));
        return bytes;
    }
    size_t RequestsOf(uint8_t command) {
        size_t n = 0;
        for (const emu::RequestRecord& r : emulator_.Requests()) n += r.command == command;
        return n;
    }

    bool id_check_;
    // Must stay declared before emulator_ and ticks_: members are initialized in declaration
    // order, and both references are bound to parts of this object.
    emu::EmulatedLink link_;
    emu::DeviceEmulator& emulator_ = link_.device();
    ManualTickSource& ticks_ = link_.ticks();
};

// TEST_F default-constructs its fixture, so the id check needs a fixture class of its own to pass
// true to the base.
class RequestEngineWithIdCheck : public RequestEngine {
protected:
    RequestEngineWithIdCheck() : RequestEngine(true) {}
};

// Sends nothing itself; it checks what the info exchange in SetUp left in the device record.
TEST_F(RequestEngine, InfoExchangeIdentifiesTheDevice) {
    // A default configuration can serve as the reference because the fixture changes nothing in it
    // but echo_packet_id.
    const emu::EmulatorConfig config;
    EXPECT_EQ(d().mode_marker, kApplicationMarker);
    EXPECT_EQ(d().firmware_number, config.firmware_number);
    EXPECT_EQ(d().identity, config.identity);
    EXPECT_EQ(d().reply_header_length, 32);
    EXPECT_EQ(d().hardware_version, config.hardware_version);
    EXPECT_EQ(d().device_key, emulator_.DeviceKey()) << "both sides built the same device key";
    const uint32_t mac = config.identity[0] ^ config.identity[2];
    EXPECT_EQ(d().mac_address[2], uint8_t(mac >> 24));
    EXPECT_EQ(d().mac_address[5], uint8_t(mac));
    EXPECT_EQ(d().operating_state, config.operating_state);

    // One request, one reply, within the tick: statistics and the hand-over's cleared words.
    EXPECT_EQ(d().stat_send_cnt, 1u);
    EXPECT_EQ(d().stat_send_reply_requests, 1u);
    EXPECT_EQ(d().stat_recv_cnt, 1u);
    EXPECT_EQ(d().latency_histogram[0].count, 1u);
    EXPECT_DOUBLE_EQ(d().Ping_Time, 0.99);
    EXPECT_EQ(d().last_reply_time, ticks_.Now_Ms());
    for (int i = 0; i < 8; ++i) EXPECT_EQ(d().info_request[i], 0);
    EXPECT_EQ(d().info_request[14], Command_Info);
}

TEST_F(RequestEngine, LostReplyIsRepeatedOnTheNextTickAndALateReplyToTheFirstAttemptCompletesIt) {
    // Kind 7: time-out 0 and 3 attempts, so every tick without a reply sends again.
    emulator_.ScriptReplies({ReplyAction::Hold, ReplyAction::Drop});
    auto f = Begin([&] { return Exchange_Read(kRam + 100, 16, 7); });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(RequestsOf(Command_Memory_Read), 0u) << "nothing goes out before a tick grants it";
    TickAndSettle();
    EXPECT_EQ(RequestsOf(Command_Memory_Read), 1u);
    EXPECT_FALSE(Ready(f));
    TickAndSettle();
    EXPECT_EQ(RequestsOf(Command_Memory_Read), 2u);
    EXPECT_FALSE(Ready(f));

    // No tick follows the release: the arriving reply itself completes the request. It answers
    // although a second attempt has gone out since, so the packet ids of earlier attempts must
    // stay valid while the request waits.
    ASSERT_EQ(emulator_.ReleaseHeld(), 1u); // the reply to the first attempt
    ASSERT_TRUE(Settle());
    const uint16_t n = f.get();
    // The length counts the 32 header bytes as well as the 16 bytes read.
    EXPECT_EQ(n, 32u + 16u);
    EXPECT_EQ(ReplyPayload(n), Ram(kRam + 100, 16));
    const auto log = emulator_.Requests();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].packet_id, log[1].packet_id) << "each attempt has its own packet id";
    EXPECT_EQ(log[0].argument, log[1].argument);

    // Kind 7 would still allow a third attempt, so this tick shows that completion cancels the
    // remaining ones.
    TickAndSettle();
    EXPECT_EQ(RequestsOf(Command_Memory_Read), 2u) << "an answered request is not sent again";
}

TEST_F(RequestEngine, AReplyAfterGiveUpIsDroppedAndTheNextRequestIsUnaffected) {
    // One action per attempt: the first reply is kept for later, the other two are lost.
    emulator_.ScriptReplies({ReplyAction::Hold, ReplyAction::Drop, ReplyAction::Drop});
    auto f = Begin([&] { return Exchange_Read(kRam + 0x100, 16, 7); });
    for (size_t attempt = 1; attempt <= 3; ++attempt) {
        TickAndSettle();
        EXPECT_EQ(RequestsOf(Command_Memory_Read), attempt) << "one attempt per tick";
        EXPECT_FALSE(Ready(f));
    }
    TickAndSettle(); // the third attempt's time-out: given up
    // The caller returns on its own thread, so its future may become ready a little after the tick
    // has settled.
    ASSERT_TRUE(WaitFor([&] { return Ready(f); }));
    EXPECT_EQ(f.get(), 0u);
    EXPECT_EQ(RequestsOf(Command_Memory_Read), 3u);

    const uint32_t dropped = d().stat_recv_dropped;
    // The held reply carries the id of a request that has already been given up. It must be
    // counted as dropped and must not touch the next exchange.
    emulator_.ReleaseHeld();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(d().stat_recv_dropped, dropped + 1);

    const uint16_t n = Run([&] { return Exchange_Read(kRam + 0x200, 16, 3); });
    EXPECT_EQ(n, 48u);
    EXPECT_EQ(ReplyPayload(n), Ram(kRam + 0x200, 16));
}

TEST_F(RequestEngine, ASecondReplyToARepeatedRequestDoesNotAnswerTheNextRequest) {
    // Both attempts get a reply and both replies are held, so that one can answer the first
    // request and the other can turn up during the second.
    emulator_.ScriptReplies({ReplyAction::Hold, ReplyAction::Hold});
    auto first = Begin([&] { return Exchange_Read(kRam + 0x300, 16, 7); });
    TickAndSettle();
    TickAndSettle();
    ASSERT_EQ(emulator_.ReleaseHeld(1), 1u);
    ASSERT_TRUE(Settle());
    const uint16_t n1 = first.get();
    EXPECT_EQ(ReplyPayload(n1), Ram(kRam + 0x300, 16));

    // The next request is handed over but not yet sent when the old attempt's reply comes.
    auto second = Begin([&] { return Exchange_Read(kRam + 0x400, 16, 3); });
    // The flag shows the second request is handed over and waiting for a tick. This is the moment
    // when a stale reply could be mistaken for its answer.
    EXPECT_TRUE(d().io_state & Io_Request_Due);
    const uint32_t dropped = d().stat_recv_dropped;
    ASSERT_EQ(emulator_.ReleaseHeld(), 1u);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(d().stat_recv_dropped, dropped + 1);
    EXPECT_FALSE(Ready(second)) << "the old reply must not answer the new request";
    // Stepping the ticks now sends the second request, and its payload must come from 0x400, not
    // from 0x300.
    const uint16_t n2 = Drive(second);
    EXPECT_EQ(ReplyPayload(n2), Ram(kRam + 0x400, 16));
}

// Kind 4 asks for no reply. The engine then returns 0, the same value as after giving up, so the
// test proves the write through the emulator's memory.
TEST_F(RequestEngine, ARequestWithoutReplyReturnsOnceSent) {
    const uint8_t data[4] = {9, 8, 7, 6};
    auto f = Begin([&] {
        std::lock_guard<std::recursive_timed_mutex> lock(d().command_mutex);
        uint8_t request[28];
        const size_t length = Build_Memory_Write_Request(request, sizeof request, kRam + 0x3000, data, 4, 0);
        return Exchange_Request(kSlot, request, static_cast<uint16_t>(length), 4);
    });
    TickAndSettle();
    ASSERT_TRUE(WaitFor([&] { return Ready(f); }));
    EXPECT_EQ(f.get(), 0u);
    EXPECT_EQ(Ram(kRam + 0x3000, 4), std::vector<uint8_t>(data, data + 4));
    EXPECT_EQ(d().stat_send_reply_requests, 1u) << "only the info request asked for a reply";
}

TEST_F(RequestEngine, AMemoryReadOf2500BytesGoesInThreeChunks) {
    std::vector<uint8_t> buffer(2500);
    EXPECT_EQ(Run([&] { return Read_Memory(kSlot, kRam + 0x100, buffer.data(), 2500, 2); }), 0);
    EXPECT_EQ(buffer, Ram(kRam + 0x100, 2500));
    const auto log = emulator_.Requests();
    ASSERT_EQ(log.size(), 3u);
    // Reads are split at 1024 bytes: 2500 = 1024 + 1024 + 452. The chunks start at offsets 0x100,
    // 0x500 and 0x900 from kRam.
    const uint16_t counts[] = {1024, 1024, 452};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(log[i].read_count, counts[i]);
        EXPECT_EQ(log[i].argument, kRam + 0x100 + 1024u * i);
    }
}

// Reads two chunks of 1024 bytes with a budget of 2, so two failed attempts are tolerated and the
// third ends the read with 1. In the first row each chunk fails once and then succeeds, which
// makes four requests. In the last row chunk one succeeds and chunk two fails three times, also
// four requests.
TEST_F(RequestEngine, TheReadBudgetCountsFailuresOverTheWholeRead) {
    using A = ReplyAction;
    struct Case {
        std::vector<ReplyAction> script;
        int result;
        size_t requests;
    };
    const Case cases[] = {
        {{A::Truncate, A::Send, A::Truncate, A::Send}, 0, 4},  // every second attempt fails
        {{A::Truncate, A::Truncate, A::Send, A::Send}, 0, 4},  // two failures in all
        {{A::Truncate, A::Truncate, A::Truncate}, 1, 3},       // three in a row
        {{A::Send, A::Truncate, A::Truncate, A::Truncate}, 1, 4},
    };
    for (const Case& c : cases) {
        emulator_.ClearRequests();
        // Each script is as long as the number of requests expected, so no action is left over for
        // the next case.
        emulator_.ScriptReplies(c.script);
        std::vector<uint8_t> buffer(2048);
        EXPECT_EQ(Run([&] { return Read_Memory(kSlot, kRam, buffer.data(), 2048, 2); }), c.result);
        EXPECT_EQ(emulator_.Requests().size(), c.requests);
        // After a failed read the buffer contents are not checked.
        if (c.result == 0) {
            EXPECT_EQ(buffer, Ram(kRam, 2048));
        }
    }
}

TEST_F(RequestEngine, CheckedReadsAgreeAndRefuseOversizedRequests) {
    std::vector<uint8_t> buffer(3000);
    EXPECT_EQ(Run([&] { return Read_Memory_Checked(kSlot, kRam, buffer.data(), 3000, 3); }), 0);
    EXPECT_EQ(buffer, Ram(kRam, 3000));
    // 3000 bytes take chunks of 1024, 1024 and 952, and the checked read fetches them twice to
    // compare: six requests.
    EXPECT_EQ(RequestsOf(Command_Memory_Read), 6u) << "two reads of three chunks";

    std::vector<uint8_t> huge(kReadCheckedMax + 1);
    // Called directly and not through Run: the refusal comes before anything is handed to the
    // engine, so no tick is needed. An accepted request would block here, as nobody steps the
    // ticks.
    EXPECT_EQ(Read_Memory_Checked(kSlot, kRam, huge.data(), kReadCheckedMax + 1, 1), 1);
    EXPECT_EQ(RequestsOf(Command_Memory_Read), 6u);
}

TEST_F(RequestEngine, AVerifyReportsTheDevicesWrongBytes) {
    std::vector<uint8_t> data(100);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(200 - i);
    EXPECT_EQ(Run([&] { return Write_Memory_Verify(kSlot, kRam + 0x1000, data.data(), 100); }), 0);
    EXPECT_EQ(Ram(kRam + 0x1000, 100), data);

    // The three addresses are offsets 3, 80 and 99 of the 100 bytes written next, so the last byte
    // of the range is covered too. The verify returns the number of wrong bytes, here 3.
    emulator_.SetWrongBytes({kRam + 0x2003, kRam + 0x2050, kRam + 0x2063});
    EXPECT_EQ(Run([&] { return Write_Memory_Verify(kSlot, kRam + 0x2000, data.data(), 100); }), 3);

    std::vector<uint8_t> huge(kWriteVerifyMax + 1);
    const size_t before = emulator_.Requests().size();
    // The refusal returns 1, which is also what one wrong byte would give. The unchanged request
    // count tells the two apart.
    EXPECT_EQ(Write_Memory_Verify(kSlot, kRam, huge.data(), kWriteVerifyMax + 1), 1);
    EXPECT_EQ(emulator_.Requests().size(), before);
}

TEST_F(RequestEngine, SetupValuesAndControlRecordsReachTheDevice) {
    std::array<uint8_t, 64> block{};
    for (int i = 0; i < 64; ++i) block[i] = static_cast<uint8_t>(i * 3);
    EXPECT_EQ(Run([&] { return Write_Setup_Values(kSlot, block.data()); }), 0);
    EXPECT_EQ(emulator_.SetupValues(), block);

    // Changes one value on the device's side (byte 5 was 15), so the read must fetch the current
    // block and cannot pass with the one written before.
    block[5] = 0xEE;
    emulator_.SetSetupValues(block);
    std::array<uint8_t, 64> read{};
    EXPECT_EQ(Run([&] { return Read_Setup_Values(kSlot, read.data()); }), 0);
    EXPECT_EQ(read, block);

    uint8_t value = 9;
    // The device's answer comes back through value, replacing the 9 it started with.
    EXPECT_EQ(Run([&] { return Save_Setup_Values(kSlot, value); }), 0);
    EXPECT_EQ(value, emu::EmulatorConfig{}.setup_save_answer);

    ControlRecord record;
    record.flags = 1;
    record.address_a = 0x20010248;
    record.set_values[5] = 0x100;
    record.actions[1] = 2;
    EXPECT_EQ(Run([&] { return Send_Device_Control(kSlot, record); }), 0);
    const auto records = emulator_.ControlRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], record);
}

TEST_F(RequestEngine, DatagramsFromAnotherSenderNeverReachTheEngine) {
    io::UdpSocket stranger;
    ASSERT_TRUE(stranger.Open(io::Ipv4Loopback(), 0));
    // Connecting the UDP socket lets the system report a refusal to it. The error then shows up on
    // a later call, here the receive below.
    ASSERT_TRUE(stranger.Connect({io::Ipv4Loopback(), d().socket.LocalEndpoint().port}));
    const uint32_t received = d().stat_recv_cnt;
    const std::vector<uint8_t> fake(132, 0x11);
    ASSERT_TRUE(stranger.Send(fake.data(), fake.size()));
    // The device socket takes only its device's datagrams: the system refuses this one.
    uint8_t buf[16];
    const io::ReceiveResult r = stranger.Receive(buf, sizeof buf, 5000);
    EXPECT_EQ(r.status, io::ReceiveStatus::Error);
    EXPECT_EQ(stranger.LastError(), ECONNREFUSED);
    // By now the refusal has come back, so the datagram has been dealt with and the counter cannot
    // still change because of it.
    EXPECT_EQ(d().stat_recv_cnt, received);
    EXPECT_EQ(Run([&] { return Read_Device_Info(kSlot, 0); }), 0);
}

TEST_F(RequestEngine, RandomAndCutDatagramsAreCountedAndDropped) {
    // A fixed seed gives the same datagrams on every run, so a failure can be repeated.
    std::mt19937 rng(20240611);
    const uint32_t received = d().stat_recv_cnt, dropped = d().stat_recv_dropped;
    const int kCount = 300;
    for (int i = 0; i < kCount; ++i) {
        size_t length = 0;
        // Gives 100 datagrams of each sort: 0 to 39 bytes, 1400 to 1699 bytes and 0 to 1499 bytes.
        // A length of 0 is a valid UDP datagram and is counted as well.
        switch (i % 3) {
        case 0: length = rng() % 40; break;             // shorter than any header
        case 1: length = 1400 + rng() % 300; break;     // up to beyond the receive buffer
        default: length = rng() % 1500; break;
        }
        std::vector<uint8_t> bytes(length);
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(rng());
        ASSERT_TRUE(emulator_.InjectDatagram(bytes));
        // Waiting for each datagram before sending the next keeps a burst from overflowing the
        // socket's buffer, where the system would discard some and the exact counts below would
        // not hold.
        ASSERT_TRUE(WaitFor([&] { return d().stat_recv_cnt == received + i + 1; })) << i;
    }
    ASSERT_TRUE(Settle());
    EXPECT_EQ(d().stat_recv_cnt, received + kCount);
    EXPECT_EQ(d().stat_recv_dropped, dropped + kCount);
    std::vector<uint8_t> buffer(64);
    // An ordinary read afterwards shows that the random input left the engine able to work.
    EXPECT_EQ(Run([&] { return Read_Memory(kSlot, kRam, buffer.data(), 64, 0); }), 0);
    EXPECT_EQ(buffer, Ram(kRam, 64));
}

TEST_F(RequestEngine, RepliesShorterThanTheHeaderAreDroppedWhileTheRequestWaits) {
    emulator_.ScriptReplies({ReplyAction::Hold});
    auto f = Begin([] { return Read_Device_Info(kSlot, 0); });
    TickAndSettle();
    const auto held = emulator_.HeldReplies();
    ASSERT_EQ(held.size(), 1u);
    const std::vector<uint8_t>& reply = held[0];

    const uint32_t dropped = d().stat_recv_dropped;
    // The pieces are cut from the real reply, so from 4 bytes on they carry the packet id the
    // request waits for. Their length alone must rule them out, and 31 is the longest that is
    // still too short.
    for (size_t cut : {0u, 4u, 12u, 23u, 31u}) // all shorter than the 32-byte header
        ASSERT_TRUE(emulator_.InjectDatagram(std::vector<uint8_t>(reply.begin(), reply.begin() + cut)));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(d().stat_recv_dropped, dropped + 5);
    EXPECT_FALSE(Ready(f)) << "the request still waits for its real reply";

    emulator_.ReleaseHeld();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(f.get(), 0);
}

// The request must survive a reply that has the right packet id but deciphers to something else.
// With the id check on, the engine drops it and keeps waiting instead of handing wrong data to the
// caller.
TEST_F(RequestEngineWithIdCheck, MisEncipheredRepliesAreDroppedWhileTheRequestWaits) {
    // SetUp's info exchange already passed the check: the emulator repeats the id.
    emulator_.ScriptReplies({ReplyAction::Hold});
    auto f = Begin([] { return Read_Device_Info(kSlot, 0); });
    TickAndSettle();
    const auto held = emulator_.HeldReplies();
    ASSERT_EQ(held.size(), 1u);

    const uint32_t dropped = d().stat_recv_dropped;
    std::vector<uint8_t> other = held[0]; // same packet id, enciphered otherwise
    // The first four bytes hold the packet id and stay as they are, so the reply is still matched
    // to the request. The id repeated at bytes 8..11 lies in the altered part and no longer
    // agrees.
    for (size_t i = 4; i < other.size(); ++i) other[i] ^= 0x5A;
    ASSERT_TRUE(emulator_.InjectDatagram(other));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(d().stat_recv_dropped, dropped + 1);
    EXPECT_FALSE(Ready(f)) << "the request still waits for its real reply";

    // The injected datagram was a changed copy; the held original is still there and completes the
    // request.
    emulator_.ReleaseHeld();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(f.get(), 0);
    std::vector<uint8_t> buffer(300);
    EXPECT_EQ(Run([&] { return Read_Memory(kSlot, kRam, buffer.data(), 300, 0); }), 0);
    EXPECT_EQ(buffer, Ram(kRam, 300));
}

TEST_F(RequestEngine, ACutInfoReplyIsRefusedByItsParser) {
    emulator_.ScriptReplies({ReplyAction::Hold});
    auto f = Begin([] { return Read_Device_Info(kSlot, 0); });
    TickAndSettle();
    const std::vector<uint8_t> reply = emulator_.HeldReplies().at(0);
    // At 100 bytes the reply is longer than the 32-byte header, so the engine accepts it and ends
    // the exchange. The refusal comes from Read_Device_Info, unlike the shorter pieces that the
    // engine drops itself.
    ASSERT_TRUE(emulator_.InjectDatagram(std::vector<uint8_t>(reply.begin(), reply.begin() + 100)));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(f.get(), 1) << "100 bytes are no usable info reply";
    emulator_.ReleaseHeld(); // the full reply now comes too late
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Run([] { return Read_Device_Info(kSlot, 0); }), 0);
}

TEST_F(RequestEngine, KeepAlivePollsGoEvery20MsAndBringDmxInput) {
    const std::vector<uint8_t> dmx = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 255};
    emulator_.SetDmxInput(dmx);
    // The test sets the record directly instead of running the link set-up. Without this no polls
    // go out, which the exact log sizes in the other tests depend on.
    d().stream_channel = 2;  // as the link set-up leaves it
    d().connection_mode = 2; // the bootloader answers: polls only
    TickAndSettle();
    EXPECT_EQ(RequestsOf(Command_Poll), 1u);
    EXPECT_EQ(emulator_.Requests().back().flags, 9) << "stream channel 2, reply wanted";
    EXPECT_EQ(d().dmx_in_length, dmx.size());
    EXPECT_TRUE(std::equal(dmx.begin(), dmx.end(), d().dmx_in.begin()));
    // The first tick sent a poll. The next 19 must send none and the 20th sends the second, so a
    // tick stands for 1 ms.
    for (int i = 0; i < 19; ++i) TickAndSettle();
    EXPECT_EQ(RequestsOf(Command_Poll), 1u);
    TickAndSettle();
    EXPECT_EQ(RequestsOf(Command_Poll), 2u);
    d().connection_mode = 0;
}

TEST_F(RequestEngine, UnansweredDatagramsExpireAfter5000Ms) {
    emulator_.SetSilent(true);
    d().connection_mode = 2;
    TickAndSettle(); // a poll nobody answers
    EXPECT_EQ(d().lost_replies, 0u);
    // The jump is far beyond the 20 ms poll interval, so another poll is due on the next tick.
    ticks_.Advance(5000);
    TickAndSettle(); // the next poll finds the first one's entry expired
    // The second poll is unanswered too but has just been sent, so the count is 1 and not 2.
    EXPECT_EQ(d().lost_replies, 1u);
    EXPECT_EQ(RequestsOf(Command_Poll), 0u) << "the silent device logs nothing";
    d().connection_mode = 0;
}

// No tick is stepped, so the request is never granted and no reply can come. Stopping the thread
// has to wake the caller, which gets the failure result 1 instead of waiting on. TearDown then
// stops the link once more, so that call must accept a slot that is no longer running.
TEST_F(RequestEngine, StoppingTheThreadReleasesAWaitingCaller) {
    emulator_.SetSilent(true);
    auto f = Begin([] { return Read_Device_Info(kSlot, 0); });
    EXPECT_EQ(Stop_Device_Io(kSlot), 0);
    ASSERT_TRUE(WaitFor([&] { return Ready(f); }));
    EXPECT_EQ(f.get(), 1);
    EXPECT_FALSE(d().io_running);
}

} // namespace
