#include "optimizer/settings/lookback_guard.h"

#include "marketdata/day_index.h"
#include "optimizer/settings/box_number.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/frm_opt5.h"
#include "optimizer/settings/option_screens.h"
#include "optimizer/settings/strategy_row_reach.h"
#include "platform/runtime/integer_math.h"

#include <algorithm>
#include <limits>

namespace kv {

namespace {

// The running maximum: a candidate strictly above it replaces it, rounded halves to even.
// A look-back beyond 16 bits stays at the largest day index; no calendar is that long.
// It remembers the box whose number set it.
class Lookback {
public:
    void Raise(double candidate, const TextBox& from) {
        if (!(candidate > m_)) return;
        m_ = static_cast<Integer>(std::min(RoundHalfEven(candidate), 32767.0));
        box_ = &from;
    }
    Integer Value() const { return m_; }
    const TextBox* Box() const { return box_; }

private:
    Integer m_ = 0;
    const TextBox* box_ = nullptr;
};

// A three-way choice on "Yes" (0) or "Optimize" (2).
bool YesOrOptimize(const ControlArray<OptionButton>& choice) {
    return choice[0].Value() || choice[2].Value();
}

// An adjust factor: its maximum when the choice is on and the maximum stretches a period.
double AdjustFactor(const ControlArray<OptionButton>& choice, const TextBox& factorMax) {
    if (!YesOrOptimize(choice)) return 1.0;
    // A factor of 1 or less, however far below, stretches nothing; one past what a single
    // holds stretches every period past the market's days.
    const double v = BoxNumber(factorMax);
    if (!(v > 1.0)) return 1.0;
    return double(StoreSingle(std::min(v, double(std::numeric_limits<Single>::max()))));
}

// Each ticked row's most-reaching individual, counted as Execute's check counts it; with
// `opt4`, its "Adjust :" factors and bands too. A refusal names the box whose value gives it.
void RaiseByRows(Lookback& m, const FrmOpt& opt, const FrmOpt4* opt4 = nullptr) {
    for (int i = 0; i <= 12; ++i) {
        if (opt.chkStrategy[i].Value() != 1) continue;
        const RowReach r = StrategyRowReach(opt, opt4, i, RowExtreme::Most);
        if (r.box) m.Raise(r.day - 1, *r.box);
    }
}

// A look-back a factor of `factorBox` stretches is the factor's to name.
void RaiseIf(Lookback& m, bool on, const TextBox& box, double factor = 1.0,
             const TextBox* factorBox = nullptr) {
    if (on) m.Raise(BoxNumber(box) * factor, factorBox && factor > 1 ? *factorBox : box);
}

} // namespace

Integer StrategyRowsLookback(const FrmOpt& opt) {
    Lookback m;
    RaiseByRows(m, opt);
    return m.Value();
}

Integer FullLookback(const FrmOpt& opt, const FrmOpt2& opt2, const FrmOpt4& opt4,
                     const FrmOpt5& opt5) {
    return LongestLookback(opt, opt2, opt4, opt5).days;
}

LookbackReach LongestLookback(const FrmOpt& opt, const FrmOpt2& opt2, const FrmOpt4& opt4,
                              const FrmOpt5& opt5) {
    Lookback m;
    const double f3 = AdjustFactor(opt2.optAdj1, opt2.txtAdjFacMax[1]);
    const double f4 = AdjustFactor(opt5.optAdj3, opt5.txtAdjFacMax[1]);
    RaiseByRows(m, opt, &opt4);
    RaiseIf(m, Ticked(opt5.chkBuy), opt5.txtbuydaysmax);
    RaiseIf(m, Ticked(opt2.chkDynamic), opt2.txtdynperiodmax);
    RaiseIf(m, Ticked(opt2.chkDynamic2), opt2.txtDynPeriodMax2);
    RaiseIf(m, Ticked(opt2.chkEMA), opt2.txtemamax, f3, &opt2.txtAdjFacMax[1]);
    RaiseIf(m, Ticked(opt2.chkEMA2), opt2.txtEMAMax2, f3, &opt2.txtAdjFacMax[1]);
    RaiseIf(m, Ticked(opt2.chkKasedev), opt2.txtkaseperiodmax);
    RaiseIf(m, Ticked(opt2.chkKaseDev2), opt2.txtKasePeriodMax2);
    RaiseIf(m, Ticked(opt2.chkSell), opt2.txtselldaysmax);
    RaiseIf(m, Ticked(opt2.chkSell2), opt2.txtSellDaysMax2);
    RaiseIf(m, YesOrOptimize(opt4.optAdjust), opt4.txtadjemamax);
    RaiseIf(m, Ticked(opt4.chkCorr), opt4.txtpercorrmax);
    RaiseIf(m, Ticked(opt5.chkEMABuy), opt5.txtEMABuyPeriodMax, f4, &opt5.txtAdjFacMax[1]);
    RaiseIf(m, Ticked(opt5.chkEMACrossBuy), opt5.txtLongEMACrossBuyMax);
    RaiseIf(m, Ticked(opt5.chkTLBuy), opt5.TxtTLBuySizeMax);
    return {m.Value(), m.Box()};
}

bool RaiseBeginDay(const MarketData& market, TextBox& dateBox, TextBox& indexBox, Long lookback) {
    if (!(BoxNumber(indexBox) - 1 < double(lookback))) return false;
    indexBox.SetText(std::to_string(lookback + 1));
    StepDayIndex(market, dateBox, indexBox, 0);
    return true;
}

LookbackReach GuardLookbackStart(FrmOpt& opt, const FrmOpt2& opt2, const FrmOpt4& opt4,
                                 const FrmOpt5& opt5, const MarketData& market) {
    ConvertDateTextToDayIndex(market, opt.txtBegDate, opt.txtbegdate2);
    const LookbackReach reach = LongestLookback(opt, opt2, opt4, opt5);
    RaiseBeginDay(market, opt.txtBegDate, opt.txtbegdate2, reach.days);
    RaiseBeginDay(market, opt.txtOSbegdate, opt.txtOSbegdate2, reach.days);
    return reach;
}

LookbackReach GuardLookbackStart(OptionScreens& screens) {
    FrmOpt& opt = screens.frmOpt();
    const FrmOpt2& opt2 = screens.frmOpt2();
    const FrmOpt4& opt4 = screens.frmOpt4();
    const FrmOpt5& opt5 = screens.frmOpt5();
    return GuardLookbackStart(opt, opt2, opt4, opt5, screens.Market());
}

LookbackReach GuardStrategyLookbackStart(FrmOpt& opt, const MarketData& market) {
    Lookback m;
    RaiseByRows(m, opt);
    RaiseBeginDay(market, opt.txtBegDate, opt.txtbegdate2, m.Value());
    return {m.Value(), m.Box()};
}

LookbackReach GuardStrategyLookbackStart(OptionScreens& screens) {
    return GuardStrategyLookbackStart(screens.frmOpt(), screens.Market());
}

bool LocalLookbackUncounted(const FrmOpt2& opt2, const FrmOpt4& opt4, const FrmOpt5& opt5,
                            const TextBox& box) {
    for (const TextBox* b :
         {&opt2.txtLongEMACrossMax, &opt2.txtLongEMACrossMax2, &opt2.txtShortEMACrossMax,
          &opt2.txtShortEMACrossMax2, &opt4.txtAdjemamax2, &opt5.txtShortEMACrossBuyMax,
          &opt5.txtRSIBuyPeriodMax})
        if (b == &box) return true;
    return false;
}

void CheckLocalLookback(FrmOpt& opt, const MarketData& market, bool switchOn,
                        const TextBox& field) {
    if (!switchOn) return;
    // A look-back past the market's days puts the begin day on its last day, as any day past
    // it is; a number past what a day's text holds is kept from the box.
    double m = BoxNumber(field);
    if (market.NumDays > 0 && m > market.NumDays) m = market.NumDays;
    if (!(BoxNumber(opt.txtbegdate2) - 1 < m)) return;
    opt.txtbegdate2.SetText(BoxNumberText(m + 1));
    StepDayIndex(market, opt.txtBegDate, opt.txtbegdate2, 0);
}

} // namespace kv
