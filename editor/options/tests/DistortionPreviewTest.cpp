// The corner correction of the shown output: a corner of the output square dragged on the
// geometry page's picture, and the picture drawn from the corner offsets.
#include "editor/options/tests/ProjectorPageTest.h"
#include "platform/forms/Constants.h"

#include <algorithm>
#include <cmath>

// Drags corners of the output square with simulated mouse events and checks the offsets stored for
// the chosen output, then checks the picture drawn from such offsets. The drag tests go from mouse
// position to VerzerrungsVerschiebung; the drawing test goes from there to the picture's draw log,
// its labels and single pixels. Gebogen calculates the expected grid points independently of the
// window. An output has to be chosen first, since without one the mouse stores nothing and the
// picture is only cleared. USER_DOES performs one input action and names it if it fails.
#define USER_DOES(action, ...) EXPECT_TRUE(rt::input::action(__VA_ARGS__)) << #action

namespace {

using optionentest::MessageBoxes;

class DistortionPreview : public optionentest::ProjectorPage {
protected:
    // Puts all eight offsets into one string, so a single comparison also catches a corner that
    // moved by mistake. UL and UR are the corners at y 0, the bottom edge; OL and OR lie at y
    // 65535.
    static std::string Ecken(long n) {
        const EckVerschiebung& e = VerzerrungsVerschiebung(n);
        return "UL " + std::to_string(e.UL_x) + " " + std::to_string(e.UL_y) + ", UR " + std::to_string(e.UR_x) + " " +
               std::to_string(e.UR_y) + ", OR " + std::to_string(e.OR_x) + " " + std::to_string(e.OR_y) + ", OL " +
               std::to_string(e.OL_x) + " " + std::to_string(e.OL_y);
    }
};

constexpr long kF = 5;  // output F

TEST_F(DistortionPreview, APressGrabsTheNearestCornerAndTheDragPutsItsOffsetAtTheMouse) {
    struct Punkt {
        float x, y;
    };
    // An offset is the mouse position minus the corner's nominal place: a release at (60000, 3000)
    // on the bottom right corner (65535, 0) gives -5535 and 3000. Positions outside the square are
    // accepted, so 70535 gives 5000.
    const struct {
        const char* name;
        Punkt press;
        std::vector<Punkt> moves;
        // The release counts as a last move and replaces the offset of the moves before it.
        // Fractions end as whole units: y 70000.5 becomes 70000, and 70000 - 65535 = 4465.
        Punkt release;
        const char* nachBewegung;  // after the last move ("" when there is none)
        const char* ecken;
        // The nominal place of the grabbed corner, which the press stores in MausStartX and
        // MausStartY as the origin for the drag.
        int32_t startX, startY;
    } faelle[] = {
        {"bottom right, released where it was dragged", {40000, 10000}, {{50000, 8000}, {60000, 3000}}, {60000, 3000},
         "UL 0 0, UR -5535 3000, OR 0 0, OL 0 0", "UL 0 0, UR -5535 3000, OR 0 0, OL 0 0", 65535, 0},
        {"exactly halfway grabs a left corner", {32767.5f, 100}, {}, {500, -200}, "", "UL 500 -200, UR 0 0, OR 0 0, OL 0 0",
         0, 0},
        {"a click moves the corner to the click point", {20000, 15000}, {}, {20000, 15000}, "",
         "UL 20000 15000, UR 0 0, OR 0 0, OL 0 0", 0, 0},
        {"top left, outside the square", {-3000, 69000}, {{-2000, 60000.4f}}, {-1000.5f, 70000.5f},
         "UL 0 0, UR 0 0, OR 0 0, OL -2000 -5535", "UL 0 0, UR 0 0, OR 0 0, OL -1000 4465", 0, 65535},
        {"top right", {64000, 40000}, {}, {70535, 70535}, "", "UL 0 0, UR 0 0, OR 5000 5000, OL 0 0", 65535, 65535},
    };
    FormOptionen& f = formOptionen;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Offsets stay with the output, so without this reset each case would start from the
        // corners of the one before.
        ResetProjectorSettings();
        Choose(static_cast<int>(kF), 7);
        rt::PictureBox& bild = f.PicAusgabeVerzerrung;
        USER_DOES(MouseDown, bild, rt::vbLeftButton, 0, fall.press.x, fall.press.y);
        EXPECT_EQ(f.MausStartX, fall.startX);
        EXPECT_EQ(f.MausStartY, fall.startY);
        EXPECT_EQ(Ecken(kF), "UL 0 0, UR 0 0, OR 0 0, OL 0 0") << "a press alone moves nothing";
        for (const Punkt& p : fall.moves) USER_DOES(MouseMove, bild, 0, p.x, p.y);
        if (!fall.moves.empty()) {
            EXPECT_EQ(Ecken(kF), fall.nachBewegung);
        }
        USER_DOES(MouseUp, bild, rt::vbLeftButton, 0, fall.release.x, fall.release.y);
        EXPECT_EQ(Ecken(kF), fall.ecken);
        // The drag may write to the chosen output alone; the other fifteen must still be zero.
        for (long o = 0; o <= 15; ++o) {
            if (o != kF) {
                EXPECT_EQ(Ecken(o), "UL 0 0, UR 0 0, OR 0 0, OL 0 0") << "output " << o;
            }
        }
        EXPECT_TRUE(MessageBoxes().empty());
    }
    // Other buttons do nothing.
    ResetProjectorSettings();
    Choose(static_cast<int>(kF), 7);
    USER_DOES(MouseDown, f.PicAusgabeVerzerrung, rt::vbRightButton, 0, 65000, 65000);
    USER_DOES(MouseUp, f.PicAusgabeVerzerrung, rt::vbRightButton, 0, 60000, 60000);
    // A left press at 65000, 65000 would have grabbed the top right corner and put 65535 here.
    EXPECT_EQ(f.MausStartX, 0);
    EXPECT_EQ(Ecken(kF), "UL 0 0, UR 0 0, OR 0 0, OL 0 0");
}

