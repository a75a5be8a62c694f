// The datagram Winsock control on loopback: delivery through DoEvents, GetData and the
// sender, nesting, errors, and closing with its form.
#include "TestForms.h"

#include "platform/vb/VbError.h"

#include <functional>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Gives each test a form whose socket handler logs what arrives, so the tests can compare whole
// sequences afterwards. A test binds the control to loopback, sends from a plain UDP socket and
// pumps events; the handler then appends to three parallel vectors, where one index describes one
// datagram. Binding has to come before sending, because the sender reads its target port from the
// bound control.
struct SocketForm : rt::Form {
    SocketForm() : Form("frmSocket") {
        sck.DataArrival = [this](std::int32_t bytesTotal) {
            Bytes data;
            sck.GetData(data);
            totals.push_back(bytesTotal);
            received.push_back(data);
            senders.push_back(sck.RemoteHostIP());
            // Runs after the pushes, so a delivery nested inside this call is logged behind the
            // outer one.
            if (inside) inside();
        };
    }
    rt::Winsock sck{*this, "sck"};
    std::vector<std::int32_t> totals;
    std::vector<Bytes> received;
    std::vector<std::string> senders;
    std::function<void()> inside;

    // Binds a free port on loopback the way the system binds its fixed one.
    void BindLoopback() {
        // Must precede Bind: the control starts as TCP, and binding in that state raises
        // sckInvalidOp.
        sck.SetProtocol(rt::sckUDPProtocol);
        sck.SetLocalPort(0);
        sck.Bind(0, "127.0.0.1");
    }
};

// Returns the number of the VbError that f raises, or 0 when it raises nothing; other exception
// types pass through and fail the test.
int RaisedNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const vb::VbError& e) {
        return e.Number();
    }
    return 0;
}

struct Sender {
    io::UdpSocket s;
    Sender() { EXPECT_TRUE(s.Open(io::Ipv4Loopback(), 0)); }
    void To(const rt::Winsock& w, const Bytes& b) {
        // A failed ASSERT leaves only this method, so the calling test carries on and fails again
        // at its own checks.
        ASSERT_TRUE(s.SendTo(b.data(), b.size(), {io::Ipv4Loopback(), static_cast<uint16_t>(w.LocalPort())}));
    }
};

using WinsockControl = rt::FormsTest;

TEST_F(WinsockControl, EachDatagramArrivesWholeWithItsLengthAndSender) {
    SocketForm f;
    f.BindLoopback();
    EXPECT_NE(f.sck.LocalPort(), 0);
    EXPECT_EQ(f.sck.State(), rt::sckOpen);
    Sender tx;
    // The empty datagram must still raise the event, with a total of 0, and the 0xFF bytes must
    // come through unchanged.
    const std::vector<Bytes> sent = {{0x01}, {0x02, 0xFF, 0xFF}, {}, Bytes(1400, 0xA5)};
    for (const Bytes& b : sent) tx.To(f.sck, b);
    EXPECT_TRUE(f.received.empty()); // nothing before the loop runs
    rt::DoEvents();
    EXPECT_EQ(f.received, sent);
    EXPECT_EQ(f.totals, (std::vector<std::int32_t>{1, 3, 0, 1400}));
    EXPECT_EQ(f.senders, std::vector<std::string>(4, "127.0.0.1"));
    // Outside its event the control holds no datagram.
    Bytes after{9};
    // GetData replaces the 9 with nothing, so a stale buffer cannot pass for data.
    f.sck.GetData(after);
    EXPECT_TRUE(after.empty());
}

TEST_F(WinsockControl, AFloodIsDeliveredOverSeveralPassesInOrder) {
    SocketForm f;
    f.BindLoopback();
    Sender tx;
    for (int i = 0; i < 40; ++i) tx.To(f.sck, {static_cast<std::uint8_t>(i)});
    rt::DoEvents();
    EXPECT_GT(f.received.size(), 0u);
    // One pass delivers some but not all 40, so a flood cannot hold the loop; at most 39 are left
    // for the five passes below.
    EXPECT_LT(f.received.size(), 40u);
    for (int pass = 0; pass < 5; ++pass) rt::DoEvents();
    ASSERT_EQ(f.received.size(), 40u);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(f.received[i], Bytes{static_cast<std::uint8_t>(i)});
}

