// A form's window follows the model (caption, border, state, topmost, enabled, pointer), and
// what the user does to the window goes back to the model.
#include "FrontEndTest.h"
#include "frontend/qt/Convert.h"
#include "platform/forms/App.h"
#include "platform/media/Player.h"

#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>

#include <functional>
#include <optional>

namespace qtfetest {
namespace {

class PlainForm : public rt::Form {
public:
    PlainForm() : Form("frmPlain") {
        mnuA.Click = [this] { log.push_back("mnuA_Click"); };
        mnuB.Click = [this] { log.push_back("mnuB_Click"); };
    }
    rt::Menu mnuPopup{*this, "mnuPopup"};
    rt::Menu mnuA{*this, "mnuA"};
    rt::Menu mnuB{*this, "mnuB"};
    Log log;
    void Form_Resize() override { log.push_back("Resize " + std::to_string(ClientWidthPx()) + "x" + std::to_string(ClientHeightPx())); }

protected:
    void Design() override {
        Move(1500, 1500, 4800, 3600);
        mnuPopup.SetCaption("Popup");
        mnuPopup.SetVisible(false);
        mnuA.SetParentMenu(mnuPopup);
        mnuA.SetCaption("First");
        mnuB.SetParentMenu(mnuPopup);
        mnuB.SetCaption("Second");
    }
};

// Lays itself out as the main window does: pending messages first, a minimum width, then a
// panel that fills the client area up to a right-hand margin.
class LayoutForm : public rt::Form {
public:
    LayoutForm() : Form("frmLayout") {}
    rt::PictureBox picPanel{*this, "picPanel"};
    Log log;
    static constexpr double kMinWidth = 6000; // twips

