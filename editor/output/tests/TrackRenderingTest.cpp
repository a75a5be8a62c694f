// Track-side rendering: what each routed output's point list holds after one side.
#include "OutputTestSupport.h"
#include "platform/diag/DebugLog.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// Renders one side at a time through frmHaupt.AusgabeRoutiene and checks the point lists,
// beam-switch words and dialogs it leaves. A test sets the routing and output settings, lets Spur
// build a figure on a track, runs Seite and reads the result with Liste or OutputPoints.
// Everything passes through the program's global tables, so settings made for an output last until
// the test changes them, while Spur resets the effects of its track. Effects and perspective
// therefore have to be set after Spur and before Seite. Colour numbers hold four bits per channel,
// red highest: 2039 is 0x7F7 and comes out as (119, 255, 119).
constexpr int32_t kRot = 3840, kGruen = 240, kBlau = 15, kWeiss = 4095, kGelb = 4080, kCyan = 255, kMagenta = 3855;

// A source point in short form. Status 0 gives a plain point joined to its neighbours, as the flag
// test shows: Strecke set, the other flags clear.
struct P {
    int16_t x, y;
    int32_t farbe;
    uint8_t status = 0;
};

class Rendering : public outputtest::OutputTest {
protected:
    void SetUp() override {
        OutputTest::SetUp();
        // The tables have to be filled before a test overwrites single entries, as with Farbe(77,
        // ...) or AusgabeFarbtabelle; filling them later would undo the change.
        frmHaupt.Standard_QDL_Palette_erstellen();
        rt::Dialogs::ResetResponder();
        // Size factor 1 on both axes lets source coordinates arrive unscaled, so expected
        // positions can be read straight from the points.
        for (long o = 0; o <= 15; ++o) Geometriekorrektur(o).ShowGroeseX = Geometriekorrektur(o).ShowGroeseY = 1;
        // -1 means no figure, so a side's other tracks add nothing unless the test fills them.
        for (long t = Tracks.LBound(); t <= Tracks.UBound(); ++t) Tracks(t).Figur = -1;
    }

    // Track t shows a figure of one frame with these points, neutral effects and the
    // parameters a new figure gets, changed by `params`.
    static Figure& Spur(long t, const std::vector<P>& punkte, const std::map<int, double>& params = {}) {
        // Track t uses figure t + 1, so tracks never share a figure. The array grows only when
        // that number lies beyond its upper bound, and figures set earlier are kept.
        const int16_t nr = static_cast<int16_t>(t + 1);
        if (Figures.UBound() < nr) Figures.ReDimPreserve(Figures.LBound(), nr);
        Figure f = LeereFigur();
        // Points count from 1 and element 0 stays unused; an empty list gives the bounds 0 to 0, a
        // frame without points.
        f.Frames(0).Punkte.ReDim(0, static_cast<long>(punkte.size()));
        for (std::size_t k = 0; k < punkte.size(); ++k) {
            LaserPoint& lp = f.Frames(0).Punkte(static_cast<long>(k) + 1);
            lp.X = punkte[k].x;
            lp.Y = punkte[k].y;
            lp.Farbe = punkte[k].farbe;
            lp.Status = punkte[k].status;
        }
        // Defaults go in first so that an entry in `params` for the same number wins: {180, 3}
        // replaces the single copy along X.
        for (auto [k, v] : std::map<int, double>{{164, 1}, {180, 1}, {181, 1}, {182, 100}, {398, 1}}) f.Params(k) = v;
        for (auto [k, v] : params) f.Params(k) = v;
        Figures(nr) = std::move(f);
        Tracks(t).Figur = nr;
        Tracks(t).Frame = 0;
        // Clears what an earlier case left on this track, then sets the values that change
        // nothing: 127 is full size, and 1 is neutral for effects 2 to 6.
        for (int k = 0; k <= 16; ++k) TrackEffects(t, k) = 0;
        TrackEffects(t, 0) = 127;
        for (int k : {2, 3, 4, 5, 6}) TrackEffects(t, k) = 1;
        SpurPerspektive(t) = 654000;
        return Figures(nr);
    }
    static void KeineDunkelpunkte() {
        for (long o = 0; o <= 15; ++o) MinimumFrameStartPunkte(o) = MinimumFrameEndPunkte(o) = 0;
    }
    static void Seite(int16_t s) {
        // The rendering appends to what is already in the lists, so the counts go back to zero
        // first. The overflow test calls AusgabeRoutiene directly because it needs the counts
        // kept.
        for (long o = 0; o <= 15; ++o) OutputPointCount(o) = 0;
        frmHaupt.AusgabeRoutiene(s);
    }
    static std::vector<OutputPoint> Liste(long o) {
        std::vector<OutputPoint> v;
        for (long k = 1; k <= OutputPointCount(o); ++k) v.push_back(OutputPoints(o, k));
        return v;
    }
public:
    // Public because the stream operator below, a free function, names the type; the defaulted
    // comparison lets EXPECT_EQ compare all four levels at once.
    struct Farbe4 {
        int r, g, b, i;
        bool operator==(const Farbe4&) const = default;
    };

protected:
    static Farbe4 FarbeVon(const OutputPoint& p) { return {p.R, p.G, p.B, p.I}; }
    // One lit point of colour `farbe` rendered alone on output 0.
    Farbe4 Einzeln(int32_t farbe) {
        // Without dark points the lit point is number 1 in the list. The track is rebuilt on every
        // call, so effects set beforehand are lost, while output settings such as Steigung or
        // Offset still apply.
        KeineDunkelpunkte();
        SideRouting(0, 0) = true;
        Spur(0, {{100, 100, farbe}});
        Seite(0);
        EXPECT_EQ(OutputPointCount(0), 1);
        return FarbeVon(OutputPoints(0, 1));
    }
};

