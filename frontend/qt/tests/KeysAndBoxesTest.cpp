// Keys and text boxes as a desktop user meets them through real Qt events: a form that
// previews its keys sees them while a button has the focus, a held key repeats its key-down
// only, Ctrl+A selects a box's text, a box whose Change writes its value back keeps the caret
// where the user types, and a modal form's button may open a modeless window that takes input.
#include "FrontEndTest.h"

#include <functional>

#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace qtfetest {
namespace {

class KeysForm : public rt::Form {
public:
    KeysForm() : Form("frmKeysQt") {
        cmd.KeyDown = [this](int& k, int) { log.push_back("cmd_KeyDown " + std::to_string(k)); };
        chk.KeyDown = [this](int& k, int) {
            log.push_back("chk_KeyDown " + std::to_string(k));
            if (k == rt::vbKeySpace && chkUsesSpace) k = 0;
        };
        chk.Click = [this] { log.push_back("chk_Click"); };
        txt.Change = [this] {
            const std::string& t = txt.Text();
            if (!t.empty() && t.find_first_not_of("0123456789") == std::string::npos && t.size() < 6) bar.SetValue(std::stoi(t) % 2001);
        };
        bar.Change = [this] { txt.SetText(std::to_string(bar.Value())); };
    }
    rt::CommandButton cmd{*this, "cmd"};
    rt::CheckBox chk{*this, "chk"};
    rt::TextBox txt{*this, "txt"};
    rt::TextBox memo{*this, "memo"};
    rt::HScrollBar bar{*this, "bar"};
    Log log;
    bool chkUsesSpace = false;