    void Form_Resize() override {
        rt::DoEvents();
        if (WindowState() != rt::vbNormal) return;
        log.push_back(std::to_string(ClientWidthPx()) + "x" + std::to_string(ClientHeightPx()));
        if (Width() < kMinWidth) SetWidth(kMinWidth);
        picPanel.Move(120, 120, ScaleWidth() - 1200, ScaleHeight() - 240);
    }

protected:
    void Design() override { Move(0, 0, 9000, 7500); }
};

using Window = FrontEndTest;

TEST_F(Window, TheWindowFollowsTheModel) {
    rt::App.SetTitle("Programm");
    auto& f = Make<PlainForm>();
    qtfe::FormWindow& w = ShowForm(f);
    // The form has no caption of its own: the program's title, not its internal name.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Programm"));
    EXPECT_EQ(w.menuBar(), nullptr); // the only menu is a hidden pop-up menu
    EXPECT_EQ(w.client()->size(), QSize(f.ClientWidthPx(), f.ClientHeightPx()));
    EXPECT_EQ(w.pos(), QPoint(100, 100));

    f.SetCaption("Einstellungen \x96 Laser");
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Einstellungen – Laser"));
    f.SetCaption("");
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Programm"));
    f.SetBorderStyle(rt::vbFixedDialog);
    EXPECT_EQ(w.windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_EQ(w.minimumSize(), w.maximumSize()); // not sizable
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    f.SetTopmost(true);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w.isVisible());
    f.SetEnabled(false);
    EXPECT_FALSE(w.isEnabled());
    f.SetEnabled(true);
    f.SetMousePointer(rt::vbHourglass);
    EXPECT_EQ(w.client()->cursor().shape(), Qt::WaitCursor);
    f.SetWindowState(rt::vbMinimized);
    EXPECT_TRUE(w.isMinimized());
    f.SetWindowState(rt::vbNormal);
    EXPECT_FALSE(w.isMinimized());
    f.Hide();
    EXPECT_FALSE(w.isVisible());
}

// Shown minimised first, the window already has the model's normal size and place, so a
// restore by the window manager brings it back at that size.
TEST_F(Window, AWindowShownMinimisedHasItsNormalSizeBeforeItIsRestored) {
    // Minimised by its design, as the DMX window is.
    struct MinimisedForm : PlainForm {
        void Design() override {
            PlainForm::Design();
            SetWindowState(rt::vbMinimized);
        }
    };
    auto& f = Make<MinimisedForm>();
    f.Show();
    QTest::qWait(10);
    qtfe::FormWindow* w = WindowOf(f);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->size(), QSize(f.ClientWidthPx(), f.ClientHeightPx()));
    EXPECT_EQ(w->pos(), QPoint(100, 100));
    f.log.clear();
    w->setWindowState(Qt::WindowNoState);
    QTest::qWait(10);
    EXPECT_EQ(f.WindowState(), rt::vbNormal);
    EXPECT_EQ(f.ClientWidthPx(), 4800 / 15 - 8);
    EXPECT_EQ(w->size(), QSize(f.ClientWidthPx(), f.ClientHeightPx()));
}

TEST_F(Window, WhatTheUserDoesToTheWindowReachesTheModel) {
    auto& f = Make<PlainForm>();
    qtfe::FormWindow& w = ShowForm(f);
    f.log.clear();
    w.resize(400, 250);
    QTest::qWait(10);
    EXPECT_EQ(f.ClientWidthPx(), 400);
    EXPECT_EQ(f.ClientHeightPx(), 250);
    EXPECT_EQ(f.log, (Log{"Resize 400x250"}));
    EXPECT_EQ(w.client()->size(), QSize(400, 250));
    w.move(150, 120);
    QTest::qWait(10);
    EXPECT_EQ(f.Left(), 150 * 15.0);
    EXPECT_EQ(f.Top(), 120 * 15.0);
    w.setWindowState(Qt::WindowMinimized);
    QTest::qWait(10);
    EXPECT_EQ(f.WindowState(), rt::vbMinimized);
}

TEST_F(Window, APopupMenuRunsTheChosenItem) {
    auto& f = Make<PlainForm>();
    ShowForm(f);
    QStringList shown;
    frontEnd->dialogs().SetShowHook([&](QWidget* w) {
        auto* menu = qobject_cast<QMenu*>(w);
        ASSERT_TRUE(menu != nullptr);
        for (QAction* a : menu->actions()) shown << a->text();
        menu->setActiveAction(menu->actions().at(1));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    f.log.clear();
    f.PopupMenu(f.mnuPopup);
    EXPECT_EQ(shown, (QStringList{"First", "Second"}));
    EXPECT_EQ(f.log, (Log{"mnuB_Click"}));
}

TEST_F(Window, AResizeByTheUserIsLaidOutForTheSizeTheWindowHasNow) {
    auto& f = Make<LayoutForm>();
    qtfe::FormWindow& w = ShowForm(f);
    QWidget* panel = WidgetOf(f.picPanel);
    ASSERT_NE(panel, nullptr);
    // Each row: the size the user gives the window, the client size the handler sees and the
    // window keeps (a window narrower than the minimum is widened to it).
    const int minClient = qtfe::Px(LayoutForm::kMinWidth) - (qtfe::Px(f.Width()) - f.ClientWidthPx());
    struct Row {
        QSize given, laidOut;
    } rows[] = {{{700, 500}, {700, 500}}, {{820, 560}, {820, 560}}, {{300, 560}, {minClient, 560}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.given.width());
        f.log.clear();
        w.resize(r.given);
        QTest::qWait(10);
        binder().Flush();
        const std::string seen = std::to_string(r.laidOut.width()) + "x" + std::to_string(r.laidOut.height());
        ASSERT_FALSE(f.log.empty());
        EXPECT_EQ(f.log.back(), seen);
        EXPECT_EQ(w.size(), r.laidOut);
        EXPECT_EQ(w.client()->size(), r.laidOut);
        EXPECT_EQ(panel->geometry(), QRect(8, 8, r.laidOut.width() - 80, r.laidOut.height() - 16));
    }
}

// Records the rectangles the client area is painted in.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* w) { w->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

// Pixels written in place into a part of the surface are painted anew there alone; any other
// drawing repaints the whole client area, also when it comes before the repaint asked for the
// part. Whatever the order, the window then shows the surface as it is.
TEST_F(Window, PixelsWrittenIntoAPartOfTheSurfaceRepaintThatPartOnly) {
    auto& f = Make<PlainForm>();
    qtfe::FormWindow& w = ShowForm(f);
    f.Scale(0, 0, f.ClientWidthPx(), f.ClientHeightPx());
    const QRect alles(0, 0, f.ClientWidthPx(), f.ClientHeightPx());
    const auto teil = [&](int x0, int y0, int x1, int y1, gfx::Pixel farbe) {
        f.DrawPixels([&](gfx::Image& bild) {
            bild.FillRect(x0, y0, x1, y1, farbe);
            return gfx::Canvas::PixelArea{x0, y0, x1, y1};
        });
    };
    struct Fall {
        const char* name;
        std::function<void()> zeichnen;
        QRect erwartet;
    };
    const Fall faelle[] = {
        {"a part", [&] { teil(10, 5, 30, 25, 0x00FF00); }, QRect(10, 5, 20, 20)},
        {"two parts", [&] { teil(40, 30, 50, 35, 0xFF0000); teil(60, 50, 70, 58, 0x0000FF); }, QRect(40, 30, 30, 28)},
        {"a part reaching past the surface", [&] { teil(alles.width() - 5, 2, alles.width() + 20, 8, 0xFFFFFF); },
         QRect(alles.width() - 5, 2, 5, 6)},
        {"a line", [&] { f.Line(0, 0, 100, 60, 0x00FFFF); }, alles},
        {"a part, then a point", [&] { teil(20, 20, 25, 25, 0x808080); f.PSet(90, 70, 0xFF00FF); }, alles},
        {"a part after clearing", [&] { f.Cls(); teil(3, 3, 9, 9, 0x123456); }, alles},
    };
    // The first pixel where the window does not show the surface, or none.
    const auto abweichung = [&]() -> std::optional<QPoint> {
        const QImage shown = w.screen()->grabWindow(w.winId()).toImage().copy(w.client()->geometry());
        const gfx::Image& flaeche = static_cast<const gfx::Canvas&>(f).ScreenImage();
        if (shown.size() != QSize(flaeche.Width(), flaeche.Height())) return QPoint(-1, -1);
        for (int y = 0; y < flaeche.Height(); ++y)
            for (int x = 0; x < flaeche.Width(); ++x)
                if ((shown.pixel(x, y) & 0xFFFFFFu) != flaeche.At(x, y)) return QPoint(x, y);
        return std::nullopt;
    };
    // Until the window shows the surface (repaints come from the event loop), at most 5 s.
    const auto bisGezeigt = [&] {
        for (int i = 0; i < 500 && abweichung(); ++i) QTest::qWait(10);
        return abweichung();
    };
    ASSERT_EQ(bisGezeigt(), std::nullopt) << "the first paint";
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        PaintRecorder recorder(w.client());
        fall.zeichnen();
        const std::optional<QPoint> falsch = bisGezeigt();
        ASSERT_EQ(falsch, std::nullopt) << "the window differs from the surface at " << falsch->x() << "," << falsch->y();
        EXPECT_EQ(recorder.painted.boundingRect(), fall.erwartet);
    }
}

} // namespace
} // namespace qtfetest

