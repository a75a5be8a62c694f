// The figure clean-up: which points of a frame stay, the hints they carry, what the frame
// clipboard holds afterwards, and the two variants.
#include "EditingTestSupport.h"

#include "platform/forms/Runtime.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Punkte = std::vector<LaserPoint>;

// Colour numbers of the tests and their levels (R, G, B).
constexpr int32_t kGrau = 5, kGrau2 = 6;  // both class 0 in every channel
constexpr int32_t kRot = 1, kGruen = 2;
// The number in a name is the level of that one channel, the other two being 0. The pairs 50/51,
// 149/150 and 250/251 lie either side of a class limit, while 51/149 and 150/250 are the two ends
// of one class.
constexpr int32_t kR50 = 10, kR51 = 11, kG149 = 12, kG150 = 13, kB250 = 14, kB251 = 15, kR149 = 16, kG250 = 17;
// SetUp writes no levels for this number.
constexpr int32_t kOhneEintrag = 5000;

// Frames are compared as text so that a failed check prints them readably, as in (0,100 c5 s1).
// The cast keeps a byte-sized status from being streamed as a character.
std::string Text(const Punkte& p) {
    std::ostringstream s;
    for (const LaserPoint& q : p) s << "(" << q.X << "," << q.Y << " c" << q.Farbe << " s" << int(q.Status) << ")";
    return s.str();
}

// Copies from the lower bound on, so element 0 is the first entry and expected lists must start
// with it too.
Punkte Liste(const vb::VBArray<LaserPoint>& a) {
    Punkte p;
    for (long i = a.LBound(); i <= a.UBound(); ++i) p.push_back(a(i));
    return p;
}

// Frame fills the edited frame, a clean-up of frmHaupt changes it, and Ergebnis and Ablage read
// back the figure and the clipboard.
class FigureCleanup : public editingtest::EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        const struct {
            int32_t nr;
            double r, g, b;
        } farben[] = {{kGrau, 34, 34, 34}, {kGrau2, 17, 0, 50},  {kRot, 255, 0, 0},    {kGruen, 0, 255, 0},
                      {kR50, 50, 0, 0},    {kR51, 51, 0, 0},     {kG149, 0, 149, 0},   {kG150, 0, 150, 0},
                      {kB250, 0, 0, 250},  {kB251, 0, 0, 251},   {kR149, 149, 0, 0},   {kG250, 0, 250, 0}};
        // These levels go in after the base set-up, which builds the standard colour table and
        // could otherwise overwrite them.
        for (const auto& f : farben) {
            Farbtabelle(f.nr, 0) = f.r;
            Farbtabelle(f.nr, 1) = f.g;
            Farbtabelle(f.nr, 2) = f.b;
        }
        // The cleaned frame is frame 1 of three, so the neighbours show they are untouched.
        Figures(1) = MarkierteFigur(3);
        Tracks(EditorSpur).Figur = 1;
        Tracks(EditorSpur).Frame = 1;
        // Something recognisable in the clipboard beforehand.
        FrameZwischenablage.ReDim(0, 1);
        // The marker sits in frame 1 of a two-frame clipboard, while a clean-up that copies leaves
        // a single frame 0, so bounds and marker both show a write.
        FrameZwischenablage(1).Punkte.ReDim(0, 1);
        FrameZwischenablage(1).Punkte(1) = LaserPoint{4242, 4242, 7, 0};
    }
    // The first point given becomes element 0, so four points give the bounds 0 to 3.
    static void Frame(const Punkte& p) {
        auto& a = Figures(1).Frames(1).Punkte;
        a.ReDim(0, static_cast<long>(p.size()) - 1);
        for (std::size_t i = 0; i < p.size(); ++i) a(static_cast<long>(i)) = p[i];
    }
    static Punkte Ergebnis() { return Liste(Figures(1).Frames(1).Punkte); }
    static bool AblageUnveraendert() {
        return FrameZwischenablage.UBound() == 1 && FrameZwischenablage(1).Punkte.UBound() == 1 &&
               FrameZwischenablage(1).Punkte(1).X == 4242;
    }
    static Punkte Ablage() {
        EXPECT_EQ(FrameZwischenablage.LBound(), 0);
        EXPECT_EQ(FrameZwischenablage.UBound(), 0) << "one frame";
        return Liste(FrameZwischenablage(0).Punkte);
    }
};

