#include "platform/ui/title_width_view.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace kv {

int TitleWidth(const QWidget* window, const QString& title) {
    const QStyle* style = window ? window->style() : QApplication::style();
    // A window manager's title font is often bold and a little larger than the text's.
    QFont font = QApplication::font();
    font.setBold(true);
    const int text = QFontMetrics(font).horizontalAdvance(title);
    // The frame's icon, up to three buttons and the margins beside them.
    const int buttons = 5 * std::max(style->pixelMetric(QStyle::PM_TitleBarHeight), 24);
    return text * 6 / 5 + buttons;
}

} // namespace kv
