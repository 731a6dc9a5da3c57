/*
 * Binds a form to a dialog for the length of one modal run, and lets code end that run early.
 */
#include "platform/qtview/modal_view.h"

#include "platform/qtview/form_view.h"

namespace kv {

void ExecBound(QDialog& dialog, Form& form, QPointer<QDialog>& shown) {
    FormView binding(form, &dialog);
    shown = &dialog;
    // Blocks until the dialog closes; the binding outlives the run and is undone on return.
    dialog.exec();
    shown = nullptr;
}

void CloseShown(const QPointer<QDialog>& shown) {
    if (shown) shown->done(QDialog::Accepted);
}

} // namespace kv
