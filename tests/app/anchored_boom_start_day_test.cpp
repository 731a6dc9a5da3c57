// Most anchored momentum under BOOM takes a fund's gain from the day twice the period ranked
// and one more back: the earliest start date counts that day, so a start the screen refuses
// is named before the run, and the earliest one it allows runs every test case.
#include "../../bench/bench_program.h"

#include "engine/engine_state.h"
#include "marketdata/day_index.h"
#include "strategy/min_start_day.h"

#include <gtest/gtest.h>

#include <tuple>

namespace kv {
namespace {

const bench::GeneratedFolder& AnchoredMarket() {
    static const bench::GeneratedFolder folder("anchored-boom", [] {
        DemoDataOptions options;
        options.fundCount = 24;
        options.dayCount = 2000;
        options.firstYear = 2012;
        options.firstMonth = 1;
        options.seed = 777;
        return options;
    }());
    return folder;
}

struct AnchoredProgram : bench::BenchProgram {
    AnchoredProgram() : BenchProgram(AnchoredMarket().Path()) {
        EXPECT_TRUE(Start());
        FrmTab& t = frmTab;
        t.optSelect[1].SetValue(true);
        for (int i = 0; i < t.lstNames.ListCount(); ++i) {
            const std::string symbol = t.lstNames.List(i).substr(0, 5);
            t.lstNames.SetSelected(i, symbol == "AJAUX" || symbol == "BDMSX" || symbol == "BVRTX" ||
                                          symbol == "BWGVX");
            if (symbol == DemoMoneyMarket) t.lstIndex.SetListIndex(i);
        }
        t.cboStrategy.SetListIndex(MostAnchoredMomentumIndex);
        t.chkBuysel.SetValue(1);
        for (auto [min, max, step] : {std::tuple{&t.txtBuymin, &t.txtBuymax, &t.txtBuyDelta},
                                      std::tuple{&t.txtSelmin, &t.txtSelmax, &t.txtSelDelta}}) {
            min->SetText("40");
            max->SetText("48");
            step->SetText("8");
        }
        t.chkBO.SetValue(1);
        t.txtSMAPeriod.SetText("7");
        t.TxtDayend2.SetText(std::to_string(market.NumDays));
        StepDayIndex(market, t.txtDayend, t.TxtDayend2, 0);
        t.txtSummaryFile.SetText(File("RUN.SUM"));
    }

    // Execute from start day `day`: the messages it showed and the test cases it ran.
    std::pair<std::vector<std::string>, long> ExecuteFrom(int day) {
        frmTab.txtDayone2.SetText(std::to_string(day));
        StepDayIndex(market, frmTab.txtDayone, frmTab.txtDayone2, 0);
        const std::size_t before = ui.MessageTexts().size();
        long cases = 0;
        runs.Engine().Records.Summary.HasValues = false;
        Execute();
        const std::vector<std::string> all = ui.MessageTexts();
        for (int r = frmTab.grdSummary.FixedRows(); r < frmTab.grdSummary.Rows(); ++r)
            if (!frmTab.grdSummary.TextMatrix(r, 0).empty()) ++cases;
        return {{all.begin() + static_cast<std::ptrdiff_t>(before), all.end()}, cases};
    }
};

TEST(AnchoredBoomStartDay, TheDayTheBandReachesBackToCounts) {
    AnchoredProgram p;
    // The band of the 48-day period reaches back 2 x 48 + 1 = 97 days: day 98 is the first.
    ASSERT_EQ(RunMinimumStartDay(p.frmTab), 98);

    const auto [refused, none] = p.ExecuteFrom(97);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_NE(refused[0].find("The earliest start date is " + DayIndexDateText(p.market, 98)),
              std::string::npos)
        << refused[0];
    EXPECT_EQ(none, 0);

    const auto [said, cases] = p.ExecuteFrom(98);
    EXPECT_EQ(said, std::vector<std::string>{});
    EXPECT_EQ(cases, 2);
}

} // namespace
} // namespace kv
