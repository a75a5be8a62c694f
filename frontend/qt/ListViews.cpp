// List boxes, combo boxes and the drive, folder and file lists. Their contents are copied
// when the binder flushes (a loop of AddItem rebuilds the widget once), and a click on an
// item goes to the runtime as a click on that item.
#include "frontend/qt/Binder.h"
#include "frontend/qt/ControlView.h"
#include "frontend/qt/Convert.h"
#include "platform/forms/FileLists.h"
#include "platform/forms/Input.h"
#include "platform/forms/Lists.h"

#include <QApplication>
#include <QComboBox>
#include <QItemSelection>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>

namespace qtfe {
namespace {

QStringList Texts(const QListWidget* list) {
    QStringList out;
    out.reserve(list->count());
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// A view over a QListWidget: contents on flush, item clicks to the runtime.
class ItemListView : public ControlView {
public:
    ItemListView(Binder& binder, rt::Control& control) : ControlView(binder, control), list_(new QListWidget) {
        setWidget(list_);
        list_->setSelectionMode(QAbstractItemView::MultiSelection);
        list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list_->setUniformItemSizes(true);
        list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list_->viewport()->setMouseTracking(true);
        list_->viewport()->setFocusPolicy(Qt::NoFocus);
        list_->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    }

    void sync(rt::Prop prop) override {
        switch (prop) {
        case rt::Prop::Items:
        case rt::Prop::ListIndex:
        case rt::Prop::Selection:
        case rt::Prop::TopIndex:
        case rt::Prop::Style:
        case rt::Prop::Path: binder_.Defer(*this); break;
        default: ControlView::sync(prop); break;
        }
    }

    bool wheelNative() const override { return true; }

    bool mouseEvent(QWidget* receiver, QMouseEvent* event) override {
        QWidget* vp = list_->viewport();
        if (receiver != vp && !vp->isAncestorOf(receiver)) return false; // its scroll bar
        if (event->type() == QEvent::MouseButtonRelease && swallowRelease_) {
            swallowRelease_ = false;
            return true;
        }
        const bool press = event->type() == QEvent::MouseButtonPress;
        const bool dbl = event->type() == QEvent::MouseButtonDblClick;
        if ((press || dbl) && event->button() == Qt::LeftButton) {
            flush(); // rows must match the model's items
            const QPoint p = receiver->mapTo(vp, event->position().toPoint());
            if (QListWidgetItem* item = list_->itemAt(p); item && (press || takesDoubleClick(p, item))) {
                swallowRelease_ = true;
                const int row = list_->row(item);
                const int shift = ShiftBits(event->modifiers());
                binder_.Input([&] { itemClicked(row, p, item, shift, dbl); });
                return true;
            }
        }
        // Elsewhere, and a double click the kind takes as DblClick (the release that follows
        // raises MouseUp only).
        routeMouse(receiver, event);
        return true;
    }

    void flush() override {
        if (!control_.OwnerForm().IsLoaded()) return;
        QSignalBlocker block(list_);
        fill();
    }

protected:
    // A press on an item, or the second press of a double click the kind handles itself.
    virtual void itemClicked(int row, QPoint pos, QListWidgetItem* item, int shift, bool doubleClick) = 0;
    virtual bool takesDoubleClick(QPoint, QListWidgetItem*) const { return false; }
    virtual void fill() = 0;
    void applyColors() override { setColors(QPalette::Base, QPalette::Text); }

    void setTexts(const QStringList& texts) {
        if (Texts(list_) == texts) return;
        list_->clear();
        list_->addItems(texts);
    }
    // Highlights exactly `rows`; `current` becomes the current row and is scrolled into view
    // when it changed.
    void setSelection(const std::vector<int>& rows, int current) {
        QItemSelection sel;
        for (int r : rows)
            if (r >= 0 && r < list_->count()) {
                QModelIndex i = list_->model()->index(r, 0);
                sel.select(i, i);
            }
        list_->selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
        if (current >= 0 && current < list_->count()) {
            list_->selectionModel()->setCurrentIndex(list_->model()->index(current, 0), QItemSelectionModel::NoUpdate);
            if (current != lastCurrent_) list_->scrollToItem(list_->item(current));
        }
        lastCurrent_ = current;
    }
    void setTop(int top) {
        if (top == lastTop_) return;
        lastTop_ = top;
        if (top >= 0 && top < list_->count()) list_->scrollToItem(list_->item(top), QAbstractItemView::PositionAtTop);
    }

    QListWidget* list_;
    bool swallowRelease_ = false;
    int lastCurrent_ = -1;
    int lastTop_ = -1;
};

// ---- ListBox ----------------------------------------------------------------------------------

// Rows of the model's entry height, so the whole entries the model's height holds are what
// the list shows. In a list whose marks are not the current line (several lines can be
// marked), the current line keeps a frame also without the focus: a playlist's playing show
// stays visible while its marks stand elsewhere.
class EntryHeightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    int height = 0;
    bool frameCurrent = false;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        if (height > 0) s.setHeight(height);
        return s;
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
        if (!frameCurrent || !view || view->currentIndex() != index) return;
        const bool marked = option.state & QStyle::State_Selected;
        QPen pen(option.palette.color(marked ? QPalette::HighlightedText : QPalette::Highlight));
        pen.setWidth(kCurrentFrame);
        painter->save();
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option.rect.adjusted(1, 1, -kCurrentFrame, -kCurrentFrame));
        painter->restore();
    }
    static constexpr int kCurrentFrame = 2;
};

