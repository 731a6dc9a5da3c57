// Binds a window's control model to its Qt widgets by object name, both ways: code's
// changes refresh the widgets, the person's actions reach the model's Person...() calls.
#pragma once

#include "platform/controls/control.h"
#include "platform/controls/form.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace kv {

/// The binding of one form to the widgets (and actions) under one root widget. The form
/// must outlive the binding; widgets may go first.
class FormView {
public:
    /// Binds every control of `form` to the object named by its key under `root` (the
    /// root itself included); the form's caption and pointer go to `root`.
    FormView(Form& form, QWidget* root);
    /// Unbinds: the model's listeners are removed and the widgets' signals disconnected.
    ~FormView();
    FormView(const FormView&) = delete;
    FormView& operator=(const FormView&) = delete;

    /// Keys of controls with no object of that name.
    const std::vector<std::string>& Missing() const { return missing_; }
    /// Keys of controls whose object is of a kind the control cannot drive.
    const std::vector<std::string>& WrongKind() const { return wrongKind_; }
    /// "missing: a, b; wrong kind: c" or "" when every control is bound.
    std::string Problems() const;

    /// Binds one more control to a given object (for objects made in code).
    bool Bind(Control& control, QObject* object);

private:
    Form& form_;
    QPointer<QWidget> root_;
    std::unique_ptr<QObject> guard_; // context of every connection; gone = disconnected
    std::vector<Control*> bound_;
    std::vector<std::string> missing_;
    std::vector<std::string> wrongKind_;
};

/// Twips to pixels at the design's 15 twips per pixel.
inline int TwipsToPixels(int twips) {
    return twips / 15;
}

} // namespace kv
