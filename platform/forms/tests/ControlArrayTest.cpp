// Control arrays: sparse indices, run-time Load/Unload, menu arrays, what the observer sees.
#include "TestForms.h"
#include "platform/testing/ErrorOf.h"

#include "platform/vb/VbError.h"

using formstest::Log;

namespace {

using testing_support::ErrorOf;

// The description an error carries ("" when none was raised).
std::string ErrorText(const std::function<void()>& f) {
    try {
        f();
    } catch (const vb::VbError& e) {
        return e.Description();
    }
    return "";
}

// The form the tests share. Handlers are set once on the arrays in the constructor, while Design
// creates the elements anew at each load, which the first access to a control triggers if the form
// is not loaded.
struct ArrayForm : rt::Form {
    ArrayForm() : Form("frmArrays") {
        cmdDo.Click = [this](int Index) { log.push_back("cmdDo_Click " + std::to_string(Index)); };
        tmr.OnTimer = [this](int Index) { log.push_back("tmr_Timer " + std::to_string(Index)); };
    }
    rt::ControlArray<rt::CheckBox> cmdDo{*this, "cmdDo"};
    rt::ControlArray<rt::PictureBox> pic{*this, "pic"};
    rt::Menu mnuFile{*this, "mnuFile"};
    // The array stands between two single menus, so a run-time element put after mnuEnd instead of
    // beside its siblings would be noticed.
    rt::ControlArray<rt::Menu> mnuRecent{*this, "mnuRecent"};
    rt::Menu mnuEnd{*this, "mnuEnd"};
    rt::ControlArray<rt::Timer> tmr{*this, "tmr"};
    Log log;

