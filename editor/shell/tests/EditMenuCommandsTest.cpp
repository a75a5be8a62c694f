// The Edit menu's rule-based marking and mirroring, and the Frames menu's clipboard commands.
#include "editor/editing/tests/EditingTestSupport.h"

#include "platform/forms/Dialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Drives the handlers of frmHaupt through shared globals. A test sets up frame and marks, queues
// the dialog answers with Antworten, and only then runs the command, which uses them up;
// AllAnswered afterwards shows that none was left over for the next command.
class EditMenu : public editingtest::EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        // Each text becomes its own number, so a case can expect a message box as "M1268" whatever
        // the language in use.
        for (int n : {380, 381, 382, 1268, 1282}) MessageTable.Set(Sprache, n, "M" + std::to_string(n));
    }
    // The edited frame becomes frame 1 of figure 1 with points 1 … of these colours, point i
    // at (i, 10 i).
    static void Farben(const std::vector<int>& farben) {
        Tracks(EditorSpur).Frame = 1;
        auto& p = Figures(1).Frames(1).Punkte;
        // Index 0 exists besides the given colours: six colours give UBound 6, and the first
        // colour belongs to point 1.
        p.ReDim(0, static_cast<long>(farben.size()));
        for (std::size_t i = 0; i < farben.size(); ++i) {
            const auto n = static_cast<int16_t>(i + 1);
            p(n) = LaserPoint{n, static_cast<int16_t>(10 * n), farben[i], 0};
        }
    }
    // Hands out a reference, so tests can overwrite a coordinate in place as well as read it after
    // a command.
    static LaserPoint& Punkt(long i) { return Figures(1).Frames(1).Punkte(i); }
    static void Antworten(const std::vector<std::string>& antworten) {
        // "<Cancel>" stands for a cancelled dialog; any other string is the typed answer. The
        // order of the list is the order of the questions.
        for (const auto& a : antworten) rt::Dialogs::respond(a == "<Cancel>" ? rt::Answer::Cancel() : rt::Answer::Text(a));
    }
    // Point 1's marker per clipboard frame (0 for a frame without points).
    static std::vector<int> AblageMarken() {
        std::vector<int> m;
        for (long f = 0; f <= FrameZwischenablage.UBound(); ++f) {
            // Figures from MarkierteFigur carry 1000 plus the frame number as X of point 1, so the
            // markers tell which frames were taken and in what order. The UBound test keeps p(1)
            // from being read in a frame without points.
            const auto& p = FrameZwischenablage(f).Punkte;
            m.push_back(p.UBound() >= 1 ? p(1).X : 0);
        }
        return m;
    }
    // One result stands for three controls: the two menu items must agree with cmdDo(0), and a
    // difference fails the test even where the caller's own expectation holds.
    static bool EinfuegenAn() {
        const bool an = frmHaupt.cmdDo(0).Enabled();
        EXPECT_EQ(frmHaupt.mnuFramesEinfuegen.Enabled(), an);
        EXPECT_EQ(frmHaupt.mnuFramesDazuAddieren.Enabled(), an);
        return an;
    }
};

