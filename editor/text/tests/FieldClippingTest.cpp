// Clipping running text and frames to a field: a table of polylines and what each leaves in
// the frame, the edge chosen by direction, the intersection, and the safe forms (limits,
// the frame kept on failure, the Retry/Cancel box).
#include "editor/core/EditorTestSupport.h"
#include "editor/core/ShowData.h"
#include "editor/text/FieldClipping.h"
#include "editor/text/RunningTextLines.h"
#include "platform/forms/Dialogs.h"

#include <gtest/gtest.h>

namespace {

using P = LaserPoint;

class FieldClippingTest : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        Figures.Swap(savedFigures);
        Figures.ReDim(0, 2);
        for (long n = 0; n <= 2; ++n) {
            Figures(n).Frames.ReDim(0, 1);
            for (long f = 0; f <= 1; ++f) Figures(n).Frames(f).Punkte.ReDim(0, 0);
        }
        LaufschriftZeilenAnlegen();
    }
    void TearDown() override {
        Figures.Swap(savedFigures);
        LaufschriftZeilenAnlegen();
        EditorTest::TearDown();
    }
    // Line l of the running text holds these points (X as the canvas X, no origin offset).
    static void SetLine(long l, const std::vector<LaufschriftPunkt>& pts) {
        if (LaufschriftZeilen.Frames.UBound() < l) LaufschriftZeilen.Frames.ReDimPreserve(0, l);
        auto& punkte = LaufschriftZeilen.Frames(l).Punkte;
        punkte.ReDim(0, static_cast<long>(pts.size()));
        for (std::size_t i = 0; i < pts.size(); ++i) punkte(static_cast<long>(i) + 1) = pts[i];
    }
    static void SetLine(long l, const std::vector<P>& pts) {
        std::vector<LaufschriftPunkt> wide;
        for (const P& p : pts) wide.push_back({p.X, p.Y, p.Farbe, p.Status});
        SetLine(l, wide);
    }
    static void SetFrame(long n, long f, const std::vector<P>& pts) {
        auto& punkte = Figures(n).Frames(f).Punkte;
        punkte.ReDim(0, static_cast<long>(pts.size()));
        punkte(0) = P{7, 7, 7, 7};  // element 0 is never touched
        for (std::size_t i = 0; i < pts.size(); ++i) punkte(static_cast<long>(i) + 1) = pts[i];
    }
    static std::vector<P> Frame(long n, long f) {
        const auto& punkte = Figures(n).Frames(f).Punkte;
        EXPECT_EQ(punkte(0), (P{7, 7, 7, 7}));
        std::vector<P> out;
        for (long i = 1; i <= punkte.UBound(); ++i) out.push_back(punkte(i));
        return out;
    }
    vb::VBArray<Figure> savedFigures;
};

struct ClipRow {
    const char* what;
    int32_t x1, y1, x2, y2;
    std::vector<P> line;
    std::vector<P> expected;
};

