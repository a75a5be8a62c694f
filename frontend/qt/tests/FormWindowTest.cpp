// A form's window follows the model (caption, border, state, topmost, enabled, pointer), and
// what the user does to the window goes back to the model.
#include "FrontEndTest.h"
#include "platform/forms/App.h"

#include <QMenu>
#include <QMenuBar>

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

} // namespace
} // namespace qtfetest
