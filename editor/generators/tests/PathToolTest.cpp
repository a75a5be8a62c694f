// The path tool's pages: drawing and taking the path, smoothing and resampling, page 3's
// sliders and frame chooser, captions and load.
#include "GeneratorsTestSupport.h"

#include "editor/core/ShowData.h"
#include "platform/gfx/Color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace generatorstest {
namespace {

using PathTool = PathToolTest;

// How many pixels of a picture show the colour (a VB colour value).
int PixelMitFarbe(const rt::PictureBox& p, int32_t farbe) {
    const gfx::Image& bild = p.Image();
    // A VB colour keeps red in its low byte and blue in its third, while the pixels compared here
    // hold them the other way round, so the two bytes swap: 0x0000FF, VB red, is looked for as
    // 0xFF0000. The comparison masks off the top byte of the stored pixel.
    const gfx::Pixel gesucht = static_cast<gfx::Pixel>(((farbe & 0xFF) << 16) | (farbe & 0xFF00) | ((farbe >> 16) & 0xFF));
    int n = 0;
    for (int y = 0; y < bild.Height(); ++y)
        for (int x = 0; x < bild.Width(); ++x)
            if ((bild.At(x, y) & 0xFFFFFF) == gesucht) ++n;
    return n;
}

// Whether the ring drawn around (x, y) shows the colour: a circle of radius 100 is smaller
// than a pixel there, so its ring is the pixels beside the centre.
bool KreisIn(const rt::PictureBox& p, double x, double y, int32_t farbe) {
    // One pixel's width and height in the picture's own scale units, because Point takes scale
    // coordinates. The sign of dy does not matter, since the pixels above and below are both
    // checked.
    const double dx = p.ScaleWidth() / p.PixelWidth();
    const double dy = p.ScaleHeight() / p.PixelHeight();
    return p.Point(x + dx, y) == farbe && p.Point(x - dx, y) == farbe && p.Point(x, y + dy) == farbe &&
           p.Point(x, y - dy) == farbe;
}

// The member pointer picks X or Y. Farbe is an int32_t and does not fit it, so the tests collect
// colours in loops of their own.
std::vector<double> Achse(double PfadPunkt::*feld) {
    std::vector<double> v;
    for (const PfadPunkt& p : frmPfad.PfadPunkte) v.push_back(p.*feld);
    return v;
}

// The grey of the lines between path points. Its three channels are equal, so the byte swap in
// PixelMitFarbe leaves it unchanged.
constexpr int32_t kGrau = 0xB4B4B4;

// ---- the path maths -------------------------------------------------------------------------

TEST(PathMaths, SmoothingScalesTheThreePointFloorAverageBackToThePeak) {
    struct Fall {
        std::vector<double> vorher, nachher;
    };
    // Each inner value becomes the floor of the average of itself and its neighbours as they were
    // before smoothing: in the first case index 3 gives (600 + 300 + 0) / 3 = 300, not a value
    // built on the smoothed 400. The factor is the old value of largest magnitude divided by the
    // smoothed value in the same place. It applies to the two ends as well, which the last case
    // shows: 32767 times about -3 is clamped to -32768.
    const Fall faelle[] = {
        {{0, 300, 600, 300, 0}, {0, 450, 600, 450, 0}},  // smoothed 0, 300, 400, 300, 0; factor 1.5
        {{0, 0, -1, 0, 0}, {0, -1, -1, -1, 0}},          // floor(-1/3) = -1; factor 1
        {{1200, -700}, {1200, -700}},                    // two points: nothing between the ends
        {{0, 0, 0, 0}, {0, 0, 0, 0}},                    // no peak
        {{0, 0, 1, -1, 0}, {0, 0, 0, 0, 0}},             // the smoothed peak is 0: factor 1
        {{0, 30000, 30000, 30000, 0}, {0, 30000, 32767, 30000, 0}},   // factor 1.5, clamped
        // The peak is -32768 (index 3), smoothed 10922: a negative factor mirrors the axis.
        {{32767, 32767, -32768, 32767}, {-32768, -32768, -32768, -32768}},
    };
    for (const Fall& f : faelle) {
        // AchseGlaetten works in place, so it gets a copy and the case keeps its input for the
        // failure message.
        std::vector<double> v = f.vorher;
        int schritte = 0;
        FrmPfad::AchseGlaetten(v, [&] { ++schritte; });
        EXPECT_EQ(v, f.nachher) << "from " << ::testing::PrintToString(f.vorher);
        // Window messages after every smoothed inner value and every written value.
        EXPECT_EQ(schritte, static_cast<int>(2 * f.vorher.size() - 2));
    }
}

TEST(PathMaths, AScaledValueBeyondTheCanvasIsClamped) {
    // Peak 30000 at index 2 smooths to 10000 (factor 3); index 3 smooths to 20000 → 60000.
    std::vector<double> v = {0, 30000, 0, 30000, 30000, 0};
    // The peak 30000 occurs three times and the first one counts. Taking the last, which smooths
    // to 20000, would make the factor 1.5 and leave 30000 where 32767 is expected.
    FrmPfad::AchseGlaetten(v);
    EXPECT_EQ(v, (std::vector<double>{0, 30000, 32767, 32767, 32767, 0}));
}

TEST(PathMaths, ResamplingTakesTheNearestOldPointOfTheAccumulatedStep) {
    struct Fall {
        long n, N;
        std::vector<long> alt;
    };
    // The step is n / N and point numbers run from 1 to n. From 10 to 4 the sums are 2.5, 5, 7.5
    // and 10, rounded half to even to 2, 5, 8 and 10. Pulling a sum up to 1 changes the running
    // sum itself: from 3 to 6 it goes on from 1 through 1.5, 2, 2.5 and 3 to 3.5, which explains
    // the three 2s.
    const Fall faelle[] = {
        {10, 4, {2, 5, 8, 10}},
        {3, 6, {1, 2, 2, 2, 3, 3}},  // 0.5 → 0 is pulled up to 1; 3.5 → 4 back to 3
        {2, 2, {1, 2}},
        {5, 2, {2, 5}},  // 2.5 → 2 (half to even)
    };
    for (const Fall& f : faelle) EXPECT_EQ(FrmPfad::NeuePunktNummern(f.n, f.N), f.alt) << f.n << " to " << f.N;
}

// ---- page 1 ---------------------------------------------------------------------------------

TEST_F(PathTool, LeftButtonStrokesAddPointsWithGreyLinesAndWhiteCircles) {
    // The press adds the first point and each of the three moves adds one more. The release at the
    // position of the last move adds none, which makes four points.
    ASSERT_TRUE(rt::input::MouseDown(frmPfad.picPfad, rt::vbLeftButton, 0, -20000, -20000));
    for (float x : {-10000.f, 0.f, 10000.f}) ASSERT_TRUE(rt::input::MouseMove(frmPfad.picPfad, 0, x, x));
    ASSERT_TRUE(rt::input::MouseUp(frmPfad.picPfad, rt::vbLeftButton, 0, 10000, 10000));
    // With the right button held nothing is added.
    ASSERT_TRUE(rt::input::MouseDown(frmPfad.picPfad, rt::vbRightButton, 0, 20000, 0));
    ASSERT_TRUE(rt::input::MouseMove(frmPfad.picPfad, 0, 25000, 0));
    ASSERT_TRUE(rt::input::MouseUp(frmPfad.picPfad, rt::vbRightButton, 0, 25000, 0));

    ASSERT_EQ(frmPfad.PfadPunkte.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        // The points lie on the diagonal, so one value serves as X and Y: k = 0 gives -20000, k =
        // 3 gives 10000.
        const double v = -20000 + 10000.0 * static_cast<double>(k);
        EXPECT_EQ(frmPfad.PfadPunkte[k].X, v);
        EXPECT_EQ(frmPfad.PfadPunkte[k].Y, v);
        EXPECT_EQ(frmPfad.PfadPunkte[k].Farbe, 0);
        EXPECT_TRUE(KreisIn(frmPfad.picPfad, v, v, gfx::vbWhite)) << k;
        if (k > 0) {
            // Halfway between point k - 1 and point k, well away from both circles, so that only
            // the connecting line can give the grey. The first point has no line leading to it.
            EXPECT_EQ(frmPfad.picPfad.Point(v - 5000, v - 5000), kGrau) << k;
        }
    }
    // (22000, 0) lies on the stretch the right button was dragged along, so a line drawn there
    // would show.
    EXPECT_EQ(frmPfad.picPfad.Point(22000, 0), gfx::vbBlack);
}

TEST_F(PathTool, AClickWithoutMovingAddsOnePointAndNoLine) {
    ASSERT_TRUE(rt::input::ClickAt(frmPfad.picPfad, 1000, 2000));
    ASSERT_EQ(frmPfad.PfadPunkte.size(), 1u);
    EXPECT_EQ(frmPfad.PfadPunkte[0].X, 1000);
    EXPECT_EQ(frmPfad.PfadPunkte[0].Farbe, 0);
    EXPECT_TRUE(KreisIn(frmPfad.picPfad, 1000, 2000, gfx::vbWhite));
    // The whole picture is counted, because a stray line could start from anywhere.
    EXPECT_EQ(PixelMitFarbe(frmPfad.picPfad, kGrau), 0);
}

TEST_F(PathTool, FinishingPageOneClampsToTheCanvasAndNeedsTwoPoints) {
    for (int punkte : {0, 1}) {
        // The refused run before leaves its path in the tool, so each count starts from a reset.
        ASSERT_TRUE(rt::input::Click(frmPfad.cmdReset));
        if (punkte == 1) {
            ASSERT_TRUE(rt::input::ClickAt(frmPfad.picPfad, 0, 0));
        }
        // The answer is queued before the click because the message box opens while the click is
        // being handled. AllAnswered then proves that the box really came.
        rt::Dialogs::respond(rt::vbOK, T(608));
        ASSERT_TRUE(rt::input::Click(frmPfad.Command1));
        EXPECT_TRUE(rt::Dialogs::AllAnswered()) << punkte;
        EXPECT_TRUE(frmPfad.Frame1.Visible());
        EXPECT_FALSE(frmPfad.Frame2.Visible());
        EXPECT_EQ(frmPfad.PfadPunkte.size(), static_cast<std::size_t>(punkte));
    }
    // A drag beyond the picture keeps reporting positions beyond the canvas.
    ASSERT_TRUE(rt::input::Click(frmPfad.cmdReset));
    Zeichnen({{0, 0}, {40000, -50000}});
    ASSERT_EQ(frmPfad.PfadPunkte.size(), 2u);
    // Drawing stores the position as reported. The clamp comes with Command1, which turns 40000
    // into 32767 and -50000 into -32768 in the same element.
    EXPECT_EQ(frmPfad.PfadPunkte[1].X, 40000);
    ASSERT_TRUE(rt::input::Click(frmPfad.Command1));
    EXPECT_FALSE(frmPfad.Frame1.Visible());
    EXPECT_TRUE(frmPfad.Frame2.Visible());
    EXPECT_EQ(frmPfad.PfadPunkte[1].X, 32767);
    EXPECT_EQ(frmPfad.PfadPunkte[1].Y, -32768);
    // Page 2 draws both curves.
    EXPECT_GT(PixelMitFarbe(frmPfad.picX, frmPfad.picX.ForeColor()), 0);
    EXPECT_GT(PixelMitFarbe(frmPfad.picY, frmPfad.picY.ForeColor()), 0);
}

TEST_F(PathTool, PathFromFigureSkipsBlankedPointsUnlessIgnoringBlanking) {
    FigurAufSpur({{{100, 200, 0, 0}, {300, 400, 0, 1}, {500, 600, 0, 0}}});
    // All three points have colour 0, and that is what makes them count as blanked here: the
    // Status values differ, yet none is taken.
    ASSERT_TRUE(rt::input::Click(frmPfad.cmdGet));
    EXPECT_TRUE(frmPfad.PfadPunkte.empty());
    ASSERT_TRUE(rt::input::Click(frmPfad.Blank));
    ASSERT_TRUE(rt::input::Click(frmPfad.cmdGet));
    ASSERT_TRUE(rt::input::Click(frmPfad.cmdGet));
    ASSERT_EQ(frmPfad.PfadPunkte.size(), 6u);
    // Two clicks on cmdGet append the three points twice, so k % 3 finds the source point: k = 4
    // is point 1 again, at (300, 400).
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(frmPfad.PfadPunkte[k].X, 100 + 200 * static_cast<double>(k % 3));
        EXPECT_EQ(frmPfad.PfadPunkte[k].Y, 200 + 200 * static_cast<double>(k % 3));
        EXPECT_EQ(frmPfad.PfadPunkte[k].Farbe, 0);
    }
    // Taken points follow drawn ones; coloured points keep their colour number.
    ASSERT_TRUE(rt::input::Click(frmPfad.cmdReset));
    // The reset leaves the Blank box as it was, so this click switches it off again. Otherwise the
    // black points would be taken too and the path would have four points instead of two.
    ASSERT_TRUE(rt::input::Click(frmPfad.Blank));
    ASSERT_TRUE(rt::input::ClickAt(frmPfad.picPfad, -5000, -5000));
    // Element 0 of a frame is its placeholder, so index 2 is the point at (300, 400).
    Figures(1).Frames(0).Punkte(2).Farbe = 3840;  // red
    ASSERT_TRUE(rt::input::Click(frmPfad.cmdGet));
    ASSERT_EQ(frmPfad.PfadPunkte.size(), 2u);
    EXPECT_EQ(frmPfad.PfadPunkte[1].Farbe, 3840);
    EXPECT_TRUE(KreisIn(frmPfad.picPfad, 300, 400, gfx::vbRed));
}