// Both procedures give the same polyline for a field inside the canvas.
const std::vector<ClipRow>& ClipRows() {
    static const std::vector<ClipRow> rows = {
        {"leaving and entering through the right edge", -8000, -3000, 8000, 3000,
         {{0, 0, 5, 1}, {10000, 0, 7, 2}, {0, 1000, 9, 3}},
         {{0, 0, 5, 1}, {8000, 0, 7, 2}, {8000, 200, 0, 3}, {0, 1000, 9, 3}}},
        {"through the field with both ends outside", -8000, -3000, 8000, 3000,
         {{-10000, 0, 5, 0}, {10000, 0, 6, 0}}, {}},
        {"wholly inside: copied point for point", -8000, -3000, 8000, 3000,
         {{1, 2, 3, 4}, {-7999, 2999, 5, 6}, {7999, -2999, 0, 8}},
         {{1, 2, 3, 4}, {-7999, 2999, 5, 6}, {7999, -2999, 0, 8}}},
        {"wholly outside", -8000, -3000, 8000, 3000, {{9000, 0, 1, 0}, {9000, 5000, 1, 0}}, {}},
        {"a border point is outside: replaced coming out, dark before going on", -8000, -3000, 8000, 3000,
         {{0, 0, 5, 0}, {8000, 0, 6, 1}, {0, 500, 7, 2}},
         {{0, 0, 5, 0}, {8000, 0, 6, 1}, {8000, 0, 0, 2}, {0, 500, 7, 2}}},
        {"a first point on the border is dropped", -8000, -3000, 8000, 3000,
         {{-8000, 0, 5, 0}, {0, 0, 6, 0}}, {{-8000, 0, 0, 0}, {0, 0, 6, 0}}},
        {"X1 >= X2 holds nothing", 100, -3000, 100, 3000, {{100, 0, 1, 0}, {50, 0, 1, 0}}, {}},
        {"Y1 >= Y2 holds nothing", -100, 50, 100, -50, {{0, 0, 1, 0}, {10, 10, 1, 0}}, {}},
        // Directions from (0, 0) towards the corners of a 200 × 100 field: the upper corners
        // belong to the top edge, the lower right to the right edge, the lower left to the
        // bottom edge. Each leaves the field exactly at the corner.
        {"towards the top-left corner: top edge", -200, -100, 200, 100, {{0, 0, 1, 0}, {-400, 200, 2, 0}},
         {{0, 0, 1, 0}, {-200, 100, 2, 0}}},
        {"towards the lower-right corner: right edge", -200, -100, 200, 100, {{0, 0, 1, 0}, {400, -200, 2, 0}},
         {{0, 0, 1, 0}, {200, -100, 2, 0}}},
        // Just beside the corner directions the edges differ: a steep line up-right leaves
        // through the top, a flat one through the right edge.
        {"steeper than the upper-right corner: top edge", -200, -100, 200, 100, {{0, 0, 1, 0}, {300, 200, 2, 0}},
         {{0, 0, 1, 0}, {150, 100, 2, 0}}},
        {"flatter than the upper-right corner: right edge", -200, -100, 200, 100, {{0, 0, 1, 0}, {400, 150, 2, 0}},
         {{0, 0, 1, 0}, {200, 75, 2, 0}}},
        {"down through the bottom edge", -200, -100, 200, 100, {{0, 0, 1, 0}, {-50, -300, 2, 0}},
         {{0, 0, 1, 0}, {-17, -100, 2, 0}}},  // -16.667 rounds to -17
        {"left through the left edge, entering again dark", -200, -100, 200, 100,
         {{0, 0, 1, 0}, {-300, 10, 2, 0}, {-300, 40, 3, 0}, {0, 40, 4, 0}},
         {{0, 0, 1, 0}, {-200, 7, 2, 0}, {-200, 40, 0, 0}, {0, 40, 4, 0}}},  // 6.667 rounds to 7
        {"vertical crossing of the top edge", -200, -100, 200, 100, {{30, 0, 1, 0}, {30, 500, 2, 0}},
         {{30, 0, 1, 0}, {30, 100, 2, 0}}},
    };
    return rows;
}

TEST_F(FieldClippingTest, RunningTextLinesAreClippedIntoTheFrame) {
    for (const ClipRow& r : ClipRows()) {
        SetLine(0, r.line);
        SetFrame(1, 1, {{11, 12, 13, 14}});  // earlier points of the frame stay
        int32_t dx = 0, dy = 0;
        EXPECT_TRUE(Modul_Global::LaufschriftInFieldCheck(1, 1, 0, r.x1, r.y1, r.x2, r.y2, dx, dy)) << r.what;
        std::vector<P> expected{{11, 12, 13, 14}};
        expected.insert(expected.end(), r.expected.begin(), r.expected.end());
        EXPECT_EQ(Frame(1, 1), expected) << r.what;
    }
}

TEST_F(FieldClippingTest, FramesAreClippedInPlace) {
    for (const ClipRow& r : ClipRows()) {
        SetFrame(2, 0, r.line);
        EXPECT_TRUE(Modul_Global::FrameInFieldCheck(2, 0, r.x1, r.y1, r.x2, r.y2)) << r.what;
        EXPECT_EQ(Frame(2, 0), r.expected) << r.what;
    }
}

TEST_F(FieldClippingTest, RunningTextShiftAndLimits) {
    // Lines lie LaufschriftUrsprung to the left; the shift brings them back into the canvas,
    // and the shift is only read.
    SetFrame(0, 0, {});
    SetLine(0, std::vector<LaufschriftPunkt>{{-LaufschriftUrsprung + 0, 0, 5, 8}, {-LaufschriftUrsprung + 10000, 0, 7, 8}});
    int32_t dx = LaufschriftUrsprung, dy = 100;
    EXPECT_TRUE(Modul_Global::LaufschriftInFieldCheck(0, 0, 0, -8000, -3000, 8000, 3000, dx, dy));
    EXPECT_EQ(Frame(0, 0), (std::vector<P>{{0, 100, 5, 8}, {8000, 100, 7, 8}}));
    EXPECT_EQ(dx, LaufschriftUrsprung);
    EXPECT_EQ(dy, 100);

    // A field reaching past the canvas: border and kept points are limited to ±32767.
    SetFrame(0, 0, {});
    SetLine(0, std::vector<LaufschriftPunkt>{{0, 0, 5, 0}, {40000, 0, 6, 0}, {39000, 0, 7, 0}, {0, 100, 8, 0}, {-50000, 100, 9, 0}});
    dx = 0;
    dy = 0;
    EXPECT_TRUE(Modul_Global::LaufschriftInFieldCheck(0, 0, 0, -40000, -1000, 39500, 1000, dx, dy));
    EXPECT_EQ(Frame(0, 0),
              (std::vector<P>{{0, 0, 5, 0}, {32767, 0, 6, 0}, {32767, 0, 0, 0}, {32767, 0, 7, 0}, {0, 100, 8, 0},
                              {-32767, 100, 9, 0}}));
}

