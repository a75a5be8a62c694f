// Import of *.ai drawings into the working figure: scale from the bounding box, the point,
// curve and colour operators, tokens, line ends, and the lines that end the import.
#include "editor/core/EditorTestSupport.h"
#include "editor/core/ShowData.h"
#include "editor/import/Bezier.h"
#include "editor/import/ImportAI_File.h"
#include "editor/library/FigureSavedState.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/testing/WholeFiles.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// An imported point as plain values to compare and print. The status is widened to int because a
// stream writes a byte-sized number as a character.
struct AiPt {
    int x, y;
    int32_t farbe;
    int status;
    bool operator==(const AiPt&) const = default;
};
std::ostream& operator<<(std::ostream& o, const AiPt& p) {
    return o << "(" << p.x << "," << p.y << " c" << p.farbe << " s" << p.status << ")";
}

// Expected colours go through the same RGB lookup the program offers, so the cases can state red,
// green and blue instead of colour numbers.
int32_t Nr(int r, int g, int b) { return static_cast<int32_t>(Modul_Global::FarbNummerAusRGB(r, g, b)); }

// Each test writes a small drawing, imports it into figure 0 and compares frame 0's points. The
// Bezier settings are shared globals that the curve test changes, so they are reset both before
// and after each test.
class AiImport : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        StartCoreServices();
        LoadShippedTexts();
        Sprache = 0;
        ResetBezier();
        frmHaupt.Load();
    }
    void TearDown() override {
        ResetBezier();
        EditorTest::TearDown();
    }

    // Writes the lines with the given line end and imports them.
    void Import(const std::vector<std::string>& zeilen, const std::string& ende = "\r\n") {
        std::string text;
        for (const std::string& z : zeilen) text += z + ende;
        const std::string pfad = Root() + "/zeichnung.ai";
        testing_support::WriteFile(pfad, text);
        Importieren(pfad);
    }
    // The import of a file over a working figure as saved, which it replaces without a
    // question (the question is the matter of the commands' common tests).
    static void Importieren(const std::string& pfad) {
        FigurStand::Merken(0);
        ImportAI_File::AIDateiImportieren(pfad);
    }
    // The imported points (behind the New command's point 0).
    static std::vector<AiPt> Punkte() {
        const auto& p = Figures(0).Frames(0).Punkte;
        std::vector<AiPt> v;
        // Starts at 1 to leave out point 0; with an upper bound of 0 the result is empty.
        for (long i = 1; i <= p.UBound(); ++i) v.push_back({p(i).X, p(i).Y, p(i).Farbe, p(i).Status});
        return v;
    }
    // Positions alone, for the tests in which colour and status do not matter.
    static std::vector<std::pair<int, int>> Orte() {
        std::vector<std::pair<int, int>> v;
        for (const AiPt& p : Punkte()) v.push_back({p.x, p.y});
        return v;
    }
};

// A box of -100 … 100 maps with scale 320 and no offset.
const std::string kBox200 = "%%BoundingBox: -100 -100 100 100";