LaserPoint P(int16_t x, int16_t y, int32_t farbe, uint8_t status = 12) { return LaserPoint{x, y, farbe, status}; }

struct Fall {
    const char* name;
    Punkte vorher;
    Punkte nachher;
    // The clipboard afterwards; unset: the result with step 2's statuses (both ends 3, the
    // others their corner bit alone).
    std::optional<Punkte> ablage = std::nullopt;
};

// Every input point carries bits 4 and 8 (status 12) unless it says otherwise; none survives.
TEST_F(FigureCleanup, RepeatsAndStraightRunsGoTheRestGetTheirHints) {
    // Element 0 takes part as the start of the first segment. From (0,0) over (0,100) to (9,200)
    // the steps are (0,100) and (9,100), and atan(9/100) is 5.14 degrees; the straight-run limit
    // lies between that and the 4.57 of the row before. Directions are subtracted without
    // wrapping: 359.43 and 0.57 differ by 358.85, hence the corner bit on a nearly straight run.
    const Fall faelle[] = {
        {"a blanked (0,0) point 1 equal to element 0 goes",
         {P(0, 0, 0, 0), P(0, 0, 0, 0), P(0, 100, kGrau), P(100, 100, kGrau)},
         {P(0, 0, 0, 3), P(0, 100, kGrau, 1), P(100, 100, kGrau, 3)}},
        {"two points equal to element 0: the last stays",
         {P(7, 7, kGrau, 0), P(7, 7, kGrau, 8), P(7, 7, kGrau, 4)},
         {P(7, 7, kGrau, 3), P(7, 7, kGrau, 3)},
         Punkte{P(7, 7, kGrau, 0), P(7, 7, kGrau, 4)}},
        {"one point equal to element 0 stays",
         {P(3, 3, kGrau, 0), P(3, 3, kGrau, 8)},
         {P(3, 3, kGrau, 3), P(3, 3, kGrau, 3)},
         Punkte{P(3, 3, kGrau, 0), P(3, 3, kGrau, 8)}},
        {"five points straight on from element 0: the last alone",
         {P(0, 0, kGrau), P(0, 100, kGrau), P(0, 200, kGrau), P(0, 300, kGrau), P(0, 400, kGrau), P(0, 500, kGrau)},
         {P(0, 0, kGrau, 3), P(0, 500, kGrau, 3)}},
        {"colours 1, 1, 2, 2, 2 on a line keep points 1, 2 and 4",
         {P(0, 0, kRot), P(0, 100, kRot), P(0, 200, kGruen), P(0, 300, kGruen), P(0, 400, kGruen)},
         {P(0, 0, kRot, 3), P(0, 100, kRot, 0), P(0, 200, kGruen, 2), P(0, 400, kGruen, 3)}},
        {"(0,100) then (8,100) turns 4.57 degrees: the point goes",
         {P(0, 0, kGrau), P(0, 100, kGrau), P(8, 200, kGrau)},
         {P(0, 0, kGrau, 3), P(8, 200, kGrau, 3)}},
        {"(0,100) then (9,100) turns 5.14 degrees: the point stays without corner bit",
         {P(0, 0, kGrau), P(0, 100, kGrau), P(9, 200, kGrau)},
         {P(0, 0, kGrau, 3), P(0, 100, kGrau, 0), P(9, 200, kGrau, 3)}},
        {"(0,1) then (1,1) turns a hair over 45: corner bit",
         {P(0, 0, kGrau), P(0, 1, kGrau), P(1, 2, kGrau)},
         {P(0, 0, kGrau, 3), P(0, 1, kGrau, 1), P(1, 2, kGrau, 3)}},
        {"(1,1) then (1,0) turns a hair under 45: no corner bit",
         {P(0, 0, kGrau), P(1, 1, kGrau), P(2, 1, kGrau)},
         {P(0, 0, kGrau, 3), P(1, 1, kGrau, 0), P(2, 1, kGrau, 3)}},
        {"(-1,100) then (1,100) across straight up counts as 358.85 degrees",
         {P(0, 0, kGrau), P(-1, 100, kGrau), P(0, 200, kGrau)},
         {P(0, 0, kGrau, 3), P(-1, 100, kGrau, 1), P(0, 200, kGrau, 3)}},
        {"the same place in another colour stays, status 0",
         {P(0, 0, kGrau), P(0, 100, kGrau), P(0, 100, kGrau2), P(0, 200, kGrau2)},
         {P(0, 0, kGrau, 3), P(0, 100, kGrau, 0), P(0, 100, kGrau2, 0), P(0, 200, kGrau2, 3)}},
        // A right angle at point 1 keeps it with the corner bit; bit 2 shows a class change.
        {"red 50 to 51 changes class", {P(0, 0, kR50), P(0, 100, kR51), P(100, 100, kR51)},
         {P(0, 0, kR50, 3), P(0, 100, kR51, 3), P(100, 100, kR51, 3)}},
        {"green 149 to 150 changes class", {P(0, 0, kG149), P(0, 100, kG150), P(100, 100, kG150)},
         {P(0, 0, kG149, 3), P(0, 100, kG150, 3), P(100, 100, kG150, 3)}},
        {"blue 250 to 251 changes class", {P(0, 0, kB250), P(0, 100, kB251), P(100, 100, kB251)},
         {P(0, 0, kB250, 3), P(0, 100, kB251, 3), P(100, 100, kB251, 3)}},
        {"red 51 to 149 keeps its class", {P(0, 0, kR51), P(0, 100, kR149), P(100, 100, kR149)},
         {P(0, 0, kR51, 3), P(0, 100, kR149, 1), P(100, 100, kR149, 3)}},
        {"green 150 to 250 keeps its class", {P(0, 0, kG150), P(0, 100, kG250), P(100, 100, kG250)},
         {P(0, 0, kG150, 3), P(0, 100, kG250, 1), P(100, 100, kG250, 3)}},
        {"black to grey (all channels 50 or below) is no change", {P(0, 0, 0), P(0, 100, kGrau2), P(100, 100, kGrau2)},
         {P(0, 0, 0, 3), P(0, 100, kGrau2, 1), P(100, 100, kGrau2, 3)}},
        {"a colour without table entry counts as class 0",
         {P(0, 0, 0), P(0, 100, kOhneEintrag), P(100, 100, kRot), P(100, 0, kRot)},
         {P(0, 0, 0, 3), P(0, 100, kOhneEintrag, 1), P(100, 100, kRot, 3), P(100, 0, kRot, 3)}},
    };
    // The rows share one fixture: Frame replaces the points, but until the clean-up writes the
    // clipboard it still holds the frame of the previous row.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Frame(f.vorher);
        const std::vector<int> marken = Marken(1);
        frmHaupt.ReinigeFigur();
        EXPECT_EQ(Text(Ergebnis()), Text(f.nachher));
        // Without a list of its own, the expected clipboard comes from the result by clearing bit
        // 2 between the ends: status 3 becomes 1, and 2 becomes 0. The bound is written i + 1 <
        // size because size() - 1 would wrap round for an empty list.
        Punkte ablage = f.ablage ? *f.ablage : f.nachher;
        if (!f.ablage)
            for (std::size_t i = 1; i + 1 < ablage.size(); ++i) ablage[i].Status &= 1;
        EXPECT_EQ(Text(Ablage()), Text(ablage));
        EXPECT_EQ(Marken(1)[0], marken[0]);
        EXPECT_EQ(Figures(1).Frames(2).Punkte.UBound(), 3) << "the other frames stay as they were";
        EXPECT_EQ(Figures(1).Frames(2).Punkte(1).X, 1002);
    }
}

