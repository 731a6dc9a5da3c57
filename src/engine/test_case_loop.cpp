#include "engine/test_case_loop.h"

#include "engine/alike_slots.h"
#include "engine/daily_ranking.h"
#include "engine/output_files.h"
#include "engine/parallel_test_cases.h"
#include "engine/run_control.h"
#include "engine/run_end.h"
#include "engine/run_parameters.h"
#include "engine/run_screen_values.h"
#include "engine/run_threads.h"
#include "engine/signal_tables.h"
#include "engine/sim_prices.h"
#include "engine/simulation_run.h"
#include "engine/simulation_state.h"
#include "engine/slot_day_end.h"
#include "engine/trade_execution.h"
#include "engine/trade_statistics.h"
#include "engine/valuation.h"
#include "indicators/beta_corr_alpha.h"
#include "indicators/ema_rsi.h"
#include "indicators/indicator_tables.h"
#include "indicators/rank_context.h"
#include "indicators/rank_pairwise.h"
#include "indicators/strategy_type.h"
#include "indicators/volatility.h"
#include "marketdata/fund_prices.h"
#include "platform/runtime/date_serial.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/user_interface.h"
#include "results/result_records.h"
#include "results/run_report.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace kv {

namespace {

bool Is(const SimulationRun& run, StrategyType type) {
    return run.p.StrategyIndex == StrategyIndexOf(type);
}

// Continues a counted loop as the classic For does: up to the bound, or down with a
// negative step.
bool InRange(Integer value, Integer bound, Integer step) {
    return step >= 0 ? value <= bound : value >= bound;
}

// The run's loops, written once: every buy period of the buy range and, in each, the sell
// periods of the sell range (the buy period itself when sell = buy), in the order and with
// the overflow errors of the classic For loops. `buy` and `sell` are the loop variables;
// `buyStarts()` runs as each buy period starts, `testCase()` for each test case (false: the
// walk stops there).
template <class BuyStarts, class TestCase>
void WalkTestCases(RunParameters& p, bool sellEqualsBuy, Integer& buy, Integer& sell,
                   BuyStarts&& buyStarts, TestCase&& testCase) {
    const Integer buyMax = p.BuyPeriodMax;
    const Integer buyStep = p.BuyPeriodStep;
    for (buy = p.BuyPeriodMin; InRange(buy, buyMax, buyStep); buy = IntAdd(buy, buyStep)) {
        if (sellEqualsBuy) {
            p.SellPeriodMin = buy;
            p.SellPeriodMax = buy;
        }
        buyStarts();
        const Integer sellMax = p.SellPeriodMax;
        const Integer sellStep = p.SellPeriodStep;
        for (sell = p.SellPeriodMin; InRange(sell, sellMax, sellStep);
             sell = IntAdd(sell, sellStep)) {
            if (!testCase()) return;
        }
    }
}

void PrepareTestCaseTables(SimulationRun& run) {
    const Integer n = run.md.NumLoadedFunds;
    if (Is(run, StrategyType::PairwiseStrength)) {
        RankPairwiseStrength(run.ranking, static_cast<Integer>(PairwiseMode::Build),
                             run.st.CurrentBuyPeriod, run.st.CurrentSellPeriod, n, n,
                             IntSub(run.p.StartDay, 1), run.ranking.State.SellRankOrder);
    }
    PrepareSellPeriodTables(run);
}

// The first trading day of the test case only fills the slots.
bool FirstTradingDay(SimulationRun& run) {
    SimulationState& st = run.st;
    const bool waitingForSignal = run.sig.UseTradeSignal == 1 && st.TradeSignalStarted == 0;
    if (st.CurrentDay != run.p.StartDay && !waitingForSignal) return false;
    const auto s = static_cast<std::size_t>(st.SlotIndex);
    if (waitingForSignal) st.FirstTradeDayDone = -1;
    st.SlotRefill[s] = 1;
    st.SwitchFlag = 0;
    st.Holdings[s] = 0;
    if (run.screen.UseSignalFile && run.sig.Signal(st.CurrentDay) == 'S') {
        st.StartInCash = -1;
        if (run.p.MarketRisk >= 1) st.MarketBuySignal = -1;
    }
    return true;
}

void TradeAndRecord(SimulationRun& run) {
    SimulationState& st = run.st;
    // The trade's equity is read by its record and by balancing only.
    const bool equityRead = run.everySlot || run.p.MakeDetailFile == 1 ||
                            (run.p.BalanceFunds == 1 && run.p.NumHoldingSlots >= 2);
    if (!ExecuteTrade(st, run.p, run.md, &run.alike, equityRead)) return;
    run.trace.Traded = true;
    RecordTradeStatistics(st, run.p, run.md);
    if (run.p.MakeDetailFile == 1) {
        FillDetailTradeRecord(run.ctx.Records.Trade, TradeRecordValues(st, run.p, run.md));
        AppendDetailTradeRecord(run.ctx.Files, run.ctx.Records.Trade);
    }
    WriteClosedHoldingSignal(run);
}

void RunSlotDay(SimulationRun& run) {
    SimulationState& st = run.st;
    const RunParameters& p = run.p;
    if (st.SlotIndex == 1) {
        st.BuyRankingDone = 0;
        st.SellRankingDone = 0;
        st.DravenholdRankingDone = 0;
    }
    st.StrfFactor = 1.0f;
    st.SaleTerm = 'L';
    st.CurrentSellReason = RankSwitch;
    st.NoticeMark = ' ';
    st.KeptSameFund = 0;
    const Integer held = st.Holdings[static_cast<std::size_t>(st.SlotIndex)];
    st.SlotMinHold = held == run.md.NumLoadedFunds ? p.MoneyMarketMinHold : p.UserMinHold;
    if (!FirstTradingDay(run)) {
        DecideSwitches(run);
        TradeAndRecord(run);
    }
    EndSlotDay(run);
}

// The message of a held fund without a price on its buy price day.
std::string MissingPriceMessage(const MarketData& md, Integer fund) {
    const Integer first = FindFirstPriceDay(md, fund);
    return "Fund " + FieldText(md.PriceTable[static_cast<std::size_t>(fund)].Symbol, 5) +
           " did not exist until " + FormatDate(DayDate(md, first), "mm/dd/yy") +
           ". Please adjust the start date to allow enough days for the ranking period.";
}

// Runs one day; false when the test case is abandoned.
bool RunDay(SimulationRun& run) {
    SimulationState& st = run.st;
    const RunParameters& p = run.p;
    const Integer d = st.CurrentDay;
    if (d % 75 == 0) {
        // The only point where the person can act during a run: Cancel, or closing the
        // program. The screen's values were taken when the test cases started.
        run.ctx.Report.PumpEvents();
        // A closed program does not wait for the test case's end.
        if (run.ctx.Report.ProgramClosing()) return false;
    }
    st.StopSwitch = 0;
    SizeTopGroup(run);
    if (run.Pairwise()) st.PairwiseRankingDone = 0;
    if (st.FirstTradeDayDone == -1) st.TradeSignalStarted = -1;
    if (run.sig.UseTradeSignal == 1 && run.sig.TradeDayTable[static_cast<std::size_t>(d)] != 'T' &&
        st.TradeSignalStarted == 0) {
        return true;
    }
    RunHoldingSlots(run, RunSlotDay);
    EndPairwiseDay(run);
    const Integer missing = ValueDay(st, p, run.md, run.sig.UseTradeSignal, &run.alike);
    if (missing != 0) {
        MessageBoxRequest box;
        box.text = MissingPriceMessage(run.md, missing);
        run.ctx.Ui.MessageBox(box);
        return false;
    }
    if (p.MakeFnu == 1) WriteFnuDayLine(run.ctx.Files, DayDate(run.md, d), st.Equity);
    return true;
}

// The day after the equity curve last stood at 0 once valued; 0 when it never fell to 0,
// and past the end day when it stayed at 0 to the end: wiped out.
int DayAfterLastWipe(const SimulationState& st, const RunParameters& p) {
    bool valued = false;
    int after = 0;
    for (int d = std::max<int>(p.StartDay, 1); d <= p.EndDay; ++d) {
        const Single e = st.EquityCurve[static_cast<std::size_t>(d)];
        if (valued && e == 0.0f) after = d + 1;
        valued = valued || e != 0.0f;
    }
    return after;
}

void EndTestCase(SimulationRun& run, const TestCaseLoopHooks& hooks) {
    SimulationState& st = run.st;
    const RunParameters& p = run.p;
    EngineContext& ctx = run.ctx;
    if (p.MakeDetailFile == 1) {
        for (Integer f = 1; f <= run.md.NumLoadedFunds; ++f) {
            if (st.FundTradeCount[static_cast<std::size_t>(f)] < 1) continue;
            FillDetailFundRecord(ctx.Records.Fund, FundRecordValues(st, run.md, f));
            AppendDetailFundRecord(ctx.Files, ctx.Records.Fund);
        }
    }
    ComputeCaseStatistics(st, p);
    if (run.screen.MergeSystems && hooks.MergeSystems) {
        hooks.MergeSystems(ctx, run.screen);
    }
    if (p.Years == 0.0f) {
        // A test case of one date: its equity never moves, so it has no beta and the
        // correlation of a flat curve; alpha is its annual return.
        st.CaseAlpha = st.CaseAnnualPct;
        st.CaseBeta = 0;
        st.CaseCorrelation = 1;
    } else if (const int after = DayAfterLastWipe(st, p); after > p.EndDay) {
        // A short loss of 100 % took the whole equity for good: no day after it has a return
        // to set against the index's (0 / 0), so, as the haircut itself, it is met here: no
        // beta, no correlation, and alpha is the annual return of -100 %.
        st.CaseAlpha = st.CaseAnnualPct;
        st.CaseBeta = 0;
        st.CaseCorrelation = 0;
    } else {
        // An equity that came back from 0 is measured from its return on.
        const Integer first = after > 0 ? static_cast<Integer>(after) : p.StartDay;
        CalcBetaCorrAlpha(st.EquityCurve, st.CaseAnnualPct, first, p.EndDay,
                          ctx.Tables.BetaCorrIndexPrices, p.Years, run.screen.BetaCorrPeriod,
                          run.screen.BetaWithCorrelation, st.CaseAlpha, st.CaseBeta,
                          st.CaseCorrelation);
    }
    FillSummaryRecord(ctx.Records.Summary, CaseSummaryValues(st, p));
    ReportTestCaseEnd(ctx, p.TestCaseNumber, true);
}

} // namespace

