// The day loop over the demo universe: 50 funds and the money market over about 5,000
// trading days, RankRank with 100 test cases (buy and sell periods 10..100 step 10), and a
// three-slot Dravenhold variant. Reports seconds per test case and fund-days per second.
// The RankRank day loop also runs on 2,000 funds over 7,560 days, each size with 1 and 3
// slots, side by side with the full score sort at every ranking (sort_every:1), the
// slower path that gives the same results.
#include "engine/indicator_preparation.h"
#include "engine/test_case_loop.h"
#include "indicators/trendline_tables.h"
#include "platform/dataservice/demo_data_generator.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "ui/strategy_screen/run_values/run_set_up_screen.h"

#include "walk_market.h"

#include "../tests/engine/simulation_fixture.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kv {
namespace {

constexpr int kFunds = 50;

// The demo data folder's prices: the first funds that trade from the first day, then the
// money-market fund.
struct DemoPrices {
    std::vector<std::string> symbols;
    std::vector<std::vector<Single>> prices;
    int days = 0;

    DemoPrices() {
        const auto folder = std::filesystem::temp_directory_path() / "kv_simulation_bench_demo";
        DemoDataOptions options;
        GenerateDemoData(folder, options);
        days = options.dayCount;
        std::vector<std::string> all;
        std::ifstream index(folder / "symbols.csv");
        std::string line;
        std::getline(index, line);
        while (std::getline(index, line)) all.push_back(line.substr(0, line.find(',')));
        for (const std::string& symbol : all) {
            if (static_cast<int>(symbols.size()) == kFunds) break;
            if (symbol == DemoMoneyMarket || symbol == DemoMarketIndex) continue;
            std::vector<Single> p = Read(folder, symbol);
            if (p.size() > 1 && p[1] > 0) {
                symbols.push_back(symbol);
                prices.push_back(std::move(p));
            }
        }
        symbols.push_back(DemoMoneyMarket);
        prices.push_back(Read(folder, DemoMoneyMarket));
        std::filesystem::remove_all(folder);
    }

