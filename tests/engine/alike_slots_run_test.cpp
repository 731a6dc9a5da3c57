// Runs that hold more funds than the market can fill leave what running every slot's day
// as written leaves (the reference path): random small markets with a money market that
// rises and dips, from one slot more than the funds to the most the screen accepts, under
// several strategies, with the Dravenhold option, the trailing, Min ROR and BOSS stops, the
// correlation limit, market-signal turns with and without market risk and a signal file, a
// delay, balancing and the excluded money market, with and without a detail file. Compared: the
// grid, the detail file, every slot's fields, the final orders and the equity curve.
#include "engine/output_files.h"
#include "engine/stop_slot.h"
#include "platform/runtime/runtime_error.h"
#include "results/detail_records.h"
#include "simulation_fixture.h"
#include "strategy/run_parameter_rules.h"

#include "random_seeds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <numeric>
#include <random>
#include <string>

namespace kv {
namespace {

constexpr int Days = 200;

// wavering: the money market moves a little up and down every day, so that a slot's peak
// price and the stops on it change from day to day.
std::vector<Single> Prices(std::mt19937& rng, bool moneyMarket, bool wavering) {
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<Single> p(static_cast<std::size_t>(Days) + 1, -1.0f);
    const int start = !moneyMarket && u(rng) < 0.2 ? 1 + static_cast<int>(u(rng) * 30) : 1;
    double level = moneyMarket ? 1.0 : 5 + 20 * u(rng);
    for (int d = start; d <= Days; ++d) {
        if (moneyMarket) {
            // Mostly a slow rise, now and then a dip that the stops see.
            const double x = u(rng);
            level *= wavering ? 1 + (x - 0.45) * 0.004 : x < 0.1 ? 0.995 : 1.0003;
        } else {
            level = std::max(0.5, level * (1 + (u(rng) - 0.48) * 0.05));
        }
        p[static_cast<std::size_t>(d)] = static_cast<Single>(std::round(level * 1000) / 1000);
    }
    return p;
}

struct Outcome {
    int error = 0;
    std::vector<std::string> grid;
    std::string detail;
    std::vector<std::vector<std::uint32_t>> slots;
    std::vector<Integer> sellOrder, buyOrder;
    std::vector<Single> equity;
};

template <class T> std::vector<std::uint32_t> BitsOf(const std::vector<T>& a) {
    std::vector<std::uint32_t> bits(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) std::memcpy(&bits[i], &a[i], sizeof(T));
    return bits;
}

// Every strategy the fixture can rank, the pairwise strength (Tallisent) among them.
constexpr Integer EveryStrategy[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12};

// What a case ticks beyond its draws: nothing more, the Dravenhold option, or (every option)
// each option that runs per slot per day by a draw of its own, a signal file that turns the
// market, and a detail file only now and then (without it no trade reads its equity).
// The last two run under the strategy the seed names.
enum class Ticks { Drawn, Dravenhold, EveryOption };

Outcome RunCase(unsigned seed, bool everySlot, Ticks ticks = Ticks::Drawn) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const int funds = 2 + static_cast<int>(u(rng) * 6);
    test::SimulationFixture f;
    f.LoadDrawn(funds, Days, [&](bool moneyMarket) {
        return Prices(rng, moneyMarket, ticks == Ticks::EveryOption);
    });
    static const Integer strategies[] = {0, 4, 4, 1, 3, 5, 6, 7, 12};
    f.params.StrategyIndex = strategies[static_cast<int>(u(rng) * 9)];
    const int most = static_cast<int>(FindRunParameterRule("txtMany")->range.highest);
    const double size = u(rng);
    f.params.NumHoldingSlots =
        static_cast<Integer>(size < 0.15 ? most : funds + 1 + static_cast<int>(size * 3 * funds));
    static const Single fractions[] = {0.25f, 0.5f, 1.0f};
    f.params.TopHoldFraction = fractions[static_cast<int>(u(rng) * 3)];
    f.params.ExcludeMoneyMarket = u(rng) < 0.2 ? 1 : 0;
    f.params.BuyPeriodMin = f.params.SellPeriodMin = 5;
    f.params.BuyPeriodMax = f.params.SellPeriodMax = 15;
    f.params.BuyPeriodStep = f.params.SellPeriodStep = 10;
    f.params.StartDay = 40;
    f.params.UserMinHold = static_cast<Integer>(u(rng) * 10);
    f.params.MoneyMarketMinHold = static_cast<Integer>(u(rng) * 10);
    f.params.DelayDays = u(rng) < 0.3 ? 1 : 0;
    f.params.MarketRisk = u(rng) < 0.3 ? 30 : 0;
    f.params.BalanceFunds = f.params.MarketRisk == 0 && u(rng) < 0.2 ? 1 : 0;
    f.params.StrfMinHoldDays = 20;
    f.params.StrfLossPct = 0.5f;
    if (u(rng) < 0.3) f.frmTab.chkUseDravenhold.SetValue(1);
    if (u(rng) < 0.3) {
        f.frmTab.chkStopLoss[SlotIndexOf(StopSlot::TrailingStop)].SetValue(1);
        f.params.StopDays[SlotIndexOf(StopSlot::TrailingStop)] = {1, 9999, 0, 0};
        f.params.TrailingLossPct = 1;
    }
    if (u(rng) < 0.2) {
        f.frmTab.chkStopLoss[SlotIndexOf(StopSlot::MinRorSellStop)].SetValue(1);
        f.params.StopDays[SlotIndexOf(StopSlot::MinRorSellStop)] = {1, 9999, 0, 0};
        f.params.RorSellDays = 10;
        f.params.RorSellAnnPct = 5;
    }
    if (u(rng) < 0.2) {
        f.frmTab.chkStopLoss[SlotIndexOf(StopSlot::BossStop)].SetValue(1);
        f.params.StopDays[SlotIndexOf(StopSlot::BossStop)] = {1, 9999, 0, 0};
        f.frmTab.txtAmaPeriod[0].SetText("0");
    }
    if (u(rng) < 0.2) {
        f.frmTab.chkCorr.SetValue(1);
        f.frmTab.txtCorrPeriod.SetText("10");
        f.frmTab.txtMaxCorr.SetText("0.5");
    }
    bool turns = u(rng) < 0.3;
    f.params.MakeDetailFile = 1;
    if (ticks != Ticks::Drawn) {
        f.frmTab.chkUseDravenhold.SetValue(1);
        f.params.StrategyIndex = EveryStrategy[seed % std::size(EveryStrategy)];
    }
    if (ticks == Ticks::EveryOption) {
        f.frmTab.chkUseDravenhold.SetValue(u(rng) < 0.5 ? 1 : 0);
        f.params.MarketRisk = u(rng) < 0.5 ? 30 : 0;
        f.params.BalanceFunds = f.params.MarketRisk == 0 && u(rng) < 0.5 ? 1 : 0;
        const auto tick = [&](StopSlot stop) {
            const bool on = u(rng) < 0.5;
            f.frmTab.chkStopLoss[SlotIndexOf(stop)].SetValue(on ? 1 : 0);
            f.params.StopDays[SlotIndexOf(stop)] = {1, 9999, 0, 0};
        };
        tick(StopSlot::TrailingStop);
        // At 0 any dip below a slot's peak sells it: a peak not kept shows.
        f.params.TrailingLossPct = u(rng) < 0.5 ? 0 : 1;
        tick(StopSlot::MinRorSellStop);
        f.params.RorSellDays = 10;
        f.params.RorSellAnnPct = 5;
        tick(StopSlot::BossStop);
        f.frmTab.txtAmaPeriod[0].SetText("0");
        f.frmTab.chkCorr.SetValue(u(rng) < 0.5 ? 1 : 0);
        f.frmTab.txtCorrPeriod.SetText("10");
        f.frmTab.txtMaxCorr.SetText("0.5");
        turns = u(rng) < 0.6;
        f.frmTab.chkUseSigFile.SetValue(turns ? 1 : 0);
        f.params.MakeDetailFile = u(rng) < 0.5 ? 1 : 0;
    }
    f.Prepare();
    f.pairwise.Size(f.md.NumLoadedFunds);
    if (turns) {
        for (int d = 1; d <= Days; ++d)
            f.signals.SignalTable[static_cast<std::size_t>(d)] = (d / 23) % 3 == 2 ? 'S' : 'B';
    }
    f.rankingContext->SortEveryRanking = everySlot;
    const std::filesystem::path detail =
        std::filesystem::temp_directory_path() /
        ("kv_alike_slots_" + std::to_string(::getpid()) + (everySlot ? "_every" : "") + ".det");
    OpenOutputFile(f.files.Detail, detail);
    FillDetailSeparators(f.records.Trade, f.records.Fund);

