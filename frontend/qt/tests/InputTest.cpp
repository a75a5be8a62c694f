// User input through Qt widgets reaches the model as the runtime's events, once, with the
// language's rules; model changes reach the widgets without coming back as input.
#include "FrontEndTest.h"

#include "frontend/qt/Keys.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

namespace qtfetest {
namespace {

class InputForm : public rt::Form {
public:
    InputForm() : Form("frmInput") {
        cmd.MouseDown = [this](int b, int, float, float) { log.push_back("MouseDown " + std::to_string(b)); };
        cmd.MouseUp = [this](int b, int, float, float) { log.push_back("MouseUp " + std::to_string(b)); };
        cmd.Click = [this] { log.push_back("Click"); };
        chk.Click = [this] { log.push_back("chk_Click " + std::to_string(chk.Value())); };
        txt.Change = [this] { log.push_back("Change " + txt.Text()); };
        pic.MouseDown = [this](int, int, float x, float y) { picAt = {x, y}; };
        lst.Click = [this] { log.push_back("lst_Click " + std::to_string(lst.ListIndex())); };
        lst.DblClick = [this] { log.push_back("lst_DblClick"); };
        lst.MouseUp = [this](int, int, float, float) { log.push_back("lst_MouseUp"); };
        hsb.Change = [this] { log.push_back("hsb_Change " + std::to_string(hsb.Value())); };
        hsb.GotFocus = [this] { focus.push_back("hsb_GotFocus"); };
        trk.OnChange = [this] { log.push_back("trk_Change " + std::to_string(trk.Position())); };
        trk.GotFocus = [this] { focus.push_back("trk_GotFocus"); };
        txt.LostFocus = [this] { focus.push_back("txt_LostFocus"); };
        cbo.Click = [this] { log.push_back("cbo_Click " + cbo.Text()); };
        mnuFile.Click = [this] { log.push_back("mnuFile_Click"); };
        mnuOpen.Click = [this] { log.push_back("mnuOpen_Click"); };
    }
    rt::CommandButton cmd{*this, "cmd"};
    rt::CheckBox chk{*this, "chk"};
    rt::TextBox txt{*this, "txt"};
    rt::PictureBox pic{*this, "pic"};
    rt::ListBox lst{*this, "lst"};
    rt::HScrollBar hsb{*this, "hsb"};
    rt::TrackBar trk{*this, "trk"};
    rt::ComboBox cbo{*this, "cbo"};
    rt::Menu mnuFile{*this, "mnuFile"};
    rt::Menu mnuOpen{*this, "mnuOpen"};
    Log log;
    Log focus;  // GotFocus and LostFocus
    std::pair<float, float> picAt{-1, -1};
    std::vector<std::pair<int, int>> keyDowns;
    std::vector<int> keyPresses;

