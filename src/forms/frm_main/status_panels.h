// The status bar's two panels as long operations use them: the text of the operation in
// pnlAction, its progress in pnlMeter, both shown while it works and hidden when it ends.
#pragma once

#include "forms/frm_main/frm_main_form.h"

#include <string>

namespace kv {

/// Shows `action` in pnlAction; with `percent` 0..100 also shows the meter at it.
void ShowStatus(FrmMainForm& f, const std::string& action, int percent = -1);
/// Moves the meter (shown) to `percent`, clamped to 0..100.
void SetStatusPercent(FrmMainForm& f, int percent);
/// Hides both panels (their text and percentage stay for the next operation).
void HideStatus(FrmMainForm& f);

} // namespace kv
