// Discovery and enumeration: replies taken by the probe's rules, filters, and the caller's
// list built from several emulated interfaces on loopback addresses.
#include "nettool/driver/Discovery.h"
#include "nettool/driver/DriverControl.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/driver/WireFormat.h"
#include "nettool/emulator/EmulatedNetwork.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace zellforn;

namespace {

// A discovery reply laid out by hand: status word at 22, five masked words from 32, the
// hardware version at 52 and the name at 72.
std::vector<uint8_t> Reply(size_t length, uint16_t state, uint16_t flags, std::array<uint32_t, 3> identity,
                           int32_t hardware, const std::string& name) {
    const uint32_t mask = Protocol_Constants().identity_mask;
    // The length must be at least 52, because the third identity word ends at byte 51 and is
    // written without a check.
    std::vector<uint8_t> r(length, 0);
    // The state takes the top four bits and the flags the low twelve: state 1 with flags 0x011
    // gives 0x1011.
    Put16(r.data() + 22, static_cast<uint16_t>(state << 12 | flags));
    // The fixed values 7 and 9 come back from the parser as info_word_a and info_word_b once the
    // mask is undone.
    Put32(r.data() + 32, 7 ^ mask);
    Put32(r.data() + 36, 9 ^ mask);
    for (int i = 0; i < 3; ++i) Put32(r.data() + 40 + 4 * i, identity[i] ^ mask);
    if (length >= 56) Put32(r.data() + 52, static_cast<uint32_t>(hardware));
    // The name is cut at the end of the reply and gets no terminator of its own; a shorter name
    // ends at the zeros the reply was filled with.
    for (size_t i = 0; i < name.size() && 72 + i < length; ++i) r[72 + i] = static_cast<uint8_t>(name[i]);
    return r;
}

class ProbeReplies : public ::testing::Test {
protected:
    // Reply masks its words with the current constants, so they have to be set before a test
    // builds one.
    void SetUp() override { Set_Protocol_Constants(Default_Protocol_Constants()); }
    bool Take(const std::vector<uint8_t>& r, uint32_t sender) {
        // The count and the list carry over from call to call within a test, so an accepted reply
        // is the entry at count_ - 1.
        return Take_Discovery_Reply(r.data(), r.size(), sender, count_, list_);
    }
    int count_ = 0;
    DiscoveryList list_{};
};

TEST_F(ProbeReplies, ShortRepeatedAndSurplusRepliesAreDropped) {
    const std::string full(32, 'Q'); // fills the field: no terminating zero
    // One byte below the shortest accepted length. The refused reply uses up no entry, so the next
    // one still lands in list_[0].
    EXPECT_FALSE(Take(Reply(87, 1, 0, {1, 2, 3}, 4, ""), 100));
    // Version 4 at byte 52 and the name from byte 72 both fit into 88 bytes, yet the entry has to
    // show -1 and an empty name: the length decides, not what the bytes hold.
    ASSERT_TRUE(Take(Reply(88, 1, 0, {1, 2, 3}, 4, "hidden"), 101));
    EXPECT_EQ(list_[0].hardware_version, -1);
    EXPECT_EQ(list_[0].friendly_name[0], '\0') << "an 88-byte reply carries no name";
    EXPECT_FALSE(Take(Reply(152, 1, 0, {1, 2, 3}, 4, "again"), 101)) << "a second reply from a listed address";
    ASSERT_TRUE(Take(Reply(152, 1, 0, {4, 5, 6}, 5, full), 102));
    // The explicit length is needed because a name of 32 characters leaves no room in the field
    // for a terminating zero.
    EXPECT_EQ(std::string(list_[1].friendly_name, 32), full);
    EXPECT_EQ(list_[1].hardware_version, 5);
    EXPECT_EQ(list_[1].identity, (std::array<uint32_t, 3>{4, 5, 6}));
    EXPECT_EQ(list_[1].info_word_a, 7u);
    EXPECT_EQ(list_[1].info_word_b, 9u);
    // Two entries are taken, so senders 103 to 116 fill the other fourteen. They all report the
    // same zero identity, which shows that a repeat is recognised by its address and not by its
    // identity.
    for (uint32_t sender = 103; count_ < kDiscoveryListSize; ++sender) ASSERT_TRUE(Take(Reply(152, 1, 0, {}, 1, ""), sender));
    EXPECT_FALSE(Take(Reply(152, 1, 0, {}, 1, ""), 999)) << "a 17th device";
    EXPECT_EQ(count_, 16);
}

TEST_F(ProbeReplies, AvailableOnlyInStateOneAndNotBusy) {
    struct Case {
        uint16_t state, flags;
        uint16_t available;
    };
    // State 1 is required. Within it flag 0x010 takes availability away (0x011 gives 0), and 0x020
    // beside it gives it back (0x031 gives 1); 0x001 makes no difference.
    const Case cases[] = {{1, 0x000, 1}, {1, 0x011, 0}, {1, 0x031, 1}, {1, 0x001, 1}, {2, 0x000, 0}, {0, 0x000, 0}};
    uint32_t sender = 1;
    for (const Case& c : cases) {
        // Each reply needs a new sender address, or it would be dropped as a repeat.
        ASSERT_TRUE(Take(Reply(152, c.state, c.flags, {}, 1, ""), sender++));
        const DiscoveryEntry& e = list_[static_cast<size_t>(count_ - 1)];
        EXPECT_EQ(e.available, c.available) << "state " << c.state << " flags " << c.flags;
        EXPECT_EQ(e.status_flags, c.flags);
        EXPECT_EQ(e.operating_state, c.state);
    }
}

TEST(DeviceFilters, NamePatternsAndFields) {
    struct Pattern {
        const char* pattern;
        const char* name;
        bool match;
    };
    // A star stands for zero or more characters, so "ab*" takes "ab" itself. Without a star the
    // whole name must be equal, and an empty pattern accepts any name.
    for (const Pattern& p : {Pattern{"ab*", "ab", true}, {"ab*", "abc", true}, {"ab*", "a", false},
                             {"*ab", "xab", true}, {"*ab", "abx", false}, {"*", "anything", true}, {"*", "", true},
                             {"ab", "ab", true}, {"ab", "abc", false}, {"", "x", true}}) {
        EXPECT_EQ(Name_Pattern_Matches(p.pattern, p.name), p.match) << p.pattern << " / " << p.name;
    }
    // The fields hold different values, so a filter compared with the wrong field does not match
    // by accident.
    DeviceInfo entry;
    entry.device_id = 11;
    entry.available = 1;
    entry.ip = 0x0100007F;
    entry.identity[1] = 22;
    entry.hardware_version = 4;
    entry.info_word_a = 50;
    entry.info_word_b = 60;
    std::strcpy(entry.friendly_name, "Stage");
    struct FieldCase {
        const char* what;
        void (*set)(DeviceFilter&);
        bool match;
    };
    // A field left at zero is not tested. Because 0 is taken for that, availability is stored plus
    // one: 2 asks for available devices and 1 for those that are not. The info words are lower
    // limits, so 50 accepts the entry's 50 and 51 refuses it. Reserved byte 31 must be zero, while
    // byte 32 is not looked at.
    const FieldCase cases[] = {
        {"empty filter", [](DeviceFilter&) {}, true},
        {"id", [](DeviceFilter& f) { f.device_id = 11; }, true},
        {"other id", [](DeviceFilter& f) { f.device_id = 12; }, false},
        {"available", [](DeviceFilter& f) { f.available = 2; }, true},
        {"not available", [](DeviceFilter& f) { f.available = 1; }, false},
        {"address", [](DeviceFilter& f) { f.ip = 0x0200007F; }, false},
        {"identity", [](DeviceFilter& f) { f.identity[1] = 22; }, true},
        {"other identity", [](DeviceFilter& f) { f.identity[1] = 23; }, false},
        {"hardware", [](DeviceFilter& f) { f.hardware_version = 4; }, true},
        {"other hardware", [](DeviceFilter& f) { f.hardware_version = 3; }, false},
        {"info A at least", [](DeviceFilter& f) { f.info_word_a = 50; }, true},
        {"info A above", [](DeviceFilter& f) { f.info_word_a = 51; }, false},
        {"info B above", [](DeviceFilter& f) { f.info_word_b = 61; }, false},
        {"pattern", [](DeviceFilter& f) { std::strcpy(f.friendly_name, "St*"); }, true},
        {"reserved bytes", [](DeviceFilter& f) { f.unused[31] = 1; }, false},
        {"after the reserved bytes", [](DeviceFilter& f) { f.unused[32] = 1; }, true},
    };
    for (const FieldCase& c : cases) {
        // A fresh filter for each case keeps a field set by one case out of the next.
        DeviceFilter f;
        c.set(f);
        EXPECT_EQ(Device_Filter_Matches(f, entry), c.match) << c.what;
    }
}

TEST(DiscoverySetupTest, EnvironmentAimsAtLoopbackTargets) {
    // A setup given in-process would win over the environment, and variables inherited from the
    // shell would change the first result, so all of them are removed first.
    Set_Discovery_Setup(nullptr);
    ::unsetenv("ZELLFORN_DEVICE_PORT");
    ::unsetenv("ZELLFORN_DISCOVERY_TARGETS");
    DiscoverySetup setup;
    // With neither variable set the function reports false, and the setup in force uses the
    // system's interfaces.
    EXPECT_FALSE(Discovery_Setup_From_Environment(setup));
    EXPECT_TRUE(Discovery_Setup().system_interfaces);

    ::setenv("ZELLFORN_DISCOVERY_TARGETS", "127.0.0.2, 127.0.0.3 10.1.2.3 bogus", 1);
    ::setenv("ZELLFORN_DEVICE_PORT", "41999", 1);
    std::vector<std::string> problems;
    ASSERT_TRUE(Discovery_Setup_From_Environment(setup, &problems));
    EXPECT_FALSE(setup.system_interfaces);
    ASSERT_EQ(setup.targets.size(), 2u);
    EXPECT_EQ(io::FormatIpv4(setup.targets[1].probe_address), "127.0.0.3");
    EXPECT_EQ(setup.targets[0].local_address, io::Ipv4Loopback());
    EXPECT_EQ(setup.device_port, 41999);
    EXPECT_EQ(problems.size(), 2u) << "10.1.2.3 and bogus are left out";
    EXPECT_EQ(Discovery_Setup().targets.size(), 2u) << "the environment counts when nothing is set in-process";
    ::setenv("ZELLFORN_DEVICE_PORT", "0", 1);
    // Emptied so that the count below belongs to the next call alone: two refused targets and the
    // port make 3.
    problems.clear();
    ASSERT_TRUE(Discovery_Setup_From_Environment(setup, &problems));
    // Port 0 is reported and replaced by the default; it does not make the whole setup fail.
    EXPECT_EQ(setup.device_port, kDevicePort);
    EXPECT_EQ(problems.size(), 3u);
    ::unsetenv("ZELLFORN_DEVICE_PORT");
    ::unsetenv("ZELLFORN_DISCOVERY_TARGETS");
}

TEST(DiscoverySetupTest, EnvironmentTargetsFindEmulatorsOnLoopback) {
    Set_Protocol_Constants(Default_Protocol_Constants());
    Set_Discovery_Setup(nullptr);
    emu::EmulatorConfig a, b;
    a.bind_address = emu::EmulatedNetwork::Address(0);
    b.identity[0] = 0x12345678;
    emu::DeviceEmulator first(a);
    ASSERT_TRUE(first.Start());
    b.bind_address = emu::EmulatedNetwork::Address(1);
    // One device port serves all targets, so the second emulator has to listen on the first one's
    // port at its own address. The first must therefore be started before its port is read.
    b.port = first.Endpoint().port;
    emu::DeviceEmulator second(b);
    ASSERT_TRUE(second.Start());
    ::setenv("ZELLFORN_DISCOVERY_TARGETS", "127.0.0.2,127.0.0.3", 1);
    ::setenv("ZELLFORN_DEVICE_PORT", std::to_string(b.port).c_str(), 1);
    DiscoveryList list{};
    EXPECT_EQ(Discover_Devices(list), 2);
    EXPECT_EQ(list[0].ip, emu::EmulatedNetwork::Address(0));
    EXPECT_EQ(list[1].ip, emu::EmulatedNetwork::Address(1));
    EXPECT_EQ(list[1].identity, b.identity);
    ::unsetenv("ZELLFORN_DEVICE_PORT");
    ::unsetenv("ZELLFORN_DISCOVERY_TARGETS");
}

TEST(DiscoverySetupTest, ADeviceSeenThroughTwoTargetsIsListedOnce) {
    Set_Protocol_Constants(Default_Protocol_Constants());
    emu::EmulatorConfig config;
    config.bind_address = emu::EmulatedNetwork::Address(0);
    emu::DeviceEmulator device(config);
    ASSERT_TRUE(device.Start());
    DiscoverySetup setup;
    setup.system_interfaces = false;
    setup.device_port = device.Endpoint().port;
    setup.reply_port = 0;
    setup.sender_port = 0;
    // Both targets lead to the same emulator, so its replies come from one address and must end in
    // one entry.
    setup.targets = {{io::Ipv4Loopback(), emu::EmulatedNetwork::Address(0)},
                     {io::Ipv4Loopback(), emu::EmulatedNetwork::Address(0)}};
    setup.round_hook = [&](uint32_t, const std::function<void()>& send) {
        // The count is read before sending, because the device may have handled the probe by the
        // time send returns. Read afterwards, it could make the wait look for a probe that never
        // comes.
        const uint32_t before = device.Processed();
        send();
        device.WaitProcessed(before + 1, 10000);
    };
    Set_Discovery_Setup(&setup);
    DiscoveryList list{};
    EXPECT_EQ(Discover_Devices(list), 1);
    EXPECT_EQ(device.Processed(), 20u) << "both targets probed ten times";
    // The second entry is still zero, so the replies through the other target were merged into the
    // first.
    EXPECT_EQ(list[1].ip, 0u);
    // The in-process setup comes before the environment, so if it stayed set it would also govern
    // later discoveries in this process.
    Set_Discovery_Setup(nullptr);
}

emu::EmulatorConfig Device(uint32_t identity_xor, const char* name, int32_t hardware, uint16_t state = 1,
                           size_t discovery_length = 152) {
    emu::EmulatorConfig c;
    // The two constants cancel out, so the XOR of the three words is identity_xor itself. For
    // 0x10: 0x5A5A0010 ^ 0x5A5A7777 = 0x7767, and 0x7767 ^ 0x7777 = 0x10. This lets a test choose
    // a device's place in the sorted list.
    c.identity = {identity_xor ^ 0x5A5A0000u, 0x00007777u ^ 0x5A5A0000u, 0x00007777u};
    c.friendly_name = name;
    c.hardware_version = hardware;
    c.operating_state = state;
    c.discovery_reply_length = discovery_length;
    return c;
}

class Enumeration : public ::testing::Test {
protected:
    void SetUp() override {
        Set_Protocol_Constants(Default_Protocol_Constants());
        ASSERT_TRUE(net_.Start());
    }
    void TearDown() override { net_.Stop(); }

