// The device conversion: each correction step as a row of settings → point in → point that
// reaches the writer, read back from the simulation buffer (before the colour curves) or from
// a family buffer (after them).
#include "editor/output/DeviceConversion.h"
#include "editor/output/ColourCurves.h"
#include "editor/live/LiveValues.h"
#include "editor/output/tests/DeviceBufferTestSupport.h"

#include "platform/forms/Dialogs.h"
#include "platform/forms/Runtime.h"

#include <gtest/gtest.h>

#include "editor/core/Globals.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

using devicetest::DeviceBufferTest;
using P = std::array<double, 6>;  // X, Y, R, G, B, I

// Drives single points through frmHaupt.DeviceAuswahl and checks what comes out. A point travels
// through shared globals: Punkt fills the Xdata to Idata fields of frmHaupt, the conversion reads
// them together with the settings of the output, and the result lands in the simulation buffer or
// in the buffer of the bound device family. Settings therefore have to be in place before the
// call, and buffers have to be sized before a point is written. Sim wraps that sequence for
// simulation mode, while the device and error tests bind an output and watch the point counters of
// the families.
class DeviceConversionTest : public DeviceBufferTest {
protected:
    void SetUp() override {
        DeviceBufferTest::SetUp();
        // Output 0 is the one being converted, which is why the tests put their settings at index
        // 0.
        AktuellerAusgabeWeg = 0;
        frmHaupt.BlankCounter = 0;
        // 255 is the neutral value, a factor of 1; the table's 51 gives 51 / 255 = 0.2.
        Masterhelligkeit = 255;
        // Has to follow the base SetUp, which resets the point buffers that are sized here.
        frmHaupt.DimensionierenA();
    }
    void TearDown() override {
        // ResetAll does not set these three itself, so they are put back here before the next test
        // can see them.
        frmHaupt.Simulation = false;
        Masterhelligkeit = 255;
        frmHaupt.BlankCounter = 0;
        DeviceBufferTest::TearDown();
    }
    // Converts `in` in simulation mode and returns X, Y, R, G, B as the simulation writer saw them.
    static std::array<double, 5> Sim(const P& in) {
        frmHaupt.Simulation = true;
        // The counter is an offset into a flat array of doubles and moves on by 7 values per
        // point. After the call it stands on the first value of the record just written, so the
        // result is read at the counter itself; only the first five of the seven values are
        // compared.
        const double vor = SimulationPunktzahl;
        Punkt(in[0], in[1], in[2], in[3], in[4], in[5]);
        frmHaupt.DeviceAuswahl();
        EXPECT_EQ(SimulationPunktzahl, vor + 7) << "one simulation point per call";
        const double* w = SimulationWerte.data() + static_cast<long>(SimulationPunktzahl);
        return {w[0], w[1], w[2], w[3], w[4]};
    }
};

struct Fall {
    std::string name;
    // A function rather than ready values, because it may only run after the row's reset, which
    // would wipe earlier settings.
    std::function<void()> einstellen;
    P in;
    std::array<double, 5> aus;  // X, Y, R, G, B
};

