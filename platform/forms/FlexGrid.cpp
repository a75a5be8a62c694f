/*
 * Keeps a grid of text cells with per-cell colours, a current cell, a selection corner and a
 * scroll position, and turns key presses and clicks into moves of that cell. Cells lie row by row
 * in one vector, so a change of row or column count goes through Resize, which rebuilds the vector
 * and pulls positions back into range. Moves of the current cell by property, key or click end in
 * MoveCurrent, which fires the cell events in a fixed order. Setters report what changed through
 * Changed, with Layout, Cells or Style naming the kind of change.
 */
#include "platform/forms/FlexGrid.h"

#include "platform/forms/KeyCodes.h"

#include "platform/vb/VbError.h"

#include <algorithm>

namespace rt {
namespace {
// Raised with their own message text by the properties that hold one position (Row, ColSel, TopRow
// and the like); properties that take an index raise ErrInvalidPropertyArrayIndex instead.
constexpr int kInvalidRow = 30009;
constexpr int kInvalidCol = 30010;
constexpr double kDefaultColWidth = 975;  // twips
constexpr double kDefaultRowHeight = 240; // twips
constexpr double kBorderTwips = 30;       // the sunken border, 2 pixels
} // namespace

FlexGrid::FlexGrid(Form& owner, std::string name) : Styled(owner, std::move(name)) { Reset(); }
FlexGrid::FlexGrid(const ElementKey& key) : Styled(key) { Reset(); }

// Carries over the cells that exist in both the old and the new size; new ones start as a default
// Cell. The target index is written out with the new column count because cells_ still has the old
// layout: growing from 2 to 3 columns puts cell (1, 0) at 1 * 3 + 0 = 3. rows_ and cols_ may
// therefore change only after the loop.
void FlexGrid::Resize(int rows, int cols) {
    std::vector<Cell> cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
    for (int r = 0; r < std::min(rows, rows_); ++r)
        for (int c = 0; c < std::min(cols, cols_); ++c)
            cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(c)] =
                std::move(cells_[Pos(r, c)]);
    cells_ = std::move(cells);
    rows_ = rows;
    cols_ = cols;
    // -1 marks a column without a width of its own, which ColWidth reports as the default;
    // rowHeights_ works the same way.
    colWidths_.resize(static_cast<std::size_t>(cols), -1);
    colCheckBoxes_.resize(static_cast<std::size_t>(cols), false);
    rowHeights_.resize(static_cast<std::size_t>(rows), -1);
    // Shrinking can move the current cell and the selection; this happens without LeaveCell,
    // EnterCell or SelChange.
    row_ = std::min(row_, rows_ - 1);
    col_ = std::min(col_, cols_ - 1);
    rowSel_ = std::min(rowSel_, rows_ - 1);
    colSel_ = std::min(colSel_, cols_ - 1);
    // The inner min keeps the lower bound from passing the upper one, which std::clamp requires:
    // with one row, and that row fixed, both bounds are 0.
    topRow_ = std::clamp(topRow_, std::min(fixedRows_, rows_ - 1), std::max(0, rows_ - 1));
    leftCol_ = std::clamp(leftCol_, std::min(fixedCols_, cols_ - 1), std::max(0, cols_ - 1));
    Changed(Prop::Layout);
}

int FlexGrid::Rows() const {
    Touch();
    return rows_;
}

void FlexGrid::SetRows(int rows) {
    Touch();
    // At least one row stays, so the current cell exists. The count may equal fixedRows_, leaving
    // no movable row; UserKeyDown handles that case.
    if (rows < std::max(1, fixedRows_)) vb::Raise(vb::ErrInvalidPropertyValue);
    Resize(rows, cols_);
}

int FlexGrid::Cols() const {
    Touch();
    return cols_;
}

void FlexGrid::SetCols(int cols) {
    Touch();
    if (cols < std::max(1, fixedCols_)) vb::Raise(vb::ErrInvalidPropertyValue);
    Resize(rows_, cols);
}

int FlexGrid::FixedRows() const {
    Touch();
    return fixedRows_;
}

void FlexGrid::SetFixedRows(int rows) {
    Touch();
    if (rows < 0 || rows >= rows_) vb::Raise(vb::ErrInvalidPropertyValue);
    fixedRows_ = rows;
    Changed(Prop::Layout);
}

