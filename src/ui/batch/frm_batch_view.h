// The batch list editor on screen: a separate, fixed-size window without maximise and
// minimise buttons, laid out from the design's twips, its widgets bound to the controls by
// name. Closing it by its frame is Cancel.
#pragma once

#include "ui/batch/frm_batch_handlers.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace kv {

class FormView;
struct FrmBatch;

/// Shows `frmBatch` for the handlers. The form must outlive it.
class FrmBatchWindow {
public:
    /// A window over `form`, owned by `parent` (the main window) but shown on its own.
    FrmBatchWindow(FrmBatch& form, QWidget* parent);
    ~FrmBatchWindow();
    FrmBatchWindow(const FrmBatchWindow&) = delete;
    FrmBatchWindow& operator=(const FrmBatchWindow&) = delete;

    /// Show and Close for the handlers.
    FrmBatchHooks Hooks();
    /// The window while it is open, else null.
    QWidget* Window() const { return window_; }

private:
    void Show();
    void Close();

    FrmBatch& form_;
    QWidget* parent_;
    QPointer<QWidget> window_;
    std::unique_ptr<FormView> binding_;
};

} // namespace kv
