// The strategy screen's Qt view: the tab control with its seven pages, every control of
// FrmTab a widget whose object name is the control's key, bound to the model by name.
#pragma once

#include "forms/frm_tab/frm_tab.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QMdiArea;
class QMdiSubWindow;
class QTabWidget;

namespace kv {

class FormView;

/// The widgets of frmTab, bound to a FrmTab that must outlive the view.
class FrmTabView : public QWidget {
public:
    /// Lays out every control of `form` and binds them.
    explicit FrmTabView(FrmTab& form, QWidget* parent = nullptr);
    ~FrmTabView() override;

    /// The tab control.
    QTabWidget* Tabs() const { return tabs_; }
    /// The page widget of tab i (0..6).
    QWidget* Page(int i) const;
    /// Keys of shown controls that have no widget or one of the wrong kind ("" = none).
    /// The common dialog and the file list have no widget of their own and are not listed.
    std::string Problems() const;

private:
    FrmTab& form_;
    QTabWidget* tabs_ = nullptr;
    std::vector<QWidget*> pages_;
    std::unique_ptr<FormView> binding_;
};

/// Shows `view` maximised in `area` as a child window that cannot be closed on its own.
QMdiSubWindow* AddFrmTabWindow(QMdiArea* area, FrmTabView* view);

} // namespace kv