class ListBoxView : public ItemListView {
public:
    ListBoxView(Binder& binder, rt::ListBox& list)
        : ItemListView(binder, list), box_(list), rows_(new EntryHeightDelegate(list_)) {
        list_->setItemDelegate(rows_);
        list_->setSpacing(0);
        applyFrame();
    }

    void sync(rt::Prop prop) override {
        if (prop == rt::Prop::Style || prop == rt::Prop::Font) {
            applyFrame();
            binder_.Defer(*this);
        }
        ItemListView::sync(prop);
    }

protected:
    // The border the model counts (2 pixels a side in 3D, 1 flat), so the viewport is exactly
    // the entries' height.
    void applyFrame() {
        if (!box_.OwnerForm().IsLoaded()) return;
        list_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        list_->setLineWidth(box_.Appearance() == 1 ? 2 : 1);
    }

    void fill() override {
        if (rows_->height != box_.ItemHeightPx()) {
            rows_->height = box_.ItemHeightPx();
            list_->doItemsLayout();
        }
        const rt::ListItems& items = box_.Items();
        QStringList texts;
        for (int i = 0; i < items.Count(); ++i) texts << ToQt(items.At(i).text);
        setTexts(texts);
        const bool checks = box_.Style() == rt::vbListBoxCheckbox;
        if (const bool frame = !checks && box_.MultiSelect() != 0; frame != rows_->frameCurrent) {
            rows_->frameCurrent = frame;
            list_->viewport()->update();
        }
        list_->setWrapping(box_.Columns() > 0); // columns fill top to bottom
        std::vector<int> rows;
        const int index = box_.ListIndex();
        for (int i = 0; i < items.Count(); ++i) {
            QListWidgetItem* item = list_->item(i);
            if (checks) {
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(items.At(i).selected ? Qt::Checked : Qt::Unchecked);
            }
            const bool selected = checks || box_.MultiSelect() == 0 ? i == index : items.At(i).selected;
            if (selected) rows.push_back(i);
        }
        setSelection(rows, index);
        setTop(box_.TopIndex());
    }

    // A double click on an item's check box is a second check.
    bool takesDoubleClick(QPoint pos, QListWidgetItem* item) const override {
        return box_.Style() == rt::vbListBoxCheckbox && onCheckBox(pos, item);
    }

