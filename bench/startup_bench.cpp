// Start-up on a data folder whose price cache is current: 2,000 generated funds over 7,560
// trading days. The strategy screen's load as the program runs it (the service opens from
// the cache, the calendar is built, the lists fill), then, as the first Execute does, every
// fund's prices into the price table. Bytes per second are of the cache file.
#include "app/form/frm_main_form.h"
#include "engine/run_control.h"
#include "generated_folder.h"
#include "marketdata/fund_loading.h"
#include "marketdata/fund_prices.h"
#include "marketdata/market_context.h"
#include "marketdata/market_data.h"
#include "platform/dataservice/data_service.h"
#include "platform/dataservice/price_cache.h"
#include "platform/ui/app_settings.h"
#include "platform/ui/fake_user_interface.h"
#include "strategy/strategy_record.h"
#include "ui/strategy_screen/form/frm_tab.h"
#include "ui/strategy_screen/frm_tab_handlers.h"
#include "ui/strategy_screen/screen_services.h"
#include "ui/strategy_screen/startup.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace kv::bench {
namespace {

/// The large folder with its price cache written by a first open.
const GeneratedFolder& CachedMarket() {
    static const GeneratedFolder folder("startup-bench", LargeMarketOptions());
    [[maybe_unused]] static const Long opened = DataService(FolderSource(folder.Path())).FTopen();
    return folder;
}

/// The program's state before its start-up: the strategy screen wired as the program wires
/// it, over a service pointed at the data folder.
struct StartupProgram {
    ScratchFolder programFolder{"startup-bench-program"};
    DataService service;
    FrmTab tab;
    FrmMainForm frmMain;
    MarketData market;
    RunControl run;
    AppSettings settings;
    FakeUserInterface ui;
    StrategyRecord record;
    FrmTabHandlers handlers{tab, market, ui};
    StartupContext context{
        tab, frmMain, market, run, settings, service, ui, record, programFolder.Path().string(),
        {},  {}};

    explicit StartupProgram(const std::filesystem::path& data) : service(FolderSource(data)) {
        WireScreenServices(
            tab, ScreenServices{market, service, ui, settings, run, frmMain, nullptr, nullptr});
    }

    /// The person's pick: individual funds, every generated fund.
    void SelectEveryFund() {
        tab.optSelect[1].SetValue(true);
        for (int i = 0; i < tab.lstNames.ListCount(); ++i)
            tab.lstNames.SetSelected(i, IsDemoFundLine(tab.lstNames.List(i)));
    }

    /// The selected funds into the price table, as Execute loads them.
    void LoadSelectedFunds() {
        MarketContext lists{market,
                            service,
                            ui,
                            tab,
                            frmMain.pnlAction,
                            frmMain.pnlMeter,
                            run,
                            settings.DataDirectory};
        ResizePriceTable(market, tab.lstNames.SelCount() + 1, false);
        market.NumLoadedFunds = 0;
        LoadSelectedListFunds(lists, tab.lstNames);
    }
};

// Argument: 0 for the start-up alone, 1 for the start-up and every fund's prices loaded.
void BM_CachedStartup(benchmark::State& state) {
    const bool load = state.range(0) == 1;
    const std::filesystem::path data = CachedMarket().Path();
    int funds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto p = std::make_unique<StartupProgram>(data);
        state.ResumeTiming();
        if (!FrmTabFormLoad(p->context)) return state.SkipWithError("the start-up failed");
        if (load) {
            state.PauseTiming();
            p->SelectEveryFund();
            state.ResumeTiming();
            p->LoadSelectedFunds();
        }
        state.PauseTiming();
        if (!p->ui.MessageTexts().empty())
            return state.SkipWithError(
                ("the program said: " + p->ui.MessageTexts().front()).c_str());
        funds = p->market.NumLoadedFunds;
        p.reset();
        state.ResumeTiming();
    }
    const auto cacheBytes = std::filesystem::file_size(data / PriceCacheFileName);
    state.SetBytesProcessed(static_cast<std::int64_t>(cacheBytes) * state.iterations());
    state.counters["cache_MB"] = static_cast<double>(cacheBytes) / 1e6;
    state.counters["funds_loaded"] = funds;
}
BENCHMARK(BM_CachedStartup)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("load_prices")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace
} // namespace kv::bench