TEST_F(WinsockControl, ADoEventsInsideTheHandlerDeliversNestedAndKeepsTheOuterDatagram) {
    SocketForm f;
    f.BindLoopback();
    Sender tx;
    Bytes outerAfterNested;
    bool first = true;
    f.inside = [&] {
        // The nested delivery calls this lambda too; without the guard each one would send another
        // datagram and recurse again.
        if (!first) return;
        first = false;
        tx.To(f.sck, {0x22});
        rt::DoEvents();
        // A second read in the same event: it still yields 0x11, although 0x22 was delivered in
        // between.
        f.sck.GetData(outerAfterNested);
    };
    tx.To(f.sck, {0x11});
    rt::DoEvents();
    EXPECT_EQ(f.received, (std::vector<Bytes>{{0x11}, {0x22}}));
    EXPECT_EQ(outerAfterNested, Bytes{0x11});
}

TEST_F(WinsockControl, BindErrorsCarryTheControlsNumbers) {
    SocketForm a, b;
    a.BindLoopback();
    b.sck.SetProtocol(rt::sckUDPProtocol);
    EXPECT_EQ(RaisedNumber([&] { b.sck.Bind(a.sck.LocalPort(), "127.0.0.1"); }), rt::sckAddressInUse);
    // A failed Bind leaves the control closed, so b can be reused for the next attempts.
    EXPECT_EQ(b.sck.State(), rt::sckClosed);
    // An address this machine does not have, and one that is no address.
    EXPECT_EQ(RaisedNumber([&] { b.sck.Bind(0, "192.0.2.1"); }), rt::sckAddressNotAvailable);
    EXPECT_EQ(RaisedNumber([&] { b.sck.Bind(0, "localhost; rm"); }), rt::sckAddressNotAvailable);
    // Bound twice, a property changed while bound, and the stream protocol.
    EXPECT_EQ(RaisedNumber([&] { a.sck.Bind(0, "127.0.0.1"); }), rt::sckInvalidOp);
    EXPECT_EQ(RaisedNumber([&] { a.sck.SetLocalPort(5); }), rt::sckInvalidOp);
    // 70000 exceeds the 65535 port limit, and that error wins over sckInvalidOp even though a is
    // bound.
    EXPECT_EQ(RaisedNumber([&] { a.sck.SetLocalPort(70000); }), vb::ErrInvalidPropertyValue);
    SocketForm c;
    EXPECT_EQ(c.sck.Protocol(), rt::sckTCPProtocol);
    EXPECT_EQ(RaisedNumber([&] { c.sck.Bind(0, "127.0.0.1"); }), rt::sckInvalidOp);
}

TEST_F(WinsockControl, UnloadingTheFormClosesTheSocketAndFreesThePort) {
    SocketForm f;
    f.BindLoopback();
    const int port = f.sck.LocalPort();
    f.Unload();
    SocketForm g;
    g.sck.SetProtocol(rt::sckUDPProtocol);
    g.sck.Bind(port, "127.0.0.1"); // would raise 10048 if the first were still bound
    Sender tx;
    tx.To(g.sck, {7});
    rt::DoEvents();
    // f is unloaded but still in scope, so its log can show that the datagram for the reused port
    // went to g alone.
    EXPECT_TRUE(f.received.empty());
    EXPECT_EQ(g.received, (std::vector<Bytes>{{7}}));
    g.sck.Close();
    EXPECT_EQ(g.sck.State(), rt::sckClosed);
}

TEST_F(WinsockControl, AnIdleWaitWakesForADatagram) {
    SocketForm f;
    f.BindLoopback();
    Sender tx;
    tx.To(f.sck, {1, 2});
    harness.RunFor(5);
    EXPECT_EQ(f.received, (std::vector<Bytes>{{1, 2}}));
}

} // namespace
