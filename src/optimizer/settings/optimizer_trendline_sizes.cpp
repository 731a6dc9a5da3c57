/*
 * Turns check boxes, size boxes and option buttons into trendline sizes for the engine. The bound
 * callback picks its source anew at each call and hands three forms to the reader, which keeps no
 * state between calls.
 */
#include "optimizer/settings/optimizer_trendline_sizes.h"

#include "engine/engine_context.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/frm_opt5.h"
#include "optimizer/settings/optimizer_run_values.h"
#include "optimizer/settings/option_screens.h"
#include "platform/runtime/integer_math.h"

namespace kv {

namespace {

TrendlineSizeRange Range(const TakenSwitch& chk, const TakenBox& min, const TakenBox& max) {
    TrendlineSizeRange r;
    r.Checked = chk.Value() == 1;
    // A range unticked is never built, and its boxes are neither taken nor refused.
    if (!r.Checked) return r;
    // Halves go to the even neighbour, so 4.5 gives 4 and 5.5 gives 6. The two ends are not
    // compared here, so a minimum above the maximum is passed on as it stands.
    r.Min = CInt(min.Lenient());
    r.Max = CInt(max.Lenient());
    return r;
}

} // namespace

TrendlineOptimizerSizes ReadOptimizerTrendlineSizes(const FrmOpt2Values& opt2,
                                                    const FrmOpt4Values& opt4,
                                                    const FrmOpt5Values& opt5) {
    TrendlineOptimizerSizes s;
    s.BuyFilter = Range(opt5.chkTLBuy, opt5.txtTLBuySizeMin, opt5.TxtTLBuySizeMax);
    s.Stop = Range(opt2.chkTL, opt2.txtTLSizeMin, opt2.txtTLSizeMax);
    s.Stop2 = Range(opt2.chkTL2, opt2.txtTLSizeMin2, opt2.txtTLSizeMax2);
    // The first selected button wins; 2 means neither of the first two is selected, so it also
    // covers no selection at all.
    s.LogChoice = opt4.optLogTL[0].Value() ? 0 : opt4.optLogTL[1].Value() ? 1 : 2;
    return s;
}

void BindOptimizerTrendlineSizes(MarketLoaders& loaders, OptionScreens& screens) {
    loaders.OptimizerTrendlineSizes = [&screens] {
        // While a run lasts, the values it took, not what the person is typing.
        if (const OptionScreens* run = screens.RunValues(); run && run->TakenValues()) {
            const OptimizerRunValues& v = *run->TakenValues();
            return ReadOptimizerTrendlineSizes(v.frmOpt2, v.frmOpt4, v.frmOpt5);
        }
        // Reached also when a run exists but has taken no values yet.
        return ReadOptimizerTrendlineSizes(screens.frmOpt2(), screens.frmOpt4(), screens.frmOpt5());
    };
}

} // namespace kv
