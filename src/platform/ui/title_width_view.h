// Room for a window's title: a window narrower than its title shows it cut short.
#pragma once

#include <QString>

class QWidget;

namespace kv {

/// The width a window needs for its frame to show `title` whole: the text in the
/// application's font, and room for the frame's icon and buttons.
int TitleWidth(const QWidget* window, const QString& title);

} // namespace kv
