// The count-down figures window: drops store the first key slot that plays the figure and show
// its icon; a figure no key plays (and the working figure 0) is refused with text 187; the
// pictures forget, the table keeps; the row, frame and first-row captions.
#include "MediaTestSupport.h"

#include "editor/core/ShowData.h"
#include "editor/library/frmIcons.h"
#include "editor/media/CountDown.h"
#include "editor/media/frmCountDownFiguren.h"
#include "platform/forms/Dialogs.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kIconFarbe = 0x3366CC;

class CountDownFigures : public mediatest::MediaTest {
protected:
    void SetUp() override {
        mediatest::MediaTest::SetUp();
        ResetCountDown();
        KeyFigur.ReDim(0, kKeyFigurObergrenze);
        KeyFigur(65) = 7;
        KeyFigur(315) = 7;
        KeyFigur(400) = 0;
        // Figure 7's icon: one colour all over; figure 9 is on no key.
        for (int n : {7, 9}) {
            if (!frmIcons.picIcon.Exists(n)) rt::Load(frmIcons.picIcon, n);
            rt::PictureBox& i = frmIcons.picIcon(n);
            i.SetAutoRedraw(true);
            i.SetBackColor(kIconFarbe);
            i.SetTag(std::to_string(n));
        }
        f.Show();
    }
    void TearDown() override {
        ResetCountDown();
        if (f.IsLoaded()) rt::Unload(f);
        mediatest::MediaTest::TearDown();
    }
    static int32_t Mitte(rt::PictureBox& p) {
        p.SetAutoRedraw(true);
        return p.Point(0, 0);
    }
    static void Ablegen(rt::ControlArray<rt::PictureBox>& bilder, int zeile, int figur) {
        bilder.DragDrop(zeile, frmIcons.picIcon(figur), 0, 0);
    }
    FrmCountDownFiguren& f = frmCountDownFiguren;
};

TEST_F(CountDownFigures, ADropStoresTheFirstSlotPlayingTheFigureAndShowsItsIcon) {
    Ablegen(f.picHardware1, 2, 7);
    EXPECT_EQ(CountDownKeySlot(5), 65);
    EXPECT_EQ(Mitte(f.picHardware1(2)), kIconFarbe);
    for (long t = 0; t <= 47; ++t)
        if (t != 5) {
            EXPECT_EQ(CountDownKeySlot(t), 0) << t;
        }
    EXPECT_NE(Mitte(f.PicHardware0(1)), kIconFarbe);
}

// A figure no key plays, and the working figure 0 (whose search would match an empty slot):
// text 187, picture and table unchanged.
TEST_F(CountDownFigures, AFigureOnNoKeyAndTheWorkingFigureAreRefused) {
    if (!frmIcons.picIcon.Exists(0)) rt::Load(frmIcons.picIcon, 0);
    frmIcons.picIcon(0).SetTag("0");
    for (int figur : {9, 0}) {
        SCOPED_TRACE(figur);
        rt::Dialogs::respond(rt::vbOK, Text(187));
        Ablegen(f.picHardware3, 1, figur);
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_EQ(CountDownKeySlot(10), 0);
        EXPECT_NE(Mitte(f.picHardware3(1)), kIconFarbe);
    }
}

// Reopened, the pictures are empty and the table kept; the captions from the texts.
TEST_F(CountDownFigures, AReopenedWindowIsEmptyAndCaptioned) {
    Ablegen(f.PicHardware0, 1, 7);
    rt::Unload(f);
    f.Show();
    EXPECT_NE(Mitte(f.PicHardware0(1)), kIconFarbe);
    EXPECT_EQ(CountDownKeySlot(1), 65);
    for (int z = 0; z <= 2; ++z) EXPECT_EQ(f.lblZeile(z).Caption(), Text(789) + " " + std::to_string(z + 1));
    const char* seiten[] = {" A", " B", " C", " D"};
    for (int s = 0; s <= 3; ++s) {
        EXPECT_EQ(f.Frame1(s).Caption(), Text(790) + seiten[s]);
        EXPECT_EQ(f.Label2(s).Caption(), Text(791));
    }
    EXPECT_NE(Text(789), "");
}

} // namespace
