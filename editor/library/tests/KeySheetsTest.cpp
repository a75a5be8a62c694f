// The key sheets on the drawing log: the keyboard's boxes, the list's cells and pages, the
// figures' frames and their mapping into a cell, the labels, the preview's paging.
#include "LibraryTestSupport.h"

#include "editor/live/frmZuordnung.h"
#include "platform/forms/PrinterObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using Call = gfx::Canvas::DrawCall;

// Runs frmHaupt's two sheet routines, Ausdrucken and ListeDrucken, against the printer or the
// preview form frmZuordnung, and judges them by the recorded draw calls and finished print jobs.
// The input is global: KeyFigur gives a slot its list entry, and that entry number indexes
// Figures, EintragsArt, lstFiguren and the icons alike, so Bibliothek sizes all four together.
// SetUp leaves an empty keyboard and a one-frame figure at entry 1; a test then fills slots,
// prints and filters the log with Aufrufe. Vorschau has to come before a print that should page in
// the preview.
class KeySheets : public librarytest::LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        TastenNamen(65) = "A";
        // The key table outlives a test, and a slot left filled would add a cell or a figure to
        // the next sheet, so it is cleared here and again in TearDown.
        for (long s = KeyFigur.LBound(); s <= KeyFigur.UBound(); ++s) KeyFigur(s) = 0;
        Bibliothek(2);
        Figur(1, 1);
        Tracks(EditorSpur).Figur = 0;
        rt::Printer().SetDrawLog(true);
    }
    void TearDown() override {
        for (long s = KeyFigur.LBound(); s <= KeyFigur.UBound(); ++s) KeyFigur(s) = 0;
        LibraryTest::TearDown();
    }
    // Entries 0 … letzter listed, with their icons, as the library scan leaves them.
    static void Bibliothek(int letzter) {
        // Only the upper bound changes. The loop below starts at 1, so entry 0, the working
        // figure, keeps its content.
        Figures.ReDimPreserve(Figures.LBound(), letzter);
        EintragsArt.ReDimPreserve(EintragsArt.LBound(), letzter);
        frmHaupt.lstFiguren.Clear();
        frmHaupt.lstFiguren.AddItem("***Figur 0***");
        for (int k = 1; k <= letzter; ++k) {
            Figures(k) = LeereFigur();
            EintragsArt(k) = 0;
            frmHaupt.lstFiguren.AddItem("Figur" + std::to_string(k) + ".qdb");
        }
        frmIcons.PicIcons_Unload();
        frmIcons.picIcon_Erstellen(letzter);
    }
    // Figure nr of `frames` frames; frame k is one lit segment from (0, 0) to (1000 k, 0).
    static void Figur(int nr, int frames) {
        // The empty first point takes no part in the drawing: the points after it form the
        // segments. The end point lies at x = 100 k, so the 200-frame case reaches 19900, still
        // within int16_t.
        librarytest::TestFigur t;
        for (int k = 0; k < frames; ++k)
            t.frames.push_back({LaserPoint{}, LaserPoint{0, 0, 1, 0}, LaserPoint{static_cast<int16_t>(100 * k), 0, 1, 0}});
        Figures(nr) = librarytest::FigurAus(t);
    }
    // Matches the whole name, so "Line" leaves out the "Line B" boxes. The calls are copied in
    // drawing order and stay usable after the log is restarted.
    static std::vector<Call> Aufrufe(const gfx::Canvas& c, const std::string& name) {
        std::vector<Call> out;
        for (const Call& a : c.DrawLog())
            if (a.call == name) out.push_back(a);
        return out;
    }
    static void Vorschau() {
        frmZuordnung.Show();
        frmZuordnung.SetAutoRedraw(true);
        frmZuordnung.SetDrawLog(true);
    }
};

// Exact comparison of doubles works here because the boxes are expected at whole coordinates.
bool Box(const Call& c, double x1, double y1, double x2, double y2) {
    return c.x1 == x1 && c.y1 == y1 && c.x2 == x2 && c.y2 == y2;
}