// Lets a failed comparison print the levels, for example (255,0,0 I 255), instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Rendering::Farbe4& f) {
    return os << "(" << f.r << "," << f.g << "," << f.b << " I " << f.i << ")";
}

TEST_F(Rendering, TenPointsWithSevenDarkPointsEachSideGiveTwentyFour) {
    std::vector<P> punkte;
    for (int16_t k = 1; k <= 10; ++k) punkte.push_back({static_cast<int16_t>(k * 100), static_cast<int16_t>(-k * 10), kRot});
    // A side owns three consecutive tracks, so side 1 covers tracks 3 to 5. That is why
    // AktuelleSpur ends at 6, one past the last.
    Spur(3, punkte);
    SideRouting(0, 1) = SideRouting(2, 1) = true;
    SpurStrahlSchalter(3) = 5;
    SpurStrahlSchalter(4) = 8;  // only the side's first track counts
    // A request already waiting must survive: the side's 5 joins the 16 to give 21, while output 0
    // starts from 0 and gets 5.
    frmHaupt.TtlWunsch(2) = 16;
    Seite(1);
    for (long o : {0L, 2L}) {
        SCOPED_TRACE(o);
        const auto l = Liste(o);
        // 7 dark points, 10 lit ones and 7 dark ones. The leading ones repeat the first point's
        // position and the trailing ones, from index 17, the last point's.
        ASSERT_EQ(l.size(), 24u);
        for (int k = 0; k < 7; ++k) {
            EXPECT_EQ(l[k], (OutputPoint{100, -10, 0, 0, 0, 0, true, false, false, false, false}));
            EXPECT_EQ(l[17 + k], (OutputPoint{1000, -100, 0, 0, 0, 0, true, false, false, false, false}));
        }
        for (int k = 0; k < 10; ++k) {
            EXPECT_EQ(l[7 + k].X, (k + 1) * 100);
            EXPECT_EQ(FarbeVon(l[7 + k]), (Farbe4{255, 0, 0, 255}));
        }
    }
    EXPECT_EQ(OutputPointCount(1), 0);
    EXPECT_EQ(frmHaupt.TtlWunsch(0), 5);
    EXPECT_EQ(frmHaupt.TtlWunsch(2), 21);
    EXPECT_EQ(frmHaupt.TtlWunsch(1), 0);
    EXPECT_EQ(AktuelleSpur, 6);

    // A side routed nowhere renders nothing and requests no beam switch.
    Spur(6, punkte);
    SpurStrahlSchalter(6) = 3;
    Seite(2);
    for (long o = 0; o <= 15; ++o) EXPECT_EQ(OutputPointCount(o), 0);
    // Still 5 from the pass before; had track 6's switch value 3 been merged in, it would have
    // changed.
    EXPECT_EQ(frmHaupt.TtlWunsch(0), 5);
}

