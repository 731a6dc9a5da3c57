// The fund-rank window on screen: a modal dialog with the two rank lists in a fixed-pitch
// font, its widgets named after the controls and bound to the model by name.
#pragma once

#include "results/frm_order_handlers.h"

#include <QPointer>

class QDialog;
class QWidget;

namespace kv {

struct FrmOrder;

/// Shows `frmOrder` for the handlers, modally. The form must outlive it.
class FrmOrderWindow {
public:
    /// A window over `form`, owned by `parent`.
    FrmOrderWindow(FrmOrder& form, QWidget* parent);

    /// ShowModal and Close; the program adds ShowMainWindow.
    FrmOrderHooks Hooks();

    /// The dialog while it is shown, else null.
    QDialog* Dialog() const { return dialog_; }

private:
    void ShowModal();

    FrmOrder& form_;
    QWidget* parent_;
    QPointer<QDialog> dialog_;
};

} // namespace kv
