// The send stage against the simulated DACs: the idle rule per family, busy devices, device
// groups, colour delay, TTL, the ML parameter block, Riya pacing and the caption guard.
#include "editor/output/ColourCurves.h"
#include "editor/output/tests/DeviceBufferTestSupport.h"
#include "editor/playback/FrameSending.h"
#include "platform/dac/MLDriver.h"
#include "platform/dac/Riya.h"
#include "platform/dac/Tivra.h"
#include "platform/dac/Zellforn.h"
#include "platform/forms/EventLoop.h"
#include "platform/win/Clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using dac::Family;

// Each test binds simulated devices to outputs 0 to 15, fills their point lists and runs the send
// stage pass by pass. The simulation's frame counters, recorded frames and call lists then show
// what reached a driver. The per-output settings are globals, so SetUp brings them to a known
// state for each test.
class FrameSendingTest : public devicetest::DeviceBufferTest {
protected:
    void SetUp() override {
        DeviceBufferTest::SetUp();
        ResetFrameSending();
        for (long o = 0; o <= 15; ++o) {
            frmHaupt.TtlWunsch(o) = frmHaupt.TtlGesendet(o) = 0;
            GoMitte(o) = false;
            // The longest step in these tests, the closing jump of 23,998 in the thinning test,
            // stays below this limit.
            MaxStreckenLaenge(o) = MaxStreckenLaengeGeblankt(o) = 40000;
            Blankshift(o, 0) = Blankshift(o, 1) = Blankshift(o, 2) = 0;
            // Identity curves: a colour value k comes out as k, so the tests can compare frame
            // bytes directly with the colours they put in.
            for (long k = 0; k <= 255; ++k)
                KennlinieR(o, k) = KennlinieG(o, k) = KennlinieB(o, k) = static_cast<uint8_t>(k);
        }
        MessageTable.Set(Sprache, 61, "Aus");
        MessageTable.Set(Sprache, 62, "An");
        // The stage sends only while this caption shows the "on" text, so every test starts with
        // output switched on.
        frmHaupt.cmdPlay.SetCaption("An");
    }
    void TearDown() override {
        ResetFrameSending();
        DeviceBufferTest::TearDown();
    }
    static void Geraete(Family f, int n) {
        dac::sim::FamilyConfig c;
        c.devices.resize(n);
        dac::sim::Configure(f, c);
    }
    // Output o on a new device of `kind` with driver handle h.
    static long An(long o, int16_t kind, int32_t h) {
        const long d = Binden(o, kind);
        Devices(d).Handle = h;
        frmHaupt.DimensionierenA();
        // The device index lets a test attach a second output to the same device, as the group
        // test does with output 2.
        return d;
    }
    static void Punkte(long o, const std::vector<OutputPoint>& p) {
        // The output lists count from 1, so p[0] lands at index 1 and the count is also the last
        // valid index. Entries from a longer earlier list stay behind the count.
        for (std::size_t k = 0; k < p.size(); ++k) OutputPoints(o, static_cast<long>(k + 1)) = p[k];
        OutputPointCount(o) = static_cast<int16_t>(p.size());
    }
    static OutputPoint Pt(int x, int y, int r) {
        OutputPoint p;
        p.X = x, p.Y = y, p.R = static_cast<int16_t>(r), p.G = 1, p.B = 2, p.I = 255;
        return p;
    }
    // One pass: the play loop clears the lists afterwards.
    static void Pass() {
        frmHaupt.FramesSenden();
        // Because of this clearing, a test must call Punkte again before each pass that should
        // carry points; a Pass without it is an empty pass.
        for (long o = 0; o <= 15; ++o) OutputPointCount(o) = 0;
    }
    // Moves the virtual clock without sleeping. The cast is to a reference, so a clock of another
    // type throws std::bad_cast instead of letting the timing tests run on real time.
    static void Warte(double ms) { dynamic_cast<win::VirtualClock&>(win::CurrentClock()).AdvanceMs(ms); }
};

TEST_F(FrameSendingTest, EmptyUsbOutputSendsOnePaddedFrameThenStaysQuiet) {
    Geraete(Family::Tivra, 1);
    An(0, DeviceKind::Tivra, dac::tivra::Tivra_OpenDevice(1, 0));
    Pass();
    EXPECT_EQ(dac::sim::State(Family::Tivra, 0).framesWritten, 1);
    // One accepted frame takes the counter straight to 30. The MLDriver test below needs 30
    // separate passes before its output falls quiet.
    EXPECT_EQ(LeerDurchlaeufe(0), 30);
    for (int k = 0; k < 5; ++k) {
        // The pause rules out a device still busy with the first frame as the reason that nothing
        // more is written.
        Warte(100);
        Pass();
    }
    EXPECT_EQ(dac::sim::State(Family::Tivra, 0).framesWritten, 1) << "inactive from the next empty pass on";
    EXPECT_TRUE(AusgabeInaktiv(0));
    // Points again: sent again.
    Punkte(0, {Pt(0, 0, 9)});
    frmHaupt.FramesSenden();
    EXPECT_EQ(dac::sim::State(Family::Tivra, 0).framesWritten, 2);
}

