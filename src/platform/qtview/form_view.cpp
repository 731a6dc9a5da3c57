/*
 * Ties a form's controls to the widgets and actions under a root widget, matching keys to object
 * names. The constructor indexes the objects, and Bind hands each pair to the binder for the
 * control's type. Controls that fail are kept by key for Problems to report. The binders reach
 * widgets through ApplyFlags and ApplyFocus, and the destructor takes the callbacks off the model
 * again.
 */
#include "platform/qtview/form_view.h"

#include "platform/qtview/bind_view.h"

#include <QAction>
#include <QHash>
#include <QWidget>

namespace kv {

namespace {

void ApplyForm(const Form& form, QWidget* root) {
    if (!root) return;
    // An empty caption leaves the title the widget already has.
    if (!form.Caption().empty()) root->setWindowTitle(QString::fromStdString(form.Caption()));
    if (form.Pointer() == MousePointer::Hourglass)
        root->setCursor(Qt::WaitCursor);
    else
        root->unsetCursor();
}

} // namespace

FormView::FormView(Form& form, QWidget* root)
    : form_(form), root_(root), guard_(std::make_unique<QObject>()) {
    QHash<QString, QObject*> byName;
    if (root) {
        // The root goes in first and later duplicates are skipped, so the first object found under
        // a name gets the control.
        byName.insert(root->objectName(), root);
        for (QObject* o : root->findChildren<QObject*>())
            if (!o->objectName().isEmpty() && !byName.contains(o->objectName()))
                byName.insert(o->objectName(), o);
    }
    for (Control* c : form.Controls()) {
        QObject* o = byName.value(QString::fromStdString(c->Key()), nullptr);
        if (!o) {
            missing_.push_back(c->Key());
            continue;
        }
        Bind(*c, o);
    }
    // The callback may run after the widget is gone; the pointer is then null and ApplyForm
    // returns at once.
    QPointer<QWidget> r = root;
    form.FormChanged = [this, r] { ApplyForm(form_, r); };
    ApplyForm(form, root);
}

FormView::~FormView() {
    // The form outlives this object, so callbacks left on it would use a dead view. The signal
    // connections end just after this body, when guard_ is destroyed.
    for (Control* c : bound_) c->SetListener({});
    form_.FormChanged = nullptr;
}

bool FormView::Bind(Control& c, QObject* o) {
    QObject* ctx = guard_.get();
    bool ok = false;
    // The first cast that succeeds picks the binder, so a type derived from another one listed
    // here must be tested before it.
    if (auto* t = dynamic_cast<TextBox*>(&c))
        ok = BindTextBox(*t, o, ctx);
    else if (auto* k = dynamic_cast<CheckBox*>(&c))
        ok = BindCheckBox(*k, o, ctx);
    else if (auto* p = dynamic_cast<OptionButton*>(&c))
        ok = BindOptionButton(*p, o, ctx);
    else if (auto* l = dynamic_cast<ListBox*>(&c))
        ok = BindListBox(*l, o, ctx);
    else if (auto* b = dynamic_cast<ComboBox*>(&c))
        ok = BindComboBox(*b, o, ctx);
    else if (auto* s = dynamic_cast<SpinButton*>(&c))
        ok = BindSpinButton(*s, o, ctx);
    else if (auto* ts = dynamic_cast<TabStrip*>(&c))
        ok = BindTabStrip(*ts, o, ctx);
    else if (auto* g = dynamic_cast<Grid*>(&c))
        ok = BindGrid(*g, o, ctx);
    else if (dynamic_cast<CommandButton*>(&c) || dynamic_cast<MenuItem*>(&c))
        ok = BindPressable(c, o, ctx);
    else if (auto* cap = dynamic_cast<CaptionControl*>(&c))
        ok = BindCaption(*cap, o, ctx);
    // A control of none of these types also ends here, since `ok` is still false.
    if (!ok) {
        wrongKind_.push_back(c.Key());
        return false;
    }
    // Only bound controls are recorded, as the destructor clears the listener of each one in this
    // list.
    bound_.push_back(&c);
    return true;
}

std::string FormView::Problems() const {
    std::string s;
    auto list = [&](const char* what, const std::vector<std::string>& keys) {
        if (keys.empty()) return;
        // The separator depends on what is already written, so with nothing missing the text
        // starts at "wrong kind:".
        if (!s.empty()) s += "; ";
        s += what;
        for (std::size_t i = 0; i < keys.size(); ++i) s += (i ? ", " : " ") + keys[i];
    };
    list("missing:", missing_);
    list("wrong kind:", wrongKind_);
    return s;
}

void ApplyFlags(const Control& c, QObject* o) {
    // A QAction is not a QWidget, so it needs its own branch; an object that is neither is left
    // alone.
    if (auto* a = qobject_cast<QAction*>(o)) {
        a->setVisible(c.Visible());
        a->setEnabled(c.Enabled());
    } else if (auto* w = qobject_cast<QWidget*>(o)) {
        // A widget of a window not yet shown must not be shown on its own.
        if (!w->isWindow()) w->setVisible(c.Visible());
        w->setEnabled(c.Enabled());
    }
}

void ApplyFocus(QObject* o) {
    if (auto* w = qobject_cast<QWidget*>(o)) w->setFocus(Qt::OtherFocusReason);
}

} // namespace kv