TEST_F(Rendering, TracksAppendInOrderAndEmptyFramesAddNoDarkPoints) {
    for (long o = 0; o <= 15; ++o) MinimumFrameStartPunkte(o) = MinimumFrameEndPunkte(o) = 1;
    SideRouting(5, 0) = true;
    Spur(0, {{1, 1, kRot}});
    Spur(1, {});                       // a frame without points
    Spur(2, {{2, 2, kGruen}, {3, 3, kBlau}});
    Tracks(2).Frame = 9;               // beyond the last frame: the last one, written back
    Seite(0);
    const auto l = Liste(5);
    // Track 0 gives 1 + 1 + 1 entries and track 2 gives 1 + 2 + 1. The empty track between them
    // adds not even its start and end point, so track 2's first lit point is at index 4.
    ASSERT_EQ(l.size(), 3u + 4u);
    EXPECT_EQ(l[1].X, 1);
    EXPECT_EQ(l[4].X, 2);
    EXPECT_EQ(l[5].X, 3);
    EXPECT_EQ(Tracks(2).Frame, 0);
}

TEST_F(Rendering, CopiesFormAGridWithDarkLinkPoints) {
    KeineDunkelpunkte();
    SideRouting(0, 0) = true;
    struct Fall {
        std::map<int, double> params;
        std::vector<std::pair<int, int>> punkte;  // X, and 1 lit / 0 dark link
    };
    // An odd number of copies starts at the centre and then goes to plus and minus the distance;
    // an even number lies half a distance to each side. A count of 0 draws one copy at the first
    // even place, -500. Parameter 185 mirrors X within the copy, so 100 becomes -100 before the
    // offset, and 182 is the size in percent.
    const std::vector<Fall> faelle = {
        {{{180, 3}, {183, 1000}}, {{0, 1}, {100, 1}, {100, 0}, {1000, 1}, {1100, 1}, {1100, 0}, {-1000, 1}, {-900, 1}}},
        {{{180, 2}, {183, 1000}}, {{-500, 1}, {-400, 1}, {-400, 0}, {500, 1}, {600, 1}}},
        {{{180, 0}, {183, 1000}}, {{-500, 1}, {-400, 1}}},
        {{{180, 0}, {183, 1000}, {185, 1}}, {{-500, 1}, {-600, 1}}},
        {{{180, 3}, {183, 1000}, {185, 1}}, {{0, 1}, {100, 1}, {100, 0}, {1000, 1}, {1100, 1}, {1100, 0}, {-1000, 1}, {-1100, 1}}},
        {{{180, 1}, {182, 50}}, {{0, 1}, {50, 1}}},
        // Two rows: the second row starts again with copy 1 along X.
        {{{180, 2}, {181, 2}, {183, 1000}}, {{-500, 1}, {-400, 1}, {-400, 0}, {500, 1}, {600, 1}, {600, 0}, {-500, 1}, {-400, 1}, {-400, 0}, {500, 1}, {600, 1}}},
    };
    for (const Fall& f : faelle) {
        Spur(0, {{0, 0, kRot, 1}, {100, 0, kGruen}}, f.params);
        Seite(0);
        const auto l = Liste(0);
        ASSERT_EQ(l.size(), f.punkte.size());
        for (std::size_t k = 0; k < l.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(l[k].X, f.punkte[k].first);
            EXPECT_EQ(l[k].I > 0, f.punkte[k].second == 1);
            // The first entry of every case is lit, so a link point always has a predecessor to
            // compare with.
            if (f.punkte[k].second == 0) {
                // A link point keeps the position and flags of the point before it.
                EXPECT_EQ(l[k].Y, l[k - 1].Y);
                EXPECT_EQ(l[k].Strecke, l[k - 1].Strecke);
                EXPECT_EQ(FarbeVon(l[k]), (Farbe4{0, 0, 0, 0}));
            }
        }
    }
    // The rows of the two-row case lie at -0.5 and +0.5 of the Y distance.
    Spur(0, {{0, 0, kRot}}, {{181, 2}, {184, 300}});
    Seite(0);
    // Two rows of one point with one link between them; the link is number 2, so the second row is
    // number 3.
    ASSERT_EQ(OutputPointCount(0), 3);
    EXPECT_EQ(OutputPoints(0, 1).Y, -150);
    EXPECT_EQ(OutputPoints(0, 3).Y, 150);
    // With start and end points every copy gets its own.
    for (long o = 0; o <= 15; ++o) MinimumFrameStartPunkte(o) = MinimumFrameEndPunkte(o) = 2;
    Spur(0, {{0, 0, kRot}, {100, 0, kGruen}}, {{180, 3}, {183, 1000}});
    Seite(0);
    // Each of the three copies has 2 start, 2 figure and 2 end points, and two links join them: 20
    // in all.
    EXPECT_EQ(OutputPointCount(0), 3 * (2 + 2 + 2) + 2);
}

