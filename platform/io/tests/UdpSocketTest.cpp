/*
 * Exercises the UDP socket with real datagrams on the loopback interface, along with the address
 * helpers and the interface list. Most cases open sockets on ports the system picks, so that they
 * don't depend on a fixed port being free, and read the chosen port back through `LocalEndpoint`.
 * Receives that expect data get a long time-out, while those that expect none use 0 and return at
 * once.
 */
#include "platform/io/UdpSocket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

constexpr int kArrivalMs = 5000; // generous: loopback delivers at once, a loaded machine may not

io::UdpSocket BoundLoopback() {
    io::UdpSocket s;
    // EXPECT is used because ASSERT returns without a value and can't stand in a function that
    // returns a socket.
    EXPECT_TRUE(s.Open(io::Ipv4Loopback(), 0));
    return s;
}

TEST(Ipv4Text, ParsesFormatsAndComputesBroadcast) {
    uint32_t a = 0;
    ASSERT_TRUE(io::ParseIpv4("192.168.1.20", a));
    EXPECT_EQ(io::FormatIpv4(a), "192.168.1.20");
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&a); // network order in memory
    EXPECT_EQ(bytes[0], 192);
    EXPECT_EQ(bytes[3], 20);
    // Covers empty text, a missing part, a part above 255, letters and a trailing space.
    for (const char* bad : {"", "1.2.3", "1.2.3.256", "a.b.c.d", "1.2.3.4 "}) EXPECT_FALSE(io::ParseIpv4(bad, a)) << bad;

    uint32_t mask = 0;
    ASSERT_TRUE(io::ParseIpv4("192.168.1.20", a));
    ASSERT_TRUE(io::ParseIpv4("255.255.255.0", mask));
    EXPECT_EQ(io::FormatIpv4(io::DirectedBroadcast(a, mask)), "192.168.1.255");
}

TEST(UdpSocket, SendsAndReceivesOnLoopbackWithSender) {
    io::UdpSocket a = BoundLoopback(), b = BoundLoopback();
    const io::Ipv4Endpoint bEnd = b.LocalEndpoint();
    ASSERT_NE(bEnd.port, 0);
    ASSERT_TRUE(a.SendTo("hello", 5, bEnd));

    std::array<char, 16> buf{};
    const io::ReceiveResult r = b.Receive(buf.data(), buf.size(), kArrivalMs);
    ASSERT_EQ(r.status, io::ReceiveStatus::Datagram);
    EXPECT_EQ(std::string(buf.data(), r.length), "hello");
    EXPECT_EQ(r.from, a.LocalEndpoint());
    EXPECT_FALSE(r.truncated());
}

TEST(UdpSocket, ReportsTimeoutAndCutDatagrams) {
    io::UdpSocket a = BoundLoopback(), b = BoundLoopback();
    std::array<char, 4> small{};
    // Nothing has been sent yet, so a time-out of 0 must report Timeout and not Error.
    EXPECT_EQ(b.Receive(small.data(), small.size(), 0).status, io::ReceiveStatus::Timeout);

    const std::string text = "0123456789";
    ASSERT_TRUE(a.SendTo(text.data(), text.size(), b.LocalEndpoint()));
    const io::ReceiveResult r = b.Receive(small.data(), small.size(), kArrivalMs);
    ASSERT_EQ(r.status, io::ReceiveStatus::Datagram);
    EXPECT_EQ(r.length, 4u);
    EXPECT_EQ(r.datagramLength, 10u);
    EXPECT_TRUE(r.truncated());
    EXPECT_EQ(std::string(small.data(), 4), "0123");
    // The rest of a cut datagram is gone, not delivered as a second one.
    EXPECT_EQ(b.Receive(small.data(), small.size(), 0).status, io::ReceiveStatus::Timeout);
}

