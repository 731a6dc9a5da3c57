// What the screen shows of a list: the pixels its last paint left, not what the list would
// paint if asked now.
#pragma once

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QListWidget>
#include <QScreen>

namespace kv::test {

/// Dark pixels of text that the last paint left in the first line of `list`; 0 when the
/// list was painted without lines.
inline int PaintedTextInFirstLine(const QListWidget* list) {
    const QWidget* window = list->window();
    const QImage shown = QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage();
    const QPoint origin = list->viewport()->mapTo(window, QPoint(0, 0));
    const QRect line = QRect(origin, QSize(list->viewport()->width(), list->fontMetrics().height()))
                           .intersected(shown.rect());
    int dark = 0;
    for (int y = line.top(); y <= line.bottom(); ++y)
        for (int x = line.left(); x <= line.right(); ++x)
            if (qGray(shown.pixel(x, y)) < 128) ++dark;
    return dark;
}

} // namespace kv::test