TEST_F(Rendering, MissingChannelsAreMixedIntoThoseTheOutputHas) {
    Steigung(0, 2) = 0;  // output A lacks blue
    // The missing blue level of 255 is averaged into red and green: (0 + 255) / 2 rounds to 128.
    // For pure red there is no blue to spread, so red stays at 255 instead of being halved.
    EXPECT_EQ(Einzeln(kBlau), (Farbe4{128, 128, 0, 128}));
    EXPECT_EQ(Einzeln(kWeiss), (Farbe4{255, 255, 0, 255}));
    EXPECT_EQ(Einzeln(kRot), (Farbe4{255, 0, 0, 255}));
    // Levels not above the channel's offset go dark.
    Offset(0, 0) = 200;
    EXPECT_EQ(Einzeln(kBlau), (Farbe4{0, 128, 0, 128}));
    // Colour intensities of the track weigh each channel.
    Offset(0, 0) = 0;
    Spur(0, {{100, 100, kWeiss}});
    // The weight is (value + 1) / 2: 1 is full, 0 is half and -0.5 a quarter. It has to follow
    // Spur, which sets the effect back to 1.
    TrackEffects(0, 4) = 0;  // red at half
    Seite(0);
    EXPECT_EQ(FarbeVon(OutputPoints(0, 1)), (Farbe4{192, 255, 0, 255}));  // (128 + 255) / 2
}

TEST_F(Rendering, OutputsWithAllChannelsTakeTheirRoutedTable) {
    // Any slope other than 0 counts as a present channel. The slope does not scale the level here:
    // green comes out as the table's 77, not as half of it.
    Steigung(0, 1) = 0.5;  // present, so the output's own table is used
    AusgabeFarbtabelle(0, kWeiss, 1) = 77;
    EXPECT_EQ(Einzeln(kWeiss), (Farbe4{255, 77, 255, 255}));
    Spur(0, {{100, 100, kWeiss}});
    // A quarter of 255 is 63.75, rounded to 64; green keeps the 77 from the table because its own
    // weight is still 1.
    TrackEffects(0, 6) = -0.5;  // blue at a quarter
    Seite(0);
    EXPECT_EQ(FarbeVon(OutputPoints(0, 1)), (Farbe4{255, 77, 64, 255}));
}

TEST_F(Rendering, GreyScaleIntensity) {
    IntensitaetGleichHellsteFarbe(0) = false;
    // The channels add shares of 51, 63 and 85, and a lit point gets 56 on top: red is 51 + 56 =
    // 107, blue 85 + 56 = 141. Black gets no base share and stays 0.
    EXPECT_EQ(Einzeln(kWeiss).i, 255);  // 51 + 63 + 85 + 56
    EXPECT_EQ(Einzeln(kRot).i, 107);
    EXPECT_EQ(Einzeln(kBlau).i, 141);
    EXPECT_EQ(Einzeln(0).i, 0);
    IntensitaetGleichHellsteFarbe(0) = true;
    EXPECT_EQ(Einzeln(2039).i, 255);  // (119, 255, 119)
}

TEST_F(Rendering, MixedColourLimitDarkensOnlyMixedColours) {
    MaximalCYMPower(0) = 0;
    // The limit lowers the colour channels only; the intensity stays at 255 even when all three
    // channels are 0.
    for (int32_t f : {kGelb, kCyan, kMagenta, kWeiss}) EXPECT_EQ(Einzeln(f), (Farbe4{0, 0, 0, 255})) << f;
    EXPECT_EQ(Einzeln(kRot), (Farbe4{255, 0, 0, 255}));
    EXPECT_EQ(Einzeln(kGruen), (Farbe4{0, 255, 0, 255}));
    EXPECT_EQ(Einzeln(kBlau), (Farbe4{0, 0, 255, 255}));
    // Half power: white is dimmed by its lack of saturation, yellow by its hue.
    MaximalCYMPower(0) = 382;  // F = 0.49935
    EXPECT_EQ(Einzeln(kWeiss), (Farbe4{127, 127, 127, 255}));
    EXPECT_EQ(Einzeln(kGelb), (Farbe4{127, 127, 0, 255}));
    EXPECT_EQ(Einzeln(kRot), (Farbe4{255, 0, 0, 255}));
}