void ReportTestCaseEnd(EngineContext& ctx, long number, bool writeSummary) {
    ctx.Report.TestCaseFinished(ctx.Records.Summary, number);
    if (!ctx.Control.NormalRun) return;
    if (writeSummary) AppendSummaryRecord(ctx.Files, ctx.Records.Summary);
    AdvanceMeter(ctx);
}

void EnterBuyPeriod(SimulationState& st, RunParameters& p, bool sellEqualsBuy, Integer buy) {
    st.CurrentBuyPeriod = buy;
    if (sellEqualsBuy) {
        p.SellPeriodMin = buy;
        p.SellPeriodMax = buy;
    }
}

void PrepareBuyPeriodTables(SimulationRun& run) {
    IndicatorTables& t = run.ctx.Tables;
    const Integer b = run.st.CurrentBuyPeriod;
    if (Is(run, StrategyType::EmaRatio)) CalcFundEMA(run.md, b, run.p.EndDay, t.LongEMATable);
    if (Is(run, StrategyType::AlphaMeasure)) {
        CalcVolatility(run.md, t.AlphaIndexPrices, b, run.md.NumLoadedFunds, run.p.EndDay,
                       t.BuyFundVolTable, t.BuyIndexVol);
    }
}

void PrepareSellPeriodTables(SimulationRun& run) {
    IndicatorTables& t = run.ctx.Tables;
    const Integer s = run.st.CurrentSellPeriod;
    const Integer n = run.md.NumLoadedFunds;
    if (Is(run, StrategyType::EmaRatio)) CalcFundEMA(run.md, s, run.p.EndDay, t.ShortEMATable);
    if (Is(run, StrategyType::GeneralAnchoredMomentum)) {
        CalcFundEMA(run.md, s, run.p.EndDay, t.MomentumEMATable);
    }
    if (Is(run, StrategyType::AlphaMeasure)) {
        CalcVolatility(run.md, t.AlphaIndexPrices, s, n, run.p.EndDay, t.SellFundVolTable,
                       t.SellIndexVol);
    }
}