// The frame has element 0 alone. It is first and last at once and gets status 3 in place of 8,
// while the clipboard keeps the marker from SetUp.
TEST_F(FigureCleanup, AFrameWithoutPointsOnlyGetsItsHintsAndLeavesTheClipboard) {
    Frame({P(5, 5, kGrau, 8)});
    frmHaupt.ReinigeFigur();
    EXPECT_EQ(Text(Ergebnis()), Text({P(5, 5, kGrau, 3)}));
    EXPECT_TRUE(AblageUnveraendert());
}

TEST_F(FigureCleanup, ThePastedFrameIsTheCleanedOneWithoutColourHints) {
    Frame({P(0, 0, kRot), P(0, 100, kRot), P(0, 200, kGruen), P(0, 300, kGruen), P(0, 400, kGruen)});
    frmHaupt.ReinigeFigur();
    Tracks(EditorSpur).Frame = 0;
    frmHaupt.Frames_Einfuegen();
    ASSERT_EQ(Figures(1).Frames.UBound(), 3);
    // The point at (0,200) has status 0 here although the figure's own cleaned frame gives it 2,
    // since the clipboard holds the statuses from before the colour hints.
    EXPECT_EQ(Text(Liste(Figures(1).Frames(0).Punkte)),
              Text({P(0, 0, kRot, 3), P(0, 100, kRot, 0), P(0, 200, kGruen, 0), P(0, 400, kGruen, 3)}));
    // The zeros are not empty frames: point 1 of the cleaned path lies at (0,100), so its X is 0.
    // The first is the pasted copy, the second the cleaned frame itself, moved from index 1 to 2.
    EXPECT_EQ(Marken(1), (std::vector<int>{0, 1000, 0, 1002})) << "inserted before the old frame 0";
}

