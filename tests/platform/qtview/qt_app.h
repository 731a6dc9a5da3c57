// One QApplication for the offscreen view tests of this folder, and the person's mouse
// clicks and key presses sent as events.
#pragma once

#include "platform/qtview/program_application_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace kv::test {

/// Creates the program's application on first use. It is never destroyed: Qt's own globals
/// may already be gone when static objects are destroyed at exit.
inline ProgramApplication& App() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static ProgramApplication* app = new ProgramApplication(argc, argv);
    return *app;
}

/// A left click at `pos` (the widget's centre by default).
inline void Click(QWidget* w, QPoint pos = QPoint(-1, -1)) {
    if (pos == QPoint(-1, -1)) pos = w->rect().center();
    QPointF global = w->mapToGlobal(QPointF(pos));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(pos), global, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(pos), global, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
    QCoreApplication::processEvents();
}

/// Presses and releases one key.
inline void Key(QWidget* w, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

/// Types each character of `text`.
inline void Type(QWidget* w, const QString& text) {
    for (QChar ch : text) Key(w, ch.toUpper().unicode(), QString(ch));
}

} // namespace kv::test