TEST_F(DeviceConversionTest, StepsInOrder) {
    // Zone bounds are relative to the canvas centre, so X 32767 counts as 0 and the left edge lies
    // at 22767. The middle index picks the lower or upper bound, the last one X or Y. The border
    // lies outside the bounds: 500 units beyond the edge at width 1000 the factor is 0.5 + 0.5 ×
    // 500 / 1000 = 0.75, so 200 becomes 150; at 1001 units the colour is left alone.
    auto zone = [](double hell) {
        AudienceHelligkeit0(0) = hell;
        UebergangsBreite(0) = 1000;
        AudienceZone0(0, 0, 0) = -10000;
        AudienceZone0(0, 1, 0) = 10000;
        AudienceZone0(0, 0, 1) = -10000;
        AudienceZone0(0, 1, 1) = 10000;
    };
    const std::vector<Fall> faelle = {
        {"plain point unchanged", [] {}, {100, 200, 10, 20, 30, 255}, {100, 200, 10, 20, 30}},
        {"UL_x 500 moves (0,0) by 500", [] { VerzerrungsVerschiebung(0).UL_x = 500; }, {0, 0, 9, 9, 9, 255},
         {500, 0, 9, 9, 9}},
        {"UL_x at the opposite corner does nothing", [] { VerzerrungsVerschiebung(0).UL_x = 500; },
         {65535, 65535, 9, 9, 9, 255}, {65535, 65535, 9, 9, 9}},
        {"centre moves by the mean of the four X offsets",
         [] {
             // Each corner weighs a quarter at the centre: (400 + 800 + 0 + 0) / 4 = 300. 32767.5
             // + 300 = 33067.5 then rounds to the even 33068.
             auto& e = VerzerrungsVerschiebung(0);
             e.UL_x = 400, e.UR_x = 800, e.OR_x = 0, e.OL_x = 0;
         },
         {32767.5, 32767.5, 0, 0, 0, 0}, {32768 + 300, 32768, 0, 0, 0}},
        {"OL_y at the top-left corner", [] { VerzerrungsVerschiebung(0).OL_y = -100; }, {0, 65535, 0, 0, 0, 0},
         {0, 65435, 0, 0, 0}},
        {"mirror X: 0 gives 65534", [] { Geometriekorrektur(0).SpiegelnX = 1; }, {0, 5, 0, 0, 0, 0},
         {65534, 5, 0, 0, 0}},
        {"mirror X: 65535 gives 0 (clamped)", [] { Geometriekorrektur(0).SpiegelnX = 1; }, {65535, 5, 0, 0, 0, 0},
         {0, 5, 0, 0, 0}},
        {"mirror Y", [] { Geometriekorrektur(0).SpiegelnY = 1; }, {5, 100, 0, 0, 0, 0}, {5, 65434, 0, 0, 0}},
        {"swap before corners",
         [] {
             Geometriekorrektur(0).SwapXY = 1;
             VerzerrungsVerschiebung(0).UR_x = 1000;  // (65535, 0) after the swap
         },
         {0, 65535, 0, 0, 0, 0}, {65535, 0, 0, 0, 0}},
        {"32767.5 rounds to 32768, 32766.5 to 32766", [] {}, {32767.5, 32766.5, 0, 0, 0, 0}, {32768, 32766, 0, 0, 0}},
        {"pushed past 65535 and below 0 clamps",
         [] {
             // The offset applies in full at its own corner: 65535 + 5000 = 70535, cut back to
             // 65535.
             VerzerrungsVerschiebung(0).OR_x = 5000;
             VerzerrungsVerschiebung(0).OR_y = 5000;
         },
         {65535, 65535, 0, 0, 0, 0}, {65535, 65535, 0, 0, 0}},
        {"negative input clamps to 0", [] {}, {-40, -0.4, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
        {"zone 0.5 inside halves", [&] { zone(0.5); }, {32767, 32767, 200, 100, 40, 255}, {32767, 32767, 100, 50, 20}},
        {"zone 0.5 mid-border gives three quarters", [&] { zone(0.5); }, {32767 - 10500, 32767, 200, 100, 40, 255},
         {32767 - 10500, 32767, 150, 75, 30}},
        {"zone 0.5 outside the border leaves the colour", [&] { zone(0.5); }, {32767 - 11001, 32767, 200, 100, 40, 255},
         {32767 - 11001, 32767, 200, 100, 40}},
        {"zone 1 works alone too",
         [] {
             // Zone 0 keeps its reset values, so the factor 0.25 comes from zone 1 alone: 200
             // becomes 50.
             AudienceHelligkeit1(0) = 0.25;
             AudienceZone1(0, 0, 0) = -100, AudienceZone1(0, 1, 0) = 100;
             AudienceZone1(0, 0, 1) = -100, AudienceZone1(0, 1, 1) = 100;
         },
         {32767, 32767, 200, 100, 40, 255}, {32767, 32767, 50, 25, 10}},
        {"zero border width never divides by zero",
         [&] {
             // The width is cleared after zone() because that call sets it to 1000. The point lies
             // one unit outside the edge, where a border of width 0 must not dim it.
             zone(0.5);
             UebergangsBreite(0) = 0;
         },
         {32767 - 10001, 32767, 200, 100, 40, 255}, {32767 - 10001, 32767, 200, 100, 40}},
        {"beam brightness", [] { BeamHelligkeit(0) = 0.5; }, {1, 1, 200, 100, 40, 255}, {1, 1, 100, 50, 20}},
        {"master brightness", [] { Masterhelligkeit = 51; }, {1, 1, 200, 100, 40, 255}, {1, 1, 40, 20, 8}},
        {"wizard flag skips zones and beam, not master",
         [&] {
             // Only the master factor 0.2 remains: 200 becomes 40. With the zone and beam factors
             // it would be 200 × 0.5 × 0.5 × 0.2 = 10.
             zone(0.5);
             BeamHelligkeit(0) = 0.5;
             Masterhelligkeit = 51;
             FarbkorrekturTestAktiv = true;
         },
         {32767, 32767, 200, 100, 40, 255}, {32767, 32767, 40, 20, 8}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Every row starts from neutral settings, so no row depends on the one before; the buffers
        // are sized again because the reset clears them.
        ResetAll();
        frmHaupt.Simulation = false;
        Masterhelligkeit = 255;
        frmHaupt.DimensionierenA();
        f.einstellen();
        const auto aus = Sim(f.in);
        for (int k = 0; k < 5; ++k) EXPECT_DOUBLE_EQ(aus[k], f.aus[k]) << "value " << k;
    }
}

TEST_F(DeviceConversionTest, VisibleBlankingCyclesRedGreenBlue) {
    ZeigeGeblankteLinien(0) = true;
    // The lit point in the middle shows that the colour cycle neither advances nor restarts on it:
    // the next dark point is blue, the third colour.
    const std::vector<P> punkte = {{1, 1, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}, {1, 1, 9, 9, 9, 200},
                                   {1, 1, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}};
    std::vector<std::array<double, 4>> gesehen;  // R, G, B, I after step 1
    for (const P& p : punkte) {
        frmHaupt.Simulation = true;
        Punkt(p[0], p[1], p[2], p[3], p[4], p[5]);
        frmHaupt.DeviceAuswahl();
        // Read from the input fields, since the conversion writes the substituted colour back into
        // them. That is also why each point sets all six fields anew.
        gesehen.push_back({frmHaupt.Rdata, frmHaupt.Gdata, frmHaupt.Bdata, frmHaupt.Idata});
    }
    const std::vector<std::array<double, 4>> erwartet = {
        {255, 0, 0, 255}, {0, 255, 0, 0}, {9, 9, 9, 200}, {0, 0, 255, 128}, {255, 0, 0, 255}};
    EXPECT_EQ(gesehen, erwartet);
    ZeigeGeblankteLinien(0) = false;
}

TEST_F(DeviceConversionTest, DeviceWritersGetCurveValuesAndOnlyTheBoundFamilyWrites) {
    // Three different curves, so that mixed-up channels or a skipped curve would show in the
    // bytes.
    for (long k = 0; k <= 255; ++k) {
        KennlinieR(0, k) = static_cast<uint8_t>(255 - k);
        KennlinieG(0, k) = static_cast<uint8_t>(k / 2);
        KennlinieB(0, k) = static_cast<uint8_t>(k);
    }
    Binden(0, DeviceKind::Riya);
    PunktzahlenZuruecksetzen();
    BeamHelligkeit(0) = 2.0;  // a hand-edited factor above 1: the curve's last entry, no fault
    Punkt(4096, 8192, 10, 100, 200, 77);
    frmHaupt.DeviceAuswahl();
    ASSERT_EQ(RiyaPunktzahl, 0);
    EXPECT_EQ(TivraPunktzahl, -1);
    // Coordinates are divided by 16 and stored low byte first: 4096 / 16 = 256 gives 0x00, 0x01.
    // Intensity 77 passes without a curve.
    const auto s = RiyaPunkte.Satz(0);
    // 12-bit X 256 and Y 512, then the curve values of 20, 200, 255 (clamped from 400), and I.
    EXPECT_EQ(std::vector<uint8_t>(s.begin(), s.end()),
              (std::vector<uint8_t>{0x00, 0x01, 0x00, 0x02, 235, 100, 255, 77}));

    for (int16_t kind : {DeviceKind::NoDevice, DeviceKind::Virtual}) {
        // OutputDevice holds an index into the device table, so this relies on the two kind
        // constants matching the indexes of the fixed entries.
        OutputDevice(0) = kind;
        PunktzahlenZuruecksetzen();
        Punkt(1, 1, 1, 1, 1, 1);
        frmHaupt.DeviceAuswahl();
        for (int32_t z : {TivraPunktzahl, JmLaserPunktzahl, MLDriverPunktzahl, EzAudDacPunktzahl, RiyaPunktzahl,
                          ZellfornPunktzahl, HeliosPunktzahl, IDNPunktzahl})
            EXPECT_EQ(z, -1) << "kind " << kind;
    }
}

TEST_F(DeviceConversionTest, ZoneFactorBelowZeroIsReported) {
    // A border point whose inner distance rounds past the width: the blend exceeds 1.
    AudienceHelligkeit0(0) = 0.5;
    // The border's outer end lies at -10000.4 - 0.7 = -10001.1, so the point at -10001 is still
    // inside it. Its distance of 0.6 taken as a whole 1 gives a blend of 1 / 0.7, about 1.43, and
    // the remaining share 1 - 1.43 falls below zero.
    UebergangsBreite(0) = 0.7;
    AudienceZone0(0, 0, 0) = -10000.4, AudienceZone0(0, 1, 0) = 10000;
    AudienceZone0(0, 0, 1) = -10000, AudienceZone0(0, 1, 1) = 10000;
    // Queued beforehand, because the dialog opens inside the conversion call.
    rt::Dialogs::respond(rt::vbOK, "in Routiene DeviceAuswahl, frmHaupt, bitte " + SupportAdresse + " informieren");
    const auto aus = Sim({32767 - 10001, 32767, 100, 100, 100, 255});
    EXPECT_GT(aus[2], 100) << "processing goes on with the negative factor";
}

TEST_F(DeviceConversionTest, ErrorInAPointAsksRetryOrCancel) {
    // An output bound to a device entry that no longer exists: the lookup fails with error 9.
    for (long o = 0; o <= 15; ++o)
        for (long k = 0; k <= 255; ++k) KennlinieR(o, k) = KennlinieG(o, k) = KennlinieB(o, k) = static_cast<uint8_t>(k);
    Binden(0, DeviceKind::Tivra);
    frmHaupt.DimensionierenA();
    PunktzahlenZuruecksetzen();
    // Kept so that the sound binding can be put back after each failing one.
    const int16_t gebunden = OutputDevice(0);
    OutputDevice(0) = 99;
    rt::Dialogs::respond(rt::vbRetry, "Fehler #  9 in frmHaupt DeviceAuswahl");
    Punkt(100, 200, 10, 20, 30, 255);
    frmHaupt.DeviceAuswahl();
    // An empty family buffer counts -1 and its first point is index 0, so -1 shows that Retry
    // drops the failed point instead of converting it again.
    EXPECT_EQ(TivraPunktzahl, -1) << "Retry: the failed point is not written";

    // Retry went on: the next point of a sound binding is written.
    OutputDevice(0) = gebunden;
    Punkt(100, 200, 10, 20, 30, 255);
    frmHaupt.DeviceAuswahl();
    EXPECT_EQ(TivraPunktzahl, 0);

    OutputDevice(0) = 99;
    rt::Dialogs::respond(rt::vbCancel, "in frmHaupt DeviceAuswahl");
    Punkt(100, 200, 10, 20, 30, 255);
    EXPECT_THROW(frmHaupt.DeviceAuswahl(), rt::ProgramEnded) << "Cancel ends the program at once";
    OutputDevice(0) = gebunden;
}

} // namespace
