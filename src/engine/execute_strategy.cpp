#include "engine/execute_strategy.h"

#include "engine/engine_context.h"
#include "engine/run_control.h"
#include "engine/run_simulation.h"
#include "engine/signal_choices.h"
#include "engine/signal_tables.h"
#include "indicators/trendline_tables.h"
#include "marketdata/fund_prices.h"
#include "marketdata/market_data.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/user_interface.h"
#include "results/run_report.h"
#include "ui/strategy_screen/form/frm_tab.h"

namespace kv {

namespace {

TrendlineRuleSize RuleSize(const CheckBox& box, const TextBox& size) {
    TrendlineRuleSize r;
    r.Checked = box.Value() == 1;
    r.Value = Val(size.Text());
    r.Size = r.Checked ? CInt(r.Value) : Integer{0};
    return r;
}

// Loads the chosen funds, the money-market fund and the trendline tables; false after a
// refusal.
bool LoadMarket(EngineContext& ctx) {
    MarketData& md = ctx.Market;
    FrmTab& t = ctx.frmTab;
    BeginFundLoad(md);
    ctx.Signals.Size(md.NumDays);
    const bool families = t.optSelect[0].Value();
    if (families) {
        ctx.Loaders.LoadSelectedFamilies();
    } else {
        int count = 0;
        for (int i = 0; i < t.lstNames.ListCount(); ++i)
            if (t.lstNames.Selected(i)) ++count;
        ResizePriceTable(md, count + 1, false);
        md.NumLoadedFunds = 0;
        ctx.Loaders.LoadSelectedListFunds(t.lstNames);
    }
    if (md.NumLoadedFunds == 0) {
        ctx.Report.RunRefused(families ? "Please select a Family"
                                       : "Please select one or more funds");
        return false;
    }
    const Integer chosen = md.NumLoadedFunds;
    ctx.Loaders.LoadSelectedListFunds(t.lstIndex);
    if (md.NumLoadedFunds == chosen) {
        ctx.Report.RunRefused("Please select a money market fund");
        return false;
    }
    ctx.UseLogTrendline = t.chkLogTL.Value() == 1 ? Integer{-1} : Integer{0};
    TrendlineScreenSizes screen;
    screen.BuyFilter = RuleSize(t.chkStopLoss[16], t.txtTLBuySize);
    screen.Stop = RuleSize(t.chkStopLoss[17], t.txtTLSize[0]);
    screen.Stop2 = RuleSize(t.chkStopLoss2[17], t.txtTLSize[1]);
    const TrendlineOptimizerSizes optimizer = ctx.Loaders.OptimizerTrendlineSizes
                                                  ? ctx.Loaders.OptimizerTrendlineSizes()
                                                  : TrendlineOptimizerSizes{};
    Integer endDay = 0;
    PrecomputeTrendlines(md, ctx.Control.NormalRun ? Integer{-1} : Integer{0}, screen, optimizer,
                         ctx.UseLogTrendline, endDay, ctx.Trendlines);
    ReleaseIssueBuffer(md);
    return true;
}

} // namespace

void InvertPriceSeries(MarketData& md) {
    const int last = md.NumDays;
    for (int f = 1; f <= md.NumLoadedFunds - 1; ++f) {
        std::vector<Single>& p = md.PriceTable[static_cast<std::size_t>(f)].Price;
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

void ExecuteStrategy(EngineContext& ctx) {
    FrmTab& t = ctx.frmTab;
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
            if (!LoadMarket(ctx)) return;
            if (t.chkShorttrading.Value() == 1) InvertPriceSeries(ctx.Market);
            ctx.Signals.MarketLoaded = true;
        }
        const MarketData& md = ctx.Market;
        const SignalChoices signals = TakeSignalChoices(t);
        if (BuildSignalTable(ctx.Signals, signals, md.DateTable, md.NumDays, ctx.Ui) ==
                SignalBuild::Stopped ||
            BuildTradeDayTable(ctx.Signals, signals, md.DateTable, md.NumDays, ctx.Ui) ==
                SignalBuild::Stopped) {
            ctx.Report.RunStopped();
            return;
        }
        RunSimulation(ctx);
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
