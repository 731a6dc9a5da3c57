// Choosing a strategy rearranges the strategy screen: the fields the strategy uses are
// shown under its own names, the options it cannot use are hidden and cleared, and the
// start day keeps room for the new look-backs.
#include "forms/frm_tab/frm_tab.h"
#include "platform/ui/user_interface.h"
#include "strategy/min_start_day.h"
#include "ui/strategy_screen/frm_tab_handlers.h"
#include "ui/strategy_screen/start_day_rules.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace kv {

namespace {

// The sets hold list positions of the strategy box, compared as plain integers.
bool OneOf(int t, std::initializer_list<int> set) {
    return std::find(set.begin(), set.end(), t) != set.end();
}

void Show(std::initializer_list<Control*> controls, bool visible) {
    for (Control* c : controls) c->SetVisible(visible);
}

void Enable(std::initializer_list<Control*> controls, bool enabled) {
    for (Control* c : controls) c->SetEnabled(enabled);
}

// Captions of the six period labels: buy min, max, delta, sell min, max, delta.
using PeriodCaptions = std::array<const char*, 6>;

// The captions are static because the caller gets a reference that must stay valid after the
// return. Strategy 6, for example, is in the first set and gets "Min Long" for the first label,
// while strategy 1 matches no case and falls through to the buy and sell names.
const PeriodCaptions& CaptionsFor(int t) {
    static const PeriodCaptions buySell = {"Buy Min",  "Buy Max",  "Buy Delta",
                                           "Sell Min", "Sell Max", "Sell Delta"};
    static const PeriodCaptions longShort = {"Min Long",  "Max Long",  "Delta",
                                             "Min Short", "Max Short", "Delta"};
    static const PeriodCaptions general = {"Min Period", "Max Period", "Delta",
                                           "Min EMA",    "Max EMA",    "Delta"};
    static const PeriodCaptions most = {"Min Buy Period",  "Max Buy Period",  "Delta",
                                        "Min Sell Period", "Max Sell Period", "Delta"};
    if (OneOf(t, {5, 6, 8})) return longShort;
    if (t == GeneralAnchoredMomentumIndex) return general;
    if (t == MostAnchoredMomentumIndex) return most;
    return buySell;
}

} // namespace

