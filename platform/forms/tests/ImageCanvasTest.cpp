// The pen-and-brush canvas of image controls: exact pixels of each primitive, pixel mouse
// positions, the surface's own settings kept; and a button's run-time pop-up menu.
#include "TestForms.h"

#include "platform/forms/Input.h"

#include <algorithm>

using formstest::Log;

namespace {

// Offers a picture box with a canvas on it, and a button with a menu it can be given at run time.
// Mouse events and clicks go to one log, so a test sees their order across controls.
class CanvasForm : public rt::Form {
public:
    CanvasForm() : Form("frmCanvas") {
        img.MouseDown = [this](int b, int, float x, float y) { log.push_back(Event("down", b, x, y)); };
        img.MouseMove = [this](int b, int, float x, float y) { log.push_back(Event("move", b, x, y)); };
        img.MouseUp = [this](int b, int, float x, float y) { log.push_back(Event("up", b, x, y)); };
        cmd.Click = [this] { log.push_back("cmd_Click"); };
        mnuReload.Click = [this] { log.push_back("mnuReload_Click"); };
        mnuSave.Click = [this] { log.push_back("mnuSave_Click"); };
    }
    rt::PictureBox img{*this, "img"};
    // Bound to img by its initialiser, so it must stay declared after img: members are constructed
    // in the order of declaration.
    rt::ImageCanvas canvas{img};
    rt::CommandButton cmd{*this, "cmd"};
    rt::Menu mnuFile{*this, "mnuFile"};
    rt::Menu mnuReload{*this, "mnuReload"};
    rt::Menu mnuSave{*this, "mnuSave"};
    Log log;

protected:
    // Cuts the position to whole numbers: button 1 at 12, 7 becomes "down 1 12,7".
    static std::string Event(const char* what, int b, float x, float y) {
        return std::string(what) + " " + std::to_string(b) + " " + std::to_string(static_cast<int>(x)) + "," +
               std::to_string(static_cast<int>(y));
    }
    void Design() override {
        img.SetBorderStyle(0);
        // Positions are in twips, 15 to the pixel, so this makes 40 x 30 pixels. With the border
        // switched off above, the whole of that is drawing surface, the size on which Count's
        // defaults rest.
        img.Move(0, 0, 40 * 15.0, 30 * 15.0);
        cmd.SetCaption("...");
        cmd.Move(50 * 15.0, 0, 60 * 15.0, 25 * 15.0);
        // Keeps the menu hidden as an ordinary entry; it can still be opened as the button's
        // pop-up.
        mnuFile.SetVisible(false);
        mnuReload.SetParentMenu(mnuFile);
        mnuReload.SetCaption("reload show");
        mnuSave.SetParentMenu(mnuFile);
        mnuSave.SetCaption("save showfile");
    }
};

// Red sits in the lowest byte and blue in the third, the reverse of the usual RRGGBB notation.
constexpr std::int32_t kWhite = 0xFFFFFF, kBlack = 0, kRed = 0x0000FF, kBlue = 0xFF0000;

// Pixels of colour `c` inside [x0, x1) x [y0, y1).
int Count(const rt::ImageCanvas& cv, std::int32_t c, int x0 = 0, int y0 = 0, int x1 = 40, int y1 = 30) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += cv.Pixels(x, y) == c;
    return n;
}

// The fixture shares its name with rt::ImageCanvas, so the canvas class has to be written with its
// namespace here. SetUp loads the form and paints the surface white, which lets tests read any
// other colour as something they drew.
class ImageCanvas : public rt::FormsTest {
protected:
    void SetUp() override {
        f.Load();
        f.canvas.Brush.Color = kWhite;
        f.canvas.FillRect(0, 0, f.canvas.Width(), f.canvas.Height());
    }
    CanvasForm f;
};