int FlexGrid::FixedCols() const {
    Touch();
    return fixedCols_;
}

void FlexGrid::SetFixedCols(int cols) {
    Touch();
    if (cols < 0 || cols >= cols_) vb::Raise(vb::ErrInvalidPropertyValue);
    fixedCols_ = cols;
    Changed(Prop::Layout);
}

std::string FlexGrid::TextMatrix(int row, int col) const {
    Touch();
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) vb::Raise(vb::ErrInvalidPropertyArrayIndex);
    return cells_[Pos(row, col)].text;
}

void FlexGrid::SetTextMatrix(int row, int col, std::string text) {
    Touch();
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) vb::Raise(vb::ErrInvalidPropertyArrayIndex);
    cells_[Pos(row, col)].text = std::move(text);
    Changed(Prop::Cells);
}

int FlexGrid::Row() const {
    Touch();
    return row_;
}

void FlexGrid::SetRow(int row) {
    Touch();
    if (row < 0 || row >= rows_) vb::Raise(kInvalidRow, "", "Invalid Row value");
    MoveCurrent(row, col_);
}

int FlexGrid::Col() const {
    Touch();
    return col_;
}

void FlexGrid::SetCol(int col) {
    Touch();
    if (col < 0 || col >= cols_) vb::Raise(kInvalidCol, "", "Invalid Column value");
    MoveCurrent(row_, col);
}

// LeaveCell fires while row_ and col_ still name the old cell; the other three events fire once
// they name the new one. Setting the same cell again still shrinks the selection to it, but fires
// nothing.
void FlexGrid::MoveCurrent(int row, int col) {
    const bool moved = row != row_ || col != col_;
    if (moved) Fire(LeaveCell);
    row_ = row;
    col_ = col;
    rowSel_ = row;
    colSel_ = col;
    Changed(Prop::Layout);
    if (!moved) return;
    Fire(EnterCell);
    Fire(RowColChange);
    Fire(SelChange);
}

int FlexGrid::RowSel() const {
    Touch();
    return rowSel_;
}

// Moves only the far corner of the selection and leaves the current cell alone. SelChange fires
// even when the value stays the same.
void FlexGrid::SetRowSel(int row) {
    Touch();
    if (row < 0 || row >= rows_) vb::Raise(kInvalidRow, "", "Invalid Row value");
    rowSel_ = row;
    Changed(Prop::Layout);
    Fire(SelChange);
}

int FlexGrid::ColSel() const {
    Touch();
    return colSel_;
}

void FlexGrid::SetColSel(int col) {
    Touch();
    if (col < 0 || col >= cols_) vb::Raise(kInvalidCol, "", "Invalid Column value");
    colSel_ = col;
    Changed(Prop::Layout);
    Fire(SelChange);
}

std::string FlexGrid::Text() const {
    Touch();
    // Needs no range check: the setters and Resize keep row_ and col_ inside the grid.
    return cells_[Pos(row_, col_)].text;
}

void FlexGrid::SetText(std::string text) {
    Touch();
    cells_[Pos(row_, col_)].text = std::move(text);
    Changed(Prop::Cells);
}

std::int32_t FlexGrid::CellBackColor() const {
    Touch();
    return cells_[Pos(row_, col_)].back;
}

void FlexGrid::SetCellBackColor(std::int32_t c) {
    Touch();
    cells_[Pos(row_, col_)].back = c;
    Changed(Prop::Cells);
}

std::int32_t FlexGrid::CellForeColor() const {
    Touch();
    return cells_[Pos(row_, col_)].fore;
}

void FlexGrid::SetCellForeColor(std::int32_t c) {
    Touch();
    cells_[Pos(row_, col_)].fore = c;
    Changed(Prop::Cells);
}

double FlexGrid::ColWidth(int col) const {
    Touch();
    if (col < 0 || col >= cols_) vb::Raise(vb::ErrInvalidPropertyArrayIndex);
    double w = colWidths_[static_cast<std::size_t>(col)];
    // Only a negative width means the default; 0 is returned as a real width of 0.
    return w < 0 ? kDefaultColWidth : w;
}