TEST_F(AiImport, BoundingBoxMapsAndTheOperatorsAppend) {
    // Before a box is read, 5 5 lands on 0,0. The box 0 0 612 792 scales by its longer side, 64000
    // / 792 = 80.81, around its centre 306,396: x 100 gives -206 · 80.81 = -16646, y 200 gives
    // -196 · 80.81 = -15838. The HiRes box then restores scale 320. The m point keeps colour 0,
    // although Xa has already set orange.
    Import({"%!PS-Adobe-3.0", "5 5 l", kBox200 + " ", "10 20 l", "%%BoundingBox: 0 0 612 792",
            "0 1 0.5 0 Xa", "0 0 m", "612 792 L", "100 200 l", "%%HiResBoundingBox: -100 -100 100 100",
            "10 20 l"});
    // The expectation fits the last three operands of Xa, 1, 0.5 and 0, read as red, green and
    // blue.
    const int32_t orange = Nr(255, 127, 0);
    EXPECT_EQ(Punkte(), (std::vector<AiPt>{{0, 0, 0, 2},
                                           {3200, 6400, 0, 2},
                                           {-24727, -32000, 0, 3},
                                           {24727, 32000, orange, 3},
                                           {-16646, -15838, orange, 2},
                                           {3200, 6400, orange, 2}}));
    EXPECT_EQ(Figures(0).Frames(0).Punkte(0), LaserPoint{}) << "the New command's point stays first";
    EXPECT_EQ(Figures(0).Frames.UBound(), 0);
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

TEST_F(AiImport, TokensSplitAtBlanksAndDecimalCommaReadsAsPoint) {
    for (const char* trenn : {".", ","}) {
        SCOPED_TRACE(trenn);
        // The program's own separator and the one of the vb conversions are separate settings, so
        // both are switched together.
        Dezimaltrennzeichen = trenn;
        vb::SetDecimalSeparator(trenn[0]);
        // With scale 320, 12.5 gives 4000 and 30 gives 9600 for either spelling and either
        // separator. Repeated and leading blanks make no empty operands.
        Import({kBox200, "12,5 30 l", "12.5 30 l", "10   20 l", "  10 20   l  ", "10\t20 l", "1 1 l"});
        // The tab joins 10 and 20 into one token: the import ends there, earlier points stay.
        EXPECT_EQ(Orte(), (std::vector<std::pair<int, int>>{{4000, 9600}, {4000, 9600}, {3200, 6400}, {3200, 6400}}));
    }
}

TEST_F(AiImport, LoneLineFeedsEndLinesAsCarriageReturnsDo) {
    const std::vector<std::string> zeilen = {kBox200, "1 2 l", "", "3 4 L", "5 6 m"};
    // Scale 320 applied to 1 2, 3 4 and 5 6. The empty line between them neither adds a point nor
    // ends the import.
    std::vector<std::pair<int, int>> soll = {{320, 640}, {960, 1280}, {1600, 1920}};
    for (const char* ende : {"\r\n", "\r", "\n"}) {
        // PrintToString writes the line end as an escape, so a failure shows which one was used.
        SCOPED_TRACE(testing::PrintToString(std::string(ende)));
        Import(zeilen, ende);
        EXPECT_EQ(Orte(), soll);
    }
    // The last line needs no end.
    testing_support::WriteFile(Root() + "/ohne.ai", kBox200 + "\n1 2 l");
    Importieren(Root() + "/ohne.ai");
    EXPECT_EQ(Orte(), (std::vector<std::pair<int, int>>{{320, 640}}));
}

TEST_F(AiImport, DarkColoursAskAndYesTakesTheSelectedColour) {
    frmHaupt.Farbe = 7;
    // The entries are fractional on purpose: the Yes answer is expected to give the number of the
    // rounded colour 10, 200, 30.
    Farbtabelle(7, 0) = 10.4;
    Farbtabelle(7, 1) = 200;
    Farbtabelle(7, 2) = 29.6;
    struct Fall {
        const char* zeile;
        bool frage;
        int antwort;
        int32_t farbe;
    };
    // The question depends on the sum of the three channels: 0.6078 cyan leaves 0.3922 · 255 = 100
    // and passes, 0.6118 leaves 99 and asks. Black from Xa or XA does not ask.
    const Fall faelle[] = {
        {"0.6078 1 1 0 k", false, 0, Nr(100, 0, 0)},
        {"0.6118 1 1 0 k", true, rt::vbNo, Nr(99, 0, 0)},
        {"0 0 0 1 K", true, rt::vbNo, 0},
        {"0 0 0 1 K", true, rt::vbYes, Nr(10, 200, 30)},
        {"1 1 1 1 k", true, rt::vbNo, 0}, // -255 each: the sum -765 asks, appended as black
        {"0 0.5 0 0 k", false, 0, Nr(255, 128, 255)}, // 127.5 to the even 128
        {"1 0 0 0 Xa", false, 0, 0},
        {"1 0 0 0 XA", false, 0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        // Clears the answers and boxes of the case before, so that the count below covers this
        // case alone.
        rt::Dialogs::ResetResponder();
        if (f.frage) rt::Dialogs::respond(f.antwort, "sehr dunkel");
        Import({kBox200, f.zeile, "1 1 l"});
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_EQ(rt::Dialogs::Shown().size(), f.frage ? 1u : 0u);
        ASSERT_EQ(Punkte().size(), 1u);
        EXPECT_EQ(Punkte()[0].farbe, f.farbe);
    }
    // The question in an English session.
    Sprache = 1;
    rt::Dialogs::ResetResponder();
    rt::Dialogs::respond(rt::vbYes, "very dark");
    Import({kBox200, "0 0 0 1 K", "1 1 l"});
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    ASSERT_EQ(Punkte().size(), 1u);
    EXPECT_EQ(Punkte()[0].farbe, Nr(10, 200, 30));
}

TEST_F(AiImport, CurvesStartOnTheCurrentPointAndOtherCurveFormsAddNothing) {
    BezierFestePunktzahl = true;
    BezierPunktzahl = 5;
    // Eleven points result: one from m and five from each of c and C. The v and y lines add none,
    // and the second curve starts where the first ended, at 40 · 320 = 12800.
    Import({kBox200, "0 0 m", "10 0 20 0 40 0 c", "1 1 2 2 3 3 v", "1 1 2 2 y",
            "40 10 40 20 40 40 C"});
    const std::vector<AiPt> p = Punkte();
    ASSERT_EQ(p.size(), 11u);
    EXPECT_EQ(p[0], (AiPt{0, 0, 0, 3}));
    // Five points per curve, the first repeating the current point, all with status 2.
    EXPECT_EQ(p[1], (AiPt{0, 0, 0, 2}));
    EXPECT_EQ(p[5], (AiPt{12800, 0, 0, 2}));
    EXPECT_EQ(p[6], (AiPt{12800, 0, 0, 2})) << "v and y keep the current point";
    EXPECT_EQ(p[10], (AiPt{12800, 12800, 0, 2}));
    // The control points' x values rise from 0 to 40, so the inner points must move strictly
    // right.
    for (size_t i = 2; i < 5; ++i) EXPECT_GT(p[i].x, p[i - 1].x);

    // A larger count is used in full: the move point plus 405 curve points.
    BezierPunktzahl = 405;
    Import({kBox200, "0 0 m", "10 0 20 0 40 0 c"});
    EXPECT_EQ(Punkte().size(), 406u);
}

TEST_F(AiImport, BadLinesEndTheImportWithThePointsSoFar) {
    struct Fall {
        std::string zeile;
        std::vector<std::pair<int, int>> soll;
    };
    // A case that expects only this point shows that the import ended at the bad line, because the
    // following 2 2 l would add 640,640.
    const std::vector<std::pair<int, int>> nurErster = {{320, 320}};
    // Wrong operand counts, unreadable or huge numbers and a box without width or height end the
    // import. The Tx and Tj lines are passed over. A point outside the range is clamped instead:
    // 200 · 320 = 64000 becomes 32767, and -64000 becomes -32768.
    const Fall faelle[] = {
        {"1 2 3 l", nurErster},
        {"1 2 3 4 5 c", nurErster},
        {"1 2 3 k", nurErster},
        {"abc 2 l", nurErster},
        {"1 1e50 l", nurErster},
        {"%%BoundingBox: (atend)", nurErster},
        {"%%BoundingBox: 5 5 5 9", nurErster},
        {"%%BoundingBox: 5 5 9 5", nurErster},
        {"%%BoundingBox: 0 0 x 10", nurErster},
        {"1 2 Tx", {{320, 320}, {640, 640}}},
        {"(a b) Tj", {{320, 320}, {640, 640}}},
        {"200 -200 l", {{320, 320}, {32767, -32768}, {640, 640}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        Import({kBox200, "1 1 l", f.zeile, "2 2 l"});
        EXPECT_EQ(Orte(), f.soll);
        // Ending early is silent; no box tells the user.
        EXPECT_TRUE(rt::Dialogs::Shown().empty());
    }
}

TEST_F(AiImport, AFileThatCannotBeReadSaysSoAndLeavesTheNewFigure) {
    // The first import leaves a point behind, so the empty figure at the end proves that the
    // failed import still replaced the old one.
    Import({kBox200, "1 1 l"});
    ASSERT_EQ(Punkte().size(), 1u);
    rt::Dialogs::respond(rt::vbOK, MessageTable(Sprache, 1895));
    Importieren(Root() + "/fehlt.ai");
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_TRUE(Punkte().empty());
    EXPECT_EQ(Figures(0).Frames(0).Punkte.UBound(), 0);
}

} // namespace