    Outcome o;
    try {
        f.Run();
    } catch (const RuntimeError& e) {
        o.error = e.Number();
    }
    f.files.Detail.close();
    std::ifstream in(detail, std::ios::binary);
    o.detail.assign(std::istreambuf_iterator<char>(in), {});
    in.close();
    std::filesystem::remove(detail);
    const Grid& g = f.frmTab.grdSummary;
    for (int r = 0; r < g.Rows(); ++r)
        for (int c = 0; c < g.Cols(); ++c) o.grid.push_back(g.TextMatrix(r, c));
    const SimulationState& st = f.sim;
    o.slots = {BitsOf(st.Holdings),       BitsOf(st.SlotRefill),   BitsOf(st.BuyDay),
               BitsOf(st.HoldStartDay),   BitsOf(st.BuyPriceDay),  BitsOf(st.SlotValue),
               BitsOf(st.SlotPeakPrice),  BitsOf(st.TradeDay),     BitsOf(st.SaleValue),
               BitsOf(st.CashAddedShare), BitsOf(st.CashAddedDay), BitsOf(st.FundHeld)};
    o.sellOrder = f.ranking.SellRankOrder;
    o.buyOrder = f.ranking.BuyRankOrder;
    o.equity = f.sim.EquityCurve;
    return o;
}

void ExpectAlike(const Outcome& alike, const Outcome& every, unsigned seed) {
    EXPECT_EQ(alike.error, every.error) << "seed " << seed;
    EXPECT_EQ(alike.grid, every.grid) << "seed " << seed;
    EXPECT_TRUE(alike.detail == every.detail) << "seed " << seed << ": " << alike.detail.size()
                                              << " detail bytes, not " << every.detail.size();
    EXPECT_EQ(alike.slots, every.slots) << "seed " << seed;
    EXPECT_EQ(alike.sellOrder, every.sellOrder) << "seed " << seed;
    EXPECT_EQ(alike.buyOrder, every.buyOrder) << "seed " << seed;
    EXPECT_EQ(BitsOf(alike.equity), BitsOf(every.equity)) << "seed " << seed;
}

void ExpectRunsOfEverySlotsDay(const std::vector<unsigned>& seeds, Ticks ticks) {
    int rows = 0;
    for (unsigned seed : seeds) {
        const Outcome every = RunCase(seed, true, ticks);
        const Outcome alike = RunCase(seed, false, ticks);
        ExpectAlike(alike, every, seed);
        if (::testing::Test::HasFailure()) return;
        if (every.error == 0) rows += static_cast<int>(every.grid.size());
    }
    EXPECT_GT(rows, 0);
}

// Seeds 1..last, or under the sanitizers (no long runs) the few most telling; KV_SEED runs
// its own.
std::vector<unsigned> CaseSeeds(unsigned last, std::initializer_list<unsigned> few) {
    if (std::getenv("KV_SEED") || !test::LongRuns()) return test::RandomSeedsFrom(few);
    std::vector<unsigned> seeds(last);
    std::iota(seeds.begin(), seeds.end(), 1u);
    return seeds;
}

TEST(AlikeSlotsRun, MoreFundsHeldThanTheMarketFillsGiveTheRunsOfEverySlotsDay) {
    // Under the sanitizers: Tallisent, the most funds held, the rank product and the slope.
    ExpectRunsOfEverySlotsDay(CaseSeeds(24, {1, 6, 10, 16}), Ticks::Drawn);
}

// The Dravenhold rotation places each slot among the holdings whose minimum hold is over;
// slots alike stand one place apart, and only the last of them can rotate.
TEST(AlikeSlotsRun, DravenholdUnderEveryStrategyGivesTheRunsOfEverySlotsDay) {
    // Under the sanitizers: Tallisent, the rank product, the Sharpe ratio and the slope.
    ExpectRunsOfEverySlotsDay(CaseSeeds(22, {4, 6, 10, 12}), Ticks::Dravenhold);
}

// Slots that differ only in their amounts (market-risk moves split the cash with roundings
// of their own) share a day without a trade; a trade sums the equity over every slot only
// for its record and for balancing; the correlation limit lists the held funds once.
TEST(AlikeSlotsRun, EveryOptionPerSlotPerDayGivesTheRunsOfEverySlotsDay) {
    ExpectRunsOfEverySlotsDay(CaseSeeds(22, {2, 5, 9, 12}), Ticks::EveryOption);
}

} // namespace
} // namespace kv
