// The out-of-sample window on screen: a maximised child of the main window with the
// title, the two heading lines and the list in a fixed-pitch font.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>

class QMdiArea;
class QMdiSubWindow;

namespace kv {

class FormView;
class FrmOS;

/// The window's widgets, bound to `frmOS` by name.
class FrmOsView : public QWidget {
public:
    /// The widgets over `form`, which must outlive the view.
    explicit FrmOsView(FrmOS& form, QWidget* parent = nullptr);
    ~FrmOsView() override;

    /// The binding (its Problems() names any control without a widget).
    const FormView& Binding() const { return *binding_; }

private:
    std::unique_ptr<FormView> binding_;
};

/// The main window's one out-of-sample window: made on first showing, hidden by closing.
class FrmOsWindow : public QObject {
public:
    /// The window of `form` in `area`.
    FrmOsWindow(FrmOS& form, QMdiArea* area, QObject* parent = nullptr);

    /// The tool-bar button cmdOS: shows the window maximised and brings it to the front.
    QMdiSubWindow* Show();

private:
    FrmOS& form_;
    QMdiArea* area_;
    QPointer<QMdiSubWindow> sub_;
};

} // namespace kv
