// The Bezier and freehand settings windows: what they show first, what their controls store,
// and that the curve settings reach imported drawings.
#include "editor/canvas/tests/CanvasTestSupport.h"
#include "editor/core/Globals.h"
#include "editor/import/Bezier.h"
#include "editor/import/ImportAI_File.h"
#include "editor/import/frmBezierSettings.h"
#include "editor/import/frmFreihand_Settings.h"
#include "platform/testing/WholeFiles.h"

#include <gtest/gtest.h>

namespace {

// Operates the controls of the two settings windows and checks the globals and main window fields
// they write to. The windows take their first display from those same values, so the tests also
// close a window, load it again and compare what it shows. Because the values outlive a test,
// SetUp puts them back to their start, and TearDown unloads both windows and resets the curve
// settings again.
class ToolSettings : public canvastest::CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        LoadShippedTexts();
        Sprache = 0;
        ResetBezier();
        // The freehand fields' start-up values (the main window outlives a test).
        frmHaupt.FreihandDistanzwert = 300;
        frmHaupt.FreihantPunktstyle = 0;
    }
    void TearDown() override {
        frmBezierSettings.Unload();
        frmFreihand_Settings.Unload();
        ResetBezier();
        CanvasTest::TearDown();
    }
};

TEST_F(ToolSettings, BezierWindowShowsAndStoresTheCurveSettings) {
    FrmBezierSettings& b = frmBezierSettings;
    b.Load();
    EXPECT_TRUE(b.OptPunktdichte(1).Value()) << "density mode";
    EXPECT_FALSE(b.OptPunktdichte(0).Value());
    EXPECT_EQ(b.scrSplineAbstand.Value(), 50);
    EXPECT_TRUE(b.OptSpline(0).Value());
    EXPECT_FALSE(b.checkSpline(1).Visible());
    EXPECT_EQ(b.Caption(), MessageTable(Sprache, 852));
    EXPECT_EQ(b.cmdOK.Caption(), MessageTable(Sprache, 862));
    EXPECT_EQ(b.OptPunktdichte(0).Caption(), MessageTable(Sprache, 858) + "  =  50");

    b.scrSplineAbstand.SetValue(60);
    EXPECT_EQ(b.OptPunktdichte(0).Caption(), MessageTable(Sprache, 858) + "  =  60");
    // The global follows the scroll bar at once, before OK is clicked.
    EXPECT_EQ(BezierPunktzahl, 60);
    b.OptSpline(1).SetValue(true);
    EXPECT_EQ(BezierKontrollpunkte, 3);
    b.checkSpline(0).SetValue(rt::vbChecked);
    EXPECT_TRUE(BezierAnLetztenPunkt);
    // Each check box has its own global; ticking the first must not set the second.
    EXPECT_FALSE(BezierTangente);
    b.checkSpline(1).SetValue(rt::vbChecked);
    EXPECT_TRUE(BezierTangente);
    b.OptPunktdichte(0).SetValue(true);
    EXPECT_TRUE(BezierFestePunktzahl);
    b.cmdOK.Click();
    // OK unloads the window, so the next Load has to fill the controls from the stored globals.
    EXPECT_FALSE(b.IsLoaded());

    // Opened again, the window shows what was stored, both check boxes included.
    b.Load();
    EXPECT_TRUE(b.OptSpline(1).Value());
    EXPECT_TRUE(b.OptPunktdichte(0).Value());
    EXPECT_EQ(b.scrSplineAbstand.Value(), 60);
    EXPECT_EQ(b.checkSpline(0).Value(), rt::vbChecked);
    EXPECT_EQ(b.checkSpline(1).Value(), rt::vbChecked);
    // Checked again after Load, because filling in the controls must not overwrite the stored
    // value.
    EXPECT_TRUE(BezierTangente);

    // 405 points by count: the next imported curve gets them all.
    b.scrSplineAbstand.SetValue(405);
    // Count mode is already on, so it is switched to density and back to make the selection a real
    // change.
    b.OptPunktdichte(1).SetValue(true);
    b.OptPunktdichte(0).SetValue(true);
    const std::string pfad = Root() + "/kurve.ai";
    // A move to (0, 0), then a curve with control points (10, 0) and (20, 0) that ends at (40, 0).
    // Index 0 is New's point, 1 the move and 2 to 406 the curve's 405 points.
    testing_support::WriteFile(pfad, "%%BoundingBox: -100 -100 100 100\r\n0 0 m\r\n10 0 20 0 40 0 c\r\n");
    ImportAI_File::AIDateiImportieren(pfad);
    EXPECT_EQ(Figures(0).Frames(0).Punkte.UBound(), 1 + 405) << "behind New's point 0: the move, the curve";
}

TEST_F(ToolSettings, FreehandWindowSetsSpacingTypeAndNextPointTime) {
    FrmFreihand_Settings& f = frmFreihand_Settings;
    f.Load();
    EXPECT_EQ(f.txtFreihandDistanzwert.Text(), "300");
    EXPECT_TRUE(f.OptPunktTyp(0).Value());
    EXPECT_EQ(f.OptPunktTyp(0).Caption(), "Eckpunkte");

    struct Fall {
        const char* text;
        int typ;
        double abstand;
    };
    // The text is read as far as it forms a number: "12.5mm" gives 12.5 and "abc" gives 0. "1e400"
    // is beyond the range of a double and also ends as 0.
    for (const Fall& c : {Fall{"250", 2, 250}, Fall{"abc", 1, 0}, Fall{"12.5mm", 0, 12.5}, Fall{"1e400", 0, 0}}) {
        SCOPED_TRACE(c.text);
        // Command1 hides the window at the end of each round, so it is shown again here.
        f.Show();
        frmHaupt.picFigur.Cls();
        // Makes sure the axis is gone after Cls; otherwise finding its colour later would not
        // prove a redraw.
        ASSERT_NE(Pixel(0, -30000), canvastest::kAchsen);
        f.txtFreihandDistanzwert.SetText(c.text);
        f.OptPunktTyp(c.typ).SetValue(true);
        f.Command1.Click();
        EXPECT_EQ(frmHaupt.FreihandDistanzwert, c.abstand);
        EXPECT_EQ(frmHaupt.FreihantPunktstyle, c.typ);
        // The stopwatch stands after the click: its reading is the base of the next time.
        EXPECT_DOUBLE_EQ(frmHaupt.NextPointTime, Stoppuhr.RunTime() + c.abstand);
        // At a reading of 0, the check above would also pass if the stopwatch were left out of the
        // sum.
        EXPECT_GT(Stoppuhr.RunTime(), 0);
        EXPECT_EQ(Pixel(0, -30000), canvastest::kAchsen) << "the canvas is redrawn";
        EXPECT_FALSE(f.Visible());
    }
    // Command1 only hid the window; without unloading it, the next Load would not show that the
    // fields are read anew.
    f.Unload();
    frmHaupt.FreihandDistanzwert = 250;
    frmHaupt.FreihantPunktstyle = 2;
    f.Load();
    EXPECT_EQ(f.txtFreihandDistanzwert.Text(), "250");
    EXPECT_TRUE(f.OptPunktTyp(2).Value());
}

} // namespace
