#include "engine/valuation.h"

#include "engine/run_parameters.h"
#include "engine/sim_prices.h"
#include "engine/simulation_state.h"
#include "engine/slot_runs.h"

#include <cmath>

namespace kv {

// Money grows with the prices, and gains compounded trade after trade may pass the largest
// Single: a value is then held there, and the statistics of such a test case with it.

bool RecordDrawDown(Single value, Single& peak, Single& minRatio, double& squareSum) {
    if (value > peak) peak = value;
    if (peak == 0.0f) return false;
    const Single ratio = StoreHeldSingle(static_cast<double>(value) / peak);
    const bool newLow = ratio < minRatio;
    if (newLow) minRatio = ratio;
    const double dd = (static_cast<double>(value) - peak) * 100.0 / peak;
    squareSum += dd * dd;
    return newLow;
}

Single UlcerIndexOf(double squareSum, double days) {
    return StoreHeldSingle(SafeSqrt(Div(squareSum, days)));
}

Single AnnualPctOf(double growth, double years) {
    const double perYear =
        growth > 0 ? std::pow(growth, 1.0 / years) : SafePow(growth, 1.0 / years);
    return StoreHeldSingle((perYear - 1.0) * 100.0);
}

Single UlcerPerfIndexOf(Single annualPct, Single ulcerIndex) {
    const double ulcer = ulcerIndex == 0.0f ? 0.001 : static_cast<double>(ulcerIndex);
    return StoreHeldSingle((annualPct - 5.4) / ulcer);
}

Integer ValueDay(SimulationState& st, const RunParameters& p, const MarketData& md,
                 Integer useTradeSignal, const AlikeStretches* alike) {
    const Integer d = st.CurrentDay;
    const Integer n = p.NumHoldingSlots;
    const Integer mm = md.NumLoadedFunds;
    const bool starting =
        d - p.StartDay < p.DelayDays ||
        (useTradeSignal != 0 && !(useTradeSignal == 1 && st.TradeSignalStarted != 0));
    if (starting) {
        st.Equity = static_cast<Single>(n);
    } else {
        Single equity =
            st.CashValue > 0
                ? StoreHeldSingle(Div(static_cast<double>(st.CashValue) * FundPrice(md, mm, d),
                                      FundPrice(md, mm, st.CashDay)))
                : 0.0f;
        if (p.DelayDays == 1) {
            // Every slot is looked at in one pass without a branch the compiler cannot
            // vectorise: most days no slot trades tomorrow.
            bool tomorrow = false;
            const Integer* buy = st.BuyPriceDay.data();
            const Integer* trade = st.TradeDay.data();
            for (int j = 1; j <= n; ++j) tomorrow |= (buy[j] - 1 == d) | (trade[j] - 1 == d);
            // Tomorrow's trade: the cash as it stood last evening.
            if (tomorrow) equity = st.PrevCashValue;
        }
        HeldPriceRatio ratios(md, d);
        for (int j = 1; j <= n;) {
            // Slots whose amounts differ (market-risk moves split the cash with roundings of
            // their own) are added one by one without the scans.
            const bool apart = NextValuedApart(st, static_cast<Integer>(j), n);
            const int last = apart ? j : LastSlotValuedAlike(st, static_cast<Integer>(j), n, alike);
            const auto sj = static_cast<std::size_t>(j);
            const auto add = [&](double term) {
                return apart ? AddStored(equity, term)
                             : AddStoredRepeatedly(equity, term, last - j + 1);
            };
            if (d >= st.BuyPriceDay[sj] && d >= st.TradeDay[sj]) {
                const Integer f = st.Holdings[sj];
                if (!(ratios.BuyPrice(f, st.BuyPriceDay[sj]) > 0)) return f;
                FillSlots(st.SlotGainRatio, j, last, ratios.Ratio());
                equity = add(static_cast<double>(st.SlotValue[sj]) * ratios.Ratio());
            } else {
                equity = add(st.SaleValue[sj]);
            }
            j = last + 1;
        }
        // Short losses taken again and again wear the equity down to the smallest Singles,
        // where a haircut rounds to more than the slot held and balancing hands the deficit
        // on: a step or two below 0 is no debt but an equity wiped out, worth 0.
        st.Equity = equity < 0 ? 0.0f : equity;
    }
    st.PrevCashValue = st.CashValue;
    if (RecordDrawDown(st.Equity, st.PeakEquity, st.MinEquityRatio, st.DrawDownSquareSum)) {
        st.MaxDrawDownDateSerial = DayDate(md, d);
    }
    if (d < 0 || static_cast<std::size_t>(d) >= st.EquityCurve.size()) {
        RaiseError(err::SubscriptOutOfRange);
    }
    st.EquityCurve[static_cast<std::size_t>(d)] = st.Equity;
    return 0;
}

void ComputeCaseStatistics(SimulationState& st, const RunParameters& p) {
    st.SwitchCount = LngSub(st.SwitchCount, p.NumHoldingSlots);
    const double years = p.Years;
    if (years != 0.0) {
        const double growth = static_cast<double>(st.Equity) / p.NumHoldingSlots;
        st.CaseAnnualPct = AnnualPctOf(growth, years);
        st.CaseSwitchesPerYear = CLng(st.SwitchCount / years);
        st.CaseStrfPerYear = StoreHeldSingle(st.StrfSaleCount / years);
    } else {
        // A run of zero length has no yearly figures.
        st.CaseAnnualPct = 0;
        st.CaseSwitchesPerYear = 0;
        st.CaseStrfPerYear = 0;
    }
    const double days = static_cast<double>(p.EndDay) - p.StartDay + 1;
    st.CaseUlcerIndex = UlcerIndexOf(st.DrawDownSquareSum, days);
    st.CaseUlcerPerfIndex = UlcerPerfIndexOf(st.CaseAnnualPct, st.CaseUlcerIndex);
}

SummaryStatistics CaseSummaryValues(const SimulationState& st, const RunParameters& p) {
    SummaryStatistics v;
    v.TestCaseNo = p.TestCaseNumber;
    v.BuyPeriod = st.CurrentBuyPeriod;
    v.SellPeriod = st.CurrentSellPeriod;
    v.SwitchesPerYear = st.CaseSwitchesPerYear;
    v.AnnualPct = st.CaseAnnualPct;
    v.MaxDrawDownPct = StoreHeldSingle((1.0 - st.MinEquityRatio) * 100.0);
    v.MaxDrawDownDate = st.MaxDrawDownDateSerial;
    v.UlcerIndex = st.CaseUlcerIndex;
    v.UlcerPerfIndex = st.CaseUlcerPerfIndex;
    // A test case without trades has no shares or averages: they read 0.
    const double sales = st.SaleCount;
    v.WinnersPct = sales != 0 ? StoreHeldSingle(st.WinnerCount / sales * 100.0) : 0.0f;
    v.AvgGainPerBuyPct = sales != 0 ? StoreHeldSingle(st.SumGainPct / sales) : 0.0f;
    v.AvgGainWinnersPct =
        st.WinnerCount < 1
            ? 0.0f
            : StoreHeldSingle(static_cast<double>(st.SumWinnerGainPct) / st.WinnerCount);
    v.AvgLossLosersPct =
        st.LoserCount < 1
            ? 0.0f
            : StoreHeldSingle(static_cast<double>(st.SumLoserLossPct) / st.LoserCount);
    v.StrfPerYear = st.CaseStrfPerYear;
    v.Beta = st.CaseBeta;
    v.Correlation = st.CaseCorrelation;
    v.Alpha = st.CaseAlpha;
    return v;
}

DetailFundValues FundRecordValues(const SimulationState& st, const MarketData& md, Integer f) {
    const auto fi = static_cast<std::size_t>(f);
    const double trades = st.FundTradeCount[fi];
    DetailFundValues v;
    v.FundSymbol = md.PriceTable[fi].Symbol;
    v.TradeCount = st.FundTradeCount[fi];
    v.WinnersPct = StoreHeldSingle(st.FundWinnerCount[fi] / trades * 100.0);
    v.SumOfGainsPct = st.FundSumGainPct[fi];
    v.MaxGainPct = st.FundMaxGainPct[fi];
    v.MinGainPct = st.FundMinGainPct[fi];
    v.AvgGainPct = StoreHeldSingle(st.FundSumGainPct[fi] / trades);
    // Trades closed on their own buy day hold no days: no annual figure then.
    v.AnnualGainPct = st.FundDaysHeld[fi] != 0
                          ? static_cast<double>(st.FundSumGainPct[fi]) *
                                (365.0 / static_cast<double>(st.FundDaysHeld[fi]))
                          : 0.0;
    return v;
}

} // namespace kv
