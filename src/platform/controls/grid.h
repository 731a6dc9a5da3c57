// A grid of text cells: Rows, Cols, fixed rows and columns, cell text by row and column,
// AddItem of a TAB-separated line, RemoveItem, column widths, the current cell and the
// selection, TopRow.
#pragma once

#include "platform/controls/control.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace kv {

/// Grid control; rows and columns are numbered from 0, fixed ones first.
class Grid : public Control {
public:
    /// A 2 x 2 grid with one fixed row and one fixed column.
    Grid(Form* owner, std::string name, int index = -1);

    /// Number of rows.
    int Rows() const { return static_cast<int>(cells_.size()); }
    /// Sets the number of rows (new cells empty; error 380 when below FixedRows).
    void SetRows(int n);
    /// Number of columns.
    int Cols() const { return cols_; }
    /// Sets the number of columns (error 380 when below FixedCols).
    void SetCols(int n);
    /// Number of fixed (heading) rows.
    int FixedRows() const { return fixedRows_; }
    /// Sets FixedRows (must leave at least one row, else error 380).
    void SetFixedRows(int n);
    /// Number of fixed columns.
    int FixedCols() const { return fixedCols_; }
    /// Sets FixedCols.
    void SetFixedCols(int n);

    /// Text of cell (r, c); error 381 outside the grid.
    const std::string& TextMatrix(int r, int c) const;
    /// Sets the text of cell (r, c).
    void SetTextMatrix(int r, int c, const std::string& t);
    /// Text of the current cell.
    const std::string& Text() const { return TextMatrix(row_, col_); }
    /// Sets the text of the current cell.
    void SetText(const std::string& t) { SetTextMatrix(row_, col_, t); }

    /// Adds a row from a TAB-separated line (from column 0) at `index` or at the end.
    void AddItem(const std::string& line, int index = -1);
    /// Removes row `index` (error 381 outside the grid; error 30015 for the only
    /// non-fixed row).
    void RemoveItem(int index);
    /// Empties every cell, keeping the shape.
    void Clear();

    /// Width of column c in twips (-1: default).
    int ColWidth(int c) const;
    /// Sets the width of column c.
    void SetColWidth(int c, int twips);

    /// The current row.
    int Row() const { return row_; }
    /// Sets the current row (and collapses the selection to it).
    void SetRow(int r);
    /// The current column.
    int Col() const { return col_; }
    /// Sets the current column.
    void SetCol(int c);
    /// Far row of the selection (Row..RowSel).
    int RowSel() const { return rowSel_; }
    /// Sets RowSel.
    void SetRowSel(int r);
    /// Far column of the selection.
    int ColSel() const { return colSel_; }
    /// Sets ColSel.
    void SetColSel(int c);
    /// Selection by its corners: the anchor (Row, Col) and the far cell (RowSel, ColSel).
    /// Top row of the selection.
    int SelStartRow() const { return std::min(row_, rowSel_); }
    /// Bottom row of the selection.
    int SelEndRow() const { return std::max(row_, rowSel_); }
    /// Left column of the selection.
    int SelStartCol() const { return std::min(col_, colSel_); }
    /// Right column of the selection.
    int SelEndCol() const { return std::max(col_, colSel_); }
    /// Sets the selection's top row (the current row; the far row stays).
    void SetSelStartRow(int r);
    /// Sets the selection's bottom row.
    void SetSelEndRow(int r) { SetRowSel(r); }
    /// Sets the selection's left column (the current column; the far column stays).
    void SetSelStartCol(int c);
    /// Sets the selection's right column.
    void SetSelEndCol(int c) { SetColSel(c); }

    /// Alignment of column c's data cells: 0 left, 1 right, 2 centre.
    int ColAlignment(int c) const;
    /// Sets ColAlignment.
    void SetColAlignment(int c, int a);
    /// Alignment of column c's fixed (heading) cells: 0 left, 1 right, 2 centre.
    int FixedAlignment(int c) const;
    /// Sets FixedAlignment.
    void SetFixedAlignment(int c, int a);
    /// Repaints the whole grid.
    void Refresh() { Changed(Aspect::Items); }

    /// First non-fixed row shown.
    int TopRow() const { return topRow_; }
    /// Scrolls so that row r is the first non-fixed row shown.
    void SetTopRow(int r);
    /// Stops (false) and resumes (true) redrawing while the grid is filled.
    bool Redraw() const { return redraw_; }
    /// Sets Redraw; resuming refreshes the whole grid once.
    void SetRedraw(bool r);

    /// The person scrolled so that row `top` is the first non-fixed row shown.
    void PersonScrolled(int top) { topRow_ = top; }
    /// The person clicked cell (r, c): it becomes current, then Click runs.
    void PersonClick(int r, int c);
    /// The person double-clicked.
    void PersonDblClick() { Raise(DblClick); }

    std::function<void()> Click;     ///< the person clicked a cell
    std::function<void()> DblClick;  ///< the person double-clicked
    std::function<void()> SelChange; ///< the current cell or the selection changed

private:
    void CheckRow(int r) const;
    void CheckCol(int c) const;
    void Changed(Aspect a, int r = -1, int c = -1);
    std::vector<std::vector<std::string>> cells_;
    std::vector<int> colWidths_;
    std::vector<int> colAlign_;
    std::vector<int> fixedAlign_;
    int cols_ = 2;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    int row_ = 1;
    int col_ = 1;
    int rowSel_ = 1;
    int colSel_ = 1;
    int topRow_ = 1;
    bool redraw_ = true;
};

} // namespace kv
