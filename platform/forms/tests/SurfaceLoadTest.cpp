// Drawing surfaces of forms and picture boxes: any use loads the form first, and colour and
// picture changes reach the observer once.
#include "TestForms.h"

using formstest::Log;
using formstest::LoggingForm;

namespace {

class DrawForm : public LoggingForm {
public:
    DrawForm() : LoggingForm("frmDraw") {}
    rt::PictureBox pic{*this, "pic"};

protected:
    void Design() override {
        log.push_back("Design");
        SetAutoRedraw(true);
        SetBackColor(rt::vbWhite);
        pic.Move(0, 0, 1500, 1500);
        pic.SetBorderStyle(0);
        pic.SetAutoRedraw(true);
        pic.SetBackColor(rt::vbWhite);
    }
};

using SurfaceLoad = rt::FormsTest;

TEST_F(SurfaceLoad, DrawingOnAnUnloadedFormLoadsItBeforeDrawing) {
    DrawForm f;
    EXPECT_FALSE(f.IsLoaded()); // constructing the picture box's surface loads nothing
    f.PSet(150, 150, rt::vbRed); // the first reference
    EXPECT_EQ(f.log, (Log{"Initialize", "Design", "Load"}));
    // Drawn after the design pass, which would have cleared it otherwise.
    EXPECT_EQ(f.Point(150, 150), rt::vbRed);
    EXPECT_EQ(f.Point(300, 300), rt::vbWhite);
}

TEST_F(SurfaceLoad, LineAndReadingsOnAnUnloadedFormLoadItToo) {
    DrawForm a;
    a.Line(0, 0, 300, 0, rt::vbBlue);
    EXPECT_EQ(a.log, (Log{"Initialize", "Design", "Load"}));
    EXPECT_EQ(a.Point(150, 0), rt::vbBlue);

    DrawForm b;
    EXPECT_EQ(b.CurrentX(), 0);
    EXPECT_EQ(b.log, (Log{"Initialize", "Design", "Load"}));
}

TEST_F(SurfaceLoad, DrawingOnAPictureBoxLoadsItsForm) {
    DrawForm f;
    f.pic.Line(0, 150, 600, 150, rt::vbGreen);
    EXPECT_EQ(f.log, (Log{"Initialize", "Design", "Load"}));
    EXPECT_EQ(f.pic.Point(300, 150), rt::vbGreen);
    EXPECT_EQ(f.pic.Point(300, 600), rt::vbWhite); // the design pass's BackColor
}

// Records the colour and picture changes only.
struct ColorRecorder : rt::RuntimeObserver {
    Log log;
    void PropertyChanged(rt::Object& o, rt::Prop p) override {
        if (p == rt::Prop::BackColor) log.push_back(o.Name() + " BackColor");
        if (p == rt::Prop::ForeColor) log.push_back(o.Name() + " ForeColor");
        if (p == rt::Prop::Picture) log.push_back(o.Name() + " Picture");
    }
};

// Installs the observer for one scope (removed before the forms die).
struct Observing {
    explicit Observing(rt::RuntimeObserver& o) { rt::SetObserver(&o); }
    ~Observing() { rt::SetObserver(nullptr); }
};

TEST_F(SurfaceLoad, ColourAndPictureChangesReachTheObserverOnce) {
    DrawForm f;
    f.Load();
    ColorRecorder r;
    Observing on(r);
    f.pic.SetBackColor(rt::vbRed);
    EXPECT_EQ(r.log, (Log{"pic BackColor"}));
    r.log.clear();
    f.pic.SetForeColor(rt::vbBlue);
    f.SetBackColor(rt::vbBlack);
    f.pic.SetAutoSize(true);
    f.pic.SetPicture(gfx::Image(10, 20, 0));
    EXPECT_EQ(r.log, (Log{"pic ForeColor", "frmDraw BackColor", "pic Picture"}));
    EXPECT_EQ(f.pic.BackColor(), rt::vbRed);
    EXPECT_EQ(f.pic.PixelWidth(), 10); // AutoSize still sizes the box
}

} // namespace
