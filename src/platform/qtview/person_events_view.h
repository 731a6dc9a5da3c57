// Focus and key events of the person, told apart from Qt's other focus changes.
#pragma once

#include <QObject>

#include <functional>

class QEvent;
class QKeyEvent;

namespace kv {

/// Turns a widget's focus-out into LostFocus only when the person moved the focus to
/// another control of the same window: focus taken by a message box, a menu, another
/// window or the widget's own hiding is no LostFocus. Key releases go to `keyUp` (a held
/// key's repeats aside), presses and their repeats to `keyDown`.
class PersonEvents : public QObject {
public:
    /// Watches `watched`; `parent` owns the filter.
    PersonEvents(QObject* watched, QObject* parent, std::function<void()> lostFocus,
                 std::function<void(int keyCode, int shift)> keyUp,
                 std::function<void()> keyDown = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> lostFocus_;
    std::function<void(int, int)> keyUp_;
    std::function<void()> keyDown_;
};

/// Runs `hook` for each event of `watched` (the event goes on to the widget).
class EventHook : public QObject {
public:
    /// Watches `watched`; `parent` owns the hook.
    EventHook(QObject* watched, QObject* parent, std::function<void(QEvent*)> hook);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(QEvent*)> hook_;
};

/// The classic key code of a Qt key (letters and digits as their upper-case character,
/// Enter 13, Escape 27, arrows 37-40, F1 112...); 0 for keys without one.
int ClassicKeyCode(int qtKey);
/// The classic shift mask (1 Shift, 2 Ctrl, 4 Alt) of Qt modifiers.
int ClassicShift(Qt::KeyboardModifiers m);

} // namespace kv
