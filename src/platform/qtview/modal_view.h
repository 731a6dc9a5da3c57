// A form's modal dialog: shown bound to its form, and closed by code while it is up.
#pragma once

#include <QDialog>
#include <QPointer>

namespace kv {

class Form;

/// Runs `dialog` modally with `form` bound to its widgets; `shown` points at the dialog
/// while it is up and is null again when it returns.
void ExecBound(QDialog& dialog, Form& form, QPointer<QDialog>& shown);

/// Closes the dialog `shown` as accepted; nothing when none is up.
void CloseShown(const QPointer<QDialog>& shown);

} // namespace kv