TestCaseList ListTestCases(const RunParameters& params, bool sellEqualsBuy) {
    RunParameters p = params;
    TestCaseList list;
    Integer buy = 0;
    Integer sell = 0;
    bool anyBuy = false;
    std::size_t before = 0;
    const auto periodEnds = [&] {
        if (anyBuy && list.Cases.size() == before) list.EveryBuyPeriodRuns = false;
    };
    WalkTestCases(
        p, sellEqualsBuy, buy, sell,
        [&] {
            periodEnds();
            anyBuy = true;
            before = list.Cases.size();
        },
        [&] {
            list.Cases.push_back({buy, sell});
            return true;
        });
    periodEnds();
    list.BuyAfter = buy;
    return list;
}

TestCaseLoopEnd RunTestCasesFrom(SimulationRun& run, std::size_t first,
                                 const TestCaseLoopHooks& hooks) {
    SimulationState& st = run.st;
    // The end of the run ranks with the sell period of the last test case that started.
    bool started = first > 0;
    Integer lastSell = 0;
    std::size_t index = 0;
    bool prepared = false;
    std::optional<TestCaseLoopEnd> stopped;
    const auto prepare = [&] {
        PrepareBuyPeriodTables(run);
        prepared = true;
    };
    WalkTestCases(
        run.p, run.screen.SellEqualsBuy, st.CurrentBuyPeriod, st.CurrentSellPeriod,
        [&] {
            prepared = false;
            if (index >= first) prepare();
        },
        [&] {
            if (index++ < first) {
                lastSell = st.CurrentSellPeriod; // run before, elsewhere
                return true;
            }
            if (!prepared) prepare();
            // A test case of a few days may never reach a day that lets events through:
            // Cancel must still answer between test cases.
            if (started) run.ctx.Report.PumpEvents();
            if (run.ctx.Report.CancelRequested()) {
                stopped = TestCaseLoopEnd::Cancelled;
                return false;
            }
            started = true;
            lastSell = st.CurrentSellPeriod;
            if (RunTestCase(run, hooks)) return true;
            stopped = TestCaseLoopEnd::Abandoned;
            return false;
        });
    if (started) st.CurrentSellPeriod = lastSell;
    return stopped.value_or(TestCaseLoopEnd::Completed);
}

