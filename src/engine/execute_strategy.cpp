#include "engine/execute_strategy.h"

#include "engine/thread_person.h"

#include "engine/engine_context.h"
#include "engine/run_control.h"
#include "engine/run_set_up_values.h"
#include "engine/run_simulation.h"
#include "engine/signal_tables.h"
#include "engine/thread_person.h"
#include "forms/frm_tab/control_titles.h"
#include "indicators/trendline_array.h"
#include "indicators/trendline_tables.h"
#include "marketdata/ended_funds.h"
#include "marketdata/fund_prices.h"
#include "marketdata/market_data.h"
#include "marketdata/price_rows.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/user_interface.h"
#include "results/run_report.h"
#include "strategy/loaded_value_bounds.h"
#include "strategy/run_parameter_rules.h"

#include <algorithm>
#include <tuple>

namespace kv {

namespace {

TrendlineRuleSize RuleSize(const TrendlineRuleValue& box) {
    TrendlineRuleSize r;
    r.Checked = box.Checked;
    r.Value = box.Size;
    r.Size = r.Checked ? CInt(r.Value) : Integer{0};
    return r;
}

// The table of the ticked trendline rules holds every size up to the largest for every fund
// and day: a size past the data's days finds no pivot, and one past the table's room cannot
// be held.
std::string TrendlineSizeProblem(const MarketData& md, const RunSetUpValues& screen,
                                 const TrendlineScreenSizes& sizes) {
    const int largest = UsableTrendlineSize(md.NumLoadedFunds, md.NumDays);
    const std::tuple<const TrendlineRuleValue*, const TrendlineRuleSize*, const char*> rules[] = {
        {&screen.TrendlineBuy, &sizes.BuyFilter, "txtTLBuySize"},
        {&screen.TrendlineStop, &sizes.Stop, "txtTLSize(0)"},
        {&screen.TrendlineStop2, &sizes.Stop2, "txtTLSize(1)"}};
    for (const auto& [box, size, key] : rules) {
        if (!size->Checked || size->Size <= largest) continue;
        return StrategyBoxTitle(key) + " holds " + TrimBlanks(Str(box->Size)) +
               ", but the trendlines of " + std::to_string(md.NumLoadedFunds) + " funds over " +
               std::to_string(md.NumDays) + " market days are kept for sizes up to " +
               std::to_string(largest) + ".  Please type a size from 0 to " +
               std::to_string(largest) + " there, then press execute again";
    }
    return {};
}

// The Top % group, its factor and all, is counted from the funds loaded, as the run ranks
// them, and held as the run holds it: a family's funds are known for certain once loaded.
std::string TopCountProblem(const MarketData& md, const RunSetUpValues& screen) {
    RunParameterContext c;
    c.funds = md.NumLoadedFunds;
    c.excludeMoneyMarket = screen.Parameters.ExcludeMoneyMarket == 1;
    c.topPct = screen.Parameters.TopHoldPct;
    const std::tuple<const char*, double, bool> boxes[] = {
        {"txtTopholdpcent", screen.Parameters.TopHoldPct, true},
        {"txtAdjustpct3", screen.TestCases.TopAdjustFactor, screen.TestCases.AdjustTopPct}};
    for (const auto& [key, value, read] : boxes) {
        const RunParameterRule* rule = FindRunParameterRule(key);
        if (!read || !rule) continue;
        const std::string problem =
            RunParameterProblem(*rule, TrimBlanks(Str(value)), c, StrategyBoxTitle(key));
        if (!problem.empty()) return problem + ", then press execute again";
    }
    return {};
}

// UseLogTrendline as the strategy screen's "Use Log Trendline" sets it.
Integer LogTrendlineFlag(const RunSetUpValues& screen) {
    return screen.LogTrendline ? Integer{-1} : Integer{0};
}

// A run by the person says once which of its funds' prices end before its last day: they
// are carried flat to the end and would look riskless.
void TellOfEndedFunds(EngineContext& ctx, const RunSetUpValues& screen) {
    if (!ctx.Control.NormalRun) return;
    MarketData& md = ctx.Market;
    Integer endDay = md.NumDays;
    const double box = screen.Parameters.EndDay;
    if (box >= 1 && box < md.NumDays) endDay = static_cast<Integer>(box);
    const std::vector<EndedFund> ended = FundsEndingBefore(md, ctx.Service, endDay, md.Told);
    if (ended.empty()) return;
    for (const EndedFund& f : ended) md.Told.First(FundsTold::About::EndsEarly, f.Symbol);
    ctx.Ui.MsgBox(EndedFundsText(ended), MessageButtons::Ok, MessageIcon::Exclamation);
}

// Loads the chosen funds, the money-market fund and the trendline tables; false after a
// refusal.
bool LoadMarket(EngineContext& ctx, const RunSetUpValues& screen) {
    MarketData& md = ctx.Market;
    const FundSelection& funds = screen.Funds;
    BeginFundLoad(md);
    ctx.Signals.Size(md.NumDays);
    if (funds.Families) {
        ctx.Loaders.LoadSelectedFamilies(funds.Names);
    } else {
        ResizePriceTable(md, static_cast<int>(funds.Names.size()) + 1, false);
        md.NumLoadedFunds = 0;
        ctx.Loaders.LoadSelectedListFunds(funds.Names);
    }
    if (md.NumLoadedFunds == 0) {
        ctx.Report.RunRefused(funds.Families ? "Please select a Family"
                                             : "Please select one or more funds");
        return false;
    }
    const Integer chosen = md.NumLoadedFunds;
    ctx.Loaders.LoadSelectedListFunds(funds.MoneyMarket);
    if (md.NumLoadedFunds == chosen) {
        ctx.Report.RunRefused("Please select a money market fund");
        return false;
    }
    TellOfEndedFunds(ctx, screen);
    ctx.UseLogTrendline = LogTrendlineFlag(screen);
    TrendlineScreenSizes sizes;
    sizes.BuyFilter = RuleSize(screen.TrendlineBuy);
    sizes.Stop = RuleSize(screen.TrendlineStop);
    sizes.Stop2 = RuleSize(screen.TrendlineStop2);
    const TrendlineOptimizerSizes optimizer = ctx.Loaders.OptimizerTrendlineSizes
                                                  ? ctx.Loaders.OptimizerTrendlineSizes()
                                                  : TrendlineOptimizerSizes{};
    if (ctx.Control.NormalRun) {
        for (const std::string& problem :
             {TrendlineSizeProblem(md, screen, sizes), TopCountProblem(md, screen)})
            if (!problem.empty()) {
                ctx.Report.RunRefused(problem);
                return false;
            }
    }
    Integer endDay = 0;
    // A thread that shares the tables leaves the load to the run's own thread.
    if (!ctx.TrendlinesToBuild) throw NeedsRunThread{};
    PrecomputeTrendlines(md, ctx.Control.NormalRun ? Integer{-1} : Integer{0}, sizes, optimizer,
                         ctx.UseLogTrendline, endDay, *ctx.TrendlinesToBuild);
    ReleaseIssueBuffer(md);
    return true;
}

} // namespace

void InvertPriceSeries(MarketData& md) {
    const int last = md.NumDays;
    OwnPriceRows(md);
    for (int f = 1; f <= md.NumLoadedFunds - 1; ++f) {
        DayPrices& p = md.PriceTable[static_cast<std::size_t>(f)].Price;
        auto at = [](int d) { return static_cast<std::size_t>(d); };
        int first = 1;
        while (first <= last && p[at(first)] < 0) ++first;
        if (first >= last) continue; // no price, or only on the last day
        Single prev = p[at(first)];
        p[at(first)] = 200.0f;
        for (int j = first + 1; j <= last; ++j) {
            Single r = StoreSingle(-SafeDivide(static_cast<double>(p[at(j)]) - prev, prev));
            // A fund that doubled would leave an inverse price of exactly zero.
            if (r == -1.0f) r = -1.000001f;
            prev = p[at(j)];
            p[at(j)] = StoreSingle(static_cast<double>(p[at(j - 1)]) * r + p[at(j - 1)]);
        }
    }
}

void ExecuteStrategy(EngineContext& ctx, const RunSetUpValues& screen) {
    RunControl& control = ctx.Control;
    ctx.Report.RunStarting();
    control.DetailGridLoaded = false;
    try {
        // A run the person started always takes fresh prices, and a load that stopped
        // half-way is never kept for the next evaluation.
        const bool reload = control.EvaluationCount < 2 || control.OptimizingFamily == 1 ||
                            control.NormalRun || !ctx.Signals.MarketLoaded;
        if (reload) {
            ctx.Signals.MarketLoaded = false;
            if (!LoadMarket(ctx, screen)) return;
            if (screen.ShortTrading) InvertPriceSeries(ctx.Market);
            LayOutPriceRows(ctx.Market);
            ctx.Signals.MarketLoaded = true;
        }
        // An evaluation reads the trendline table of its own log choice, as the strategy it
        // lists runs when executed: a load under "Optimize" builds both tables.
        if (!control.NormalRun) ctx.UseLogTrendline = LogTrendlineFlag(screen);
        if (control.ReferenceRankings) DropPriceRows(ctx.Market);
        const MarketData& md = ctx.Market;
        const SignalChoices& signals = screen.Signals;
        if (BuildSignalTable(ctx.Signals, signals, md.DateTable, md.NumDays, ctx.Ui) ==
                SignalBuild::Stopped ||
            BuildTradeDayTable(ctx.Signals, signals, md.DateTable, md.NumDays, ctx.Ui) ==
                SignalBuild::Stopped) {
            ctx.Report.RunStopped();
            return;
        }
        RunSimulation(ctx, screen);
        control.SummaryGridLoaded = true;
    } catch (const RuntimeError& e) {
        ctx.Ui.MsgBox("Execute error has occurred.  Error is: " + std::to_string(e.Number()) + " " +
                      e.Description());
        ctx.Report.RunStopped();
    } catch (...) {
        // The main window reports any other failure; the status panels end with the run.
        ctx.Report.RunStopped();
        throw;
    }
}

} // namespace kv
