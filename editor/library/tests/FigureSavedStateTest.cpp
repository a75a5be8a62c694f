// Which figures hold changes a save would write: every field a save writes counts, the
// parameters it overwrites and a repaired perspective do not.
#include "LibraryTestSupport.h"

#include "editor/library/FigureSavedState.h"

#include <functional>

namespace {

using namespace librarytest;
using FigureSavedState = LibraryTest;

// Each case starts from a fresh copy of one figure, has Merken record it as the saved state, then
// changes one thing and asks Geaendert. Parameter 190 starts at 654000: setting it to 500 must not
// count, setting it to 700000 must.
TEST_F(FigureSavedState, EveryFieldASaveWritesCountsAsAChangeAndTheOthersDoNot) {
    // Three frames of 40 points, so the highest valid indices are frame 2 and point 39. The cases
    // that add a point or drop a frame resize relative to these bounds.
    TestFigur t = Muster(3, 40);
    t.params[190] = 654000;
    t.params[200] = 12.5;
    t.params[398] = 1;
    struct Fall {
        const char* name;
        std::function<void(Figure&)> aendern;
        bool zaehlt;
    } faelle[] = {
        {"nothing", [](Figure&) {}, false},
        {"the X of a point", [](Figure& f) { f.Frames(1).Punkte(17).X += 1; }, true},
        {"the Y of the last point", [](Figure& f) { f.Frames(2).Punkte(39).Y -= 1; }, true},
        {"a high bit of a colour", [](Figure& f) { f.Frames(0).Punkte(3).Farbe ^= 1 << 30; }, true},
        {"the status of a point", [](Figure& f) { f.Frames(0).Punkte(5).Status ^= 0x80; }, true},
        {"two points swapped", [](Figure& f) { std::swap(f.Frames(1).Punkte(2), f.Frames(1).Punkte(3)); }, true},
        {"a point more", [](Figure& f) { f.Frames(2).Punkte.ReDimPreserve(0, 40); }, true},
        {"a frame less", [](Figure& f) { f.Frames.ReDimPreserve(0, 1); }, true},
        {"a parameter", [](Figure& f) { f.Params(200) = 12.25; }, true},
        {"the sign of a parameter zero", [](Figure& f) { f.Params(201) = -0.0; }, true},
        {"a kept copy of p3", [](Figure& f) { f.Params(143) = 7; }, true},
        {"p3, which a save writes from its kept copy", [](Figure& f) { f.Params(3) = 7; }, false},
        {"p355, which a save writes as 0", [](Figure& f) { f.Params(355) = 9; }, false},
        {"a perspective the program repairs", [](Figure& f) { f.Params(190) = 500; }, false},
        {"a perspective of the user's", [](Figure& f) { f.Params(190) = 700000; }, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Figures(0) = FigurAus(t);
        FigurStand::Merken(0);
        // Guards the case itself: if the untouched figure already counted as changed, the check
        // after the change would prove nothing.
        ASSERT_FALSE(FigurStand::Geaendert(0));
        fall.aendern(Figures(0));
        EXPECT_EQ(FigurStand::Geaendert(0), fall.zaehlt);
        // The original content is put back without a new Merken. The answer must return to false,
        // so it depends on a comparison of contents and not on a flag that stays set.
        Figures(0) = FigurAus(t);
        EXPECT_FALSE(FigurStand::Geaendert(0)) << "as it was again";
    }
}

} // namespace
