// Grid <-> QTableView through GridModel.
#include "platform/qtview/bind_view.h"
#include "platform/qtview/form_view.h"
#include "platform/qtview/grid_model_view.h"
#include "platform/qtview/person_events_view.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStringList>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace kv {

GridModel::GridModel(const Grid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), rows_(grid.Rows()) {}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_.Cols();
}

namespace {

Qt::Alignment Align(int a) {
    return Qt::AlignVCenter | (a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
}

} // namespace

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    int r = index.row(), c = index.column();
    if (r >= grid_.Rows() || r >= rows_ || c >= grid_.Cols()) return {};
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(grid_.TextMatrix(r, c));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Align(r < grid_.FixedRows() || c < grid_.FixedCols()
                                             ? grid_.FixedAlignment(c)
                                             : grid_.ColAlignment(c)));
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal) {
        int c = section;
        if (c >= grid_.Cols()) return {};
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Align(grid_.FixedAlignment(c)));
        if (role != Qt::DisplayRole) return {};
        QStringList lines;
        for (int r = 0; r < grid_.FixedRows(); ++r)
            lines << QString::fromStdString(grid_.TextMatrix(r, c));
        return lines.join('\n');
    }
    int r = section;
    if (r >= grid_.Rows() || role != Qt::DisplayRole) return {};
    QStringList cells;
    for (int c = 0; c < grid_.FixedCols(); ++c)
        cells << QString::fromStdString(grid_.TextMatrix(r, c));
    return cells.join(' ');
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void GridModel::Reset() {
    beginResetModel();
    rows_ = grid_.Rows();
    endResetModel();
}

void GridModel::RowInserted(int row) {
    beginInsertRows({}, row, row);
    ++rows_;
    endInsertRows();
}

void GridModel::RowRemoved(int row) {
    beginRemoveRows({}, row, row);
    --rows_;
    endRemoveRows();
}

void GridModel::CellChanged(int row, int col) {
    QModelIndex i = index(row, col);
    emit dataChanged(i, i, {Qt::DisplayRole});
    if (row < grid_.FixedRows()) emit headerDataChanged(Qt::Horizontal, col, col);
    if (col < grid_.FixedCols()) emit headerDataChanged(Qt::Vertical, row, row);
}

namespace {

void ScrollToTopRow(const Grid& c, QTableView* w) {
    if (c.TopRow() >= c.FixedRows() && c.TopRow() < c.Rows())
        w->scrollTo(w->model()->index(c.TopRow(), c.FixedCols() < c.Cols() ? c.FixedCols() : 0),
                    QAbstractItemView::PositionAtTop);
}

void ShowLayout(const Grid& c, QTableView* w) {
    // The fixed cells show as headings that stay in view; their own rows and columns hide.
    w->horizontalHeader()->setVisible(c.FixedRows() > 0);
    w->verticalHeader()->setVisible(c.FixedCols() > 0);
    for (int r = 0; r < c.Rows() && r <= c.FixedRows(); ++r) w->setRowHidden(r, r < c.FixedRows());
    for (int col = 0; col < c.Cols() && col <= c.FixedCols(); ++col)
        w->setColumnHidden(col, col < c.FixedCols());
    int fixedWidth = 0;
    for (int col = 0; col < c.Cols(); ++col) {
        if (c.ColWidth(col) < 0) continue;
        int px = TwipsToPixels(c.ColWidth(col));
        if (col < c.FixedCols())
            fixedWidth += px;
        else
            w->setColumnWidth(col, px);
    }
    if (fixedWidth > 0) w->verticalHeader()->setFixedWidth(fixedWidth);
    ScrollToTopRow(c, w);
}

void ShowCurrent(const Grid& c, QTableView* w) {
    QSignalBlocker block(w->selectionModel());
    auto at = [&](int r, int col) { return w->model()->index(r, col); };
    QModelIndex current = at(c.Row(), c.Col());
    if (!current.isValid()) {
        w->selectionModel()->clearSelection();
        return;
    }
    w->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    QModelIndex from =
        at(std::max(c.SelStartRow(), c.FixedRows()), std::max(c.SelStartCol(), c.FixedCols()));
    QModelIndex to = at(c.SelEndRow(), c.SelEndCol());
    if (from.isValid() && to.isValid())
        w->selectionModel()->select(QItemSelection(from, to), QItemSelectionModel::ClearAndSelect);
}

// A grid that changes many times a second (a run adds a row for each test case) is redrawn
// at most once a RedrawEvery: each redraw lays out the text of every cell in view again, and
// a redraw for each row kept the run's thread painting after the test cases were done.
class RedrawThrottle : public QObject {
public:
    static constexpr std::chrono::milliseconds RedrawEvery{100};

    explicit RedrawThrottle(QTableView* view) : QObject(view), view_(view) {
        held_.setSingleShot(true);
        QObject::connect(&held_, &QTimer::timeout, this, [this] {
            // Turning updates on again redraws the whole view once.
            view_->setUpdatesEnabled(true);
            drawn_.start();
        });
    }

    // The grid changed: drawn at the next event pass, unless a redraw was let through less
    // than RedrawEvery ago; then the view holds until then.
    void Changed() {
        if (held_.isActive()) return;
        const auto since = std::chrono::milliseconds(drawn_.isValid() ? drawn_.elapsed() : 0);
        if (!drawn_.isValid() || since >= RedrawEvery) {
            drawn_.start();
            return;
        }
        view_->setUpdatesEnabled(false);
        held_.start(RedrawEvery - since);
    }

private:
    QTableView* view_;
    QTimer held_;
    QElapsedTimer drawn_; // when a change was last let through to be drawn
};

} // namespace

bool BindGrid(Grid& c, QObject* o, QObject* context) {
    auto* w = qobject_cast<QTableView*>(o);
    if (!w) return false;
    auto* model = new GridModel(c, w);
    w->setModel(model);
    w->horizontalHeader()->setHighlightSections(false);
    w->horizontalHeader()->setSectionsClickable(false);
    w->verticalHeader()->setSectionsClickable(false);
    w->verticalHeader()->setDefaultSectionSize(w->fontMetrics().height() + 4);
    w->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QPointer<QTableView> pw = w;
    QPointer<GridModel> pm = model;
    QPointer<RedrawThrottle> throttle = new RedrawThrottle(w);
    c.SetListener([&c, pw, pm, throttle](Aspect a, int row, int col) {
        if (!pw || !pm) return;
        if (throttle && a != Aspect::Visible && a != Aspect::Enabled && a != Aspect::Focus)
            throttle->Changed();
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
        case Aspect::ItemAdded:
        case Aspect::ItemRemoved:
            // A data row comes or goes: Qt shifts the rest; headings only when they move.
            if (a == Aspect::ItemAdded)
                pm->RowInserted(row);
            else
                pm->RowRemoved(row);
            if (row <= c.FixedRows()) ShowLayout(c, pw);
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
    // A grid filled while its page was hidden scrolls to its top row when it is shown.
    // (after the view has laid itself out for its new size).
    new EventHook(w, context, [&c, w, context](QEvent* e) {
        if (e->type() != QEvent::Show && e->type() != QEvent::Resize) return;
        QMetaObject::invokeMethod(
            context,
            [&c, pw = QPointer<QTableView>(w)] {
                if (pw) ScrollToTopRow(c, pw);
            },
            Qt::QueuedConnection);
    });
    QObject::connect(w->verticalScrollBar(), &QScrollBar::valueChanged, context, [&c, w] {
        int top = w->rowAt(0);
        if (top >= 0) c.PersonScrolled(top);
    });
    return true;
}

} // namespace kv
