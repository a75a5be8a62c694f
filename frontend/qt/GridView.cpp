// The flexible grid: cells, fixed rows and columns, the current cell and the selected range
// are the model's; a click on a cell goes to the runtime as a click on that cell, keys go to
// the runtime as the grid's keys. The current cell carries a dotted frame (with or without
// the focus) and is kept in view.
#include "frontend/qt/Binder.h"
#include "frontend/qt/ControlView.h"
#include "frontend/qt/Convert.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Input.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QSignalBlocker>
#include <QTableWidget>

#include <algorithm>

namespace qtfe {
namespace {

// A switch cell's marks: a ballot box with a tick, an empty ballot box.
constexpr char16_t kKastenMitHaken = 0x2611, kKastenLeer = 0x2610;

// Paints the cells and a dotted frame around the model's current cell.
class CurrentCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    int row = -1, col = -1;
    QColor frame;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index); // with the focus: the style's frame too
        if (index.row() != row || index.column() != col) return;
        painter->save();
        painter->setPen(QPen(frame, 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

class GridView : public ControlView {
public:
    GridView(Binder& binder, rt::FlexGrid& grid) : ControlView(binder, grid), grid_(grid), table_(new QTableWidget) {
        setWidget(table_);
        table_->horizontalHeader()->hide();
        table_->verticalHeader()->hide();
        table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table_->setSelectionMode(QAbstractItemView::NoSelection);
        table_->setWordWrap(false);
        table_->viewport()->setMouseTracking(true);
        table_->viewport()->setFocusPolicy(Qt::NoFocus);
        table_->setItemDelegate(current_ = new CurrentCellDelegate(table_));
    }

    void sync(rt::Prop prop) override {
        switch (prop) {
        case rt::Prop::Cells:
        case rt::Prop::Layout:
        case rt::Prop::Style:
        case rt::Prop::BackColor:
        case rt::Prop::ForeColor: binder_.Defer(*this); break;
        default: ControlView::sync(prop); break;
        }
    }

    bool wheelNative() const override { return true; }

    bool mouseEvent(QWidget* receiver, QMouseEvent* event) override {
        QWidget* vp = table_->viewport();
        if (receiver != vp && !vp->isAncestorOf(receiver)) return false; // its scroll bars
        if (event->type() == QEvent::MouseButtonRelease && swallowRelease_) {
            swallowRelease_ = false;
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress && event->button() == Qt::LeftButton) {
            flush();
            const QPoint p = receiver->mapTo(vp, event->position().toPoint());
            const int row = table_->rowAt(p.y()), col = table_->columnAt(p.x());
            if (row >= 0 && col >= 0) {
                swallowRelease_ = true;
                binder_.Input([&] { rt::input::ClickCell(grid_, row, col); });
                return true;
            }
        }
        routeMouse(receiver, event);
        return true;
    }

    void flush() override {
        if (!grid_.OwnerForm().IsLoaded() || !grid_.Redraw()) return;
        QSignalBlocker block(table_);
        const int rows = grid_.Rows(), cols = grid_.Cols();
        table_->setRowCount(rows);
        table_->setColumnCount(cols);
        for (int c = 0; c < cols; ++c) table_->setColumnWidth(c, Px(grid_.ColWidth(c)));
        for (int r = 0; r < rows; ++r) table_->setRowHeight(r, Px(grid_.RowHeight(r)));
        const int fixedRows = grid_.FixedRows(), fixedCols = grid_.FixedCols();
        const int r0 = std::min(grid_.Row(), grid_.RowSel()), r1 = std::max(grid_.Row(), grid_.RowSel());
        const int c0 = std::min(grid_.Col(), grid_.ColSel()), c1 = std::max(grid_.Col(), grid_.ColSel());
        const QColor back = ToQColor(grid_.BackColor()), fore = ToQColor(grid_.ForeColor());
        const QColor fixedBack = ToQColor(grid_.BackColorFixed()), fixedFore = ToQColor(grid_.ForeColorFixed());
        const QColor selBack = ToQColor(grid_.BackColorSel()), selFore = ToQColor(grid_.ForeColorSel());
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                const rt::FlexGrid::Cell& cell = grid_.CellAt(r, c);
                QTableWidgetItem* item = table_->item(r, c);
                if (!item) {
                    item = new QTableWidgetItem;
                    item->setFlags(Qt::ItemIsEnabled);
                    table_->setItem(r, c, item);
                }
                const bool fixed = r < fixedRows || c < fixedCols;
                // A switch column shows "True" and "False" as a ticked and an empty box, drawn
                // in the cell's text colour; the model keeps the text.
                const bool schalter = !fixed && grid_.ColCheckBox(c) && (cell.text == "True" || cell.text == "False");
                const QString text = schalter ? QString(QChar(cell.text == "True" ? kKastenMitHaken : kKastenLeer))
                                              : ToQt(cell.text);
                if (item->text() != text) item->setText(text);
                const Qt::Alignment ausrichtung = schalter ? Qt::Alignment(Qt::AlignCenter) : (Qt::AlignLeft | Qt::AlignVCenter);
                if (item->textAlignment() != int(ausrichtung)) item->setTextAlignment(ausrichtung);
                // The current cell keeps the normal colours; the rest of the range is highlighted.
                const bool selected = !fixed && r >= r0 && r <= r1 && c >= c0 && c <= c1 &&
                                      !(r == grid_.Row() && c == grid_.Col());
                QColor b = fixed ? fixedBack : selected ? selBack : cell.back ? ToQColor(cell.back) : back;
                QColor f = fixed      ? (cell.fore ? ToQColor(cell.fore) : fixedFore)
                           : selected ? selFore
                           : cell.fore ? ToQColor(cell.fore)
                                       : fore;
                item->setBackground(b);
                item->setForeground(f);
            }
        }
        const int top = grid_.TopRow();
        if (top != lastTop_ && top >= 0 && top < rows) {
            lastTop_ = top;
            table_->scrollToItem(table_->item(top, 0), QAbstractItemView::PositionAtTop);
        }
        // The current cell: marked, Qt's current index (its focus indication), and in view.
        const int row = grid_.Row(), col = grid_.Col();
        current_->row = row;
        current_->col = col;
        current_->frame = fore;
        if (row >= 0 && row < rows && col >= 0 && col < cols) {
            const QModelIndex at = table_->model()->index(row, col);
            table_->selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
            if (row != lastRow_ || col != lastCol_) table_->scrollTo(at, QAbstractItemView::EnsureVisible);
        }
        lastRow_ = row;
        lastCol_ = col;
        table_->viewport()->update();
        QPalette pal = table_->palette();
        pal.setColor(QPalette::Base, ToQColor(grid_.BackColorBkg()));
        table_->setPalette(pal);
    }

private:
    rt::FlexGrid& grid_;
    QTableWidget* table_;
    CurrentCellDelegate* current_ = nullptr;
    bool swallowRelease_ = false;
    int lastTop_ = -1;
    int lastRow_ = -1, lastCol_ = -1;
};

} // namespace

std::unique_ptr<ControlView> MakeGridView(Binder& binder, rt::Control& control) {
    if (auto* g = dynamic_cast<rt::FlexGrid*>(&control)) return std::make_unique<GridView>(binder, *g);
    return nullptr;
}

} // namespace qtfe
