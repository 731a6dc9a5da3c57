/*
 * Constructs the "Buy Filters" form, gathering each option-button array into its group before the
 * design table is applied.
 */
#include "optimizer/settings/frm_opt5.h"

namespace kv {

FrmOpt5::FrmOpt5() : Form("frmOpt5") {
    SetCaption("Buy Filters");
    optBetaBuyCorr.ForEach([&](int, OptionButton& o) { optBetaBuyCorrGroup.Add(o); });
    optAdj2.ForEach([&](int, OptionButton& o) { optAdj2Group.Add(o); });
    optAdj3.ForEach([&](int, OptionButton& o) { optAdj3Group.Add(o); });
    ApplyScreenDesign(*this, FrmOpt5Design());
}

} // namespace kv