    void Form_KeyDown(int& KeyCode, int Shift) override { keyDowns.emplace_back(KeyCode, Shift); }
    void Form_KeyPress(int& KeyAscii) override { keyPresses.push_back(KeyAscii); }

protected:
    void Design() override {
        Move(0, 0, 6000, 6000);
        cmd.Move(120, 120, 1200, 420);
        chk.Move(1440, 120, 1500, 300);
        txt.Move(120, 720, 2400, 330);
        // A 200 x 100 pixel client area whose y axis grows upwards.
        pic.Move(120, 1200, (200 + 4) * 15.0, (100 + 4) * 15.0);
        pic.Scale(0, 100, 200, 0);
        lst.Move(3000, 720, 1800, 1500);
        for (const char* s : {"a", "b", "c"}) lst.AddItem(s);
        hsb.Move(120, 3000, 3000, 255);
        hsb.SetMin(100); // reversed: Min at the left
        hsb.SetMax(0);
        hsb.SetValue(100);
        trk.Move(3000, 3600, 2400, 450);
        trk.SetMax(10);
        trk.SetPosition(4);
        cbo.Move(120, 3600, 1800, 330);
        cbo.SetStyle(rt::vbComboDropdownList);
        for (const char* s : {"one", "two"}) cbo.AddItem(s);
        mnuFile.SetCaption("&File");
        mnuOpen.SetParentMenu(mnuFile);
        mnuOpen.SetCaption("&Open");
    }
};

using Input = FrontEndTest;

TEST_F(Input, AClickOnTheButtonRaisesClickOnce) {
    auto& f = Make<InputForm>();
    ShowForm(f);
    QTest::mouseClick(WidgetOf(f.cmd), Qt::LeftButton);
    EXPECT_EQ(f.log, (Log{"MouseDown 1", "MouseUp 1", "Click"}));
    // Right button: mouse events, no Click.
    f.log.clear();
    QTest::mouseClick(WidgetOf(f.cmd), Qt::RightButton);
    EXPECT_EQ(f.log, (Log{"MouseDown 2", "MouseUp 2"}));
}

// A pop-up menu opened from a MouseDown takes the release: the next click elsewhere (in a
// window that handler opened, say) still clicks what it presses.
TEST_F(Input, AClickAfterAPressWhoseReleaseWentElsewhereClicksItsOwnControl) {
    auto& f = Make<InputForm>();
    ShowForm(f);
    for (Qt::MouseButton lost : {Qt::RightButton, Qt::LeftButton}) {
        f.log.clear();
        Mouse(WidgetOf(f.pic), QEvent::MouseButtonPress, QPoint(10, 10), lost);
        QTest::mouseClick(WidgetOf(f.cmd), Qt::LeftButton);
        EXPECT_EQ(f.log, (Log{"MouseDown 1", "MouseUp 1", "Click"})) << lost;
    }
    // A second button pressed while the first is held keeps the first press's capture.
    f.log.clear();
    QMouseEvent both(QEvent::MouseButtonPress, QPointF(5, 5), WidgetOf(f.cmd)->mapToGlobal(QPointF(5, 5)),
                     Qt::RightButton, Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
    Mouse(WidgetOf(f.pic), QEvent::MouseButtonPress, QPoint(10, 10));
    QApplication::sendEvent(WidgetOf(f.cmd), &both);
    Mouse(WidgetOf(f.cmd), QEvent::MouseButtonRelease, QPoint(5, 5), Qt::RightButton);
    EXPECT_EQ(f.log, (Log{"MouseDown 2"}));
}

// A window whose button lets events in as it loses the focus, as the start chooser's buttons do.
class LetsInForm : public rt::Form {
public:
    LetsInForm() : Form("frmLetsIn") {
        opt.LostFocus = [] { rt::DoEvents(); };
    }
    rt::CommandButton opt{*this, "opt"};

protected:
    void Design() override {
        Move(7000, 0, 3000, 2000);
        opt.Move(120, 120, 1200, 420);
    }
};

// A quick click on a window other than the active one: the window system has queued its press
// and release together, and the focus leaving the other window runs code that lets the release
// in while the press is still on its way. The click counts the first time.
TEST_F(Input, AQuickClickOnAnotherWindowCountsTheFirstTime) {
    auto& f = Make<InputForm>();
    auto& other = Make<LetsInForm>();
    ShowForm(f);
    ShowForm(other);
    ASSERT_TRUE(rt::input::Focus(other.opt));
    ASSERT_EQ(rt::Screen.ActiveForm(), &other);
    QWidget* button = WidgetOf(f.cmd);
    const QPoint at(5, 5);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QCoreApplication::postEvent(button, new QMouseEvent(type, at, button->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(f.log, (Log{"MouseDown 1", "MouseUp 1", "Click"}));
    EXPECT_EQ(rt::Screen.ActiveForm(), &f);
}

// Input for a window the user cannot see yet goes nowhere: not before the window system has
// exposed it and Qt has drawn it, and not when it was made (by the event's time stamp) before
// the window had been on the screen for the time a person needs to see it and aim at what it
// shows, however late the program reads it. A press held back takes its release along; a
// double click whose first click went nowhere is a first click. A window that Qt makes anew
// while the user sees it (new window flags) keeps its time; one shown again starts anew.
TEST_F(Input, InputForAWindowNotYetOnTheScreenGoesNowhere) {
    auto& f = Make<InputForm>();
    f.SetKeyPreview(true); // the form hears the keys its button gets
    // The window system's stamps (a clock of its own) at `base` when the runtime's clock read
    // `baseAt`; 0: no stamp.
    const std::uint64_t base = 5'000'000;
    std::int64_t baseAt = 0;
    const auto stampOf = [&](std::int64_t madeAtMs) {
        return madeAtMs == 0 ? std::uint64_t{0} : base + static_cast<std::uint64_t>(madeAtMs - baseAt);
    };
    const auto mouse = [&](QWidget* w, QEvent::Type type, QPoint at, std::int64_t madeAtMs) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        e.setTimestamp(stampOf(madeAtMs));
        QApplication::sendEvent(w, &e);
    };
    const auto clickAndKey = [&](std::int64_t madeAtMs) {
        QWidget* w = WidgetOf(f.cmd);
        mouse(w, QEvent::MouseButtonPress, QPoint(5, 5), madeAtMs);
        mouse(w, QEvent::MouseButtonRelease, QPoint(5, 5), madeAtMs == 0 ? 0 : madeAtMs + 15);
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent key(type, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            key.setTimestamp(stampOf(madeAtMs));
            QApplication::sendEvent(w, &key);
        }
    };
    const Log clicked{"MouseDown 1", "MouseUp 1", "Click"};
    const auto took = [&](bool expected) {
        const bool ok = f.log == (expected ? clicked : Log{}) && f.keyDowns.size() == (expected ? 1u : 0u);
        f.log.clear();
        f.keyDowns.clear();
        return ok;
    };
    win::VirtualClock& clock = harness.Clock();

    f.Show();
    qtfe::FormWindow* w = WindowOf(f);
    ASSERT_TRUE(w);
    clickAndKey(0);
    EXPECT_TRUE(took(false)) << "not exposed yet";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->onScreen(); }));
    clickAndKey(0);
    EXPECT_TRUE(took(true)) << "on the screen, drawn, and no time stamps to go by";

