// The control model every window is written against: plain C++, no Qt.
//
// A window's controls live in a struct derived from Form, each member created with the
// form as owner and its name, so the form's registry finds it by key ("txtBuymin",
// "chkStopLoss(3)") — the view binds widgets of the same object names, and tests walk
// Form::Controls(). Control arrays are ControlArray<T> with the window's own indexes.
//
// Properties are read by Name() style getters and set by Set...() calls. Handlers are
// std::function members named after the event (Click, Change, LostFocus, KeyUp, SpinUp,
// SpinDown, DblClick). Event rules:
// - Click runs when a check box's, option button's, list's, combo's or tab strip's value
//   changes, by code or by the person; never when the value is set to what it was.
// - Change runs on every change of a text box's (or editable combo's) text.
// - LostFocus and KeyUp come only from the person (Person...() calls, made by the view
//   or by tests); MaxLength limits only TypeText.
// - Visible and Enabled are the control's own flags.
// - Handlers may set controls that re-enter handlers; a control nested deeper than
//   Control::MaxNesting raises ControlError 28 instead of recursing forever.
// - The view listens through Control::SetListener and refreshes the aspect named (one
//   list line or grid cell where it can, so lists and grids of thousands stay fast);
//   ListBox::SetRedraw(false) / Grid::SetRedraw(false) hold the view back while filling.
// - Bad indexes and values raise the run time's errors (RuntimeError 5, 28, 340, 380, 381,
//   383, 30015), never a crash.
// - platform/qtview binds a form to widgets whose object names are the control keys:
//   TextBox-QLineEdit, CheckBox-QCheckBox, OptionButton-QRadioButton, ListBox-QListWidget,
//   ComboBox-QComboBox, TabStrip-QTabWidget, Grid-QTableView, SpinButton-SpinArrows,
//   CommandButton-QAbstractButton, MenuItem/ToolButton-QAction or QMenu,
//   Label/Panel/Frame-QLabel, QGroupBox, QProgressBar (a meter) or any container.
#pragma once

#include "platform/controls/caption_controls.h"
#include "platform/controls/check_box.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/command_button.h"
#include "platform/controls/control.h"
#include "platform/controls/control_array.h"
#include "platform/controls/form.h"
#include "platform/controls/grid.h"
#include "platform/controls/list_box.h"
#include "platform/controls/option_button.h"
#include "platform/controls/tab_strip.h"
#include "platform/controls/text_box.h"
