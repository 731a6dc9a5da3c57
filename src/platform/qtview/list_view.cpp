// ListBox <-> QListWidget and ComboBox <-> QComboBox.
#include "platform/qtview/bind_view.h"
#include "platform/qtview/person_events_view.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <memory>
#include <vector>

namespace kv {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

void ShowItems(const ListBox& c, QListWidget* w) {
    QSignalBlocker block(w);
    QSignalBlocker blockSel(w->selectionModel());
    w->clear();
    for (int i = 0; i < c.ListCount(); ++i) w->addItem(Q(c.List(i)));
}

void ShowSelection(const ListBox& c, QListWidget* w) {
    QSignalBlocker block(w);
    QSignalBlocker blockSel(w->selectionModel());
    w->setSelectionMode(c.MultiSelect() == 0   ? QAbstractItemView::SingleSelection
                        : c.MultiSelect() == 1 ? QAbstractItemView::MultiSelection
                                               : QAbstractItemView::ExtendedSelection);
    for (int i = 0; i < c.ListCount(); ++i)
        if (QListWidgetItem* item = w->item(i); item && item->isSelected() != c.Selected(i))
            item->setSelected(c.Selected(i));
    // Moving the current line never touches a several-line selection.
    QModelIndex current = c.ListIndex() < 0 ? QModelIndex() : w->model()->index(c.ListIndex(), 0);
    w->selectionModel()->setCurrentIndex(current, c.MultiSelect() == 0
                                                      ? QItemSelectionModel::ClearAndSelect
                                                      : QItemSelectionModel::NoUpdate);
}

// One line inserted or removed: Qt shifts the other lines' selection and the current
// line itself, so a list of thousands fills in linear time.
void ShowAdded(const ListBox& c, QListWidget* w, int row) {
    QSignalBlocker block(w);
    QSignalBlocker blockSel(w->selectionModel());
    w->insertItem(row, Q(c.List(row)));
    if (c.Selected(row)) w->item(row)->setSelected(true);
    if (w->currentRow() != c.ListIndex()) ShowSelection(c, w);
}

void ShowRemoved(const ListBox& c, QListWidget* w, int row) {
    {
        QSignalBlocker block(w);
        QSignalBlocker blockSel(w->selectionModel());
        delete w->takeItem(row);
    }
    if (w->currentRow() != c.ListIndex()) ShowSelection(c, w);
}

// Qt lays a list's lines out again on a timer after lines come or go, and a paint in the same
// turn of the event loop comes before it, drawing no lines: a list cleared and refilled
// between a run's turns (the optimizer's best list, at each individual) painted empty at
// every turn. The lines are laid out by a posted call instead, which runs before the turn's
// paint; one call per turn however many lines came or went.
class LayOutBeforePaint {
public:
    explicit LayOutBeforePaint(QListWidget* w) : w_(w) {}
    void LinesChanged() const {
        if (*pending_) return;
        *pending_ = true;
        QMetaObject::invokeMethod(
            w_,
            [w = w_, pending = pending_] {
                *pending = false;
                w->doItemsLayout();
            },
            Qt::QueuedConnection);
    }

private:
    QListWidget* w_;
    std::shared_ptr<bool> pending_ = std::make_shared<bool>(false);
};

void ShowTop(const ListBox& c, QListWidget* w) {
    if (QListWidgetItem* item = w->item(c.TopIndex()))
        w->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

void ShowCombo(const ComboBox& c, QComboBox* w, bool items) {
    QSignalBlocker block(w);
    w->setEditable(c.ComboStyle() == ComboBox::DropDownCombo);
    if (items) {
        w->clear();
        for (int i = 0; i < c.ListCount(); ++i) w->addItem(Q(c.List(i)));
    }
    w->setCurrentIndex(c.ListIndex());
    if (w->isEditable() && w->lineEdit() && w->lineEdit()->text() != Q(c.Text())) {
        QSignalBlocker blockEdit(w->lineEdit());
        w->lineEdit()->setText(Q(c.Text()));
    }
}

} // namespace

bool BindListBox(ListBox& c, QObject* o, QObject* context) {
    auto* w = qobject_cast<QListWidget*>(o);
    if (!w) return false;
    QPointer<QListWidget> pw = w;
    c.SetListener([&c, pw, layout = LayOutBeforePaint(w)](Aspect a, int row, int) {
        if (!pw) return;
        if (a == Aspect::Items || a == Aspect::ItemAdded || a == Aspect::ItemRemoved)
            layout.LinesChanged();
        switch (a) {
        case Aspect::Visible:
        case Aspect::Enabled:
            ApplyFlags(c, pw);
            break;
        case Aspect::Focus:
            ApplyFocus(pw);
            break;
        case Aspect::Items:
            ShowItems(c, pw);
            ShowSelection(c, pw);
            ShowTop(c, pw);
            break;
        case Aspect::ItemAdded:
            ShowAdded(c, pw, row);
            break;
        case Aspect::ItemRemoved:
            ShowRemoved(c, pw, row);
            break;
        case Aspect::Cell:
            if (QListWidgetItem* item = pw->item(row)) item->setText(Q(c.List(row)));
            break;
        case Aspect::Layout:
            ShowTop(c, pw);
            break;
        default: {
            const int before = pw->currentRow();
            ShowSelection(c, pw);
            // A line made current by code (a search box) must be seen, as a click would.
            if (pw->currentRow() != before)
                if (QListWidgetItem* item = pw->currentItem()) pw->scrollToItem(item);
            break;
        }
        }
    });
    ApplyFlags(c, w);
    ShowItems(c, w);
    ShowSelection(c, w);
    // A click moves the current line and (in a several-line list) flips a selection:
    // both reach the model as one change, so one Click runs.
    auto pending = std::make_shared<bool>(false);
    auto personChanged = [&c, w, context, pending] {
        if (c.MultiSelect() == 0) {
            c.PersonClick(w->currentRow());
            ShowSelection(c, w);
            return;
        }
        // Qt moves the current line, then the selection: take both together.
        if (*pending) return;
        *pending = true;
        QMetaObject::invokeMethod(
            context,
            [&c, w = QPointer<QListWidget>(w), pending] {
                *pending = false;
                if (!w) return;
                std::vector<bool> flags(static_cast<std::size_t>(w->count()));
                for (int i = 0; i < w->count(); ++i)
                    flags[static_cast<std::size_t>(i)] = w->item(i)->isSelected();
                c.PersonSelect(w->currentRow(), flags);
                ShowSelection(c, w);
            },
            Qt::QueuedConnection);
    };
    QObject::connect(w->selectionModel(), &QItemSelectionModel::currentChanged, context,
                     personChanged);
    QObject::connect(w, &QListWidget::itemSelectionChanged, context, personChanged);
    QObject::connect(w, &QListWidget::itemDoubleClicked, context, [&c] { c.PersonDblClick(); });
    QObject::connect(w->verticalScrollBar(), &QScrollBar::valueChanged, context,
                     [&c, w] { c.PersonScrolled(std::max(0, w->row(w->itemAt(2, 2)))); });
    return true;
}

bool BindComboBox(ComboBox& c, QObject* o, QObject* context) {
    auto* w = qobject_cast<QComboBox*>(o);
    if (!w) return false;
    QPointer<QComboBox> pw = w;
    c.SetListener([&c, pw](Aspect a, int, int) {
        if (!pw) return;
        if (a == Aspect::Visible || a == Aspect::Enabled)
            ApplyFlags(c, pw);
        else if (a == Aspect::Focus)
            ApplyFocus(pw);
        else
            ShowCombo(c, pw,
                      a == Aspect::Items || a == Aspect::ItemAdded || a == Aspect::ItemRemoved ||
                          a == Aspect::Cell);
    });
    ApplyFlags(c, w);
    ShowCombo(c, w, true);
    // `activated` comes only from the person's pick; code's changes arrive blocked.
    QObject::connect(w, &QComboBox::activated, context, [&c, w](int i) {
        c.PersonPick(i);
        ShowCombo(c, w, false);
    });
    if (w->lineEdit()) {
        QLineEdit* e = w->lineEdit();
        QObject::connect(e, &QLineEdit::textEdited, context,
                         [&c](const QString& t) { c.TypeText(t.toStdString()); });
    }
    new PersonEvents(
        w, context, [&c] { c.PersonLeaves(); }, nullptr);
    return true;
}

} // namespace kv