    // The window system's stamps tell when input was made.
    binder().SetEventStampsTrusted(true);
    baseAt = qtfe::ClockMs();
    mouse(w->client(), QEvent::MouseMove, QPoint(2, 2), baseAt); // read the moment it was made
    const std::int64_t since = w->onScreenSinceMs();
    clock.AdvanceMs(2000); // everything below is read late, as by a busy program
    const struct {
        std::int64_t madeAfterOnScreenMs;
        bool arrives;
    } cases[] = {{-50, false}, {80, false}, {210, false}, {300, false}, {480, false}, {520, true}, {1500, true}};
    for (const auto& c : cases) {
        clickAndKey(since + c.madeAfterOnScreenMs);
        EXPECT_TRUE(took(c.arrives)) << c.madeAfterOnScreenMs << " ms after";
    }
    // Pressed before the user could see the button, let go after: no click, no stray MouseUp.
    mouse(WidgetOf(f.cmd), QEvent::MouseButtonPress, QPoint(5, 5), since + 440);
    mouse(WidgetOf(f.cmd), QEvent::MouseButtonRelease, QPoint(5, 5), since + 560);
    EXPECT_EQ(f.log, Log{}) << "a release whose press went nowhere";
    // A hurried double click on a list: the first click went nowhere, the second is a click.
    auto* list = qobject_cast<QListWidget*>(WidgetOf(f.lst));
    ASSERT_TRUE(list != nullptr);
    const QPoint item = list->visualItemRect(list->item(1)).center();
    mouse(list->viewport(), QEvent::MouseButtonPress, item, since + 420);
    mouse(list->viewport(), QEvent::MouseButtonRelease, item, since + 435);
    mouse(list->viewport(), QEvent::MouseButtonDblClick, item, since + 520);
    mouse(list->viewport(), QEvent::MouseButtonRelease, item, since + 535);
    EXPECT_EQ(f.log, (Log{"lst_Click 1", "lst_MouseUp"}));
    f.log.clear();

