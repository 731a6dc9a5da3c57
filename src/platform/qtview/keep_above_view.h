// Separate windows that belong to the main window: the window manager is told so, and keeps
// them above it when the main window is clicked, a dialog closes or another window goes.
#pragma once

class QWidget;

namespace kv {

/// Marks the top-level `window` as belonging to its parent widget's window (a no-op for a
/// window without parent). Call before showing it.
void KeepAboveParent(QWidget* window);

} // namespace kv
