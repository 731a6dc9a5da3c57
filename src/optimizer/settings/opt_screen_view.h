// The option screens' Qt views: each screen's controls laid out as widgets whose object
// names are the control keys, bound to the screen's control model by name. The windows'
// manager shows them in the main window and discards a screen when its window closes.
#pragma once

#include "platform/controls/form.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>

class QMdiArea;
class QMdiSubWindow;

namespace kv {

class FormView;
class FrmOpt;
class FrmOpt2;
class FrmOpt3;
class FrmOpt4;
class FrmOpt5;
class OptionScreens;

/// The widgets of one option screen, bound to its form (which must outlive the view).
class OptScreenView : public QWidget {
public:
    ~OptScreenView() override;
    /// Keys of controls without a widget or with one of the wrong kind ("" = none). The
    /// common dialog has no widget of its own and is not listed.
    std::string Problems() const;

protected:
    /// A view of `form` named after it; the subclass lays out, then calls Bind().
    OptScreenView(Form& form, QWidget* parent);
    /// Binds every control to the widget of its name.
    void Bind();

private:
    Form& form_;
    std::unique_ptr<FormView> binding_;
};

/// "Optimize Parameters": the universe, the days and the thirteen strategy rows.
class FrmOptView : public OptScreenView {
public:
    explicit FrmOptView(FrmOpt& form, QWidget* parent = nullptr);
};

/// "Stop Loss Parameters": the ten sell stops' ranges and the two adjust rows.
class FrmOpt2View : public OptScreenView {
public:
    explicit FrmOpt2View(FrmOpt2& form, QWidget* parent = nullptr);
};

/// "Genetic Algorithm Parameters".
class FrmOpt3View : public OptScreenView {
public:
    explicit FrmOpt3View(FrmOpt3& form, QWidget* parent = nullptr);
};

/// "Options".
class FrmOpt4View : public OptScreenView {
public:
    explicit FrmOpt4View(FrmOpt4& form, QWidget* parent = nullptr);
};

/// "Buy Filters": the eight buy filters' ranges and the two adjust rows.
class FrmOpt5View : public OptScreenView {
public:
    explicit FrmOpt5View(FrmOpt5& form, QWidget* parent = nullptr);
};

/// The view of screen `n` (1..5) over `screens` (the screen is loaded first if needed).
OptScreenView* MakeOptionScreenView(OptionScreens& screens, int n);

/// The option screens' windows in the main window's area. Closing a window discards what
/// was entered on its screen; the screens must outlive this manager.
class OptionScreenWindows : public QObject {
public:
    /// Windows of `screens` shown in `area`; installs the screens' focus hook.
    OptionScreenWindows(OptionScreens& screens, QMdiArea* area, QObject* parent = nullptr);
    ~OptionScreenWindows() override;

    /// Shows screen `n` (1..5) and gives it the focus: screens 1 to 3 maximised, 4 and 5
    /// at their own size. An open window is brought to the front.
    QMdiSubWindow* Show(int n);
    /// The window of screen `n`, or null while it is closed.
    QMdiSubWindow* Window(int n) const;
    /// Asked before the window of screen `n` closes (which discards the screen): true keeps
    /// it open, the person having been told why.
    std::function<bool(int n)> CloseRefused;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    OptionScreens& screens_;
    QPointer<QMdiArea> area_;
    std::array<QPointer<QMdiSubWindow>, 6> windows_;
};

} // namespace kv