TEST_F(PathTool, PathFromFigureStopsAtTheLongestPath) {
    // One place is left, so of the three points on offer the first still fits and the others are
    // dropped. Drawing on a full path adds nothing either.
    frmPfad.PfadPunkte.assign(FrmPfad::kMaxPfadPunkte - 1, PfadPunkt{});
    FigurAufSpur({{{1, 1, 5, 0}, {2, 2, 5, 0}, {3, 3, 5, 0}}});
    ASSERT_TRUE(rt::input::Click(frmPfad.cmdGet));
    EXPECT_EQ(frmPfad.PfadPunkte.size(), FrmPfad::kMaxPfadPunkte);
    Zeichnen({{0, 0}, {1, 1}});
    EXPECT_EQ(frmPfad.PfadPunkte.size(), FrmPfad::kMaxPfadPunkte);
}

// ---- page 2 ---------------------------------------------------------------------------------

TEST_F(PathTool, SmoothingWorksOnBothAxesAndLeavesTheColours) {
    // Each axis gets its own peak and factor: X is scaled by 1.5, Y by 1. A factor shared between
    // them would spoil one of the two. The five colours differ, so a changed order would show.
    frmPfad.PfadPunkte = {{0, 0, 7}, {300, 0, 0}, {600, -1, 9}, {300, 0, 0}, {0, 0, 11}};
    ASSERT_TRUE(rt::input::Click(frmPfad.Command1));
    ASSERT_TRUE(rt::input::Click(frmPfad.Command2));
    EXPECT_EQ(Achse(&PfadPunkt::X), (std::vector<double>{0, 450, 600, 450, 0}));
    EXPECT_EQ(Achse(&PfadPunkt::Y), (std::vector<double>{0, -1, -1, -1, 0}));
    std::vector<int32_t> farben;
    for (const PfadPunkt& p : frmPfad.PfadPunkte) farben.push_back(p.Farbe);
    EXPECT_EQ(farben, (std::vector<int32_t>{7, 0, 9, 0, 11}));
}

