// The sort screen on screen: a modeless window without an owner, laid out from the
// design's twips, its widgets named after the controls and bound to the model by name.
#pragma once

#include <memory>
#include <string>

class QDialog;
class QWidget;

namespace kv {

class FormView;
class FrmSortHandlers;
struct FrmSort;

/// The Qt window of `frmSort`: shown when the screen is shown, hidden when it is unloaded.
class FrmSortView {
public:
    /// Builds the window (hidden) over `form` and its handlers, which must outlive it.
    /// A `parent` (the main window) keeps the window above it.
    FrmSortView(FrmSort& form, FrmSortHandlers& handlers, QWidget* parent = nullptr);
    ~FrmSortView();
    FrmSortView(const FrmSortView&) = delete;
    FrmSortView& operator=(const FrmSortView&) = delete;

    /// The window.
    QDialog* Window() const { return dialog_.get(); }
    /// Controls with no widget, "" when every control is bound.
    std::string Problems() const;

private:
    FrmSort& form_;
    std::unique_ptr<QDialog> dialog_;
    std::unique_ptr<FormView> binding_;
};

} // namespace kv
