// Loading on first reference, design pass, Show/Hide/Unload events, modal displays.
#include "TestForms.h"

#include "platform/forms/App.h"

#include "platform/vb/VbError.h"

using formstest::Log;
using formstest::LoggingForm;

namespace {

// Keeps its own trace in the inherited log: the handlers set in the constructor and the Design and
// Form_Load overrides append entries in call order, so a test can compare a whole sequence at
// once. The handlers are in place before any design pass runs, so a Click or Change raised by
// Design would appear between "Design" and "Load" and break those comparisons.
class MainForm : public LoggingForm {
public:
    // The body runs after chk and txt below are constructed, so their handlers can be assigned
    // here. Assigning a handler is no reference that loads the form: a freshly built MainForm is
    // still unloaded and its log is empty.
    MainForm() : LoggingForm("frmMain") {
        chk.Click = [this] { log.push_back("chk_Click " + std::to_string(chk.Value())); };
        txt.Change = [this] { log.push_back("txt_Change"); };
    }
    rt::CheckBox chk{*this, "chk"};
    rt::TextBox txt{*this, "txt"};

protected:
    void Design() override {
        log.push_back("Design");
        SetCaption("Main");
        SetBorderStyle(rt::vbBSNone);
        Move(0, 0, 6000, 3000);
        chk.SetCaption("Check");
        chk.SetValue(rt::vbChecked); // design time: no Click
        txt.SetText("design");       // design time: no Change
    }
    void Form_Load() override {
        // The base handler writes the "Load" entry that the expected sequences contain, so an
        // override that wants it must call it.
        LoggingForm::Form_Load();
        ++counter;
    }
};

using FormLifecycle = rt::FormsTest;

TEST_F(FormLifecycle, AWindowWithoutACaptionOfItsOwnShowsTheProgramsTitle) {
    // Sets no caption in a design pass, so Caption() starts out as the internal name.
    class Bare : public rt::Form {
    public:
        Bare() : Form("frmBare") {}
    } bare;
    rt::App.SetTitle("Programm");
    // Each pair is the caption set and the title expected. An empty or blank caption, or one equal
    // to the internal name, falls back to the program's title; "frmBare 2" merely begins with that
    // name and is kept.
    const std::pair<std::string, std::string> cases[] = {
        {"frmBare", "Programm"}, // the design gave none: the internal name
        {"", "Programm"},        {"   ", "Programm"},
        {"Optionen", "Optionen"}, {"frmBare 2", "frmBare 2"},
    };
    // Caption() gives back the stored text, and the fallback applies to WindowTitle() alone. This
    // has to come before the loop, which overwrites the caption.
    EXPECT_EQ(bare.Caption(), "frmBare");
    for (const auto& [caption, title] : cases) {
        bare.SetCaption(caption);
        EXPECT_EQ(bare.WindowTitle(), title) << caption;
    }
}

TEST_F(FormLifecycle, FirstControlReferenceLoadsTheFormAfterItsDesignPass) {
    MainForm f;
    f.counter = 5; // a plain member of the form: no load
    EXPECT_FALSE(f.IsLoaded());
    EXPECT_EQ(f.chk.Value(), rt::vbChecked);
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_EQ(f.log, (Log{"Initialize", "Design", "Load"}));
    // The 5 assigned before the load survives it, and Form_Load adds one: 5 + 1 = 6.
    EXPECT_EQ(f.counter, 6);
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(rt::Forms(), (std::vector<rt::Form*>{&f}));
}

TEST_F(FormLifecycle, UnloadReturnsControlsToDesignButKeepsFormVariables) {
    MainForm f;
    // This reference already loads the form, so the counter stands at 1 before the unload below.
    f.txt.SetText("typed");
    f.chk.SetValue(rt::vbUnchecked);
    ASSERT_TRUE(f.Unload());
    EXPECT_FALSE(f.IsLoaded());
    // Cleared after the unload, so what is logged from here on comes from the reload alone.
    f.log.clear();
    EXPECT_EQ(f.txt.Text(), "design"); // reloads: the design pass runs again
    EXPECT_EQ(f.chk.Value(), rt::vbChecked);
    EXPECT_EQ(f.log, (Log{"Design", "Load"})); // Initialize only once per instance
    // One load came from the first SetText and one from reading Text() after the unload; the count
    // was not reset in between.
    EXPECT_EQ(f.counter, 2);
}

TEST_F(FormLifecycle, QueryUnloadOrUnloadCanCancel) {
    struct Case {
        int queryCancel, unloadCancel;
        bool unloaded;
        Log log;
    };
    // The second row stops at QueryUnload, so the Unload event is not raised at all; in the third
    // both events run and the later one cancels. The 1 after QueryUnload marks an unload asked for
    // by code, where the close box reports 0.
    const Case cases[] = {
        {0, 0, true, {"QueryUnload 1", "Unload"}},
        {1, 0, false, {"QueryUnload 1"}},
        {0, 1, false, {"QueryUnload 1", "Unload"}},
    };
    for (const Case& c : cases) {
        // A fresh form for each row, because a cancelled unload leaves the form loaded.
        MainForm f;
        f.Load();
        f.log.clear();
        f.queryCancel = c.queryCancel;
        f.unloadCancel = c.unloadCancel;
        EXPECT_EQ(f.Unload(), c.unloaded);
        EXPECT_EQ(f.IsLoaded(), !c.unloaded);
        EXPECT_EQ(f.log, c.log);
    }
}

TEST_F(FormLifecycle, UnloadingAnUnloadedFormDoesNothing) {
    MainForm f;
    // With nothing to unload the answer is still true, and the empty log shows that not even
    // Initialize was raised.
    EXPECT_TRUE(f.Unload());
    EXPECT_FALSE(f.IsLoaded());
    EXPECT_TRUE(f.log.empty());
}

TEST_F(FormLifecycle, WindowHandlesAreUniqueAndNewAfterReload) {
    MainForm a, b;
    auto ha = a.hWnd(), hb = b.hWnd();
    EXPECT_NE(ha, 0);
    EXPECT_NE(ha, hb);
    EXPECT_NE(a.chk.hWnd(), ha);
    a.Unload();
    // A handle kept from before an unload no longer names the form, so code must ask for it again
    // after a reload.
    EXPECT_NE(a.hWnd(), ha);
}

TEST_F(FormLifecycle, FormsListsLoadedFormsInLoadOrder) {
    MainForm a, b;
    // Loaded against the order of declaration, so the list can match only if it follows loading
    // and not construction.
    b.Load();
    a.Load();
    EXPECT_EQ(rt::Forms(), (std::vector<rt::Form*>{&b, &a}));
    b.Unload();
    EXPECT_EQ(rt::Forms(), (std::vector<rt::Form*>{&a}));
}

TEST_F(FormLifecycle, ShowRaisesResizeActivatePaintHideDeactivates) {
    MainForm f;
    f.Show();
    EXPECT_EQ(f.log, (Log{"Initialize", "Design", "Load", "Resize", "Activate", "Paint"}));
    EXPECT_EQ(rt::Screen.ActiveForm(), &f);
    EXPECT_EQ(f.ActiveControl(), &f.chk); // the first control in tab order has the focus
    f.log.clear();
    f.Show(); // already shown and active
    EXPECT_TRUE(f.log.empty());
    f.Hide();
    // Hiding raises neither QueryUnload nor Unload, and the form stays loaded.
    EXPECT_EQ(f.log, (Log{"Deactivate"}));
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_EQ(rt::Screen.ActiveForm(), nullptr);
}

TEST_F(FormLifecycle, ResizeNestsWhenItsHandlerSetsTheWidth) {
    struct ResizeForm : LoggingForm {
        ResizeForm() : LoggingForm("frmResize") {}
        // Raised on entry and lowered on exit, so a 2 in the log means the handler ran inside
        // another call of itself.
        int depth = 0;
        void Design() override {
            SetBorderStyle(rt::vbBSNone);
            Move(0, 0, 3000, 1500);
        }
        // The entry is written before the width is set, so the outer call is logged ahead of the
        // nested one. With 3000, "1:3000/3000" is logged, then SetWidth(4500) calls the handler
        // again; that call logs "2:4500/4500", finds 4500 < 4500 false and ends the recursion.
        void Form_Resize() override {
            ++depth;
            log.push_back(std::to_string(depth) + ":" + std::to_string(static_cast<int>(Width())) + "/" +
                          std::to_string(static_cast<int>(ScaleWidth())));
            if (Width() < 4500) SetWidth(4500);
            --depth;
        }
    } f;
    // Loading first lets the clear drop the Initialize and Load entries, so the next comparison
    // starts with the Resize caused by Show.
    f.Load();
    f.log.clear();
    f.Show();
    // The nested Resize sees the new size; the client area follows the window.
    EXPECT_EQ(f.log, (Log{"1:3000/3000", "2:4500/4500", "Activate", "Paint"}));
    f.log.clear();
    ASSERT_TRUE(rt::input::ResizeForm(f, 3600, 1500));
    EXPECT_EQ(f.log, (Log{"1:3600/3600", "2:4500/4500"}));
    f.log.clear();
    f.SetWindowState(rt::vbMinimized); // a state change resizes too
    // A single entry means the handler did not go on to SetWidth, which raises an error in this
    // state, as the next line shows.
    EXPECT_EQ(f.log.size(), 1u);
    EXPECT_THROW(f.SetWidth(100), vb::VbError); // 384 while minimised
}

// The normal rectangle set in any state, as the system's placement does: moved at once when
// normal, kept for the restore otherwise, without error 384 and without a Resize now.
TEST_F(FormLifecycle, TheNormalPlaceIsSetInAnyStateAndTakenOnRestore) {
    struct Sized : LoggingForm {
        Sized() : LoggingForm("frmSized") {}
        void Design() override { Move(0, 0, 3000, 1500); }
        void Form_Resize() override { log.push_back("Resize " + std::to_string(static_cast<int>(Width()))); }
    } f;
    // Differs from the design rectangle in all four values, so a value left over from Design
    // cannot pass for a new one.
    const rt::Form::Rect ziel{600, 900, 4200, 2400};
    for (const int state : {rt::vbNormal, rt::vbMinimized, rt::vbMaximized}) {
        SCOPED_TRACE(state);
        // Unloading makes the next Show run Design again, so each round starts from 3000 x 1500.
        // In the first round the form is not loaded yet and this does nothing.
        f.Unload();
        f.Show();
        f.SetWindowState(state);
        f.log.clear();
        f.SetNormalBounds(ziel);
        EXPECT_EQ(f.WindowState(), state);
        const rt::Form::Rect r = f.NormalBounds();
        EXPECT_EQ(r.left, 600);
        EXPECT_EQ(r.top, 900);
        EXPECT_EQ(r.width, 4200);
        EXPECT_EQ(r.height, 2400);
        EXPECT_EQ(f.log, state == rt::vbNormal ? Log{"Resize 4200"} : Log{});
        f.SetWindowState(rt::vbNormal);
        EXPECT_EQ(f.Left(), 600);
        EXPECT_EQ(f.Width(), 4200);
        // In the normal round this is still the entry made by SetNormalBounds; in the other two it
        // comes from the restore just above.
        EXPECT_EQ(f.log.back(), "Resize 4200");
    }
    f.Unload();
}

// Ends its own modal display: the timer fires after 300 ms and hides the form, which lets Show
// return. Tests can script events for earlier moments, such as 50 ms, and know that the dialog is
// still up.
class Dialog : public LoggingForm {
public:
    Dialog() : LoggingForm("frmDialog") {
        tmrClose.OnTimer = [this] {
            log.push_back("tick");
            Hide();
        };
    }
    rt::Timer tmrClose{*this, "tmrClose"};
    void Design() override { tmrClose.SetInterval(300); }
};

TEST_F(FormLifecycle, ModalDisplayEndsWhenATimerHidesTheForm) {
    struct Owner : LoggingForm {
        Owner() : LoggingForm("frmOwner") {
            tmrCount.OnTimer = [this] { ++counter; };
        }
        rt::Timer tmrCount{*this, "tmrCount"};
        // At 100 ms the owner's timer is due at 100 and 200 before the dialog closes at 300, hence
        // the lower bound of 2 below.
        void Design() override { tmrCount.SetInterval(100); }
    } owner;
    Dialog dlg;
    owner.Show();
    const double start = harness.NowMs();
    dlg.Show(rt::vbModal);
    // Show returned: the dialog hid itself from its timer; it stays loaded.
    EXPECT_GE(harness.NowMs() - start, 300);
    EXPECT_TRUE(dlg.IsLoaded());
    EXPECT_FALSE(dlg.Visible());
    EXPECT_FALSE(dlg.IsModal());
    EXPECT_EQ(std::count(dlg.log.begin(), dlg.log.end(), "tick"), 1);
    EXPECT_GE(owner.counter, 2); // other forms' timers ran inside the modal loop
    EXPECT_EQ(rt::Screen.ActiveForm(), &owner);
}

TEST_F(FormLifecycle, ModalDisplayThatNothingCanEndFailsTheTest) {
    MainForm f;
    try {
        // MainForm has no timer and the test scripts no event, so nothing could ever hide the
        // form. Instead of hanging, the wait throws Stalled, whose text names the form.
        f.Show(rt::vbModal);
        FAIL() << "Show returned";
    } catch (const rt::Stalled& e) {
        EXPECT_NE(std::string(e.what()).find("frmMain"), std::string::npos) << e.what();
    }
}

TEST_F(FormLifecycle, ModalShowRulesRaiseTheLanguagesErrors) {
    MainForm shown, other;
    shown.Show();
    try {
        // A form that is already visible cannot be turned modal; it has to be hidden first.
        shown.Show(rt::vbModal);
        FAIL();
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Number(), 400);
    }
    Dialog dlg;
    int error = 0;
    // Runs at 50 ms, while the dialog is up until 300 ms. The error is caught inside the callback,
    // so it does not travel through the modal loop and the dialog can still close by its timer.
    harness.At(50, [&] {
        try {
            other.Show();
        } catch (const vb::VbError& e) {
            error = e.Number();
        }
    });
    dlg.Show(rt::vbModal);
    EXPECT_EQ(error, 401);
}

TEST_F(FormLifecycle, ReleaseTerminatesAndTheNextReferenceInitialisesAgain) {
    struct TermForm : LoggingForm {
        TermForm() : LoggingForm("frmTerm") {}
        void Form_Terminate() override { log.push_back("Terminate"); }
    } f;
    f.Load();
    // Goes further than Unload: after the two unload events the form is terminated, so the next
    // load starts with Initialize again, which a plain unload and reload does not do.
    rt::Release(f);
    EXPECT_FALSE(f.IsLoaded());
    f.Load();
    EXPECT_EQ(f.log, (Log{"Initialize", "Load", "QueryUnload 1", "Unload", "Terminate", "Initialize", "Load"}));
}

} // namespace