// Works from the strategy's list position: first the options it cannot use are cleared and hidden,
// then the period fields are switched and named, and the start day comes last, when the fields it
// depends on are settled. For position 6 the BOOM and BOSS tests give false and the POP test true;
// for position 4 all three give false.
void FrmTabHandlers::cboStrategy_Click() {
    FrmTab& f = t_;
    const int t = f.cboStrategy.ListIndex();

    // BOOM.
    const bool boom = OneOf(t, {0, 3, 7, 10, 12});
    // The tick is cleared as well as hidden, or an option nobody can see would stay on. Coming
    // back to a strategy that has it shows the box unticked, since nothing here sets it again.
    if (!boom) f.chkBO.SetValue(0);
    Show({&f.chkBO, &f.txtBOperiod, &f.txtBOstddev, &f.txtBOmin}, boom);

    // The BOSS stop: its second range goes first, since the first cannot be cleared
    // while the second is on.
    const bool boss = !OneOf(t, {4, 6});
    if (!boss) {
        f.chkStopLoss2[7].SetValue(0);
        f.chkStopLoss[7].SetValue(0);
    }
    Show({&f.chkStopLoss[7], &f.txtsl7day[0], &f.txtsl7day[1], &f.txtsl7day[2], &f.txtsl7day[3],
          &f.chkStopLoss2[7], &f.lblAMAPeriod, &f.txtAmaPeriod[0], &f.txtAmaPeriod[1]},
         boss);

    // Use POP.
    const bool pop = OneOf(t, {0, 5, 6});
    if (!pop) f.chkTrend.SetValue(0);
    Show({&f.chkTrend, &f.txtTrend}, pop);

    // Hidden for every strategy first; the branches further down show again what the chosen one
    // needs. Without this, the fields of the strategy chosen before would stay on the screen.
    Show({&f.lblSMAPeriod, &f.txtSMAPeriod, &f.spnSMAperiod, &f.txtAlphaIndex}, false);

    // These lists are backed by arrays that live only until this function returns, so they may be
    // passed down but not kept.
    const std::initializer_list<Control*> tsBoxes = {
        &f.txtMinTS1, &f.txtMaxTS1, &f.txtDeltaTS1, &f.txtMinTS2, &f.txtMaxTS2, &f.txtDeltaTS2,
        &f.lblMinTS1, &f.lblMaxTS1, &f.lblDeltaTS1, &f.lblMinTS2, &f.lblMaxTS2, &f.lblDeltaTS2};
    const std::initializer_list<Control*> tsSpins = {&f.spnMinTS1, &f.spnMaxTS1, &f.spnDeltaTS1,
                                                     &f.spnMinTS2, &f.spnMaxTS2, &f.spnDeltaTS2};
    const std::initializer_list<Control*> buy = {&f.txtBuymin, &f.txtBuymax, &f.txtBuyDelta,
                                                 &f.spnBuymin, &f.spnBuymax, &f.spnBuyDelta,
                                                 &f.lblBuymin, &f.lblBuymax, &f.lblBuyDelta};
    const std::initializer_list<Control*> sell = {&f.txtSelmin, &f.txtSelmax, &f.txtSelDelta,
                                                  &f.spnSelmin, &f.spnSelmax, &f.spnSelDelta,
                                                  &f.lblSelmin, &f.lblSelmax, &f.lblSelDelta};

    if (t == PairwiseStrengthIndex) {
        Show(tsBoxes, true);
        Enable(tsBoxes, true);
        Show(tsSpins, true);
        Enable(tsSpins, true);
        // This has to come before the sell fields are disabled below: chkBuySel_Click enables the
        // sell boxes whenever the tick is off, and would open them again if it ran afterwards.
        f.chkBuysel.SetValue(0);
        f.chkBuysel.SetEnabled(false);
        Show(buy, false);
        Enable(buy, false);
        Show(sell, false);
        Enable(sell, false);
    } else {
        Show(buy, true);
        Enable(buy, true);
        Show(sell, true);
        // Follows the same rule as chkBuySel_Click, so that changing the strategy while sell
        // equals buy is ticked does not open the sell fields.
        Enable(sell, f.chkBuysel.Value() != 1);
        f.chkBuysel.SetEnabled(true);
        Show(tsBoxes, false);
        Enable(tsBoxes, false);
        Enable(tsSpins, false);
        // Strategy 2 opens only the buy slope options, strategy 1 only the sell ones and strategy
        // 3 both; the others handled by this branch open neither.
        for (int i = 0; i <= 2; ++i) {
            f.optBuySlope[i].SetEnabled(t == 2 || t == 3);
            f.optSellSlope[i].SetEnabled(t == 1 || t == 3);
        }
        const PeriodCaptions& c = CaptionsFor(t);
        f.lblBuymin.SetCaption(c[0]);
        f.lblBuymax.SetCaption(c[1]);
        f.lblBuyDelta.SetCaption(c[2]);
        f.lblSelmin.SetCaption(c[3]);
        f.lblSelmax.SetCaption(c[4]);
        f.lblSelDelta.SetCaption(c[5]);
    }

    // Both strategies share one label and one box, so the caption has to be set on each choice.
    // Only the general index goes through ApplyAnchorFloor as well.
    if (t == GeneralAnchoredMomentumIndex || t == MostAnchoredMomentumIndex) {
        f.lblSMAPeriod.SetCaption(t == GeneralAnchoredMomentumIndex ? "SMA Period" : "EMA Period");
        Show({&f.lblSMAPeriod, &f.txtSMAPeriod, &f.spnSMAperiod}, true);
        if (t == GeneralAnchoredMomentumIndex) ApplyAnchorFloor(f);
    }
    if (t == AlphaMeasureIndex) {
        // The alpha index takes the smoothing period's place; choosing the strategy always
        // starts from the broad index.
        f.lblSMAPeriod.SetCaption("Alpha index");
        // The number box and its spin button stay hidden from the step above, since the value here
        // is a symbol and there is nothing to step.
        f.lblSMAPeriod.SetVisible(true);
        f.txtAlphaIndex.SetText("SP-CP");
        f.txtAlphaIndex.SetVisible(true);
    }

    // Placed after the clearing and the floor above, so that the start day is worked out from the
    // screen as the new strategy leaves it.
    AdjustStartDay(f, market_);
    if (IsSlopeStrategy(t)) {
        CheckSlopeMinimums(f, ui_, 1);
        CheckSlopeMinimums(f, ui_, 2);
    }
}

void FrmTabHandlers::chkBuySel_Click() {
    FrmTab& f = t_;
    // Ticked, the run takes the sell periods from the buy periods; the boxes keep their text.
    Enable({&f.txtSelmin, &f.txtSelmax, &f.txtSelDelta, &f.spnSelmin, &f.spnSelmax, &f.spnSelDelta},
           f.chkBuysel.Value() != 1);
    // Needed on ticking and on unticking alike, since either one changes which sell periods the
    // run uses.
    AdjustStartDay(f, market_);
    CheckSlopeMinimums(f, ui_, 2);
}

void FrmTabHandlers::optBuySlope_Click(int) {
    CheckSlopeMinimums(t_, ui_, 1);
    // The second check is left out while the sell periods are taken from the buy periods, because
    // the text still in the sell boxes is then not used.
    if (t_.chkBuysel.Value() != 1) CheckSlopeMinimums(t_, ui_, 2);
}

void FrmTabHandlers::optSellSlope_Click(int) {
    CheckSlopeMinimums(t_, ui_, 1);
    if (t_.chkBuysel.Value() != 1) CheckSlopeMinimums(t_, ui_, 2);
}

// Only elements 1 and 2 have a look-back to check here; any other index does nothing.
void FrmTabHandlers::chkAdj_Click(int index) {
    if (index == 1) CheckEmaStopLookback(t_, market_);
    if (index == 2) CheckEmaBuyFilterLookback(t_, market_);
}

// Unticking only disables the four controls; their contents stay for the next time.
void FrmTabHandlers::chkCorr_Click() {
    // The correlation limit's look-back counts from the next rule that runs.
    Enable({&t_.txtMaxCorr, &t_.txtCorrPeriod, &t_.spnMaxCorr, &t_.spnCorrPeriod},
           t_.chkCorr.Value() == 1);
}

// Reads the state of option 2 and not the index clicked, so one handler serves the whole group:
// the box opens with that option and closes with the others.
void FrmTabHandlers::opttradingdays_Click(int) {
    t_.txtTradingDays.SetEnabled(t_.optTradingDays[2].Value());
}

} // namespace kv