    void itemClicked(int row, QPoint pos, QListWidgetItem* item, int shift, bool) override {
        if (box_.Style() == rt::vbListBoxCheckbox && onCheckBox(pos, item))
            rt::input::CheckItem(box_, row);
        else
            rt::input::ClickItem(box_, row, shift);
    }

private:
    bool onCheckBox(QPoint pos, QListWidgetItem* item) const {
        QStyleOptionViewItem opt;
        opt.initFrom(list_);
        opt.rect = list_->visualItemRect(item);
        opt.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        opt.text = item->text();
        QRect r = list_->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, list_);
        return pos.x() < r.right() + 3;
    }

    rt::ListBox& box_;
    EntryHeightDelegate* rows_;
};

// ---- FileListBox ------------------------------------------------------------------------------

class FileListView : public ItemListView {
public:
    FileListView(Binder& binder, rt::FileListBox& files) : ItemListView(binder, files), files_(files) {}

protected:
    void fill() override {
        QStringList texts;
        const int n = files_.ListCount();
        for (int i = 0; i < n; ++i) texts << ToQt(files_.List(i));
        setTexts(texts);
        std::vector<int> rows;
        const int index = files_.ListIndex();
        for (int i = 0; i < n; ++i)
            if (files_.MultiSelect() == 0 ? i == index : files_.Selected(i)) rows.push_back(i);
        setSelection(rows, index);
    }

    void itemClicked(int row, QPoint, QListWidgetItem*, int, bool) override { rt::input::ClickItem(files_, row); }

private:
    rt::FileListBox& files_;
};

// ---- DirListBox -------------------------------------------------------------------------------

class DirListView : public ItemListView {
public:
    DirListView(Binder& binder, rt::DirListBox& dirs) : ItemListView(binder, dirs), dirs_(dirs) {}

protected:
    // Rows: the folders from the root down to the current one (List(-n) ... List(-1)), then
    // its subfolders (List(0) ...).
    void fill() override {
        up_ = 0;
        while (!dirs_.List(-(up_ + 1)).empty()) ++up_;
        QStringList texts;
        for (int k = up_; k >= 1; --k) texts << Entry(dirs_.List(-k), up_ - k);
        const int n = dirs_.ListCount();
        for (int i = 0; i < n; ++i) texts << Entry(dirs_.List(i), up_);
        setTexts(texts);
        const int row = up_ + dirs_.ListIndex(); // -1: the current folder
        setSelection({row}, row);
        if (dirs_.Path() != shownPath_) {
            shownPath_ = dirs_.Path();
            showOpenFolder();
        }
    }

    // A double click opens the folder.
    bool takesDoubleClick(QPoint, QListWidgetItem*) const override { return true; }

    void itemClicked(int row, QPoint, QListWidgetItem*, int, bool dbl) override {
        const int index = row < up_ ? -(up_ - row) : row - up_;
        if (dbl) {
            rt::input::OpenFolder(dirs_, index);
        } else if (rt::input::Focus(dirs_)) {
            // No input entry selects a folder entry: a click is what setting ListIndex does.
            dirs_.SetListIndex(index);
        }
    }

private:
    // A folder just opened: its subfolders come into view below it, as many as the box holds
    // (the folder itself stays in view, at the top when they are more than fit).
    void showOpenFolder() {
        const int folder = up_ - 1;
        if (folder < 0 || folder >= list_->count()) return;
        list_->scrollToItem(list_->item(list_->count() - 1), QAbstractItemView::EnsureVisible);
        list_->scrollToItem(list_->item(folder), QAbstractItemView::EnsureVisible);
    }

    static QString Entry(const std::string& path, int depth) {
        std::string name = path;
        while (name.size() > 1 && (name.back() == '/' || name.back() == '\\')) name.pop_back();
        std::size_t slash = name.find_last_of("/\\");
        if (slash != std::string::npos && name.size() > 1) name = name.substr(slash + 1);
        return QString(depth * 2, QLatin1Char(' ')) + ToQt(name);
    }

