// The path optimiser: the stream of device points it emits for small point lists, read back
// from a USB-family buffer (identity colour curves), so that X, Y, R, G, B and I are all seen.
#include "editor/output/ColourCurves.h"
#include "editor/output/tests/DeviceBufferTestSupport.h"

#include "platform/diag/DebugLog.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <tuple>
#include <string>
#include <vector>

namespace {

using devicetest::DeviceBufferTest;
using E = std::array<int, 6>;  // X, Y, R, G, B, I as the device receives them

// Feeds short point lists for output 0 to optimiceAusgabe and checks the device points that come
// out. Pt builds a point in coordinates centred on 0, Liste stores points from slot 1 on, and Lauf
// resets the counters, runs the optimiser and decodes the Tivra records. A run changes its input:
// it sets a closing point, updates the count and overwrites the list with projected device
// coordinates, so the list must be filled again before the next run. The last test compares the
// optimiser with ReferenzOptimieren, a plain point-by-point walk, over random frames and settings.
OutputPoint Pt(int x, int y, int r, int g, int b, int i) {
    OutputPoint p;
    p.X = x, p.Y = y, p.R = static_cast<int16_t>(r), p.G = static_cast<int16_t>(g), p.B = static_cast<int16_t>(b),
    p.I = static_cast<int16_t>(i);
    return p;
}

class PathOptimiserTest : public DeviceBufferTest {
protected:
    void SetUp() override {
        DeviceBufferTest::SetUp();
        // With value k at index k the colour bytes of a record equal the colours put in the list,
        // so the tests can name them directly.
        for (long o = 0; o <= 15; ++o)
            for (long k = 0; k <= 255; ++k)
                KennlinieR(o, k) = KennlinieG(o, k) = KennlinieB(o, k) = static_cast<uint8_t>(k);
        Binden(0, DeviceKind::Tivra);
        frmHaupt.DimensionierenA();
        // Without the centre a pass closes with a dark point on the first list point; tests that
        // want the centre switch it on themselves.
        GoMitte(0) = false;
        AktuellerAusgabeWeg = 0;
    }
    static void Liste(const std::vector<OutputPoint>& punkte) {
        // Slots count from 1; slot 0 is left for the centre point that GoMitte puts in front.
        for (std::size_t k = 0; k < punkte.size(); ++k) OutputPoints(0, static_cast<long>(k + 1)) = punkte[k];
        OutputPointCount(0) = static_cast<int16_t>(punkte.size());
    }
    static std::vector<E> Lauf() {
        PunktzahlenZuruecksetzen();
        int16_t o = 0;
        frmHaupt.optimiceAusgabe(o);
        std::vector<E> aus;
        // TivraPunktzahl is the index of the last record, not a count, hence the inclusive bound.
        for (long k = 0; k <= TivraPunktzahl; ++k) {
            // X and Y come low byte first: bytes 255 and 127 give 255 + 127 * 256 = 32767, the
            // device centre.
            const auto s = TivraPunkte.Satz(k);
            aus.push_back({s[0] | s[1] << 8, s[2] | s[3] << 8, s[5], s[7], s[9], s[15]});
        }
        return aus;
    }
};

TEST_F(PathOptimiserTest, StepCountOfAMoveRoundsHalfToEven) {
    struct Fall {
        int laenge;
        int schritte;
    };
    MaxStreckenLaenge(0) = 800;
    MaxStreckenLaengeGeblankt(0) = 40000;  // the blanked way back is not interpolated
    // 1200 / 800 = 1.5 and 2000 / 800 = 2.5 both round to 2, 400 / 800 = 0.5 rounds to 0, and 401
    // / 800 lies just above the half and gives 1.
    for (const Fall f : {Fall{1200, 2}, Fall{2000, 2}, Fall{400, 0}, Fall{401, 1}}) {
        SCOPED_TRACE(f.laenge);
        OutputPoint a = Pt(0, 0, 200, 0, 0, 255), b = Pt(f.laenge, 0, 0, 0, 200, 255);
        // The flag of the point a move ends on picks the step limit, so B's brings in the 800. A
        // is reached from the closing point, which lies at the same place, so that move has length
        // 0.
        a.Strecke = b.Strecke = true;
        Liste({a, b});
        const auto aus = Lauf();
        // 0 steps and 1 step look the same in the stream, the end point alone; 2 steps put one
        // point in between.
        const int zug = f.schritte < 1 ? 1 : f.schritte;
        ASSERT_EQ(aus.size(), static_cast<std::size_t>(1 + zug + 1));
        EXPECT_EQ(aus[0], (E{32767, 32767, 200, 0, 0, 255})) << "A without interpolation";
        for (int j = 1; j < zug; ++j)
            EXPECT_EQ(aus[j], (E{32767 + f.laenge * j / zug, 32767, 0, 0, 200, 255})) << "step in B's colour";
        EXPECT_EQ(aus[zug], (E{32767 + f.laenge, 32767, 0, 0, 200, 255}));
        EXPECT_EQ(aus.back(), (E{32767, 32767, 0, 0, 0, 0})) << "blanked return to A";
        EXPECT_EQ(OutputPointCount(0), 3);
    }
}

TEST_F(PathOptimiserTest, CornerAndColourChangeDwell) {
    // A limit of 32767 or more turns interpolation off, so the extra points counted here come from
    // dwelling.
    MaxStreckenLaenge(0) = MaxStreckenLaengeGeblankt(0) = 40000;
    // A corner without colour change: 1 + 6.
    {
        OutputPoint a = Pt(0, 0, 9, 9, 9, 255), b = Pt(1000, 0, 9, 9, 9, 255);
        b.Ecke = true;
        Liste({a, b});
        const auto aus = Lauf();
        ASSERT_EQ(aus.size(), 1u + 7 + 1);
        for (int k = 1; k <= 7; ++k) EXPECT_EQ(aus[k], (E{33767, 32767, 9, 9, 9, 255}));
    }
    // A colour change at a corner: 5 at the previous position in the new colour, 1 + 5 at the
    // point, none for the corner.
    {
        OutputPoint a = Pt(0, 0, 255, 0, 0, 255), b = Pt(1000, 0, 0, 255, 0, 255);
        // Dwell points of the colour change count towards the corner: 5 before and 5 after the
        // point already exceed the 6 that a corner asks for.
        b.Ecke = b.Farbwechsel = true;
        Liste({a, b});
        const auto aus = Lauf();
        ASSERT_GE(aus.size(), 12u);
        EXPECT_EQ(aus[0], (E{32767, 32767, 255, 0, 0, 255}));
        for (int k = 1; k <= 5; ++k) EXPECT_EQ(aus[k], (E{32767, 32767, 0, 255, 0, 255})) << k;
        for (int k = 6; k <= 11; ++k) EXPECT_EQ(aus[k], (E{33767, 32767, 0, 255, 0, 255})) << k;
        // The closing point copies B's colour-change flag: 5 dark points at B, itself, and 5
        // dark points before the red A comes round again.
        EXPECT_EQ(aus.size(), 12u + 5 + 1 + 5);
        EXPECT_EQ(aus[12], (E{33767, 32767, 0, 0, 0, 0}));
        EXPECT_EQ(aus.back(), (E{32767, 32767, 0, 0, 0, 0}));
    }
}

TEST_F(PathOptimiserTest, SoftColourGradientFloors) {
    MaxSoftColorAbstand(0) = 500;
    MaxStreckenLaengeGeblankt(0) = 40000;
    OutputPoint a = Pt(0, 0, 255, 0, 0, 255), b = Pt(2000, 0, 0, 255, 0, 255);
    b.SoftColor = true;
    Liste({a, b});
    const auto aus = Lauf();
    ASSERT_EQ(aus.size(), 1u + 4 + 1);
    // 2000 / 500 makes 4 steps of 63.75 in red and green: 255 - 63.75 = 191.25 becomes 191, and
    // 63.75 becomes 63 where rounding to nearest would give 64.
    EXPECT_EQ(aus[1], (E{33267, 32767, 191, 63, 0, 255}));
    EXPECT_EQ(aus[2], (E{33767, 32767, 127, 127, 0, 255}));
    EXPECT_EQ(aus[3], (E{34267, 32767, 63, 191, 0, 255}));
    EXPECT_EQ(aus[4], (E{34767, 32767, 0, 255, 0, 255}));
}

TEST_F(PathOptimiserTest, ProjectionRotationCeilingSizeShift) {
    MaxStreckenLaenge(0) = MaxStreckenLaengeGeblankt(0) = 40000;
    struct Fall {
        const char* name;
        ProjektorGeometrie geo;
        int x, y;
        int dx, dy;
    };
    ProjektorGeometrie dreh, decke, groesse;
    // Turning by 90 takes (10000, 0) to (0, -10000), so Y lands at 32767 - 10000 = 22767.
    dreh.Drehung = 90;
    // At the top edge y = 32767 drops by 32767 - 16383 = 16384 to 16383, which is 49150 in device
    // coordinates.
    decke.DeckenHoehe = 16383;
    groesse.GlobalGroesseX = 0.5;
    // 1000 - 0.5 * 32767 + 32767 = 17383.5, a half that goes to the even 17384.
    groesse.VerschiebenY = -0.5;
    const Fall faelle[] = {
        {"rotation 90", dreh, 10000, 0, 32767, 22767},
        {"ceiling top", decke, 0, 32767, 32767, 49150},
        {"ceiling lower half unchanged", decke, 0, -20000, 32767, 12767},
        {"size and shift (17383.5 to even)", groesse, 1000, 1000, 33267, 17384},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Geometriekorrektur(0) = f.geo;
        Liste({Pt(f.x, f.y, 1, 1, 1, 255)});
        const auto aus = Lauf();
        ASSERT_FALSE(aus.empty());
        EXPECT_EQ(aus[0][0], f.dx);
        EXPECT_EQ(aus[0][1], f.dy);
        EXPECT_EQ(OutputPoints(0, 1).X, f.dx) << "the list holds device coordinates afterwards";
    }
}

TEST_F(PathOptimiserTest, ClosingThroughTheCentre) {
    MaxStreckenLaenge(0) = MaxStreckenLaengeGeblankt(0) = 40000;
    GoMitte(0) = true;
    // The move from the centre is about 1414 units long; against the limit of 4000 for a point
    // without flags that rounds to 0 steps, so nothing comes in between.
    Liste({Pt(1000, 1000, 50, 60, 70, 255)});
    auto aus = Lauf();
    const E mitte{32767, 32767, 0, 0, 0, 0};
    // The centre, the point, the centre again and 6 repeats, because the closing centre point is
    // marked as a corner.
    ASSERT_EQ(aus.size(), 1u + 1 + 1 + 6);
    EXPECT_EQ(aus[0], mitte);
    EXPECT_EQ(aus[1], (E{33767, 33767, 50, 60, 70, 255}));
    for (std::size_t k = 2; k < aus.size(); ++k) EXPECT_EQ(aus[k], mitte) << k;

    // While the colour wizard drives the lasers it closes as without the centre.
    FarbkorrekturTestAktiv = true;
    Liste({Pt(1000, 1000, 50, 60, 70, 255)});
    aus = Lauf();
    ASSERT_EQ(aus.size(), 2u);
    EXPECT_EQ(aus[1], (E{33767, 33767, 0, 0, 0, 0}));
}

TEST_F(PathOptimiserTest, BadInputStaysSafe) {
    // An empty list with a stale slot 1: one blanked point at the centre.
    OutputPoints(0, 1) = Pt(-30000, 20000, 255, 255, 255, 255);
    // Slot 1 must be overwritten by a dark centre point here; otherwise the bright stale point
    // would be sent.
    OutputPointCount(0) = 0;
    auto aus = Lauf();
    ASSERT_EQ(aus.size(), 1u);
    EXPECT_EQ(aus[0], (E{32767, 32767, 0, 0, 0, 0}));
    EXPECT_EQ(OutputPointCount(0), 1);

    // A step limit of 0 from a settings file: no interpolation, no fault.
    MaxStreckenLaenge(0) = 0;
    // Limits below 1 count as no interpolation, so the distance is not divided by 0 and the stream
    // is just A, B and the closing point.
    MaxStreckenLaengeGeblankt(0) = -5;
    OutputPoint a = Pt(0, 0, 9, 9, 9, 255), b = Pt(20000, 0, 9, 9, 9, 255);
    a.Strecke = b.Strecke = true;
    Liste({a, b});
    aus = Lauf();
    EXPECT_EQ(aus.size(), 3u);

    // A full list keeps room for its closing point.
    MaxStreckenLaenge(0) = MaxStreckenLaengeGeblankt(0) = 40000;
    for (long k = 1; k <= OutputPointTabelle::kObergrenze; ++k) OutputPoints(0, k) = Pt(0, 0, 1, 1, 1, 255);
    OutputPointCount(0) = static_cast<int16_t>(OutputPointTabelle::kObergrenze);
    frmHaupt.MaxPunktzahl = 40000;
    frmHaupt.DimensionierenA();
    aus = Lauf();
    // The count already stands at the bound, so the closing point takes the last slot instead of
    // one beyond it.
    EXPECT_EQ(OutputPointCount(0), OutputPointTabelle::kObergrenze);
    EXPECT_EQ(aus.size(), static_cast<std::size_t>(OutputPointTabelle::kObergrenze));
    EXPECT_EQ(aus.back()[5], 0);
}

TEST_F(PathOptimiserTest, InterpolationOfAPassStaysWithinTheListBound) {
    // A step limit of 1: the 40000-unit move alone would take 40000 steps, the blanked way
    // back as many again. The pass gets at most the list bound of interpolation points; the
    // move that reaches the bound takes fewer, even steps ending on its point, later moves
    // jump.
    MaxStreckenLaenge(0) = MaxStreckenLaengeGeblankt(0) = 1;
    OutputPoint a = Pt(-20000, 0, 9, 9, 9, 255), b = Pt(20000, 0, 9, 9, 9, 255);
    a.Strecke = b.Strecke = true;
    std::vector<std::string> zeilen;
    auto vorher = diag::SetLogSink([&](const std::string& z) { zeilen.push_back(z); });
    // The second pass gets the full bound again, while the log line appears once for both.
    for (int lauf = 0; lauf < 2; ++lauf) {
        SCOPED_TRACE(lauf);
        Liste({a, b});
        const auto aus = Lauf();
        const std::size_t schranke = OutputPointTabelle::kObergrenze;
        ASSERT_EQ(aus.size(), 1 + schranke + 1 + 1) << "A, the capped move A to B, B, the blanked jump back";
        EXPECT_EQ(aus[0], (E{12767, 32767, 9, 9, 9, 255}));
        // schranke points between A and B divide the move into schranke + 1 equal steps.
        const double schritt = 40000.0 / (schranke + 1);
        for (std::size_t j : {std::size_t{1}, std::size_t{2}, schranke / 2, schranke}) {
            const int x = static_cast<int>(std::nearbyint(12767 + schritt * static_cast<double>(j)));
            EXPECT_EQ(aus[j], (E{x, 32767, 9, 9, 9, 255})) << "step " << j;
        }
        EXPECT_EQ(aus[schranke + 1], (E{52767, 32767, 9, 9, 9, 255})) << "the move ends on B";
        // The move to B has used up the bound, so the way back is a single point.
        EXPECT_EQ(aus.back(), (E{12767, 32767, 0, 0, 0, 0}));
    }
    diag::SetLogSink(vorher);
    int gemeldet = 0;
    for (const auto& z : zeilen) gemeldet += z.find("optimiceAusgabe") != std::string::npos;
    EXPECT_EQ(gemeldet, 1) << "logged once per run";
}

TEST_F(PathOptimiserTest, OverflowInTheProjectionAsksRetryOrCancel) {
    // A size factor that throws X out of the Long range: each of the three X conversions
    // (two points and the closing point) fails with error 6.
    Geometriekorrektur(0).GlobalGroesseX = 1e6;
    MaxStreckenLaenge(0) = MaxStreckenLaengeGeblankt(0) = 40000;
    OutputPoint a = Pt(5000, 100, 9, 9, 9, 255), b = Pt(6000, 200, 9, 9, 9, 255);
    a.Strecke = b.Strecke = true;
    Liste({a, b});
    // 5000 * 1e6 = 5e9 exceeds the Long maximum of 2147483647. Each failing conversion needs a
    // queued answer of its own.
    for (int k = 0; k < 3; ++k) rt::Dialogs::respond(rt::vbRetry, "Fehler #  6 in frmHaupt optimiceAusgabe");
    const auto aus = Lauf();
    // Retry went on with the next statement: X kept its unprojected value, Y was projected.
    ASSERT_EQ(aus.size(), 3u);
    EXPECT_EQ(aus[0], (E{5000, 32867, 9, 9, 9, 255}));
    EXPECT_EQ(aus[1], (E{6000, 32967, 9, 9, 9, 255}));
    // The closing point took over A's X before the projection, so it also keeps 5000.
    EXPECT_EQ(aus[2], (E{5000, 32867, 0, 0, 0, 0}));

    Liste({a, b});
    // One answer is enough, since Cancel leaves the run at the first failing conversion.
    rt::Dialogs::respond(rt::vbCancel, "in frmHaupt optimiceAusgabe");
    PunktzahlenZuruecksetzen();
    int16_t o = 0;
    EXPECT_THROW(frmHaupt.optimiceAusgabe(o), rt::ProgramEnded) << "Cancel ends the program at once";
    Geometriekorrektur(0).GlobalGroesseX = 1;
}

// ---- the optimiser against the straightforward walk -----------------------------------------
// The walk as first written: every emitted point through the work variables and one
// DeviceAuswahl each. Kept here as the reference of the optimiser, which hands its points to
// the device conversion in blocks. (No overflow traps: the cases stay within range.)
void ReferenzOptimieren(long o) {
    // In the default rounding mode nearbyint takes a half to the even neighbour, as the step
    // counts and coordinates tested above require.
    auto runde = [](double v) { return std::nearbyint(v); };
    FrmHaupt& f = frmHaupt;
    // The values stay in the work variables after the last point, and the comparison below
    // includes them.
    auto emit = [&](double x, double y, double r, double g, double b, double i) {
        f.Xdata = x, f.Ydata = y, f.Rdata = r, f.Gdata = g, f.Bdata = b, f.Idata = i;
        f.DeviceAuswahl();
    };
    auto emitP = [&](const OutputPoint& p) { emit(p.X, p.Y, p.R, p.G, p.B, p.I); };
    auto farbeAnders = [](const OutputPoint& a, const OutputPoint& b) { return a.R != b.R || a.G != b.G || a.B != b.B; };

    OutputPoint* P = OutputPoints.Liste(o);
    long alt = std::max<long>(OutputPointCount(o), 0);
    long s = 1;
    const long N = alt + 1;
    // The centre goes into slot 0 and again behind the last point, and the walk starts at 0. Just
    // the closing one is a corner, so the dwell comes at the end. An empty list yields both centre
    // points.
    if (GoMitte(o) && !FarbkorrekturTestAktiv) {
        OutputPoint mitte{};
        mitte.Strecke = true;
        P[0] = mitte;
        mitte.Ecke = true;
        P[N] = mitte;
        s = 0;
    } else if (alt == 0) {
        OutputPoint mitte{};
        mitte.Strecke = true;
        P[1] = mitte;
    } else {
        OutputPoint schluss{};
        schluss.X = P[1].X, schluss.Y = P[1].Y;
        schluss.Strecke = true;
        schluss.Farbwechsel = P[N - 1].Farbwechsel;
        P[N] = schluss;
    }
    const long letzter = (alt == 0 && s == 1) ? 1 : N;
    OutputPointCount(o) = static_cast<int16_t>(letzter);

    const ProjektorGeometrie& g = Geometriekorrektur(o);
    const double a = g.TrapezX * std::numbers::pi / 180, b = g.Drehung * std::numbers::pi / 180,
                 c = g.TrapezY * std::numbers::pi / 180;
    const double sa = std::sin(-a), ca = std::cos(-a), sb = std::sin(-b), cb = std::cos(-b), sc = std::sin(-c),
                 cc = std::cos(-c);
    for (long k = s; k <= letzter; ++k) {
        // Size comes before shift, so the shift is not scaled: VerschiebenX = 0.5 moves by 16383.5
        // units at any size.
        double x = P[k].X * g.GlobalGroesseX + g.VerschiebenX * 32767;
        double y = P[k].Y * g.GlobalGroesseY + g.VerschiebenY * 32767;
        // The higher a point lies, the more it is pulled down. With DeckenHoehe 16383, y = 16383.5
        // gives q = 0.5 and drops by a quarter of 16384, to 12287.5; points at or below the centre
        // stay.
        if (g.DeckenHoehe < 32767 && y > 0) {
            const double q = y / 32767;
            y -= q * q * (32767.0 - g.DeckenHoehe);
        }
        if (g.Drehung != 0 || g.TrapezX != 0 || g.TrapezY != 0) {
            // The point starts in the plane z = 0 and is turned by Drehung, TrapezY and TrapezX in
            // that order. t keeps the old value of a coordinate that is overwritten before its
            // partner is computed. z is dropped at the end, so a tilt by TrapezY alone shortens Y
            // by its cosine.
            double z = 0, t = x;
            x = cb * x - sb * y;
            y = sb * t + cb * y;
            t = z;
            z = cc * z - sc * y;
            y = sc * t + cc * y;
            t = x;
            x = ca * x + sa * z;
            z = -sa * t + ca * z;
        }
        P[k].X = static_cast<int32_t>(runde(x + 32767));
        P[k].Y = static_cast<int32_t>(runde(y + 32767));
    }

    // The budget of interpolation points belongs to the whole pass, not to one move, so early long
    // moves can leave nothing for later ones.
    double zwischenRest = OutputPointTabelle::kObergrenze;
    for (long k = s; k <= letzter; ++k) {
        // The list is walked as a ring: the first point follows the closing one, and the closing
        // one looks ahead to the first.
        const long prev = k == s ? letzter : k - 1;
        const long next = k == letzter ? s : k + 1;
        const OutputPoint& pk = P[k];
        const OutputPoint& pp = P[prev];
        double cnt = 1;
        // Dwells at the previous position in the new colour before moving. The loop starts at 0
        // and includes its limit, so 4 gives 5 points, 4.5 also 5, and -1 none. cnt goes on
        // counting for the corner below.
        if (pk.Farbwechsel && farbeAnders(pk, pp))
            for (double i = 0; i <= OldPointColorCount(o); ++i, ++cnt) emit(pp.X, pp.Y, pk.R, pk.G, pk.B, pk.I);
        // Later lines win: a blanked point with Text set uses MaxTextAbstand, not the blanked
        // limit.
        double L = 4000;
        if (pk.Strecke) L = MaxStreckenLaenge(o);
        if (pk.I == 0) L = MaxStreckenLaengeGeblankt(o);
        if (pk.SoftColor) L = MaxSoftColorAbstand(o);
        if (pk.Text) L = MaxTextAbstand(o);
        // Written as !(L >= 1) so that a NaN limit also ends in a plain jump.
        if (L >= 32767 || !(L >= 1)) {
            emitP(pk);
        } else {
            const double ddx = static_cast<double>(pk.X) - pp.X, ddy = static_cast<double>(pk.Y) - pp.Y;
            // The length is rounded before the division, so the step count depends on a whole
            // number of units.
            const double strecke = runde(std::sqrt(ddx * ddx + ddy * ddy));
            double n = runde(strecke / L);
            // n steps need n - 1 points in between. With 10 left, 40 steps become 11 longer ones
            // that still end on the point; the next move of 5 steps is then cut to 1, a jump.
            if (n - 1 > zwischenRest) n = zwischenRest + 1;
            // For n = 0 the subtraction would add a point to the budget, hence the condition.
            if (n >= 1) zwischenRest -= n - 1;
            if (n < 1) {
                emitP(pk);
            } else {
                // The differences run from the target back to the previous point, so subtracting j
                // of them moves towards the target.
                const double dX = (static_cast<double>(pp.X) - pk.X) / n, dY = (static_cast<double>(pp.Y) - pk.Y) / n;
                const double dR = (pp.R - pk.R) / n, dG = (pp.G - pk.G) / n, dB = (pp.B - pk.B) / n,
                             dI = (pp.I - pk.I) / n;
                for (double j = 1; j < n; ++j) {
                    if (pk.SoftColor)
                        emit(pp.X - dX * j, pp.Y - dY * j, std::floor(pp.R - dR * j), std::floor(pp.G - dG * j),
                             std::floor(pp.B - dB * j), std::floor(pp.I - dI * j));
                    else
                        emit(pp.X - dX * j, pp.Y - dY * j, pk.R, pk.G, pk.B, pk.I);
                }
                emitP(pk);
            }
        }
        const OutputPoint& pn = P[next];
        if (pk.Farbwechsel && (farbeAnders(pk, pn) || pk.I != pn.I))
            for (double i = 0; i <= NewPointColorCount(o); ++i, ++cnt) emitP(pk);
        // Starts at cnt, so dwell points already sent are deducted: with a corner count of 6, cnt
        // = 1 adds 6 points, cnt = 6 adds one and cnt = 11 none.
        if (pk.Ecke)
            for (double i = cnt; i <= AdCornerPoints(o); ++i) emitP(pk);
    }
}

TEST_F(PathOptimiserTest, RandomisedFramesAsTheStraightforwardWalk) {
    // Cleared so that the check at the end speaks for the cases of this test and not for an
    // earlier capped pass.
    InterpolationGekapptGemeldet = false;
    for (uint32_t fall = 0; fall < 120; ++fall) {
        SCOPED_TRACE("case " + std::to_string(fall));
        // The case number is the seed, so a failing case can be repeated alone from the number in
        // the trace.
        std::mt19937 zufall(fall);
        auto w = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(zufall) < p; };
        auto zahl = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(zufall); };
        auto ganz = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(zufall); };

        ResetProjectorSettings();
        for (long k = 0; k <= 255; ++k) KennlinieR(0, k) = KennlinieG(0, k) = KennlinieB(0, k) = static_cast<uint8_t>(k);
        AktuellerAusgabeWeg = 0;
        ProjektorGeometrie& g = Geometriekorrektur(0);
        g.Drehung = w(0.5) ? zahl(-180, 180) : 0;
        g.TrapezX = w(0.3) ? zahl(-30, 30) : 0;
        g.TrapezY = w(0.3) ? zahl(-30, 30) : 0;
        g.DeckenHoehe = static_cast<int16_t>(w(0.3) ? ganz(0, 32766) : 32767);
        g.GlobalGroesseX = zahl(0.2, 1.2), g.GlobalGroesseY = zahl(0.2, 1.2);
        g.VerschiebenX = zahl(-0.3, 0.3), g.VerschiebenY = zahl(-0.3, 0.3);
        g.SpiegelnX = static_cast<uint8_t>(w(0.3));
        GoMitte(0) = w(0.5);
        FarbkorrekturTestAktiv = w(0.1);
        ZeigeGeblankteLinien(0) = w(0.2);
        // -1 covers the setting with no dwell points, and the fractional values test the inclusive
        // loop limits.
        OldPointColorCount(0) = w(0.1) ? -1 : zahl(0, 8);
        NewPointColorCount(0) = w(0.1) ? -1 : zahl(0, 8);
        AdCornerPoints(0) = zahl(-1, 12);
        // Some cases with tiny limits reach the interpolation bound of the pass (on the
        // USB family: the audio-card buffers are 32 times larger).
        const bool winzig = w(0.1);
        for (ProAusgabe* l : {&MaxStreckenLaenge, &MaxStreckenLaengeGeblankt, &MaxSoftColorAbstand, &MaxTextAbstand})
            (*l)(0) = winzig ? zahl(1, 4) : (w(0.1) ? 40000 : (w(0.05) ? 0 : zahl(50, 3000)));
        Binden(0, winzig || w(0.5) ? DeviceKind::Tivra : DeviceKind::Helios);
        // A start size of 50 is soon exceeded by these frames, so buffer growth is compared along
        // with the points.
        frmHaupt.MaxPunktzahl = w(0.5) ? 50 : 3000;
        frmHaupt.DimensionierenA();
        frmHaupt.BlankCounter = static_cast<int16_t>(ganz(0, 3));

        std::vector<OutputPoint> punkte(static_cast<std::size_t>(ganz(0, 400)));
        for (OutputPoint& p : punkte) {
            p = Pt(ganz(-32768, 32767), ganz(-32768, 32767), w(0.3) ? 0 : ganz(0, 255), ganz(0, 255),
                   ganz(0, 255), w(0.25) ? 0 : ganz(1, 255));
            p.Strecke = w(0.7), p.Farbwechsel = w(0.3), p.Ecke = w(0.2), p.SoftColor = w(0.15), p.Text = w(0.1);
        }
        const double max = frmHaupt.MaxPunktzahl;
        const int16_t blank = frmHaupt.BlankCounter;
        // Both walks change the list, the counters, the blanking cycle and possibly MaxPunktzahl,
        // so each run first restores the same start. No random numbers are drawn in here, which
        // keeps the two inputs equal.
        auto lauf = [&](bool referenz) {
            ResetDevicePointBuffers();
            frmHaupt.MaxPunktzahl = max;
            frmHaupt.DimensionierenA();
            frmHaupt.BlankCounter = blank;
            // Clears two slots more than there are points: slot 0 for the centre and the one
            // behind the last point for the closing point. What the first run left there would
            // otherwise reach the second.
            std::fill_n(OutputPoints.Liste(0), punkte.size() + 2, OutputPoint{});
            Liste(punkte);
            PunktzahlenZuruecksetzen();
            int16_t o = 0;
            if (referenz) ReferenzOptimieren(0);
            else frmHaupt.optimiceAusgabe(o);
            std::vector<uint8_t> bytes(TivraPunkte.Bytes().begin(), TivraPunkte.Bytes().end());
            bytes.insert(bytes.end(), HeliosPunkte.Bytes().begin(), HeliosPunkte.Bytes().end());
            // Copies slot 0 up to and including the closing point, so projected coordinates and
            // closing flags are compared too.
            std::vector<OutputPoint> liste(OutputPoints.Liste(0), OutputPoints.Liste(0) + OutputPointCount(0) + 1);
            return std::tuple(bytes, TivraPunktzahl, HeliosPunktzahl, liste, OutputPointCount(0), frmHaupt.BlankCounter,
                              std::vector<double>{frmHaupt.Xdata, frmHaupt.Ydata, frmHaupt.Rdata, frmHaupt.Gdata,
                                                  frmHaupt.Bdata, frmHaupt.Idata},
                              frmHaupt.MaxPunktzahl);
        };
        const auto erwartet = lauf(true);
        const auto gesehen = lauf(false);
        ASSERT_TRUE(gesehen == erwartet) << "points " << std::get<1>(erwartet) << " / " << std::get<1>(gesehen) << ", "
                                         << std::get<2>(erwartet) << " / " << std::get<2>(gesehen);
    }
    EXPECT_TRUE(InterpolationGekapptGemeldet) << "some case reached the interpolation bound";
}

} // namespace
