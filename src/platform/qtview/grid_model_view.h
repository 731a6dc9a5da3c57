// A Qt table model over a Grid control's cells: the grid holds the text, the view only
// asks for the cells it paints, so grids of thousands of rows stay fast.
#pragma once

#include "platform/controls/grid.h"

#include <QAbstractTableModel>

namespace kv {

/// Read-only table model over every cell of a Grid. The fixed rows' texts are also the
/// column headings and the fixed columns' the row headings: the view hides the fixed
/// cells and shows the headings, so they stay in view when scrolling.
class GridModel : public QAbstractTableModel {
public:
    /// A model over `grid`.
    explicit GridModel(const Grid& grid, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    /// The grid's shape or many cells changed.
    void Reset();
    /// Row `row` was inserted into the grid.
    void RowInserted(int row);
    /// Row `row` was removed from the grid.
    void RowRemoved(int row);
    /// One cell changed.
    void CellChanged(int row, int col);

private:
    const Grid& grid_;
    int rows_ = 0; // the rows the view knows of, so it hears of each insert in step
};

} // namespace kv