TEST(UdpSocket, ConnectedSocketTakesOnlyItsPeer) {
    io::UdpSocket device = BoundLoopback(), stranger = BoundLoopback(), host = BoundLoopback();
    // The peer is fixed before anything is sent, since the filter doesn't remove datagrams that
    // are already queued.
    ASSERT_TRUE(host.Connect(device.LocalEndpoint()));
    // The stranger sends first, so without the filter its "x" would be the datagram received below
    // instead of "ok".
    ASSERT_TRUE(stranger.SendTo("x", 1, host.LocalEndpoint()));
    ASSERT_TRUE(device.SendTo("ok", 2, host.LocalEndpoint()));

    std::array<char, 8> buf{};
    const io::ReceiveResult r = host.Receive(buf.data(), buf.size(), kArrivalMs);
    ASSERT_EQ(r.status, io::ReceiveStatus::Datagram);
    EXPECT_EQ(std::string(buf.data(), r.length), "ok");
    EXPECT_EQ(r.from, device.LocalEndpoint());

    ASSERT_TRUE(host.Send("back", 4));
    const io::ReceiveResult back = device.Receive(buf.data(), buf.size(), kArrivalMs);
    ASSERT_EQ(back.status, io::ReceiveStatus::Datagram);
    EXPECT_EQ(std::string(buf.data(), back.length), "back");
}

TEST(UdpSocket, FailsCleanlyWhenClosedOrPortTaken) {
    io::UdpSocket closed;
    std::array<char, 4> buf{};
    EXPECT_FALSE(closed.Send("x", 1));
    // A closed socket reports Error, not Timeout, so a caller that polls in a loop can notice it.
    EXPECT_EQ(closed.Receive(buf.data(), buf.size(), 0).status, io::ReceiveStatus::Error);

    io::UdpSocket first = BoundLoopback();
    io::UdpSocket second;
    EXPECT_FALSE(second.Open(io::Ipv4Loopback(), first.LocalEndpoint().port));
    // The failed bind must also close the new descriptor, leaving the object as if never opened.
    EXPECT_FALSE(second.IsOpen());
}

TEST(UdpSocket, AnyFreePortIsNeverSharedEvenWithReuse) {
    // All 400 sockets stay open until the test ends, so a repeated port would mean two live
    // sockets sharing it, not one port used twice in turn.
    std::vector<io::UdpSocket> sockets(400);
    std::vector<uint16_t> ports;
    for (io::UdpSocket& s : sockets) {
        ASSERT_TRUE(s.Open(io::Ipv4Loopback(), 0, true));
        ports.push_back(s.LocalEndpoint().port);
    }
    std::sort(ports.begin(), ports.end());
    // Equal ports are neighbours after the sort, so finding no equal pair proves that all of them
    // differ.
    EXPECT_EQ(std::adjacent_find(ports.begin(), ports.end()), ports.end());
}

TEST(UdpSocket, AFixedPortIsSharedOnlyBySocketsAskingForReuse) {
    uint16_t port = 0;
    {
        // The probe only finds a port that is free; its scope ends before the sockets below bind
        // that port.
        io::UdpSocket probe = BoundLoopback();
        port = probe.LocalEndpoint().port;
    }
    io::UdpSocket first, second, third;
    ASSERT_TRUE(first.Open(io::Ipv4Loopback(), port, true));
    EXPECT_TRUE(second.Open(io::Ipv4Loopback(), port, true));
    // Sharing needs the option on every socket of the port, so the third is refused although the
    // first two allow it.
    EXPECT_FALSE(third.Open(io::Ipv4Loopback(), port, false));
}

TEST(LocalInterfaces, ListsTheLoopbackInterface) {
    const std::vector<io::InterfaceAddress> list = io::LocalIpv4Interfaces();
    const auto lo = std::find_if(list.begin(), list.end(), [](const io::InterfaceAddress& i) { return i.loopback; });
    // Must stop the test here, because `lo` is dereferenced below.
    ASSERT_NE(lo, list.end());
    EXPECT_EQ(lo->address, io::Ipv4Loopback());
    EXPECT_TRUE(lo->up);
}

} // namespace
