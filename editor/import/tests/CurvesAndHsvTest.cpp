// Bezier point lists, spline sampling and the HSV colour model.
#include "editor/core/EditorTestSupport.h"
#include "editor/import/Bezier.h"
#include "editor/import/Modul_HSV_Pango.h"
#include "editor/import/Spline.h"
#include "editor/output/ColourCurves.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Cp1252Literal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

using vb::literals::operator""_cp;

namespace {

// Checks the numeric helpers behind the curve and colour tools with hand-computed cases.
// Bezier::KurvePunkteBerechnen writes its points into BezierX and BezierY, and Spline::Ausgabe
// fills KurvenX and KurvenWerte; these arrays are global, so the fixture resets the curve state
// before and after a test. Errors in the sampling and in the HSV-to-RGB conversion appear as
// dialogs, which the tests answer in advance or expect to be absent. HsvToRgb builds on this
// fixture, while the HsvModel tests use none.
class CurvesTest : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        ResetBezier();
        ResetColourCurves();
    }
    void TearDown() override {
        ResetBezier();
        ResetColourCurves();
        EditorTest::TearDown();
    }
};

// ---- Bezier -----------------------------------------------------------------------------------

TEST_F(CurvesTest, StartSettingsAreFiftyPointsByDensity) {
    EXPECT_EQ(BezierPunktzahl, 50);
    EXPECT_FALSE(BezierFestePunktzahl);
}

TEST_F(CurvesTest, FixedCountEndsOnTheEndPoint) {
    const bool fest = true;
    // The parameter steps in single precision: with 5 steps it meets 1 exactly, with 404
    // it passes 1 one point early and P3 closes the list; with 49 it stops a hair below 1,
    // which the callers' rounding to whole units takes to P3.
    struct Fall {
        int16_t n;
        bool genau;
    };
    for (const Fall& f : {Fall{5, true}, Fall{405, true}, Fall{50, false}, Fall{7, false}}) {
        SCOPED_TRACE(f.n);
        // Evenly spaced control points on the X axis make X grow in proportion to the parameter,
        // from 0 to 300, and keep Y at 0, so a slip in the stepping shows directly in X.
        Bezier::KurvePunkteBerechnen(0, 0, 100, 0, 200, 0, 300, 0, f.n, fest, BezierX, BezierY);
        ASSERT_EQ(BezierX.LBound(), 1);
        ASSERT_EQ(BezierX.UBound(), f.n);
        EXPECT_EQ(BezierX(1), 0);
        EXPECT_EQ(BezierY(1), 0);
        if (f.genau) {
            EXPECT_EQ(BezierX(f.n), 300);
        }
        EXPECT_NEAR(BezierX(f.n), 300, 1e-3);
        EXPECT_EQ(vb::CInt(BezierX(f.n)), 300);
        EXPECT_EQ(BezierY(f.n), 0);
        for (long k = 2; k <= f.n; ++k) EXPECT_GT(BezierX(k), BezierX(k - 1));
    }
    // A bent curve starts on P0 and ends on P3 in whole units.
    Bezier::KurvePunkteBerechnen(-1000, 500, 0, 4000, 3000, -2000, 2500, 700, 50, fest, BezierX, BezierY);
    EXPECT_EQ(BezierX(1), -1000);
    EXPECT_EQ(BezierY(1), 500);
    EXPECT_EQ(vb::CInt(BezierX(50)), 2500);
    EXPECT_EQ(vb::CInt(BezierY(50)), 700);
}

TEST_F(CurvesTest, DensityModeFollowsTheCurveLength) {
    const bool dichte = false;
    struct Fall {
        double laenge;
        int16_t n;
        long punkte;
    };
    // The cases fit length * n / 40000 points with a floor of three: 8000 with 50 gives 10, 8000
    // with 405 gives 81, while 1000 with 50 would come to 1.25 and still gets 3.
    for (const Fall& f : {Fall{8000, 50, 10}, Fall{8000, 40, 8}, Fall{8000, 405, 81}, Fall{2000, 50, 3},
                          Fall{1000, 50, 3}, Fall{16000, 50, 20}}) {
        SCOPED_TRACE(testing::Message() << f.laenge << " / " << f.n);
        const double L = f.laenge;
        // Control points at the thirds of a straight line make the curve L long, so the expected
        // count follows from L and n.
        Bezier::KurvePunkteBerechnen(0, 0, L / 3, 0, 2 * L / 3, 0, L, 0, f.n, dichte, BezierX, BezierY);
        ASSERT_EQ(BezierX.UBound(), f.punkte);
        EXPECT_EQ(BezierX(1), 0);
        EXPECT_EQ(vb::CInt(BezierX(f.punkte)), L);
    }
}

