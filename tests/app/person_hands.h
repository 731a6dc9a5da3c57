// The person's hands on a box of the real window (offscreen): each way a text reaches a box,
// typed key by key, pasted with Ctrl+V, pasted with the middle button (taken by a command or
// the run, or the box left first), dropped, and set through the box's own door with no key.
#pragma once

#include "app/run_session.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QMouseEvent>

#include <functional>
#include <string>
#include <vector>

namespace kv {
namespace {

enum class Way { Keys, CtrlV, MiddleTaken, MiddleLeft, Dropped, NoKey };
constexpr Way Ways[] = {Way::Keys,       Way::CtrlV,   Way::MiddleTaken,
                        Way::MiddleLeft, Way::Dropped, Way::NoKey};

const char* NameOf(Way w) {
    switch (w) {
    case Way::Keys:
        return "keys";
    case Way::CtrlV:
        return "Ctrl+V";
    case Way::MiddleTaken:
        return "middle button, taken by the run";
    case Way::MiddleLeft:
        return "middle button, box left";
    case Way::Dropped:
        return "dropped, taken by the run";
    case Way::NoKey:
        return "set with no key";
    }
    return "";
}

// A key pressed and let go on `w`, as the window system delivers it.
void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = {}, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
}

void Type(QWidget* w, const QString& text) {
    for (const QChar ch : text) {
        const int key = ch.isLetter() ? ch.toUpper().unicode() : ch.unicode();
        Key(w, key, ch.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(ch));
    }
}

// Ctrl held, V pressed and let go, Ctrl let go.
void CtrlV(QWidget* w) {
    QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    QApplication::sendEvent(w, &ctrl);
    Key(w, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QApplication::sendEvent(w, &up);
}

void MiddleClick(QWidget* w) {
    const QPointF at = w->rect().center();
    const QPointF global = w->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::MiddleButton, Qt::MiddleButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::MiddleButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// The person's hands on one box of an option screen's window.
class Hands {
public:
    Hands(Program& p, const std::string& form, TextBox& box) : p_(p), box_(box) {
        window_ = p.Window().Child(form);
        if (window_)
            edit_ = window_->widget()->findChild<QLineEdit*>(QString::fromStdString(box.Key()));
    }
    bool Usable() const {
        return edit_ && edit_->isVisible() && edit_->isEnabled() && !edit_->isReadOnly();
    }

    void Put(Way way, const std::string& text) {
        Focus();
        const QString t = QString::fromStdString(text);
        switch (way) {
        case Way::Keys:
            edit_->selectAll();
            if (text.empty())
                Key(edit_, Qt::Key_Delete);
            else
                Type(edit_, t);
            break;
        case Way::CtrlV:
            QGuiApplication::clipboard()->setText(t);
            edit_->selectAll();
            CtrlV(edit_);
            break;
        case Way::MiddleTaken:
        case Way::MiddleLeft: {
            // The box emptied with a key, then the selection pasted with the middle button.
            edit_->selectAll();
            Key(edit_, Qt::Key_Delete);
            QClipboard* clip = QGuiApplication::clipboard();
            if (clip->supportsSelection()) {
                clip->setText(t, QClipboard::Selection);
                MiddleClick(edit_);
            } else {
                // As the middle button's paste reaches the box: inserted, with no key.
                edit_->insert(t);
            }
            break;
        }
        case Way::Dropped: {
            edit_->selectAll();
            Key(edit_, Qt::Key_Delete);
            QMimeData dragged;
            dragged.setText(t);
            // Dragged in, moved over the box, dropped there.
            QDragEnterEvent enter(edit_->rect().center(), Qt::CopyAction, &dragged, Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(edit_, &enter);
            QDragMoveEvent move(edit_->rect().center(), Qt::CopyAction, &dragged, Qt::LeftButton,
                                Qt::NoModifier);
            QApplication::sendEvent(edit_, &move);
            QDropEvent drop(edit_->rect().center(), Qt::CopyAction, &dragged, Qt::LeftButton,
                            Qt::NoModifier);
            QApplication::sendEvent(edit_, &drop);
            break;
        }
        case Way::NoKey:
            box_.TypeText(text);
            break;
        }
        QApplication::processEvents();
    }

    // The person clicks elsewhere in the window.
    void Leave() {
        Focus();
        window_->widget()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // The window may not hold the focus offscreen: the view's door then.
        if (box_.EditedSinceLeft()) box_.PersonLeaves();
    }

private:
    void Focus() {
        p_.Window().MdiArea()->setActiveSubWindow(window_);
        if (!edit_->hasFocus()) edit_->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }

    Program& p_;
    TextBox& box_;
    QMdiSubWindow* window_ = nullptr;
    QLineEdit* edit_ = nullptr;
};

// An optimizer run over which `steps` are taken one at each take of the person's edits, then
// paused and stopped; the steps taken.
inline std::size_t RunStepsThenStop(Session& s, const std::vector<std::function<void()>>& steps) {
    Program& p = s.program();
    StepsAtTakes at{s, steps};
    s.onPump = [&] {
        at();
        if (at.next < at.steps.size()) return;
        if (p.RunNow() == RunUnderWay::OptimizerPaused)
            EXPECT_TRUE(p.Optimizer().state.frmResults.cmdStop.PersonPress());
        else if (p.RunNow() == RunUnderWay::Optimizer && p.Run().PauseRequest.empty())
            p.MainForm().cmdPause.PersonPress();
    };
    s.RunOptimizer();
    s.onPump = nullptr;
    return at.next;
}

} // namespace
} // namespace kv
