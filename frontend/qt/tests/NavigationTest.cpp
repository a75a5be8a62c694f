// What a user sees while moving around with the keyboard and opening lists and menus: the
// focus indication along the Tab order, the grid's current cell, a combo box's list, menus
// opened by the mouse, list and text boxes of whole lines.
#include "FrontEndTest.h"

#include "frontend/qt/Convert.h"
#include "platform/gfx/Color.h"

#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextDocument>

namespace qtfetest {
namespace {

class NavForm : public rt::Form {
public:
    NavForm() : Form("frmNavigate") {
        for (auto [slot, name] : {std::pair{&grd.LeaveCell, "LeaveCell"}, {&grd.EnterCell, "EnterCell"},
                                  {&grd.RowColChange, "RowColChange"}, {&grd.SelChange, "SelChange"}})
            *slot = [this, name = std::string(name)] { log.push_back(name); };
        cbo.DropDown = [this] { log.push_back("cbo_DropDown"); };
        cbo.Click = [this] { log.push_back("cbo_Click " + cbo.Text()); };
        for (auto [menu, name] : {std::pair{&mnuFile, "mnuFile"}, {&mnuRecent, "mnuRecent"}, {&mnuRecent1, "mnuRecent1"}})
            menu->Click = [this, name = std::string(name)] { log.push_back(name + "_Click"); };
    }
    rt::CommandButton cmd{*this, "cmd"};
    rt::CheckBox chk{*this, "chk"};
    rt::OptionButton opt{*this, "opt"};
    rt::ListBox lst{*this, "lst"};
    rt::FlexGrid grd{*this, "grd"};
    rt::ComboBox cbo{*this, "cbo"};
    rt::TextBox txt{*this, "txt"};
    rt::Menu mnuFile{*this, "mnuFile"};
    rt::Menu mnuRecent{*this, "mnuRecent"};
    rt::Menu mnuRecent1{*this, "mnuRecent1"};
    Log log;

protected:
    void Design() override {
        Move(0, 0, 9000, 7000);
        cmd.Move(120, 120, 1200, 420);
        chk.Move(1440, 120, 1500, 300);
        opt.Move(3000, 120, 1500, 300);
        lst.Move(120, 720, 1800, 1500);
        grd.Move(2100, 720, 2 * 30 + 975 * 3, 2 * 30 + 240 * 5); // 4 rows and 2 columns scroll
        grd.SetRows(30);
        grd.SetCols(6);
        for (int r = 0; r < 30; ++r)
            for (int c = 0; c < 6; ++c) grd.SetTextMatrix(r, c, std::to_string(r) + "/" + std::to_string(c));
        cbo.Move(120, 2400, 1800, 330);
        cbo.SetStyle(rt::vbComboDropdownList);
        for (const char* s : {"one", "two", "three"}) cbo.AddItem(s);
        txt.SetMultiLine(true);
        txt.Move(5400, 720, 2400, 1000);
        for (int i = 0; i < 10; ++i) lst.AddItem("entry " + std::to_string(i));
        lst.SetListIndex(0);
        // The Tab order differs from the declaration order.
        chk.SetTabIndex(0);
        cmd.SetTabIndex(1);
        lst.SetTabIndex(2);
        opt.SetTabIndex(3);
        grd.SetTabIndex(4);
        cbo.SetTabIndex(5);
        txt.SetTabIndex(6);
        mnuFile.SetCaption("&File");
        mnuRecent.SetParentMenu(mnuFile);
        mnuRecent.SetCaption("&Recent");
        mnuRecent1.SetParentMenu(mnuRecent);
        mnuRecent1.SetCaption("&1 show.lsx");
    }
};

using Navigation = FrontEndTest;

// Shows the form as the active window (focus needs one).
qtfe::FormWindow& ShowActive(FrontEndTest& t, qtfe::FormWindow& w) {
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    (void)t;
    return w;
}

TEST_F(Navigation, TabWalksTheTabIndexOrderAndEachControlShowsItsFocus) {
    auto& f = Make<NavForm>();
    ShowActive(*this, ShowForm(f));
    f.cbo.SetTabStop(false);
    f.txt.SetTabStop(false);
    ASSERT_EQ(f.ActiveControl(), &f.chk);
    QTest::qWait(1);
    ASSERT_TRUE(WidgetOf(f.chk)->hasFocus());
    rt::Control* order[] = {&f.cmd, &f.lst, &f.opt, &f.grd, &f.chk};
    for (rt::Control* next : order) {
        QWidget* w = WidgetOf(*next);
        const QImage unfocused = w->grab().toImage();
        Key(QApplication::focusWidget(), Qt::Key_Tab, {}, QStringLiteral("\t"));
        binder().Flush();
        EXPECT_EQ(f.ActiveControl(), next) << next->Name();
        EXPECT_TRUE(w->hasFocus()) << next->Name();
        // The style's focus indication: the focused control looks different.
        EXPECT_NE(w->grab().toImage(), unfocused) << next->Name() << " shows no focus";
    }
    // Shift+Tab goes back; SetFocus from code shows the focus too.
    Key(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier, QString());
    EXPECT_EQ(f.ActiveControl(), &f.grd);
    EXPECT_TRUE(WidgetOf(f.grd)->hasFocus());
    const QImage before = WidgetOf(f.opt)->grab().toImage();
    f.opt.SetFocus();
    EXPECT_TRUE(WidgetOf(f.opt)->hasFocus());
    EXPECT_NE(WidgetOf(f.opt)->grab().toImage(), before);
}

// Dark pixels along the top edge of the current cell: the dotted frame.
int FrameDots(QTableWidget* table, int row, int col) {
    const QRect r = table->visualRect(table->model()->index(row, col));
    const QImage img = table->viewport()->grab().toImage();
    int dark = 0;
    for (int x = r.left(); x <= r.right(); ++x)
        if (img.rect().contains(x, r.top()) && qGray(img.pixel(x, r.top())) < 80) ++dark;
    return dark;
}

TEST_F(Navigation, GridKeysMoveTheMarkedCurrentCellAndKeepItInView) {
    struct Step {
        int key;
        Qt::KeyboardModifiers mods;
        int row, col;
        bool moves;
    };
    const Step steps[] = {
        {Qt::Key_Up, {}, 1, 1, false},          {Qt::Key_Down, {}, 2, 1, true},
        {Qt::Key_Right, {}, 2, 2, true},        {Qt::Key_End, {}, 2, 5, true},
        {Qt::Key_PageDown, {}, 6, 5, true},     {Qt::Key_PageDown, {}, 10, 5, true},
        {Qt::Key_End, Qt::ControlModifier, 29, 5, true}, {Qt::Key_Down, {}, 29, 5, false},
        {Qt::Key_PageUp, {}, 25, 5, true},      {Qt::Key_Home, {}, 25, 1, true},
        {Qt::Key_Home, Qt::ControlModifier, 1, 1, true},
    };
    auto& f = Make<NavForm>();
    ShowActive(*this, ShowForm(f));
    ASSERT_TRUE(rt::input::Focus(f.grd));
    auto* table = qobject_cast<QTableWidget*>(WidgetOf(f.grd));
    ASSERT_TRUE(table != nullptr);
    binder().Flush();
    EXPECT_GT(FrameDots(table, 1, 1), 5); // marked before any move
    int i = 0;
    for (const Step& st : steps) {
        const std::string at = "step " + std::to_string(i++);
        f.log.clear();
        Key(table, st.key, st.mods, QString());
        binder().Flush();
        EXPECT_EQ(f.grd.Row(), st.row) << at;
        EXPECT_EQ(f.grd.Col(), st.col) << at;
        EXPECT_EQ(f.log, st.moves ? (Log{"LeaveCell", "EnterCell", "RowColChange", "SelChange"}) : Log{}) << at;
        const QModelIndex current = table->currentIndex();
        EXPECT_EQ(current.row(), st.row) << at;
        EXPECT_EQ(current.column(), st.col) << at;
        EXPECT_TRUE(table->viewport()->rect().contains(table->visualRect(current))) << at << " not in view";
        EXPECT_GT(FrameDots(table, st.row, st.col), 5) << at << " not marked";
    }
}

// A grid whose cells are skinned light on dark keeps its headers readable: the fixed cells
// draw their own text colour on their own background, the others the grid's colours.
TEST_F(Navigation, GridHeadersKeepTheirOwnTextColourWhateverTheCellsTextColour) {
    auto& f = Make<NavForm>();
    f.grd.SetForeColor(gfx::RGB(220, 220, 220));
    f.grd.SetBackColor(gfx::RGB(70, 70, 70));
    ShowForm(f);
    binder().Flush();
    auto* table = qobject_cast<QTableWidget*>(WidgetOf(f.grd));
    ASSERT_TRUE(table != nullptr);
    const auto farbe = [&](int r, int c, bool vorne) {
        const QTableWidgetItem* item = table->item(r, c);
        return item ? (vorne ? item->foreground() : item->background()).color() : QColor();
    };
    struct Zelle {
        int r, c;
        QColor text, grund;
    };
    const Zelle zellen[] = {
        {0, 1, qtfe::ToQColor(gfx::vbButtonText), qtfe::ToQColor(gfx::vbButtonFace)},   // column header
        {2, 0, qtfe::ToQColor(gfx::vbButtonText), qtfe::ToQColor(gfx::vbButtonFace)},   // row header
        {2, 3, QColor(220, 220, 220), QColor(70, 70, 70)},                              // a cell
    };
    for (const Zelle& z : zellen) {
        SCOPED_TRACE(std::to_string(z.r) + "/" + std::to_string(z.c));
        EXPECT_EQ(farbe(z.r, z.c, true), z.text);
        EXPECT_EQ(farbe(z.r, z.c, false), z.grund);
    }
    // A header colour of its own is drawn as set.
    f.grd.SetForeColorFixed(gfx::RGB(0, 0, 128));
    binder().Flush();
    EXPECT_EQ(farbe(0, 1, true), QColor(0, 0, 128));
}

// A column of switches shows its "True" and "False" cells as a ticked and an empty box
// instead of the word; other texts, other columns and the headers show their text. A click
// still reaches the model.
TEST_F(Navigation, ASwitchColumnShowsTrueAndFalseAsBoxes) {
    auto& f = Make<NavForm>();
    f.grd.SetTextMatrix(1, 2, "True");
    f.grd.SetTextMatrix(2, 2, "False");
    f.grd.SetTextMatrix(3, 2, "vielleicht");
    f.grd.SetTextMatrix(0, 2, "Schalter");
    f.grd.SetTextMatrix(1, 3, "True");
    f.grd.SetColCheckBox(2, true);
    ShowActive(*this, ShowForm(f));
    binder().Flush();
    auto* table = qobject_cast<QTableWidget*>(WidgetOf(f.grd));
    ASSERT_TRUE(table != nullptr);
    const QString haken(QChar(0x2611)), leer(QChar(0x2610));
    struct Zelle {
        int r, c;
        QString text;
    };
    const Zelle zellen[] = {
        {1, 2, haken}, {2, 2, leer}, {3, 2, "vielleicht"}, {0, 2, "Schalter"}, {1, 3, "True"},
    };
    for (const Zelle& z : zellen) {
        SCOPED_TRACE(std::to_string(z.r) + "/" + std::to_string(z.c));
        const QTableWidgetItem* item = table->item(z.r, z.c);
        ASSERT_TRUE(item != nullptr);
        EXPECT_EQ(item->text().toStdString(), z.text.toStdString());
    }
    // The model's text changes; the box follows. Switched off, the word shows again.
    f.grd.SetTextMatrix(2, 2, "True");
    binder().Flush();
    EXPECT_EQ(table->item(2, 2)->text().toStdString(), haken.toStdString());
    f.grd.SetColCheckBox(2, false);
    binder().Flush();
    EXPECT_EQ(table->item(2, 2)->text().toStdString(), "True");
    // A click on a box cell is the grid's click, as on any cell.
    f.grd.SetColCheckBox(2, true);
    binder().Flush();
    int klicks = 0;
    f.grd.Click = [&] { ++klicks; };
    const QRect r = table->visualRect(table->model()->index(1, 2));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, r.center());
    binder().Flush();
    EXPECT_EQ(klicks, 1);
    EXPECT_EQ(f.grd.Row(), 1);
    EXPECT_EQ(f.grd.Col(), 2);
    EXPECT_EQ(f.grd.TextMatrix(1, 2), "True") << "the model's click decides, the view toggles nothing";
}

TEST_F(Navigation, ComboListOpensWithDropDownEscapePicksNothingAndAPickRaisesOneClick) {
    auto& f = Make<NavForm>();
    ShowActive(*this, ShowForm(f));
    auto* combo = qobject_cast<QComboBox*>(WidgetOf(f.cbo));
    ASSERT_TRUE(combo != nullptr);
    // The arrow: Qt asks to open the list; the model raises DropDown and the list shows.
    combo->showPopup();
    EXPECT_EQ(f.log, (Log{"cbo_DropDown"}));
    EXPECT_TRUE(combo->view()->isVisible());
    EXPECT_TRUE(f.cbo.ListOpen());
    // Escape closes it: nothing picked, no Click.
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    QTest::qWait(1);
    EXPECT_FALSE(combo->view()->isVisible());
    EXPECT_FALSE(f.cbo.ListOpen());
    EXPECT_EQ(f.log, (Log{"cbo_DropDown"}));
    EXPECT_EQ(f.cbo.ListIndex(), -1);
    // Alt+Down on the box opens it; a click on an entry picks it: one DropDown, one Click.
    f.log.clear();
    Key(combo, Qt::Key_Down, Qt::AltModifier, QString());
    EXPECT_TRUE(combo->view()->isVisible());
    EXPECT_EQ(f.log, (Log{"cbo_DropDown"}));
    QAbstractItemView* view = combo->view();
    const QPoint at = view->visualRect(view->model()->index(2, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::qWait(1);
    EXPECT_FALSE(combo->view()->isVisible());
    EXPECT_FALSE(f.cbo.ListOpen());
    EXPECT_EQ(f.log, (Log{"cbo_DropDown", "cbo_Click three"}));
    EXPECT_EQ(f.cbo.ListIndex(), 2);
    EXPECT_EQ(combo->currentIndex(), 2);
}

TEST_F(Navigation, AMenuChoiceRaisesEachMenusClickOnce) {
    auto& f = Make<NavForm>();
    qtfe::FormWindow& w = ShowActive(*this, ShowForm(f));
    QMenuBar* bar = w.menuBar();
    ASSERT_TRUE(bar != nullptr);
    QAction* file = w.actionOf(f.mnuFile);
    QAction* recent = w.actionOf(f.mnuRecent);
    QAction* recent1 = w.actionOf(f.mnuRecent1);
    ASSERT_TRUE(file && recent && recent1);
    // The mouse opens the menu on the bar, then the sub-menu, then picks the item.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
    ASSERT_TRUE(file->menu()->isVisible());
    recent->menu()->popup(file->menu()->mapToGlobal(file->menu()->actionGeometry(recent).topRight()));
    ASSERT_TRUE(recent->menu()->isVisible());
    QMenu* sub = recent->menu();
    QTest::mouseClick(sub, Qt::LeftButton, {}, sub->actionGeometry(recent1).center());
    QTest::qWait(1);
    EXPECT_EQ(f.log, (Log{"mnuFile_Click", "mnuRecent_Click", "mnuRecent1_Click"}));
}

TEST_F(Navigation, ListAndTextBoxesShowWholeLines) {
    auto& f = Make<NavForm>();
    ShowForm(f);
    const int item = f.lst.ItemHeightPx();
    f.lst.SetHeight((7.5 * item + 4) * 15); // 7.5 entries asked for
    binder().Flush();
    auto* list = qobject_cast<QListWidget*>(WidgetOf(f.lst));
    ASSERT_TRUE(list != nullptr);
    EXPECT_EQ(list->height(), 7 * item + 4);
    const int shown = list->viewport()->height();
    EXPECT_EQ(shown, 7 * item);
    EXPECT_LE(list->visualItemRect(list->item(6)).bottom(), shown - 1); // the 7th whole
    EXPECT_GE(list->visualItemRect(list->item(7)).top(), shown);        // no part of the 8th

    auto* edit = qobject_cast<QPlainTextEdit*>(WidgetOf(f.txt));
    ASSERT_TRUE(edit != nullptr);
    const int line = QFontMetrics(edit->document()->defaultFont()).lineSpacing();
    const int margin = static_cast<int>(std::ceil(edit->document()->documentMargin()));
    for (double twips : {1000.0, 1111.0, 1500.0, 2222.0}) {
        f.txt.SetHeight(twips);
        binder().Flush();
        EXPECT_EQ((edit->viewport()->height() - 2 * margin) % line, 0) << twips;
        EXPECT_LT(edit->height() - edit->viewport()->height() - 2 * edit->frameWidth(), line) << twips;
    }
}

// A list of marks: five lines, lines 0 and 4 marked, the current line elsewhere; the focus
// on a button, as in the playlist while it plays.
class MarksForm : public rt::Form {
public:
    MarksForm() : Form("frmMarks") {}
    rt::CommandButton cmd{*this, "cmd"};
    rt::ListBox lst{*this, "lst"};

protected:
    void Design() override {
        Move(0, 0, 6000, 4000);
        cmd.Move(120, 120, 1200, 420);
        lst.Move(120, 720, 3000, 2400);
        lst.SetMultiSelect(1);
        for (int i = 0; i < 5; ++i) lst.AddItem("show " + std::to_string(i));
        lst.SetSelected(0, true);
        lst.SetSelected(4, true);
    }
};

// Pixels of the frame colour down the left edge of a row, just inside it.
int CurrentFrameDots(QListWidget* list, int row) {
    const QRect r = list->visualItemRect(list->item(row));
    const QImage img = list->viewport()->grab().toImage();
    const QColor frame = list->palette().color(list->item(row)->isSelected() ? QPalette::HighlightedText : QPalette::Highlight);
    int dots = 0;
    for (int y = r.top() + 2; y < r.bottom() - 1; ++y)
        if (img.rect().contains(r.left() + 1, y) && QColor(img.pixel(r.left() + 1, y)).rgb() == frame.rgb()) ++dots;
    return dots;
}

// The current line of a list of marks is framed also without the focus, and the frame follows
// a current line set from code (the playlist's next show); the marks stay as they are.
TEST_F(Navigation, TheCurrentLineOfAListOfMarksIsFramedWithoutTheFocus) {
    auto& f = Make<MarksForm>();
    ShowActive(*this, ShowForm(f));
    f.cmd.SetFocus();
    auto* list = qobject_cast<QListWidget*>(WidgetOf(f.lst));
    ASSERT_TRUE(list != nullptr);
    ASSERT_FALSE(list->hasFocus());
    for (int current : {2, 4, 1}) {
        SCOPED_TRACE(current);
        f.lst.SetListIndex(current);
        binder().Flush();
        QTest::qWait(1);
        for (int row = 0; row < 5; ++row) {
            if (row == current) EXPECT_GT(CurrentFrameDots(list, row), 5) << row;
            else EXPECT_EQ(CurrentFrameDots(list, row), 0) << row;
        }
        EXPECT_TRUE(list->item(0)->isSelected());
        EXPECT_TRUE(list->item(4)->isSelected());
        EXPECT_EQ(list->item(2)->isSelected(), false);
    }
}

} // namespace
} // namespace qtfetest
