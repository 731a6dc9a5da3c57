// The generation window on screen: a small modal dialog without a close box, its widgets
// named after the controls and bound to the model by name.
#pragma once

class QWidget;

namespace kv {

struct FrmGen;

/// Shows `form` modally over `parent` until its "OK" hides it (or the person presses
/// Escape, which leaves the choices as they stand).
void ShowFrmGenModal(FrmGen& form, QWidget* parent);

} // namespace kv