// Where the correction puts a nominal point, computed here from the corner offsets on its own.
double Gebogen(double v, double u, double w, int32_t ul, int32_t ur, int32_t orr, int32_t ol) {
    // Each corner's offset is weighted by how near the point is, with u running from left to right
    // and w from bottom to top. The four weights add up to 1, so equal offsets at all corners
    // shift every point by that same amount.
    const double d = (1 - u) * (1 - w) * ul + u * (1 - w) * ur + u * w * orr + (1 - u) * w * ol;
    // The limit applies after the offset is added: 65535 + 5000 stays at 65535.
    return std::clamp(v + std::nearbyint(d), 0.0, 65535.0);
}

TEST_F(DistortionPreview, ThePictureShowsTheSquareTheBentGridTheOffsetsAndTheDrag) {
    EckVerschiebung& e = VerzerrungsVerschiebung(kF);
    e.UR_x = 5000;
    Choose(static_cast<int>(kF), 7);
    FormOptionen& f = formOptionen;
    rt::PictureBox& bild = f.PicAusgabeVerzerrung;
    // Turning the log on also starts it afresh, which is why the second drawing below again counts
    // 64 entries from index 0.
    bild.SetDrawLog(true);
    f.PicAusgabeVerzerrung_Malen();
    const auto& log = bild.DrawLog();
    // The 64 entries are one Cls, the square, 30 vertical and 30 horizontal segments, and the
    // circle and line of the drag.
    ASSERT_EQ(log.size(), 64u);
    EXPECT_EQ(log[0].call, "Cls");
    EXPECT_EQ(log[1].call, "Line B");
    // Colours are written blue, green, red from the high byte down, so 0x00FFFF is yellow and
    // 0x0000FF red.
    EXPECT_EQ(log[1].color, 0x00FFFF);
    EXPECT_EQ(log[1].x1, 0);
    EXPECT_EQ(log[1].y1, 0);
    EXPECT_EQ(log[1].x2, 65535);
    EXPECT_EQ(log[1].y2, 65535);
    // Vertical line 4, first segment, worked by hand: (52428, 0) moves by 0.8 x 5000,
    // (52428, 13107) by 0.8 x 0.8 x 5000.
    EXPECT_EQ(log[2 + 4 * 5].x1, 56428);
    EXPECT_EQ(log[2 + 4 * 5].y1, 0);
    EXPECT_EQ(log[2 + 4 * 5].x2, 55628);
    EXPECT_EQ(log[2 + 4 * 5].y2, 13107);
    // Every segment: 30 vertical, then 30 horizontal, red, each end bent and kept in the square.
    const double g = 13107;
    // Skips the Cls and the square; every call of the lambda then moves one log entry on, so the
    // loops below must follow the drawing order exactly.
    std::size_t k = 2;
    auto segment = [&](double x1, double y1, double x2, double y2) {
        SCOPED_TRACE(k);
        ASSERT_LT(k, log.size());
        const auto& c = log[k++];
        EXPECT_EQ(c.call, "Line");
        EXPECT_EQ(c.color, 0x0000FF);
        EXPECT_EQ(c.x1, Gebogen(x1, x1 / 65535, y1 / 65535, e.UL_x, e.UR_x, e.OR_x, e.OL_x));
        EXPECT_EQ(c.y1, Gebogen(y1, x1 / 65535, y1 / 65535, e.UL_y, e.UR_y, e.OR_y, e.OL_y));
        EXPECT_EQ(c.x2, Gebogen(x2, x2 / 65535, y2 / 65535, e.UL_x, e.UR_x, e.OR_x, e.OL_x));
        EXPECT_EQ(c.y2, Gebogen(y2, x2 / 65535, y2 / 65535, e.UL_y, e.UR_y, e.OR_y, e.OL_y));
    };
    // Five segments of 13107 make exactly 65535. Vertical lines are logged line by line,
    // horizontal ones column by column, hence the different loop ranges.
    for (int i = 0; i <= 5; ++i)
        for (int j = 1; j <= 5; ++j) segment(g * i, g * (j - 1), g * i, g * j);
    for (int i = 1; i <= 5; ++i)
        for (int j = 0; j <= 5; ++j) segment(g * (i - 1), g * j, g * i, g * j);
    // The right edge stays on the square's edge.
    for (int j = 0; j < 5; ++j) EXPECT_EQ(log[2 + 25 + j].x1, 65535) << j;
    // After the refresh the drag sits on the bottom-left corner.
    EXPECT_EQ(log[62].call, "Circle");
    EXPECT_EQ(log[62].color, 0xFFFFFF);
    EXPECT_EQ(log[62].x1, 0);
    EXPECT_EQ(log[62].y1, 0);
    EXPECT_EQ(log[62].x2, 1000);
    EXPECT_EQ(log[63].call, "Line");
    EXPECT_EQ(log[63].color, 0x00FF00);
    EXPECT_EQ(f.lblUR.Caption(), "x:5000\ny:0");
    EXPECT_EQ(f.lblUL.Caption(), "x:0\ny:0");

    // Pixels where the scale puts them: the left grid line over the square's edge, a cell and
    // the margin clear.
    EXPECT_EQ(bild.Point(0, 30000), 0x0000FF);
    EXPECT_EQ(bild.Point(6000, 6000), 0);
    EXPECT_EQ(bild.Point(-3000, 30000), 0);

    // All four corners moved alike: the grid shifts, cut at the square's edges; each label shows
    // its own corner.
    e = EckVerschiebung{-2000, 3000, -2000, 3000, -2000, 3000, -2000, 3000};
    // Gives one corner a value of its own, so a label showing the wrong corner would be noticed.
    e.OR_x = -2500;
    bild.SetDrawLog(true);
    f.PicAusgabeVerzerrung_Malen();
    const auto& zwei = bild.DrawLog();
    ASSERT_EQ(zwei.size(), 64u);
    EXPECT_EQ(zwei[2].x1, 0) << "x 0 moved left is cut at 0";
    EXPECT_EQ(zwei[2].y1, 3000);
    // Entry 6 is the fifth segment of the left line; its upper end would lie at 65535 + 3000.
    EXPECT_EQ(zwei[2 + 4].y2, 65535) << "the top is cut";
    EXPECT_EQ(f.lblOR.Caption(), "x:-2500\ny:3000");
    EXPECT_EQ(f.lblOL.Caption(), "x:-2000\ny:3000");
    EXPECT_EQ(bild.Point(30000, 0), 0x00FFFF) << "the grid moved up: the square's bottom edge shows";
}

TEST_F(DistortionPreview, WithNoOutputChosenThePictureIsClearedAndNothingIsWritten) {
    Choose(static_cast<int>(kF), 7);
    // Output F is chosen first so that a picture already exists which the change to no output has
    // to clear.
    ChooseNone();
    FormOptionen& f = formOptionen;
    rt::PictureBox& bild = f.PicAusgabeVerzerrung;
    bild.SetDrawLog(true);
    USER_DOES(MouseDown, bild, rt::vbLeftButton, 0, 100, 100);
    // With an output chosen, this press and release would have given UL the offset 3000, 4000.
    USER_DOES(MouseUp, bild, rt::vbLeftButton, 0, 3000, 4000);
    for (const auto& c : bild.DrawLog()) EXPECT_EQ(c.call, "Cls");
    EXPECT_EQ(bild.Point(0, 65535), 0) << "no square is left standing";
    for (long o = 0; o <= 15; ++o) EXPECT_EQ(Ecken(o), "UL 0 0, UR 0 0, OR 0 0, OL 0 0");
    EXPECT_TRUE(MessageBoxes().empty());
}

} // namespace