    // Day d of the calendar is line d of the file (every weekday, no holidays).
    std::vector<Single> Read(const std::filesystem::path& folder, const std::string& symbol) const {
        std::vector<Single> p(static_cast<std::size_t>(days) + 1, -1.0f);
        std::ifstream in(folder / "issues" / (symbol + ".csv"));
        std::string line;
        std::getline(in, line);
        std::vector<Single> values;
        while (std::getline(in, line))
            values.push_back(static_cast<Single>(Val(line.substr(line.find(',') + 1))));
        const int offset = days - static_cast<int>(values.size());
        for (std::size_t i = 0; i < values.size(); ++i) p[offset + 1 + i] = values[i];
        return p;
    }
};

const DemoPrices& Demo() {
    static const DemoPrices demo;
    return demo;
}

void SetUp(test::SimulationFixture& f, Integer slots, Integer periodStep) {
    const DemoPrices& demo = Demo();
    f.Load(demo.symbols, demo.prices, demo.days);
    f.params.NumHoldingSlots = slots;
    f.params.TopHoldFraction = 0.1f;
    f.params.BuyPeriodMin = f.params.SellPeriodMin = 10;
    f.params.BuyPeriodMax = f.params.SellPeriodMax = 100;
    f.params.BuyPeriodStep = f.params.SellPeriodStep = periodStep;
    f.params.StartDay = 101;
    f.params.EndDay = static_cast<Integer>(demo.days);
    f.params.StrfMinHoldDays = 30;
    f.params.StrfLossPct = 0.75f;
    f.frmTab.txtStratPeriod.SetText("50");
    // Per-core figures: one thread unless a benchmark asks for more.
    f.control.Threads = 1;
    f.Prepare();
}

void Report(benchmark::State& state, const test::SimulationFixture& f, long cases) {
    const double fundDays = static_cast<double>(f.md.NumLoadedFunds) *
                            (f.params.EndDay - f.params.StartDay + 1) * cases;
    state.counters["test_cases"] = static_cast<double>(cases);
    state.counters["sec_per_test_case"] = benchmark::Counter(
        static_cast<double>(cases),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["fund_days_per_sec"] =
        benchmark::Counter(fundDays, benchmark::Counter::kIsIterationInvariantRate);
}

// Argument: threads (0: every core).
void BM_RankRank100TestCases(benchmark::State& state) {
    test::SimulationFixture f;
    SetUp(f, 1, 10);
    f.control.Threads = static_cast<Integer>(state.range(0));
    for (auto _ : state) {
        f.params.TestCaseNumber = 0;
        f.frmTab.grdSummary.SetRows(3);
        benchmark::DoNotOptimize(f.Run());
    }
    Report(state, f, 100);
}
BENCHMARK(BM_RankRank100TestCases)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("threads")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

void BM_RankRankThreeSlotsDravenhold(benchmark::State& state) {
    test::SimulationFixture f;
    f.frmTab.chkUseDravenhold.SetValue(1);
    f.params.DelayDays = 1;
    f.params.UserMinHold = 20;
    SetUp(f, 3, 30);
    for (auto _ : state) {
        f.params.TestCaseNumber = 0;
        f.frmTab.grdSummary.SetRows(3);
        benchmark::DoNotOptimize(f.Run());
    }
    Report(state, f, 16);
}
BENCHMARK(BM_RankRankThreeSlotsDravenhold)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every sell stop and buy filter ticked, their tables prepared as a run prepares them,
// three slots, ten test cases (sell period = buy period).
void BM_EveryStopAndFilter(benchmark::State& state) {
    test::SimulationFixture f;
    for (int slot = 0; slot < StopSlotCount; ++slot) f.frmTab.chkStopLoss[slot].SetValue(1);
    f.frmTab.chkBuysel.SetValue(1);
    SetUp(f, 3, 10);
    for (int slot : SellStopSlots)
        f.params.StopDays[static_cast<std::size_t>(slot)] = {1, 9999, 0, 0};
    f.params.RorBuyDays = 20;
    f.params.RorBuyAnnPct = 5.0f;
    f.params.RorSellDays = 20;
    f.params.RorSellAnnPct = 5.0f;
    f.params.TrailingLossPct = 10;
    f.params.DynamicNominalPct = 10.0f;
    const RunSetUpValues screen = TakeRunSetUpValues(f.frmTab);
    SizeIndicatorTables(f.ctx, screen);
    PrepareIndicators(f.ctx, screen);
    TrendlineScreenSizes sizes;
    const double buySize = Val(f.frmTab.txtTLBuySize.Text());
    const double stopSize = Val(f.frmTab.txtTLSize[0].Text());
    sizes.BuyFilter = {true, buySize, CInt(buySize)};
    sizes.Stop = {true, stopSize, CInt(stopSize)};
    Integer endDay = 0;
    PrecomputeTrendlines(f.md, -1, sizes, {}, f.useLogTrendline, endDay, f.trendlines);
    for (auto _ : state) {
        f.params.TestCaseNumber = 0;
        f.frmTab.grdSummary.SetRows(3);
        benchmark::DoNotOptimize(f.Run());
    }
    Report(state, f, 10);
}
BENCHMARK(BM_EveryStopAndFilter)->Unit(benchmark::kMillisecond)->Iterations(3);

// 2,000 random walks in cents over 7,560 weekdays.
constexpr int kLargeFunds = 2000;
constexpr int kLargeDays = MaxPriceDays;

const WalkMarket& Large() {
    static const WalkMarket large(kLargeFunds, kLargeDays);
    return large;
}

// Arguments: 1 to sort every ranking in full, funds (50: the demo data, 16 test cases;
// 2000: the large market, one test case) and slots. The two paths of one size run one
// after the other, so that a shared machine loads both alike.
void BM_RankRankDayLoop(benchmark::State& state) {
    test::SimulationFixture f;
    const auto slots = static_cast<Integer>(state.range(2));
    long cases = 16;
    if (state.range(1) == 50) {
        SetUp(f, slots, 30);
    } else {
        const WalkMarket& large = Large();
        f.Load(large.symbols, large.prices, kLargeDays);
        f.params.NumHoldingSlots = slots;
        f.params.TopHoldFraction = 0.1f;
        f.params.BuyPeriodMin = f.params.BuyPeriodMax = 60;
        f.params.SellPeriodMin = f.params.SellPeriodMax = 20;
        f.params.StartDay = 101;
        f.params.EndDay = kLargeDays;
        f.frmTab.txtStratPeriod.SetText("50");
        f.control.Threads = 1;
        f.Prepare();
        cases = 1;
    }
    f.rankingContext->SortEveryRanking = state.range(0) == 1;
    for (auto _ : state) {
        f.params.TestCaseNumber = 0;
        f.frmTab.grdSummary.SetRows(3);
        benchmark::DoNotOptimize(f.Run());
    }
    Report(state, f, cases);
}
BENCHMARK(BM_RankRankDayLoop)
    ->ArgsProduct({{0, 1}, {50, 2000}, {1, 3}})
    ->ArgNames({"sort_every", "funds", "slots"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

} // namespace
} // namespace kv