    // Made anew while on the screen (new window flags): it was there all along.
    f.SetTopmost(true);
    ASSERT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->onScreen(); }));
    EXPECT_EQ(w->onScreenSinceMs(), since);
    clickAndKey(qtfe::ClockMs());
    EXPECT_TRUE(took(true)) << "a click the moment it came back";

    // Hidden and shown again: on the screen anew once exposed and drawn, counted from then.
    f.Hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->windowHandle()->isExposed(); }));
    EXPECT_FALSE(w->onScreen());
    f.Show();
    clickAndKey(0);
    EXPECT_TRUE(took(false)) << "not exposed again yet";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->onScreen(); }));
    const std::int64_t again = w->onScreenSinceMs();
    EXPECT_GT(again, since);
    clickAndKey(again + 100);
    EXPECT_TRUE(took(false)) << "made a moment after it came back";
    clickAndKey(0);
    EXPECT_TRUE(took(false)) << "no stamp: made when it came, a moment after";
    clock.AdvanceMs(600);
    clickAndKey(0);
    EXPECT_TRUE(took(true)) << "no stamp, long enough after";
}

// A wizard: two pages in one place, each a frame with its button where the other has its own.
class WizardForm : public rt::Form {
public:
    WizardForm() : Form("frmWizard") {
        cmdNext.Click = [this] {
            log.push_back("Next");
            page1.SetVisible(false);
            page2.SetVisible(true);
        };
        cmdCancel.Click = [this] { log.push_back("Cancel"); };
    }
    rt::Frame page1{*this, "page1"};
    rt::CommandButton cmdNext{*this, "cmdNext"};
    rt::Frame page2{*this, "page2"};
    rt::CommandButton cmdCancel{*this, "cmdCancel"};
    Log log;

protected:
    void Design() override {
        Move(0, 0, 4500, 3000);
        for (rt::Frame* page : {&page1, &page2}) page->Move(120, 120, 4000, 2400);
        cmdNext.SetContainer(page1);
        cmdCancel.SetContainer(page2);
        for (rt::CommandButton* b : {&cmdNext, &cmdCancel}) b->Move(2400, 1800, 1200, 420);
        page2.SetVisible(false);
    }
};

// A control that came on the screen a moment before a press was made (the next page of a
// wizard, in place of the one clicked) takes no press the user made before he could see it, by
// the press's time stamp: a second quick click on Next is not a click on the Cancel that took
// its place. Once it was there long enough, and for a press without a stamp, it takes them.
TEST_F(Input, APressMadeJustAfterAControlCameOnTheScreenGoesNowhere) {
    auto& f = Make<WizardForm>();
    qtfe::FormWindow& w = ShowForm(f);
    win::VirtualClock& clock = harness.Clock();
    binder().SetEventStampsTrusted(true);
    const std::uint64_t base = 5'000'000;
    const std::int64_t baseAt = qtfe::ClockMs();
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), w.client()->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        move.setTimestamp(base); // read the moment it was made: the clock's offset
        QApplication::sendEvent(w.client(), &move);
    }
    const auto stamp = [&](std::int64_t at) { return base + static_cast<std::uint64_t>(at - baseAt); };
    const auto click = [&](rt::CommandButton& b, std::optional<std::int64_t> madeAt) {
        QWidget* widget = WidgetOf(b);
        const QPointF at(10, 10);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QMouseEvent e(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
            if (madeAt) e.setTimestamp(stamp(*madeAt + (type == QEvent::MouseButtonRelease ? 15 : 0)));
            QApplication::sendEvent(widget, &e);
        }
    };
    clock.AdvanceMs(1000);
    click(f.cmdNext, qtfe::ClockMs());
    ASSERT_EQ(f.log, Log{"Next"});
    const std::optional<std::int64_t> shown = binder().ViewOf(f.cmdCancel)->shownSinceMs();
    ASSERT_TRUE(shown.has_value()) << "the second page came on the screen";
    EXPECT_FALSE(binder().ViewOf(f.cmdNext)->shownSinceMs().has_value()) << "the first page went";
    clock.AdvanceMs(2000); // everything below is read late, as by a busy program
    const struct {
        std::int64_t madeAfterShownMs;
        bool arrives;
    } cases[] = {{-60, false}, {120, false}, {240, false}, {480, false}, {520, true}};
    for (const auto& c : cases) {
        f.log.clear();
        click(f.cmdCancel, *shown + c.madeAfterShownMs);
        EXPECT_EQ(f.log, c.arrives ? Log{"Cancel"} : Log{}) << c.madeAfterShownMs << " ms after";
    }
    f.log.clear();
    binder().SetEventStampsTrusted(false);
    f.page2.SetVisible(false);
    f.page2.SetVisible(true);
    click(f.cmdCancel, std::nullopt);
    EXPECT_EQ(f.log, Log{"Cancel"}) << "no stamps to go by: the window's state alone";
}

