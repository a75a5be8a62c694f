// The live window's layout: the keyboard-like and the grid layout of the keys, the space bar
// and the logo, the F buttons, the minimum window size and the frames behind the keys.
#include "editor/live/tests/LiveTestSupport.h"

#include "editor/live/frmLive.h"
#include "editor/options/formOptionen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/gfx/Color.h"

#include <gtest/gtest.h>

namespace {

// The tests fill this by position, so the order left, top, width, height must stay as it is.
struct Rechteck {
    double links, oben, breite, hoehe;
};

class LiveLayout : public livetest::LiveTest {
protected:
    void SetUp() override {
        LiveTest::SetUp();
        LoadShippedTexts();
        frmLive.Show();
    }
    void TearDown() override {
        // The layout choice and the window state outlive a test. A window left minimised would
        // keep the next test's layout from moving anything.
        LiveLayoutLikeTastatur = true;
        if (frmLive.WindowState() != rt::vbNormal) frmLive.SetWindowState(rt::vbNormal);
        LiveTest::TearDown();
    }
    // A window whose keyboard area is Breite × Hoehe (the F-button row then is Breite × Hoehe
    // × 800 / 4100), laid out in the given layout.
    static void Auslegen(double breite, double hoehe, bool tastatur) {
        // Has to be set before Move, because moving the window to a new size already lays it out.
        LiveLayoutLikeTastatur = tastatur;
        const double panel = frmLive.frmOptionen.Height();
        // Works back from the wanted keyboard area to the window size: the width gains 400 for the
        // margins, and the height below the panel is split in the ratio 4100 for the keys to 5545
        // in all. A keyboard 5000 high needs about 6762 below the panel.
        frmLive.Move(0, 0, breite + 400, panel + hoehe * 5545 / 4100);
        frmLive.Form_Resize();
    }
    // The layout scales with the window and yields fractions, hence the tolerance. The trace names
    // the control, since the four checks would otherwise look alike.
    static void ErwarteOrt(const rt::Control& c, const Rechteck& r, const char* was) {
        SCOPED_TRACE(was);
        EXPECT_NEAR(c.Left(), r.links, 0.01);
        EXPECT_NEAR(c.Top(), r.oben, 0.01);
        EXPECT_NEAR(c.Width(), r.breite, 0.01);
        EXPECT_NEAR(c.Height(), r.hoehe, 0.01);
    }
};

// At 26000 by 5000 a key cell is 2000 wide and 1000 high. Key 1 starts at 300, Q half a cell
// further at 1300 and A a full cell further at 2300. A frame reaches 100 beyond its key on each
// side.
TEST_F(LiveLayout, KeyboardLikeLayoutStaggersTheRowsAndWidensTheSpaceBarWithTheLogoBesideIt) {
    Auslegen(26000, 5000, true);
    ASSERT_NEAR(frmLive.frmTastatur.Width(), 26000, 0.01);
    ASSERT_NEAR(frmLive.frmTastatur.Height(), 5000, 0.01);
    ErwarteOrt(frmLive.PicTaste(49), {300, 250, 1400, 700}, "key 1");
    ErwarteOrt(frmLive.picRahmen(49), {200, 150, 1600, 900}, "frame of key 1");
    ErwarteOrt(frmLive.PicTaste(65), {2300, 2250, 1400, 700}, "key A");
    ErwarteOrt(frmLive.PicTaste(81), {1300, 1250, 1400, 700}, "key Q (row 1 starts a half key in)");
    ErwarteOrt(frmLive.PicTaste(189), {20300, 3250, 1400, 700}, "last key of row 3");
    ErwarteOrt(frmLive.PicTaste(32), {6200, 4200, 8000, 500}, "space bar");
    ErwarteOrt(frmLive.picRahmen(32), {6100, 4100, 8200, 700}, "frame of the space bar");
    // The logo starts 200 right of the space bar's frame, which ends at 6100 + 8200 = 14300, and
    // shares the frame's top and height.
    ErwarteOrt(frmLive.imgBelmora, {14500, 4100, 2782.08, 700}, "logo");
    EXPECT_TRUE(frmLive.imgBelmora.Visible());
    EXPECT_EQ(frmLive.PicTaste(32).BackColor(), gfx::RGB(0, 0, 0));
    EXPECT_EQ(frmLive.picRahmen(49).BackColor(), frmLive.PicTaste(49).BackColor()) << "no border shows";
    EXPECT_EQ(frmLive.frmLive_Hwnd, static_cast<double>(frmLive.hWnd()));
}

TEST_F(LiveLayout, GridLayoutPutsEveryRowAtColumnOneAndLeavesTheLogoWhereItWasShown) {
    Auslegen(26000, 5000, true);
    // Taken after the keyboard-like layout, the one that places the logo, so the grid layout can
    // be checked for leaving it alone.
    const Rechteck logo{frmLive.imgBelmora.Left(), frmLive.imgBelmora.Top(), frmLive.imgBelmora.Width(),
                        frmLive.imgBelmora.Height()};
    Auslegen(26000, 5000, false);
    ErwarteOrt(frmLive.PicTaste(49), {1300, 250, 1400, 700}, "key 1");
    ErwarteOrt(frmLive.PicTaste(65), {1300, 2250, 1400, 700}, "key A");
    ErwarteOrt(frmLive.PicTaste(226), {1300, 3250, 1400, 700}, "first key of row 3");
    // The space key is an ordinary cell here, eleven columns of 2000 to the right of the first one
    // at 1300.
    ErwarteOrt(frmLive.PicTaste(32), {23300, 3250, 1400, 700}, "space key");
    ErwarteOrt(frmLive.picRahmen(32), {23200, 3150, 1600, 900}, "frame of the space key");
    EXPECT_EQ(frmLive.PicTaste(32).BackColor(), gfx::RGB(0, 0, 0));
    ErwarteOrt(frmLive.imgBelmora, logo, "logo");
    EXPECT_TRUE(frmLive.imgBelmora.Visible());
}

// Codes 112 to 123 are the keys F1 to F12. Within a group the buttons are 1000 apart, and between
// groups there is an extra gap of 1000: F4 stands at 3200 and F5 at 5200.
TEST_F(LiveLayout, TheFButtonsFormThreeGroupsOfFour) {
    // A keyboard 14500 wide whose F-button row is 1000 high.
    Auslegen(14500, 1000.0 * 4100 / 800, true);
    ASSERT_NEAR(frmLive.frmFTasten.Height(), 1000, 0.01);
    const struct {
        int taste;
        double links;
    } faelle[] = {{112, 200}, {115, 3200}, {116, 5200}, {119, 8200}, {120, 10200}, {123, 13200}};
    for (const auto& f : faelle)
        ErwarteOrt(frmLive.checkStrAltContr(f.taste), {f.links, 200, 1000, 1000 / 1.5},
                   frmLive.checkStrAltContr(f.taste).Caption().c_str());
}

TEST_F(LiveLayout, ASmallWindowGrowsToThePanelThroughTheNestedLayout) {
    // Move alone triggers the layout. It enlarges the window, which lays it out again before the
    // first pass has ended.
    frmLive.Move(0, 0, 10000, 5000);
    EXPECT_NEAR(frmLive.Width(), 14575, 0.01);
    EXPECT_NEAR(frmLive.Height(), 6750, 0.01);
    // The outer layout went on at the corrected size.
    EXPECT_NEAR(frmLive.frmTastatur.Width(), 14575 - 400, 0.01);
    EXPECT_NEAR(frmLive.frmOptionen.Left(), 100, 0.01);
    EXPECT_NEAR(frmLive.frmFTasten.Top(), 100 + 3375, 0.01);
}

TEST_F(LiveLayout, FramesAreMadeOnceByTheFirstLayoutThatIsNotMinimised) {
    // SetUp has shown the window and so made its frames. Only unloading and loading it again
    // brings back the state before the first layout.
    ASSERT_TRUE(frmLive.Unload());
    frmLive.Load();
    ASSERT_EQ(frmLive.picRahmen.Count(), 1) << "only the template before the first layout";
    frmLive.SetWindowState(rt::vbMinimized);
    const double links = frmLive.PicTaste(49).Left();
    // The minimised pass still copies the main window's caption to the live window's play button,
    // although it moves nothing and makes no frames.
    frmHaupt.cmdPlay.SetCaption("Spielt");
    frmLive.Form_Resize();
    EXPECT_EQ(frmLive.cmdPlay.Caption(), "Spielt");
    EXPECT_EQ(frmLive.picRahmen.Count(), 1);
    EXPECT_EQ(frmLive.PicTaste(49).Left(), links) << "nothing moves while minimised";
    frmLive.SetWindowState(rt::vbNormal);
    frmLive.Form_Resize();
    // The count rises from 1 to 49, so this first real layout adds 48 frames to the template.
    EXPECT_EQ(frmLive.picRahmen.Count(), 49);
    for (int k : LiveTastenCodes()) EXPECT_TRUE(frmLive.picRahmen.Exists(k) && frmLive.picRahmen(k).Visible()) << k;
    frmLive.Form_Resize();
    EXPECT_EQ(frmLive.picRahmen.Count(), 49) << "a second layout makes none";
}

} // namespace
