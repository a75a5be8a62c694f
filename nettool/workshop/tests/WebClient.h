#pragma once
// A browser for the web remote's tests: sends a request on loopback and reads the answer
// while the test thread, the window thread, serves the server's synchronised calls.
#include "platform/forms/EventLoop.h"
#include "platform/io/TcpSocket.h"
#include "platform/win/Clock.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <string>

namespace webtest {

// Everything the server sends on `c` until it closes. Each round runs DoEvents and lets
// `advance_ms` of virtual time pass (for the server's time-out) when nothing came.
inline std::string Read(io::TcpSocket& c, double advance_ms = 0) {
    std::string out;
    char buf[4096];
    for (int round = 0; round < 20000; ++round) { // a real-time safety limit of about 20 s
        rt::DoEvents();
        const io::TcpReceiveResult r = c.Receive(buf, sizeof buf, 0);
        out.append(buf, r.length);
        if (r.status == io::TcpReceiveStatus::Closed || r.status == io::TcpReceiveStatus::Error) return out;
        if (r.length == 0) {
            if (advance_ms > 0) win::CurrentClock().WaitMs(advance_ms);
            pollfd p{c.Handle(), POLLIN, 0};
            ::poll(&p, 1, 1);
        }
    }
    ADD_FAILURE() << "the server never closed the connection";
    return out;
}

// Serves the server's synchronised calls until `done` holds; false after about 10 s of real
// time.
template <class Done>
inline bool Serve_Until(Done done) {
    for (int round = 0; round < 10000; ++round) {
        rt::DoEvents();
        if (done()) return true;
        ::poll(nullptr, 0, 1);
    }
    return false;
}

inline io::TcpSocket Connect(uint16_t port) {
    io::TcpSocket c;
    EXPECT_TRUE(c.Connect({io::Ipv4Loopback(), port}));
    return c;
}

// One request, its whole answer.
inline std::string Ask(uint16_t port, const std::string& request) {
    io::TcpSocket c = Connect(port);
    EXPECT_TRUE(c.Send(request.data(), request.size()));
    return Read(c);
}

} // namespace webtest
