#include "ui/strategy_screen/start_day_rules.h"

#include "forms/frm_tab/frm_tab.h"
#include "marketdata/day_index.h"
#include "marketdata/fund_prices.h"
#include "marketdata/market_data.h"
#include "platform/runtime/number_text.h"
#include "platform/ui/user_interface.h"
#include "strategy/loaded_value_bounds.h"
#include "strategy/min_start_day.h"
#include "strategy/run_parameter_rules.h"
#include "strategy/screen_values.h"
#include "ui/strategy_screen/field_start_terms.h"

#include <algorithm>
#include <string>

namespace kv {

namespace {

// A period the run cannot use becomes the usual 50 days; an EMA of 0 days the run reads as
// it stands.
void DefaultPeriod(const FrmTab& tab, TextBox& box) {
    if (Val(box.Text()) < 1 && !RunCanUseBox(tab, box)) box.SetText("50");
}

} // namespace

bool RaiseStartDay(FrmTab& tab, const MarketData& market, Integer minimum) {
    // A look-back that leaves no start with a run's market days before the data ends is
    // refused by Execute, which names its box: the date stays the person's.
    if (market.NumDays >= 1 && minimum > market.NumDays - MinimumRunDays + 1) return false;
    Integer day = minimum;
    if (market.NumDays >= 1 && day > market.NumDays) day = market.NumDays;
    if (!(Val(tab.txtDayone2.Text()) < day)) return false;
    tab.txtDayone2.SetText(std::to_string(day));
    if (day >= 1 && std::size_t(day) < market.DateTable.size())
        tab.txtDayone.SetText(DayIndexDateText(market, day));
    tab.startDayMovedBy.clear();
    return true;
}

bool RunRefusesBox(const FrmTab& tab, const TextBox& box) {
    const RunParameterRule* rule = FindRunParameterRule(box.Key());
    return rule && RunReadsParameter(tab, *rule) && !RunCanUseBox(tab, box);
}

void RaiseStartDayFor(FrmTab& tab, const MarketData& market, UserInterface* ui, const TextBox& box,
                      Integer minimum, const std::string& typed) {
    // Execute refuses a value the run cannot use, naming the box: the date stays the person's.
    if (RunRefusesBox(tab, box)) return;
    const std::string from = tab.txtDayone.Text();
    // The start date leaves at least the look-backs the run itself reads of the box; where the
    // box's own count leaves no start date before the end date, the run's count does.
    const Integer own = WholeTerm(RunLookBackReach(tab).DaysOf(box));
    if (own > minimum || (minimum > LatestStartDay(tab, market.NumDays) && own >= 1 &&
                          own <= LatestStartDay(tab, market.NumDays)))
        minimum = own;
    if (!RaiseStartDay(tab, market, minimum)) return;
    if (tab.applyingFile) return;
    tab.startDayMovedBy = box.Key();
    tab.startDayMovedTo = static_cast<long>(Val(tab.txtDayone2.Text()));
    if (!ui) return;
    const std::string now = TrimBlanks(box.Text());
    const std::string left = TrimBlanks(typed);
    const std::string title = StrategyBoxTitle(tab, box.Key());
    const std::string holds =
        left == now ? title + " holds " + now : title + " held " + left + " and now holds " + now;
    ui->MsgBox(holds + ", a look-back that moved the start date from " + from + " to " +
               tab.txtDayone.Text() + ".");
}

namespace {

// An EMA look-back of `period` lengthened by `factor` (its adjustment ticked), raised for the
// box the person left, or silently for a switch.
void EmaLookback(FrmTab& tab, const MarketData& market, UserInterface* ui, const TextBox* left,
                 const std::string& typed, const TextBox& period, const TextBox& factor,
                 bool adjusted) {
    const double f = EmaLookbackFactor(adjusted, factor.Text());
    const Integer term = WholeTerm(PeriodReach(Val(period.Text()) * f, 1));
    if (!left) {
        RaiseStartDay(tab, market, term);
        return;
    }
    if (RunRefusesBox(tab, period) || (adjusted && RunRefusesBox(tab, factor))) return;
    RaiseStartDayFor(tab, market, ui, *left, term, typed);
}

} // namespace

void AdjustStartDay(FrmTab& tab, const MarketData& market) {
    // The minimum Execute holds a run to, so the field never stops on a day it refuses.
    RaiseStartDay(tab, market, RunMinimumStartDay(tab));
}

void CheckEmaStopLookback(FrmTab& tab, const MarketData& market, UserInterface* ui,
                          const TextBox* left, const std::string& typed) {
    // The factor's own change moves no period: one the run cannot use is Execute's to name.
    if (left != &tab.txtAdjFac[1]) {
        DefaultPeriod(tab, tab.txtAvgPeriod[0]);
        DefaultPeriod(tab, tab.txtAvgPeriod[1]);
    }
    const bool adjusted = Ticked(tab.chkAdj[1]);
    for (int i = 0; i < 2; ++i)
        if (Ticked(i == 0 ? tab.chkStopLoss[4] : tab.chkStopLoss2[4]))
            EmaLookback(tab, market, ui, left, typed, tab.txtAvgPeriod[i], tab.txtAdjFac[1],
                        adjusted);
}

void CheckEmaBuyFilterLookback(FrmTab& tab, const MarketData& market, UserInterface* ui,
                               const TextBox* left, const std::string& typed) {
    if (left != &tab.txtAdjFac[2]) DefaultPeriod(tab, tab.txtEMABuyPeriod);
    if (Ticked(tab.chkStopLoss[9]))
        EmaLookback(tab, market, ui, left, typed, tab.txtEMABuyPeriod, tab.txtAdjFac[2],
                    Ticked(tab.chkAdj[2]));
}

void ApplyAnchorFloor(FrmTab& tab, UserInterface* ui) {
    const Integer half = AnchorHalfUp(Val(tab.txtSMAPeriod.Text()));
    if (!(Val(tab.txtBuymin.Text()) < half)) return;
    const std::string was = TrimBlanks(tab.txtBuymin.Text());
    tab.txtBuymin.SetText(std::to_string(half));
    // A file's values are listed with its own report.
    if (ui && !tab.applyingFile && !tab.checkingFileValues)
        ui->MsgBox(StrategyBoxTitle(tab, tab.txtBuymin.Key()) + " held " + was + " and now holds " +
                   std::to_string(half) + ", as it can not be less than (" +
                   StrategyBoxTitle(tab, tab.txtSMAPeriod.Key()) + " - 1) / 2.");
}

void CheckSlopeMinimums(FrmTab& tab, UserInterface& ui, Integer side) {
    const int strategy = tab.cboStrategy.ListIndex();
    const bool quadratic =
        UsesQuadraticSlope(strategy, tab.optBuySlope[2].Value(), tab.optSellSlope[2].Value());
    TextBox& box = side == 1 ? tab.txtBuymin : tab.txtSelmin;
    // A slope over fewer days is fitted over three: a file's period, which the optimizer
    // writes so, is the run's as it stands, and one the run cannot use is checked once the
    // file is on the screen. The floors are for a person's choices.
    if (tab.applyingFile) return;
    for (const SlopeMinimumStep& step :
         SlopeMinimumSteps(side, strategy, quadratic, Val(box.Text()))) {
        ui.MsgBox(step.message);
        box.SetText(std::to_string(step.value));
    }
}

void MaximumFollowsMinimum(FrmTab& tab, const MarketData& market, Integer side, UserInterface* ui) {
    TextBox& min = side == 1 ? tab.txtBuymin : tab.txtSelmin;
    TextBox& max = side == 1 ? tab.txtBuymax : tab.txtSelmax;
    if (BoxValue(min) <= BoxValue(max)) return;
    const std::string typed = max.Text();
    max.SetText(min.Text());
    if (ui && !tab.applyingFile && !tab.checkingFileValues)
        ui->MsgBox(StrategyBoxTitle(tab, max.Key()) + " held " + TrimBlanks(typed) +
                   " and now holds " + TrimBlanks(max.Text()) + ", as it can not be less than " +
                   StrategyBoxTitle(tab, min.Key()) + ".");
    const Integer term = side == 1 ? BuyMaxFieldTerm(tab) : SellMaxFieldTerm(tab);
    if (ui)
        RaiseStartDayFor(tab, market, ui, max, term, typed);
    else
        RaiseStartDay(tab, market, term);
}

} // namespace kv
