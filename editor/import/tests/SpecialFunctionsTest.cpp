// The special functions window: the optimiser buttons with their distance box, the answers
// that run nothing, the Status command and the captions after a relabelling.
#include "editor/editing/tests/EditingTestSupport.h"
#include "editor/import/frmKompatibilitaet.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Clicks the buttons of the special functions window and checks what they do to the points in the
// global Figures. Tests of the commands queue the dialog answers first, then click, then read back
// the points or the record of dialogs shown; the others compare captions and debug log lines. The
// window and Sprache are globals shared between tests, so SetUp loads the texts and the window
// each time, and TearDown unloads the window before the base class cleans up.
class SpecialFunctions : public editingtest::EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        LoadShippedTexts();
        Sprache = 0;
        frmKompatibilitaet.Load();
    }
    void TearDown() override {
        frmKompatibilitaet.Unload();
        EditingTest::TearDown();
    }
    // Frame 0 of figure 1 on the edited track: a long open line the point optimiser cuts into
    // pieces.
    static void LangeLinie() {
        Tracks(EditorSpur).Figur = 1;
        Tracks(EditorSpur).Frame = 0;
        auto& p = Figures(1).Frames(0).Punkte;
        // Two stretches of 10000 and 20000 units, long against the distances 1000 and 3000 used
        // below. Farbe 5 on points 1 and 2 doubles as a mark that shows whether a colour command
        // has run.
        p.ReDim(0, 2);
        p(0) = LaserPoint{0, 0, 0, 0};
        p(1) = LaserPoint{-10000, 0, 5, 0};
        p(2) = LaserPoint{10000, 0, 5, 0};
    }
    static std::vector<LaserPoint> Frame0() {
        const auto& p = Figures(1).Frames(0).Punkte;
        std::vector<LaserPoint> v;
        for (long i = p.LBound(); i <= p.UBound(); ++i) v.push_back(p(i));
        return v;
    }
    static std::string T(int n) { return MessageTable(Sprache, n); }
};

TEST_F(SpecialFunctions, PointOptRunsWithTheAnsweredDistance) {
    // The main window's point optimiser with distance 1000, and with 3000.
    std::vector<LaserPoint> mit1000, ohne;
    // A figure shown with one frame: the optimiser does not ask for all frames.
    frmHaupt.scrFrame.SetMax(0);
    for (int16_t abstand : {int16_t{1000}, int16_t{3000}}) {
        LangeLinie();
        frmHaupt.ManualOptAbstand = abstand;
        frmHaupt.cmdOpt_Click(0);
        (abstand == 1000 ? mit1000 : ohne) = Frame0();
    }
    frmHaupt.ManualOptAbstand = 0;
    // With equal point counts, the match with mit1000 below would not prove that the answered
    // distance was the one used.
    ASSERT_NE(mit1000.size(), ohne.size());

    // The reference runs worked on this same frame, so the line is set up afresh before the button
    // gets it.
    LangeLinie();
    rt::Dialogs::ResetResponder();
    rt::Dialogs::respond(rt::Answer::Text("1000"), T(1052));
    rt::Dialogs::respond(rt::vbOK, T(1191));
    frmKompatibilitaet.cmdOpt(0).Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(Frame0(), mit1000);
    EXPECT_EQ(frmHaupt.ManualOptAbstand, 0);
    const auto& box = rt::Dialogs::Shown().front();
    EXPECT_EQ(box.defaultText, std::to_string(4 * 800)) << "four times the track's distance setting";
}

TEST_F(SpecialFunctions, AnswersThatAreNoWholeNumberRunNothing) {
    struct Fall {
        const char* antwort;
        bool meldung;
    };
    // Every case runs on all four buttons. 70000 is a whole number but lies above 32767, the
    // largest int16_t, and 12.5 has a fraction; both must bring up message 1894, just as text
    // without digits does.
    for (const Fall& f : {Fall{"", false}, Fall{"abc", true}, Fall{"70000", true}, Fall{"12.5", true}}) {
        for (rt::CommandButton* knopf : {&frmKompatibilitaet.cmdOpt(0), &frmKompatibilitaet.cmdNormaliceRGB,
                                         &frmKompatibilitaet.cmdNormalisiere_Frame, &frmKompatibilitaet.Command6}) {
            SCOPED_TRACE(std::string(f.antwort) + " " + knopf->Name());
            LangeLinie();
            rt::Dialogs::ResetResponder();
            // A case with an empty antwort is sent as Cancel, not as an empty text.
            rt::Dialogs::respond(f.antwort[0] ? rt::Answer::Text(f.antwort) : rt::Answer::Cancel());
            if (f.meldung) rt::Dialogs::respond(rt::vbOK, T(1894));
            knopf->Click();
            EXPECT_TRUE(rt::Dialogs::AllAnswered());
            EXPECT_EQ(rt::Dialogs::Shown().size(), f.meldung ? 2u : 1u);
            EXPECT_EQ(Frame0().size(), 3u);
            // The point count alone would miss a command that only recolours, so the colour is
            // compared too.
            EXPECT_EQ(Frame0()[1].Farbe, 5);
        }
    }
}

