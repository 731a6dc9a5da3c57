// TextBox <-> QLineEdit / QPlainTextEdit.
#include "platform/qtview/bind_view.h"
#include "platform/qtview/person_events_view.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalBlocker>

namespace kv {

namespace {

// Replaces the text only when it differs, since setting it moves the cursor and clears the undo
// history. Signals are blocked because a QPlainTextEdit would otherwise report the model's own
// text as typing.
template <class W> void ShowText(const TextBox& c, W* w) {
    QString t = QString::fromStdString(c.Text());
    if constexpr (std::is_same_v<W, QLineEdit>) {
        if (w->text() != t) {
            QSignalBlocker block(w);
            w->setText(t);
        }
    } else {
        if (w->toPlainText() != t) {
            QSignalBlocker block(w);
            w->setPlainText(t);
        }
    }
    w->setReadOnly(c.Locked());
}

template <class W> void Wire(TextBox& c, W* w, QObject* context) {
    QPointer<W> pw = w;
    // The guarded pointer turns null when the widget is destroyed, so a later change of the model
    // does nothing here. The model is held by reference and must outlive the connections.
    c.SetListener([&c, pw](Aspect a, int, int) {
        if (!pw) return;
        if (a == Aspect::Visible || a == Aspect::Enabled) ApplyFlags(c, pw);
        if (a == Aspect::Focus) ApplyFocus(pw);
        ShowText(c, pw.data());
    });
    ApplyFlags(c, w);
    ShowText(c, w);
    new PersonEvents(
        w, context, [&c] { c.PersonLeaves(); },
        [&c](int key, int shift) { c.PersonKeyUp(key, shift); }, [&c] { c.PersonKeyDown(); });
}

} // namespace

bool BindTextBox(TextBox& c, QObject* o, QObject* context) {
    if (auto* e = qobject_cast<QLineEdit*>(o)) {
        Wire(c, e, context);
        QObject::connect(e, &QLineEdit::textEdited, context, [&c, e](const QString& t) {
            // Read before the text can be replaced, because setText moves the cursor to the end.
            int pos = e->cursorPosition();
            c.TypeText(t.toStdString());
            // The model may cut or refuse the text: show what it kept.
            QString kept = QString::fromStdString(c.Text());
            if (e->text() != kept) {
                QSignalBlocker block(e);
                e->setText(kept);
            }
            // Text cut to 5 characters with the cursor at 7 leaves the cursor at 5, the new end.
            e->setCursorPosition(std::min(pos, static_cast<int>(kept.size())));
        });
        return true;
    }
    if (auto* p = qobject_cast<QPlainTextEdit*>(o)) {
        c.SetMultiLine(true);
        Wire(c, p, context);
        // QPlainTextEdit has no signal for the person's edits alone; textChanged also follows
        // changes by code, which is why ShowText blocks it.
        QObject::connect(p, &QPlainTextEdit::textChanged, context,
                         [&c, p] { c.TypeText(p->toPlainText().toStdString()); });
        return true;
    }
    return false;
}

} // namespace kv
