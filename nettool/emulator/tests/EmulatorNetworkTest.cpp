// The emulated interface's data-set copies, settable discovery answers, several emulators
// on loopback addresses and restarts (silent, then possibly at another address).
#include "nettool/driver/DevicePackets.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/driver/WireFormat.h"
#include "nettool/emulator/DeviceEmulator.h"
#include "nettool/emulator/EmulatedNetwork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zellforn;

namespace {

// Sends one discovery request to `to` and returns the replies: the first within `wait_ms`,
// more while they follow closely.
std::vector<std::pair<io::Ipv4Endpoint, std::vector<uint8_t>>> Discover(const io::Ipv4Endpoint& to, int wait_ms) {
    // Port 0 lets the system pick a free port, so the request has to carry the number that
    // LocalEndpoint reports after Open; built earlier, it would name no usable reply port.
    io::UdpSocket host;
    EXPECT_TRUE(host.Open(io::Ipv4Loopback(), 0));
    uint8_t request[kDiscoveryRequestLength];
    Build_Discovery_Request(request, sizeof request, host.LocalEndpoint().port);
    EXPECT_TRUE(host.SendTo(request, sizeof request, to));
    std::vector<std::pair<io::Ipv4Endpoint, std::vector<uint8_t>>> replies;
    std::vector<uint8_t> buffer(400);
    for (;;) {
        // Only the first reply gets the long wait; once one is in, 20 ms without another ends the
        // loop. A silent address therefore costs the whole of wait_ms, which is why the callers
        // expecting silence pass 50 and those expecting an answer 5000.
        const io::ReceiveResult r = host.Receive(buffer.data(), buffer.size(), replies.empty() ? wait_ms : 20);
        if (r.status != io::ReceiveStatus::Datagram) break;
        replies.emplace_back(r.from, std::vector<uint8_t>(buffer.begin(), buffer.begin() + r.length));
    }
    return replies;
}

TEST(EmulatorDataSets, BothCopiesLieInFlashWithNameAndCounter) {
    Set_Protocol_Constants(Default_Protocol_Constants());
    emu::EmulatorConfig config;
    config.friendly_name = "Copy Holder";
    config.data_set_a = {emu::DataSetState::Valid, 7};
    config.data_set_b = {emu::DataSetState::Damaged, 8};
    emu::DeviceEmulator device(config);
    std::vector<uint8_t> a(2048), b(2048);
    // The two copies sit at the ends of one 0x60000-byte area: the second begins at offset
    // 0x5F800, and its 2048 bytes end exactly at 0x60000.
    ASSERT_TRUE(device.ReadMemory(0x08020000, a.data(), a.size()));
    ASSERT_TRUE(device.ReadMemory(0x0807F800, b.data(), b.size()));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(a.data() + 272)), "Copy Holder");
    EXPECT_EQ(Get32(a.data() + 8), 7u);
    EXPECT_EQ(Get32(b.data() + 8), 8u);
    uint32_t sum_a = 0, sum_b = 0;
    // The rule covers words 1 to 510. Word 0 holds their sum modulo 2^32 and word 511, at byte
    // 2044, its complement, so neither check word is part of the sum.
    for (int w = 1; w <= 510; ++w) {
        sum_a += Get32(a.data() + 4 * w);
        sum_b += Get32(b.data() + 4 * w);
    }
    EXPECT_EQ(Get32(a.data()), sum_a);
    EXPECT_EQ(Get32(a.data() + 2044), ~sum_a);
    // Either check word failing is enough, so the test does not depend on which byte the emulator
    // damages.
    EXPECT_FALSE(Get32(b.data()) == sum_b && Get32(b.data() + 2044) == ~sum_b) << "the damaged copy fails the rule";
    device.SetDataSetCopy(1, {emu::DataSetState::Erased, 0});
    for (uint8_t byte : device.DataSet(1)) ASSERT_EQ(byte, 0xFF);
}

TEST(EmulatorNetworkTest, SeveralAddressesAndARestartElsewhereWithTheSameIdentity) {
    Set_Protocol_Constants(Default_Protocol_Constants());
    emu::EmulatorConfig a, b;
    a.identity = {1, 2, 3};
    b.identity = {4, 5, 6};
    emu::EmulatedNetwork net({a, b}, 1);
    ASSERT_TRUE(net.Start());
    // All devices of the network share this one port and differ only in their address, so it is
    // read once and reused for each request below.
    const uint16_t port = net.port();
    EXPECT_EQ(net.device(1).Endpoint(), (io::Ipv4Endpoint{emu::EmulatedNetwork::Address(1), port}));

    auto replies = Discover({emu::EmulatedNetwork::Address(1), port}, 5000);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].first.address, emu::EmulatedNetwork::Address(1)) << "answered from its own address";

    // Settable discovery answers: state, flags, hardware version, 88-byte replies.
    net.device(0).SetOperatingState(2);
    net.device(0).SetStatusFlags(0x011);
    net.device(0).SetHardwareVersion(7);
    replies = Discover({emu::EmulatedNetwork::Address(0), port}, 5000);
    ASSERT_EQ(replies.size(), 1u);
    DiscoveryReply parsed;
    ASSERT_TRUE(Parse_Discovery_Reply(replies[0].second.data(), replies[0].second.size(),
                                      Protocol_Constants().identity_mask, parsed));
    EXPECT_EQ(parsed.operating_state, 2);
    EXPECT_EQ(parsed.status_flags, 0x011);
    EXPECT_EQ(parsed.hardware_version, 7);
    net.device(0).SetDiscoveryReplyLength(88);
    replies = Discover({emu::EmulatedNetwork::Address(0), port}, 5000);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].second.size(), 88u);

    // A restart: silent (to discovery too) until released, then at another address.
    net.device(0).BeginRestart();
    // The counter is read before the request goes out. Without the later wait for handled + 1, an
    // empty reply list could also mean that the request had not been handled yet.
    const uint32_t handled = net.device(0).Processed();
    EXPECT_TRUE(Discover({emu::EmulatedNetwork::Address(0), port}, 50).empty());
    EXPECT_TRUE(net.device(0).WaitProcessed(handled + 1, 5000)) << "the request arrived and went unanswered";
    // A non-zero pattern is put into the RAM during the silent phase, so the zeros read back at
    // the end can only come from the restart.
    std::vector<uint8_t> ram(4, 0xAB);
    ASSERT_TRUE(net.device(0).WriteMemory(0x20000000, ram.data(), ram.size()));
    // Indexes 0 and 1 belong to the two running devices, so 2 is free. The old address must then
    // stay silent while the new one answers with the unchanged identity.
    ASSERT_TRUE(net.device(0).FinishRestart(emu::EmulatedNetwork::Address(2)));
    EXPECT_TRUE(Discover({emu::EmulatedNetwork::Address(0), port}, 50).empty());
    replies = Discover({emu::EmulatedNetwork::Address(2), port}, 5000);
    ASSERT_EQ(replies.size(), 1u);
    ASSERT_TRUE(Parse_Discovery_Reply(replies[0].second.data(), replies[0].second.size(),
                                      Protocol_Constants().identity_mask, parsed));
    EXPECT_EQ(parsed.identity, a.identity);
    ASSERT_TRUE(net.device(0).ReadMemory(0x20000000, ram.data(), ram.size()));
    EXPECT_EQ(ram, std::vector<uint8_t>(4, 0)) << "a restart clears the RAM";
    net.Stop();
}

} // namespace
