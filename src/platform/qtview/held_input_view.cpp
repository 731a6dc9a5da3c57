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

HeldInput::Delivery::Delivery(HeldInput* held, const QEvent* event) {
    if (!held || event->type() != QEvent::KeyPress) return;
    held_ = held;
    held->deliveries_.push_back(false);
    depth_ = held->deliveries_.size();
}

HeldInput::Delivery::~Delivery() {
    if (held_ && held_->deliveries_.size() == depth_) held_->deliveries_.pop_back();
}

bool HeldInput::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowBlocked) {
        // A modal window came up: what the person held is let go. A key held since repeats
        // nowhere until it is pressed again.
        if (auto* b = qobject_cast<QAbstractButton*>(watched)) EndHold(b);
        for (auto& held : pressed_) held.second.window = nullptr;
        return false;
    }
    if (event->type() == QEvent::WindowDeactivate) {
        // The keyboard went to another window or program, and a key's release with it: a
        // key held since repeats here only once pressed again.
        for (auto& held : pressed_)
            if (held.second.window == watched) held.second.window = nullptr;
        return false;
    }
    if (!IsKey(event)) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const KeyId id(key->key(), key->nativeScanCode());
    if (!key->isAutoRepeat()) {
        if (event->type() == QEvent::KeyPress) {
            // A press goes on to the parents of a box that does not take it, maybe after a
            // modal window it brought up has gone: it is still the press it was. Any other
            // press is the person's new one, even of a key whose release went to another
            // program.
            const bool met = !deliveries_.empty() && deliveries_.back();
            if (!deliveries_.empty()) deliveries_.back() = true;
            if (!met) pressed_[id] = Press{w->window()};
        } else if (event->type() == QEvent::KeyRelease) {
            pressed_.erase(id);
        }
        return false;
    }
    // A repeat of a key pressed in another window, or held while a modal window came up, is
    // no press of this one.
    const auto at = pressed_.find(id);
    return at == pressed_.end() || at->second.window != w->window();
}

} // namespace kv