    void Form_KeyDown(int& KeyCode, int) override { log.push_back("Form_KeyDown " + std::to_string(KeyCode)); }
    void Form_KeyUp(int& KeyCode, int) override { log.push_back("Form_KeyUp " + std::to_string(KeyCode)); }

protected:
    void Design() override {
        Move(0, 0, 6000, 4000);
        cmd.Move(120, 120, 1200, 420);
        chk.Move(1440, 120, 1500, 300);
        chk.SetStyle(rt::vbButtonGraphical);
        txt.Move(120, 720, 2400, 330);
        memo.Move(120, 1200, 2400, 900);
        memo.SetMultiLine(true);
        memo.SetText("one\r\ntwo");
        bar.Move(120, 2400, 3000, 255);
        bar.SetMax(2000);
        txt.SetText("0");
    }
};

void Press(QWidget* w, int key, Qt::KeyboardModifiers mods, const QString& text, bool repeat) {
    QKeyEvent e(QEvent::KeyPress, key, mods, text, repeat);
    QApplication::sendEvent(w, &e);
}
void Release(QWidget* w, int key, Qt::KeyboardModifiers mods, const QString& text) {
    QKeyEvent e(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &e);
}

class KeysAndBoxes : public FrontEndTest {
protected:
    // The form shown, previewing its keys, with its button focused: the button's widget.
    QWidget* FocusedButtonOf(KeysForm& f) {
        ShowForm(f);
        f.SetKeyPreview(true);
        EXPECT_TRUE(rt::input::Focus(f.cmd));
        return WidgetOf(f.cmd);
    }
    // The form's click brings up a message box, in which F5 is let go before it is closed.
    void ClickBringsUpABoxWhereF5IsLetGo(KeysForm& f) {
        f.cmd.Click = [&f] {
            f.log.push_back("cmd_Click");
            rt::MsgBox("Weiter?");
            f.log.push_back("cmd_Click done");
        };
        frontEnd->dialogs().SetShowHook([](QWidget* d) {
            Release(d, Qt::Key_F5, {}, {});
            static_cast<QDialog*>(d)->accept();
        });
    }
};

// A held F3 on the focused button: three key-downs (two of them the system's repeats), one
// key-up. With the preview the form hears them first; without it only the button does.
TEST_F(KeysAndBoxes, AFormThatPreviewsItsKeysHearsThemWhileAButtonHasTheFocus) {
    struct Case {
        bool preview;
        Log log;
    };
    const Case cases[] = {
        {true,
         {"Form_KeyDown 114", "cmd_KeyDown 114", "Form_KeyDown 114", "cmd_KeyDown 114", "Form_KeyDown 114",
          "cmd_KeyDown 114", "Form_KeyUp 114"}},
        {false, {"cmd_KeyDown 114", "cmd_KeyDown 114", "cmd_KeyDown 114"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preview);
        auto& f = Make<KeysForm>();
        ShowForm(f);
        f.SetKeyPreview(c.preview);
        QWidget* button = WidgetOf(f.cmd);
        Click(button, QPoint(5, 5));
        ASSERT_EQ(f.ActiveControl(), &f.cmd);
        f.log.clear();
        Press(button, Qt::Key_F3, {}, {}, false);
        Press(button, Qt::Key_F3, {}, {}, true);
        Press(button, Qt::Key_F3, {}, {}, true);
        QKeyEvent repeatUp(QEvent::KeyRelease, Qt::Key_F3, {}, {}, true); // the repeat's release
        QApplication::sendEvent(button, &repeatUp);
        Release(button, Qt::Key_F3, {}, {});
        EXPECT_EQ(f.log, c.log);
    }
}

// A key whose press went to a dialog (and closed it) reaches the form below only as the
// repeats of the still-held key and its release: neither is a key of the form's. A key pressed
// in the form is the form's again, also when it was let go in a dialog before.
TEST_F(KeysAndBoxes, TheRepeatsAndReleaseOfAKeyPressedInADialogAreNotTheFormsKeys) {
    auto& f = Make<KeysForm>();
    QWidget* button = FocusedButtonOf(f);
    frontEnd->dialogs().SetShowHook([](QWidget* d) {
        auto* box = qobject_cast<QMessageBox*>(d);
        ASSERT_TRUE(box != nullptr);
        Press(box, Qt::Key_Return, {}, QStringLiteral("\r"), false); // the press answers the box
    });
    f.log.clear();
    EXPECT_EQ(rt::MsgBox("Weiter?"), rt::vbOK);
    Press(button, Qt::Key_Return, {}, QStringLiteral("\r"), true);
    // The window system's repeat pairs carry one time; Qt may miss that one is a repeat.
    const auto mitZeit = [button](QEvent::Type type, unsigned long zeit) {
        QKeyEvent e(type, Qt::Key_Return, {}, QStringLiteral("\r"));
        e.setTimestamp(zeit);
        QApplication::sendEvent(button, &e);
    };
    mitZeit(QEvent::KeyRelease, 4000);
    mitZeit(QEvent::KeyPress, 4000);
    mitZeit(QEvent::KeyRelease, 4030);
    EXPECT_EQ(f.log, Log{}) << "the dialog's Return goes on in the form as nothing";
    mitZeit(QEvent::KeyPress, 5000);
    mitZeit(QEvent::KeyRelease, 5090);
    EXPECT_EQ(f.log, (Log{"Form_KeyDown 13", "cmd_KeyDown 13", "Form_KeyUp 13"})) << "a Return of the form's own";
    f.log.clear();

    frontEnd->dialogs().SetShowHook([](QWidget* d) {
        Release(d, Qt::Key_F3, {}, {}); // let go in the dialog
        static_cast<QDialog*>(d)->accept();
    });
    Press(button, Qt::Key_F3, {}, {}, false);
    rt::MsgBox("Weiter?");
    Press(button, Qt::Key_F3, {}, {}, true);
    Press(button, Qt::Key_F3, {}, {}, false);
    Release(button, Qt::Key_F3, {}, {});
    EXPECT_EQ(f.log, (Log{"Form_KeyDown 114", "cmd_KeyDown 114", "Form_KeyUp 114", "Form_KeyDown 114", "cmd_KeyDown 114",
                          "Form_KeyUp 114"}))
        << "the release in the dialog reaches the form late; a repeat after it is no key of the form's; a new press is";
}

// Ctrl held for a shortcut that opens a dialog and let go there: the form hears the release
// before its next key, or every later key would go on as a Ctrl command.
TEST_F(KeysAndBoxes, AKeyPressedInTheFormAndLetGoInADialogIsReleasedBeforeTheFormsNextKey) {
    auto& f = Make<KeysForm>();
    QWidget* button = FocusedButtonOf(f);
    frontEnd->dialogs().SetShowHook([](QWidget* d) {
        Release(d, Qt::Key_Control, {}, {});
        static_cast<QDialog*>(d)->accept();
    });
    f.log.clear();
    Press(button, Qt::Key_Control, Qt::ControlModifier, {}, false);
    rt::MsgBox("Speichern?");
    EXPECT_EQ(f.log, (Log{"Form_KeyDown 17", "cmd_KeyDown 17"}));
    Press(button, Qt::Key_A, {}, QStringLiteral("a"), false);
    Release(button, Qt::Key_A, {}, QStringLiteral("a"));
    EXPECT_EQ(f.log, (Log{"Form_KeyDown 17", "cmd_KeyDown 17", "Form_KeyUp 17", "Form_KeyDown 65", "cmd_KeyDown 65",
                          "Form_KeyUp 65"}));
    // Released once: a later key hears nothing more of it.
    f.log.clear();
    Press(button, Qt::Key_B, {}, QStringLiteral("b"), false);
    EXPECT_EQ(f.log, (Log{"Form_KeyDown 66", "cmd_KeyDown 66"}));
}

// A key held in a form while its input is held back comes up for that form: let go in a
// window the user cannot see yet (which took the keys as it came up), while a box stands in
// front (a modal form), or in a message box that the form's own click brought up (once that
// click's code is done). A key that plays a live figure while it is held must not stay down.
TEST_F(KeysAndBoxes, AKeyHeldWhileInputIsHeldBackStillComesUpForTheForm) {
    struct Other : rt::Form {
        Other() : Form("frmOtherQt") {}
        rt::CommandButton cmdOk{*this, "cmdOk"};
        void Design() override {
            Move(7000, 0, 3000, 2000);
            cmdOk.Move(120, 120, 1200, 420);
        }
    };
    struct Case {
        const char* what;
        // Lets F5 go while the input is held back.
        std::function<void(KeysForm&, QWidget* button)> letGo;
        Log log;
    };
    const Case cases[] = {
        {"in a window not yet on the screen",
         [&](KeysForm&, QWidget*) {
             auto& other = Make<Other>();
             other.Show();
             Release(WidgetOf(other.cmdOk), Qt::Key_F5, {}, {});
         },
         {"Form_KeyUp 116"}},
        {"while a modal form stands in front",
         [&](KeysForm&, QWidget* button) {
             auto& box = Make<Other>();
             harness.At(10, [&box, button] {
                 Release(button, Qt::Key_F5, {}, {});
                 box.Hide();
             });
             box.Show(rt::vbModal);
         },
         {"Form_KeyUp 116"}},
        {"in a message box the form's click brought up",
         [&](KeysForm& f, QWidget* button) {
             ClickBringsUpABoxWhereF5IsLetGo(f);
             Click(button, QPoint(5, 5));
         },
         {"cmd_Click", "cmd_Click done", "Form_KeyUp 116"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& f = Make<KeysForm>();
        QWidget* button = FocusedButtonOf(f);
        Press(button, Qt::Key_F5, {}, {}, false);
        ASSERT_EQ(f.log, (Log{"Form_KeyDown 116", "cmd_KeyDown 116"}));
        f.log.clear();
        c.letGo(f, button);
        EXPECT_EQ(f.log, c.log);
        // Up once: the next key starts afresh.
        f.log.clear();
        Press(button, Qt::Key_F6, {}, {}, false);
        EXPECT_EQ(f.log, (Log{"Form_KeyDown 117", "cmd_KeyDown 117"}));
        f.Hide();
    }
}

// The show's loop runs inside the click that started it, and keys and clicks come in while it
// runs: a key pressed meanwhile and let go in a box that a click brought up comes up once that
// click's code is done, while the loop goes on.
TEST_F(KeysAndBoxes, AKeyLetGoInABoxWhileTheShowRunsComesUpOnceTheBoxsClickIsDone) {
    auto& f = Make<KeysForm>();
    QWidget* button = FocusedButtonOf(f);
    ClickBringsUpABoxWhereF5IsLetGo(f);
    f.log.clear();
    binder().Input([&] {
        Press(button, Qt::Key_F5, {}, {}, false);
        Click(button, QPoint(5, 5));
        f.log.push_back("the show goes on");
    });
    EXPECT_EQ(f.log, (Log{"Form_KeyDown 116", "cmd_KeyDown 116", "cmd_Click", "cmd_Click done", "Form_KeyUp 116",
                          "the show goes on"}));
}

// The window system repeats a held key as a release and a press of one time stamp; Qt marks
// the pair as a repeat only when it has read both, and else hands on the release first. The
// key stays down all the same: its release waits for that press, and comes when the next input
// does not match or a moment has passed.
TEST_F(KeysAndBoxes, AHeldKeysRepeatThatQtTookForAReleaseKeepsItDown) {
    auto& f = Make<KeysForm>();
    QWidget* button = FocusedButtonOf(f);
    binder().SetEventStampsTrusted(true);
    harness.Clock().AdvanceMs(1000); // on the screen long enough for the keys below
    const auto key = [button](QEvent::Type type, int k, unsigned long stamp) {
        QKeyEvent e(type, k, {}, {});
        e.setTimestamp(stamp);
        QApplication::sendEvent(button, &e);
    };
    f.log.clear();
    key(QEvent::KeyPress, Qt::Key_F5, 10'000);
    key(QEvent::KeyRelease, Qt::Key_F5, 10'660); // a repeat pair, not marked
    key(QEvent::KeyPress, Qt::Key_F5, 10'660);
    EXPECT_EQ(f.log, (Log{"Form_KeyDown 116", "cmd_KeyDown 116", "Form_KeyDown 116", "cmd_KeyDown 116"}))
        << "held: the repeat's KeyDown, no KeyUp";
    key(QEvent::KeyRelease, Qt::Key_F5, 11'000); // let go
    key(QEvent::KeyPress, Qt::Key_F6, 11'200);   // the next key: the release comes first
    EXPECT_EQ(f.log, (Log{"Form_KeyDown 116", "cmd_KeyDown 116", "Form_KeyDown 116", "cmd_KeyDown 116", "Form_KeyUp 116",
                          "Form_KeyDown 117", "cmd_KeyDown 117"}));
    f.log.clear();
    key(QEvent::KeyRelease, Qt::Key_F6, 11'300); // nothing follows: it comes by itself
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.log.empty(); }));
    EXPECT_EQ(f.log, (Log{"Form_KeyUp 117"}));
}

// Space on a focused push-button check box clicks it when the key comes up, once however
// long it is held; a KeyDown handler that uses the key up leaves the release nothing to click.
TEST_F(KeysAndBoxes, SpaceOnAFocusedCheckBoxClicksOnReleaseUnlessItsKeyDownUsedTheKey) {
    struct Case {
        bool usesSpace;
        Log log;
    };
    const Case cases[] = {
        {false, {"chk_KeyDown 32", "chk_KeyDown 32", "chk_Click"}},
        {true, {"chk_KeyDown 32", "chk_KeyDown 32"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.usesSpace);
        auto& f = Make<KeysForm>();
        ShowForm(f);
        f.chkUsesSpace = c.usesSpace;
        QWidget* box = WidgetOf(f.chk);
        ASSERT_TRUE(rt::input::Focus(f.chk));
        f.log.clear();
        Press(box, Qt::Key_Space, {}, QStringLiteral(" "), false);
        Press(box, Qt::Key_Space, {}, QStringLiteral(" "), true);
        Release(box, Qt::Key_Space, {}, QStringLiteral(" "));
        EXPECT_EQ(f.log, c.log);
    }
}

// Ctrl+A selects the whole text in the model and on screen; typing then replaces it.
TEST_F(KeysAndBoxes, CtrlASelectsTheWholeTextOfALineAndOfAMemo) {
    auto& f = Make<KeysForm>();
    ShowForm(f);
    f.txt.SetText("100");
    auto* line = qobject_cast<QLineEdit*>(WidgetOf(f.txt));
    auto* memo = qobject_cast<QPlainTextEdit*>(WidgetOf(f.memo));
    ASSERT_TRUE(line != nullptr && memo != nullptr);
    Click(line, QPoint(60, 4)); // the caret behind the text
    ASSERT_EQ(f.ActiveControl(), &f.txt);
    Key(line, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    EXPECT_EQ(f.txt.SelStart(), 0);
    EXPECT_EQ(f.txt.SelLength(), 3);
    EXPECT_EQ(line->selectedText(), QStringLiteral("100"));
    for (QString s : {"2", "0", "0", "0"}) Key(line, s.at(0).unicode(), {}, s);
    EXPECT_EQ(f.txt.Text(), "2000");
    EXPECT_EQ(line->text(), QStringLiteral("2000"));

    ASSERT_TRUE(rt::input::Focus(f.memo));
    Key(memo, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    EXPECT_EQ(f.memo.SelLength(), 8);
    EXPECT_EQ(memo->textCursor().selectedText(), QStringLiteral("one\u2029two"));
}

// The box shows "0"; the user clicks behind it and types 9 and 0. The Change writes "9"
// back through the slider; the caret stays behind it, so the text becomes 90, not 09.
TEST_F(KeysAndBoxes, TypingIntoABoxThatWritesItsValueBackKeepsTheCaret) {
    auto& f = Make<KeysForm>();
    ShowForm(f);
    auto* line = qobject_cast<QLineEdit*>(WidgetOf(f.txt));
    ASSERT_TRUE(line != nullptr);
    Click(line, QPoint(60, 4));
    ASSERT_EQ(f.txt.SelStart(), 1);
    for (QString s : {"9", "0"}) Key(line, s.at(0).unicode(), {}, s);
    EXPECT_EQ(f.txt.Text(), "90");
    EXPECT_EQ(f.bar.Value(), 90);
    EXPECT_EQ(line->text(), QStringLiteral("90"));
    EXPECT_EQ(line->cursorPosition(), 2);
}

// A modal tool's button opens a modeless window: it appears and takes clicks while the tool
// is up; the window behind the tool stays blocked.
TEST_F(KeysAndBoxes, AModalFormsButtonOpensAModelessWindowThatTakesInput) {
    struct Viewer : rt::Form {
        Viewer() : Form("frmViewerQt") { cmdOk.Click = [this] { ++clicks; }; }
        rt::CommandButton cmdOk{*this, "cmdOk"};
        int clicks = 0;
        void Design() override { cmdOk.Move(120, 120, 1200, 420); }
    };
    struct Tool : rt::Form {
        Tool() : Form("frmToolQt") {
            cmdOpen.Click = [this] { viewer->Show(); };
            cmdClose.Click = [this] { Hide(); };
        }
        rt::CommandButton cmdOpen{*this, "cmdOpen"};
        rt::CommandButton cmdClose{*this, "cmdClose"};
        Viewer* viewer = nullptr;
        void Design() override {
            cmdOpen.Move(120, 120, 1200, 420);
            cmdClose.Move(120, 720, 1200, 420);
        }
    };
    auto& owner = Make<Viewer>();
    ShowForm(owner);
    auto& viewer = Make<Viewer>();
    auto& tool = Make<Tool>();
    tool.viewer = &viewer;
    tool.Load();
    viewer.Load();
    bool viewerShown = false;
    harness.At(10, [&] {
        QTest::mouseClick(WidgetOf(tool.cmdOpen), Qt::LeftButton);
        viewerShown = WindowOf(viewer) && WindowOf(viewer)->isVisible();
        // The user clicks what the screen shows.
        if (viewerShown) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(WindowOf(viewer)));
        }
        QTest::mouseClick(WidgetOf(viewer.cmdOk), Qt::LeftButton);
        QTest::mouseClick(WidgetOf(owner.cmdOk), Qt::LeftButton);
        QTest::mouseClick(WidgetOf(tool.cmdClose), Qt::LeftButton);
    });
    tool.Show(rt::vbModal);
    EXPECT_TRUE(viewerShown);
    EXPECT_EQ(viewer.clicks, 1);
    EXPECT_EQ(owner.clicks, 0) << "the window behind the modal tool stays blocked";
    EXPECT_FALSE(tool.Visible());
}

} // namespace
} // namespace qtfetest

namespace qtfetest {
namespace {

// A window that takes the focus for a moment, as the progress window of a long job does.
class ProgressForm : public rt::Form {
public:
    ProgressForm() : Form("frmProgressQt") {}
    Log log;
    void Form_KeyDown(int& KeyCode, int) override { log.push_back("Form_KeyDown " + std::to_string(KeyCode)); }
};

// The window system goes on sending keys to the window that had the focus when it was hidden,
// until the user clicks another: they are the keys of the active window the user sees, not
// lost in a window nobody can see.
TEST_F(KeysAndBoxes, KeysTheWindowSystemStillSendsToAHiddenWindowGoToTheActiveOne) {
    auto& main = Make<KeysForm>();
    auto& progress = Make<ProgressForm>();
    FocusedButtonOf(main);
    ShowForm(progress);
    progress.SetFocus();
    progress.Hide();
    ASSERT_EQ(rt::Screen.ActiveForm(), &main);
    main.log.clear();
    Key(WindowOf(progress), Qt::Key_Right, Qt::NoModifier, {});
    EXPECT_EQ(main.log, (Log{"Form_KeyDown 39", "cmd_KeyDown 39", "Form_KeyUp 39"}));
    EXPECT_EQ(progress.log, Log{});
}

} // namespace
} // namespace qtfetest
