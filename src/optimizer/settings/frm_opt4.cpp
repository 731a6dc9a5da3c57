/*
 * Builds the "Options" screen: the buttons of seven option arrays, three to an array, each join
 * their own group, and then the FrmOpt4Design() table is applied to the controls.
 */
#include "optimizer/settings/frm_opt4.h"

namespace kv {

FrmOpt4::FrmOpt4() : Form("frmOpt4") {
    SetCaption("Options");
    optEXmmkt.ForEach([&](int, OptionButton& o) { optEXmmktGroup.Add(o); });
    OptBO.ForEach([&](int, OptionButton& o) { OptBOGroup.Add(o); });
    optBat.ForEach([&](int, OptionButton& o) { optBatGroup.Add(o); });
    optLogTL.ForEach([&](int, OptionButton& o) { optLogTLGroup.Add(o); });
    optRATS.ForEach([&](int, OptionButton& o) { optRATSGroup.Add(o); });
    optBRATS.ForEach([&](int, OptionButton& o) { optBRATSGroup.Add(o); });
    optAdjust.ForEach([&](int, OptionButton& o) { optAdjustGroup.Add(o); });
    ApplyScreenDesign(*this, FrmOpt4Design());
}

} // namespace kv
