/*
 * Listens to widgets through event filters and passes on what the person did as plain callbacks.
 * PersonEvents sorts focus-out and key events, translating released keys into classic codes and
 * shift masks; EventHook hands over the raw event instead. Both filters return false, so the
 * widget still receives the event, after the callback has run.
 */
#include "platform/qtview/person_events_view.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

namespace kv {

PersonEvents::PersonEvents(QObject* watched, QObject* parent, std::function<void()> lostFocus,
                           std::function<void(int, int)> keyUp, std::function<void()> keyDown)
    : QObject(parent), lostFocus_(std::move(lostFocus)), keyUp_(std::move(keyUp)),
      keyDown_(std::move(keyDown)) {
    watched->installEventFilter(this);
}

// An empty callback switches its kind of event off. The key-down callback runs before the widget
// handles the press, so a text box still holds its old text at that moment.
bool PersonEvents::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && lostFocus_) {
        auto* fe = static_cast<QFocusEvent*>(event);
        auto* w = qobject_cast<QWidget*>(watched);
        switch (fe->reason()) {
        case Qt::ActiveWindowFocusReason: // a message box or another window came up
        case Qt::PopupFocusReason:        // a menu or a combo's list opened
        case Qt::MenuBarFocusReason:
            break;
        default:
            // A widget being hidden also loses the focus, and so does one beside an open popup;
            // neither counts as the person leaving.
            if (w && w->isVisible() && (!QApplication::activePopupWidget())) lostFocus_();
        }
    } else if (event->type() == QEvent::KeyPress && keyDown_) {
        keyDown_();
    } else if (event->type() == QEvent::KeyRelease && keyUp_) {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (!ke->isAutoRepeat()) keyUp_(ClassicKeyCode(ke->key()), ClassicShift(ke->modifiers()));
    }
    return false;
}

// The hook must not be empty: it is called without the check that PersonEvents makes for its
// callbacks.
EventHook::EventHook(QObject* watched, QObject* parent, std::function<void(QEvent*)> hook)
    : QObject(parent), hook_(std::move(hook)) {
    watched->installEventFilter(this);
}

bool EventHook::eventFilter(QObject*, QEvent* event) {
    hook_(event);
    return false;
}

int ClassicKeyCode(int k) {
    if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z))
        return k; // same codes as the characters
    // Function keys are consecutive in both numberings, so F5 gives 112 + 4 = 116 and F24 gives
    // 135.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own; the code stays 9 and the shift mask tells the two
    // apart.
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    // The keypad's minus, period and slash carry the same Qt keys, so they get these codes too.
    case Qt::Key_Minus:
        return 189;
    case Qt::Key_Period:
        return 190;
    case Qt::Key_Slash:
        return 191;
    default:
        return 0;
    }
}

// The bits add up: Shift with Alt gives 1 | 4 = 5.
int ClassicShift(Qt::KeyboardModifiers m) {
    return (m.testFlag(Qt::ShiftModifier) ? 1 : 0) | (m.testFlag(Qt::ControlModifier) ? 2 : 0) |
           (m.testFlag(Qt::AltModifier) ? 4 : 0);
}

} // namespace kv
