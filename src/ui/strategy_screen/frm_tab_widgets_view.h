// Small builders for the strategy screen's widgets: each makes the widget that FormView
// binds for one control kind, named by the control's key.
#pragma once

#include <QString>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace kv {

class SpinArrows;

/// Widths of text boxes, in characters.
enum BoxWidth { NumberWidth = 6, SymbolWidth = 7, DateWidth = 11, WideWidth = 0 };

/// A text box; `chars` fixes its width (WideWidth: stretches).
QLineEdit* MakeBox(const QString& key, int chars = NumberWidth);
/// A label.
QLabel* MakeLabel(const QString& key);
/// A check box.
QCheckBox* MakeCheck(const QString& key);
/// An option button.
QRadioButton* MakeOption(const QString& key);
/// A spin button.
SpinArrows* MakeSpin(const QString& key);
/// A frame of the model (its caption comes from the model).
QGroupBox* MakeFrame(const QString& key);
/// A frame of the view only, grouping controls that belong together.
QGroupBox* MakeGroup();
/// "name(i)".
QString Key(const char* name, int i);

/// A box with its spin button beside it, as one widget for a layout cell.
QWidget* BoxWithSpin(QLineEdit* box, SpinArrows* spin);
/// Adds label, box and (optional) spin to `grid` at `row`, in columns col, col+1, col+2.
void AddField(QGridLayout* grid, int row, int col, const QString& label, const QString& box,
              const QString& spin = {}, int chars = NumberWidth);

/// Pages of the tab control.
QWidget* BuildFundsIndexPage();
QWidget* BuildStrategyPage();
QWidget* BuildStopLossPage();
QWidget* BuildBuyFiltersPage();
QWidget* BuildOutputFilesPage();
QWidget* BuildGridPage(const QString& gridKey, bool withCancel);

/// Wraps a dense page in a scroll area.
QWidget* Scrolled(QWidget* page);

} // namespace kv
