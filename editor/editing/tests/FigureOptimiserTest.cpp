// The path, colour and corner optimisers on the edited frame, and the closing of its path.
#include "EditingTestSupport.h"

#include "editor/editing/FigureOptimiser.h"
#include "editor/options/ProjectorSettings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using P = LaserPoint;

// Frame puts the path into elements 1 onwards of frame 0, an optimiser of frmHaupt reworks it, and
// Punkte reads it back without element 0.
class FigureOptimiser : public editingtest::EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        Tracks(EditorSpur).Frame = 0;
        frmHaupt.ManualOptAbstand = 0;
        // The projector tables have one entry per track up to 15 and one per three tracks above,
        // so track 48 uses entry 16. The tests must write the entry that the optimisers read.
        const long e = EditorSpur <= 15 ? EditorSpur : EditorSpur / 3;
        MaxStreckenLaenge(e) = 800;
        OldPointColorCount(e) = 4;
        NewPointColorCount(e) = 4;
        AdCornerPoints(e) = 6;
    }
    void TearDown() override {
        // The form outlives a test, so a typed-in distance left here would override the table in
        // later ones.
        frmHaupt.ManualOptAbstand = 0;
        EditingTest::TearDown();
    }
    // The edited frame becomes these points; element 0 carries a marker nothing may touch.
    static void Frame(const std::vector<P>& punkte) {
        auto& p = Figures(1).Frames(0).Punkte;
        p.ReDim(0, static_cast<long>(punkte.size()));
        p(0) = P{-7, -7, 9, 9};
        for (std::size_t i = 0; i < punkte.size(); ++i) p(static_cast<long>(i) + 1) = punkte[i];
    }
    // Reading the result also checks the marker, so a test that calls this or Orte covers element
    // 0 as well.
    static std::vector<P> Punkte() {
        const auto& p = Figures(1).Frames(0).Punkte;
        EXPECT_EQ(p(0), (P{-7, -7, 9, 9}));
        return figopt::Pfad(p);
    }
    static std::vector<std::pair<int, int>> Orte() {
        std::vector<std::pair<int, int>> o;
        for (const P& p : Punkte()) o.emplace_back(p.X, p.Y);
        return o;
    }
};

// The closing point is a full copy of point 1, colour 7 and status 1 included. A single point is
// its own end and gains nothing.
TEST_F(FigureOptimiser, BackToPoint1ClosesAnOpenPathOnly) {
    Frame({{0, 0, 7, 1}, {100, 0, 3, 0}, {100, 100, 3, 0}});
    frmHaupt.Back_To_Point1();
    EXPECT_EQ(Punkte(), (std::vector<P>{{0, 0, 7, 1}, {100, 0, 3, 0}, {100, 100, 3, 0}, {0, 0, 7, 1}}));
    Frame({{0, 0, 7, 0}, {100, 0, 3, 0}, {0, 0, 3, 0}});
    frmHaupt.Back_To_Point1();
    EXPECT_EQ(Punkte().size(), 3u) << "the last point lies on the first, whatever its colour";
    Frame({{5, 5, 1, 0}});
    frmHaupt.Back_To_Point1();
    EXPECT_EQ(Punkte().size(), 1u);
}

TEST_F(FigureOptimiser, PathSplitsEachLongSegmentIntoHalves) {
    // The path is closed first, then halved: 2000 exceeds 800 and gives 1000, which still exceeds
    // it and gives 500. New points take the colour of their segment's end and status 0, so the way
    // out has colour 5 and the way back colour 0.
    Frame({{0, 0, 0, 3}, {2000, 0, 5, 2}});
    frmHaupt.OptimiceStrecke();
    EXPECT_EQ(Punkte(), (std::vector<P>{{0, 0, 0, 3},
                                        {500, 0, 5, 0},
                                        {1000, 0, 5, 0},
                                        {1500, 0, 5, 0},
                                        {2000, 0, 5, 2},
                                        {1500, 0, 0, 0},
                                        {1000, 0, 0, 0},
                                        {500, 0, 0, 0},
                                        {0, 0, 0, 3}}));
}