void ResetTestCase(SimulationRun& run) {
    SimulationState& st = run.st;
    const Integer slots = run.p.NumHoldingSlots;
    run.alike.Clear();
    st.MinEquityRatio = 1.0f;
    st.WinnerCount = 0;
    st.LoserCount = 0;
    st.SumWinnerGainPct = 0;
    st.SumLoserLossPct = 0;
    st.SaleCount = 0;
    st.SumGainPct = 0;
    st.DrawDownSquareSum = 0;
    run.ranking.State.ResetSlopeCache();
    for (Integer j = 1; j <= slots; ++j) {
        const auto sj = static_cast<std::size_t>(j);
        st.SlotValue[sj] = 1.0f;
        st.TradeDay[sj] = 0;
        // Cash added in an earlier test case must not blend into this one's haircuts.
        st.CashAddedShare[sj] = 0;
        st.CashAddedDay[sj] = 0;
        st.SaleValue[sj] = 0;
    }
    for (Integer f = 1; f <= run.md.NumLoadedFunds; ++f) {
        const auto fi = static_cast<std::size_t>(f);
        st.FundHeld[fi] = 0;
        st.FundTradeCount[fi] = 0;
        st.FundSumGainPct[fi] = 0;
        st.FundMinGainPct[fi] = 9999.0f;
        st.FundDaysHeld[fi] = 0;
        st.FundWinnerCount[fi] = 0;
        st.FundMaxGainPct[fi] = -999.0f;
    }
    st.SwitchCount = 0;
    st.StrfSaleCount = 0;
    st.CashValue = 0;
    st.PeakEquity = 0;
    st.TradeSignalStarted = 0;
    st.FirstTradeDayDone = 0;
    // Nothing of an earlier test case reaches this one: the start-in-cash and market-exit
    // marks, the draw-down date, last evening's cash, the equity and its curve.
    st.StartInCash = 0;
    st.MarketExit = 0;
    st.MarketBuySignal = 0;
    st.MarketSellSignal = 0;
    st.MaxDrawDownDateSerial = 0;
    st.PrevCashValue = 0;
    st.CashDay = 0;
    st.Equity = static_cast<Single>(slots);
    std::fill(st.EquityCurve.begin(), st.EquityCurve.end(), 0.0f);
}

bool RunTestCase(SimulationRun& run, const TestCaseLoopHooks& hooks) {
    SimulationState& st = run.st;
    RunParameters& p = run.p;
    st.LastBuyPeriod = st.CurrentBuyPeriod;
    p.TestCaseNumber = IntAdd(p.TestCaseNumber, 1);
    ResetTestCase(run);
    PrepareTestCaseTables(run);
    if (st.EquityCurve.size() <= static_cast<std::size_t>(std::max<Integer>(p.EndDay, 0))) {
        RaiseError(err::SubscriptOutOfRange);
    }
    for (int day = p.StartDay; day <= p.EndDay; ++day) {
        st.CurrentDay = static_cast<Integer>(day);
        if (!RunDay(run)) return false;
    }
    // As a counted loop leaves its counter: one past the last day (the end of the run
    // ranks as of the day before it).
    st.CurrentDay = IntAdd(p.EndDay, 1);
    EndTestCase(run, hooks);
    return true;
}

TestCaseLoopEnd RunTestCases(EngineContext& ctx, RankingContext& ranking, RunScreenValues screen,
                             const TestCaseLoopHooks& hooks) {
    if (const int threads = RunThreadCount(ctx.Control.Threads); threads > 1) {
        std::optional<TestCaseList> list;
        try {
            list = ListTestCases(ctx.Params, screen.SellEqualsBuy);
        } catch (const RuntimeError&) {
            // Periods that overflow fail where the loops meet them, on one thread.
        }
        if (list) {
            if (const auto end =
                    RunTestCasesInParallel(ctx, ranking, screen, *list, hooks, threads))
                return *end;
        }
    }
    SimulationRun run(ctx, ranking, std::move(screen));
    return RunTestCasesFrom(run, 0, hooks);
}

} // namespace kv