TEST_F(PathTool, ResamplingAcceptsOnlyWholeCountsFromTwo) {
    // The colour of each point is its old number, so after resampling the list of colours tells
    // which points were taken.
    for (int k = 1; k <= 10; ++k) frmPfad.PfadPunkte.push_back({k * 100.0, -k * 100.0, k});
    ASSERT_TRUE(rt::input::Click(frmPfad.Command1));
    const std::vector<PfadPunkt> vorher = frmPfad.PfadPunkte;
    // The sizes are compared first, which keeps the index inside both vectors.
    auto gleich = [&] {
        if (frmPfad.PfadPunkte.size() != vorher.size()) return false;
        for (std::size_t i = 0; i < vorher.size(); ++i)
            if (frmPfad.PfadPunkte[i].X != vorher[i].X || frmPfad.PfadPunkte[i].Farbe != vorher[i].Farbe) return false;
        return true;
    };
    // Each refused text needs two answers in this order: the input box, then the message. "2.5" is
    // refused rather than rounded, and "40000" shows that there is an upper limit as well.
    for (const char* falsch : {"1", "2.5", "abc", "-4", "40000"}) {
        rt::Dialogs::respond(rt::Answer::Text(falsch), T(587));
        rt::Dialogs::respond(rt::vbOK, T(608));
        ASSERT_TRUE(rt::input::Click(frmPfad.cmdWenigerWerte));
        EXPECT_TRUE(rt::Dialogs::AllAnswered()) << falsch;
        EXPECT_TRUE(gleich()) << falsch;
    }
    // Cancelling brings no message, so a single answer is queued and the input box is still the
    // last dialog shown when its default text is read below.
    rt::Dialogs::respond(rt::Answer::Cancel(), T(587));
    ASSERT_TRUE(rt::input::Click(frmPfad.cmdWenigerWerte));
    EXPECT_TRUE(gleich());
    // The box proposes the current count.
    EXPECT_EQ(rt::Dialogs::Shown().back().defaultText, "10");

    rt::Dialogs::respond(rt::Answer::Text("4"), T(587));
    ASSERT_TRUE(rt::input::Click(frmPfad.cmdWenigerWerte));
    std::vector<int32_t> farben;
    for (const PfadPunkt& p : frmPfad.PfadPunkte) farben.push_back(p.Farbe);
    // The same numbers as the case from 10 to 4 in the path maths; X, Y and colour move together.
    EXPECT_EQ(farben, (std::vector<int32_t>{2, 5, 8, 10}));
    EXPECT_EQ(Achse(&PfadPunkt::Y), (std::vector<double>{-200, -500, -800, -1000}));
}

