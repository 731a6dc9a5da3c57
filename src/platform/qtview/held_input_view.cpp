#include "platform/qtview/held_input_view.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace kv {

namespace {

// A button held down comes up as if the mouse had left it first: no click, no repeat.
void EndHold(QAbstractButton* b) {
    if (!b->isDown()) return;
    const QPointF outside(-1, -1);
    QMouseEvent release(QEvent::MouseButtonRelease, outside, b->mapToGlobal(outside),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(b, &release);
    b->setDown(false);
}

bool IsKey(const QEvent* e) {
    return e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease ||
           e->type() == QEvent::ShortcutOverride;
}

} // namespace

HeldInput::HeldInput(QObject* app) : QObject(app) {
    app->installEventFilter(this);
}

bool HeldInput::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowBlocked) {
        // A modal window came up: what the person held is let go. A key held since repeats
        // nowhere until it is pressed again.
        if (auto* b = qobject_cast<QAbstractButton*>(watched)) EndHold(b);
        for (auto& held : pressed_) held.second.window = nullptr;
        return false;
    }
    if (!IsKey(event)) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    QWidget* window = w->window();
    const auto at = pressed_.find(key->key());
    if (!key->isAutoRepeat()) {
        // A press goes on to the parents of a box that does not take it, maybe after a
        // modal window it brought up has gone: it is still the press it was.
        if (event->type() == QEvent::KeyPress &&
            (at == pressed_.end() || at->second.event != event))
            pressed_[key->key()] = Press{window, event};
        else if (event->type() == QEvent::KeyRelease)
            pressed_.erase(key->key());
        return false;
    }
    // A repeat of a key pressed in another window, or held while a modal window came up, is
    // no press of this one.
    return at == pressed_.end() || at->second.window != window;
}

} // namespace kv
