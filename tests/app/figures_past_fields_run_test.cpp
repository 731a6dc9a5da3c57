// A run whose figures pass their record fields: 999 funds held on a small market whose market
// signal turns every two trading days, Market Risk 50. The money market trades more than
// 99,999 times in the test case and the switches per year pass 9999: the detail file's fund
// record, the summary record, its grid row and the summary sort read the most their fields
// hold, never a number cut from the figure's digits.
#include "../../bench/bench_program.h"

#include "engine/sim_prices.h"
#include "platform/runtime/date_serial.h"
#include "platform/runtime/number_text.h"
#include "results/cancel_box.h"
#include "results/detail_grid.h"
#include "results/detail_records.h"
#include "results/detail_report.h"
#include "results/summary_record.h"
#include "results/summary_report.h"
#include "results/summary_sort.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace kv {
namespace {

constexpr int FundsHeld = 999;
constexpr int FirstDay = 2;
constexpr int TurnDays = 2;

const bench::GeneratedFolder& SmallMarket() {
    static const auto folder = [] {
        DemoDataOptions options;
        options.fundCount = 4;
        options.dayCount = 280;
        options.seed = 8585;
        auto f = std::make_unique<bench::GeneratedFolder>("small-market", options);
        bench::WriteEveryFundFamily(f->Path());
        return f;
    }();
    return *folder;
}

// A market signal turning every two trading days from the first day of the run: "S" first.
void WriteTurningSignal(const std::string& path, const MarketData& market) {
    std::ofstream out(path, std::ios::binary);
    out << "\"314turns\"\r\nB,09/01/1988\r\n";
    char letter = 'S';
    for (int d = FirstDay + TurnDays; d <= market.NumDays; d += TurnDays) {
        out << letter << ',' << FormatDate(DayDate(market, d), "mm/dd/yyyy") << "\r\n";
        letter = letter == 'S' ? 'B' : 'S';
    }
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

TEST(FiguresPastTheirFields, ManyMoneyMarketTradesReadAsTheMostTheirFieldsHold) {
    bench::BenchProgram p(SmallMarket().Path());
    ASSERT_TRUE(p.Start());
    p.SelectEveryFund();
    p.SetRankRank({1, 1, 1}, {1, 1, 1}, FundsHeld, FirstDay);
    FrmTab& t = p.frmTab;
    p.ui.QueueSaveFile(FileDialogResult::Chosen(p.File("RUN.DET")));
    t.chkPrintDetail.SetValue(1);
    t.txtPrintdetail.SetText(p.File("RUN.DET"));
    const std::string signal = p.File("TURNS.SIG");
    WriteTurningSignal(signal, p.market);
    p.ui.QueueOpenFile(FileDialogResult::Chosen(signal));
    t.chkUseSigFile.SetValue(1);
    t.txtSigfile.SetText(signal);
    t.txtMarketRisk.SetText("50");
    p.Execute();
    ASSERT_EQ(p.ui.MessageTexts(), std::vector<std::string>{});

    // The trade lines counted per fund, against the fund records' TradeCount fields.
    const std::string detail = FileBytes(p.File("RUN.DET"));
    const auto bytes = [&detail](std::size_t at) {
        return std::span(reinterpret_cast<const std::uint8_t*>(detail.data()) + at, 94);
    };
    std::map<std::string, long> trades;
    std::map<std::string, DetailFundRecord> funds;
    long allTrades = 0;
    for (std::size_t at = 0; at + 94 <= detail.size(); at += 94) {
        if (detail[at] == '1') {
            const auto r = DetailTradeRecord::Layout().Decode(bytes(at));
            if (r.IsNextBuyNotice()) continue;
            ++trades[Trimmed(r.FundSymbol)];
            ++allTrades;
        } else {
            const auto r = DetailFundRecord::Layout().Decode(bytes(at));
            funds[Trimmed(r.FundSymbol)] = r;
        }
    }
    const std::string mm = DemoMoneyMarket;
    // About 138,000 money-market trades in the one test case: past the five characters.
    ASSERT_GT(trades[mm], 99999);
    EXPECT_EQ(funds[mm].TradeCount, "99999");
    EXPECT_NE(DetailFundLine(funds[mm]).find(" 99999 "), std::string::npos)
        << DetailFundLine(funds[mm]);
    for (const auto& [symbol, count] : trades) {
        if (count <= 99999) {
            EXPECT_EQ(Val(funds[symbol].TradeCount), count) << symbol;
        }
    }

    const std::string sum = FileBytes(p.File("RUN.SUM"));
    const std::vector<SummaryRecord> records =
        ReadSummaryRecords({reinterpret_cast<const std::uint8_t*>(sum.data()), sum.size()});
    ASSERT_EQ(records.size(), 1u);
    const SummaryRecord& r = records.front();
    // Every trade here is a switch in or out of the market: far past 9999 a year.
    const double years =
        (DayDate(p.market, p.market.NumDays) - DayDate(p.market, FirstDay)) / 365.0;
    ASSERT_GT(allTrades / years, 10000);
    EXPECT_EQ(r.SwitchesPerYear, "9999");
    EXPECT_EQ(SummarySortKey(r.SwitchesPerYear, 3), 9999);
    EXPECT_NE(SummaryReportLine(r).find(" 9999 "), std::string::npos) << SummaryReportLine(r);
    // The grid's row is the file's record.
    const Grid& g = t.grdSummary;
    const auto fields = r.Fields();
    for (int k = 0; k < static_cast<int>(fields.size()); ++k)
        EXPECT_EQ(g.TextMatrix(g.Rows() - 1, k), fields[std::size_t(k)]) << k;

    // The detail grid shows the money market's count as the file holds it.
    FrmCancel cancelBox{p.run};
    DetailLoadContext load{t, p.form, p.run, cancelBox, p.ui};
    LoadDetailFile(load);
    ASSERT_EQ(p.ui.MessageTexts(), std::vector<std::string>{});
    const Grid& d = t.grdDetail;
    int shown = 0;
    for (int row = 2; row < d.Rows(); ++row)
        if (Trimmed(d.TextMatrix(row, 14)) == mm) {
            EXPECT_EQ(d.TextMatrix(row, 15), "99999");
            ++shown;
        }
    EXPECT_EQ(shown, 1);
}

} // namespace
} // namespace kv
