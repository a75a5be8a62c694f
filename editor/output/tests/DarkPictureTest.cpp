// The dark picture of an empty output and the colour wizard's test picture.
#include "editor/output/tests/DeviceBufferTestSupport.h"

#include "editor/media/MediaData.h"
#include "editor/options/ProjectorSettings.h"
#include "platform/forms/Dialogs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class DarkPicture : public devicetest::DeviceBufferTest {
protected:
    static std::vector<OutputPoint> Liste(long o) {
        std::vector<OutputPoint> out;
        for (long k = 1; k <= OutputPointCount(o); ++k) out.push_back(OutputPoints(o, k));
        return out;
    }
    static OutputPoint Dunkel(int32_t x, int32_t y, bool ecke = false) {
        OutputPoint p;
        p.X = x;
        p.Y = y;
        p.Strecke = true;
        p.Ecke = ecke;
        return p;
    }
    static void Setzen(int16_t o) { frmHaupt.SetzeMindestPunktzahl(o); }
    static void Stil(long o, uint8_t m, int32_t x, int32_t y, int32_t x2, int32_t y2) {
        NoPointStyle(o) = m;
        NoPointValue(o, 0) = x;
        NoPointValue(o, 1) = y;
        NoPointValue(o, 2) = x2;
        NoPointValue(o, 3) = y2;
    }
};

TEST_F(DarkPicture, PointAndLineAppendBehindWhatTheOutputHolds) {
    Setzen(0);  // the defaults: style 0 at the centre
    EXPECT_EQ(Liste(0), (std::vector<OutputPoint>{Dunkel(0, 0)}));

    Stil(1, 0, -500, 700, 0, 0);
    OutputPointCount(1) = 1;
    OutputPoint eigener;
    eigener.X = 42;
    eigener.I = 255;
    OutputPoints(1, 1) = eigener;
    Setzen(1);
    EXPECT_EQ(Liste(1), (std::vector<OutputPoint>{eigener, Dunkel(-500, 700)}));

    Stil(2, 1, -100, 200, 300, -400);
    Setzen(2);
    EXPECT_EQ(Liste(2), (std::vector<OutputPoint>{Dunkel(-100, 200, true), Dunkel(300, -400, true)}));

    for (uint8_t m : {3, 4, 255}) {
        Stil(3, m, 1, 1, 1, 1);
        Setzen(3);
        EXPECT_EQ(OutputPointCount(3), 0) << int(m);
    }
}

TEST_F(DarkPicture, CircleCountsFollowTheEllipseStep) {
    struct Fall {
        int32_t r;
        double vorschub;
        int16_t punkte;
    };
    // Step = floor(32676 / (1.5 × 3.1415 × |r| + 1) × step setting), 1 … 20 degrees;
    // three turns give floor(1080 / step) + 1 points. A radius beyond the options' range
    // would make the step 0: it stays at 1 and the pass ends.
    for (const Fall& f : std::vector<Fall>{{0, 15, 55}, {10000, 15, 109}, {32767, 7, 1081}, {-32767, 7, 1081},
                                           {100000, 7, 1081}, {-2000000, 7, 1081}}) {
        SCOPED_TRACE(f.r);
        frmHaupt.EllipsenVorschub = f.vorschub;
        Stil(4, 2, 100, -50, f.r, 0);
        OutputPointCount(4) = 3;  // the circle replaces what the output held
        Setzen(4);
        ASSERT_EQ(OutputPointCount(4), f.punkte);
        for (const OutputPoint& p : Liste(4)) {
            EXPECT_EQ(p.R + p.G + p.B + p.I, 0);
            EXPECT_TRUE(p.Strecke);
            EXPECT_FALSE(p.Ecke);
        }
    }
}