// ---- page 3 ---------------------------------------------------------------------------------

TEST_F(PathTool, EnteringPageThreeSetsTheSlidersToThePath) {
    // The spacing is set before there is a path. Entering page 3 keeps this 5 and adjusts the
    // slider's maximum to the 40 path points.
    frmPfad.scrAbstand.SetValue(5);
    for (int k = 0; k < 40; ++k) frmPfad.PfadPunkte.push_back({k * 10.0, 0, 0});
    ZuSeite3();
    EXPECT_FALSE(frmPfad.Frame2.Visible());
    EXPECT_EQ(frmPfad.scrAbstand.Max(), 40);
    EXPECT_EQ(frmPfad.scrAbstand.Value(), 5);
    EXPECT_EQ(frmPfad.txtAbstand.Text(), "5");
    EXPECT_EQ(frmPfad.scrRepeats.Max(), 40);
    EXPECT_EQ(frmPfad.scrRepeats.Min(), 1);
    EXPECT_EQ(frmPfad.scrRepeats.Value(), 1);
    EXPECT_EQ(frmPfad.txtRepeats.Text(), "1");
    // The snake, fade, colour from the path and blanked ends are chosen; the chooser is hidden.
    EXPECT_TRUE(frmPfad.Opt_Figur(1).Value());
    // In these three pairs index 0 is fade, colour from the path and blanked ends. For the source,
    // index 0 is the figure and index 1 the snake.
    EXPECT_TRUE(frmPfad.optAusblenden(0).Value());
    EXPECT_TRUE(frmPfad.optFarbe(0).Value());
    EXPECT_TRUE(frmPfad.optAnfangBlank(0).Value());
    EXPECT_FALSE(frmPfad.FrameD.Visible());
}

