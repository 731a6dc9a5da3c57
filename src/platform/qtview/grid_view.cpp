// Grid <-> QTableView through GridModel.
#include "platform/qtview/bind_view.h"
#include "platform/qtview/form_view.h"
#include "platform/qtview/grid_model_view.h"

#include <QBrush>
#include <QHeaderView>
#include <QPalette>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>

namespace kv {

GridModel::GridModel(const Grid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid) {}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_.Rows();
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_.Cols();
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= grid_.Rows() || index.column() >= grid_.Cols())
        return {};
    bool fixed = index.row() < grid_.FixedRows() || index.column() < grid_.FixedCols();
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(grid_.TextMatrix(index.row(), index.column()));
    case Qt::BackgroundRole:
        if (fixed) return QBrush(QPalette().color(QPalette::Button));
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void GridModel::Reset() {
    beginResetModel();
    endResetModel();
}

void GridModel::CellChanged(int row, int col) {
    QModelIndex i = index(row, col);
    emit dataChanged(i, i, {Qt::DisplayRole});
}

namespace {

void ShowLayout(const Grid& c, QTableView* w) {
    for (int col = 0; col < c.Cols(); ++col)
        if (c.ColWidth(col) >= 0) w->setColumnWidth(col, TwipsToPixels(c.ColWidth(col)));
    if (c.TopRow() < c.Rows())
        w->scrollTo(w->model()->index(c.TopRow(), 0), QAbstractItemView::PositionAtTop);
}

void ShowCurrent(const Grid& c, QTableView* w) {
    QSignalBlocker block(w->selectionModel());
    if (c.Row() >= c.Rows() || c.Col() >= c.Cols()) return;
    QModelIndex from =
        w->model()->index(std::min(c.Row(), c.RowSel()), std::min(c.Col(), c.ColSel()));
    QModelIndex to =
        w->model()->index(std::max(c.Row(), c.RowSel()), std::max(c.Col(), c.ColSel()));
    w->selectionModel()->setCurrentIndex(w->model()->index(c.Row(), c.Col()),
                                         QItemSelectionModel::NoUpdate);
    w->selectionModel()->select(QItemSelection(from, to), QItemSelectionModel::ClearAndSelect);
}

} // namespace

bool BindGrid(Grid& c, QObject* o, QObject* context) {
    auto* w = qobject_cast<QTableView*>(o);
    if (!w) return false;
    auto* model = new GridModel(c, w);
    w->setModel(model);
    w->horizontalHeader()->hide();
    w->verticalHeader()->hide();
    w->verticalHeader()->setDefaultSectionSize(w->fontMetrics().height() + 4);
    w->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QPointer<QTableView> pw = w;
    QPointer<GridModel> pm = model;
    c.SetListener([&c, pw, pm](Aspect a, int row, int col) {
        if (!pw || !pm) return;
        switch (a) {
        case Aspect::Visible:
        case Aspect::Enabled:
            ApplyFlags(c, pw);
            break;
        case Aspect::Focus:
            ApplyFocus(pw);
            break;
        case Aspect::Cell:
            pm->CellChanged(row, col);
            break;
        case Aspect::Items:
            pm->Reset();
            ShowLayout(c, pw);
            ShowCurrent(c, pw);
            break;
        case Aspect::Layout:
            ShowLayout(c, pw);
            break;
        default:
            ShowCurrent(c, pw);
            break;
        }
    });
    ApplyFlags(c, w);
    ShowLayout(c, w);
    ShowCurrent(c, w);
    QObject::connect(w, &QTableView::clicked, context,
                     [&c](const QModelIndex& i) { c.PersonClick(i.row(), i.column()); });
    QObject::connect(w, &QTableView::doubleClicked, context, [&c] { c.PersonDblClick(); });
    QObject::connect(w->verticalScrollBar(), &QScrollBar::valueChanged, context, [&c, w] {
        int top = w->rowAt(0);
        if (top >= 0) c.PersonScrolled(top);
    });
    return true;
}

} // namespace kv
