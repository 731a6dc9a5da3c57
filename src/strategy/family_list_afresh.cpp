/*
 * Relists families by switching the screen's options.
 */
#include "strategy/family_list_afresh.h"

#include "forms/frm_tab/frm_tab.h"

namespace kv {

void ListFamiliesAfresh(FrmTab& frmTab) {
    // Makes choosing option 0 next a change.
    frmTab.optSelect[1].SetValue(true);
    frmTab.optSelect[0].SetValue(true);
}

} // namespace kv
