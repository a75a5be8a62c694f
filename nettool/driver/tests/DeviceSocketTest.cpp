// The device socket reaches a device on this machine over loopback only.
#include "nettool/driver/DeviceIo.h"

#include <gtest/gtest.h>

namespace {

TEST(DeviceSocket, ADeviceOnThisMachineIsReachedOverLoopbackOnly) {
    io::UdpSocket device;
    // Port 0 lets the system choose a free port, so the endpoint passed on below is read back from
    // the opened socket.
    ASSERT_TRUE(device.Open(io::Ipv4Loopback(), 0));
    io::UdpSocket socket;
    ASSERT_TRUE(zellforn::Open_Udp_Socket(socket, device.LocalEndpoint()));
    EXPECT_EQ(socket.LocalEndpoint().address, io::Ipv4Loopback());
    EXPECT_NE(socket.LocalEndpoint().port, 0);
}

TEST(DeviceSocket, LoopbackIsTheWholeBlock) {
    struct Case {
        const char* address;
        bool loopback;
    };
    for (const Case& c : {Case{"127.0.0.1", true}, Case{"127.255.3.9", true}, Case{"126.255.255.255", false},
                          Case{"128.0.0.1", false}, Case{"0.0.0.0", false}, Case{"192.168.1.127", false}}) {
        uint32_t address = 0;
        ASSERT_TRUE(io::ParseIpv4(c.address, address));
        EXPECT_EQ(io::IsLoopback(address), c.loopback) << c.address;
    }
}

} // namespace