TEST_F(PathTool, TextBoxesMoveTheirSlidersOnlyWithinRange) {
    for (int k = 0; k < 40; ++k) frmPfad.PfadPunkte.push_back({k * 10.0, 0, 0});
    ZuSeite3();
    struct Fall {
        const char* text;
        int wert;  // of the slider afterwards, from 3
    };
    // With 40 path points both sliders run from 1 to 40. Halves round to the even neighbour, 7.5
    // to 8 and 6.5 to 6; a text that is no number or lies out of range leaves the slider at 3.
    const Fall faelle[] = {{"7", 7}, {"7.5", 8}, {"6.5", 6}, {"41", 3}, {"0", 3}, {"abc", 3}, {"", 3}, {"1e9", 3}};
    for (auto* paar : {&frmPfad.txtAbstand, &frmPfad.txtRepeats}) {
        rt::HScrollBar& bar = paar == &frmPfad.txtAbstand ? frmPfad.scrAbstand : frmPfad.scrRepeats;
        for (const Fall& f : faelle) {
            // After a refused text the slider still stands at 3 while the box shows something
            // else. The detour over 4 makes the 3 a real change, which writes "3" back into the
            // box.
            bar.SetValue(4);
            bar.SetValue(3);
            EXPECT_EQ(paar->Text(), "3");
            paar->SetText(f.text);
            EXPECT_EQ(bar.Value(), f.wert) << paar->Name() << " " << f.text;
        }
    }
}

