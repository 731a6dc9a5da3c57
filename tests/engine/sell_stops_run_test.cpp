// Whole test cases with one stop ticked at a time: the stop's sale day and letter, worked
// out by hand from designed prices and tables.
#include "engine/output_files.h"
#include "engine/stop_slot.h"
#include "platform/runtime/date_serial.h"
#include "platform/runtime/runtime_error.h"
#include "results/detail_records.h"
#include "simulation_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

namespace kv {
namespace {

using test::Growing;
using test::SimulationFixture;

constexpr int Days = 120;

// AAA rises 1 % a day up to its peak on day 60, then falls 1 % a day; BBB creeps up, CCC
// creeps down, the money market grows slowly. Bought on day 10 (AAA leads every 5-day
// ranking), AAA leads the buy side until day 62: on day 63 its 5-day gain,
// 1.01^2 x 0.99^3 = 0.9898, falls below BBB's 1.0002^5, so from then on a stop's sale
// stands (before, the confirming pick would buy AAA again and drop it).
std::vector<Single> PeakThenFall(double start) {
    std::vector<Single> p(Days + 1, 0.0f);
    for (int d = 1; d <= Days; ++d) {
        const double up = std::pow(1.01, std::min(d, 60) - 1);
        p[static_cast<std::size_t>(d)] =
            static_cast<Single>(start * up * std::pow(0.99, std::max(d - 60, 0)));
    }
    return p;
}

struct Sale {
    std::string symbol;
    char reason;
    std::string sellDate;
};

struct StopRun {
    SimulationFixture f;
    std::filesystem::path detail;