TEST_F(FieldClippingTest, RunningTextErrorsAskRetryOrCancel) {
    // A point whose shift leaves the Long range is an overflow: Retry goes on with the next
    // point, Cancel ends at once with what was appended so far.
    SetFrame(0, 0, {});
    SetLine(0, std::vector<LaufschriftPunkt>{{0, 0, 5, 0}, {INT32_MAX, 0, 6, 0}, {10, 0, 7, 0}});
    int32_t dx = 1, dy = 0;
    rt::Dialogs::respond(rt::vbRetry, "Fehler in der Routiene LaufschriftInFieldCheck.");
    EXPECT_TRUE(Modul_Global::LaufschriftInFieldCheck(0, 0, 0, -8000, -3000, 8000, 3000, dx, dy));
    EXPECT_EQ(Frame(0, 0), (std::vector<P>{{1, 0, 5, 0}, {11, 0, 7, 0}}));

    SetFrame(0, 0, {});
    rt::Dialogs::respond(rt::vbCancel, "Fehler in der Routiene LaufschriftInFieldCheck.");
    EXPECT_FALSE(Modul_Global::LaufschriftInFieldCheck(0, 0, 0, -8000, -3000, 8000, 3000, dx, dy));
    EXPECT_EQ(Frame(0, 0), (std::vector<P>{{1, 0, 5, 0}}));
    ASSERT_EQ(rt::Dialogs::Shown().back().buttons, rt::vbRetryCancel);

    // A figure, frame or line that does not exist.
    rt::Dialogs::respond(rt::vbCancel, "LaufschriftInFieldCheck");
    EXPECT_FALSE(Modul_Global::LaufschriftInFieldCheck(9, 0, 0, -8000, -3000, 8000, 3000, dx, dy));
    rt::Dialogs::respond(rt::vbCancel, "LaufschriftInFieldCheck");
    EXPECT_FALSE(Modul_Global::LaufschriftInFieldCheck(0, 0, 4, -8000, -3000, 8000, 3000, dx, dy));
}

TEST_F(FieldClippingTest, FrameCheckFailsQuietly) {
    // A figure or frame that does not exist: False, no message, the other frames untouched.
    SetFrame(1, 0, {{0, 0, 5, 0}, {30000, 200, 6, 0}});
    EXPECT_FALSE(Modul_Global::FrameInFieldCheck(5, 0, -1000, -1000, 1000, 1000));
    EXPECT_FALSE(Modul_Global::FrameInFieldCheck(1, 3, -1000, -1000, 1000, 1000));
    Figures(1).Frames(1).Punkte.Erase();
    EXPECT_FALSE(Modul_Global::FrameInFieldCheck(1, 1, -1000, -1000, 1000, 1000));
    EXPECT_EQ(Frame(1, 0), (std::vector<P>{{0, 0, 5, 0}, {30000, 200, 6, 0}}));
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

TEST_F(FieldClippingTest, Intersections) {
    SchnittpunktX = -1;
    SchnittpunktY = -1;
    EXPECT_TRUE(Modul_Global::SchnittpunktBerechnen(0, 0, 3, 3, 0, 3, 3, 0));
    EXPECT_EQ(SchnittpunktX, 1.5f);
    EXPECT_EQ(SchnittpunktY, 1.5f);

    struct Row {
        const char* what;
        double x1, y1, x2, y2, x3, y3, x4, y4;
        bool ok;
        float x, y;
    };
    const Row rows[] = {
        {"parallel", 0, 0, 1, 1, 0, 1, 1, 2, false, 1.5f, 1.5f},
        {"both vertical", 2, 0, 2, 5, 3, 0, 3, 5, false, 1.5f, 1.5f},
        {"the same line", 0, 0, 1, 1, 2, 2, 3, 3, false, 1.5f, 1.5f},
        {"first vertical", 2, -5, 2, 5, 0, 1, 4, 3, true, 2, 2},
        {"second vertical", 0, 1, 4, 3, 2, -5, 2, 5, true, 2, 2},
        {"three decimals", 0, 0, 3, 1, 1, 0, 1, 9, true, 1, 0.333f},
        {"beyond single precision", 0, 1e300, 1, 1e300, 1, 0, 1, 5, false, 1, 0.333f},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(Modul_Global::SchnittpunktBerechnen(r.x1, r.y1, r.x2, r.y2, r.x3, r.y3, r.x4, r.y4), r.ok) << r.what;
        EXPECT_EQ(SchnittpunktX, r.x) << r.what;  // unchanged when False
        EXPECT_EQ(SchnittpunktY, r.y) << r.what;
    }
}

} // namespace
