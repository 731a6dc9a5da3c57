/*
 * Builds the genetic-algorithm screen: the buttons of each option array join their group first,
 * then the FrmOpt3Design() table gives the controls their starting values, ticked buttons
 * included.
 */
#include "optimizer/settings/frm_opt3.h"

namespace kv {

FrmOpt3::FrmOpt3() : Form("frmOpt3") {
    SetCaption("Genetic Algorithm Parameters");
    optFirstPop.ForEach([&](int, OptionButton& o) { optFirstPopGroup.Add(o); });
    OptPopSize.ForEach([&](int, OptionButton& o) { OptPopSizeGroup.Add(o); });
    optOptCrit.ForEach([&](int, OptionButton& o) { optOptCritGroup.Add(o); });
    optMinBetaCorr.ForEach([&](int, OptionButton& o) { optMinBetaCorrGroup.Add(o); });
    optRobtype.ForEach([&](int, OptionButton& o) { optRobtypeGroup.Add(o); });
    ApplyScreenDesign(*this, FrmOpt3Design());
}

} // namespace kv