TEST_F(Rendering, HueShiftTurnsColoursAndKeepsTheIntensity) {
    // With the brightest-channel rule both hues would give 255. The grey scale shows that the
    // intensity comes from the colour before the turn: the green result carries red's 107, not
    // green's own 63 + 56 = 119.
    IntensitaetGleichHellsteFarbe(0) = false;
    LiveShowHSVWinkel = 120;
    EXPECT_EQ(Einzeln(kRot), (Farbe4{0, 255, 0, 107}));
    EXPECT_EQ(Einzeln(kBlau), (Farbe4{255, 0, 0, 141}));
    LiveShowHSVWinkel = 60;
    EXPECT_EQ(Einzeln(kGelb), (Farbe4{0, 255, 0, 51 + 63 + 56}));
    LiveShowHSVWinkel = 300;  // 60 + 300 = 360: red
    EXPECT_EQ(Einzeln(kGelb), (Farbe4{255, 0, 0, 51 + 63 + 56}));
    LiveShowHSVWinkel = -120;  // negative angles do nothing
    EXPECT_EQ(Einzeln(kRot), (Farbe4{255, 0, 0, 107}));
}

TEST_F(Rendering, ClampedPointsDarkenOnThisAndLaterOutputs) {
    KeineDunkelpunkte();
    for (long o : {0L, 1L, 2L}) SideRouting(o, 0) = true;
    // Only the middle output overshoots: 30000 * 2 = 60000 is clamped to 32767. With parameter 164
    // at 0 the point goes dark there and stays dark on output 2, though 15000 fits; output 0 was
    // served before and keeps it lit.
    Geometriekorrektur(0).ShowGroeseX = 0.5;
    Geometriekorrektur(1).ShowGroeseX = 2;
    Geometriekorrektur(2).ShowGroeseX = 0.5;
    for (double sichtbar : {0.0, 1.0}) {
        SCOPED_TRACE(sichtbar);
        Spur(0, {{30000, -20000, kRot}}, {{164, sichtbar}});
        Seite(0);
        EXPECT_EQ(OutputPoints(0, 1).X, 15000);
        EXPECT_EQ(OutputPoints(0, 1).I, 255);
        EXPECT_EQ(OutputPoints(1, 1).X, 32767);
        EXPECT_EQ(OutputPoints(1, 1).I, sichtbar == 0 ? 0 : 255);
        EXPECT_EQ(OutputPoints(1, 1).R, sichtbar == 0 ? 0 : 255);
        EXPECT_EQ(OutputPoints(2, 1).X, 15000);
        EXPECT_EQ(OutputPoints(2, 1).I, sichtbar == 0 ? 0 : 255);
    }
    Geometriekorrektur(1).ShowGroeseY = 2;
    Spur(0, {{-30000, -20000, kRot}}, {{164, 0}});
    Seite(0);
    EXPECT_EQ(OutputPoints(1, 1).X, -32768);
    EXPECT_EQ(OutputPoints(1, 1).Y, -32768);
}

