// Widget builders of the option screens' views: each makes the widget FormView binds for
// one control kind, named by the control's key, placed in a grid cell.
#pragma once

#include <QString>

#include <string>
#include <vector>

class QGridLayout;
class QGroupBox;
class QWidget;

namespace kv::optview {

/// The kind of widget a cell holds.
enum class W {
    Box,    ///< a number box
    Symbol, ///< a symbol box
    Date,   ///< a date box
    Wide,   ///< a box that stretches (paths)
    Hidden, ///< a box the person never sees (day indexes, unread values)
    Label,  ///< a label
    Check,  ///< a check box
    Option, ///< an option button
    Browse, ///< a button without caption that opens a file dialog
};

/// One cell of a grid row: column, control key, widget kind, columns spanned.
struct Cell {
    int col;
    std::string key;
    W kind;
    int span = 1;
};

/// "name(i)".
std::string Elem(const char* name, int i);
/// The widget for `kind`, named `key`.
QWidget* Make(const std::string& key, W kind);
/// Adds the cells to `grid` at `row`.
void AddRow(QGridLayout* grid, int row, const std::vector<Cell>& cells);
/// A frame of the model (its caption comes from the model) holding a grid.
QGroupBox* Frame(const std::string& key, QGridLayout** grid);
/// A frame of the view only, holding a grid.
QGroupBox* Group(QGridLayout** grid);
/// The two adjust rows (rows 1 and 2 under their headings): row i's label `labels[i]`,
/// the three buttons of option group `choices[i]`, then element i of the index symbol and
/// of the factor and day ranges. Rows 3 on are the caller's.
QGroupBox* AdjustRows(const char* const (&labels)[2], const char* const (&choices)[2],
                      QGridLayout** grid);

} // namespace kv::optview
