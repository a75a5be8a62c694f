// The simulation's lists from a pass's points: which primitives a pair gives, where their
// vertices lie (with the clamps), which colours and alphas they carry, and how the building
// copes with window events that change the view or the points in between.
#include "editor/core/EditorTestSupport.h"
#include "editor/effects/SimulationRenderers.h"
#include "editor/effects/SimulationSzene.h"
#include "editor/effects/SimulationView.h"
#include "editor/effects/frmSimulationsfenster.h"
#include "editor/output/DevicePointBuffers.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Input.h"
#include "platform/win/Clock.h"
#include "platform/testing/CountAllocations.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// One point: X, Y, R, G, B, projector X, projector Y.
struct Punkt {
    double x, y, r, g, b, px, py;
};

// Four points: red, blanked, green far out (beyond every clamp), blue. Size 16000 makes the
// scale 2, so (X - 32767) doubles; no shift.
const std::vector<Punkt> kVierPunkte = {
    {33767, 32767, 255, 0, 0, 0, 0},
    {30767, 33767, 0, 0, 0, 0, 0},
    {65535, 65535, 0, 255, 0, 30000, -20000},
    {32767, 31767, 0, 0, 51, 0, 0},
};

struct Werte {
    std::vector<double> v;
    explicit Werte(const std::vector<Punkt>& p) {
        for (const Punkt& q : p) v.insert(v.end(), {q.x, q.y, q.r, q.g, q.b, q.px, q.py});
    }
    SimQuelle Quelle() const { return SimQuelle{v.data(), static_cast<long>(v.size()), static_cast<double>(v.size()) - 7}; }
};

SimAnsicht Ansicht() {
    SimAnsicht a;
    a.Groesse = 16000;
    a.Nebel = 0.25;
    a.Transparenz = 0.5;
    a.BeamTransparenz = 0.125;
    a.Leinwand = 0.75;
    a.LinienBreite = 15;
    return a;
}

const SimUnterbrechung kNichts = [] {};

// The Part's geometry, written out independently of the builder (scale s, no shift).
constexpr double kV = 32767;
double Ende(double pos, double proj, double s, double extra = 0) {
    const double v = (s * 0.5 * proj + s * (pos - kV) + extra) / kV;
    return v > 2 ? 2 : v < -2 ? -2 : v;
}
double Bild(double pos, double proj, double s, double extra = 0) {
    const double v = ((s * (pos - kV) + extra) / 2 + s * 0.5 * proj) / kV;
    return v > 1 ? 1 : v < -1 ? -1 : v;
}

void ExpectVertex(const beam::Vertex& v, double x, double y, double z, double r, double g, double b, double a) {
    EXPECT_NEAR(v.x, x, 1e-5);
    EXPECT_NEAR(v.y, y, 1e-5);
    EXPECT_FLOAT_EQ(v.z, static_cast<float>(z));
    EXPECT_NEAR(v.r, r, 1e-6);
    EXPECT_NEAR(v.g, g, 1e-6);
    EXPECT_NEAR(v.b, b, 1e-6);
    EXPECT_FLOAT_EQ(v.a, static_cast<float>(a));
}