    rt::DirListBox& dirs_;
    int up_ = 0;
    std::string shownPath_; // the folder whose rows were last scrolled into view
};

// ---- ComboBox and DriveListBox -----------------------------------------------------------------

// A combo box whose list opens and closes when the model says so: the user's opening and
// closing go to the hooks, and the view shows or hides the list from the model's state.
class ModelCombo : public QComboBox {
public:
    std::function<void()> userOpens, userCloses;

    void showPopup() override {
        if (!fromModel_ && userOpens) {
            userOpens();
            return;
        }
        QComboBox::showPopup();
    }
    void hidePopup() override {
        QComboBox::hidePopup();
        if (!fromModel_ && userCloses) userCloses();
    }
    bool listShown() const { return view()->isVisible(); }
    void setListShown(bool on) {
        if (on == listShown()) return;
        fromModel_ = true;
        if (on)
            QComboBox::showPopup();
        else
            QComboBox::hidePopup();
        fromModel_ = false;
    }

private:
    bool fromModel_ = false;
};

class ComboView : public ControlView {
public:
    ComboView(Binder& binder, rt::Control& control, bool editable) : ControlView(binder, control), combo_(new ModelCombo) {
        setWidget(combo_);
        combo_->setEditable(editable);
        combo_->setInsertPolicy(QComboBox::NoInsert);
        combo_->setMaxVisibleItems(12);
        if (QLineEdit* line = combo_->lineEdit()) {
            line->setFocusPolicy(Qt::NoFocus);
            line->setDragEnabled(false);
            line->setAcceptDrops(false);
            line->setAttribute(Qt::WA_InputMethodEnabled, false);
        }
        rt::Control* c = &control;
        QObject::connect(combo_, &QComboBox::activated, context(), [this, c](int index) {
            Binder& b = binder_;
            b.Input([&] { picked(index); });
            if (b.ViewOf(*c) == this) flush(); // the model may have refused
        });
    }

    void sync(rt::Prop prop) override {
        switch (prop) {
        case rt::Prop::Items:
        case rt::Prop::ListIndex:
        case rt::Prop::Text:
        case rt::Prop::Selection:
        case rt::Prop::Path: binder_.Defer(*this); break;
        default: ControlView::sync(prop); break;
        }
    }

    // The language's combo boxes have no mouse events: Qt opens the list; a press moves the
    // focus there first.
    bool mouseEvent(QWidget*, QMouseEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) binder_.Input([this] { rt::input::Focus(control_); });
        return false;
    }

    void flush() override {
        if (!control_.OwnerForm().IsLoaded()) return;
        QSignalBlocker block(combo_);
        fill();
    }

protected:
    virtual void picked(int index) = 0;
    virtual void fill() = 0;
    void applyColors() override { setColors(QPalette::Base, QPalette::Text); }

    void setItems(const QStringList& texts) {
        QStringList now;
        for (int i = 0; i < combo_->count(); ++i) now << combo_->itemText(i);
        if (now == texts) return;
        combo_->clear();
        combo_->addItems(texts);
    }

    ModelCombo* combo_;
};

class ComboBoxView : public ComboView {
public:
    ComboBoxView(Binder& binder, rt::ComboBox& combo)
        : ComboView(binder, combo, combo.Style() != rt::vbComboDropdownList), box_(combo),
          editable_(combo.Style() != rt::vbComboDropdownList) {
        // Opening goes through the model (DropDown). Closing is told after the turn of the
        // loop, so a pick that closes the list finds it still open and raises no DropDown.
        rt::ComboBox* box = &combo;
        combo_->userOpens = [this, box] { binder_.Input([box] { rt::input::OpenList(*box); }); };
        combo_->userCloses = [this, box] {
            // Timed on the view's context: a view that is gone hears nothing.
            QTimer::singleShot(0, context(), [this, box] { binder_.Input([box] { rt::input::CloseList(*box); }); });
        };
        if (QLineEdit* line = combo_->lineEdit()) {
            line->setMouseTracking(true);
            QObject::connect(line, &QLineEdit::selectionChanged, context(), [this] { pushSelection(); });
            QObject::connect(line, &QLineEdit::cursorPositionChanged, context(), [this] { pushSelection(); });
        }
    }