TEST_F(Rendering, BadColourNumbersAndTheEyePlaneRenderDarkWithoutABox) {
    KeineDunkelpunkte();
    SideRouting(0, 0) = true;
    // Points with a bad colour number keep their place in the list, so the count stays 5 and the
    // red point is still number 5.
    Spur(0, {{10, 10, 4369}, {20, 20, -2}, {30, 30, 70000}, {40, 40, -1}, {50, 50, kRot}});
    Seite(0);
    ASSERT_EQ(OutputPointCount(0), 5);
    for (long k = 1; k <= 4; ++k) EXPECT_EQ(FarbeVon(OutputPoints(0, k)), (Farbe4{0, 0, 0, 0})) << k;
    EXPECT_EQ(OutputPoints(0, 5).I, 255);
    // Perspective distance 0 puts the untilted figure into the eye's plane.
    SpurPerspektive(0) = 0;
    Seite(0);
    ASSERT_EQ(OutputPointCount(0), 5);
    EXPECT_EQ(OutputPoints(0, 5).X, 50);
    EXPECT_EQ(OutputPoints(0, 5).I, 0);
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

TEST_F(Rendering, AFailingPointShowsTheCommonBoxAndOkGoesOn) {
    KeineDunkelpunkte();
    SideRouting(0, 0) = true;
    // A slope of 0 sends the output through the mixing path, where entry 77 with its level of 300
    // is read and the point fails.
    Steigung(0, 2) = 0;        // mixing reads the uncorrected table
    Farbe(77, 300, 0, 0);      // a level no byte holds
    SpurStrahlSchalter(0) = 2;
    Spur(0, {{1, 1, 77}, {2, 2, kRot}});
    rt::Dialogs::respond(rt::vbOK, "wurde ausgeloest in Sub AusgabeRoutine frmHaupt von");
    Seite(0);
    // OK skips just the failing point: the red one moves up to number 1, and the beam-switch
    // request after the points is still made.
    ASSERT_EQ(OutputPointCount(0), 1);
    EXPECT_EQ(OutputPoints(0, 1).X, 2);
    EXPECT_EQ(frmHaupt.TtlWunsch(0), 2);
    EXPECT_EQ(frmHaupt.Antwortdbl, rt::vbOK);

    // Cancel leaves the procedure: no later point, no beam-switch request.
    frmHaupt.TtlWunsch(0) = 0;
    rt::Dialogs::respond(rt::vbCancel, "Fehler # ");
    Seite(0);
    EXPECT_EQ(OutputPointCount(0), 0);
    EXPECT_EQ(frmHaupt.TtlWunsch(0), 0);
    EXPECT_EQ(rt::Dialogs::Shown().size(), 2u);
}

TEST_F(Rendering, PointsBeyondTheListBoundAreDroppedOnceLogged) {
    KeineDunkelpunkte();
    SideRouting(0, 0) = SideRouting(1, 0) = true;
    std::vector<P> viele(20000, P{7, 7, kRot});
    // A different X on the last point marks where track 0 ends in each list.
    viele.back().x = 9;
    Spur(0, viele);
    Spur(1, viele);
    Geometriekorrektur(1).ShowGroeseX = 2;
    std::vector<std::string> zeilen;
    // The sink writes into the local `zeilen`, so the previous sink has to be put back before the
    // test ends.
    auto vorher = diag::SetLogSink([&](const std::string& z) { zeilen.push_back(z); });
    OutputPointCount(0) = 0;
    OutputPointCount(1) = 100;  // another side's points already there
    frmHaupt.AusgabeRoutiene(0);
    frmHaupt.AusgabeRoutiene(0);  // a second pass over the full lists
    diag::SetLogSink(vorher);
    // Output 0 takes all 20000 points of track 0 and 12000 of track 1. Output 1 starts at 100, so
    // track 0's last point lands at 20100, with X 9 * 2 = 18.
    EXPECT_EQ(OutputPointCount(0), 32000);
    EXPECT_EQ(OutputPointCount(1), 32000);
    EXPECT_EQ(OutputPoints(0, 20000).X, 9);
    EXPECT_EQ(OutputPoints(0, 32000).X, 7);
    EXPECT_EQ(OutputPoints(1, 20100).X, 18);
    int ueberlauf = 0;
    for (const auto& z : zeilen) ueberlauf += z.find("AusgabeRoutiene") != std::string::npos;
    // Two outputs overflow in two passes, yet one line is logged.
    EXPECT_EQ(ueberlauf, 1);
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

TEST_F(Rendering, EffectsMoveThePointsInTheirOrder) {
    KeineDunkelpunkte();
    SideRouting(0, 0) = true;
    struct Fall {
        std::map<int, double> effekte;
        double perspektive;
        int x, y;
    };
    // Worked values: turning by 90 maps (x, y) to (y, -x); about (1000, 0) the offset (0, 500)
    // becomes (500, 0), hence (1500, 0). Perspective scales by distance / (distance + depth): 1000
    // * 1000 / 1500 = 667 when tilted, 500 * 1000 / 2000 = 250 when turned.
    const std::vector<Fall> faelle = {
        {{}, 654000, 1000, 500},
        {{{1, 90}}, 654000, 500, -1000},                         // plane rotation, clockwise
        {{{1, 90}, {9, 1000 / 32767.0}}, 654000, 1500, 0},       // about (1000, 0)
        {{{2, 0.5}}, 654000, 500, 500},                          // squeeze X
        {{{2, 0.5}, {7, 2000 / 32767.0}}, 654000, 1500, 500},    // about X = 2000
        {{{0, 63.5}}, 654000, 500, 250},                         // half size
        {{{11, 0.25}}, 654000, 1000 + 16384, 500},               // shift by a quarter range
        {{{16, 90}}, 654000, 500, -1000},                        // about Z
        {{{14, 90}}, 1000, 667, 0},                              // tilted: Y becomes depth 500
        {{{15, 90}}, 1000, 0, 250},                              // turned: X becomes depth 1000
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.x << "," << f.y);
        Spur(0, {{1000, 500, kRot}});
        // Effects and perspective go in after Spur, which resets both and so keeps one case from
        // leaking into the next.
        for (auto [k, v] : f.effekte) TrackEffects(0, k) = v;
        SpurPerspektive(0) = f.perspektive;
        Seite(0);
        ASSERT_EQ(OutputPointCount(0), 1);
        EXPECT_EQ(OutputPoints(0, 1).X, f.x);
        EXPECT_EQ(OutputPoints(0, 1).Y, f.y);
    }
}

TEST_F(Rendering, DarkHalfAndPointFlags) {
    KeineDunkelpunkte();
    SideRouting(0, 0) = true;
    struct Fall {
        int haelfte;
        std::vector<int> hell;  // I > 0 for the points (0,100) (0,-100) (-100,0) (100,0) (0,100 black)
    };
    // 1 darkens points above the X axis, 2 those below, 3 those left of the Y axis and 4 those
    // right of it. Points on the dividing axis stay lit, and 0 and 7 darken nothing. The black
    // fifth point is dark in every case.
    for (const Fall& f : {Fall{0, {1, 1, 1, 1, 0}}, Fall{1, {0, 1, 1, 1, 0}}, Fall{2, {1, 0, 1, 1, 0}},
                          Fall{3, {1, 1, 0, 1, 0}}, Fall{4, {1, 1, 1, 0, 0}}, Fall{7, {1, 1, 1, 1, 0}}}) {
        SCOPED_TRACE(f.haelfte);
        Spur(0, {{0, 100, kRot}, {0, -100, kRot}, {-100, 0, kRot}, {100, 0, kRot}, {0, 100, 0}}, {{167, f.haelfte}});
        Seite(0);
        for (long k = 1; k <= 5; ++k) EXPECT_EQ(OutputPoints(0, k).I > 0, f.hell[k - 1] == 1) << k;
    }
    // Status bits 1 corner, 2 colour change, 4 no interpolation, 8 text; 398 and 397 gate them.
    struct Flags {
        uint8_t status;
        double eck, soft;
        bool strecke, farbwechsel, ecke, text, softColor;
    };
    // Strecke is the inverse of bit 4 and text follows bit 8, neither needing a parameter. Corner
    // and colour change need 398; with 397 also set, status 3 keeps its corner but reports
    // SoftColor instead of a colour change.
    for (const Flags& f : {Flags{0, 1, 0, true, false, false, false, false}, Flags{15, 1, 0, false, true, true, true, false},
                           Flags{3, 0, 0, true, false, false, false, false}, Flags{3, 1, 1, true, false, true, false, true},
                           Flags{4, 1, 0, false, false, false, false, false}, Flags{8, 1, 0, true, false, false, true, false}}) {
        SCOPED_TRACE(int(f.status));
        Spur(0, {{5, 5, kRot, f.status}}, {{398, f.eck}, {397, f.soft}});
        Seite(0);
        const OutputPoint& p = OutputPoints(0, 1);
        EXPECT_EQ(p.Strecke, f.strecke);
        EXPECT_EQ(p.Farbwechsel, f.farbwechsel);
        EXPECT_EQ(p.Ecke, f.ecke);
        EXPECT_EQ(p.Text, f.text);
        EXPECT_EQ(p.SoftColor, f.softColor);
        EXPECT_EQ(frmHaupt.OptimiceEckpunkte, f.eck != 0);
        EXPECT_EQ(frmHaupt.Softcolor, f.soft != 0);
    }
}

} // namespace