// Column -1 sets every existing column. A negative width brings back the default of 975 twips.
void FlexGrid::SetColWidth(int col, double twips) {
    Touch();
    if (col < -1 || col >= cols_) vb::Raise(vb::ErrInvalidPropertyArrayIndex);
    if (col == -1)
        std::fill(colWidths_.begin(), colWidths_.end(), twips);
    else
        colWidths_[static_cast<std::size_t>(col)] = twips;
    Changed(Prop::Layout);
}

bool FlexGrid::ColCheckBox(int col) const {
    Touch();
    if (col < 0 || col >= cols_) vb::Raise(vb::ErrInvalidPropertyArrayIndex);
    return colCheckBoxes_[static_cast<std::size_t>(col)];
}

void FlexGrid::SetColCheckBox(int col, bool on) {
    Touch();
    if (col < 0 || col >= cols_) vb::Raise(vb::ErrInvalidPropertyArrayIndex);
    colCheckBoxes_[static_cast<std::size_t>(col)] = on;
    Changed(Prop::Cells);
}

double FlexGrid::RowHeight(int row) const {
    Touch();
    if (row < 0 || row >= rows_) vb::Raise(vb::ErrInvalidPropertyArrayIndex);
    double h = rowHeights_[static_cast<std::size_t>(row)];
    return h < 0 ? kDefaultRowHeight : h;
}

void FlexGrid::SetRowHeight(int row, double twips) {
    Touch();
    if (row < -1 || row >= rows_) vb::Raise(vb::ErrInvalidPropertyArrayIndex);
    if (row == -1)
        std::fill(rowHeights_.begin(), rowHeights_.end(), twips);
    else
        rowHeights_[static_cast<std::size_t>(row)] = twips;
    Changed(Prop::Layout);
}

int FlexGrid::TopRow() const {
    Touch();
    return topRow_;
}

void FlexGrid::SetTopRow(int row) {
    Touch();
    if (row < 0 || row >= rows_) vb::Raise(kInvalidRow, "", "Invalid Row value");
    topRow_ = row;
    Changed(Prop::Layout);
}

int FlexGrid::LeftCol() const {
    Touch();
    return leftCol_;
}

void FlexGrid::SetLeftCol(int col) {
    Touch();
    if (col < 0 || col >= cols_) vb::Raise(kInvalidCol, "", "Invalid Column value");
    leftCol_ = col;
    Changed(Prop::Layout);
}

// Counts the whole rows that fit below the fixed ones, starting at the top row. A height of 1500
// twips with one fixed row of 240 leaves 1500 - 60 - 240 = 1200, room for 5 default rows. Near the
// end of the grid only the rows that are left count. The result is at least 1, so paging moves on
// even when no row fits.
int FlexGrid::PageRows() const {
    double room = BoundsTwips().height - 2 * kBorderTwips;
    for (int r = 0; r < fixedRows_ && r < rows_; ++r) room -= RowHeight(r);
    int n = 0;
    for (int r = std::max(topRow_, fixedRows_); r < rows_ && room >= RowHeight(r); ++r, ++n) room -= RowHeight(r);
    return std::max(1, n);
}

int FlexGrid::PageCols() const {
    double room = BoundsTwips().width - 2 * kBorderTwips;
    for (int c = 0; c < fixedCols_ && c < cols_; ++c) room -= ColWidth(c);
    int n = 0;
    for (int c = std::max(leftCol_, fixedCols_); c < cols_ && room >= ColWidth(c); ++c, ++n) room -= ColWidth(c);
    return std::max(1, n);
}

// Changes topRow_ and leftCol_ without calling Changed; UserKeyDown relies on MoveCurrent to
// report the new layout. Fixed rows and columns do not scroll, so a current cell there leaves that
// direction alone.
void FlexGrid::ScrollToCurrent() {
    if (row_ >= fixedRows_) {
        // The top row advances one step at a time because PageRows depends on the heights of the
        // rows from there on. With 5 rows fitting and the top at 1, going to row 6 moves the top
        // to 2. The test topRow_ < row_ ends the loop when the row is taller than the view.
        if (row_ < topRow_) topRow_ = row_;
        while (row_ >= topRow_ + PageRows() && topRow_ < row_) ++topRow_;
    }
    if (col_ >= fixedCols_) {
        if (col_ < leftCol_) leftCol_ = col_;
        while (col_ >= leftCol_ + PageCols() && leftCol_ < col_) ++leftCol_;
    }
}

