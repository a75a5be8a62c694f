// The DMX output frame: routing, master level, crossfade candidates and the bytes each
// device family receives, on the stand-ins' simulated devices.
#include "editor/output/tests/OutputTestSupport.h"

#include "editor/dmx/tests/DmxTestState.h"
#include "editor/dmx/DmxMacros.h"
#include "editor/dmx/DmxOutput.h"
#include "editor/dmx/DmxRouting.h"
#include "editor/output/DeviceTable.h"
#include "platform/dac/JmLaser.h"
#include "platform/dac/Simulation.h"
#include "platform/dac/Tivra.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using dac::Family;

// Drives Send_DMX with one simulated Tivra and one simulated JmLaser device and checks the frame
// in DmxOut as well as the bytes a device got. A test writes channel values and flags into step 0
// of macro 0, sets routing or crossfade state, sends a frame and reads it back through Aus or
// Gesendet. DmxAusgabeGeraet picks the receiver by its slot in the device table. State carries
// over between the sends of a test: DmxOut holds the last frame and DmxIstWerte follows it, so
// later expectations build on earlier ones.
class DmxFrame : public outputtest::OutputTest {
protected:
    void SetUp() override {
        OutputTest::SetUp();
        dac::sim::Reset();
        dac::sim::FamilyConfig t;
        t.devices = {dac::sim::DeviceConfig{}};
        dac::sim::Configure(Family::Tivra, t);
        dac::sim::FamilyConfig j;
        j.devices = {dac::sim::DeviceConfig{}};
        j.devices[0].serial = "JM0001";
        dac::sim::Configure(Family::JmLaser, j);
        dmxtest::DmxGrundzustand();
        DmxKanalzahl = 4;
        Devices.ReDimPreserve(0, 3);
        Devices(2).Kind = DeviceKind::Tivra;
        Devices(2).Handle = dac::tivra::Tivra_OpenDevice(1, 0);
        Devices(3).Kind = DeviceKind::JmLaser;
        dac::jmlaser::jmLaserOpenDll();
        dac::jmlaser::jmLaserEnumerateDevices();
        // Opens by the serial number given to the simulated device above, so the two strings must
        // stay equal.
        Devices(3).Handle = dac::jmlaser::jmLaserOpenDevice("JM0001");
        Devices(3).DmxOutUniverse = 0;
        DmxAusgabeGeraet = 2;
    }
    void TearDown() override {
        DmxAusgabeGeraet = 0;
        DmxKanalzahl = 50;
        DmxMaster = 1;
        ResetDeviceTable();
        dac::sim::Reset();
        OutputTest::TearDown();
    }
    static DmxSchritt& Schritt() { return DmxMakros(0).Schritte(0); }
    static std::vector<int> Aus() { return {DmxOut(1), DmxOut(2), DmxOut(3), DmxOut(4)}; }
    static std::vector<uint8_t> Gesendet(Family f) { return dac::sim::State(f, 0).dmxOut[0]; }
};

TEST_F(DmxFrame, MasterRoutingAndOutOfRangeValues) {
    Schritt().Wert(1) = 255;  // flagged: scaled
    Schritt().Wert(2) = 255;
    Schritt().Flag(2) = 0;    // unscaled
    DmxIstWerte(3) = 17;      // channel 3 unused: keeps its current value
    Schritt().Wert(4) = 300;  // beyond a byte (unscaled): keeps the previous frame
    Schritt().Flag(4) = 0;
    DmxOut(4) = 9;
    DmxMaster = 0.5;
    Modul_Global::Send_DMX();
    // 255 * 0.5 = 127.5 is cut to 127, channel 2 stays at 255 without its flag, and the 300 leaves
    // the 9 from DmxOut in place.
    EXPECT_EQ(Aus(), (std::vector<int>{127, 255, 17, 9}));
    EXPECT_EQ(DmxIstWerte(1), 127);  // follows a sent frame

    // Two sources into output 1 take the higher; source 3 drives outputs 3 and 4.
    DmxMaster = 1;
    DmxRoutingIdentitaet();
    // The first index is the source, the second the output: output 1 takes the higher of 40 and
    // 200.
    DmxRouting(2, 1) = -1;
    DmxRouting(3, 4) = -1;
    DmxRouting(4, 4) = 0;
    Schritt().Wert(1) = 40;
    Schritt().Wert(2) = 200;
    Schritt().Wert(3) = 60;
    Modul_Global::Send_DMX();
    EXPECT_EQ(Aus(), (std::vector<int>{200, 200, 60, 60}));
}

TEST_F(DmxFrame, CrossfadeCandidatesTakeTheFloorOfTheCurrentValuePlusTheIncrement) {
    Schritt().Wert(1) = 90;
    Schritt().Wert(2) = 110;
    Schritt().Gesetzt(3) = 0;
    Schritt().Wert(3) = 50;  // not crossfading: at once
    DmxIstWerte(1) = 100;
    DmxIstWerte(2) = 100;
    // The floor of 99.5 is 99 and of 100.5 is 100. The second frame starts from these whole
    // values, so channel 1 falls on to 98 while channel 2 stays at 100 and does not gather its
    // halves.
    DmxUeberblendDelta(1, 1) = -0.5;
    DmxUeberblendDelta(2, 2) = 0.5;
    DmxUeberblendRest = 3;
    Modul_Global::Send_DMX();
    EXPECT_EQ(Aus()[0], 99);
    EXPECT_EQ(Aus()[1], 100);
    EXPECT_EQ(Aus()[2], 50);
    Modul_Global::Send_DMX();
    EXPECT_EQ(Aus()[0], 98);
    EXPECT_EQ(Aus()[1], 100);
}

TEST_F(DmxFrame, EachFamilyReceivesItsBlock) {
    for (long c = 1; c <= 4; ++c) Schritt().Wert(c) = static_cast<int16_t>(10 * c);
    Modul_Global::Send_DMX();
    // The Tivra block carries a 0 byte before channel 1; the JmLaser block below starts with
    // channel 1 itself.
    EXPECT_EQ(Gesendet(Family::Tivra), (std::vector<uint8_t>{0, 10, 20, 30, 40}));

    DmxAusgabeGeraet = 3;
    Schritt().Wert(1) = 11;
    Modul_Global::Send_DMX();
    const std::vector<uint8_t> jm = Gesendet(Family::JmLaser);
    ASSERT_GE(jm.size(), 4u);
    EXPECT_EQ(std::vector<uint8_t>(jm.begin(), jm.begin() + 4), (std::vector<uint8_t>{11, 20, 30, 40}));
    const auto namen = dac::sim::CallNames(Family::JmLaser);
    // Without two recorded calls the unsigned size() - 2 below would wrap round.
    ASSERT_GE(namen.size(), 2u);
    EXPECT_EQ(namen[namen.size() - 2], "jmLaserUniverseWrite");
    EXPECT_EQ(namen.back(), "jmLaserUniverseUpdate");

    // No device: nothing changes, not even the frame.
    DmxAusgabeGeraet = 0;
    Schritt().Wert(1) = 99;
    Modul_Global::Send_DMX();
    EXPECT_EQ(DmxOut(1), 11);
}

} // namespace