TEST_F(FigureOptimiser, PathStepLimitsAndRounding) {
    struct Fall {
        int16_t manuell;
        double tabelle;
        std::vector<P> pfad;
        std::vector<std::pair<int, int>> orte;
    };
    // In the second row the way back from (5,7) to (0,0) is 8.6 long and splits at (2.5,3.5),
    // rounded to (2,4). The part from (5,7) to there is 4.2, still over 3, and splits at
    // (3.5,5.5), rounded to (4,6); the rest, 4.5 long, splits at (1,2).
    const Fall faelle[] = {
        // Exactly the maximum step stays whole.
        {0, 800, {{0, 0, 1, 0}, {800, 0, 1, 0}}, {{0, 0}, {800, 0}, {0, 0}}},
        // Midpoints 2.5 and 3.5 (and 5.5 on the way back) round to the even neighbour.
        {0, 3, {{0, 0, 1, 0}, {5, 0, 1, 0}, {5, 7, 1, 0}}, {{0, 0}, {2, 0}, {5, 0}, {5, 2}, {5, 4}, {5, 7}, {4, 6}, {2, 4}, {1, 2}, {0, 0}}},
        // The typed-in distance wins over the table.
        {300, 800, {{0, 0, 1, 0}, {600, 0, 1, 0}, {0, 0, 1, 0}}, {{0, 0}, {300, 0}, {600, 0}, {300, 0}, {0, 0}}},
        // A step of 1 (or less) is taken as 2 and ends.
        {0, 1, {{0, 0, 1, 0}, {4, 0, 1, 0}}, {{0, 0}, {2, 0}, {4, 0}, {2, 0}, {0, 0}}},
        {-5, 800, {{0, 0, 1, 0}, {4, 0, 1, 0}}, {{0, 0}, {2, 0}, {4, 0}, {2, 0}, {0, 0}}},
    };
    for (const Fall& f : faelle) {
        frmHaupt.ManualOptAbstand = f.manuell;
        MaxStreckenLaenge(EditorSpur <= 15 ? EditorSpur : EditorSpur / 3) = f.tabelle;
        Frame(f.pfad);
        frmHaupt.OptimiceStrecke();
        EXPECT_EQ(Orte(), f.orte) << "step " << f.manuell << "/" << f.tabelle;
    }
}

TEST_F(FigureOptimiser, PathSplitIsThatOfARestartingScan) {
    // The scan that restarts after each insert, written plainly, on an irregular path.
    std::vector<P> pfad;
    // The remainders scatter the points but give the same path on each run; point 1 is (417,-427).
    // Status 1 tells the given points from inserted ones, which have 0.
    for (int i = 0; i < 40; ++i) pfad.push_back(P{static_cast<int16_t>((i * 7919) % 3001 - 1500), static_cast<int16_t>((i * 104729) % 2003 - 1000), i % 3, 1});
    std::vector<P> erwartet = pfad;
    const float m = 97;
    for (bool weiter = true; weiter;) {
        weiter = false;
        for (std::size_t i = 1; i < erwartet.size(); ++i) {
            const double dx = double(erwartet[i].X) - erwartet[i - 1].X, dy = double(erwartet[i].Y) - erwartet[i - 1].Y;
            // The length is narrowed to float before the comparison, as the limit is a float too;
            // a different precision could decide a borderline segment differently.
            if (static_cast<float>(std::sqrt(dx * dx + dy * dy)) > m) {
                const P mitte{vb::CInt(static_cast<float>(dx / 2 + erwartet[i - 1].X)), vb::CInt(static_cast<float>(dy / 2 + erwartet[i - 1].Y)),
                              erwartet[i].Farbe, 0};
                erwartet.insert(erwartet.begin() + static_cast<long>(i), mitte);
                weiter = true;
                break;
            }
        }
    }
    std::vector<P> ergebnis;
    int gemeldet = 0;
    ASSERT_TRUE(figopt::StreckenTeilen(pfad, 97, ergebnis, 32767, [&] { ++gemeldet; }));
    EXPECT_EQ(ergebnis, erwartet);
    EXPECT_EQ(gemeldet, static_cast<int>(erwartet.size() - pfad.size())) << "one yield per insert";
    // A result past the point limit is refused and the frame stays as it was.
    Frame({{-32000, 0, 1, 0}, {32000, 0, 1, 0}});
    // The segment is 64000 long, so pieces of at most 2 need at least 32000 each way. With the
    // closing segment that makes at least 64000, more than the 32767 passed as the limit above.
    frmHaupt.ManualOptAbstand = 2;
    MessageTable.Set(Sprache, 1952, "M1952");
    rt::Dialogs::respond(rt::vbOK, "M1952");
    frmHaupt.OptimiceStrecke();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(Punkte().size(), 3u) << "only the closing point";
}

