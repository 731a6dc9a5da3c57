/*
 * Stores a grid's text as rows of cells and keeps the current cell, the far corner of the
 * selection and the scroll position beside it. Setters check their arguments before storing
 * anything, then tell the view through Changed, which stays silent while redrawing is off. Those
 * that move the current cell or the selection raise SelChange last, so its handler reads the new
 * position. Every row holds cols_ cells, and the width and alignment lists hold cols_ entries;
 * code that changes the number of columns must resize them all together.
 */
#include "platform/controls/grid.h"

#include <algorithm>

namespace kv {

Grid::Grid(Form* owner, std::string name, int index) : Control(owner, std::move(name), index) {
    // These sizes must agree with the starting values in the header: cols_ is 2, and the current
    // cell (1, 1) is the only one outside the fixed row and column.
    cells_.assign(2, std::vector<std::string>(2));
    colWidths_.assign(2, -1);
    colAlign_.assign(2, 0);
    fixedAlign_.assign(2, 0);
}

void Grid::Changed(Aspect a, int r, int c) {
    if (redraw_) Notify(a, r, c);
}

// The cell vectors are indexed without a check of their own, so this must run before a row number
// is used on them.
void Grid::CheckRow(int r) const {
    if (r < 0 || r >= Rows()) throw ControlError(381, "Subscript out of range");
}

void Grid::CheckCol(int c) const {
    if (c < 0 || c >= cols_) throw ControlError(381, "Subscript out of range");
}

void Grid::SetRows(int n) {
    if (n < fixedRows_ || n < 0) throw ControlError(380, "Invalid property value");
    cells_.resize(static_cast<std::size_t>(n),
                  std::vector<std::string>(static_cast<std::size_t>(cols_)));
    // Positions past the new end move to the last row: with row 8 current, SetRows(5) makes row 4
    // current. The inner max keeps the position at 0 rather than -1 when no rows are left.
    row_ = std::min(row_, std::max(n - 1, 0));
    rowSel_ = std::min(rowSel_, std::max(n - 1, 0));
    topRow_ = std::min(topRow_, std::max(n - 1, fixedRows_));
    Changed(Aspect::Items);
}

void Grid::SetCols(int n) {
    if (n < fixedCols_ || n < 0) throw ControlError(380, "Invalid property value");
    cols_ = n;
    for (auto& row : cells_) row.resize(static_cast<std::size_t>(n));
    // Columns that stay keep their settings; new ones start with the default width (-1) and left
    // alignment (0).
    colWidths_.resize(static_cast<std::size_t>(n), -1);
    colAlign_.resize(static_cast<std::size_t>(n), 0);
    fixedAlign_.resize(static_cast<std::size_t>(n), 0);
    col_ = std::min(col_, std::max(n - 1, 0));
    colSel_ = std::min(colSel_, std::max(n - 1, 0));
    Changed(Aspect::Items);
}

void Grid::SetFixedRows(int n) {
    if (n < 0 || n >= Rows()) throw ControlError(380, "Invalid property value");
    fixedRows_ = n;
    Changed(Aspect::Items);
}

void Grid::SetFixedCols(int n) {
    if (n < 0 || n >= cols_) throw ControlError(380, "Invalid property value");
    fixedCols_ = n;
    Changed(Aspect::Items);
}

// The result refers to the stored cell itself, so copy it before a call that changes the cell or
// the number of rows or columns.
const std::string& Grid::TextMatrix(int r, int c) const {
    CheckRow(r);
    CheckCol(c);
    return cells_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
}

void Grid::SetTextMatrix(int r, int c, const std::string& t) {
    CheckRow(r);
    CheckCol(c);
    std::string& cell = cells_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    if (cell == t) return;
    cell = t;
    Changed(Aspect::Cell, r, c);
}

void Grid::AddItem(const std::string& line, int index) {
    if (index < -1 || index > Rows()) throw ControlError(381, "Subscript out of range");
    std::vector<std::string> row(static_cast<std::size_t>(cols_));
    std::size_t start = 0;
    // Fields fill the columns from the left. With 3 columns, "A", TAB, "B" gives A, B and an empty
    // cell, while a fourth field is dropped. After a trailing TAB, start equals the line's length,
    // which substr accepts and answers with an empty text.
    for (std::size_t c = 0; c < row.size(); ++c) {
        std::size_t tab = line.find('\t', start);
        row[c] = line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    // Rows() itself is also a valid index and appends too: with 3 rows, -1 and 3 both put the new
    // row at index 3.
    if (index == -1) index = Rows();
    cells_.insert(cells_.begin() + index, std::move(row));
    Changed(Aspect::ItemAdded, index);
}

void Grid::RemoveItem(int index) {
    CheckRow(index);
    // With one fixed row and 3 rows in all, a data row may go (3 - 1 = 2); at 2 rows the
    // difference is 1 and the call fails.
    if (index >= fixedRows_ && Rows() - fixedRows_ <= 1)
        throw ControlError(30015, "Cannot remove the last non-fixed row");
    cells_.erase(cells_.begin() + index);
    row_ = std::min(row_, Rows() - 1);
    rowSel_ = std::min(rowSel_, Rows() - 1);
    topRow_ = std::min(topRow_, Rows() - 1);
    Changed(Aspect::ItemRemoved, index);
}

void Grid::Clear() {
    for (auto& row : cells_) std::fill(row.begin(), row.end(), std::string());
    Changed(Aspect::Items);
}

int Grid::ColWidth(int c) const {
    CheckCol(c);
    return colWidths_[static_cast<std::size_t>(c)];
}

void Grid::SetColWidth(int c, int twips) {
    CheckCol(c);
    colWidths_[static_cast<std::size_t>(c)] = twips;
    Changed(Aspect::Layout);
}

void Grid::SetRow(int r) {
    CheckRow(r);
    // Both ends are compared because the current row may stay the same while the selection
    // shrinks: with rows 2 to 5 selected, SetRow(2) still has to collapse it to row 2.
    if (r == row_ && rowSel_ == r) return;
    row_ = r;
    rowSel_ = r;
    Changed(Aspect::Value);
    Raise(SelChange);
}

void Grid::SetCol(int c) {
    CheckCol(c);
    if (c == col_ && colSel_ == c) return;
    col_ = c;
    colSel_ = c;
    Changed(Aspect::Value);
    Raise(SelChange);
}

void Grid::SetRowSel(int r) {
    CheckRow(r);
    if (r == rowSel_) return;
    rowSel_ = r;
    Changed(Aspect::Value);
    Raise(SelChange);
}

void Grid::SetColSel(int c) {
    CheckCol(c);
    if (c == colSel_) return;
    colSel_ = c;
    Changed(Aspect::Value);
    Raise(SelChange);
}

// Moves only the anchor. SelStartRow() reads the smaller end, so with the far row at 3, setting 7
// here makes the selection run from 3 to 7.
void Grid::SetSelStartRow(int r) {
    CheckRow(r);
    if (r == row_) return;
    row_ = r;
    Changed(Aspect::Value);
    Raise(SelChange);
}

void Grid::SetSelStartCol(int c) {
    CheckCol(c);
    if (c == col_) return;
    col_ = c;
    Changed(Aspect::Value);
    Raise(SelChange);
}

int Grid::ColAlignment(int c) const {
    CheckCol(c);
    return colAlign_[static_cast<std::size_t>(c)];
}

void Grid::SetColAlignment(int c, int a) {
    CheckCol(c);
    if (a < 0 || a > 2) throw ControlError(380, "Invalid property value");
    colAlign_[static_cast<std::size_t>(c)] = a;
    Changed(Aspect::Items);
}

int Grid::FixedAlignment(int c) const {
    CheckCol(c);
    return fixedAlign_[static_cast<std::size_t>(c)];
}

void Grid::SetFixedAlignment(int c, int a) {
    CheckCol(c);
    if (a < 0 || a > 2) throw ControlError(380, "Invalid property value");
    fixedAlign_[static_cast<std::size_t>(c)] = a;
    Changed(Aspect::Items);
}

void Grid::SetTopRow(int r) {
    CheckRow(r);
    if (r == topRow_) return;
    topRow_ = r;
    Changed(Aspect::Layout);
}

void Grid::SetRedraw(bool r) {
    if (r == redraw_) return;
    redraw_ = r;
    // Changes made while redrawing was off were not passed on one by one, so the view is told to
    // refresh everything once.
    if (r) Notify(Aspect::Items);
}

void Grid::PersonClick(int r, int c) {
    // A view that has not yet heard of rows or columns gone (its window's drawing held)
    // may offer a cell the grid no longer has: the click finds nothing.
    if (!Enabled() || r < 0 || r >= Rows() || c < 0 || c >= Cols()) return;
    // Row and column move separately, so a click from (1, 1) to (3, 2) raises SelChange at (3, 1),
    // again at (3, 2), and then Click. A click on the cell that is already current alone raises
    // only Click.
    SetRow(r);
    SetCol(c);
    Raise(Click);
}

} // namespace kv