TEST_F(FrameSendingTest, BusyUsbDeviceRetriesThePaddedFrame) {
    Geraete(Family::Tivra, 1);
    An(0, DeviceKind::Tivra, dac::tivra::Tivra_OpenDevice(1, 0));
    dac::sim::SetNeverReady(Family::Tivra, 0, true);
    // 40 passes exceed the 30 that silence other outputs, so a counter that rose on busy passes
    // would have made the output inactive by now.
    for (int k = 0; k < 40; ++k) Pass();
    EXPECT_EQ(dac::sim::State(Family::Tivra, 0).framesWritten, 0);
    EXPECT_FALSE(AusgabeInaktiv(0)) << "counting down per busy pass keeps the output alive";
    dac::sim::SetNeverReady(Family::Tivra, 0, false);
    // Two passes on the free device give one frame in total: the padded frame does go out after
    // the wait, and it is not repeated.
    Pass();
    Warte(100);
    Pass();
    EXPECT_EQ(dac::sim::State(Family::Tivra, 0).framesWritten, 1);
}

TEST_F(FrameSendingTest, OtherFamiliesPadFor30Passes) {
    Geraete(Family::MLDriver, 1);
    std::vector<char> name(64);
    MLTreiberNr = dac::mldriver::MLRegisterDriver(name);
    ASSERT_NE(dac::mldriver::MLInitDevice(MLTreiberNr), 0);
    An(0, DeviceKind::MLDriver, 0);
    // The last five of the 35 passes find the output inactive, which leaves 30 frames.
    for (int k = 0; k < 35; ++k) Pass();
    EXPECT_EQ(dac::sim::State(Family::MLDriver, 0).framesWritten, 30);
    // The wizard keeps empty outputs alive.
    FarbkorrekturTestAktiv = true;
    // The output is already idle here, yet each of the three passes writes a frame: 30 + 3 = 33.
    for (int k = 0; k < 3; ++k) Pass();
    EXPECT_EQ(dac::sim::State(Family::MLDriver, 0).framesWritten, 33);
}

TEST_F(FrameSendingTest, MLParameterBlock) {
    uint8_t b[7];
    // The rate lies low byte first in bytes 2 to 4: 30000 is 0x7530, which gives 0x30, 0x75, 0x00.
    MLParameterBlock(30000, b);
    EXPECT_EQ(std::vector<uint8_t>(b, b + 7), (std::vector<uint8_t>{7, 0, 0x30, 0x75, 0x00, 0, 0}));
    // 30000 fits into two bytes, so only a larger value like this one shows that the third byte is
    // filled too.
    MLParameterBlock(0x123456, b);
    EXPECT_EQ(std::vector<uint8_t>(b, b + 7), (std::vector<uint8_t>{7, 0, 0x56, 0x34, 0x12, 0, 0}));
    // And as the driver saw it.
    Geraete(Family::Idn, 1);
    std::vector<char> name(64);
    IDNTreiberNr = dac::idn::MLRegisterDriver(name);
    ASSERT_NE(dac::idn::MLInitDevice(IDNTreiberNr), 0);
    An(0, DeviceKind::Idn, 0);
    PPS(0) = 30000;
    Punkte(0, {Pt(0, 0, 9)});
    Pass();
    EXPECT_EQ(dac::sim::State(Family::Idn, 0).pointRate, 30000);
}

TEST_F(FrameSendingTest, OutputsOnOneDeviceGoOutAsOneFrame) {
    Geraete(Family::Tivra, 1);
    const long d = An(0, DeviceKind::Tivra, dac::tivra::Tivra_OpenDevice(1, 0));
    // Output 2 shares A's device instead of getting its own, which makes the two a group.
    OutputDevice(2) = static_cast<int16_t>(d);
    PPS(0) = 1000;
    // The two rates differ widely so that the result is clear: the shared frame runs at 30000, not
    // at A's 1000.
    PPS(2) = 30000;
    Punkte(0, {Pt(-100, 0, 10), Pt(100, 0, 20)});
    Punkte(2, {Pt(0, 500, 30)});
    Pass();
    const auto st = dac::sim::State(Family::Tivra, 0);
    ASSERT_EQ(st.framesWritten, 1);
    const auto& f = st.frames.back();
    EXPECT_EQ(f.points, 3 + 2) << "A: two points and its closing point; C: one and its closing point";
    EXPECT_EQ(f.rate, 30000);
    // Coordinates are stored low byte first with 32767 added, so x = -100 is stored as 32667. A
    // record has 18 bytes and A fills three of them, so C's y starts at byte 3 x 18 + 2 = 56.
    EXPECT_EQ(f.bytes[0] | f.bytes[1] << 8, 32767 - 100) << "A's points first";
    EXPECT_EQ(f.bytes[3 * 18 + 2] | f.bytes[3 * 18 + 3] << 8, 32767 + 500) << "then C's";
}