TEST_F(FigureOptimiser, ColourChangeRepeatsInOldThenNewColour) {
    const int rot = 3840, blau = 15;
    // Closing makes three points with two colour changes. Each change adds 4 copies in the old and
    // 4 in the new colour at the point before it, with that point's status, so 3 + 2 * 8 = 19
    // points result.
    Frame({{0, 0, rot, 1}, {100, 0, blau, 2}});
    frmHaupt.OptimiceFarbe();
    std::vector<P> erwartet{{0, 0, rot, 1}};
    for (int i = 0; i < 4; ++i) erwartet.push_back({0, 0, rot, 1});
    for (int i = 0; i < 4; ++i) erwartet.push_back({0, 0, blau, 1});
    erwartet.push_back({100, 0, blau, 2});
    for (int i = 0; i < 4; ++i) erwartet.push_back({100, 0, blau, 2});
    for (int i = 0; i < 4; ++i) erwartet.push_back({100, 0, rot, 2});
    erwartet.push_back({0, 0, rot, 1});
    EXPECT_EQ(Punkte(), erwartet);

    // Blanked counts as a colour; a run of one colour gains nothing; 4.5 repeats give 4, 0 none.
    std::vector<P> ergebnis;
    // This call does not close the path: a change from the last point back to the first would add
    // 4 more.
    ASSERT_TRUE(figopt::FarbwechselPunkte({{0, 0, 0, 0}, {1, 0, 5, 0}, {2, 0, 5, 0}}, 4.5, 0, ergebnis, 100));
    EXPECT_EQ(ergebnis.size(), 3u + 4u);
    ASSERT_TRUE(figopt::FarbwechselPunkte({{0, 0, 5, 0}, {1, 0, 5, 0}, {2, 0, 5, 0}}, 4, 4, ergebnis, 100));
    EXPECT_EQ(ergebnis.size(), 3u);
}

TEST_F(FigureOptimiser, CornersOfSquareAndDiagonal) {
    // Joins neighbouring points at one place into a run with its length, so 1 point and 6 copies
    // read as 7.
    auto laeufe = [](const std::vector<P>& punkte) {
        std::vector<std::pair<std::pair<int, int>, int>> l;
        for (const P& p : punkte) {
            if (!l.empty() && l.back().first == std::pair<int, int>{p.X, p.Y}) ++l.back().second;
            else l.push_back({{p.X, p.Y}, 1});
        }
        return l;
    };
    using L = std::vector<std::pair<std::pair<int, int>, int>>;
    Frame({{0, 0, 1, 0}, {100, 0, 1, 0}, {100, 100, 1, 0}, {0, 100, 1, 0}});
    frmHaupt.optimiceEcken();
    // The first point and the closing one stand together: 7 + 1.
    EXPECT_EQ(laeufe(Punkte()), (L{{{0, 0}, 7}, {{100, 0}, 7}, {{100, 100}, 7}, {{0, 100}, 7}, {{0, 0}, 1}}));
    // The path turns back at (30,30), but the slope is 1 both ways, so that point gets no copies;
    // the 12 copies stand at the two ends.
    Frame({{0, 0, 1, 4}, {10, 10, 1, 0}, {20, 20, 1, 0}, {30, 30, 1, 0}});
    frmHaupt.optimiceEcken();
    const std::vector<P> diagonal = Punkte();
    EXPECT_EQ(laeufe(diagonal), (L{{{0, 0}, 7}, {{10, 10}, 1}, {{20, 20}, 1}, {{30, 30}, 1}, {{0, 0}, 7}}));
    EXPECT_EQ(diagonal[3].Status, 4) << "a copy keeps the status of its point";
}

TEST_F(FigureOptimiser, CornerRules) {
    struct Fall {
        P a, b, c;
        bool ecke;
    };
    // The slope rows fit slopes taken times 5 and rounded half to even: 0.1 gives 0.5 and so 0,
    // 0.11 gives 0.55 and so 1, and 1.05 gives 5.25, which rounds to 5 like the slope 1.0.
    const Fall faelle[] = {
        {{0, 0}, {10, 5}, {20, 10}, false},      // equal steps
        {{0, 0}, {10, 5}, {30, 15}, false},      // unequal steps, one slope
        {{0, 0}, {0, 100}, {0, 0}, false},       // vertical, reversing
        {{0, 0}, {100, 0}, {0, 0}, true},        // back to a's column
        {{0, 0}, {100, 100}, {200, 205}, false}, // slopes 1.0 and 1.05
        {{0, 0}, {100, 0}, {200, 10}, false},    // 0 and 0.1: 0.5 rounds to 0
        {{0, 0}, {100, 0}, {200, 11}, true},     // 0 and 0.11
    };
    for (const Fall& f : faelle) EXPECT_EQ(figopt::IstEcke(f.a, f.b, f.c), f.ecke) << f.b.X << "," << f.b.Y << " " << f.c.X << "," << f.c.Y;
    std::vector<P> ergebnis;
    // A path up and down one column has no corner, so the 6 copies per corner add nothing to its
    // three points.
    ASSERT_TRUE(figopt::EckPunkte({{0, 0}, {0, 100}, {0, 0}}, 6, ergebnis, 100));
    EXPECT_EQ(ergebnis.size(), 3u);
}

} // namespace
