// Check boxes, option buttons, command buttons, menu items, tool-bar buttons, spin arrows
// and caption-only controls.
#include "platform/qtview/bind_view.h"
#include "platform/qtview/spin_arrows_view.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace kv {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

bool BindCheckBox(CheckBox& c, QObject* o, QObject* context) {
    auto* w = qobject_cast<QCheckBox*>(o);
    if (!w) return false;
    Listen(c, w, [&c](QCheckBox* b) {
        QSignalBlocker block(b);
        if (!c.Caption().empty()) b->setText(Q(c.Caption()));
        b->setTristate(c.Value() == 2);
        b->setCheckState(c.Value() == 1   ? Qt::Checked
                         : c.Value() == 2 ? Qt::PartiallyChecked
                                          : Qt::Unchecked);
    });
    QObject::connect(w, &QCheckBox::clicked, context, [&c, w] {
        c.PersonClick();
        // Qt toggled on its own; the model decides what is shown.
        QSignalBlocker block(w);
        w->setTristate(c.Value() == 2);
        w->setCheckState(c.Value() == 1   ? Qt::Checked
                         : c.Value() == 2 ? Qt::PartiallyChecked
                                          : Qt::Unchecked);
    });
    return true;
}

bool BindOptionButton(OptionButton& c, QObject* o, QObject* context) {
    auto* w = qobject_cast<QRadioButton*>(o);
    if (!w) return false;
    // The model keeps its group exclusive; Qt's own exclusivity would clear buttons
    // behind the model's back.
    w->setAutoExclusive(false);
    Listen(c, w, [&c](QRadioButton* b) {
        QSignalBlocker block(b);
        if (!c.Caption().empty()) b->setText(Q(c.Caption()));
        b->setChecked(c.Value());
    });
    QObject::connect(w, &QRadioButton::clicked, context, [&c, w] {
        c.PersonSelect();
        QSignalBlocker block(w);
        w->setChecked(c.Value()); // a click on the selected button leaves it selected
    });
    return true;
}

bool BindPressable(Control& c, QObject* o, QObject* context) {
    auto* cmd = dynamic_cast<CommandButton*>(&c);
    auto* mnu = dynamic_cast<MenuItem*>(&c);
    auto* tool = dynamic_cast<ToolButton*>(&c);
    // The person's press: the model decides whether it runs, whatever the widget shows
    // while its window's views are held.
    auto press = [cmd, mnu] {
        if (cmd)
            cmd->PersonPress();
        else if (mnu)
            mnu->PersonPress();
    };
    if (auto* menu = qobject_cast<QMenu*>(o)) o = menu->menuAction();
    if (auto* a = qobject_cast<QAction*>(o)) {
        Listen(c, a, [cmd, mnu, tool](QAction* act) {
            if (tool) {
                act->setToolTip(Q(tool->ToolTipText()));
                if (!tool->Caption().empty()) act->setText(Q(tool->Caption()));
            } else if (mnu) {
                if (mnu->Caption() == "-")
                    act->setSeparator(true);
                else
                    act->setText(Q(mnu->Caption()));
                act->setCheckable(mnu->Checked());
                act->setChecked(mnu->Checked());
            } else if (cmd && !cmd->Caption().empty()) {
                act->setText(Q(cmd->Caption()));
            }
        });
        if (!a->menu()) // a submenu's own action has no Click
            QObject::connect(a, &QAction::triggered, context, press);
        return true;
    }
    if (auto* b = qobject_cast<QAbstractButton*>(o)) {
        Listen(c, b, [cmd, tool](QAbstractButton* btn) {
            if (tool) btn->setToolTip(Q(tool->ToolTipText()));
            if (cmd && !cmd->Caption().empty()) btn->setText(Q(cmd->Caption()));
        });
        QObject::connect(b, &QAbstractButton::clicked, context, press);
        return true;
    }
    return false;
}

bool BindSpinButton(SpinButton& c, QObject* o, QObject* context) {
    auto* w = dynamic_cast<SpinArrows*>(o);
    if (!w) return false;
    Listen(c, w, [](SpinArrows*) {});
    QObject::connect(w->Up(), &QToolButton::clicked, context, [&c] { c.PressUp(); });
    QObject::connect(w->Down(), &QToolButton::clicked, context, [&c] { c.PressDown(); });
    return true;
}

bool BindCaption(CaptionControl& c, QObject* o, QObject*) {
    auto* panel = dynamic_cast<Panel*>(&c);
    if (auto* bar = qobject_cast<QProgressBar*>(o)) {
        bar->setRange(0, 100);
        Listen(c, bar, [panel](QProgressBar* b) {
            if (!panel || b->value() == panel->FloodPercent()) return;
            // QProgressBar repaints at once on a new value, and that paints the whole
            // window's pending changes (every row a load has added to a grid in view): the
            // meter is painted with the rest at the next event pass instead.
            b->setUpdatesEnabled(false);
            b->setValue(panel->FloodPercent());
            b->setUpdatesEnabled(true);
        });
        return true;
    }
    if (auto* l = qobject_cast<QLabel*>(o)) {
        Listen(c, l, [&c](QLabel* lbl) { lbl->setText(Q(c.Caption())); });
        return true;
    }
    if (auto* g = qobject_cast<QGroupBox*>(o)) {
        Listen(c, g, [&c](QGroupBox* box) { box->setTitle(Q(c.Caption())); });
        return true;
    }
    if (auto* w = qobject_cast<QWidget*>(o)) {
        Listen(c, w, [](QWidget*) {}); // a plain container: flags only
        return true;
    }
    return false;
}

} // namespace kv
