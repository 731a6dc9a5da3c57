// The main window on screen: a maximised multiple-document frame with the menu bar, the
// tool bar of 20 pictures and the status bar, bound to FrmMainForm by object name.
#pragma once

#include "app/frm_main.h"
#include "forms/frm_main/frm_main_form.h"
#include "platform/qtview/form_view.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <string>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace kv {

/// The Qt window of `frmMain`.
class FrmMainView : public QMainWindow {
public:
    /// Builds the widgets for `form` and binds them.
    explicit FrmMainView(FrmMainForm& form, QWidget* parent = nullptr);
    ~FrmMainView() override;

    /// The multiple-document area holding the child windows.
    QMdiArea* MdiArea() const { return mdi_; }
    /// Adds a child window named `name` (its object name) to the area.
    QMdiSubWindow* AddChild(QWidget* child, const std::string& name);
    /// The child window named `name`, or null.
    QMdiSubWindow* Child(const std::string& name) const;
    /// Cascade, tile one above the other, or line up the minimised children.
    void Arrange(WindowArrangement how);
    /// The smallest a child window can be with all its controls in sight.
    static QSize LeastWindowSize(const QMdiSubWindow* window);
    /// Shows a lasting note at the right of the status bar ("" clears it).
    void ShowNote(const std::string& text);
    /// The note shown.
    std::string Note() const;
    /// Controls without a widget, or "" when the binding is complete.
    std::string BindingProblems() const { return binding_->Problems(); }

    /// Runs when the window is being closed (the main window's unload).
    std::function<void()> OnClose;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Window > Tile: every shown child gets a piece of the area no smaller than it can be.
    void Tile();
    void BuildMenus(FrmMainForm& form);
    void BuildToolBar(FrmMainForm& form);
    void BuildStatusBar();
    void FillWindowList();

    QMdiArea* mdi_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QLabel* note_ = nullptr;
    std::unique_ptr<FormView> binding_;
};

} // namespace kv