namespace qtfetest {
namespace {

// A form whose option buttons are elements of a control array made at design time.
class ArrayForm : public rt::Form {
public:
    ArrayForm() : Form("frmArrayWindow") {}
    rt::ControlArray<rt::OptionButton> optWahl{*this, "optWahl"};

protected:
    void Design() override {
        for (int i = 0; i <= 3; ++i) optWahl.Add(i).Move(120, 120 + i * 360, 1800, 315);
    }
};

TEST_F(Window, AFormWithArrayElementsUnloadsAndLoadsAgain) {
    ArrayForm& f = Make<ArrayForm>();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ShowForm(f);
        ASSERT_NE(WidgetOf(f.optWahl(3)), nullptr);
        // The elements go with the form before the window does.
        rt::input::Click(f.optWahl(2));
        EXPECT_TRUE(f.Unload());
        EXPECT_EQ(WindowOf(f), nullptr);
    }
}

// The media player's pictures go into the native window of the picture box whose handle it
// is given: the front-end looks it up for the player, and only while the front-end lives.
class VideoForm : public rt::Form {
public:
    VideoForm() : Form("frmVideo") {}
    rt::PictureBox picTarget{*this, "picTarget"};

protected:
    void Design() override {
        Move(0, 0, 4800, 3600);
        picTarget.Move(0, 0, 3000, 2000);
    }
};

TEST_F(Window, APictureBoxGivesTheMediaPlayerItsNativeWindow) {
    VideoForm& f = Make<VideoForm>();
    ShowForm(f);
    QWidget* widget = WidgetOf(f.picTarget);
    ASSERT_NE(widget, nullptr);
    const std::uintptr_t window = media::NativeWindowFor(f.picTarget.hWnd());
    EXPECT_NE(window, 0u);
    EXPECT_EQ(window, static_cast<std::uintptr_t>(widget->winId()));
    EXPECT_EQ(media::NativeWindowFor(0), 0u);
    EXPECT_EQ(media::NativeWindowFor(f.picTarget.hWnd() + 100000), 0u);
    const std::int64_t handle = f.picTarget.hWnd();
    frontEnd.reset();
    EXPECT_EQ(media::NativeWindowFor(handle), 0u);
}

// A form whose Activate unloads the window that was active before it and lets events run, as
// the start-up's windows do while another program takes and gives back the focus.
class TakeOverForm : public rt::Form {
public:
    TakeOverForm() : Form("frmTakeOver") {}
    rt::Form* previous = nullptr;
    const bool* previousDeactivated = nullptr;
    Log log;
    void Form_Activate() override {
        if (!previous) return;
        log.push_back(*previousDeactivated ? "Activate after the old window's deactivation"
                                           : "Activate while Qt still delivers activation events");
        previous->Unload();
        previous = nullptr;
        rt::DoEvents();
    }

protected:
    void Design() override { Move(6000, 1500, 4800, 3600); }
};

// Notes when a window gets its deactivation event.
class DeactivationSpy : public QObject {
public:
    bool seen = false;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::WindowDeactivate) seen = true;
        return false;
    }
};