TEST_F(CurvesTest, TooFewPointsGiveNoEndlessLoop) {
    const bool fest = true;
    Bezier::KurvePunkteBerechnen(10, 20, 30, 40, 50, 60, 70, 80, 1, fest, BezierX, BezierY);
    ASSERT_EQ(BezierX.UBound(), 1);
    EXPECT_EQ(BezierX(1), 10);
    Bezier::KurvePunkteBerechnen(10, 20, 30, 40, 50, 60, 70, 80, 0, fest, BezierX, BezierY);
    // A count of 0 empties the list; the point left by the call before must not survive.
    EXPECT_EQ(BezierX.Count(), 0u);
}

// ---- spline sampling ------------------------------------------------------------------------

TEST_F(CurvesTest, SamplingFillsTheWholeInputRange) {
    // The straight line through (0, 0), (128, 128), (255, 255) as two segments.
    vb::VBArray<float> x(1, 3), a(1, 3), b(1, 3), c(1, 3), d(1, 3);
    x(1) = 0, x(2) = 128, x(3) = 255;
    a(1) = 0, a(2) = 128, a(3) = 255;
    // Three knots bound two segments, so b needs no third value. Sample 200 lies in the second
    // segment: 128 + 1 * (200 - 128) = 200.
    b(1) = b(2) = 1;
    // The caller sizes the sample arrays; Ausgabe does not grow them, and the error test below
    // relies on that.
    KurvenX.ReDim(0, 255);
    KurvenWerte.ReDim(0, 255);
    KurvenX.Clear();
    KurvenWerte.Clear();
    ASSERT_TRUE(Spline::Ausgabe(x, a, b, c, d, {3, 255}));
    // 255 steps make 256 samples, since both ends of the range are written.
    for (long i = 0; i <= 255; ++i) {
        EXPECT_EQ(KurvenX(i), static_cast<float>(i));
        EXPECT_FLOAT_EQ(KurvenWerte(i), static_cast<float>(i));
    }
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

TEST_F(CurvesTest, SamplingErrorsShowTheirMessageAndKeepTheSamples) {
    vb::VBArray<float> x(1, 3), a(1, 3), b(1, 3), c(1, 3), d(1, 3);
    x(1) = 0, x(2) = 128, x(3) = 255;
    b(1) = b(2) = 1;
    // Twice as many steps as the arrays hold.
    KurvenX.ReDim(0, 127);
    KurvenWerte.ReDim(0, 127);
    rt::Dialogs::respond(rt::vbOK, "Fehler # Fehler in modul Spline, Sub Ausgabe");
    EXPECT_FALSE(Spline::Ausgabe(x, a, b, c, d, {3, 255}));
    EXPECT_EQ(KurvenX(127), 127.0f);  // written before the bound was reached
    // No steps at all.
    rt::Dialogs::respond(rt::vbOK, "Fehler # Fehler in modul Spline, Sub Ausgabe");
    EXPECT_FALSE(Spline::Ausgabe(x, a, b, c, d, {3, 0}));
}

// ---- HSV --------------------------------------------------------------------------------------

TEST(HsvModel, RgbToHsv) {
    struct Fall {
        uint8_t r, g, b;
        double H, S, V;
    };
    // Hue comes back in whole degrees, S and V to three decimals: 128 / 255 = 0.50196 becomes
    // 0.502. For (255, 0, 1) the hue is about 359.76, which rounds to 360 and is not wrapped to 0.
    // Greys have hue 0.
    for (const Fall& f : {Fall{255, 0, 0, 0, 1, 1}, Fall{0, 255, 0, 120, 1, 1}, Fall{0, 0, 255, 240, 1, 1},
                          Fall{128, 128, 128, 0, 0, 0.502}, Fall{255, 0, 1, 360, 1, 1}, Fall{0, 0, 0, 0, 0, 0},
                          Fall{255, 255, 0, 60, 1, 1}, Fall{255, 128, 128, 0, 0.498, 1}}) {
        SCOPED_TRACE(testing::Message() << int(f.r) << "," << int(f.g) << "," << int(f.b));
        // -1 lies outside the expected ranges, so an output left unwritten fails.
        double H = -1, S = -1, V = -1;
        Modul_HSV_Pango::Bestimme_HSV(f.r, f.g, f.b, H, S, V);
        EXPECT_EQ(H, f.H);
        EXPECT_DOUBLE_EQ(S, f.S);
        EXPECT_DOUBLE_EQ(V, f.V);
    }
}

class HsvToRgb : public CurvesTest {
protected:
    static std::tuple<int, int, int> Rgb(double H, double S, double V) {
        // The channels start at 1, so a black result proves that they were written.
        uint8_t r = 1, g = 1, b = 1;
        Modul_HSV_Pango::HSVnachRGB(H, S, V, r, g, b);
        return {r, g, b};
    }
};

TEST_F(HsvToRgb, SixSectorsAndTheirEdges) {
    using T = std::tuple<int, int, int>;
    EXPECT_EQ(Rgb(0, 1, 1), T(255, 0, 0));
    EXPECT_EQ(Rgb(120, 1, 1), T(0, 255, 0));
    EXPECT_EQ(Rgb(240, 1, 1), T(0, 0, 255));
    EXPECT_EQ(Rgb(60, 1, 1), T(255, 255, 0));
    EXPECT_EQ(Rgb(180, 1, 1), T(0, 255, 255));
    EXPECT_EQ(Rgb(300, 1, 1), T(255, 0, 255));
    EXPECT_EQ(Rgb(30, 1, 1), T(255, 128, 0));  // 127.5 to the even 128
    // The sector is the whole part of H / 60: 59.6 is still in the red-to-yellow sector.
    EXPECT_EQ(Rgb(59.6, 1, 1), T(255, 253, 0));
    // 0.502 * 255 = 128.01 gives back grey 128, the reverse of the case in RgbToHsv.
    EXPECT_EQ(Rgb(0, 0, 0.502), T(128, 128, 128));
    EXPECT_EQ(Rgb(0, 0.5, 1), T(255, 128, 128));
}

TEST_F(HsvToRgb, HueWrapsAndValueIsLimited) {
    EXPECT_EQ(Rgb(-30, 1, 1), Rgb(330, 1, 1));
    // This hue needs two full turns: -390 + 720 = 330.
    EXPECT_EQ(Rgb(-390, 1, 1), Rgb(330, 1, 1));
    EXPECT_EQ(Rgb(360, 1, 1), Rgb(0, 1, 1));
    EXPECT_EQ(Rgb(480, 0.5, 0.8), Rgb(120, 0.5, 0.8));
    // V is clamped to 0..1 without a message, unlike a saturation out of range, which raises a
    // dialog.
    EXPECT_EQ(Rgb(200, 0.7, 1.2), Rgb(200, 0.7, 1));
    EXPECT_EQ(Rgb(200, 0.7, 0), std::make_tuple(0, 0, 0));
    EXPECT_EQ(Rgb(200, 0.7, -0.5), std::make_tuple(0, 0, 0));
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

TEST_F(HsvToRgb, SaturationOutsideRangeShowsTheMessageAndGivesBlack) {
    for (double S : {1.5, -0.1}) {
        rt::Dialogs::respond(rt::vbOK, "fehler HSV nach RGB Umwandeln... Sättigung_S ausserhalb Grenzwerte"_cp);
        EXPECT_EQ(Rgb(90, S, 1), std::make_tuple(0, 0, 0));
    }
    EXPECT_EQ(rt::Dialogs::Shown().size(), 2u);
}

TEST(HsvModel, PaletteIndexAtTheEdges) {
    struct Fall {
        double H, S, V;
        int index;
    };
    // V of 0.2 gives -1 and S of 0 gives 56. At full S and V the index rises by 8 for each 60
    // degrees from 60 to 240. Near the end of the circle 360.5 still gives 48, like 299, while 361
    // and -5 give 0.
    for (const Fall& f : {Fall{0, 1, 0.2, -1}, Fall{0, 0, 1, 56}, Fall{0, 1, 1, 0}, Fall{0, 0.5, 1, 60},
                          Fall{60, 1, 1, 16}, Fall{120, 1, 1, 24}, Fall{180, 1, 1, 32}, Fall{240, 1, 1, 40},
                          Fall{299, 1, 1, 48}, Fall{300, 0.5, 1, 52}, Fall{360.5, 1, 1, 48}, Fall{361, 1, 1, 0},
                          Fall{-5, 1, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << f.H << " " << f.S << " " << f.V);
        EXPECT_EQ(Modul_HSV_Pango::HSVnachPalettenIndex(f.H, f.S, f.V), f.index);
    }
}

} // namespace
