// The point appender: frames it creates, where the point goes, its colour number and status,
// the diagnostic text, and what it refuses.
#include "editor/core/EditorTestSupport.h"
#include "editor/core/ShowData.h"
#include "editor/generators/QDB_Import_Export.h"
#include "platform/gfx/Color.h"
#include "platform/vb/VbError.h"

namespace {

// Exercises PunktAnhaengen, which adds one point to a frame of the working figure and reports the
// result as text. A test first shapes Figures(0) with Arbeitsfigur, then appends through Anhaengen
// and reads the stored points back through Punkte. The figure is global, so the show data is reset
// before and after each test; frames left by one test would otherwise still be there in the next.
class PointAppender : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        ResetShowData();
    }
    void TearDown() override {
        ResetShowData();
        EditorTest::TearDown();
    }
    // The working figure with `punkte[f]` points (X = index) in frame f.
    static void Arbeitsfigur(std::initializer_list<int> punkte) {
        Figure& f = Figures(0);
        f.Frames.ReDim(0, static_cast<long>(punkte.size()) - 1);
        long frame = 0;
        for (int n : punkte) {
            // The bounds are 0 to n but points count from 1, so UBound is the number of points and
            // 0 means an empty frame.
            f.Frames(frame).Punkte.ReDim(0, n);
            for (int i = 1; i <= n; ++i) f.Frames(frame).Punkte(i) = LaserPoint{static_cast<int16_t>(i), 7, 4095, 0};
            ++frame;
        }
    }
    static std::string Anhaengen(int16_t x, int16_t y, int32_t farbe, int16_t frame, bool f1 = false, bool f2 = false) {
        return QDB_Import_Export::PunktAnhaengen(x, y, farbe, frame, f1, f2);
    }
    static vb::VBArray<LaserPoint>& Punkte(long frame) { return Figures(0).Frames(frame).Punkte; }
};

TEST_F(PointAppender, FirstPointOfAnEmptyFrame) {
    Arbeitsfigur({0});
    // The colour is stored as a 12-bit number with red highest: 255 becomes 15, and 15 * 256 =
    // 3840.
    EXPECT_EQ(Anhaengen(10, -20, gfx::RGB(255, 0, 0), 0), "Framezahl= 1 Punktzahl im  Frame0= 1");
    ASSERT_EQ(Punkte(0).UBound(), 1);
    EXPECT_EQ(Punkte(0)(1), (LaserPoint{10, -20, 3840, 0}));
}

TEST_F(PointAppender, MissingFramesAreCreatedEmptyAndOthersStayAsTheyWere) {
    Arbeitsfigur({2});
    // The text gives the number of frames, not the upper bound: asking for frame 3 of a one-frame
    // figure adds frames 1 to 3 and reports 4.
    EXPECT_EQ(Anhaengen(1, 2, 0, 3), "Framezahl= 4 Punktzahl im  Frame3= 1");
    ASSERT_EQ(Figures(0).Frames.UBound(), 3);
    EXPECT_EQ(Punkte(0).UBound(), 2);
    EXPECT_EQ(Punkte(1).UBound(), 0);
    EXPECT_EQ(Punkte(2).UBound(), 0);
    EXPECT_EQ(Punkte(3).UBound(), 1);

    // Frame 0 of a figure with several frames: no frame made, the others untouched.
    Arbeitsfigur({1, 5, 3});
    EXPECT_EQ(Anhaengen(-5, 5, gfx::RGB(255, 255, 255), 1), "Framezahl= 3 Punktzahl im  Frame1= 6");
    EXPECT_EQ(Figures(0).Frames.UBound(), 2);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(Punkte(1)(i), (LaserPoint{static_cast<int16_t>(i), 7, 4095, 0})) << i;
    EXPECT_EQ(Punkte(1)(6), (LaserPoint{-5, 5, 4095, 0}));
    EXPECT_EQ(Punkte(0).UBound(), 1);
    EXPECT_EQ(Punkte(2).UBound(), 3);
}

TEST_F(PointAppender, ColourNumberStatusAndCoordinatesAsGiven) {
    struct Fall {
        int16_t x, y;
        int32_t farbe;
        bool f1, f2;
        int32_t nummer;
        uint8_t status;
    };
    // The numbers fit a channel divided by 17 and cut: 17, 34, 51 give 1, 2, 3 and 256 + 2 * 16 +
    // 3 = 291, while 16 gives 0, where a shift by four bits would give 1. The top byte of the
    // colour has no effect, whether or not it makes the value negative. The flags are bits of the
    // status: f1 is worth 1, f2 is worth 2.
    const Fall faelle[] = {
        {0, 0, gfx::RGB(17, 34, 51), false, false, 291, 0},
        {0, 0, gfx::RGB(255, 255, 255), false, false, 4095, 0},
        {0, 0, gfx::RGB(16, 16, 16), false, false, 0, 0},
        {0, 0, static_cast<int32_t>(0xFF000000u | 0x00332211u), false, false, 291, 0},
        {0, 0, static_cast<int32_t>(0x7F000000u | 0x00FFFFFFu), false, false, 4095, 0},
        {-32768, 32767, 0, true, false, 0, 1},
        {32767, -32768, 0, false, true, 0, 2},
        {1, 1, 0, true, true, 0, 3},
    };
    Arbeitsfigur({0});
    long n = 0;
    // The frame is not emptied between cases, so case n must land as point n.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(n);
        Anhaengen(f.x, f.y, f.farbe, 0, f.f1, f.f2);
        ++n;
        ASSERT_EQ(Punkte(0).UBound(), n);
        EXPECT_EQ(Punkte(0)(n), (LaserPoint{f.x, f.y, f.nummer, f.status}));
    }
}

TEST_F(PointAppender, NegativeFrameAndFullFrameChangeNothing) {
    Arbeitsfigur({2, 0});
    EXPECT_EQ(Anhaengen(1, 1, 0, -1), "");
    EXPECT_EQ(Figures(0).Frames.UBound(), 1);
    EXPECT_EQ(Punkte(0).UBound(), 2);
    EXPECT_EQ(Punkte(1).UBound(), 0);

    // Point indices are 16-bit: the 32768th point of a frame is an overflow, and the frame
    // keeps its 32767 points.
    Punkte(1).ReDim(0, QDB_Import_Export::kMaxPunkteProFrame);
    // Caught by hand because the error number counts too. The bounds are read after the catch, so
    // an array resized before the overflow was noticed would show.
    try {
        Anhaengen(1, 1, 0, 1);
        ADD_FAILURE() << "no error";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Number(), vb::ErrOverflow);
    }
    EXPECT_EQ(Punkte(1).UBound(), QDB_Import_Export::kMaxPunkteProFrame);
    EXPECT_EQ(Figures(0).Frames.UBound(), 1);
}

} // namespace