// Qt sends the new window its activation events first and the old one its deactivation after:
// a form's Activate code that unloaded the old window while Qt was between the two sends had
// Qt deliver to a deleted window.
TEST_F(Window, AFormIsActivatedOnlyAfterQtHasDeliveredItsActivationEvents) {
    auto& old = Make<PlainForm>();
    auto& next = Make<TakeOverForm>();
    qtfe::FormWindow& nextWindow = ShowForm(next);
    qtfe::FormWindow& oldWindow = ShowForm(old);
    QApplication::setActiveWindow(&oldWindow);
    QCoreApplication::processEvents();
    ASSERT_EQ(rt::Screen.ActiveForm(), &old);
    DeactivationSpy spy;
    oldWindow.installEventFilter(&spy);
    next.previous = &old;
    next.previousDeactivated = &spy.seen;
    // The user clicks the other window.
    QApplication::setActiveWindow(&nextWindow);
    QCoreApplication::processEvents();
    EXPECT_EQ(next.log, Log{"Activate after the old window's deactivation"});
    EXPECT_FALSE(old.IsLoaded());
    EXPECT_EQ(rt::Screen.ActiveForm(), &next);
}

} // namespace
} // namespace qtfetest

namespace qtfetest {
namespace {

// A window the window system activates while a job has it disabled: the form cannot take the
// activation then, and once the job enables it again it is the active form, as the user sees
// it (the window the job began in no longer is).
TEST_F(Window, AWindowActivatedWhileDisabledBecomesTheActiveFormWhenEnabled) {
    auto& old = Make<PlainForm>();
    auto& locked = Make<PlainForm>();
    qtfe::FormWindow& lockedWindow = ShowForm(locked);
    qtfe::FormWindow& oldWindow = ShowForm(old);
    QApplication::setActiveWindow(&oldWindow);
    QCoreApplication::processEvents();
    ASSERT_EQ(rt::Screen.ActiveForm(), &old);
    locked.SetEnabled(false);
    QApplication::setActiveWindow(&lockedWindow);
    QCoreApplication::processEvents();
    ASSERT_EQ(rt::Screen.ActiveForm(), &old) << "a disabled form takes no activation";
    locked.SetEnabled(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(rt::Screen.ActiveForm(), &locked);
    // Enabled again while another window is active, it stays in the background.
    locked.SetEnabled(false);
    QApplication::setActiveWindow(&oldWindow);
    QCoreApplication::processEvents();
    ASSERT_EQ(rt::Screen.ActiveForm(), &old);
    locked.SetEnabled(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(rt::Screen.ActiveForm(), &old);
}

} // namespace
} // namespace qtfetest