// The window system's clock: 32 bits of milliseconds that wrap, read late or at once.
TEST(InputTimes, AnEventIsDatedByTheSmallestDelaySeen) {
    qtfe::InputTimes t;
    const struct {
        std::uint64_t stamp;
        std::int64_t readAt;
        std::optional<std::int64_t> happened;
    } steps[] = {
        {1000, 50'000, 50'000},        // the first: taken as read at once
        {1500, 50'900, 50'500},        // read 400 ms late
        {2000, 50'950, 50'950},        // read sooner than any before: the offset now
        {0, 51'000, std::nullopt},     // no stamp: unknown
        {0xFFFFFF00u, 51'000 + 0xFFFFEF00ll, 51'000 + 0xFFFFEF00ll}, // about to wrap
        {0x40, 51'000 + 0xFFFFF140ll, 51'000 + 0xFFFFF040ll},        // wrapped, read 256 ms late
        {0x40, 51'000 + 0xFFFFF140ll + 70'000, std::nullopt},        // older than a minute: unknown
    };
    for (const auto& s : steps) EXPECT_EQ(t.HappenedAt(s.stamp, s.readAt), s.happened) << s.stamp << " at " << s.readAt;
}

TEST_F(Input, ModelChangesReachTheWidgetWithoutComingBack) {
    auto& f = Make<InputForm>();
    ShowForm(f);
    auto* box = qobject_cast<QCheckBox*>(WidgetOf(f.chk));
    ASSERT_TRUE(box != nullptr);
    QSignalSpy toggled(box, &QCheckBox::stateChanged);
    f.chk.SetValue(rt::vbChecked);
    QTest::qWait(10);
    EXPECT_EQ(box->checkState(), Qt::Checked);
    f.chk.SetValue(rt::vbGrayed);
    QTest::qWait(10);
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(toggled.count(), 0);
    EXPECT_EQ(f.log, (Log{"chk_Click 1", "chk_Click 2"})); // the model's own Clicks, no more
    // A user's click goes through the model: 2 -> 0.
    f.log.clear();
    Click(box, box->rect().center());
    EXPECT_EQ(f.log, (Log{"chk_Click 0"}));
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
}

TEST_F(Input, TypingRaisesChangePerEditAndPasteWorks) {
    auto& f = Make<InputForm>();
    ShowForm(f);
    auto* line = qobject_cast<QLineEdit*>(WidgetOf(f.txt));
    ASSERT_TRUE(line != nullptr);
    Click(line, QPoint(4, 4)); // the focus goes there
    ASSERT_EQ(f.ActiveControl(), &f.txt);
    for (QString s : {"a", "ö", "c"}) Key(line, s == "ö" ? int(Qt::Key_Odiaeresis) : int(s.at(0).toUpper().unicode()), {}, s);
    Key(line, Qt::Key_Backspace, {}, QStringLiteral("\b"));
    Key(line, Qt::Key_Escape, {}, QStringLiteral("\x1b")); // types nothing
    EXPECT_EQ(f.log, (Log{"Change a", "Change a\xF6", "Change a\xF6" "c", "Change a\xF6"}));
    EXPECT_EQ(line->text(), QStringLiteral("aö"));
    EXPECT_EQ(line->cursorPosition(), 2);
    // Ctrl+V types the clipboard's text into the model.
    QGuiApplication::clipboard()->setText(QStringLiteral("xy"));
    f.log.clear();
    Key(line, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    EXPECT_EQ(f.txt.Text(), "a\xF6xy");
    EXPECT_EQ(line->text(), QStringLiteral("aöxy"));
}

TEST_F(Input, MouseOnAPictureBoxArrivesInItsScale) {
    auto& f = Make<InputForm>();
    ShowForm(f);
    // Client pixel (50, 30) lies 2 pixels inside the border.
    Mouse(WidgetOf(f.pic), QEvent::MouseButtonPress, QPoint(52, 32));
    Mouse(WidgetOf(f.pic), QEvent::MouseButtonRelease, QPoint(52, 32));
    EXPECT_FLOAT_EQ(f.picAt.first, 50.0f);
    EXPECT_FLOAT_EQ(f.picAt.second, 70.0f);
}

TEST_F(Input, TheWheelGoesToTheRuntimeWithDeltaShiftAndPosition) {
    auto& f = Make<InputForm>();
    ShowForm(f);
    std::vector<rt::WheelEvent> seen;
    rt::SetWheelHandler([&](const rt::WheelEvent& e) { seen.push_back(e); });
    QWidget* pic = WidgetOf(f.pic);
    const QPoint at(102, 12);
    QWheelEvent e(at, pic->mapToGlobal(at), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::ShiftModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(pic, &e);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].control, &f.pic);
    EXPECT_EQ(seen[0].hWnd, f.pic.hWnd());
    EXPECT_EQ(seen[0].delta, -240);
    EXPECT_EQ(seen[0].shift, rt::vbShiftMask);
    EXPECT_FLOAT_EQ(seen[0].x, 100.0f);
    EXPECT_FLOAT_EQ(seen[0].y, 90.0f);
}

TEST_F(Input, KeysArriveAsGermanVirtualKeyCodes) {
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        QString text;
        int keyCode, shift, keyAscii; // keyAscii 0: no KeyPress
    };
    const Case cases[] = {
        {Qt::Key_A, {}, "a", 65, 0, 'a'},
        {Qt::Key_A, Qt::ShiftModifier, "A", 65, 1, 'A'},
        {Qt::Key_A, Qt::ControlModifier, "\x01", 65, 2, 1},
        {Qt::Key_G, Qt::AltModifier, "g", 71, 4, 0},
        {Qt::Key_Udiaeresis, {}, "ü", 186, 0, 0xFC},
        {Qt::Key_Udiaeresis, Qt::ShiftModifier, "Ü", 186, 1, 0xDC},
        {Qt::Key_Plus, {}, "+", 187, 0, '+'},
        {Qt::Key_Asterisk, Qt::ShiftModifier, "*", 187, 1, '*'},
        {Qt::Key_NumberSign, {}, "#", 191, 0, '#'},
        {Qt::Key_Odiaeresis, {}, "ö", 192, 0, 0xF6},
        {Qt::Key_ssharp, {}, "ß", 219, 0, 0xDF},
        {Qt::Key_Question, Qt::ShiftModifier, "?", 219, 1, '?'},
        {Qt::Key_Adiaeresis, {}, "ä", 222, 0, 0xE4},
        {Qt::Key_Less, {}, "<", 226, 0, '<'},
        {Qt::Key_Greater, Qt::ShiftModifier, ">", 226, 1, '>'},
        {Qt::Key_Bar, {}, "|", 226, 0, '|'},
        {Qt::Key_Dead_Circumflex, {}, "", 220, 0, 0},
        {Qt::Key_Exclam, Qt::ShiftModifier, "!", 49, 1, '!'},
        {0x20AC, {}, "€", 69, 0, 0x80},
        {Qt::Key_5, Qt::KeypadModifier, "5", 101, 0, '5'},
        {Qt::Key_Minus, Qt::KeypadModifier, "-", 109, 0, '-'},
        {Qt::Key_F5, {}, "", 116, 0, 0},
        {Qt::Key_Return, {}, "\r", 13, 0, 13},
        {Qt::Key_Delete, {}, "\x7f", 46, 0, 0},
        {Qt::Key_Shift, Qt::ShiftModifier, "", 16, 1, 0},
    };
    auto& f = Make<InputForm>();
    ShowForm(f);
    f.cmd.SetVisible(false); // no control takes the keys: the form's events see them
    f.chk.SetVisible(false);
    f.txt.SetVisible(false);
    f.pic.SetVisible(false);
    f.lst.SetVisible(false);
    f.hsb.SetVisible(false);
    f.cbo.SetVisible(false);
    ASSERT_EQ(f.ActiveControl(), nullptr);
    for (const Case& c : cases) {
        f.keyDowns.clear();
        f.keyPresses.clear();
        Key(WindowOf(f)->client(), c.key, c.mods, c.text);
        EXPECT_EQ(f.keyDowns, (std::vector<std::pair<int, int>>{{c.keyCode, c.shift}})) << c.text.toStdString();
        EXPECT_EQ(f.keyPresses, c.keyAscii ? std::vector<int>{c.keyAscii} : std::vector<int>{}) << c.text.toStdString();
    }
}