    bool needsRebuild(rt::Prop prop) const override {
        return prop == rt::Prop::Style && (box_.Style() != rt::vbComboDropdownList) != editable_;
    }

protected:
    void picked(int index) override { rt::input::SelectItem(box_, index); }

    void sync(rt::Prop prop) override {
        if (prop == rt::Prop::ListOpen) {
            combo_->setListShown(box_.ListOpen() && box_.OwnerForm().IsLoaded());
            return;
        }
        if (prop == rt::Prop::Style)
            if (QLineEdit* line = combo_->lineEdit()) line->setPlaceholderText(ToQt(box_.Placeholder()));
        ComboView::sync(prop);
    }

    void fill() override {
        // What the widget does to its edit line while it takes the model's state (a current
        // index of -1 empties the line and puts the caret at 0) is no selection of the user's:
        // told back, it would move the model's caret, and the next typed digit would land in
        // front of the first.
        QLineEdit* line = combo_->lineEdit();
        std::optional<QSignalBlocker> block;
        if (line) block.emplace(line);
        const rt::ListItems& items = box_.Items();
        QStringList texts;
        for (int i = 0; i < items.Count(); ++i) texts << ToQt(items.At(i).text);
        setItems(texts);
        combo_->setCurrentIndex(box_.ListIndex());
        if (line) {
            const QString text = ToQt(box_.Text());
            if (line->text() != text) line->setText(text);
            const long start = box_.SelStart(), length = box_.SelLength();
            if (length > 0)
                line->setSelection(static_cast<int>(start), static_cast<int>(length));
            else
                line->setCursorPosition(static_cast<int>(start));
        }
    }

private:
    void pushSelection() {
        QLineEdit* line = combo_->lineEdit();
        if (!line || !box_.OwnerForm().IsLoaded()) return;
        long start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
        long length = line->hasSelectedText() ? line->selectionLength() : 0;
        if (start == box_.SelStart() && length == box_.SelLength()) return;
        binder_.Input([&] {
            box_.SetSelStart(start);
            box_.SetSelLength(length);
        });
    }

    rt::ComboBox& box_;
    bool editable_;
};

class DriveListView : public ComboView {
public:
    DriveListView(Binder& binder, rt::DriveListBox& drives) : ComboView(binder, drives, false), drives_(drives) {}

protected:
    // No input entry picks a drive: choosing one is what setting ListIndex does (Change).
    void picked(int index) override {
        if (rt::input::Focus(drives_)) drives_.SetListIndex(index);
    }

    void fill() override {
        QStringList texts;
        const int n = drives_.ListCount();
        for (int i = 0; i < n; ++i) texts << ToQt(drives_.List(i));
        setItems(texts);
        combo_->setCurrentIndex(drives_.ListIndex());
    }

private:
    rt::DriveListBox& drives_;
};

} // namespace

std::unique_ptr<ControlView> MakeListView(Binder& binder, rt::Control& control) {
    if (auto* l = dynamic_cast<rt::ListBox*>(&control)) return std::make_unique<ListBoxView>(binder, *l);
    if (auto* c = dynamic_cast<rt::ComboBox*>(&control)) return std::make_unique<ComboBoxView>(binder, *c);
    if (auto* d = dynamic_cast<rt::DriveListBox*>(&control)) return std::make_unique<DriveListView>(binder, *d);
    if (auto* d = dynamic_cast<rt::DirListBox*>(&control)) return std::make_unique<DirListView>(binder, *d);
    if (auto* f = dynamic_cast<rt::FileListBox*>(&control)) return std::make_unique<FileListView>(binder, *f);
    return nullptr;
}

} // namespace qtfe