TEST_F(EditMenu, MarkingCommandsAppendByTheirRule) {
    // danach is the complete mark list in order, including the marks from vorher, because these
    // commands append. befehl points to the handler itself, so the case runs it without going
    // through the menu item.
    struct Fall {
        const char* was;
        std::vector<int> farben;
        std::vector<int16_t> vorher;
        void (FrmHaupt::*befehl)();
        std::vector<std::string> antworten;
        std::vector<int> danach;
        const char* meldung;  // message box expected, or nullptr
    };
    // Colour 0 means blanked, so 1, 3, 4 and 6 are visible and 2 and 5 are not. Skip 1 mark 1
    // passes over 1, takes 3, passes over 4 and takes 6; skip 1 mark 2 passes over 1, takes 3 and
    // 4, then passes over 6.
    const std::vector<int> f6 = {5, 0, 5, 5, 0, 5};
    // Appending does not look for duplicates: with 1 already marked, the visible points give 1, 1,
    // 3, 4, 6. Range ends may come in either order and are cut to the frame, so 7 to 3 on five
    // points marks 3 to 5. A bad count ends without a message, a bad range answer with M1282.
    const Fall faelle[] = {
        {"chain from 3: forward to the blanked 5, back to the blanked 2", f6, {3}, &FrmHaupt::mnuLinienzugMarkieren_Click, {}, {3, 4, 5, 2}, nullptr},
        {"chain needs exactly one mark", f6, {3, 4}, &FrmHaupt::mnuLinienzugMarkieren_Click, {}, {3, 4}, "M1268"},
        {"chain from no mark", f6, {}, &FrmHaupt::mnuLinienzugMarkieren_Click, {}, {}, "M1268"},
        {"chain from a mark beyond the frame passes over it", f6, {9}, &FrmHaupt::mnuLinienzugMarkieren_Click, {}, {9}, nullptr},
        {"skip 1 mark 1 over the visible points", f6, {}, &FrmHaupt::mnu_m_n_PunkteSichtbarmarkieren_Click, {"1", "1"}, {3, 6}, nullptr},
        {"skip 0 marks every visible point, appended", f6, {2}, &FrmHaupt::mnu_m_n_PunkteSichtbarmarkieren_Click, {"0", "2"}, {2, 1, 3, 4, 6}, nullptr},
        {"skip 1 mark 2", f6, {}, &FrmHaupt::mnu_m_n_PunkteSichtbarmarkieren_Click, {"1", "2"}, {3, 4}, nullptr},
        {"a count that is no number ends silently", f6, {}, &FrmHaupt::mnu_m_n_PunkteSichtbarmarkieren_Click, {"x"}, {}, nullptr},
        {"a count beyond 16 bits ends like Cancel", f6, {}, &FrmHaupt::mnu_m_n_PunkteSichtbarmarkieren_Click, {"1", "40000"}, {}, nullptr},
        {"visible points", f6, {1}, &FrmHaupt::mnuSichtbarePunkteMarkieren_Click, {}, {1, 1, 3, 4, 6}, nullptr},
        {"blanked points", f6, {}, &FrmHaupt::mnuUnsichtbarePunkteMarkieren_Click, {}, {2, 5}, nullptr},
        {"range 7 to 3 on five points", {5, 0, 5, 5, 0}, {}, &FrmHaupt::mnuPunkte_n_bis_m_Markieren_Click, {"7", "3"}, {3, 4, 5}, nullptr},
        {"range from below 0 includes point 0", {5, 5}, {}, &FrmHaupt::mnuPunkte_n_bis_m_Markieren_Click, {"-4", "1"}, {0, 1}, nullptr},
        {"range answer that is no number", f6, {}, &FrmHaupt::mnuPunkte_n_bis_m_Markieren_Click, {"abc"}, {}, "M1282"},
        {"second range answer empty", f6, {}, &FrmHaupt::mnuPunkte_n_bis_m_Markieren_Click, {"2", "<Cancel>"}, {}, "M1282"},
        {"range number beyond 32 bits", f6, {}, &FrmHaupt::mnuPunkte_n_bis_m_Markieren_Click, {"3", "9999999999"}, {}, "M1282"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Farben(f.farben);
        Markieren(f.vorher);
        Tracks(EditorSpur).Figur = 1;
        // -7 is neither figure 1 nor frame 1, so finding 1 afterwards proves that this command
        // wrote the numbers and not an earlier case.
        frmHaupt.MarkierFigurNr = frmHaupt.MarkierFrameNr = -7;
        frmHaupt.optHand.SetBackColor(kUnmarkiertFarbe);
        Antworten(f.antworten);
        // The expected box is queued after the typed answers because it comes last; if it does not
        // appear, AllAnswered below fails.
        if (f.meldung) rt::Dialogs::respond(rt::vbOK, f.meldung);
        (frmHaupt.*f.befehl)();
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_EQ(Markiert(), f.danach);
        // Where marks remain and no message came, the command must also have noted the figure and
        // frame they belong to and coloured the hand button. The case with only mark 9, beyond the
        // frame, is held to this too.
        if (f.meldung == nullptr && !f.danach.empty()) {
            EXPECT_EQ(frmHaupt.MarkierFigurNr, 1);
            EXPECT_EQ(frmHaupt.MarkierFrameNr, 1);
            EXPECT_EQ(frmHaupt.optHand.BackColor(), kMarkiertFarbe);
        }
    }
}

// Marks stand in the order they were added, not sorted: colour 0 gives 2 and 4, then colour 3 adds
// point 3 behind them.
TEST_F(EditMenu, ColourRuleWithColourZeroEqualsTheBlankedRule) {
    Farben({5, 0, 3, 0});
    frmHaupt.Farbe = 0;
    frmHaupt.mnuPunkteMitFarbeMarkieren.Click();
    EXPECT_EQ(Markiert(), (std::vector<int>{2, 4}));
    frmHaupt.Farbe = 3;
    frmHaupt.mnuPunkteMitFarbeMarkieren.Click();
    EXPECT_EQ(Markiert(), (std::vector<int>{2, 4, 3}));
}

// A single mark stays in front and all points follow, so 4 is listed twice; two or more marks are
// dropped before the points are listed.
TEST_F(EditMenu, SelectAllKeepsASingleMarkAndReplacesSeveral) {
    Farben({5, 0, 5, 5, 0, 5});
    Markieren({4});
    frmHaupt.mnuAllesMarkieren.Click();
    EXPECT_EQ(Markiert(), (std::vector<int>{4, 1, 2, 3, 4, 5, 6}));
    Markieren({4, 5});
    frmHaupt.mnuAllesMarkieren.Click();
    EXPECT_EQ(Markiert(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // The marking rectangle reaches 100 units past the 16-bit coordinate range: -32768 - 100 and
    // 32767 + 100.
    EXPECT_EQ(frmHaupt.MarkierungStartX, -32868);
    EXPECT_EQ(frmHaupt.MarkierungZielY, 32867);
}

TEST_F(EditMenu, MirroringNegatesEachListedPointOnceWithOneSnapshot) {
    Farben({5, 5, 5, 5});
    // -32768 has no positive counterpart in 16 bits, where the largest value is 32767, so
    // mirroring must leave such a coordinate as it is.
    Punkt(1).Y = -32768;
    Punkt(3).X = -32768;
    // Point 2 twice comes back where it was; 9 lies beyond the frame and is passed over.
    Markieren({1, 2, 2, 3, 9});
    const auto vorher = Schnappschuesse().size();
    frmHaupt.mnuSpiegeln_X_Achse.Click();
    EXPECT_EQ(Schnappschuesse().size(), vorher + 1);
    EXPECT_EQ(Punkt(1).Y, -32768);
    EXPECT_EQ(Punkt(2).Y, 20);
    EXPECT_EQ(Punkt(3).Y, -30);
    EXPECT_EQ(Punkt(3).X, -32768) << "the X axis mirror keeps X";
    EXPECT_EQ(Punkt(4).Y, 40);
    frmHaupt.mnuSpiegeln_Y_Achse.Click();
    EXPECT_EQ(Punkt(1).X, -1);
    EXPECT_EQ(Punkt(3).X, -32768);
    EXPECT_EQ(Punkt(3).Y, -30);
    EXPECT_EQ(Markiert(), (std::vector<int>{1, 2, 2, 3, 9}));

    // With nothing marked the command only shows its message: no snapshot is written, and point 1
    // keeps the X of -1 from the mirroring before.
    Markieren({});
    const auto mitte = Schnappschuesse().size();
    rt::Dialogs::respond(rt::vbOK, "Please select points to use this function");
    frmHaupt.mnuSpiegeln_Y_Achse.Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(Schnappschuesse().size(), mitte);
    EXPECT_EQ(Punkt(1).X, -1);
}

TEST_F(EditMenu, WithoutAnEditedFrameTheCommandsDoNothing) {
    struct Befehl {
        const char* name;
        std::function<void()> befehl;
    };
    const Befehl befehle[] = {
        {"mirror on the X axis", [] { frmHaupt.mnuSpiegeln_X_Achse.Click(); }},
        {"mirror on the Y axis", [] { frmHaupt.mnuSpiegeln_Y_Achse.Click(); }},
        {"mark the visible points", [] { frmHaupt.mnuSichtbarePunkteMarkieren.Click(); }},
        {"mark the blanked points", [] { frmHaupt.mnuUnsichtbarePunkteMarkieren.Click(); }},
        {"mark by colour", [] { frmHaupt.mnuPunkteMitFarbeMarkieren.Click(); }},
        {"mark m of n", [] { frmHaupt.mnu_m_n_PunkteSichtbarmarkieren.Click(); }},
        {"mark a range", [] { frmHaupt.mnuPunkte_n_bis_m_Markieren.Click(); }},
        {"mark the chain", [] { frmHaupt.mnuLinienzugMarkieren.Click(); }},
        {"copy frames", [] { frmHaupt.mnuFramesKopieren.Click(); }},
        {"cut frames", [] { frmHaupt.mnuFramesAusschneiden.Click(); }},
        {"paste frames", [] { frmHaupt.mnuFramesEinfuegen.Click(); }},
        {"add frames", [] { frmHaupt.mnuFramesDazuAddieren.Click(); }},
    };
    struct Spur {
        const char* name;
        int16_t figur;
        int32_t frame;
    };
    const Spur spuren[] = {{"a show part on the track", -1, 0}, {"a frame number naming no frame", 1, -1}};
    // The clipboard is filled while the track still names a valid frame; with an empty one the two
    // paste commands would have nothing to insert and their cases would prove little.
    Antworten({"0", "1"});
    frmHaupt.mnuFramesKopieren.Click();  // a clipboard to paste
    ASSERT_TRUE(rt::Dialogs::AllAnswered());
    for (const Spur& sp : spuren)
        for (const Befehl& b : befehle) {
            SCOPED_TRACE(std::string(sp.name) + ", " + b.name);
            // Figure and marks are rebuilt for each pair of track state and command, so a change
            // made by one command cannot show up under the name of another.
            Figures(1) = MarkierteFigur(5);
            Markieren({1});
            const auto vorher = Schnappschuesse();
            const std::size_t gezeigt = rt::Dialogs::Shown().size();
            Tracks(EditorSpur).Figur = sp.figur;
            Tracks(EditorSpur).Frame = sp.frame;
            EXPECT_NO_THROW(b.befehl());
            EXPECT_EQ(rt::Dialogs::Shown().size(), gezeigt) << "nothing asked";
            EXPECT_EQ(Schnappschuesse(), vorher) << "no undo snapshot";
            EXPECT_EQ(Markiert(), (std::vector<int>{1}));
            // Comparing the bytes with a freshly built figure catches a change in any frame, not
            // just in the points a command would be expected to touch.
            EXPECT_EQ(librarytest::Bytes(Figures(1)), librarytest::Bytes(MarkierteFigur(5)));
            EXPECT_EQ(Tracks(EditorSpur).Figur, sp.figur);
        }
}

// Frame 9 becomes 4, the last one, and the mirroring then works there: the marked points 2 and 3
// get Y -2 and -3, the unmarked point 4 keeps 4.
TEST_F(EditMenu, AFrameNumberBeyondTheLastFrameIsPulledBackBeforeMirroring) {
    // Figure 1 has frames 0 … 4; frame 4 holds points 1 … 5 at (i, i), point 1 at X 1004.
    Tracks(EditorSpur).Frame = 9;
    Markieren({2, 3});
    const auto vorher = Schnappschuesse().size();
    EXPECT_NO_THROW(frmHaupt.mnuSpiegeln_X_Achse_Click());
    EXPECT_EQ(Tracks(EditorSpur).Frame, 4);
    EXPECT_EQ(Schnappschuesse().size(), vorher + 1);
    EXPECT_EQ(Figures(1).Frames(4).Punkte(2).Y, -2);
    EXPECT_EQ(Figures(1).Frames(4).Punkte(3).Y, -3);
    EXPECT_EQ(Figures(1).Frames(4).Punkte(4).Y, 4);
}

TEST_F(EditMenu, FrameCopyAndCutTakeTheRangeEitherWayRound) {
    Figures(1) = MarkierteFigur(6);
    Tracks(EditorSpur).Frame = 0;
    // 5 to 2 is taken as 2 to 5, and the clipboard holds the frames in ascending order, not in the
    // order of the answers.
    Antworten({"5", "2"});
    frmHaupt.mnuFramesKopieren.Click();
    EXPECT_EQ(AblageMarken(), (std::vector<int>{1002, 1003, 1004, 1005}));
    EXPECT_TRUE(EinfuegenAn());
    EXPECT_EQ(Marken(1).size(), 6u) << "copy leaves the figure";

    // Frame 3 without points: a single empty frame leaves the paste controls off.
    Figures(1).Frames(3).Punkte.ReDim(0, 0);
    Antworten({"3", "3"});
    frmHaupt.mnuFramesKopieren.Click();
    EXPECT_EQ(AblageMarken(), (std::vector<int>{0}));
    EXPECT_FALSE(EinfuegenAn());

    // A new figure is needed because frame 3 was emptied above. Cutting 4 to 3 then leaves frames
    // 0, 1, 2 and 5.
    Figures(1) = MarkierteFigur(6);
    const auto vorher = Schnappschuesse().size();
    Antworten({"4", "3"});
    frmHaupt.mnuFramesAusschneiden.Click();
    EXPECT_EQ(Marken(1), (std::vector<int>{1000, 1001, 1002, 1005}));
    EXPECT_EQ(AblageMarken(), (std::vector<int>{1003, 1004}));
    EXPECT_EQ(Schnappschuesse().size(), vorher) << "copy and cut write no snapshot";
    EXPECT_TRUE(EinfuegenAn());
}

// A refused cut keeps the two frames copied before, yet paste is off: the state of the controls
// follows the last command, not the clipboard's content. The figure's last frame is 5, so 9 and
// 40000 both lie beyond it.
TEST_F(EditMenu, CancelledOrOutOfRangeAnswersChangeNothingAndLeavePasteOff) {
    Figures(1) = MarkierteFigur(6);
    Antworten({"0", "1"});
    frmHaupt.mnuFramesKopieren.Click();
    ASSERT_TRUE(EinfuegenAn());
    const std::vector<std::vector<std::string>> faelle = {
        {"<Cancel>"}, {"2", "<Cancel>"}, {"2", "9"}, {"-1", "2"}, {"abc"}, {"1", "40000"}};
    for (const auto& antworten : faelle) {
        SCOPED_TRACE(antworten.back());
        Antworten(antworten);
        frmHaupt.mnuFramesAusschneiden.Click();
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_EQ(Marken(1), (std::vector<int>{1000, 1001, 1002, 1003, 1004, 1005}));
        EXPECT_EQ(AblageMarken(), (std::vector<int>{1000, 1001}));
        EXPECT_FALSE(EinfuegenAn());
    }
}

TEST_F(EditMenu, ReversingTheClipboardAndPastingItsFirstFrame) {
    Figures(1) = MarkierteFigur(6);
    // The ranges give four, five and one frames, so the reversal is tried with an even count, with
    // a middle frame that stays in place, and with nothing to swap.
    const struct {
        const char* a;
        std::vector<int> danach;
    } faelle[] = {{"3", {1003, 1002, 1001, 1000}}, {"4", {1004, 1003, 1002, 1001, 1000}}, {"0", {1000}}};
    for (const auto& f : faelle) {
        Antworten({f.a, "0"});
        frmHaupt.mnuFramesKopieren.Click();
        frmHaupt.mnuFrameReihenfolgeUmdrehen.Click();
        EXPECT_EQ(AblageMarken(), f.danach);
    }
    // After a frame copy, pasting points takes the first copied frame's points.
    Antworten({"2", "2"});
    frmHaupt.mnuFramesKopieren.Click();
    Tracks(EditorSpur).Frame = 0;
    frmHaupt.cmdDo(0).SetEnabled(true);
    frmHaupt.cmdDo.Click(0);
    // Frame 0 had one point, and the three of frame 2 are appended behind it: point 2 has X 1002,
    // that frame's marker, and point 4 is its third point with X 3.
    const auto& p = Figures(1).Frames(0).Punkte;
    ASSERT_EQ(p.UBound(), 4);
    EXPECT_EQ(p(2).X, 1002);
    EXPECT_EQ(p(4).X, 3);
}

} // namespace
