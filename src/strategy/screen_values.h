// How the strategy screen's rules read its boxes and switches.
#pragma once

#include "forms/frm_tab/frm_tab.h"
#include "platform/runtime/number_text.h"

namespace kv {

/// The box's text read as a number by Val.
inline double BoxValue(const TextBox& box) {
    return Val(box.Text());
}

/// The second range's switch of sell-stop slot `slot` is ticked (slots without a second
/// range never are).
inline bool SecondRangeTicked(const FrmTab& t, int slot) {
    return t.chkStopLoss2.Exists(slot) && Ticked(t.chkStopLoss2[slot]);
}

} // namespace kv
