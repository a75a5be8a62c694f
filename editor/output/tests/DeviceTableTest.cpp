// The device table itself, and a device opened from it pacing its frames.
#include "editor/output/DeviceTestSupport.h"
#include "platform/dac/Tivra.h"

#include <vector>

namespace {

using DeviceTable = devicetest::DeviceTest;

TEST_F(DeviceTable, StartsWithTheTwoFixedEntriesAndGrowsByOne) {
    EXPECT_EQ(Devices.LBound(), 0);
    ASSERT_EQ(Devices.UBound(), 1);
    EXPECT_TRUE(FieldsAre(Devices(0), "0|No Device|No Device|0|No Device|0|0|1|1|0|-1|1|1|0|0|0|0|0"));
    EXPECT_TRUE(FieldsAre(Devices(1), "1|Virtual Device|Virtual Device|0|Virtual Device|3|0|1|1|0|-1|0|0|0|0|0|0|0"));
    for (long o = 0; o <= 15; ++o) EXPECT_EQ(OutputDevice(o), 0);
    EXPECT_EQ(OutputDevice.UBound(), 15);

    EXPECT_EQ(AddDevice(DeviceKind::Tivra, 1, "a"), 2);
    EXPECT_EQ(AddDevice(DeviceKind::Tivra, 2, "b"), 3);
    EXPECT_EQ(Devices(2).Name, "a");  // earlier entries keep their contents and index
    EXPECT_EQ(Devices(0).Name, "No Device");
}

TEST_F(DeviceTable, NetworkRecordsAreAddressedFromOne) {
    ZellfornGeraeteListe[256] = 7;  // first byte of record 2
    EXPECT_EQ(ZellfornGeraet(2)[0], 7);
    EXPECT_EQ(ZellfornGeraet(16).size(), kZellfornRecordSize);
    for (int bad : {0, 17, -1}) EXPECT_THROW(ZellfornGeraet(bad), vb::VbError) << bad;
}

// A device paces its frames: at 30 000 points per second a frame of 300 points plays for
// 10 ms on the virtual clock, and the device reports ready exactly when it has played.
TEST_F(DeviceTable, OpenedDevicePacesFramesAtThePointRate) {
    dac::sim::FamilyConfig config;
    config.devices = {dac::sim::DeviceConfig{}};
    dac::sim::Configure(dac::Family::Tivra, config);
    harness.Clock().SetStep(0);  // readings do not move the clock: only Advance does
    const int32_t h = dac::tivra::Tivra_OpenDevice(1, 0);
    ASSERT_GE(h, 1);
    const std::vector<uint8_t> frame(300 * 18, 0);

    auto ready = [h] {
        int32_t waitMs = 0, isReady = 0;
        dac::tivra::Tivra_WaitForBuffer(h, 0, waitMs, isReady);
        return isReady == 1;
    };
    ASSERT_TRUE(ready());
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        ASSERT_EQ(dac::tivra::Tivra_SendFrame(h, frame, 300, 30000, 0, 0), 0);
        EXPECT_FALSE(ready());
        harness.Clock().Advance(9'999'999);
        EXPECT_FALSE(ready());
        harness.Clock().Advance(1);
        EXPECT_TRUE(ready());
    }
    EXPECT_EQ(dac::sim::State(dac::Family::Tivra, 0).framesWritten, 3);
    EXPECT_EQ(dac::sim::State(dac::Family::Tivra, 0).overlappedFrames, 0);
}

} // namespace