TEST_F(ImageCanvas, RectanglesAndFillsCoverTheirBoxWithoutTheRightAndBottomEdge) {
    EXPECT_EQ(f.canvas.Width(), 40);
    EXPECT_EQ(f.canvas.Height(), 30);
    f.canvas.Brush.Color = kBlue;
    f.canvas.FillRect(2, 3, 12, 8);
    // Columns 2 to 11 and rows 3 to 7 are filled, 10 x 5 pixels; 12 and 8 are the first column and
    // row left out.
    EXPECT_EQ(Count(f.canvas, kBlue), 10 * 5);
    EXPECT_EQ(f.canvas.Pixels(11, 7), kBlue);
    EXPECT_EQ(f.canvas.Pixels(12, 7), kWhite);
    EXPECT_EQ(f.canvas.Pixels(11, 8), kWhite);
    // An outline in the pen colour, the inside in the brush colour; a clear brush leaves it.
    f.canvas.Pen.Color = kRed;
    f.canvas.Brush.Color = kBlack;
    f.canvas.Rectangle(20, 10, 30, 20);
    // The box covers 20 to 29 by 10 to 19. Its outline is 4 x 9 = 36 pixels and the inside 8 x 8 =
    // 64. The counted area is one pixel larger on the right and at the bottom, so an outline drawn
    // too far would raise the count.
    EXPECT_EQ(Count(f.canvas, kRed, 20, 10, 31, 21), 4 * 9);
    EXPECT_EQ(Count(f.canvas, kBlack, 20, 10, 31, 21), 8 * 8);
    f.canvas.Brush.Clear = true;
    f.canvas.Rectangle(0, 20, 6, 26);
    EXPECT_EQ(Count(f.canvas, kRed, 0, 20, 7, 27), 4 * 5);
    EXPECT_EQ(f.canvas.Pixels(3, 23), kWhite);
    // Nothing for an empty box.
    f.canvas.Brush.Clear = false;
    f.canvas.FillRect(5, 5, 5, 9);
    // A right edge left of the left one counts as empty too; the two are not swapped.
    f.canvas.Rectangle(5, 5, 4, 9);
    // These 64 are the inside of the earlier rectangle, so neither call above added any black.
    EXPECT_EQ(Count(f.canvas, kBlack), 8 * 8);
}

TEST_F(ImageCanvas, LinesFollowThePenAndPolylinesJoinTheirPoints) {
    struct Case {
        const char* what;
        int width;
        rt::ImageCanvas::PenStyle style;
        // A value of -1 marks the wide pen, which is checked by its rows instead of by a total.
        int lit; // pixels of the line (0,5) -> (20,5)
    };
    const Case cases[] = {{"solid leaves out its end", 1, rt::ImageCanvas::PenStyle::Solid, 20},
                          {"dotted lights about every other pixel", 1, rt::ImageCanvas::PenStyle::Dot, 10},
                          {"wide pen is three rows high and solid", 3, rt::ImageCanvas::PenStyle::Dot, -1}};
    for (const Case& c : cases) {
        // Wipes the previous row's line, since the counts below take in the whole surface.
        f.canvas.Brush.Color = kWhite;
        f.canvas.FillRect(0, 0, 40, 30);
        f.canvas.Pen = {kRed, c.width, c.style};
        f.canvas.MoveTo(0, 5);
        f.canvas.LineTo(20, 5);
        if (c.lit >= 0) {
            // The tolerance of one pixel leaves open whether a dotted line begins with a lit or a
            // dark pixel.
            EXPECT_NEAR(Count(f.canvas, kRed), c.lit, 1) << c.what;
            // The count in row 5 equals the total, so no pixel strayed into another row.
            EXPECT_EQ(Count(f.canvas, kRed, 0, 5, 40, 6), Count(f.canvas, kRed)) << c.what;
        } else {
            // Columns 5 to 14 in rows 4 to 6 are 10 x 3 = 30 pixels. All of them are lit although
            // the style is Dot, so the dots apply to the thin pen and not to this one.
            EXPECT_EQ(Count(f.canvas, kRed, 5, 4, 15, 7), 30) << c.what;
        }
    }
    // A closed polyline lights its corners once and leaves the pen where it was.
    f.canvas.Brush.Color = kWhite;
    f.canvas.FillRect(0, 0, 40, 30);
    f.canvas.Pen = {kBlue, 1, rt::ImageCanvas::PenStyle::Solid};
    f.canvas.MoveTo(1, 1);
    // Each of the four sides lights 10 pixels, its start but not its end, which the next side
    // lights as its own start. That gives 4 x 10 = 40 with no corner missing or doubled.
    f.canvas.Polyline({{10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}});
    EXPECT_EQ(Count(f.canvas, kBlue), 40);
    // Starts from the (1, 1) set by MoveTo, which is lit only if the polyline did not move the
    // pen. It must follow the count above, as it adds blue pixels.
    f.canvas.LineTo(1, 5);
    EXPECT_EQ(f.canvas.Pixels(1, 1), kBlue);
}

TEST_F(ImageCanvas, EllipsesStayInsideTheirBoxAndAreFilledWithTheBrush) {
    f.canvas.Pen.Color = kRed;
    f.canvas.Brush.Color = kBlue;
    f.canvas.Ellipse(4, 2, 36, 22);
    // The totals for the surface equal those for the box, so nothing was drawn outside it.
    EXPECT_EQ(Count(f.canvas, kRed) + Count(f.canvas, kBlue), Count(f.canvas, kRed, 4, 2, 36, 22) + Count(f.canvas, kBlue, 4, 2, 36, 22));
    EXPECT_EQ(f.canvas.Pixels(20, 12), kBlue); // the centre
    EXPECT_EQ(f.canvas.Pixels(4, 2), kWhite);  // a corner of the box
    // What is drawn reaches within a pixel of each side of the box.
    int left = 40, right = -1, top = 30, bottom = -1;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            if (f.canvas.Pixels(x, y) != kWhite) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_GE(left, 4);
    EXPECT_LE(left, 5);
    // The right side 36 is itself excluded, so 35 is the last column allowed, and 34 is still
    // accepted.
    EXPECT_LE(right, 35);
    EXPECT_GE(right, 34);
    EXPECT_GE(top, 2);
    EXPECT_LE(top, 3);
    EXPECT_LE(bottom, 21);
    EXPECT_GE(bottom, 20);
}