    void Design() override {
        for (int i : {0, 2, 100}) cmdDo.Add(i).SetCaption("Do " + std::to_string(i));
        // Hidden here so that a test can tell, after an unload, that the design pass has run
        // again.
        cmdDo(100).SetVisible(false);
        rt::PictureBox& p = pic.Add(0);
        p.Move(0, 0, 1515, 1515); // 101 pixels, less the 2-pixel border on each side
        // The y axis points up: the top edge is 32767 and the bottom -32768, which makes
        // ScaleHeight negative.
        p.Scale(-32768, 32767, 32767, -32768);
        p.SetBackColor(rt::vbBlack);
        p.SetTag("icon");
        mnuFile.SetCaption("&Datei");
        mnuRecent.Add(0).SetParentMenu(mnuFile);
        mnuRecent(0).SetCaption("recent 0");
        mnuEnd.SetParentMenu(mnuFile);
        mnuEnd.SetCaption("&Ende");
        tmr.Add(0).SetInterval(100);
    }
};

using ControlArrays = rt::FormsTest;

TEST_F(ControlArrays, SparseIndicesBoundsIterationAndMissingElements) {
    ArrayForm f;
    EXPECT_EQ(f.cmdDo.Count(), 3);
    EXPECT_EQ(f.cmdDo.LBound(), 0);
    EXPECT_EQ(f.cmdDo.UBound(), 100);
    std::vector<int> order;
    for (rt::CheckBox& c : f.cmdDo) order.push_back(c.Index());
    EXPECT_EQ(order, (std::vector<int>{0, 2, 100}));
    EXPECT_FALSE(f.cmdDo.Exists(1));
    EXPECT_EQ(ErrorOf([&] { f.cmdDo(1).SetValue(1); }), 340);
    // Setting Value from code raises Click, just as the user's click would.
    f.cmdDo(2).SetValue(1);
    EXPECT_EQ(f.log, (Log{"cmdDo_Click 2"})); // the array's slot, with the element's Index
    EXPECT_EQ(f.cmdDo(2).Name(), "cmdDo");
}

// Small indices are looked up by position, others in the ordered map: both kinds, on either
// side of the border, found, missing and unloaded alike.
TEST_F(ControlArrays, LargeAndNegativeIndicesBesideSmallOnes) {
    ArrayForm f;
    const std::vector<int> loaded{-3, 1023, 1024, 5000};
    for (int i : loaded) rt::Load(f.cmdDo, i);
    for (int i : {-3, 0, 2, 100, 1023, 1024, 5000}) {
        EXPECT_TRUE(f.cmdDo.Exists(i)) << i;
        EXPECT_EQ(f.cmdDo(i).Index(), i);
    }
    // These are direct neighbours of loaded indices, such as 1022 and 1025 around the pair 1023
    // and 1024, so a lookup that is off by one finds an element where none should be.
    for (int i : {-2, 1, 1022, 1025, 4999, 5001}) {
        EXPECT_FALSE(f.cmdDo.Exists(i)) << i;
        EXPECT_EQ(ErrorOf([&] { f.cmdDo(i).SetValue(1); }), 340) << i;
    }
    EXPECT_EQ(f.cmdDo.LBound(), -3);
    EXPECT_EQ(f.cmdDo.UBound(), 5000);
    for (int i : loaded) rt::Unload(f.cmdDo, i);
    for (int i : loaded) EXPECT_EQ(ErrorOf([&] { f.cmdDo(i).SetValue(1); }), 340) << i;
    // An unload that left the index marked as taken would make this Load fail with 360.
    rt::Load(f.cmdDo, 1023);
    EXPECT_EQ(f.cmdDo(1023).Index(), 1023) << "loaded again after its unload";
    f.Unload();
    // Exists loads the form again, and 1023 was added at run time, so it must be gone.
    EXPECT_FALSE(f.cmdDo.Exists(1023));
    EXPECT_EQ(f.cmdDo(2).Index(), 2) << "the design pass's elements after the form's reload";
}

TEST_F(ControlArrays, RunTimeLoadCopiesTheLowestElementButHidesIt) {
    ArrayForm f;
    f.cmdDo(0).SetTag("t");
    f.cmdDo(0).SetLeft(300);
    f.cmdDo(0).SetValue(1);
    // Setting the value above has already logged a click of element 0; without the clear, the
    // check that copying raises nothing would fail.
    f.log.clear();
    rt::Load(f.cmdDo, 5);
    rt::CheckBox& c = f.cmdDo(5);
    EXPECT_EQ(c.Index(), 5);
    EXPECT_EQ(c.Caption(), "Do 0");
    EXPECT_EQ(c.Tag(), "t");
    EXPECT_EQ(c.Left(), 300);
    EXPECT_EQ(c.Value(), 1);
    EXPECT_FALSE(c.Visible());
    EXPECT_TRUE(f.log.empty()); // copying raises nothing
    // The copied value is 1, so this is a real change. The click reaches the handler of the array,
    // which the new element needs no copy of.
    c.SetValue(0);
    EXPECT_EQ(f.log, (Log{"cmdDo_Click 5"}));
    // Index 5 falls between 2 and 100, so the upper bound stays while the count goes from 3 to 4.
    EXPECT_EQ(f.cmdDo.UBound(), 100);
    EXPECT_EQ(f.cmdDo.Count(), 4);

    // Three refusals are told apart: 360 for an index already loaded, 340 for one that does not
    // exist, 362 for an element made by the design.
    EXPECT_EQ(ErrorOf([&] { rt::Load(f.cmdDo, 5); }), 360);
    rt::Unload(f.cmdDo, 5);
    EXPECT_EQ(ErrorOf([&] { rt::Unload(f.cmdDo, 5); }), 340);
    EXPECT_EQ(ErrorOf([&] { rt::Unload(f.cmdDo, 0); }), 362); // created at design time
}

// The errors carry the language's standard wording, with the index where it has a place.
TEST_F(ControlArrays, ErrorsCarryTheStandardTexts) {
    ArrayForm f;
    EXPECT_EQ(ErrorText([&] { f.cmdDo(7).SetValue(1); }), "Control array element '7' doesn't exist");
    EXPECT_EQ(ErrorText([&] { rt::Unload(f.cmdDo, 5); }), "Control array element '5' doesn't exist");
    EXPECT_EQ(ErrorText([&] { rt::Unload(f.cmdDo, 0); }), "Can't unload controls created at design time");
    EXPECT_EQ(ErrorText([&] { rt::Load(f.cmdDo, 2); }), "Object already loaded");
    // Raised by number alone, the same texts.
    EXPECT_EQ(vb::VbError(362).Description(), "Can't unload controls created at design time");
    // With no index to name, the quoted part drops out whole instead of leaving empty quotes.
    EXPECT_EQ(vb::VbError(340).Description(), "Control array element doesn't exist");
    EXPECT_EQ(vb::StandardErrorText(340, "-1"), "Control array element '-1' doesn't exist");
}

TEST_F(ControlArrays, LoadedPictureBoxTakesTheSurfaceSettings) {
    ArrayForm f;
    rt::Load(f.pic, 3);
    rt::PictureBox& p = f.pic(3);
    // 1515 twips at 15 to the pixel are 101 pixels; less 2 on each side, 97 remain.
    EXPECT_EQ(p.PixelWidth(), 97);
    // The width is right minus left, 32767 - (-32768) = 65535; the height is bottom minus top,
    // -32768 - 32767 = -65535.
    EXPECT_DOUBLE_EQ(p.ScaleWidth(), 65535);
    EXPECT_DOUBLE_EQ(p.ScaleHeight(), -65535);
    EXPECT_EQ(p.BackColor(), rt::vbBlack);
    EXPECT_EQ(p.Tag(), "icon");
    p.Line(-32768, 0, 32767, 0, rt::vbRed);
    EXPECT_EQ(p.Point(0, 0), rt::vbRed);
    EXPECT_EQ(f.pic(0).Point(0, 0), rt::vbBlack); // the copy has its own pixels
}

TEST_F(ControlArrays, UnloadingTheFormRemovesRunTimeElements) {
    ArrayForm f;
    rt::Load(f.cmdDo, 7);
    f.Unload();
    EXPECT_FALSE(f.cmdDo.Exists(7)); // reloads the form: the design elements only
    EXPECT_EQ(f.cmdDo.Count(), 3);
    EXPECT_FALSE(f.cmdDo(100).Visible());
}

TEST_F(ControlArrays, MenuArrayElementsStayTogetherAtTheArraysPlace) {
    ArrayForm f;
    // Element 2 is loaded before element 1, so the order expected below can only come from the
    // indices, not from the order of loading.
    rt::Load(f.mnuRecent, 2);
    rt::Load(f.mnuRecent, 1);
    f.mnuRecent(1).SetCaption("recent 1");
    std::vector<std::string> items;
    for (rt::Menu* m : f.MenuItems(&f.mnuFile)) items.push_back(m->Caption());
    // The third entry is element 2, which still has the caption copied from element 0. The copies
    // also took over the parent menu, or they would not be listed under mnuFile.
    EXPECT_EQ(items, (std::vector<std::string>{"recent 0", "recent 1", "recent 0", "&Ende"}));
}

TEST_F(ControlArrays, TimerArrayElementsFireWithTheirIndex) {
    ArrayForm f;
    rt::Load(f.tmr, 4);
    // 150 ms lies between one and two intervals of 100, so each timer fires once. Timer 4 was
    // given no interval here and runs on the one copied from timer 0.
    harness.RunFor(150);
    EXPECT_EQ(f.log, (Log{"tmr_Timer 0", "tmr_Timer 4"}));
}

// Turns each notification into a line of text, so a test can compare the whole sequence and an
// unexpected extra call fails it.
struct Recorder : rt::RuntimeObserver {
    Log log;
    void FormLoaded(rt::Form& f) override { log.push_back("FormLoaded " + f.Name()); }
    void FormUnloaded(rt::Form& f) override { log.push_back("FormUnloaded " + f.Name()); }
    void ControlCreated(rt::Control& c) override { log.push_back("Created " + c.Name() + std::to_string(c.Index())); }
    void ControlDestroyed(rt::Control& c) override { log.push_back("Destroyed " + c.Name() + std::to_string(c.Index())); }
    void PropertyChanged(rt::Object& o, rt::Prop p) override {
        // The index is left out here, so a change to cmdDo(9) reads "Changed cmdDo" although its
        // creation reads "Created cmdDo9".
        log.push_back("Changed " + o.Name() + (p == rt::Prop::Caption ? " Caption" : " other"));
    }
    void MenuChanged(rt::Form& f) override { log.push_back("MenuChanged " + f.Name()); }
    void CanvasChanged(rt::Object& o) override { log.push_back("CanvasChanged " + o.Name()); }
};

TEST_F(ControlArrays, ObserverSeesTheLoadedFormAndRunTimeChangesOnly) {
    Recorder r;
    rt::SetObserver(&r);
    ArrayForm f;
    f.Load();
    EXPECT_EQ(r.log, (Log{"FormLoaded frmArrays"})); // nothing of the design pass
    r.log.clear();
    // Copying the properties of element 0 is not reported one by one: a single Created stands for
    // the finished element.
    rt::Load(f.cmdDo, 9);
    f.cmdDo(9).SetCaption("nine");
    // A menu element is announced as a change of the form's menu, not as a created control.
    rt::Load(f.mnuRecent, 1);
    rt::Unload(f.cmdDo, 9);
    // mnuRecent(1) is still loaded at this point; its removal is covered by FormUnloaded and gets
    // no line of its own.
    f.Unload();
    EXPECT_EQ(r.log, (Log{"Created cmdDo9", "Changed cmdDo Caption", "MenuChanged frmArrays", "Destroyed cmdDo9",
                          "FormUnloaded frmArrays"}));
    rt::SetObserver(nullptr);
}

TEST_F(ControlArrays, DrawingTellsTheObserverOnceUntilThePixelsAreRead) {
    ArrayForm f;
    f.Load();
    Recorder r;
    // Set after the load, so that the log holds nothing but the drawing.
    rt::SetObserver(&r);
    rt::PictureBox& p = f.pic(0);
    p.SetAutoRedraw(false);
    p.Line(-32768, 0, 32767, 0, rt::vbRed);
    p.PSet(0, 100, rt::vbGreen);
    // Two drawing calls give one notification. This has to be checked before ScreenImage is
    // called, since reading the pixels makes the next drawing report again, as Cls does below.
    EXPECT_EQ(r.log, (Log{"CanvasChanged pic"}));
    // Row 48 is the middle of 97 rows counted from 0, where the red line at y = 0 runs across the
    // full width.
    EXPECT_EQ(gfx::FromPixel(p.ScreenImage().At(48, 48)), rt::vbRed); // what the front-end shows
    p.Cls();
    EXPECT_EQ(r.log, (Log{"CanvasChanged pic", "CanvasChanged pic"}));
    // f is declared before r and so outlives it; with the observer still set, a notification
    // during its destruction would reach a dead object.
    rt::SetObserver(nullptr);
}

} // namespace
