// The frame-data window: rows from the edited frame, colour cells, marked points in red, the
// double-click marking and the selection marker on the canvas.
#include "editor/canvas/PointSelection.h"
#include "editor/canvas/tests/CanvasTestSupport.h"
#include "editor/import/frmFramedaten.h"

#include <gtest/gtest.h>

namespace {

// Exercises the frame-data window against a live canvas: a test changes the fixture frame or the
// marks, calls frmHaupt.BildMalen and reads the refilled grid. Grid row r stands for point r, row
// 0 is the header, and point 0 is not listed. Window, canvas and tests share the global Figures,
// Tracks, MarkiertePunkte and FramedatenPunkt. Control also runs back from the grid: a double
// click changes the marks, and a selected row sets FramedatenPunkt for the canvas.
class FrameDataGrid : public canvastest::CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        // Palette entry 9 turns white, so that a point can be given a white cell later.
        for (long k = 0; k <= 2; ++k) Farbtabelle(9, k) = 255;
        FixturFrame();
        frmFramedaten.Show();
    }
    void TearDown() override {
        frmFramedaten.Unload();
        CanvasTest::TearDown();
    }
    static rt::FlexGrid& G() { return frmFramedaten.Grid; }
    static int32_t Hinten(int r, int c) { return G().CellAt(r, c).back; }
    static int32_t Vorne(int r, int c) { return G().CellAt(r, c).fore; }
    static void Markiert(std::vector<int16_t> nummern) {
        // Element 0 holds the count and the numbers follow from 1, so {2, 9, 1} is stored as 3, 2,
        // 9, 1; an empty list leaves element 0 alone with 0.
        MarkiertePunkte.ReDim(0, static_cast<long>(nummern.size()));
        MarkiertePunkte(0) = static_cast<int16_t>(nummern.size());
        for (size_t i = 0; i < nummern.size(); ++i) MarkiertePunkte(static_cast<long>(i + 1)) = nummern[i];
    }
};

TEST_F(FrameDataGrid, RowsListPointsOneToLastWithTheirColourCells) {
    Figures(1).Frames(0).Punkte(3).Farbe = 9; // white
    frmHaupt.BildMalen(EditorSpur, false);
    ASSERT_EQ(G().Rows(), 5);
    const std::vector<std::string> kopf = {"Nr.", "X", "Y", "Col.Nr.", "Status"};
    for (int s = 0; s < 5; ++s) EXPECT_EQ(G().TextMatrix(0, s), kopf[s]);
    EXPECT_EQ(G().TextMatrix(1, 0), "1");
    EXPECT_EQ(G().TextMatrix(1, 1), "-20000");
    EXPECT_EQ(G().TextMatrix(4, 2), "-20000");
    EXPECT_EQ(G().TextMatrix(4, 3), "7");
    EXPECT_EQ(G().TextMatrix(4, 4), "0");
    // Red, black and white points: the cell one step lighter, the digits in the opposite colour.
    EXPECT_EQ(Hinten(1, 3), rt::RGB(255, 1, 1));
    // The digits come from the point's own colour, not from the lightened cell: 255 - 0 = 255,
    // where the cell's 1 would give 254.
    EXPECT_EQ(Vorne(1, 3), rt::RGB(0, 255, 255));
    EXPECT_EQ(Hinten(3, 3), rt::RGB(255, 255, 255));
    EXPECT_EQ(Vorne(3, 3), rt::RGB(0, 0, 0));
    EXPECT_EQ(Hinten(4, 3), rt::RGB(1, 1, 1));
    EXPECT_EQ(Vorne(4, 3), rt::RGB(255, 255, 255));
    EXPECT_EQ(frmFramedaten.FramedatenLetzteZeile, 1);
    EXPECT_EQ(G().Row(), 1) << "the list shows its top after a refill";
    EXPECT_EQ(G().TopRow(), 1);

    // Only point 0: the header alone.
    Figures(1).Frames(0).Punkte.ReDimPreserve(0, 0);
    frmHaupt.BildMalen(EditorSpur, false);
    EXPECT_EQ(G().Rows(), 1);
    EXPECT_EQ(G().TextMatrix(0, 3), "Col.Nr.");
}

TEST_F(FrameDataGrid, MarkedPointsPaintTheirNumberRedUpToTheFirstBeyondTheFrame) {
    // 9 is past the four points of the frame and ends the painting, so the order of the list
    // matters: 2 comes before it, 1 after.
    Markiert({2, 9, 1});
    frmHaupt.BildMalen(EditorSpur, false);
    EXPECT_EQ(Hinten(2, 0), rt::RGB(255, 0, 0));
    EXPECT_NE(Hinten(1, 0), rt::RGB(255, 0, 0)) << "behind 9, which lies beyond the last row";
    EXPECT_EQ(Hinten(1, 0), G().BackColorBkg());
}

