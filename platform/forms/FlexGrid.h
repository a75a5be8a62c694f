#pragma once
// The flexible grid (model only; the front-end draws it): rows and columns with fixed header
// rows/columns, cell texts, per-cell colours, the current cell and selection. Setting Row or
// Col moves the current cell (LeaveCell, EnterCell, RowColChange, SelChange when it moves);
// an invalid row raises error 30009, an invalid column 30010, TextMatrix outside the grid 381.
//
// Keys (the grid has the focus) move the current cell within the non-fixed cells: arrows by
// one, Page Up/Down by the rows the grid shows, Home/End to the first/last column, with Ctrl
// to the first/last cell. A move raises what setting Row/Col raises, and TopRow/LeftCol
// follow so that the current cell stays in view; at the edge nothing moves and nothing fires.
#include "platform/forms/Control.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace rt {

class FlexGrid : public Styled {
public:
    FlexGrid(Form& owner, std::string name);
    explicit FlexGrid(const ElementKey& key);
    const char* KindName() const noexcept override { return "MSFlexGrid"; }
    ReleaseClick ClickOnRelease(int) const noexcept override { return ReleaseClick::None; }
    bool CanFocus() const noexcept override { return true; }

    int Rows() const;
    void SetRows(int rows); // >= FixedRows; new cells empty
    int Cols() const;
    void SetCols(int cols);
    int FixedRows() const;
    void SetFixedRows(int rows);
    int FixedCols() const;
    void SetFixedCols(int cols);
    std::string TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, std::string text);
    // The current cell.
    int Row() const;
    void SetRow(int row);
    int Col() const;
    void SetCol(int col);
    int RowSel() const;
    void SetRowSel(int row);
    int ColSel() const;
    void SetColSel(int col);
    std::string Text() const; // the current cell's text
    void SetText(std::string text);
    std::int32_t CellBackColor() const; // 0: the grid's colour
    void SetCellBackColor(std::int32_t c);
    std::int32_t CellForeColor() const;
    void SetCellForeColor(std::int32_t c);
    double ColWidth(int col) const; // twips; -1: default
    void SetColWidth(int col, double twips);
    // A column of switches: its non-fixed cells that read "True" or "False" are shown as a
    // ticked or an empty check box rather than as the word (the text stays what it is).
    bool ColCheckBox(int col) const;
    void SetColCheckBox(int col, bool on);
    double RowHeight(int row) const;
    void SetRowHeight(int row, double twips);
    int TopRow() const;
    void SetTopRow(int row);
    // The first scrollable column shown.
    int LeftCol() const;
    void SetLeftCol(int col);
    bool Redraw() const;
    void SetRedraw(bool on);
    std::int32_t BackColorFixed() const;
    void SetBackColorFixed(std::int32_t c);
    // The text of the fixed cells: button text by default, so headers stay readable on the
    // button-face background whatever colour the cells' text has.
    std::int32_t ForeColorFixed() const;
    void SetForeColorFixed(std::int32_t c);
    std::int32_t BackColorSel() const;
    void SetBackColorSel(std::int32_t c);
    std::int32_t ForeColorSel() const;
    void SetForeColorSel(std::int32_t c);
    std::int32_t BackColorBkg() const;
    void SetBackColorBkg(std::int32_t c);
    // AddItem: a row from tab-separated texts (at `row`, default at the end).
    void AddItem(const std::string& tabbedTexts, int row = -1);
    void RemoveItem(int row);
    void Clear(); // texts and cell colours; the layout stays

    std::function<void()> EnterCell, LeaveCell, RowColChange, SelChange;
    struct ArrayEvents : Control::ArrayEvents {
        std::function<void(int Index)> EnterCell, LeaveCell, RowColChange, SelChange;
    };
    void WireArray(ArrayEvents& events, int index);

    // A user's click on a cell: the current cell moves there, then Click.
    void UserClickCell(int row, int col);
    void UserKeyDown(int keyCode, int shift) override;

    struct Cell {
        std::string text;
        std::int32_t back = 0, fore = 0; // 0: default
    };
    const Cell& CellAt(int row, int col) const { return cells_[Pos(row, col)]; }

protected:
    void Reset() override;
    void CopyFrom(const Component& lowest) override;

private:
    std::size_t Pos(int row, int col) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(col);
    }
    void Resize(int rows, int cols);
    void MoveCurrent(int row, int col);
    // Scrollable rows (from TopRow) / columns (from LeftCol) shown whole, at least 1.
    int PageRows() const;
    int PageCols() const;
    // TopRow and LeftCol moved (as little as possible) to show the current cell.
    void ScrollToCurrent();
    int rows_ = 2, cols_ = 2, fixedRows_ = 1, fixedCols_ = 1;
    int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1, topRow_ = 1, leftCol_ = 1;
    bool redraw_ = true;
    std::int32_t backFixed_ = vbButtonFace, foreFixed_ = vbButtonText, backSel_ = vbHighlight, foreSel_ = vbHighlightText,
                 backBkg_ = vbApplicationWorkspace;
    std::vector<Cell> cells_;
    std::vector<double> colWidths_, rowHeights_;
    std::vector<bool> colCheckBoxes_;
};

} // namespace rt
