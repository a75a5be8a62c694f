/*
 * Checks the process-wide tables that tie device handles to slots, the lookups in both directions,
 * and the reset of a slot's record. HandleTable is written directly, and SlotHandles is its
 * reverse, so each change goes through Assign, which rebuilds it. A lookup by handle depends on
 * the table and the record together: an open handle is still refused while its record is not
 * usable. Since this state outlives a single test, the fixture resets it before and after each
 * one.
 */
#include "nettool/driver/DeviceIo.h"
#include "nettool/driver/NetDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace zellforn;

namespace {

class DeviceTables : public ::testing::Test {
protected:
    void SetUp() override { Init_Driver_Records(); }
    void TearDown() override {
        OpenDeviceCount = 0;
        Init_Driver_Records();
    }
    // Puts handle h on slot s (negative s + 1: lost) and rebuilds, as open and close do.
    static void Assign(int32_t handle, int32_t entry) {
        // Handles count from 1 and the index is not checked here, so a caller must pass a handle
        // inside the table.
        HandleTable[handle - 1] = entry;
        Rebuild_Slot_Handles();
    }
};

TEST_F(DeviceTables, AfterInitEveryHandleIsFreeAndEverySlotEmpty) {
    for (int i = 0; i < kDeviceSlots; ++i) {
        EXPECT_EQ(HandleTable[i], kNoDevice);
        EXPECT_EQ(SlotHandles[i], 0);
        EXPECT_EQ(Get_Device_Index(i + 1), kNoDevice);
    }
}

TEST_F(DeviceTables, LookupsRefuseHandlesOutsideTheTableFreeAndLostOnes) {
    NetDevices[2].link_ok = 1;
    Assign(3, 3);  // handle 3 open on slot 2
    Assign(5, -5); // handle 5 lost, slot 4 kept for it
    // With its link up, slot 4 would pass the usable check, so handle 5 can be refused only for
    // its negative entry.
    NetDevices[4].link_ok = 1;

    struct Case {
        int32_t handle;
        int32_t slot;
    };
    // 17 is one past the table's end, and -3 is the open handle 3 negated, which must not find
    // slot 2.
    for (const Case& c : {Case{0, kNoDevice}, Case{17, kNoDevice}, Case{-1, kNoDevice}, Case{-3, kNoDevice},
                          Case{1, kNoDevice}, Case{5, kNoDevice}, Case{3, 2}}) {
        EXPECT_EQ(Get_Device_Index(c.handle), c.slot) << c.handle;
        EXPECT_EQ(Get_Device_Record(c.handle), c.slot == kNoDevice ? nullptr : &NetDevices[c.slot]) << c.handle;
    }
    EXPECT_EQ(NetDevices[4].link_ok, 1) << "a lost device keeps its record";
}

TEST_F(DeviceTables, UsableOnlyWithLinkBootloaderOrStandAloneMode) {
    struct Case {
        uint8_t link_ok;
        uint32_t marker;
        uint32_t state;
        bool usable;
    };
    // One condition is enough. The first two rows pass on the link or on marker 11111 with state
    // 0; in the others the state decides, so marker 22222 fails with 0 and 1 but passes with 2 and
    // 3.
    const Case cases[] = {
        {1, 0, 0, true},         {0, 11111, 0, true},     {0, 22222, 0, false}, {0, 22222, 1, false},
        {0, 22222, 2, true},     {0, 22222, 3, true},     {0, 0, 6, true},      {0, 0, 8, true},
        {0, 0, 9, true},         {0, 0, 11, true},        {0, 0, 13, false},    {0, 0, 4, false},
    };
    Assign(1, 1);
    for (const Case& c : cases) {
        NetDevices[0].link_ok = c.link_ok;
        NetDevices[0].mode_marker = c.marker;
        NetDevices[0].operating_state = c.state;
        EXPECT_EQ(Device_Usable(NetDevices[0]), c.usable) << int(c.link_ok) << " " << c.marker << " " << c.state;
        // The table entry stays the same for all rows; the lookup changes between slot 0 and
        // kNoDevice with the record alone.
        EXPECT_EQ(Get_Device_Index(1), c.usable ? 0 : kNoDevice);
    }
}

TEST_F(DeviceTables, SlotHandlesFollowTheHandleTable) {
    struct Case {
        std::vector<std::pair<int32_t, int32_t>> entries; // handle, HandleTable entry
        std::vector<int32_t> slot_handles;                // first slots expected
        std::vector<int32_t> slot_lookups;                // Get_Slot_Handle of those slots
    };
    // SlotHandles keeps a lost handle negated, while Get_Slot_Handle gives 0 for it. In the last
    // case entry -2 ties handle 4 to slot 1, and the second write must leave no trace of it there.
    const Case cases[] = {
        {{{1, 1}}, {1, 0, 0}, {1, 0, 0}},
        {{{1, 1}, {2, 2}, {3, 3}}, {1, 2, 3}, {1, 2, 3}},
        {{{2, 3}, {1, -1}}, {-1, 0, 2}, {0, 0, 2}}, // handle 1 lost on slot 0; handle 2 on slot 2
        {{{4, -2}, {4, 9999}}, {0, 0, 0}, {0, 0, 0}}, // lost, then forgotten
    };
    for (const Case& c : cases) {
        Init_Driver_Records();
        for (const auto& [handle, entry] : c.entries) Assign(handle, entry);
        for (size_t s = 0; s < c.slot_handles.size(); ++s) {
            EXPECT_EQ(SlotHandles[s], c.slot_handles[s]) << "slot " << s;
            EXPECT_EQ(Get_Slot_Handle(static_cast<int32_t>(s)), c.slot_lookups[s]) << "slot " << s;
        }
    }
    EXPECT_EQ(Get_Slot_Handle(-1), 0);
    EXPECT_EQ(Get_Slot_Handle(16), 0);
    EXPECT_EQ(Int_Abs(-7), 7);
    EXPECT_EQ(Int_Abs(7), 7);
}

TEST_F(DeviceTables, ChooserPositionsGiveHandlesOnlyInsideTheList) {
    OpenDeviceHandles[0] = 4;
    OpenDeviceHandles[1] = 9;
    // The count bounds the lookup, not the array: position 2 is the first one refused.
    OpenDeviceCount = 2;
    EXPECT_EQ(Get_Device_Handle(0), 4);
    EXPECT_EQ(Get_Device_Handle(1), 9);
    EXPECT_EQ(Get_Device_Handle(2), 0);
    EXPECT_EQ(Get_Device_Handle(-1), 0);
    EXPECT_EQ(Get_Device_Handle(100), 0);
}

TEST_F(DeviceTables, ExchangeWithoutARunningThreadReturnsAtOnce) {
    uint8_t request[28] = {};
    EXPECT_EQ(Exchange_Request(0, request, sizeof request, 3), 0);
    EXPECT_EQ(Exchange_Request(16, request, sizeof request, 3), 0);
    EXPECT_EQ(Exchange_Request(0, request, sizeof request, 18), 0);
}

// A reset leaves every byte of a record's buffers zero, the first and the last included, and
// the buffers where they were (the rings' data pointers stay valid).
TEST_F(DeviceTables, ClearingARecordZeroesEveryBufferWholeAndKeepsItInPlace) {
    NetDevice& d = NetDevices[3];
    const auto scribble = [](uint8_t* bytes, size_t count) {
        // The final OR with 1 makes each byte odd, so no scribbled byte can pass for a cleared
        // one.
        for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 1) | 1;
    };
    struct Buffer {
        const char* name;
        uint8_t* bytes;
        size_t count;
    };
    // These pointers are taken before the reset, so the checks at the end can tell whether a
    // buffer has moved.
    const std::vector<Buffer> buffers = {
        {"frame points", reinterpret_cast<uint8_t*>(d.frame_points.data()), d.frame_points.size() * sizeof(NetPoint)},
        {"encoded frame", d.encoded_frame_data.data(), d.encoded_frame_data.size()},
        {"input ring", d.sampler_receive_bytes.data(), d.sampler_receive_bytes.size()},
        {"output ring", d.sample_send_bytes.data(), d.sample_send_bytes.size()},
    };
    for (const Buffer& b : buffers) {
        // An empty buffer would pass the zero count below without testing anything.
        ASSERT_GT(b.count, 0u) << b.name;
        scribble(b.bytes, b.count);
    }
    Clear_Device_Record(3);
    for (const Buffer& b : buffers) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(std::count(b.bytes, b.bytes + b.count, 0), static_cast<std::ptrdiff_t>(b.count));
    }
    Init_Device_Record(3);
    EXPECT_EQ(d.sampler_receive_ring.data, d.sampler_receive_bytes.data());
    EXPECT_EQ(d.sampler_receive_bytes.data(), buffers[2].bytes);
    EXPECT_EQ(d.sample_send_bytes.data(), buffers[3].bytes);
}

} // namespace