TEST_F(Input, ListsScrollBarsCombosAndMenusTalkThroughTheModel) {
    auto& f = Make<InputForm>();
    qtfe::FormWindow& w = ShowForm(f);
    // A click on an item selects it in the model.
    auto* list = qobject_cast<QListWidget*>(WidgetOf(f.lst));
    ASSERT_TRUE(list != nullptr);
    Click(list->viewport(), list->visualItemRect(list->item(2)).center());
    binder().Flush();
    EXPECT_EQ(f.lst.ListIndex(), 2);
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_TRUE(list->item(2)->isSelected());
    EXPECT_EQ(f.log, (Log{"lst_Click 2", "lst_MouseUp"}));
    // A double click: the second press raises DblClick, its release MouseUp.
    const QPoint second = list->visualItemRect(list->item(1)).center();
    f.log.clear();
    Click(list->viewport(), second);
    Mouse(list->viewport(), QEvent::MouseButtonDblClick, second);
    Mouse(list->viewport(), QEvent::MouseButtonRelease, second);
    EXPECT_EQ(f.log, (Log{"lst_Click 1", "lst_MouseUp", "lst_DblClick", "lst_MouseUp"}));
    f.log.clear();
    // A reversed scroll bar: the arrow towards the right moves towards Max.
    auto* bar = qobject_cast<QScrollBar*>(WidgetOf(f.hsb));
    ASSERT_TRUE(bar != nullptr);
    EXPECT_EQ(bar->value(), 0); // Min shows at the left
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(f.hsb.Value(), 99);
    EXPECT_EQ(bar->value(), 1);
    // Picking a combo box item.
    auto* combo = qobject_cast<QComboBox*>(WidgetOf(f.cbo));
    ASSERT_TRUE(combo != nullptr);
    emit combo->activated(1);
    EXPECT_EQ(f.cbo.ListIndex(), 1);
    EXPECT_EQ(combo->currentIndex(), 1);
    // Opening the menu raises its Click, choosing the item the item's.
    QAction* open = w.actionOf(f.mnuOpen);
    ASSERT_TRUE(open != nullptr);
    QMenu* fileMenu = w.actionOf(f.mnuFile)->menu();
    ASSERT_TRUE(fileMenu != nullptr);
    fileMenu->popup(w.mapToGlobal(QPoint(0, 0)));
    open->trigger();
    fileMenu->hide();
    EXPECT_EQ(f.log, (Log{"hsb_Change 99", "cbo_Click two", "mnuFile_Click", "mnuOpen_Click"}));
    // A model change of a menu item shows.
    f.mnuOpen.SetChecked(true);
    EXPECT_TRUE(open->isChecked());
}

