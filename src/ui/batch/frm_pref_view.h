// The preferences dialog on screen: a fixed-size modal dialog laid out from the design's
// twips, its widgets named after the controls and bound to the model by name.
#pragma once

#include "ui/batch/frm_pref_handlers.h"

#include <QDialog>
#include <QPointer>

class QWidget;

namespace kv {

struct FrmPref;

/// Shows `frmPref` for the handlers: modally, with a folder chooser. The form must outlive it.
class FrmPrefWindow {
public:
    /// A window over `form`, its dialogs parented to `parent`.
    FrmPrefWindow(FrmPref& form, QWidget* parent);

    /// The hooks the handlers need, except CloseDataService and ShowMainWindow, which the
    /// program adds.
    FrmPrefHooks Hooks();

    /// The dialog while it is shown, else null.
    QDialog* Dialog() const { return dialog_; }

private:
    void ShowModal();

    FrmPref& form_;
    QWidget* parent_;
    QPointer<QDialog> dialog_;
};

} // namespace kv