TEST_F(ImageCanvas, TextSitsOnABrushBoxOfItsOwnSizeUnlessTheBrushIsClear) {
    f.canvas.Brush.Color = kBlack;
    f.canvas.Font.Color = kRed;
    const int w = f.canvas.TextWidth("Hi"), h = f.canvas.TextHeight("Hi");
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    f.canvas.TextOut(2, 2, "Hi");
    // Black and red together fill the measured box exactly, so the text has no blended edge pixels
    // and TextWidth and TextHeight agree with what TextOut covers.
    EXPECT_EQ(Count(f.canvas, kBlack) + Count(f.canvas, kRed), w * h);
    EXPECT_GT(Count(f.canvas, kRed), 0);
    EXPECT_EQ(Count(f.canvas, kWhite, 2, 2, 2 + w, 2 + h), 0);
    f.canvas.Brush.Color = kWhite;
    f.canvas.FillRect(0, 0, 40, 30);
    f.canvas.Brush.Clear = true;
    f.canvas.TextOut(2, 2, "Hi");
    EXPECT_GT(Count(f.canvas, kRed), 0);
    // With a clear brush no box is painted: white and red add up to all 1200 pixels, again with no
    // colour in between.
    EXPECT_EQ(Count(f.canvas, kWhite) + Count(f.canvas, kRed), 40 * 30);
}

TEST_F(ImageCanvas, TheSurfacesOwnSettingsStayAndMousePositionsArePixels) {
    f.img.SetDrawWidth(2);
    f.img.SetForeColor(kBlue);
    f.img.SetFillStyle(rt::vbFSTransparent);
    // Colour, width and style all differ from what was set on the picture box, so a canvas call
    // that left its own settings behind would show in the checks below.
    f.canvas.Pen = {kRed, 5, rt::ImageCanvas::PenStyle::Dot};
    f.canvas.Rectangle(1, 1, 9, 9);
    f.canvas.TextOut(0, 0, "x");
    EXPECT_EQ(f.img.DrawWidth(), 2);
    EXPECT_EQ(f.img.ForeColor(), kBlue);
    EXPECT_EQ(f.img.FillStyle(), rt::vbFSTransparent);
    f.Show();
    rt::input::MouseDown(f.img, rt::vbLeftButton, 0, 12, 7);
    rt::input::MouseMove(f.img, 0, 30, 20);
    rt::input::MouseUp(f.img, rt::vbLeftButton, 0, 31, 21);
    // The numbers are pixels; in twips the first position would read 180,105. The move reports
    // button 1 although the call names none, because the button pressed before is still held.
    EXPECT_EQ(f.log, (Log{"down 1 12,7", "move 1 30,20", "up 1 31,21"}));
}

TEST_F(ImageCanvas, AButtonsPopupMenuIsSetAndClearedWhileTheProgramRuns) {
    f.Show();
    // Without a menu a right click does nothing but the mouse events.
    rt::input::Click(f.cmd, rt::vbRightButton);
    EXPECT_EQ(f.log, Log{});
    f.cmd.SetPopupMenu(&f.mnuFile);
    EXPECT_EQ(f.cmd.PopupMenu(), &f.mnuFile);
    // The answer has to be queued before the click, since the menu asks for its choice while the
    // click is being handled.
    rt::Dialogs::respond(rt::Answer::Choose(f.mnuSave), "mnuFile");
    rt::input::Click(f.cmd, rt::vbRightButton);
    // The right click yields the chosen entry's event and no cmd_Click.
    EXPECT_EQ(f.log, Log{"mnuSave_Click"});
    // The left button still clicks, without the menu.
    rt::input::Click(f.cmd);
    EXPECT_EQ(f.log, (Log{"mnuSave_Click", "cmd_Click"}));
    // A null pointer takes the menu away, so the right click that follows adds nothing to the log.
    f.cmd.SetPopupMenu(nullptr);
    rt::input::Click(f.cmd, rt::vbRightButton);
    EXPECT_EQ(f.log, (Log{"mnuSave_Click", "cmd_Click"}));
}

} // namespace