TEST_F(PathTool, FigureSourceWithoutAFigureFallsBackToTheSnake) {
    for (int k = 0; k < 4; ++k) frmPfad.PfadPunkte.push_back({k * 10.0, 0, 0});
    ZuSeite3();
    // No figure is on the edited track now, so choosing the figure as source brings the message
    // and the option jumps back to the snake.
    Tracks(EditorSpur).Figur = -1;
    rt::Dialogs::respond(rt::vbOK, T(609));
    ASSERT_TRUE(rt::input::Click(frmPfad.Opt_Figur(0)));
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_TRUE(frmPfad.Opt_Figur(1).Value());
    EXPECT_FALSE(frmPfad.Opt_Figur(0).Value());
    EXPECT_FALSE(frmPfad.FrameD.Visible());
}

TEST_F(PathTool, TheFrameChooserDrawsTheFrameOrAnEmptyOneAndSetsTheMarker) {
    // Frame 0 has no points. Frame 1 has a red one (3840) on the left and a green one (240) on the
    // right, both at height 10000.
    FigurAufSpur({{}, {{-10000, 10000, 3840, 0}, {10000, 10000, 240, 0}}});
    for (int k = 0; k < 4; ++k) frmPfad.PfadPunkte.push_back({k * 10.0, 0, 0});
    ZuSeite3();
    ASSERT_TRUE(rt::input::Click(frmPfad.Opt_Figur(0)));
    ASSERT_TRUE(frmPfad.FrameD.Visible());
    EXPECT_EQ(frmPfad.scrFrame.Max(), 1);
    EXPECT_EQ(frmPfad.scrFrame.Value(), 0);
    // Frame 0 is empty: dark red with a blue cross, and the marker's circles at (0, 0).
    const rt::PictureBox& pic = frmPfad.picFigur;
    // This spot is off both diagonals and shows the background; the next two lie on one arm of the
    // cross each.
    EXPECT_EQ(pic.Point(-20000, 8000), gfx::RGB(180, 0, 0));
    EXPECT_EQ(pic.Point(-20000, -20000), gfx::RGB(0, 0, 255));
    EXPECT_EQ(pic.Point(20000, -20000), gfx::RGB(0, 0, 255));
    EXPECT_GT(PixelMitFarbe(pic, gfx::RGB(255, 0, 0)), 0);
    EXPECT_GT(PixelMitFarbe(pic, gfx::RGB(0, 255, 0)), 0);

    // The slider chooses frame 1 for the edited track: black, its points in their colours.
    frmPfad.scrFrame.SetValue(1);
    // The chooser writes its frame straight into the track, so looking through the frames also
    // changes what the edited track shows.
    EXPECT_EQ(Tracks(EditorSpur).Frame, 1);
    EXPECT_EQ(pic.Point(-20000, 8000), gfx::vbBlack);
    EXPECT_EQ(pic.Point(-5000, 5000), gfx::vbRed);  // from element 0 (0, 0) into point 1, its colour
    EXPECT_EQ(pic.Point(0, 10000), gfx::RGB(0, 255, 0));  // into point 2, its colour

    // A left click sets the marker and redraws; another button does nothing.
    ASSERT_TRUE(rt::input::MouseDown(frmPfad.picFigur, rt::vbRightButton, 0, 5000, 5000));
    EXPECT_EQ(frmPfad.MarkerX, 0);
    ASSERT_TRUE(rt::input::MouseDown(frmPfad.picFigur, rt::vbLeftButton, 0, 5000, -6000));
    EXPECT_EQ(frmPfad.MarkerX, 5000);
    EXPECT_EQ(frmPfad.MarkerY, -6000);
    // The marker is a green ring of radius 1000 around a red one of radius 500, each read here to
    // the right of its centre.
    EXPECT_EQ(pic.Point(5000 + 1000, -6000), gfx::RGB(0, 255, 0));
    EXPECT_EQ(pic.Point(5000 + 500, -6000), gfx::RGB(255, 0, 0));
}

