/*
 * Turns the flags set earlier in a slot's day into a purchase, a move to the money market or no
 * change, then books the switch. EndSlotDay works on the slot in SlotIndex and reads SlotRefill,
 * SoldFund, StopSwitch and NoticeMark, which must be set before it runs. BuyRankingDone and
 * PairwiseRankingDone keep a ranking from being made again while they are set.
 */
#include "engine/slot_day_end.h"

#include "engine/daily_ranking.h"
#include "engine/output_files.h"
#include "engine/run_parameters.h"
#include "engine/sim_prices.h"
#include "engine/simulation_run.h"
#include "engine/simulation_state.h"
#include "indicators/rank_context.h"
#include "indicators/rank_pairwise.h"
#include "results/result_records.h"

namespace kv {

namespace {

void WriteHoldingSignal(SimulationRun& run, Integer fund, Integer day) {
    const char letter = fund == run.md.NumLoadedFunds ? 'S' : 'B';
    WriteSignalChange(run.ctx.Files, letter, DayDate(run.md, day));
}

} // namespace

// Has to run before EndSlotDay, which overwrites the Holdings and BuyDay this signal is built
// from.
void WriteClosedHoldingSignal(SimulationRun& run) {
    if (!run.screen.MakeSignalFile) return;
    const auto s = static_cast<std::size_t>(run.st.SlotIndex);
    WriteHoldingSignal(run, run.st.Holdings[s], run.st.BuyDay[s]);
}

void EndSlotDay(SimulationRun& run) {
    SimulationState& st = run.st;
    const RunParameters& p = run.p;
    const MarketData& md = run.md;
    const auto s = static_cast<std::size_t>(st.SlotIndex);
    const Integer d = st.CurrentDay;
    const Integer mm = md.NumLoadedFunds;
    const bool lastDay = d == p.EndDay;

    // With no refill due and no signal turned under market risk, the slot keeps its fund, its peak
    // price and the switch count.
    if (st.SlotRefill[s] != 1 && st.MarketBuySignal != -1 && st.MarketSellSignal != -1) {
        st.SwitchFlag = 0;
        return;
    }
    bool skip = false;
    if (st.MarketSellSignal == -1 || st.MarketBuySignal == -1) {
        // A market-risk trade alone keeps the fund.
        if (st.SlotRefill[s] != 1) skip = true;
    } else if (st.MarketExit == -1 || st.StartInCash == -1) {
        st.MarketExit = 0;
        st.StartInCash = 0;
        // The money market, at the last fund index, takes the place of a pick, so this path needs
        // no ranking.
        st.FundHeld[static_cast<std::size_t>(mm)] = 1;
        st.Holdings[s] = mm;
        skip = true;
    }
    if (!skip) {
        if (st.BuyRankingDone == 0) RankBuySide(run);
        st.BuyRankingDone = 1;
        // A test case whose first trading day is its last still fills its slots.
        if (!lastDay || st.Holdings[s] == 0) {
            PickFundToBuy(run.picker, st, st.SlotIndex, mm, run.rankings, st.FundHeld, st.Holdings);
        } else {
            // The fund just sold is no next buy, unless a stop sold it.
            if (st.StopSwitch == -1) {
                st.StopSwitch = 0;
            } else {
                // Marked as held so that the pick below passes over it.
                st.FundHeld[static_cast<std::size_t>(st.SoldFund)] = 1;
            }
            // Without the notice mark, a filled slot is only closed on the last day: nothing is
            // picked and Holdings keeps its fund.
            if (st.NoticeMark == '*') {
                PickFundToBuy(run.picker, st, st.SlotIndex, mm, run.rankings, st.FundHeld,
                              st.Holdings);
                st.FundHeld[static_cast<std::size_t>(st.SoldFund)] = 0;
            }
        }
    }
    st.SwitchCount = LngAdd(st.SwitchCount, 1);
    st.SwitchFlag = 0;
    st.MarketBuySignal = 0;
    st.MarketSellSignal = 0;
    if (st.SlotRefill[s] == 1) {
        st.SlotRefill[s] = 0;
        // The old BuyDay must be saved before it is overwritten: a fund bought on day 40 and
        // closed on EndDay 100 ends with HoldStartDay 40 and BuyDay 100.
        if (st.NoticeMark != '*' && lastDay) {
            st.HoldStartDay[s] = st.BuyDay[s];
            st.BuyDay[s] = d;
        } else {
            st.HoldStartDay[s] = d;
            st.BuyDay[s] = d;
        }
        // A delayed purchase is priced no later than EndDay: day 99 with a delay of 3 and EndDay
        // 100 uses day 100.
        const Integer priceDay = IntAdd(d, p.DelayDays);
        st.BuyPriceDay[s] = priceDay >= p.EndDay ? p.EndDay : priceDay;
    }
    const bool notice = st.NoticeMark == '*' && lastDay;
    if (notice && p.MakeDetailFile == 1) {
        FillNextBuyNotice(run.ctx.Records.Trade,
                          md.PriceTable[static_cast<std::size_t>(st.Holdings[s])].Symbol);
        AppendDetailTradeRecord(run.ctx.Files, run.ctx.Records.Trade);
    }
    // The peak restarts at today's price, also after a market-risk trade that kept the fund.
    st.SlotPeakPrice[s] = FundPrice(md, st.Holdings[s], d);
    if (notice && run.screen.MakeSignalFile) WriteHoldingSignal(run, st.Holdings[s], d);
}

void EndPairwiseDay(SimulationRun& run) {
    SimulationState& st = run.st;
    if (!run.Pairwise() || st.PairwiseRankingDone != 0) return;
    const auto mode =
        st.CurrentDay == run.p.EndDay ? PairwiseMode::StepAndRank : PairwiseMode::StepOnly;
    RankingState& rs = run.ranking.State;
    RankPairwiseStrength(run.ranking, static_cast<Integer>(mode), st.CurrentBuyPeriod,
                         st.CurrentSellPeriod, run.md.NumLoadedFunds, st.FundsAvailable,
                         st.CurrentDay, rs.SellRankOrder);
    // One pairwise order serves both sides, so the buy order is made equal to the sell order.
    for (Integer i = 1; i <= run.md.NumLoadedFunds; ++i) {
        rs.BuyRankOrder[static_cast<std::size_t>(i)] =
            rs.SellRankOrder[static_cast<std::size_t>(i)];
    }
    st.PairwiseRankingDone = 1;
}

} // namespace kv