void FlexGrid::UserKeyDown(int keyCode, int shift) {
    if (rows_ <= fixedRows_ || cols_ <= fixedCols_) return; // no cell to move to
    const bool ctrl = (shift & vbCtrlMask) != 0;
    const int firstRow = fixedRows_, lastRow = rows_ - 1, firstCol = fixedCols_, lastCol = cols_ - 1;
    // A current cell in the fixed part counts as the nearest movable cell before the key is
    // applied.
    int row = std::clamp(row_, firstRow, lastRow), col = std::clamp(col_, firstCol, lastCol);
    switch (keyCode) {
    case vbKeyUp: --row; break;
    case vbKeyDown: ++row; break;
    case vbKeyLeft: --col; break;
    case vbKeyRight: ++col; break;
    case vbKeyPageUp: row -= PageRows(); break;
    case vbKeyPageDown: row += PageRows(); break;
    case vbKeyHome:
        col = firstCol;
        if (ctrl) row = firstRow;
        break;
    case vbKeyEnd:
        col = lastCol;
        if (ctrl) row = lastRow;
        break;
    default: return;
    }
    // Steps and pages past an edge stop at that edge; if that is the current cell, no event fires.
    row = std::clamp(row, firstRow, lastRow);
    col = std::clamp(col, firstCol, lastCol);
    if (row == row_ && col == col_) return;
    // The view scrolls first, so the events see the cell where the user sees it.
    const int oldRow = row_, oldCol = col_;
    // ScrollToCurrent reads the target from row_ and col_, so they hold it for the length of that
    // call.
    row_ = row;
    col_ = col;
    ScrollToCurrent();
    // The old position must be back before MoveCurrent, which would otherwise see no move and fire
    // no events.
    row_ = oldRow;
    col_ = oldCol;
    MoveCurrent(row, col);
}

bool FlexGrid::Redraw() const {
    Touch();
    return redraw_;
}

void FlexGrid::SetRedraw(bool on) {
    Touch();
    redraw_ = on;
    // The other setters call Changed whatever this flag says; turning it on reports the cells once
    // more.
    if (on) Changed(Prop::Cells);
}

// Defines one getter and setter pair for each grid-wide colour, all reported as a Style change.
#define RT_GRID_COLOR(Getter, Setter, field) \
    std::int32_t FlexGrid::Getter() const {  \
        Touch();                             \
        return field;                        \
    }                                        \
    void FlexGrid::Setter(std::int32_t c) {  \
        Touch();                             \
        field = c;                           \
        Changed(Prop::Style);                \
    }
RT_GRID_COLOR(BackColorFixed, SetBackColorFixed, backFixed_)
RT_GRID_COLOR(ForeColorFixed, SetForeColorFixed, foreFixed_)
RT_GRID_COLOR(BackColorSel, SetBackColorSel, backSel_)
RT_GRID_COLOR(ForeColorSel, SetForeColorSel, foreSel_)
RT_GRID_COLOR(BackColorBkg, SetBackColorBkg, backBkg_)
#undef RT_GRID_COLOR