TEST(SimulationSzene, FourPointsGiveSheetsAndPictureLinesWhereTheNextPointIsLitAndBeamLinesForLitPointsButTheLast) {
    const Werte w(kVierPunkte);
    const SimQuelle q = w.Quelle();
    const SimAnsicht a = Ansicht();
    beam::Scene s;
    StrahlenlisteBauen(q, a, s, kNichts);
    BildlisteBauen(q, a, s, kNichts);
    const double k = 2; // 16000 / 8000

    // Sheets: pair 1 (blanked -> green) and pair 2 (green -> blue); pair 0's next point is dark.
    ASSERT_EQ(s.sheets.size(), 6u);
    {
        SCOPED_TRACE("sheet of pair 1: projector of the blanked point, colour of the green one");
        ExpectVertex(s.sheets[0], 0, 0, -0.8, 0, 1, 0, 0.25);
        ExpectVertex(s.sheets[1], Ende(30767, 0, k), Ende(33767, 0, k, 10), 0.8, 0, 1, 0, 0.25);
        ExpectVertex(s.sheets[2], 2, 2, 0.8, 0, 1, 0, 0.5); // far out: clamped on both axes
    }
    {
        SCOPED_TRACE("sheet of pair 2: the green point's projector for both ends");
        ExpectVertex(s.sheets[3], 30000 / kV, -20000 / kV, -0.8, 0, 0, 0.2, 0.25);
        ExpectVertex(s.sheets[4], 2, Ende(65535, -20000, k, 10), 0.8, 0, 0, 0.2, 0.25);
        ExpectVertex(s.sheets[5], Ende(32767, 30000, k), Ende(31767, -20000, k, 10), 0.8, 0, 0, 0.2, 0.5);
    }
    // Beam lines: red and green (lit); the blanked point none; the blue one is last.
    ASSERT_EQ(s.beams.size(), 4u);
    ExpectVertex(s.beams[0], 0, 0, -0.8, 1, 0, 0, 0.125);
    ExpectVertex(s.beams[1], Ende(33767, 0, k), Ende(32767, 0, k, 10), 0.8, 1, 0, 0, 0.125);
    ExpectVertex(s.beams[2], 30000 / kV, -20000 / kV, -0.8, 0, 1, 0, 0.125);
    ExpectVertex(s.beams[3], 2, Ende(65535, -20000, k, 10), 0.8, 0, 1, 0, 0.125);
    // Picture lines: pair 1 (to the green point, clamped to 1) and pair 2, in the next
    // point's colour even where the point itself is dark.
    ASSERT_EQ(s.picture.size(), 4u);
    ExpectVertex(s.picture[0], Bild(30767, 0, k), Bild(33767, 0, k, 10), 0, 0, 1, 0, 0.75);
    ExpectVertex(s.picture[1], 1, 1, 0, 0, 1, 0, 0.75);
    ExpectVertex(s.picture[2], 1, Bild(65535, -20000, k, 10), 0, 0, 0, 0.2, 0.75);
    ExpectVertex(s.picture[3], Bild(32767, 30000, k), Bild(31767, -20000, k, 10), 0, 0, 0, 0.2, 0.75);
    EXPECT_EQ(s.pictureLineWidth, 15.0f);
    // Every coordinate within its clamp.
    for (const auto* list : {&s.sheets, &s.beams})
        for (const beam::Vertex& v : *list) EXPECT_TRUE(v.x >= -2 && v.x <= 2 && v.y >= -2 && v.y <= 2);
    for (const beam::Vertex& v : s.picture) EXPECT_TRUE(v.x >= -1 && v.x <= 1 && v.y >= -1 && v.y <= 1);
}

TEST(SimulationSzene, ShiftAndSizeMoveEveryVertex) {
    const Werte w({{32767, 32767, 255, 255, 255, 1000, 2000}, {32767, 32767, 255, 255, 255, 0, 0}});
    SimAnsicht a = Ansicht();
    a.Groesse = 4000; // scale 0.5
    a.VerschiebungX = 3;
    a.VerschiebungY = -1;
    beam::Scene s;
    StrahlenlisteBauen(w.Quelle(), a, s, kNichts);
    BildlisteBauen(w.Quelle(), a, s, kNichts);
    const double hx = -2400, hy = 800;
    const double px = 0.5 * 0.5 * 1000 + hx, py = 0.5 * 0.5 * 2000 + hy;
    ASSERT_EQ(s.beams.size(), 2u);
    ExpectVertex(s.beams[0], px / kV, py / kV, -0.8, 1, 1, 1, 0.125);
    ExpectVertex(s.beams[1], (px + hx) / kV, (py + 10 + hy) / kV, 0.8, 1, 1, 1, 0.125);
    ASSERT_EQ(s.picture.size(), 2u);
    ExpectVertex(s.picture[0], (hx / 2 + px) / kV, ((10 + hy) / 2 + py) / kV, 0, 1, 1, 1, 0.75);
}