// The variant with the wider straight-run test differs in the rows that tell the rules apart.
TEST_F(FigureCleanup, TheMiddleVariantDropsMoreAndMarksCornersFrom20Degrees) {
    struct Zeile {
        const char* name;
        Punkte vorher, standard, mittel;
    };
    // A sideways step of 58 on 100 up turns 30.1 degrees, under the standard corner limit of 45
    // but over the 20 of the middle variant. In the last row straight up is direction 0 as well,
    // so the grey point before the zero-length segment counts as straight on and goes; the second
    // stays because its colour differs from the point before.
    const Zeile zeilen[] = {
        {"a 5.14 degree turn", {P(0, 0, kGrau), P(0, 100, kGrau), P(9, 200, kGrau)},
         {P(0, 0, kGrau, 3), P(0, 100, kGrau, 0), P(9, 200, kGrau, 3)},
         {P(0, 0, kGrau, 3), P(9, 200, kGrau, 3)}},
        {"a 30 degree turn", {P(0, 0, kGrau), P(0, 100, kGrau), P(58, 200, kGrau)},
         {P(0, 0, kGrau, 3), P(0, 100, kGrau, 0), P(58, 200, kGrau, 3)},
         {P(0, 0, kGrau, 3), P(0, 100, kGrau, 1), P(58, 200, kGrau, 3)}},
        {"the colour of the next point plays no part",
         {P(0, 0, kRot), P(0, 100, kRot), P(0, 200, kGruen), P(0, 300, kGruen), P(0, 400, kGruen)},
         {P(0, 0, kRot, 3), P(0, 100, kRot, 0), P(0, 200, kGruen, 2), P(0, 400, kGruen, 3)},
         {P(0, 0, kRot, 3), P(0, 200, kGruen, 2), P(0, 400, kGruen, 3)}},
        {"a zero-length segment has direction 0",
         {P(0, 0, kGrau), P(0, 100, kGrau), P(0, 100, kGrau2), P(0, 200, kGrau2)},
         {P(0, 0, kGrau, 3), P(0, 100, kGrau, 0), P(0, 100, kGrau2, 0), P(0, 200, kGrau2, 3)},
         {P(0, 0, kGrau, 3), P(0, 100, kGrau2, 0), P(0, 200, kGrau2, 3)}},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.name);
        Frame(z.vorher);
        frmHaupt.ReinigeFigur();
        EXPECT_EQ(Text(Ergebnis()), Text(z.standard));
        // The frame is filled again because the first clean-up has already changed it.
        Frame(z.vorher);
        frmHaupt.ReinigeFigur_MittelGut();
        EXPECT_EQ(Text(Ergebnis()), Text(z.mittel));
    }
}