// A press on a scroll bar or a track bar gives it the focus, also one that moves nothing (its
// thumb pressed and let go where it is): the arrow keys are then the bar's.
TEST_F(Input, APressOnABarGivesItTheFocusAlsoWhenNothingMoves) {
    auto& f = Make<InputForm>();
    ShowForm(f);
    const auto griff = [](QAbstractSlider* s) {
        QStyleOptionSlider o;
        o.initFrom(s);
        o.orientation = s->orientation();
        o.minimum = s->minimum();
        o.maximum = s->maximum();
        o.sliderPosition = o.sliderValue = s->value();
        o.pageStep = s->pageStep();
        o.subControls = QStyle::SC_All;
        if (qobject_cast<QScrollBar*>(s))
            return s->style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSlider, s).center();
        return s->style()->subControlRect(QStyle::CC_Slider, &o, QStyle::SC_SliderHandle, s).center();
    };
    struct Fall {
        rt::Control* bar;
        Log focus;
    };
    const Fall faelle[] = {{&f.hsb, {"txt_LostFocus", "hsb_GotFocus"}}, {&f.trk, {"txt_LostFocus", "trk_GotFocus"}}};
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.bar->Name());
        ASSERT_TRUE(rt::input::Focus(f.txt));
        f.log.clear();
        f.focus.clear();
        auto* s = qobject_cast<QAbstractSlider*>(WidgetOf(*c.bar));
        ASSERT_TRUE(s != nullptr);
        const QPoint wo = griff(s);
        Mouse(s, QEvent::MouseButtonPress, wo);
        Mouse(s, QEvent::MouseButtonRelease, wo);
        binder().Flush();
        EXPECT_EQ(f.ActiveControl(), c.bar);
        EXPECT_EQ(f.focus, c.focus);
        EXPECT_EQ(f.log, Log{}) << "no value moved";
    }
}