    // Runs one enumeration and returns the names in list order. The full entries go to last_,
    // which the next call replaces, so field checks must follow the call they belong to. The list
    // holds 16 entries, so max must not be larger.
    std::vector<std::string> Names(uint32_t flags, int max = 16, std::vector<DeviceFilter> filters = {}) {
        std::vector<DeviceInfo> list(16);
        const int n = net_.Run([&] {
            return ZF_Enumerate_Devices(list.data(), max, filters.empty() ? nullptr : filters.data(),
                                        static_cast<int>(filters.size()), flags);
        });
        std::vector<std::string> names;
        // strnlen stops at 32 because a name that fills its field has no terminating zero.
        for (int i = 0; i < n; ++i) names.push_back(std::string(list[i].friendly_name, strnlen(list[i].friendly_name, 32)));
        last_ = list;
        return names;
    }
    static DeviceFilter Filter(const char* pattern, int32_t hardware = 0, uint32_t available_plus_one = 0) {
        DeviceFilter f;
        f.hardware_version = hardware;
        f.available = available_plus_one;
        // The pattern and its terminating zero must fit into the name field, as strcpy does not
        // check the size.
        std::strcpy(f.friendly_name, pattern);
        return f;
    }

    // Identity XOR order: a (0x10), abc (0x30), xab (0x40), late (0x50); ab (0x20) is in
    // state 2 and not available; late answers discovery with 88 bytes.
    emu::EmulatedNetwork net_{{Device(0x30, "abc", 3), Device(0x10, "a", 4), Device(0x40, "xab", 3),
                               Device(0x20, "ab", 5, 2), Device(0x50, "late", 4, 1, 88)},
                              0};
    std::vector<DeviceInfo> last_;
};

using List = std::vector<std::string>;

TEST_F(Enumeration, SortedByIdentityWithTheEntryFields) {
    // The unavailable "ab" is left out, and the empty name is "late", whose short discovery reply
    // carries none.
    EXPECT_EQ(Names(0), (List{"a", "abc", "xab", ""}));
    const ProtocolConstants k = Protocol_Constants();
    const emu::EmulatorConfig a = Device(0x10, "a", 4);
    const DeviceInfo& e = last_[0];
    // "a" is the second device of net_ but the first in the list: the order comes from the
    // identities, not from the addresses.
    EXPECT_EQ(e.ip, emu::EmulatedNetwork::Address(1));
    EXPECT_EQ(e.available, 1u);
    // For "a" the two words give 0x5A5A0010 ^ 0x7777 = 0x5A5A7767 before the mask is applied; the
    // middle word takes no part.
    EXPECT_EQ(e.device_id, a.identity[0] ^ a.identity[2] ^ k.device_id_mask);
    // These entries keep the words masked, whereas a DiscoveryList entry holds them with the mask
    // undone.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(e.identity[i], a.identity[i] ^ k.identity_mask) << "as the reply carries it";
    EXPECT_EQ(e.hardware_version, 4);
    EXPECT_EQ(e.info_word_a, 1u);
    EXPECT_EQ(last_[3].hardware_version, -1) << "the 88-byte reply";

    EXPECT_EQ(Names(0, 2), (List{"a", "abc"})) << "the two with the smallest identity XOR";
    EXPECT_EQ(Names(Enumerate_All), (List{"a", "ab", "abc", "xab", ""}));
    // With its XOR of 0x20, "ab" takes its place between "a" (0x10) and "abc" (0x30).
    EXPECT_EQ(Names(Enumerate_State2), (List{"a", "ab", "abc", "xab", ""}));
    EXPECT_EQ(Names(Enumerate_State0 | Enumerate_State3 | Enumerate_State8 | Enumerate_State9 | Enumerate_State6 |
                    Enumerate_State11),
              (List{"a", "abc", "xab", ""}))
        << "a not available device in state 2 needs flag bit 0 or 3";
    EXPECT_EQ(last_[1].available, 1u);
}

TEST_F(Enumeration, FiltersKeepEntriesThatOneFilterMatchesInEveryField) {
    EXPECT_EQ(Names(Enumerate_All, 16, {Filter("ab*")}), (List{"ab", "abc"}));
    EXPECT_EQ(Names(Enumerate_All, 16, {Filter("*ab")}), (List{"ab", "xab"}));
    EXPECT_EQ(Names(Enumerate_All, 16, {Filter("*")}), (List{"a", "ab", "abc", "xab", ""}));
    EXPECT_EQ(Names(Enumerate_All, 16, {Filter("", 3)}), (List{"abc", "xab"}));
    EXPECT_EQ(Names(Enumerate_All, 16, {Filter("", 0, 1)}), (List{"ab"})) << "available + 1 = 1: not available";
    EXPECT_EQ(Names(Enumerate_All, 16, {Filter("", 0, 2)}), (List{"a", "abc", "xab", ""}));
    // An entry needs only one matching filter: "a" passes by its exact name and "ab" by hardware
    // version 5.
    EXPECT_EQ(Names(Enumerate_All, 16, {Filter("a"), Filter("", 5)}), (List{"a", "ab"}));
    // Three names sort before "xab". The limit of 1 still returns it, because the filter is
    // applied before entries are counted.
    EXPECT_EQ(Names(Enumerate_All, 1, {Filter("x*")}), (List{"xab"})) << "dropped entries do not count";
}

TEST_F(Enumeration, ABriefOpenCompletesAnEntryWithoutHardwareVersion) {
    const size_t late = 4;
    // Clears what the emulator has recorded so far, so the control records below come from this
    // enumeration alone.
    net_.device(late).ClearRequests();
    EXPECT_EQ(Names(Enumerate_Complete), (List{"a", "abc", "xab", "late"}));
    EXPECT_EQ(last_[3].hardware_version, 4) << "from the info reply";
    EXPECT_EQ(last_[3].ip, emu::EmulatedNetwork::Address(late));
    // Only the incomplete entry was opened, and it was closed again with the closing record.
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(net_.device(i).ControlRecords().empty()) << i;
    const auto records = net_.device(late).ControlRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1], Closing_Control_Record());
    // The brief open must give its handle back, or each completed entry would use up one of the
    // few slots.
    for (int h = 1; h <= kDeviceSlots; ++h) EXPECT_EQ(HandleTable[h - 1], kNoDevice);
}

} // namespace