TEST_F(KeySheets, AnEmptyKeyboardIsThirtyFiveWhiteAndTwentyFiveBlackBoxes) {
    gfx::Printer& drucker = rt::Printer();
    frmHaupt.Ausdrucken(drucker);
    const auto boxen = Aufrufe(drucker, "Line B");
    ASSERT_EQ(boxen.size(), 60u);
    EXPECT_EQ(drucker.DrawLog().size(), 60u) << "no labels, no figures";
    EXPECT_TRUE(Box(boxen.front(), 0, 32, 24, 57)) << "octave 0's C";
    EXPECT_TRUE(Box(boxen[7], 12, 7, 36, 32)) << "octave 0's C sharp";
    // White boxes start at y = 32, 89, 146 and so on, 57 apart. A black one such as y = 7 gives
    // fmod(-25, 57) = -25 and is not counted.
    const auto weiss = std::count_if(boxen.begin(), boxen.end(), [](const Call& c) { return c.y2 - c.y1 == 25 && std::fmod(c.y1 - 32, 57) == 0; });
    EXPECT_EQ(weiss, 35);
    EXPECT_EQ(drucker.DrawWidth(), 4);
    EXPECT_EQ(drucker.Documents().size(), 1u);
    EXPECT_DOUBLE_EQ(frmHaupt.ZellBreite, 170.0 / 7);
    EXPECT_DOUBLE_EQ(frmHaupt.ZeilenHoehe, 50);

    // In the preview: thin lines, no print job.
    Vorschau();
    frmHaupt.Ausdrucken(frmZuordnung);
    EXPECT_EQ(Aufrufe(frmZuordnung, "Line B").size(), 60u);
    EXPECT_EQ(frmZuordnung.DrawWidth(), 1);
    EXPECT_EQ(drucker.Documents().size(), 1u);

    // The list of no keys draws nothing.
    drucker.SetDrawLog(false);
    // Switching the log off and on empties it; otherwise the 60 keyboard boxes would still be in
    // it.
    drucker.SetDrawLog(true);
    // ListeDrucken goes by the preview's visibility even when it draws on the printer, so the form
    // is hidden for a plain print.
    frmZuordnung.Hide();
    frmHaupt.ListeDrucken(drucker);
    EXPECT_TRUE(drucker.DrawLog().empty());
    EXPECT_EQ(drucker.Documents().size(), 1u);
}

TEST_F(KeySheets, TheFortyFifthSlotStartsTheSecondPage) {
    for (long s = 1; s <= 45; ++s) KeyFigur(s) = 1;
    gfx::Printer& drucker = rt::Printer();
    frmHaupt.ListeDrucken(drucker);
    const auto zellen = Aufrufe(drucker, "Line B");
    ASSERT_EQ(zellen.size(), 45u);
    const double spalten[] = {0, 49, 97, 146};  // c = 0, 2, 4, 6 of 24 2/7 mm
    // Cells fill a column of 11 before moving right: i = 12 is column 1, row 1, at x = 49, y = 25.
    // Four columns make 44 cells a page.
    for (std::size_t i = 0; i < 44; ++i) {
        EXPECT_EQ(zellen[i].x1, spalten[i / 11]) << i;
        EXPECT_EQ(zellen[i].y1, std::nearbyint(static_cast<double>(i % 11) * 25)) << i;
    }
    EXPECT_TRUE(Box(zellen[44], 0, 0, 24, 25));
    ASSERT_EQ(drucker.Documents().size(), 2u) << "a print job per page";
    EXPECT_EQ(drucker.Documents()[0].pages.size(), 1u);
}

TEST_F(KeySheets, ThePreviewWaitsForNextAndClosingItEndsWithoutAPrintJob) {
    for (long s = 1; s <= 45; ++s) KeyFigur(s) = 1;
    Vorschau();
    std::size_t zellenBeimWarten = 0;
    bool nextSichtbar = false;
    // Scheduled before the call because ListeDrucken does not return while it waits for Next; the
    // callback runs during that wait and releases it.
    harness.At(1000, [&] {
        zellenBeimWarten = Aufrufe(frmZuordnung, "Line B").size();
        nextSichtbar = frmZuordnung.cmdNext.Visible();
        frmZuordnung.cmdNext_Click();
    });
    frmHaupt.ListeDrucken(frmZuordnung);
    EXPECT_TRUE(nextSichtbar);
    EXPECT_EQ(zellenBeimWarten, 44u);
    const auto& log = frmZuordnung.DrawLog();
    const auto cls = std::find_if(log.begin(), log.end(), [](const Call& c) { return c.call == "Cls"; });
    ASSERT_NE(cls, log.end()) << "the preview is cleared for page 2";
    // Counting from the Cls onwards leaves just page 2, which holds slot 45 alone.
    const auto danach = std::count_if(cls, log.end(), [](const Call& c) { return c.call == "Line B"; });
    EXPECT_EQ(danach, 1);

    // The preview's logic follows its visibility even when the printer is the target.
    gfx::Printer& drucker = rt::Printer();
    // The form is still open from the first run, so this list waits after its 44th cell too;
    // closing the form there ends it before slot 45.
    harness.At(1000, [] { frmZuordnung.Command1_Click(); });
    frmHaupt.ListeDrucken(drucker);
    EXPECT_FALSE(frmZuordnung.Visible());
    EXPECT_EQ(Aufrufe(drucker, "Line B").size(), 44u);
    EXPECT_TRUE(drucker.Documents().empty()) << "closed: no EndDoc";
}

TEST_F(KeySheets, AFifteenthOfTheFramesIsDrawnAtMostTwentyOnTheList) {
    struct Fall {
        int frames;
        long liste, tastatur;
    };
    // With 10 frames both sheets log 2 lines; with 200 the list's limit shows, 21 lines against
    // the keyboard's 30.
    for (const Fall& f : {Fall{10, 2, 2}, Fall{200, 21, 30}}) {
        SCOPED_TRACE(f.frames);
        Figur(1, f.frames);
        KeyFigur(36) = 1;
        gfx::Printer& drucker = rt::Printer();
        // Both sheets draw on the same printer, so the log is restarted before each one to keep
        // their counts apart.
        drucker.SetDrawLog(false);
        drucker.SetDrawLog(true);
        frmHaupt.ListeDrucken(drucker);
        EXPECT_EQ(static_cast<long>(Aufrufe(drucker, "Line").size()), f.liste);
        drucker.SetDrawLog(false);
        drucker.SetDrawLog(true);
        frmHaupt.Ausdrucken(drucker);
        EXPECT_EQ(static_cast<long>(Aufrufe(drucker, "Line").size()), f.tastatur);
    }
}