TEST_F(FrameSendingTest, ANetworkFrameBeyondTheDriversLimitIsThinnedNotCut) {
    Geraete(Family::Zellforn, 1);
    ASSERT_EQ(dac::zf::ZF_Init(), 0);
    std::vector<uint8_t> liste(16 * dac::zf::kRecordSize), filter(dac::zf::kRecordSize);
    ASSERT_EQ(dac::zf::ZF_Enumerate_Devices_Ext(liste, 16, filter, 1), 1);
    const long d = An(0, DeviceKind::Zellforn, dac::zf::ZF_Open_Device(std::span(liste).first(dac::zf::kRecordSize)));
    ASSERT_GT(Devices(d).Handle, 0);
    Devices(d).MaxFrameSize = dac::zf::kMaxFramePoints; // as the device scan lists it
    PPS(0) = 30000;
    // 12,000 points from left to right, then the closing point back at the first one.
    std::vector<OutputPoint> punkte;
    // x rises by 2 from -12000 to 11998, so each point can be recognised by its x, and a swapped
    // or doubled record breaks the rising order checked below.
    for (int k = 0; k < 12000; ++k) punkte.push_back(Pt(2 * k - 12000, 0, 255));
    Punkte(0, punkte);
    Pass();
    const auto st = dac::sim::State(Family::Zellforn, 0);
    ASSERT_EQ(st.framesWritten, 1);
    const auto& f = st.frames.back();
    ASSERT_EQ(f.points, dac::zf::kMaxFramePoints);
    // Undoes the offset of 32767; this family's records are 20 bytes long and begin with x, low
    // byte first.
    auto x = [&](int i) { return (f.bytes[static_cast<size_t>(i) * 20] | f.bytes[static_cast<size_t>(i) * 20 + 1] << 8) - 32767; };
    EXPECT_EQ(x(0), -12000) << "the first point stays";
    EXPECT_EQ(x(9999), -12000) << "so does the closing point";
    // Plain cutting at 10,000 records would leave 2 x 9998 - 12000 = 7996 here.
    EXPECT_GE(x(9998), 11990) << "the figure's end is there, not cut off";
    for (int i = 1; i < 9999; ++i) ASSERT_GT(x(i), x(i - 1)) << "spread evenly, in order: " << i;
}

TEST(FrameThinning, RecordsSpreadEvenlyFirstAndLastKept) {
    GeraetePunktPuffer p(2);
    p.ReDimPreserve(9);
    // Each record carries its own index, so the survivors can be read off after thinning.
    for (long i = 0; i <= 9; ++i) p.Satz(i)[0] = static_cast<uint8_t>(i);
    // Ten records, indices 0 to 9, meet different limits. Limits 10 and 12 already fit. Limit 4
    // takes every third record: 0, 3, 6, 9. Limit 2 leaves just the two ends, and limit 1 changes
    // nothing, since first and last cannot both be kept in one record.
    const struct {
        long hoechstens, letzter;
        std::vector<uint8_t> erste;
    } faelle[] = {{10, 9, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}, {12, 9, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
                  {1, 9, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},  {4, 3, {0, 3, 6, 9}},
                  {2, 1, {0, 9}}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.hoechstens);
        // Thinning works in place, so each case needs a fresh copy. The function takes and returns
        // the last index, not a count: limit 4 gives 3.
        GeraetePunktPuffer q = p;
        EXPECT_EQ(FrameAusduennen(q, 9, fall.hoechstens), fall.letzter);
        for (long i = 0; i <= fall.letzter; ++i) EXPECT_EQ(q.Satz(i)[0], fall.erste[static_cast<size_t>(i)]) << i;
    }
}