// The old variant works in place: repeats go even at the end, steps are compared in units of
// 1000 rounded half to even, and every point ends with status 3; the clipboard is left alone.
TEST_F(FigureCleanup, TheOldVariantComparesRoundedStepsInPlace) {
    struct Zeile {
        const char* name;
        Punkte vorher, nachher;
    };
    // In the third row (2000,0) first has steps of 2 and 1 units and stays; once (3000,0) is gone
    // its steps are 2 and 2, so it goes too. Rounding half to even makes the step (500,1000) count
    // as 0/1, the same as (0,1000), whereas (1500,1000) counts as 2/1 against 1/1.
    const Zeile zeilen[] = {
        {"the last point goes when it repeats", {P(0, 0, kGrau, 0), P(0, 0, kGrau)}, {P(0, 0, kGrau, 3)}},
        {"equal steps of one colour", {P(0, 0, kGrau), P(1000, 0, kGrau), P(2000, 0, kGrau), P(3000, 1000, kGrau)},
         {P(0, 0, kGrau, 3), P(2000, 0, kGrau, 3), P(3000, 1000, kGrau, 3)}},
        {"a removal makes the point before a candidate",
         {P(0, 0, kGrau), P(2000, 0, kGrau), P(3000, 0, kGrau), P(4000, 0, kGrau)},
         {P(0, 0, kGrau, 3), P(4000, 0, kGrau, 3)}},
        {"0.5 rounds to 0: slopes 0/1 and 0/1 are equal",
         {P(0, 0, kGrau), P(500, 1000, kGrau), P(500, 2000, kGrau)}, {P(0, 0, kGrau, 3), P(500, 2000, kGrau, 3)}},
        {"1.5 rounds to 2: slopes 2/1 and 1/1 differ",
         {P(0, 0, kGrau), P(1500, 1000, kGrau), P(2500, 2000, kGrau)},
         {P(0, 0, kGrau, 3), P(1500, 1000, kGrau, 3), P(2500, 2000, kGrau, 3)}},
        {"another colour before or after keeps the point",
         {P(0, 0, kRot), P(1000, 0, kGrau), P(2000, 0, kGrau), P(3000, 0, kGruen)},
         {P(0, 0, kRot, 3), P(1000, 0, kGrau, 3), P(2000, 0, kGrau, 3), P(3000, 0, kGruen, 3)}},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.name);
        Frame(z.vorher);
        frmHaupt.ReinigeFigur_alt();
        EXPECT_EQ(Text(Ergebnis()), Text(z.nachher));
        EXPECT_TRUE(AblageUnveraendert());
    }
    // This variant reports its errors in a box, so an empty list shows that no row ran into its
    // trap.
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

// Figure 99 lies past the library's last entry, 2, so reading it raises error 9. Retry carries on
// to the next step, which fails in turn, and AllAnswered requires that the three scripted boxes
// were used. Cancel leaves through rt::ProgramEnded.
TEST_F(FigureCleanup, TheOldVariantsTrapGoesOnAfterRetryAndEndsTheProgramOnCancel) {
    Tracks(EditorSpur).Figur = 99;
    for (int i = 0; i < 3; ++i) rt::Dialogs::respond(rt::vbRetry, "Fehler #  9 in frmHaupt ReinigeFigur");
    frmHaupt.ReinigeFigur_alt();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(rt::Dialogs::Shown().back().buttons, rt::vbRetryCancel);
    rt::Dialogs::respond(rt::vbCancel, "Fehler #  9 in frmHaupt ReinigeFigur");
    EXPECT_THROW(frmHaupt.ReinigeFigur_alt(), rt::ProgramEnded);
}

} // namespace