void FlexGrid::AddItem(const std::string& tabbedTexts, int row) {
    Touch();
    // Both -1 and rows_ append; a smaller value inserts before that row, fixed rows included.
    if (row < -1 || row > rows_) vb::Raise(vb::ErrInvalidCall);
    const int at = row < 0 ? rows_ : row;
    // The position is worked out before this call because rows_ grows here. The shift then runs
    // from the bottom up, so no row is overwritten before it has moved.
    Resize(rows_ + 1, cols_);
    // Shift the rows below down by one.
    for (int r = rows_ - 1; r > at; --r)
        for (int c = 0; c < cols_; ++c) cells_[Pos(r, c)] = std::move(cells_[Pos(r - 1, c)]);
    // Clears the colours as well as the text left over from the row that was here.
    for (int c = 0; c < cols_; ++c) cells_[Pos(at, c)] = Cell{};
    std::size_t start = 0;
    // Texts beyond the last column are dropped, and columns without a text stay empty. After a
    // trailing tab start equals the length, where substr still yields an empty text.
    for (int c = 0; c < cols_ && start <= tabbedTexts.size(); ++c) {
        std::size_t tab = tabbedTexts.find('\t', start);
        cells_[Pos(at, c)].text = tabbedTexts.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    Changed(Prop::Cells);
}

void FlexGrid::RemoveItem(int row) {
    Touch();
    // Fixed rows cannot be removed, nor can the last movable one: with 2 rows and 1 fixed, 2 - 1
    // <= 1 raises the error.
    if (row < fixedRows_ || row >= rows_ || rows_ - 1 <= fixedRows_) vb::Raise(vb::ErrInvalidCall);
    // Runs top down, so each row is read before it is overwritten; Resize then cuts off the spare
    // last row.
    for (int r = row; r < rows_ - 1; ++r)
        for (int c = 0; c < cols_; ++c) cells_[Pos(r, c)] = std::move(cells_[Pos(r + 1, c)]);
    Resize(rows_ - 1, cols_);
    Changed(Prop::Cells);
}

// Empties fixed cells too, texts and colours alike; sizes, check box columns and the current cell
// stay.
void FlexGrid::Clear() {
    Touch();
    for (Cell& c : cells_) c = Cell{};
    Changed(Prop::Cells);
}

// A click on a fixed cell fires Click without moving the current cell. Elsewhere the move comes
// first, so a Click handler reads the clicked cell from Row and Col. Positions outside the grid
// are ignored.
void FlexGrid::UserClickCell(int row, int col) {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return;
    if (row >= fixedRows_ && col >= fixedCols_) MoveCurrent(row, col);
    Fire(Click);
}

void FlexGrid::WireArray(ArrayEvents& events, int index) {
    Control::WireArray(events, index);
    ForwardIndexed(EnterCell, events.EnterCell, index);
    ForwardIndexed(LeaveCell, events.LeaveCell, index);
    ForwardIndexed(RowColChange, events.RowColChange, index);
    ForwardIndexed(SelChange, events.SelChange, index);
}

void FlexGrid::Reset() {
    SetColorDefaults(vbWindowBackground, vbWindowText);
    Styled::Reset();
    // With the counts at 0 and the vectors empty, the final Resize has nothing to carry over and
    // builds a blank 2 by 2 grid. The positions of 1 set below are valid in it: the first cell
    // past the fixed row and column.
    rows_ = cols_ = 0;
    cells_.clear();
    colWidths_.clear();
    rowHeights_.clear();
    colCheckBoxes_.clear();
    fixedRows_ = fixedCols_ = 1;
    row_ = col_ = rowSel_ = colSel_ = topRow_ = leftCol_ = 1;
    redraw_ = true;
    backFixed_ = vbButtonFace;
    foreFixed_ = vbButtonText;
    backSel_ = vbHighlight;
    foreSel_ = vbHighlightText;
    backBkg_ = vbApplicationWorkspace;
    Resize(2, 2);
}

// The argument must be a FlexGrid, as the cast is unchecked. Counts, cells and size vectors have
// to be copied together because they index one another; a new field needs a line here as well as
// in Reset.
void FlexGrid::CopyFrom(const Component& lowest) {
    Styled::CopyFrom(lowest);
    const auto& from = static_cast<const FlexGrid&>(lowest);
    rows_ = from.rows_;
    cols_ = from.cols_;
    fixedRows_ = from.fixedRows_;
    fixedCols_ = from.fixedCols_;
    row_ = from.row_;
    col_ = from.col_;
    rowSel_ = from.rowSel_;
    colSel_ = from.colSel_;
    topRow_ = from.topRow_;
    leftCol_ = from.leftCol_;
    redraw_ = from.redraw_;
    backFixed_ = from.backFixed_;
    foreFixed_ = from.foreFixed_;
    backSel_ = from.backSel_;
    foreSel_ = from.foreSel_;
    backBkg_ = from.backBkg_;
    cells_ = from.cells_;
    colWidths_ = from.colWidths_;
    colCheckBoxes_ = from.colCheckBoxes_;
    rowHeights_ = from.rowHeights_;
}

} // namespace rt