TEST(SimulationSzene, SwitchedOffPartsAndPassesWithoutPairsGiveNothing) {
    struct Fall {
        const char* name;
        bool beam, grafik;
        std::vector<Punkt> punkte;
        std::size_t sheets, beams, picture;
    };
    const std::vector<Fall> faelle = {
        {"beams off", false, true, kVierPunkte, 0, 0, 4},
        {"picture off", true, false, kVierPunkte, 6, 4, 0},
        {"both off", false, false, kVierPunkte, 0, 0, 0},
        {"one point", true, true, {kVierPunkte[0]}, 0, 0, 0},
        {"no point", true, true, {}, 0, 0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Werte w(f.punkte);
        SimAnsicht a = Ansicht();
        a.Beam = f.beam;
        a.Grafik = f.grafik;
        beam::Scene s;
        s.sheets.resize(9); // a frame before leaves nothing behind
        s.picture.resize(4);
        StrahlenlisteBauen(w.Quelle(), a, s, kNichts);
        BildlisteBauen(w.Quelle(), a, s, kNichts);
        EXPECT_EQ(s.sheets.size(), f.sheets);
        EXPECT_EQ(s.beams.size(), f.beams);
        EXPECT_EQ(s.picture.size(), f.picture);
    }
}

TEST(SimulationSzene, ReadsOnlyWholeRecordsOfWhatIsThere) {
    Werte w(kVierPunkte);
    // The last point's index claims more than the buffer holds, and the buffer ends in the
    // middle of the fourth record: pairs stop where a whole next record is missing.
    SimQuelle q{w.v.data(), 25, 70};
    beam::Scene s;
    StrahlenlisteBauen(q, Ansicht(), s, kNichts);
    BildlisteBauen(q, Ansicht(), s, kNichts);
    EXPECT_EQ(s.sheets.size(), 3u); // pair 1 only
    EXPECT_EQ(s.beams.size(), 2u);  // the red point only
    EXPECT_EQ(s.picture.size(), 2u);
    // Nothing at all.
    q = SimQuelle{nullptr, 0, 7};
    StrahlenlisteBauen(q, Ansicht(), s, kNichts);
    BildlisteBauen(q, Ansicht(), s, kNichts);
    EXPECT_TRUE(s.sheets.empty() && s.beams.empty() && s.picture.empty());
}

TEST(SimulationSzene, EventsBetweenPairsMayChangeTheViewAndShrinkThePoints) {
    Werte w({{33767, 32767, 255, 0, 0, 0, 0},
             {33767, 32767, 255, 0, 0, 0, 0},
             {33767, 32767, 255, 0, 0, 0, 0},
             {33767, 32767, 255, 0, 0, 0, 0}});
    SimQuelle q = w.Quelle();
    SimAnsicht a = Ansicht();
    int unterbrochen = 0;
    // The first picture pair sees the screen alpha changed; before the third the points
    // shrink to two records (a new pass started meanwhile).
    const SimUnterbrechung ereignisse = [&] {
        ++unterbrochen;
        a.Leinwand = 0.5;
        if (unterbrochen == 3) q.Anzahl = 14;
    };
    beam::Scene s;
    BildlisteBauen(q, a, s, ereignisse);
    ASSERT_EQ(s.picture.size(), 4u) << "two pairs, then the points ran out";
    for (const beam::Vertex& v : s.picture) EXPECT_FLOAT_EQ(v.a, 0.5f);
    EXPECT_EQ(unterbrochen, 4) << "once before each pair and once after the loop";
    unterbrochen = 0;
    q = w.Quelle();
    StrahlenlisteBauen(q, a, s, [&] { ++unterbrochen; });
    EXPECT_EQ(unterbrochen, 3) << "after beginning, after the sheets and after the lines";
}

TEST(SimulationSzene, RebuildingReusesTheListsStorage) {
    std::vector<Punkt> viele;
    for (int i = 0; i < 1000; ++i) viele.push_back({1000.0 * (i % 60), 500.0 * (i % 100), 255, 128, 0, 0, 0});
    const Werte w(viele);
    beam::Scene s;
    StrahlenlisteBauen(w.Quelle(), Ansicht(), s, kNichts);
    BildlisteBauen(w.Quelle(), Ansicht(), s, kNichts);
    const long vorher = testing_support::allocations.load();
    for (int pass = 0; pass < 5; ++pass) {
        StrahlenlisteBauen(w.Quelle(), Ansicht(), s, kNichts);
        BildlisteBauen(w.Quelle(), Ansicht(), s, kNichts);
    }
    EXPECT_EQ(testing_support::allocations.load() - vorher, 0);
    EXPECT_EQ(s.sheets.size(), 999u * 3);
}

// A drawn frame: once the lists and the view's image have their size, a frame with 16
// outputs' points allocates nothing, and neither does a DoEvents with nothing pending.
class SimulationFrame : public editortest::EditorTest {
protected:
    void TearDown() override {
        OpenGL::Beenden();
        SimBereit = false;
        SimulationStandardwerte();
        SimulationPunktzahl = -7;
        EditorTest::TearDown();
    }
    // The window on the software view, holding a pass of 16 outputs of 100 points; the count.
    static long SechzehnAusgaben() {
        frmSimulationsfenster.Show();
        frmSimulationsfenster.SetWindowState(rt::vbNormal);
        OpenGL::OpenGLKontext = beam::CreateSoftware(frmSimulationsfenster);
        SimulationsbildVergessen();
        SimBereit = true;
        const long punkte = 16 * 100;
        SimulationWerte.ReDim(0, 7 * punkte + 10);
        for (long p = 0; p < punkte; ++p) {
            const double w[7] = {1000.0 + 40 * (p % 1500), 20000.0 + 10 * (p % 3000), 255, 64.0 * (p % 4), 0,
                                 (p / 100 - 8) * 3000.0 + 1500, 0};
            for (int k = 0; k < 7; ++k) SimulationWerte(p * 7 + k) = w[k];
        }
        SimulationPunktzahl = 7.0 * (punkte - 1);
        return punkte;
    }
};

// The beam view draws a frame only when its picture changed (a new point, a new angle, a new
// window size): a still figure is drawn once however many passes ask for it. Window events
// still run while a frame's lists are built, but at most about once a millisecond of it, not
// once a point.
TEST_F(SimulationFrame, AStillFigureIsDrawnOnceAndEventsRunAboutOnceAMillisecondOfAFrame) {
    const long punkte = SechzehnAusgaben();
    const int64_t gezeigt0 = SimulationBilderGezeigt;
    for (int i = 0; i < 5; ++i) OpenGL::BildZeichnen();
    EXPECT_EQ(SimulationBilderGezeigt - gezeigt0, 1) << "five passes of a still figure";
    struct Aenderung {
        const char* name;
        std::function<void()> tun;
    };
    const Aenderung aenderungen[] = {
        {"a point changes its colour", [] { SimulationWerte(7 * 50 + 2) = 10; }},
        {"the view turns", [] { SimRotation(0) = 30; }},
        {"the window is resized",
         [] { ASSERT_TRUE(rt::input::ResizeForm(frmSimulationsfenster, 700 * 15.0, 700 * 15.0)); }},
    };
    for (const Aenderung& a : aenderungen) {
        SCOPED_TRACE(a.name);
        const int64_t vorher = SimulationBilderGezeigt;
        a.tun();
        OpenGL::BildZeichnen();
        OpenGL::BildZeichnen();
        EXPECT_EQ(SimulationBilderGezeigt - vorher, 1);
    }
    const auto ereignisse0 = rt::DoEventsCount();
    const int64_t uhr0 = win::CurrentClock().NowNs();
    SimulationWerte(7 * 60 + 2) = 20;
    OpenGL::BildZeichnen();
    const double ms = static_cast<double>(win::CurrentClock().NowNs() - uhr0) / 1e6;
    const auto ereignisse = rt::DoEventsCount() - ereignisse0;
    EXPECT_GE(ereignisse, 2u) << "at the frame's start and end";
    EXPECT_LE(static_cast<double>(ereignisse), ms + 4) << "not once per point of " << punkte;
}

TEST_F(SimulationFrame, AFrameAndAnIdleDoEventsAllocateNothingOnceWarm) {
    const long punkte = SechzehnAusgaben();
    OpenGL::BildZeichnen();
    OpenGL::BildZeichnen();
    ASSERT_EQ(OpenGL::Listen.sheets.size(), 3u * (punkte - 1));
    rt::DoEvents();
    const long vorher = testing_support::allocations.load();
    rt::DoEvents();
    EXPECT_EQ(testing_support::allocations.load() - vorher, 0) << "an idle DoEvents";
    const long frames = testing_support::allocations.load();
    for (int i = 0; i < 3; ++i) OpenGL::BildZeichnen();
    EXPECT_EQ(testing_support::allocations.load() - frames, 0) << "three frames";
}

} // namespace