    explicit StopRun(double scale = 1.0) {
        f.Load({"AAA", "BBB", "CCC", "MMF"},
               {PeakThenFall(10 * scale), Growing(Days, 9 * scale, 1.0002),
                Growing(Days, 9 * scale, 0.999), Growing(Days, scale, 1.0001)},
               Days);
        f.params.TopHoldFraction = 1.0f; // every fund inside the Top % group: no ranking switch
        for (int s : SellStopSlots)
            f.params.StopDays[static_cast<std::size_t>(s)] = {1, 9999, 0, 0};
        f.params.MakeDetailFile = 1;
        f.Prepare();
        detail = std::filesystem::temp_directory_path() /
                 ("kv_stop_run_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".det");
        OpenOutputFile(f.files.Detail, detail);
        FillDetailSeparators(f.records.Trade, f.records.Fund);
    }
    ~StopRun() { std::filesystem::remove(detail); }

    IndicatorTable& Sized(IndicatorTable& table) {
        table.Size(f.md.NumLoadedFunds, Days);
        return table;
    }
    Single Price(int fund, int d) const {
        return f.md.PriceTable[static_cast<std::size_t>(fund)].Price[static_cast<std::size_t>(d)];
    }
    void Tick(StopSlot slot) { f.frmTab.chkStopLoss[SlotIndexOf(slot)].SetValue(1); }

    // Runs the test case and reads its trade records back.
    std::vector<Sale> Run() {
        try {
            EXPECT_EQ(f.Run(), TestCaseLoopEnd::Completed);
        } catch (const RuntimeError& e) {
            ADD_FAILURE() << "run-time error " << e.Number() << " " << e.Description();
        }
        f.files.Detail.close();
        std::ifstream in(detail, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::vector<Sale> sales;
        for (std::size_t at = 0; at + 94 <= bytes.size(); at += 94) {
            if (bytes[at] != '1') continue;
            std::vector<std::string> fields;
            std::stringstream record(bytes.substr(at, 94));
            for (std::string field; std::getline(record, field, '\t');) fields.push_back(field);
            sales.push_back({fields[9], fields[10].empty() ? ' ' : fields[10][0], fields[6]});
        }
        return sales;
    }
    std::string Date(int d) const {
        return FormatDate(f.md.DateTable[static_cast<std::size_t>(d)], "mm/dd/yy");
    }
};

struct StopRunCase {
    const char* name;
    StopSlot slot;
    char letter;
    int saleDay;
    std::function<void(StopRun&)> design;
};

const std::vector<StopRunCase>& Cases() {
    static const std::vector<StopRunCase> cases = {
        // The SAR reaches the price on day 70.
        {"parabolic", StopSlot::ParabolicStop, 'P', 70,
         [](StopRun& r) {
             IndicatorTable& sar = r.Sized(r.f.tables.StopSarTable);
             for (int d = 70; d <= Days; ++d) sar(1, d) = r.Price(1, d);
         }},
        // The EMA reaches the price on day 75.
        {"EMA", StopSlot::EmaStop, 'E', 75,
         [](StopRun& r) {
             IndicatorTable& ema = r.Sized(r.f.tables.StopEmaTable);
             for (int d = 75; d <= Days; ++d) ema(1, d) = r.Price(1, d);
         }},
        // A band of 0.5 under the peak 10 x 1.01^59 = 17.99: level / peak = 0.9722, crossed
        // by 0.99^3 = 0.9703 on day 63 (0.99^2 = 0.9801 on day 62 is not).
        {"Kase Dev", StopSlot::KaseDevStop, 'K', 63,
         [](StopRun& r) {
             IndicatorTable& band = r.Sized(r.f.tables.KaseBandTable);
             for (int d = 0; d <= Days; ++d) band(1, d) = 0.5f;
         }},
        // Loss 3 %: level 0.97; 0.99^3 = 0.9703 on day 63 is above it, 0.99^4 = 0.9606 on
        // day 64 below.
        {"trailing", StopSlot::TrailingStop, 'L', 64,
         [](StopRun& r) { r.f.params.TrailingLossPct = 3; }},
        // 1 - 4 x 0.5 / 0.25 / 100 = 0.92: 0.99^8 = 0.9227 on day 68, 0.99^9 = 0.9135 on day 69.
        {"dynamic", StopSlot::DynamicStop, 'D', 69,
         [](StopRun& r) {
             r.f.params.DynamicNominalPct = 4.0f;
             // As a buy filter it asks for a price 5 + 1 days back, there from day 7 on.
             r.f.frmTab.txtDynPeriod[0].SetText("5");
             IndicatorTable& vol = r.Sized(r.f.tables.DynamicVolTable);
             for (int d = 0; d <= Days; ++d) vol(1, d) = 0.5f;
             SizeDayArray(r.f.tables.DynamicMeanVol, Days);
             std::fill(r.f.tables.DynamicMeanVol.begin(), r.f.tables.DynamicMeanVol.end(), 0.25f);
         }},
        // 5 days at 252 % a year need 1.05; rising, the ratio is 1.01^5 = 1.051. It falls
        // short from day 61 (1.0302), but AAA still leads the buy side on days 61 and 62,
        // so the confirming pick drops the switch; on day 63 it stands. (The window starts
        // on day 2 of the holding, so the stop is no buy filter: as one, AAA would fail it
        // in the confirming pick on day 61.)
        {"min ROR", StopSlot::MinRorSellStop, 'S', 63,
         [](StopRun& r) {
             r.f.params.RorSellDays = 5;
             r.f.params.RorSellAnnPct = 252.0f;
             r.f.params.StopDays[SlotIndexOf(StopSlot::MinRorSellStop)] = {2, 9999, 0, 0};
         }},
        // The RSI drops from 60 to 40 under the trigger of 50 on day 72. As a buy filter the
        // stop wants an RSI above 50: the other funds keep 60.
        {"RSI", StopSlot::RsiStop, 'R', 72,
         [](StopRun& r) {
             r.f.frmTab.txtRSITrigger[0].SetText("50");
             IndicatorTable& rsi = r.Sized(r.f.tables.StopRsiTable);
             for (int d = 0; d <= Days; ++d) {
                 for (int fund = 1; fund <= 4; ++fund)
                     rsi(fund, d) = fund == 1 && d >= 72 ? 40.0f : 60.0f;
             }
         }},
        // The short EMA meets the long one on day 66 (no sale) and falls below on day 67.
        // As a buy filter the stop wants the short EMA above: the other funds keep it so.
        {"EMA crossover", StopSlot::EmaCrossoverStop, 'X', 67,
         [](StopRun& r) {
             IndicatorTable& shortEma = r.Sized(r.f.tables.CrossShortEmaTable);
             IndicatorTable& longEma = r.Sized(r.f.tables.CrossLongEmaTable);
             for (int d = 0; d <= Days; ++d) {
                 for (int fund = 1; fund <= 4; ++fund) {
                     shortEma(fund, d) = fund > 1 || d < 66 ? 10.0f : (d == 66 ? 9.0f : 8.0f);
                     longEma(fund, d) = 9.0f;
                 }
             }
         }},
        // The size-3 line reaches the price on day 68.
        {"trendline", StopSlot::TrendlineStop, 'T', 68,
         [](StopRun& r) {
             r.f.frmTab.txtTLSize[0].SetText("3");
             r.f.trendlines.TrendlineTable.Size(r.f.md.NumLoadedFunds, 3, Days);
             for (int d = 68; d <= Days; ++d)
                 r.f.trendlines.TrendlineTable.Cell(1, 3, d) = r.Price(1, d);
         }},
    };
    return cases;
}

TEST(SellStopsRun, EachStopSellsOnTheDayWorkedOutByHand) {
    for (const StopRunCase& c : Cases()) {
        StopRun r;
        c.design(r);
        r.Tick(c.slot);
        const std::vector<Sale> sales = r.Run();
        ASSERT_EQ(sales.size(), 2u) << c.name;
        // The stop's sale, then the last day's close of the fund bought in its place.
        EXPECT_EQ(sales[0].symbol, "AAA  ") << c.name;
        EXPECT_EQ(sales[0].reason, c.letter) << c.name;
        EXPECT_EQ(sales[0].sellDate, r.Date(c.saleDay)) << c.name;
        EXPECT_EQ(sales[1].symbol, "BBB  ") << c.name;
    }
}

TEST(SellStopsRun, WithoutTheBoxTheSameDesignNeverSells) {
    for (const StopRunCase& c : Cases()) {
        StopRun r;
        c.design(r);
        const std::vector<Sale> sales = r.Run();
        ASSERT_EQ(sales.size(), 1u) << c.name; // the last day's close only
        EXPECT_EQ(sales[0].symbol, "AAA  ") << c.name;
    }
}

// Prices below 1 with the log trendline table: its empty cells must not read as a line at
// e^0 = 1, which lies above every price and would sell from the first day the confirming
// pick lets it (day 63). The line e^ln(1.01 x price) reaches the price on day 71. The
// window starts on day 2 of the holding, so the stop is no buy filter here.
TEST(SellStopsRun, LogTrendlineSellsOnItsLineAndNotOnEmptyCells) {
    StopRun r(0.05);
    r.f.params.StopDays[SlotIndexOf(StopSlot::TrendlineStop)] = {2, 9999, 0, 0};
    r.f.useLogTrendline = -1;
    r.f.frmTab.txtTLSize[0].SetText("3");
    r.f.trendlines.LogTrendlineTable.Size(r.f.md.NumLoadedFunds, 3, Days);
    for (int d = 71; d <= Days; ++d) {
        r.f.trendlines.LogTrendlineTable.Cell(1, 3, d) =
            static_cast<Single>(std::log(1.01 * r.Price(1, d)));
    }
    r.Tick(StopSlot::TrendlineStop);
    const std::vector<Sale> sales = r.Run();
    ASSERT_EQ(sales.size(), 2u);
    EXPECT_EQ(sales[0].reason, 'T');
    EXPECT_EQ(sales[0].sellDate, r.Date(71));
}

// AAA rises 1 % a day throughout; BBB is flat until day 50 and then rises 3 % a day. With
// a buy period of 5 the lead of BBB over AAA, (s - h) / 5 x 25200, is 49.8 on day 52
// (1.0609 against 1.0510) and 210.2 on day 53 (1.0927): a value of 100 sells on day 53.
TEST(SellStopsRun, BossSwitchesToTheClearlyBetterFund) {
    StopRun r;
    r.f.md.PriceTable[1].Price = Growing(Days, 10, 1.01);
    r.f.md.PriceTable[2].Price = Growing(Days, 10, 1.03, 50);
    for (auto* p : {&r.f.md.PriceTable[1].Price, &r.f.md.PriceTable[2].Price})
        p->resize(static_cast<std::size_t>(MaxPriceDays) + 1, 0.0f);
    r.Sized(r.f.tables.BuySarTable); // the parabolic buy filter passes every fund
    r.Tick(StopSlot::ParabolicBuyFilter);
    r.Tick(StopSlot::BossStop);
    r.f.frmTab.txtAmaPeriod[0].SetText("100");
    const std::vector<Sale> sales = r.Run();
    ASSERT_EQ(sales.size(), 2u);
    EXPECT_EQ(sales[0].symbol, "AAA  ");
    EXPECT_EQ(sales[0].reason, 'B');
    EXPECT_EQ(sales[0].sellDate, r.Date(53));
    EXPECT_EQ(sales[1].symbol, "BBB  ");
}

} // namespace
} // namespace kv
