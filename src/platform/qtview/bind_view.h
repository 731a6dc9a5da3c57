// The per-kind binders behind FormView. Each one refreshes the widget from the control
// now, on every change of the control, and turns the widget's signals from the person
// into the control's Person...() calls. `context` owns the connections.
#pragma once

#include "platform/controls/controls.h"

#include <QPointer>

class QObject;
class QWidget;

namespace kv {

/// TextBox with QLineEdit / QPlainTextEdit; false when `object` is neither.
bool BindTextBox(TextBox& c, QObject* object, QObject* context);
/// Label, Frame or Panel with QLabel / QGroupBox / QProgressBar / any widget.
bool BindCaption(CaptionControl& c, QObject* object, QObject* context);
/// CheckBox with QCheckBox.
bool BindCheckBox(CheckBox& c, QObject* object, QObject* context);
/// OptionButton with QRadioButton (the model keeps the group exclusive).
bool BindOptionButton(OptionButton& c, QObject* object, QObject* context);
/// CommandButton / ToolButton / MenuItem with QAbstractButton, QAction or QMenu.
bool BindPressable(Control& c, QObject* object, QObject* context);
/// SpinButton with SpinArrows.
bool BindSpinButton(SpinButton& c, QObject* object, QObject* context);
/// ListBox with QListWidget.
bool BindListBox(ListBox& c, QObject* object, QObject* context);
/// ComboBox with QComboBox.
bool BindComboBox(ComboBox& c, QObject* object, QObject* context);
/// TabStrip with QTabWidget.
bool BindTabStrip(TabStrip& c, QObject* object, QObject* context);
/// Grid with QTableView (through a table model over the grid's cells).
bool BindGrid(Grid& c, QObject* object, QObject* context);

/// Shows the control's own Visible / Enabled flags on a widget or action.
void ApplyFlags(const Control& c, QObject* object);
/// Moves the focus to the widget (Aspect::Focus).
void ApplyFocus(QObject* object);

/// Shows `c` on `w` now and on every change: Visible / Enabled show the flags, Focus
/// moves the focus, any other change calls `show(w)`. A widget gone is left be.
template <class W, class F> void Listen(Control& c, W* w, F show) {
    QPointer<W> pw = w;
    c.SetListener([&c, pw, show](Aspect a, int, int) {
        if (!pw) return;
        if (a == Aspect::Visible || a == Aspect::Enabled)
            ApplyFlags(c, pw);
        else if (a == Aspect::Focus)
            ApplyFocus(pw);
        else
            show(pw.data());
    });
    ApplyFlags(c, w);
    show(w);
}

} // namespace kv