TEST_F(KeySheets, PointsMapIntoTheCellAndBlankedSegmentsGetSmallCirclesOnly) {
    librarytest::TestFigur t;
    t.frames.push_back({LaserPoint{}, LaserPoint{0, 0, 1, 0}, LaserPoint{32767, 0, 1, 0}, LaserPoint{0, 32767, 0, 0}});
    Figures(1) = librarytest::FigurAus(t);
    KeyFigur(1) = 1;
    gfx::Printer& drucker = rt::Printer();
    frmHaupt.ListeDrucken(drucker);
    const auto linien = Aufrufe(drucker, "Line");
    ASSERT_EQ(linien.size(), 1u) << "the blanked segment has no line";
    const double breite = 24, mitte = 12;
    EXPECT_DOUBLE_EQ(linien[0].x1, mitte);
    // 24 * 32767 / 72088.5 is about 10.9, so full deflection ends near 22.9 and stays inside the
    // 24 wide cell.
    EXPECT_DOUBLE_EQ(linien[0].x2 - mitte, breite * 32767 / 72088.5);
    EXPECT_DOUBLE_EQ(linien[0].y2, linien[0].y1);
    std::vector<double> radien;
    // A logged Circle carries its radius in x2. Each segment adds a circle at both ends: 0.3 for
    // the lit one, 0.1 for the blanked one.
    for (const Call& c : Aufrufe(drucker, "Circle")) radien.push_back(c.x2);
    EXPECT_EQ(radien, (std::vector<double>{0.3, 0.3, 0.1, 0.1}));
    const auto kreise = Aufrufe(drucker, "Circle");
    // The cell's middle is 12.5 and the offset about 11.4, which puts the top point near y = 1.1.
    EXPECT_DOUBLE_EQ(kreise[3].y1, 12.5 - 25 * 32767 / 72088.5) << "positive Y is up";
    for (const Call& c : drucker.DrawLog())
        if (c.call != "Print") {
            EXPECT_EQ(c.color, 0) << c.call;
        }
}

TEST_F(KeySheets, LabelsCarryTheBankAndSlotsWithoutAFigureStayEmpty) {
    // 565 is 2 * 250 + 65, key "A" in bank 2, hence the label "A+F2", printed last because slots
    // go in ascending order.
    KeyFigur(565) = 1;
    KeyFigur(66) = -2;  // the clock test picture: no library figure
    KeyFigur(67) = 9;   // beyond the list
    TastenNamen(66) = "B";
    TastenNamen(67) = "C";
    // Starts at 2 so that the 1 expected after printing can only come from the print itself.
    Tracks(EditorSpur).Figur = 2;
    gfx::Printer& drucker = rt::Printer();
    frmHaupt.ListeDrucken(drucker);
    std::vector<std::string> texte;
    for (const Call& c : Aufrufe(drucker, "Print")) texte.push_back(c.text);
    EXPECT_EQ(texte, (std::vector<std::string>{"B", "C", "A+F2"}));
    EXPECT_EQ(Aufrufe(drucker, "Line B").size(), 3u);
    EXPECT_TRUE(rt::Dialogs::Shown().empty()) << "no error box of the icon window";
    EXPECT_EQ(Tracks(EditorSpur).Figur, 1) << "the last printed slot's entry is selected";
    EXPECT_EQ(Aufrufe(drucker, "Line").size(), 1u) << "only slot 565 draws its figure";
}

TEST_F(KeySheets, WithoutAPrinterTheUserIsToldAndNothingIsDrawn) {
    MessageTable.Set(Sprache, 1898, "kein Drucker");
    // The first function answers whether a printer exists. The setting is global, so it is put
    // back below before the successful print.
    rt::SetPrintSystem({[] { return false; }, {}});
    for (rt::Menu* m : {&frmHaupt.mnuPrint, &frmHaupt.mnuListeDrucken}) {
        rt::Dialogs::respond(rt::vbOK, "kein Drucker");
        ASSERT_TRUE(m->Click) << m->Name();
        m->Click();
        EXPECT_TRUE(rt::Dialogs::AllAnswered()) << m->Name();
    }
    EXPECT_TRUE(rt::Printer().DrawLog().empty());
    rt::SetPrintSystem({});
    ASSERT_TRUE(frmHaupt.cmdPrint.Click);
    frmHaupt.cmdPrint.Click();
    // Exactly one job also shows that the two refused menu commands left none behind.
    EXPECT_EQ(rt::Printer().Documents().size(), 1u);
}

} // namespace