TEST_F(PathTool, TheFigureListsClickRedrawsTheChooserOnlyOnPageThreeWithTheFigureSource) {
    FigurAufSpur({{}, {}});
    // Figure 2 has three frames and figure 1 has two, so the maximum of scrFrame, 2 or 1, tells
    // which figure the chooser was last drawn for.
    FigurAnlegen(2, {{}, {}, {}});
    // Preserving the contents allows a change of the upper bound alone, so the lower bound -1 is
    // repeated.
    EintragsArt.ReDimPreserve(-1, 2);
    EintragsArt(1) = 0;
    EintragsArt(2) = 0;
    // Three entries, so that a list index is also the figure number: index 2 puts figure 2 on the
    // track.
    for (const char* name : {"0", "eins", "zwei"}) frmHaupt.lstFiguren.AddItem(name);
    frmPfad.PfadPunkte = {{0, 0, 0}, {1, 1, 0}};
    // On page 1 the list's click leaves the tool alone.
    frmPfad.Opt_Figur(0).SetValue(true);
    ASSERT_EQ(frmPfad.scrFrame.Max(), 1);
    frmHaupt.lstFiguren.SetListIndex(2);
    // Proves that the list's click took effect, so the unchanged maximum below is the tool's doing
    // and not that of a click that went nowhere.
    ASSERT_EQ(Tracks(EditorSpur).Figur, 2);
    EXPECT_EQ(frmPfad.scrFrame.Max(), 1);
    // Back to the snake, so that the click on page 3 is a real change of source and draws the
    // chooser.
    frmPfad.Opt_Figur(1).SetValue(true);

    ZuSeite3();
    ASSERT_TRUE(rt::input::Click(frmPfad.Opt_Figur(0)));
    EXPECT_EQ(frmPfad.scrFrame.Max(), 2);
    frmHaupt.lstFiguren.SetListIndex(1);
    EXPECT_EQ(frmPfad.scrFrame.Max(), 1);
    // With the snake chosen there is nothing to follow.
    ASSERT_TRUE(rt::input::Click(frmPfad.Opt_Figur(1)));
    frmHaupt.lstFiguren.SetListIndex(2);
    // Figure 2 would give 2; the 1 is left over from figure 1.
    EXPECT_EQ(frmPfad.scrFrame.Max(), 1);
}

// ---- captions, load and unload --------------------------------------------------------------

