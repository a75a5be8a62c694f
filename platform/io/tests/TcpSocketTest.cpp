#include "platform/io/TcpSocket.h"

#include "platform/win/Clock.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <future>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kArrivalMs = 5000; // generous: loopback delivers at once, a loaded machine may not

bool EndsHeaders(const uint8_t* data, size_t length) {
    return std::string_view(reinterpret_cast<const char*>(data), length).find("\r\n\r\n") != std::string_view::npos;
}
bool Never(const uint8_t*, size_t) { return false; }

// A listener on 127.0.0.1 with one accepted connection from `client`.
struct Pair {
    io::TcpSocket listener, client, server;
    Pair() {
        EXPECT_TRUE(listener.Listen(io::Ipv4Loopback(), 0, 4));
        EXPECT_NE(listener.LocalEndpoint().port, 0);
        EXPECT_TRUE(client.Connect(listener.LocalEndpoint()));
        EXPECT_TRUE(listener.Accept(server, kArrivalMs));
    }
    void ClientSends(const std::string& text) { ASSERT_TRUE(client.Send(text.data(), text.size())); }
    // Everything the server sends until it closes.
    std::string ClientReadsAll() {
        std::string out;
        std::vector<char> buf(4096);
        for (;;) {
            const io::TcpReceiveResult r = client.Receive(buf.data(), buf.size(), kArrivalMs);
            out.append(buf.data(), r.length);
            if (r.status != io::TcpReceiveStatus::Complete) {
                EXPECT_EQ(r.status, io::TcpReceiveStatus::Closed);
                return out;
            }
        }
    }
};

std::string Text(const std::vector<char>& buf, const io::TcpReceiveResult& r) { return std::string(buf.data(), r.length); }

TEST(TcpSocket, AcceptsOnLoopbackAndExchangesBytesBothWays) {
    Pair p;
    EXPECT_EQ(p.server.Peer(), p.client.LocalEndpoint());
    EXPECT_EQ(p.client.Peer(), p.listener.LocalEndpoint());
    const std::string request = "GET / HTTP/1.0\r\nHost: x\r\n\r\n";
    p.ClientSends(request);
    std::vector<char> buf(1024);
    const io::TcpReceiveResult r = p.server.Receive(buf.data(), buf.size(), kArrivalMs, EndsHeaders);
    EXPECT_EQ(r.status, io::TcpReceiveStatus::Complete);
    EXPECT_EQ(Text(buf, r), request);

    // More than the socket buffers hold: Send keeps going while the client reads.
    std::string answer(3'000'000, 'a');
    for (size_t i = 0; i < answer.size(); i += 997) answer[i] = static_cast<char>('0' + i % 10);
    std::future<std::string> read = std::async(std::launch::async, [&] { return p.ClientReadsAll(); });
    EXPECT_TRUE(p.server.Send(answer.data(), answer.size()));
    p.server.Close();
    EXPECT_EQ(read.get(), answer);
}

TEST(TcpSocket, ReceiveStopsAtTheMessagesEndTheBuffersEndOrThePeersEnd) {
    {
        // Pieces are gathered until the test says the message is whole.
        Pair p;
        p.ClientSends("GET / HTTP/1.0\r\n");
        p.ClientSends("Host: x\r\n");
        p.ClientSends("\r\n");
        std::vector<char> buf(1024);
        const io::TcpReceiveResult r = p.server.Receive(buf.data(), buf.size(), kArrivalMs, EndsHeaders);
        EXPECT_EQ(r.status, io::TcpReceiveStatus::Complete);
        EXPECT_EQ(Text(buf, r), "GET / HTTP/1.0\r\nHost: x\r\n\r\n");
    }
    {
        // A full buffer ends the receive; the rest waits for the next one.
        Pair p;
        p.ClientSends("0123456789");
        std::vector<char> buf(4);
        io::TcpReceiveResult r = p.server.Receive(buf.data(), buf.size(), kArrivalMs, Never);
        EXPECT_EQ(r.status, io::TcpReceiveStatus::Full);
        EXPECT_EQ(Text(buf, r), "0123");
        buf.assign(16, 0);
        p.client.ShutdownSend();
        r = p.server.Receive(buf.data(), buf.size(), kArrivalMs, Never);
        EXPECT_EQ(r.status, io::TcpReceiveStatus::Closed);
        EXPECT_EQ(Text(buf, r), "456789");
    }
    {
        // Without a test any bytes complete the receive.
        Pair p;
        p.ClientSends("x");
        std::vector<char> buf(16);
        const io::TcpReceiveResult r = p.server.Receive(buf.data(), buf.size(), kArrivalMs);
        EXPECT_EQ(r.status, io::TcpReceiveStatus::Complete);
        EXPECT_EQ(Text(buf, r), "x");
    }
}

TEST(TcpSocket, TimeOutRunsOnTheCurrentClock) {
    win::ScopedVirtualClock clock;
    Pair p;
    p.ClientSends("GET /index.html"); // an unfinished request, then silence
    const int64_t start = clock->Peek();
    std::vector<char> buf(1024);
    std::future<io::TcpReceiveResult> receive = std::async(std::launch::async, [&] {
        return p.server.Receive(buf.data(), buf.size(), 2000, EndsHeaders);
    });
    // Let virtual time pass until the receive gives up (real time is only a safety limit).
    for (int i = 0; i < 5000 && receive.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready; ++i)
        clock->AdvanceMs(100);
    ASSERT_EQ(receive.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    const io::TcpReceiveResult r = receive.get();
    EXPECT_EQ(r.status, io::TcpReceiveStatus::Timeout);
    EXPECT_EQ(Text(buf, r), "GET /index.html") << "what came is kept";
    EXPECT_GE(clock->Peek() - start, 2'000'000'000);

    // Time-out 0: only what waits already.
    const io::TcpReceiveResult none = p.server.Receive(buf.data(), buf.size(), 0, EndsHeaders);
    EXPECT_EQ(none.status, io::TcpReceiveStatus::Timeout);
    EXPECT_EQ(none.length, 0u);
}

TEST(TcpSocket, FailuresAreReportedNotRaised) {
    io::TcpSocket listener, second, idle, client;
    ASSERT_TRUE(listener.Listen(io::Ipv4Loopback(), 0, 4));
    const io::Ipv4Endpoint end = listener.LocalEndpoint();
    // The port is taken.
    EXPECT_FALSE(second.Listen(io::Ipv4Loopback(), end.port, 4));
    EXPECT_EQ(second.LastError(), EADDRINUSE);
    EXPECT_FALSE(second.IsOpen());
    // Nobody connects.
    EXPECT_FALSE(listener.Accept(idle, 0));
    EXPECT_FALSE(idle.IsOpen());
    // Nobody listens any more.
    listener.Close();
    EXPECT_FALSE(client.Connect(end));
    EXPECT_EQ(client.LastError(), ECONNREFUSED);
    // Sending on a closed socket or to a peer that has gone fails without a signal.
    EXPECT_FALSE(client.Send("x", 1));
    Pair p;
    p.server.Close();
    const std::string block(65536, 'z');
    bool failed = false;
    for (int i = 0; i < 200 && !failed; ++i) failed = !p.client.Send(block.data(), block.size());
    EXPECT_TRUE(failed);
}

} // namespace