// An editable combo box with a hint: the hint shows in the empty edit line, grey, and is no
// text; typed text is the box's text.
class HintForm : public rt::Form {
public:
    HintForm() : Form("frmHint") {}
    rt::ComboBox cbo{*this, "cbo"};

protected:
    void Design() override {
        Move(0, 0, 3000, 1500);
        cbo.Move(120, 120, 2400, 330);
        cbo.SetPlaceholder("show filename");
    }
};

TEST_F(Input, AComboBoxsHintShowsInItsEmptyLineAndIsNoText) {
    auto& f = Make<HintForm>();
    ShowForm(f);
    auto* combo = qobject_cast<QComboBox*>(WidgetOf(f.cbo));
    ASSERT_TRUE(combo != nullptr && combo->lineEdit() != nullptr);
    EXPECT_EQ(combo->lineEdit()->placeholderText(), "show filename");
    EXPECT_EQ(combo->lineEdit()->text(), "");
    EXPECT_EQ(f.cbo.Text(), "");
    f.cbo.SetPlaceholder("another");
    QTest::qWait(10);
    EXPECT_EQ(combo->lineEdit()->placeholderText(), "another");
    f.cbo.SetText("Show1.ini");
    QTest::qWait(10);
    EXPECT_EQ(combo->lineEdit()->text(), "Show1.ini");
    EXPECT_EQ(f.cbo.Placeholder(), "another");
}

// Drag and drop from a label of one window to a picture box of another.
class DragSourceForm : public rt::Form {
public:
    DragSourceForm() : Form("frmSource") {}
    rt::Label lbl{*this, "lbl"};

protected:
    void Design() override {
        Move(0, 0, 3000, 3000);
        lbl.Move(300, 300, 1500, 600);
        lbl.SetCaption("Drag me");
        lbl.SetDragMode(rt::vbAutomatic);
        lbl.SetTag("source label");
    }
};

class DropTargetForm : public rt::Form {
public:
    DropTargetForm() : Form("frmTarget") {
        pic.DragDrop = [this](rt::Control& source, float x, float y) { dropped.push_back({source.Tag(), x, y}); };
    }
    struct Drop {
        std::string tag;
        float x, y;
    };
    rt::PictureBox pic{*this, "pic"};
    std::vector<Drop> dropped;

protected:
    void Design() override {
        Move(6000, 0, 3000, 3000);
        pic.Move(300, 300, 1500, 1500);
        pic.SetBorderStyle(0);
        pic.SetScaleMode(rt::vbPixels);
    }
};

TEST_F(Input, DragAndDropWorksBetweenWindows) {
    auto& from = Make<DragSourceForm>();
    auto& to = Make<DropTargetForm>();
    ShowForm(from);
    ShowForm(to);
    QWidget* label = WidgetOf(from.lbl);
    QWidget* pic = WidgetOf(to.pic);
    Mouse(label, QEvent::MouseButtonPress, QPoint(5, 5));
    // Qt keeps sending to the pressed widget; the binder finds what is under the pointer.
    const QPoint over = label->mapFromGlobal(pic->mapToGlobal(QPoint(30, 40)));
    QMouseEvent move(QEvent::MouseMove, over, label->mapToGlobal(over), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(label, &move);
    Mouse(label, QEvent::MouseButtonRelease, over);
    ASSERT_EQ(to.dropped.size(), 1u);
    EXPECT_EQ(to.dropped[0].tag, "source label");
    EXPECT_FLOAT_EQ(to.dropped[0].x, 30.0f);
    EXPECT_FLOAT_EQ(to.dropped[0].y, 40.0f);
}

} // namespace
} // namespace qtfetest