TEST_F(SpecialFunctions, ColOptAsksNothingAndConfirms) {
    // Both queued answers must be used up: the No first, then the OK for message 1191.
    rt::Dialogs::respond(rt::vbNo);
    rt::Dialogs::respond(rt::vbOK, T(1191));
    frmKompatibilitaet.cmdOpt(1).Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    for (const auto& d : rt::Dialogs::Shown()) EXPECT_NE(d.kind, rt::DialogRecord::Kind::InputBox);
}

TEST_F(SpecialFunctions, StatusCommandSetsTwoOnEveryPointOfEveryFrame) {
    Figure& f = Figures(1);
    f.Frames.ReDim(0, 2);
    for (long fr = 0; fr <= 2; ++fr) {
        f.Frames(fr).Punkte.ReDim(0, 10);
        // Points 0, 4 and 8 of each frame start at 1 and the other eight at 8. None starts at 2,
        // so every 2 counted later was set by the command.
        for (long k = 0; k <= 10; ++k) f.Frames(fr).Punkte(k).Status = static_cast<uint8_t>(k % 4 == 0 ? 1 : 8);
    }
    Figures(2).Frames(0).Punkte(1).Status = 1;
    rt::Dialogs::respond(rt::vbOK, T(1191));
    frmKompatibilitaet.Command5.Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    int zwei = 0;
    for (long fr = 0; fr <= 2; ++fr)
        for (long k = 0; k <= 10; ++k) zwei += f.Frames(fr).Punkte(k).Status == 2;
    // 3 frames of 11 points each.
    EXPECT_EQ(zwei, 33);
    EXPECT_EQ(Figures(2).Frames(0).Punkte(1).Status, 1) << "other figures stay";
}

TEST_F(SpecialFunctions, CaptionsOnLoadAndAfterRelabelling) {
    FrmKompatibilitaet& k = frmKompatibilitaet;
    EXPECT_EQ(k.cmdOpt(0).Caption(), T(928));
    EXPECT_EQ(k.cmdOpt(3).Caption(), T(932));
    EXPECT_EQ(k.Command3.Caption(), T(934));
    // The literal is split after \xDF because a hex escape takes in every hex digit that follows,
    // and the next letter, e, is one.
    EXPECT_EQ(k.Command6.Caption(), "RGB MindestHelligkeit definieren (von jedem Punkt, bei gleichem Farbton, au\xDF"
                                    "er geblankte Punkte)");
    Modul_Global::BeschrifteAlles();
    const std::vector<std::string> soll = {T(371), T(370), T(369), T(372)};
    EXPECT_EQ((std::vector<std::string>{k.cmdOpt(0).Caption(), k.cmdOpt(1).Caption(), k.cmdOpt(2).Caption(),
                                        k.cmdOpt(3).Caption()}),
              soll);
    // Pins one text literally, since comparing captions with table entries alone would also pass
    // if both were wrong in the same way.
    EXPECT_EQ(T(371), "Point Opt");
    EXPECT_EQ(k.Command3.Caption(), T(376));
    EXPECT_EQ(k.Frame1.Caption(), T(367));
    // This button only hides the window: it stays loaded and keeps its state.
    k.Command3.Click();
    EXPECT_FALSE(k.Visible());
    EXPECT_TRUE(k.IsLoaded());
}

TEST_F(SpecialFunctions, LoadWritesItsTwoLogLines) {
    const std::vector<std::string> zeilen = DebugLogLines();
    const std::string auf = std::string(19, ' ') + "frmKompatibilitaet " + std::string(61, '*') + "frm_Load Aufgerufen";
    const std::string aus =
        std::string(19, ' ') + "frmKompatibilitaet  " + std::string(61, '-') + " frm_Load Ausgefuehrt";
    long a = -1, b = -1;
    for (size_t i = 0; i < zeilen.size(); ++i) {
        // Compares only the end of the line, so anything may stand before it. The size check comes
        // first because the subtraction would wrap around on a shorter line.
        if (zeilen[i].size() >= auf.size() && zeilen[i].compare(zeilen[i].size() - auf.size(), auf.size(), auf) == 0) a = static_cast<long>(i);
        if (zeilen[i].size() >= aus.size() && zeilen[i].compare(zeilen[i].size() - aus.size(), aus.size(), aus) == 0) b = static_cast<long>(i);
    }
    // Needed before the order check: with a still at -1, a closing line alone would satisfy b > a.
    ASSERT_GE(a, 0);
    EXPECT_GT(b, a);
}

} // namespace
