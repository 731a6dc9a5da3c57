/*
 * Builds the stop-loss screen: the adjust buttons join their groups, then the design table is
 * applied.
 */
#include "optimizer/settings/frm_opt2.h"

namespace kv {

FrmOpt2::FrmOpt2() : Form("frmOpt2") {
    SetCaption("Stop Loss Parameters");
    OptAdj0.ForEach([&](int, OptionButton& o) { OptAdj0Group.Add(o); });
    optAdj1.ForEach([&](int, OptionButton& o) { optAdj1Group.Add(o); });
    ApplyScreenDesign(*this, FrmOpt2Design());
}

} // namespace kv