TEST_F(FrameDataGrid, DoubleClickOnANumberTogglesItsMarking) {
    Markiert({});
    frmHaupt.BildMalen(EditorSpur, false);
    // Grid_DblClick is passed no cell; it works on the grid's current row and column.
    G().SetRow(3);
    G().SetCol(0);
    frmFramedaten.Grid_DblClick();
    ASSERT_EQ(MarkiertePunkte(0), 1);
    EXPECT_EQ(MarkiertePunkte(1), 3);
    EXPECT_EQ(frmHaupt.optHand.BackColor(), rt::RGB(255, 0, 0));
    EXPECT_EQ(Hinten(3, 0), rt::RGB(255, 0, 0)) << "the redraw refilled the grid";
    // The refill put the current row back to 1, so the cell is chosen again.
    G().SetRow(3);
    G().SetCol(0);
    frmFramedaten.Grid_DblClick();
    EXPECT_EQ(MarkiertePunkte(0), 0);
    // The array shrinks with the count, so element 0 and the upper bound stay in step.
    EXPECT_EQ(MarkiertePunkte.UBound(), 0);
    EXPECT_EQ(frmHaupt.optHand.BackColor(), rt::vbWhite);
    // Another column or the header row changes no marking.
    for (int r : {0, 2}) {
        G().SetRow(r);
        G().SetCol(r == 0 ? 0 : 2);
        frmFramedaten.Grid_DblClick();
        EXPECT_EQ(MarkiertePunkte(0), 0);
    }
}

TEST_F(FrameDataGrid, SelectingARowMarksThePointUntilTheNextRedraw) {
    frmHaupt.BildMalen(EditorSpur, false);
    // Red is already present there from the drawing itself, hence a count before the selection to
    // compare with.
    const int ohne = Zaehle(0, 20000, 8, rt::RGB(255, 0, 0));
    G().UserClickCell(2, 1);
    EXPECT_EQ(FramedatenPunkt, 2);
    EXPECT_EQ(frmFramedaten.FramedatenLetzteZeile, 2);
    EXPECT_EQ(Hinten(2, 1), G().BackColorSel());
    EXPECT_FALSE(frmFramedaten.GridBesetzt);
    // Point 2 sits at (0, 20000): the red square covers more than its segment.
    EXPECT_GT(Zaehle(0, 20000, 8, rt::RGB(255, 0, 0)), ohne + 20);
    frmHaupt.BildMalen(EditorSpur, false);
    EXPECT_EQ(FramedatenPunkt, -1);
}

TEST_F(FrameDataGrid, ATrackWithoutAFrameListsTheHeaderAndLeavesTheGridWorking) {
    struct Fall {
        const char* name;
        int16_t figur;
        int32_t frame;
    };
    const Fall faelle[] = {
        {"a show part on the track (no figure)", -1, 0},
        {"no frame", 1, -1},
        {"a figure beyond the table", 50, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        FixturFrame();
        frmHaupt.BildMalen(EditorSpur, false);
        ASSERT_EQ(G().Rows(), 5);
        // The track is changed after the redraw, so Refresh_Daten meets a filled grid and has to
        // cut it from five rows to one.
        Tracks(EditorSpur).Figur = f.figur;
        Tracks(EditorSpur).Frame = f.frame;
        EXPECT_NO_THROW(frmFramedaten.Refresh_Daten());
        EXPECT_EQ(G().Rows(), 1);
        EXPECT_EQ(G().TextMatrix(0, 4), "Status");
        // The way out without a frame must also leave GridBesetzt false and drawing switched on,
        // as the selection further down needs a working grid.
        EXPECT_FALSE(frmFramedaten.GridBesetzt);
        EXPECT_TRUE(G().Redraw());
        // Back on a frame: the grid follows the editor and answers a selection again.
        FixturFrame();
        frmHaupt.BildMalen(EditorSpur, false);
        EXPECT_EQ(G().Rows(), 5);
        G().UserClickCell(2, 1);
        EXPECT_EQ(FramedatenPunkt, 2);
        EXPECT_FALSE(frmFramedaten.GridBesetzt);
    }
}

TEST_F(FrameDataGrid, WidthStaysFixedAndUnloadClearsTheMenuCheck) {
    frmHaupt.mnuFrameInfos.SetChecked(true);
    // The width asked for is ignored, while the height is taken and the grid follows it at 450
    // less.
    frmFramedaten.SetWidth(9000);
    frmFramedaten.SetHeight(4000);
    EXPECT_EQ(frmFramedaten.Width(), FrmFramedaten::kBreite);
    EXPECT_EQ(G().Width(), 5280);
    EXPECT_EQ(G().Height(), 4000 - 450);
    frmFramedaten.Unload();
    EXPECT_FALSE(frmHaupt.mnuFrameInfos.Checked());
}

} // namespace
