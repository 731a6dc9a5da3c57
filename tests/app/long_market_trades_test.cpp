// A long market traded by many funds held, with periods of a few days, Top % 1 and minimum
// holds of one day, trades past 32767 times in one test case: Execute ends with its row and
// files, whose counts and shares agree with the detail file's trade lines, under several
// strategies; and an optimizer run over that market ends at its last generation with every
// accepted individual's switches per year counting past 32767 switches.
#include "../../bench/bench_program.h"

#include "app/program_optimizer_windows.h"
#include "app/shaped_markets.h"
#include "engine/engine_state.h"
#include "engine/sim_prices.h"
#include "optimizer/run/optimizer_state.h"
#include "optimizer/run/program_optimizer.h"
#include "optimizer/run/tiny_run_options.h"
#include "optimizer/run/vuderav_ari.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/frm_opt4.h"
#include "platform/runtime/number_text.h"
#include "random_seeds.h"
#include "results/summary_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace kv {
namespace {

namespace fs = std::filesystem;

constexpr long Past16Bits = 32767;
constexpr int FundsHeld = 32;
constexpr int FirstDay = 60;

// Forty funds over 3,600 days, each a random walk around a steady rise: their ranks change
// from day to day, so most funds held are sold every day or two, and whatever is held gains.
const bench::GeneratedFolder& LongMarket() {
    static const auto folder = [] {
        DemoDataOptions options;
        options.fundCount = 40;
        options.dayCount = 3600;
        options.seed = 7331;
        auto f = std::make_unique<bench::GeneratedFolder>("long-market", options);
        const auto files = test::shaped::FundFiles(f->Path());
        // Every fund priced on every day of the market, from its first.
        std::vector<std::string> dates;
        for (const fs::path& file : files)
            if (auto d = test::shaped::Dates(file); d.size() > dates.size()) dates = d;
        std::mt19937 random(20261218u);
        std::normal_distribution<double> step(0.0, 0.005);
        for (std::size_t n = 0; n < files.size(); ++n) {
            std::vector<double> prices(dates.size());
            double log = std::log(10.0 + static_cast<double>(n));
            for (double& p : prices) p = std::exp(log += 0.0008 + step(random));
            test::shaped::Write(files[n], dates, [&](int k) { return prices[std::size_t(k)]; });
        }
        bench::WriteEveryFundFamily(f->Path());
        return f;
    }();
    return *folder;
}

// A strategy of the size test with its buy and sell periods.
struct ShortPeriods {
    int strategy;
    int buy;
    int sell;
};

std::ostream& operator<<(std::ostream& out, const ShortPeriods& c) {
    return out << "strategy " << c.strategy << ", periods " << c.buy << "/" << c.sell;
}

// The strategy screen of the report: every fund, 32 held, Top % 1, minimum holds of one day,
// from day 60 to the last, with summary and detail files.
void SetManyTrades(bench::BenchProgram& p, const ShortPeriods& c) {
    p.SetRankRank({c.buy, c.buy, 1}, {c.sell, c.sell, 1}, FundsHeld, FirstDay);
    FrmTab& t = p.frmTab;
    t.cboStrategy.SetListIndex(c.strategy);
    t.txtTopholdpcent.SetText("1");
    t.txtUMinHold.SetText("1");
    t.txtMmktminhold.SetText("1");
    p.ui.QueueSaveFile(FileDialogResult::Chosen(p.File("RUN.DET")));
    t.chkPrintDetail.SetValue(1);
    t.txtPrintdetail.SetText(p.File("RUN.DET"));
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// What the detail file's records of one run say, read at their fixed columns.
struct DetailCounts {
    long trades = 0;     ///< trade lines (tag "1" with a test case)
    long winners = 0;    ///< of these, gains not below 0
    double sumGain = 0;  ///< their gains, as written
    long fundTrades = 0; ///< the fund records' trade counts, summed
};

DetailCounts ReadDetail(const std::string& bytes) {
    constexpr std::size_t RecordSize = 94;
    DetailCounts c;
    for (std::size_t at = 0; at + RecordSize <= bytes.size(); at += RecordSize) {
        const std::string r = bytes.substr(at, RecordSize);
        if (r[0] == '1' && !Trimmed(r.substr(2, 3)).empty()) {
            const std::string gain = Trimmed(r.substr(55, 8));
            ++c.trades;
            if (gain[0] != '-') ++c.winners;
            c.sumGain += Val(gain);
        } else if (r[0] == '2') {
            c.fundTrades += std::stol(r.substr(9, 5));
        }
    }
    return c;
}

class LongMarketTrades : public ::testing::TestWithParam<ShortPeriods> {};

TEST_P(LongMarketTrades, ExecuteEndsWithItsRowAndCountsPast16Bits) {
    const ShortPeriods c = GetParam();
    // The sanitizer runs keep the report's own strategy: every run here is past 32767 trades.
    if (!test::LongRuns() && c.strategy != 0) GTEST_SKIP() << "KV_LONG_RUNS=0";
    bench::BenchProgram p(LongMarket().Path());
    ASSERT_TRUE(p.Start());
    p.SelectEveryFund();
    SetManyTrades(p, c);
    p.Execute();

    EXPECT_EQ(p.ui.MessageTexts(), std::vector<std::string>{});
    const std::string sum = FileBytes(p.File("RUN.SUM"));
    const std::vector<SummaryRecord> records =
        ReadSummaryRecords({reinterpret_cast<const std::uint8_t*>(sum.data()), sum.size()});
    ASSERT_EQ(records.size(), 1u);
    const SummaryRecord& r = records.front();
    // The grid's last row is the file's record; the row above it belongs to the headings.
    const Grid& g = p.frmTab.grdSummary;
    const auto fields = r.Fields();
    ASSERT_GE(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(g.Rows() - 2, 0), "");
    for (int k = 0; k < static_cast<int>(fields.size()); ++k)
        EXPECT_EQ(g.TextMatrix(g.Rows() - 1, k), fields[std::size_t(k)]) << k;

    const DetailCounts d = ReadDetail(FileBytes(p.File("RUN.DET")));
    EXPECT_GT(d.trades, Past16Bits);
    EXPECT_EQ(d.fundTrades, d.trades);
    const double winnersPct = 100.0 * static_cast<double>(d.winners) / d.trades;
    EXPECT_NEAR(Val(r.WinnersPct), winnersPct, 0.051) << r.WinnersPct;
    // Each gain is written to 0.001: its average keeps that.
    EXPECT_NEAR(Val(r.AvgGainPerBuyPct), d.sumGain / d.trades, 0.002) << r.AvgGainPerBuyPct;
    // Every fund held is bought again every few days: far more than 32767 switches.
    const double years =
        (DayDate(p.market, p.market.NumDays) - DayDate(p.market, FirstDay)) / 365.0;
    EXPECT_GT(Val(r.SwitchesPerYear) * years, Past16Bits) << r.SwitchesPerYear;
}

INSTANTIATE_TEST_SUITE_P(Strategies, LongMarketTrades,
                         ::testing::Values(ShortPeriods{0, 1, 1}, ShortPeriods{5, 3, 1},
                                           ShortPeriods{6, 2, 2}, ShortPeriods{7, 3, 3},
                                           ShortPeriods{8, 2, 1}, ShortPeriods{11, 3, 3},
                                           ShortPeriods{9, 2, 2}));

// The optimizer's individuals hold 32 funds with periods of 1, Top % 1 and no short-term loss
// over the long in-sample range: each evaluation trades past 32767 times, and the run reaches
// its last generation with them listed.
TEST(LongMarketTrades, AnOptimizerRunListsIndividualsThatTradePast16Bits) {
    bench::BenchProgram p(LongMarket().Path());
    ASSERT_TRUE(p.Start());
    p.run.Threads = 1;
    const fs::path data = p.settings.DataDirectory;
    p.ui.PresetSetting("kelvdor6p", "startup", "directory", data.string());
    test::ProgramOptimizer<bench::BenchProgram> optimizer(p);
    OptionScreens& screens = optimizer.screens;
    const Integer inSampleEnd = static_cast<Integer>(p.market.NumDays - 60);
    SetTinyRun(screens, data / "FTDEF" / "EVERYFND.FAM", std::to_string(p.market.NumDays));
    FrmOpt& o1 = screens.frmOpt();
    o1.txtMMKT.SetText(DemoMoneyMarket);
    for (TextBox* b : {&o1.txtBuymin[0], &o1.txtBuyMax[0], &o1.txtSellMin[0], &o1.txtSellMax[0]})
        b->SetText("1");
    o1.txtbegdate2.SetText(std::to_string(FirstDay));
    o1.txtenddate2.SetText(std::to_string(inSampleEnd));
    o1.txtOSbegdate2.SetText(std::to_string(inSampleEnd));
    FrmOpt4& o4 = screens.frmOpt4();
    for (TextBox* b : {&o4.TxtNumFundsMin, &o4.txtNumFundsMax})
        b->SetText(std::to_string(FundsHeld));
    for (TextBox* b : {&o4.txttoppctmin, &o4.txttoppctmax}) b->SetText("1");
    for (TextBox* b : {&o4.txtUminholdmin, &o4.txtUminholdmax}) b->SetText("1");
    o4.txtShortLoss.SetText("0");
    FrmOpt3& o3 = screens.frmOpt3();
    // Under the sanitizers one generation of two: each of its evaluations is as long.
    const int generations = test::LongRuns() ? 2 : 1;
    for (TextBox* b : {&o3.txtFirstPop[1], &o3.txtPopSize[1]})
        b->SetText(test::LongRuns() ? "4" : "2");
    o3.txtMaxGens.SetText(std::to_string(generations));
    const std::string saved = p.File("saved.prn");
    p.ui.QueueSaveFile(FileDialogResult::Chosen(saved));
    o3.chkSaveStrat.SetValue(1);
    o3.txtSaveStrat.SetText(saved);
    p.form.cmdVexil.SetEnabled(true);
    // A run whose evaluations fail would try a whole generation's worth: stopped well before.
    p.ui.SetEventPumpHook([&p] {
        if (p.run.EvaluationCount <= 100) return;
        p.run.PauseRequest = "pause";
        p.run.PauseAnswer = "stop";
    });

    VuderavAri(optimizer.ctx);

    EXPECT_EQ(p.ui.MessageTexts(), std::vector<std::string>{});
    const OptimizerState& s = optimizer.parts.state;
    EXPECT_EQ(s.Generation, generations + 1);
    EXPECT_GT(s.frmResults.lstBest.ListCount(), 0);
    // Field 5 of a saved line: the individual's switches per year, every digit.
    const double years = (DayDate(p.market, inSampleEnd) - DayDate(p.market, FirstDay)) / 365.0;
    std::istringstream lines(FileBytes(saved));
    std::string line;
    std::getline(lines, line); // the heading
    int individuals = 0;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
        ASSERT_GT(fields.size(), 4u) << line;
        EXPECT_GT(Val(fields[4]) * years, Past16Bits) << line;
        ++individuals;
    }
    EXPECT_GT(individuals, 0);
}

} // namespace
} // namespace kv