TEST_F(FrameSendingTest, ColourDelayMovesUpperBytesOnly) {
    Geraete(Family::Tivra, 1);
    An(0, DeviceKind::Tivra, dac::tivra::Tivra_OpenDevice(1, 0));
    Blankshift(0, 0) = Blankshift(0, 1) = Blankshift(0, 2) = -3;
    std::vector<OutputPoint> p;
    for (int k = 0; k < 99; ++k) p.push_back(Pt(k * 10, 0, k + 1));
    Punkte(0, p);  // 99 points and the closing point: records 0 … 99
    Pass();
    const auto st = dac::sim::State(Family::Tivra, 0);  // a copy: keep it while reading its frame
    ASSERT_FALSE(st.frames.empty());
    const auto& f = st.frames.back();
    ASSERT_EQ(f.points, 100);
    // Byte `byte` of record k. With a shift of -3, record 10 has the upper R byte 8, taken from
    // point 7, while its lower byte stays 11.
    auto r = [&](int k, int byte) { return f.bytes[k * 18 + byte]; };
    for (int k = 0; k < 3; ++k) EXPECT_EQ(r(k, 5), k + 1) << "first points keep their own";
    for (int k = 3; k < 99; ++k) {
        EXPECT_EQ(r(k, 5), k - 2) << k;       // R upper byte from point k - 3
        EXPECT_EQ(r(k, 4), k + 1) << k;       // R lower byte its own
        EXPECT_EQ(r(k, 15), 255) << k;        // I from a lit point
    }
    // 99 - 3 = 96, and point 96 is lit. The lower byte checked next is not shifted and stays dark.
    EXPECT_EQ(r(99, 15), 255) << "the dark closing point takes the intensity of point 96";
    EXPECT_EQ(r(99, 14), 0);
}

TEST_F(FrameSendingTest, TtlMaskIsSentOnceAndStopKeepsDevicesQuiet) {
    Geraete(Family::Tivra, 1);
    An(0, DeviceKind::Tivra, dac::tivra::Tivra_OpenDevice(1, 0));
    for (int k = 0; k < 3; ++k) {
        // The same mask is requested before each of the three passes; the counts below show three
        // frames but a single TTL write.
        frmHaupt.TtlWunsch(0) = 5;
        Punkte(0, {Pt(0, 0, 9)});
        Warte(100);
        Pass();
    }
    const auto st = dac::sim::State(Family::Tivra, 0);
    EXPECT_EQ(st.ttl, 5);
    EXPECT_EQ(st.ttlWrites, 1);
    EXPECT_EQ(st.framesWritten, 3);

    // Output switched off: no driver call at all.
    frmHaupt.cmdPlay.SetCaption("Aus");
    // Only calls of the next pass shall count. Fresh points and a rested device leave the caption
    // as the only reason for silence.
    dac::sim::ClearCalls();
    Punkte(0, {Pt(0, 0, 9)});
    Warte(100);
    Pass();
    EXPECT_TRUE(dac::sim::CallNames(Family::Tivra).empty());
}

TEST_F(FrameSendingTest, StopDuringThePassReachesNoDevice) {
    Geraete(Family::Tivra, 1);
    An(0, DeviceKind::Tivra, dac::tivra::Tivra_OpenDevice(1, 0));
    frmHaupt.TtlWunsch(0) = 3;
    Punkte(0, {Pt(0, 0, 9)});
    dac::sim::ClearCalls();
    // A stop that arrives while the pass processes window messages.
    rt::PostToWindowThread([] { frmHaupt.cmdPlay.SetCaption("Aus"); });
    // The caption still reads "An" when the pass begins, so a check made only at its start would
    // let the frame and the TTL mask through.
    Pass();
    EXPECT_TRUE(dac::sim::CallNames(Family::Tivra).empty());
    EXPECT_EQ(dac::sim::State(Family::Tivra, 0).framesWritten, 0);
}

TEST_F(FrameSendingTest, RiyaIsPacedByItsTimeTable) {
    Geraete(Family::Riya, 1);
    dac::riya::RiOpenDevices();
    An(0, DeviceKind::Riya, 0);
    PPS(0) = 30000;
    std::vector<OutputPoint> p;
    for (int k = 0; k < 299; ++k) p.push_back(Pt(k, 0, 9));
    auto frames = [] { return dac::sim::State(Family::Riya, 0).framesWritten; };
    Punkte(0, p);
    Pass();
    ASSERT_EQ(frames(), 1);
    EXPECT_EQ(dac::sim::State(Family::Riya, 0).frames.back().flags, 0);
    EXPECT_EQ(dac::sim::CallTexts(Family::Riya).back().find("1111") != std::string::npos, true)
        << dac::sim::CallTexts(Family::Riya).back();
    frmHaupt.xtime.Halt();
    // 299 points at 30000 per second last about 9.97 ms, and the next frame is not due before that
    // time has passed.
    EXPECT_NEAR(RiyaNaechsterFrame(0) - frmHaupt.xtime.RunTime(), 299 * 1000.0 / 30000, 0.05);
    Punkte(0, p);
    Pass();
    EXPECT_EQ(frames(), 1) << "not before 299 x 1000 / 30000 ms";
    // 10 ms is just beyond the 9.97 ms, so this pass may send again.
    Warte(10);
    Punkte(0, p);
    Pass();
    EXPECT_EQ(frames(), 2);
}

} // namespace
