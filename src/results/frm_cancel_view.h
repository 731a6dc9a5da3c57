// The cancel box on screen: a small modeless window with the box's text and its Cancel
// button, shown and hidden as the box is loaded and unloaded.
#pragma once

#include <memory>

class QDialog;
class QWidget;

namespace kv {

struct FrmCancel;

/// The Qt window of `frmCancel`; its widgets carry the controls' names.
class FrmCancelView {
public:
    /// Builds the window (hidden) over `model`, which must outlive the view.
    explicit FrmCancelView(FrmCancel& model, QWidget* parent = nullptr);
    ~FrmCancelView();
    FrmCancelView(const FrmCancelView&) = delete;
    FrmCancelView& operator=(const FrmCancelView&) = delete;

    /// The window.
    QDialog* Window() const { return dialog_.get(); }

private:
    FrmCancel& model_;
    std::unique_ptr<QDialog> dialog_;
};

} // namespace kv