TEST_F(DarkPicture, CircleStartsAtTheTopAndIsLimitedToTheCanvas) {
    frmHaupt.EllipsenVorschub = 15;
    Stil(0, 2, 100, -50, 10000, 0);
    Setzen(0);
    const auto l = Liste(0);
    ASSERT_EQ(l.size(), 109u);
    // a = -270: (cos, sin) = (0, 1) → the top; a = -260 turns counter-clockwise (left).
    EXPECT_EQ(l[0], Dunkel(100, 9950));
    EXPECT_LT(l[1].X, 100);
    EXPECT_EQ(l[9], Dunkel(-9900, -50));  // a = -180
    // Half to even: cos(-260°) × 10000 = -1736.48… → -1736 + 100.
    EXPECT_EQ(l[1].X, static_cast<int32_t>(std::nearbyint(std::cos(-260 * 3.14159265358979 / 180) * 10000 + 100)));

    Stil(1, 2, 30000, 0, 20000, 0);
    Setzen(1);
    for (const OutputPoint& p : Liste(1)) {
        EXPECT_LE(p.X, 32767);
        EXPECT_GE(p.Y, -32768);
    }
    EXPECT_EQ(OutputPoints(1, 1).X, 30000);
    // Radius 20000: a step of 5 degrees; a = 0 (point 55) lies at 50000.
    EXPECT_EQ(OutputPointCount(1), 217);
    EXPECT_EQ(OutputPoints(1, 55), Dunkel(32767, 0));
}

TEST_F(DarkPicture, WizardTestPictureOnTheOutputUnderTest) {
    // As at start-up: choosing the output loads the options pages from these.
    WaveVorschub = 3;
    ResetProjectorSettings();
    for (int k = 0; k <= 3; ++k) {
        formOptionen.ComboDeviceNr(k).Clear();
        for (int j = 0; j <= 15; ++j) formOptionen.ComboDeviceNr(k).AddItem(std::to_string(j));
    }
    formOptionen.ComboDeviceNr(0).SetListIndex(0);
    FarbkorrekturTestAktiv = true;
    FarbkorrekturTestFarbe = {200, 100, 50};
    frmFarbkorektur.optScanning(0).SetValue(true);   // Helix
    frmFarbkorektur.optBlanking(1).SetValue(true);   // blank mode
    frmFarbkorektur.checkVerwendeFarbe(0).SetValue(1);
    frmFarbkorektur.checkVerwendeFarbe(1).SetValue(0);
    frmFarbkorektur.checkVerwendeFarbe(2).SetValue(0);
    OutputPointCount(0) = 5;
    Setzen(0);
    const auto l = Liste(0);
    ASSERT_EQ(l.size(), 558u);
    for (std::size_t k = 0; k < l.size(); ++k) {
        const int ring = static_cast<int>(k / 18), schritt = static_cast<int>(k % 18);
        const double r = 7000 + 100 * ring, a = (1 + 20 * schritt) * 0.017453292519943278;
        EXPECT_EQ(l[k].X, static_cast<int32_t>(std::floor(r * std::sin(a)))) << k;
        EXPECT_EQ(l[k].Y, static_cast<int32_t>(std::floor(r * std::cos(a)))) << k;
        const bool hell = schritt % 2 == 0 && k != 0 && k != l.size() - 1;
        EXPECT_EQ(l[k].R, hell ? 200 : 0) << k;
        EXPECT_EQ(l[k].G + l[k].B, 0) << k;
        EXPECT_EQ(l[k].I, hell ? 255 : 0) << k;
        EXPECT_TRUE(l[k].Strecke);
    }
    // Output B is not under test: its dark point is appended as usual.
    Setzen(1);
    EXPECT_EQ(OutputPointCount(1), 1);

    // Single beam in CW mode: every point lit, all at the centre.
    frmFarbkorektur.optScanning(1).SetValue(true);
    frmFarbkorektur.optBlanking(0).SetValue(true);
    frmFarbkorektur.checkVerwendeFarbe(2).SetValue(1);
    Setzen(0);
    ASSERT_EQ(OutputPointCount(0), 558);
    for (const OutputPoint& p : Liste(0)) {
        EXPECT_EQ(p.X, 0);
        EXPECT_EQ(p.Y, 0);
        EXPECT_EQ(p.R, 200);
        EXPECT_EQ(p.B, 50);
        EXPECT_EQ(p.I, 255);
    }
}

TEST_F(DarkPicture, ErrorsAreReportedOnOutputsAToDOnly) {
    // A full list: the next point does not fit.
    OutputPointCount(2) = OutputPointTabelle::kObergrenze;
    rt::Dialogs::respond(rt::vbOK, " wurde ausgeloest in Sub SetzeMindestPunktzahl_FrmHaupt von ");
    Setzen(2);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    OutputPointCount(9) = OutputPointTabelle::kObergrenze;
    Setzen(9);  // silent
    EXPECT_EQ(OutputPointCount(9), OutputPointTabelle::kObergrenze);
    EXPECT_EQ(rt::Dialogs::Shown().size(), 1u);
}

}  // namespace
