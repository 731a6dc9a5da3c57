// A person's hand on the real widgets, offscreen: a mouse button held on an arrow, a key held
// down with the keyboard's repeats, and message boxes that are real modal windows with their
// own event loop, closed by the test when it chooses.
#pragma once

#include "platform/ui/fake_user_interface.h"
#include "platform/ui/qt_user_interface.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>

namespace kv::test {

/// The seams with real message boxes: each is a modal QMessageBox whose own event loop runs
/// until `closeBox` says so (asked every few milliseconds with the time it has been open);
/// the box is recorded and answered as the fake records and answers it (OK unless queued).
/// With `pumpsEvents`, the runs' turns of the event loop are real ones. With `real` false,
/// it is the plain fake.
class RealMessageBoxes : public FakeUserInterface {
public:
    RealMessageBoxes() { SetDefaultMessageAnswer(MessageAnswer::Ok); }
    bool real = true;
    std::function<bool(std::chrono::milliseconds open)> closeBox = [](auto open) {
        return open >= std::chrono::milliseconds(300);
    };
    bool pumpsEvents = false;
    int open = 0;    ///< boxes open now
    int deepest = 0; ///< most boxes open at once

    MessageAnswer ShowMessageBox(const MessageBoxRequest& request) override {
        if (!real) return FakeUserInterface::ShowMessageBox(request);
        std::unique_ptr<QMessageBox> box = BuildMessageBox(nullptr, request);
        const auto shown = std::chrono::steady_clock::now();
        QTimer closer;
        closer.setInterval(5);
        QObject::connect(&closer, &QTimer::timeout, box.get(), [this, &box, shown] {
            if (QApplication::activeModalWidget() != box.get()) return; // a box above it
            if (closeBox(std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now() - shown)))
                box->done(QMessageBox::Ok);
        });
        closer.start();
        ++open;
        deepest = std::max(deepest, open);
        box->exec();
        --open;
        return FakeUserInterface::ShowMessageBox(request);
    }

protected:
    void RunEvents() override {
        if (pumpsEvents) QCoreApplication::processEvents();
        FakeUserInterface::RunEvents();
    }
};

/// The left mouse button goes down on `b` and stays down (an arrow repeats while held).
inline void PressAndHold(QAbstractButton* b) {
    const QPointF at = b->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, at, b->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(b, &press);
}

/// The left mouse button comes up over `b`: where the window that has the mouse gets it.
inline void ReleaseOver(QAbstractButton* b) {
    const QPointF at = b->rect().center();
    QMouseEvent release(QEvent::MouseButtonRelease, at, b->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // While a modal window is up, the mouse's release goes to it, not to the held button.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != b->window()) return;
    QApplication::sendEvent(b, &release);
}

/// Lets the event loop run for `ms` milliseconds (timers, repeats and boxes included).
inline void RunFor(int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

/// A key held down as a keyboard holds it: one press, then after a delay a repeated press
/// every interval until Release(). Every event goes to `target`, the box typed in, except
/// while a modal window is up: then to the modal window's focus, as the keyboard's go.
class KeyHold {
public:
    KeyHold(QWidget* target, int key, QString text, int delayMs = 250, int intervalMs = 33)
        : target_(target), key_(key), text_(std::move(text)) {
        Send(QEvent::KeyPress, false);
        repeat_.setInterval(intervalMs);
        QObject::connect(&repeat_, &QTimer::timeout, [this] {
            Send(QEvent::KeyRelease, true);
            Send(QEvent::KeyPress, true);
        });
        delay_.setSingleShot(true);
        QObject::connect(&delay_, &QTimer::timeout, [this] { repeat_.start(); });
        delay_.start(delayMs);
    }
    ~KeyHold() { Release(); }
    KeyHold(const KeyHold&) = delete;
    KeyHold& operator=(const KeyHold&) = delete;

    /// The key comes up.
    void Release() {
        if (released_) return;
        released_ = true;
        delay_.stop();
        repeat_.stop();
        Send(QEvent::KeyRelease, false);
    }

private:
    void Send(QEvent::Type type, bool autoRepeat) {
        if (!target_) return;
        QWidget* to = target_;
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != to->window()) {
            to = QApplication::focusWidget();
            if (!to || !modal->isAncestorOf(to)) to = modal;
        }
        // Posted, as the keyboard's events are: a handler the press runs, and the message it
        // shows, come in the event loop's turn, not inside the press.
        QCoreApplication::postEvent(to,
                                    new QKeyEvent(type, key_, Qt::NoModifier, text_, autoRepeat));
    }
    QPointer<QWidget> target_;
    int key_;
    QString text_;
    QTimer delay_;
    QTimer repeat_;
    bool released_ = false;
};

} // namespace kv::test
