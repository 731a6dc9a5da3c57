/*
 * Fills the main form's action and meter panels and toggles their visibility.
 */
#include "forms/frm_main/status_panels.h"

namespace kv {

void ShowStatus(FrmMainForm& f, const std::string& action, int percent) {
    f.pnlAction.SetCaption(action);
    f.pnlAction.SetVisible(true);
    // A negative percent, the default, leaves the meter as it was.
    if (percent >= 0) SetStatusPercent(f, percent);
}

void SetStatusPercent(FrmMainForm& f, int percent) {
    f.pnlMeter.SetFloodPercent(percent);
    f.pnlMeter.SetVisible(true);
}

void HideStatus(FrmMainForm& f) {
    f.pnlAction.SetVisible(false);
    f.pnlMeter.SetVisible(false);
}

} // namespace kv
