// A small market of designed prices and everything a run's day loop reaches, for whole
// runs of the test-case loop without the run's set-up.
#pragma once

#include "engine/run_control.h"
#include "engine/run_screen_values.h"
#include "engine/test_case_loop.h"
#include "engine_state_parts.h"
#include "forms/frm_main/frm_main_form.h"
#include "forms/frm_tab/frm_tab.h"
#include "indicators/rank_context.h"
#include "indicators/ranking_options.h"
#include "marketdata/market_data.h"
#include "platform/dataservice/scripted_data_service.h"
#include "platform/runtime/date_serial.h"
#include "platform/runtime/integer_math.h"
#include "platform/ui/fake_user_interface.h"
#include "results/result_records.h"
#include "results/screen_run_report.h"
#include "ui/strategy_screen/run_values/run_set_up_screen.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace kv::test {

/// Weekday serials from Monday 1 January 2001, one per day index 1..days.
inline std::vector<Long> WeekdayCalendar(int days) {
    std::vector<Long> dates(static_cast<std::size_t>(days) + 1, 0);
    Long serial = DateSerial(2001, 1, 1);
    for (int d = 1; d <= days; ++d) {
        while (Weekday(serial) == weekday::Saturday || Weekday(serial) == weekday::Sunday) ++serial;
        dates[static_cast<std::size_t>(d)] = serial++;
    }
    return dates;
}

/// Prices 1..days with price(d) = start x step^(d - from) from day `from` on, flat before.
inline std::vector<Single> Growing(int days, double start, double step, int from = 1,
                                   int until = 0) {
    std::vector<Single> p(static_cast<std::size_t>(days) + 1, 0.0f);
    if (until == 0) until = days;
    for (int d = 1; d <= days; ++d) {
        const int k = d < from ? 0 : (d > until ? until - from : d - from);
        p[static_cast<std::size_t>(d)] = static_cast<Single>(start * std::pow(step, k));
    }
    return p;
}

/// The program state one run needs, built around a market of designed prices.
struct SimulationFixture : EngineStateParts {
    MarketData md;
    ScriptedDataService service;
    FakeUserInterface ui;
    FrmTab frmTab;
    FrmMainForm frmMain;
    RunControl control;
    ScreenRunReport report{frmTab, frmMain, control, ui};
    EngineContext ctx = MakeEngineContext(state, md, service, ui, report, control);
    RankingOptions options;
    RankingRunValues runValues;
    std::unique_ptr<RankingContext> rankingContext;

    /// Loads the funds (the last is the money-market fund) over `days` weekdays.
    void Load(const std::vector<std::string>& symbols,
              const std::vector<std::vector<Single>>& prices, int days) {
        md.DateTable = WeekdayCalendar(days);
        md.MaxDays = static_cast<Integer>(days);
        md.NumDays = static_cast<Integer>(days);
        md.PriceTable.assign(symbols.size() + 1, {});
        md.FundsPerDay.assign(static_cast<std::size_t>(days) + 1, 0);
        for (std::size_t i = 0; i < symbols.size(); ++i) {
            md.PriceTable[i + 1].Symbol = symbols[i];
            md.PriceTable[i + 1].Price = prices[i];
            md.PriceTable[i + 1].Price.resize(static_cast<std::size_t>(MaxPriceDays) + 1, 0.0f);
            for (int d = 1; d <= days; ++d) {
                if (prices[i][static_cast<std::size_t>(d)] > 0)
                    ++md.FundsPerDay[static_cast<std::size_t>(d)];
            }
        }
        md.NumLoadedFunds = static_cast<Integer>(symbols.size());
        // Defaults of a plain run: one slot, RankRank, no delay, no stops.
        params.StrategyIndex = 0;
        params.NumHoldingSlots = 1;
        params.TopHoldFraction = 0.25f;
        params.BuyPeriodMin = params.BuyPeriodMax = 5;
        params.SellPeriodMin = params.SellPeriodMax = 5;
        params.BuyPeriodStep = params.SellPeriodStep = 1;
        params.StartDay = 10;
        params.EndDay = static_cast<Integer>(days);
        frmTab.txtStratPeriod.SetText("20");
    }

    /// Loads funds F1..F`funds` over `days` weekdays, each with the prices `draw(last)` gives
    /// (last: the money-market fund, the last fund).
    template <class Draw> void LoadDrawn(int funds, int days, Draw&& draw) {
        std::vector<std::string> symbols;
        std::vector<std::vector<Single>> prices;
        for (int i = 1; i <= funds; ++i) {
            symbols.push_back("F" + std::to_string(i));
            prices.push_back(draw(i == funds));
        }
        Load(symbols, prices, days);
    }

    /// Sizes what the run's set-up sizes and binds the ranking context.
    void Prepare() {
        const Integer n = md.NumLoadedFunds;
        params.Years = StoreSingle((md.DateTable[static_cast<std::size_t>(params.EndDay)] -
                                    md.DateTable[static_cast<std::size_t>(params.StartDay)]) /
                                   365.0);
        sim.Dimension(params.NumHoldingSlots, n);
        ranking.Dimension(n);
        SizeDayArray(sim.EquityCurve, params.EndDay);
        signals.Size(md.NumDays);
        for (int d = 1; d <= md.NumDays; ++d)
            signals.SignalTable[static_cast<std::size_t>(d)] = 'B';
        SizeDayArray(tables.BetaCorrIndexPrices, md.NumDays);
        for (int d = 1; d <= md.NumDays; ++d) {
            tables.BetaCorrIndexPrices[static_cast<std::size_t>(d)] =
                static_cast<Single>(100.0 + d);
        }
        control.NormalRun = false;
        ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
        runValues.StrategyIndex = params.StrategyIndex;
        runValues.ExcludeMoneyMarket = params.ExcludeMoneyMarket;
        runValues.UserMinHold = params.UserMinHold;
        runValues.MoneyMarketMinHold = params.MoneyMarketMinHold;
        rankingContext =
            std::make_unique<RankingContext>(md, options, runValues, tables, ranking, pairwise);
    }

    /// Runs every test case of the parameters.
    TestCaseLoopEnd Run(TestCaseLoopHooks hooks = {}) {
        return RunTestCases(ctx, *rankingContext,
                            TestCaseValues(TakeRunSetUpValues(frmTab).TestCases, params), hooks);
    }
};

} // namespace kv::test
