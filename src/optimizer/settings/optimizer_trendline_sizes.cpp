#include "optimizer/settings/optimizer_trendline_sizes.h"

#include "engine/engine_context.h"
#include "optimizer/settings/box_number.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/frm_opt5.h"
#include "optimizer/settings/option_screens.h"
#include "platform/runtime/integer_math.h"

namespace kv {

namespace {

TrendlineSizeRange Range(const CheckBox& chk, const TextBox& min, const TextBox& max) {
    TrendlineSizeRange r;
    r.Checked = chk.Value() == 1;
    // A range unticked is never built, and its boxes are neither taken nor refused.
    if (!r.Checked) return r;
    r.Min = CInt(BoxNumber(min));
    r.Max = CInt(BoxNumber(max));
    return r;
}

} // namespace

TrendlineOptimizerSizes ReadOptimizerTrendlineSizes(const FrmOpt2& opt2, const FrmOpt4& opt4,
                                                    const FrmOpt5& opt5) {
    TrendlineOptimizerSizes s;
    s.BuyFilter = Range(opt5.chkTLBuy, opt5.txtTLBuySizeMin, opt5.TxtTLBuySizeMax);
    s.Stop = Range(opt2.chkTL, opt2.txtTLSizeMin, opt2.txtTLSizeMax);
    s.Stop2 = Range(opt2.chkTL2, opt2.txtTLSizeMin2, opt2.txtTLSizeMax2);
    s.LogChoice = opt4.optLogTL[0].Value() ? 0 : opt4.optLogTL[1].Value() ? 1 : 2;
    return s;
}

void BindOptimizerTrendlineSizes(MarketLoaders& loaders, OptionScreens& screens) {
    loaders.OptimizerTrendlineSizes = [&screens] {
        // While a run lasts, the values it took, not what the person is typing.
        OptionScreens& s = screens.RunValues() ? *screens.RunValues() : screens;
        return ReadOptimizerTrendlineSizes(s.frmOpt2(), s.frmOpt4(), s.frmOpt5());
    };
}

} // namespace kv
