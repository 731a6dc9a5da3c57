// The tool bar's small pictures (16 x 16), drawn in code so no image files ship.
#pragma once

#include <QIcon>

namespace kv {

/// The picture of tool-bar button `position` (1 to 20, left to right).
QIcon ToolIcon(int position);
/// The main window's icon.
QIcon ProgramIcon();

} // namespace kv