TEST_F(PathTool, CaptionsComeFromTheirOwnTextsInTheCurrentLanguage) {
    // The addresses are taken once and read again after every relabelling, which relies on
    // Caption() returning a reference to the control's own string.
    const std::vector<std::pair<const std::string*, int>> erwartet = {
        {&frmPfad.Frame3.Caption(), 645},        {&frmPfad.FrameD.Caption(), 646},
        {&frmPfad.FrameA.Caption(), 647},        {&frmPfad.Frame5.Caption(), 648},
        {&frmPfad.FrameC.Caption(), 649},        {&frmPfad.FrameE.Caption(), 650},
        {&frmPfad.FrameB.Caption(), 651},        {&frmPfad.Frame4.Caption(), 652},
        {&frmPfad.Opt_Figur(0).Caption(), 653},  {&frmPfad.Opt_Figur(1).Caption(), 654},
        {&frmPfad.optFarbe(0).Caption(), 655},   {&frmPfad.optFarbe(1).Caption(), 656},
        {&frmPfad.optAusblenden(0).Caption(), 657}, {&frmPfad.optAusblenden(1).Caption(), 658},
        {&frmPfad.optAnfangBlank(0).Caption(), 659}, {&frmPfad.optAnfangBlank(1).Caption(), 660},
        {&frmPfad.cmdErstellen.Caption(), 661},  {&frmPfad.Frame1.Caption(), 662},
        {&frmPfad.Command1.Caption(), 663},      {&frmPfad.cmdReset.Caption(), 664},
        {&frmPfad.cmdGet.Caption(), 665},        {&frmPfad.Blank.Caption(), 666},
        {&frmPfad.Command3.Caption(), 667},      {&frmPfad.Frame2.Caption(), 668},
        {&frmPfad.Label1.Caption(), 669},        {&frmPfad.Label2.Caption(), 670},
        {&frmPfad.Command2.Caption(), 671},      {&frmPfad.cmdWenigerWerte.Caption(), 672},
        {&frmPfad.cmdfertig.Caption(), 673},
    };
    for (int sprache : {0, 1}) {
        Sprache = sprache;
        frmPfad.BeschrifteButtons();
        for (const auto& [caption, nummer] : erwartet) {
            // Without this check a number with no text would pass, as an empty caption equals an
            // empty text.
            EXPECT_FALSE(T(nummer).empty()) << nummer;
            EXPECT_EQ(*caption, T(nummer)) << nummer << " language " << sprache;
        }
        EXPECT_EQ(frmPfad.Caption(), T(1252));
    }
    // The loop ends with language 1. The literal ties the caption to real words, where the checks
    // above compare it with the table alone.
    EXPECT_EQ(frmPfad.Caption(), "Path tool");
}

TEST_F(PathTool, EveryLoadStartsOnPageOneWithAnEmptyPathAndTheMarkerAtZero) {
    Zeichnen({{0, 0}, {100, 100}});
    ASSERT_TRUE(rt::input::Click(frmPfad.Command1));
    // The path, the page and the marker are all moved away from their starting values before
    // Command3 unloads the window, so the checks after the next Show would notice anything carried
    // over.
    frmPfad.MarkerX = 700;
    ASSERT_TRUE(rt::input::Click(frmPfad.cmdfertig));
    ASSERT_TRUE(rt::input::Click(frmPfad.Command3));
    EXPECT_FALSE(frmPfad.IsLoaded());

    StartCoreServices();
    frmPfad.Show();
    EXPECT_TRUE(frmPfad.Frame1.Visible());
    EXPECT_FALSE(frmPfad.Frame2.Visible());
    EXPECT_FALSE(frmPfad.Frame3.Visible());
    EXPECT_TRUE(frmPfad.PfadPunkte.empty());
    EXPECT_EQ(frmPfad.MarkerX, 0);
    // The canvas runs from -32768 at the left and has 32767 at the top, so Y grows upwards.
    EXPECT_EQ(frmPfad.picPfad.ScaleLeft(), -32768);
    EXPECT_EQ(frmPfad.picPfad.ScaleTop(), 32767);
    // Path points are circled in white, so no white pixel means that nothing of the earlier
    // drawing is left.
    EXPECT_EQ(PixelMitFarbe(frmPfad.picPfad, gfx::vbWhite), 0);
    int gefunden = 0;
    for (const std::string& z : DebugLogLines()) {
        // The end of each line is compared, which leaves open what the log puts in front. The two
        // messages differ in their spacing as well as in the fill character.
        if (z.ends_with("frmPfad " + std::string(61, '*') + "frm_Load Aufgerufen")) ++gefunden;
        if (z.ends_with("frmPfad  " + std::string(61, '-') + " frm_Load Ausgefuehrt")) ++gefunden;
    }
    EXPECT_EQ(gefunden, 2);
}

TEST_F(PathTool, TheMainWindowsMenuEntryShowsTheTool) {
    // The tool is unloaded first, so that its being visible at the end can come from the menu
    // entry alone.
    ASSERT_TRUE(frmPfad.Unload());
    frmHaupt.Show();
    ASSERT_TRUE(rt::input::ChooseMenu(frmHaupt.mnuPfadTool));
    EXPECT_TRUE(frmPfad.Visible());
    EXPECT_TRUE(frmPfad.Frame1.Visible());
}

} // namespace
} // namespace generatorstest
