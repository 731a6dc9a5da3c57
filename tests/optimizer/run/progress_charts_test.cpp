#include "optimizer/run/progress_charts.h"

#include "optimizer/run/run_steps.h"
#include "optimizer/run/run_test_support.h"
#include "platform/controls/list_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

// A best-list row laid out column by column: fitness 1-6, annual return 8-13, UPI 15-20,
// MDD 22-27, switches 29-31, generation 33-36, robustness 38-41, type code 43-47.
std::string Row(const std::string& ann, const std::string& upi, const std::string& mdd,
                const std::string& rob, const std::string& code = "Rank ") {
    std::string r = "050.00 " + ann + " " + upi + " " + mdd + " 006 0003 " + rob + " " + code +
                    " 00.85 -0.25 0001.5 NNNNN NNN YNNNNNNNNN NN NNNNNNNN NN";
    r += std::string(151 - r.size(), ' ');
    return r + "0110";
}

struct Charts {
    std::array<ProgressChart, 4> charts;
    ListBox lstBest{nullptr, "lstBest"};

    void Show(const std::vector<std::string>& rows) {
        lstBest.Clear();
        for (const std::string& r : rows) lstBest.AddItem(r);
    }
    void Update(Long generation, Integer restartFlag = 0) {
        UpdateProgressCharts(charts, generation, restartFlag, lstBest);
    }
    const ProgressChart& Ann() const { return charts[ChartAnn]; }
};

using Values = std::vector<std::array<double, 2>>;
using Labels = std::vector<std::string>;

TEST(ProgressCharts, WindowsInUpdateOrderWithCaptionsAndColumns) {
    const auto& w = ProgressChartTable();
    EXPECT_STREQ(w[0].Name, "frmAnn");
    EXPECT_STREQ(w[0].Caption, "Annual Return");
    EXPECT_EQ(w[0].Column, 8);
    EXPECT_STREQ(w[1].Name, "frmUPI");
    EXPECT_STREQ(w[1].Caption, "Ulcer Performance Index");
    EXPECT_EQ(w[1].Column, 15);
    EXPECT_STREQ(w[2].Name, "frmMDD");
    EXPECT_STREQ(w[2].Caption, "Maximum Draw Down");
    EXPECT_EQ(w[2].Column, 22);
    EXPECT_STREQ(w[3].Name, "frmRobust");
    EXPECT_STREQ(w[3].Caption, "Robustness");
    EXPECT_EQ(w[3].Column, 38);
    ASSERT_NE(FindProgressChartWindow("frmMDD"), nullptr);
    EXPECT_EQ(FindProgressChartWindow("frmMDD")->Chart, ChartMdd);
    EXPECT_EQ(FindProgressChartWindow("frmOS"), nullptr);
    EXPECT_EQ(FindProgressChartWindow("frmann"), nullptr);
}

TEST(ProgressCharts, FirstGenerationOfAFreshRunHoldsOnePointLabelledOne) {
    Charts c;
    c.Show({Row("025.10", "001.20", "012.50", "0.85"), Row("011.00", "000.40", "020.75", "0.60")});
    c.Update(1);
    for (const ProgressChart& chart : c.charts) {
        EXPECT_EQ(chart.SeriesLabels, (Labels{"1st", "10th"}));
        EXPECT_EQ(chart.PointLabels, (Labels{"1"}));
        ASSERT_EQ(chart.Values.size(), 1u);
    }
    EXPECT_EQ(c.charts[ChartAnn].Values, (Values{{25.1, 11.0}}));
    EXPECT_EQ(c.charts[ChartUpi].Values, (Values{{1.2, 0.4}}));
    EXPECT_EQ(c.charts[ChartMdd].Values, (Values{{12.5, 20.75}}));
    EXPECT_EQ(c.charts[ChartRobust].Values, (Values{{0.85, 0.6}}));
}

TEST(ProgressCharts, ThreeGenerationsReadTheFirstAndLastRowOfEachGeneration) {
    Charts c;
    c.Show({Row("025.10", "001.20", "012.50", "0.85")});
    c.Update(1);
    c.Show({Row("030.00", "002.00", "010.00", "0.90"), Row("026.50", "001.50", "011.00", "0.70"),
            Row("025.10", "001.20", "012.50", "0.85")});
    c.Update(2);
    // A full list: the tenth row is the "10th" value.
    std::vector<std::string> ten;
    for (int i = 0; i < 10; ++i) {
        const std::string ann = "04" + std::to_string(9 - i) + ".25";
        ten.push_back(
            Row(ann, "003.00", "00" + std::to_string(i) + ".50", "1.0" + std::to_string(i)));
    }
    c.Show(ten);
    c.Update(3);
    for (const ProgressChart& chart : c.charts) {
        EXPECT_EQ(chart.PointLabels, (Labels{"1", "2", "3"}));
    }
    EXPECT_EQ(c.charts[ChartAnn].Values, (Values{{25.1, 25.1}, {30.0, 25.1}, {49.25, 40.25}}));
    EXPECT_EQ(c.charts[ChartUpi].Values, (Values{{1.2, 1.2}, {2.0, 1.2}, {3.0, 3.0}}));
    EXPECT_EQ(c.charts[ChartMdd].Values, (Values{{12.5, 12.5}, {10.0, 12.5}, {0.5, 9.5}}));
    EXPECT_EQ(c.charts[ChartRobust].Values, (Values{{0.85, 0.85}, {0.9, 0.85}, {1.0, 1.09}}));
}

TEST(ProgressCharts, ASingleRowGivesBothSeriesTheSameValue) {
    Charts c;
    c.Show({Row("012.34", "000.50", "010.00", "0.00")});
    c.Update(1);
    EXPECT_EQ(c.Ann().Values, (Values{{12.34, 12.34}}));
    EXPECT_EQ(c.charts[ChartRobust].Values, (Values{{0.0, 0.0}}));
}

TEST(ProgressCharts, RestartAtGenerationFiveShowsFourZeroPointsThenTheRestoredList) {
    Charts c;
    // Points of an earlier run go: the restart starts the charts again.
    c.Show({Row("001.00", "001.00", "001.00", "1.00")});
    for (Long g = 1; g <= 7; ++g) c.Update(g);
    c.Show({Row("033.30", "002.20", "008.80", "0.95"), Row("021.00", "001.10", "015.00", "0.50")});
    c.Update(5, -1);
    for (const ProgressChart& chart : c.charts) {
        EXPECT_EQ(chart.SeriesLabels, (Labels{"1st", "10th"}));
        EXPECT_EQ(chart.PointLabels, (Labels{"1", "2", "3", "4", "5"}));
    }
    const Values zeros{{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    auto with = [&](std::array<double, 2> last) {
        Values v = zeros;
        v.push_back(last);
        return v;
    };
    EXPECT_EQ(c.charts[ChartAnn].Values, with({33.3, 21.0}));
    EXPECT_EQ(c.charts[ChartUpi].Values, with({2.2, 1.1}));
    EXPECT_EQ(c.charts[ChartMdd].Values, with({8.8, 15.0}));
    EXPECT_EQ(c.charts[ChartRobust].Values, with({0.95, 0.5}));
    // The resumed run carries on from the restored generation.
    c.Update(6);
    EXPECT_EQ(c.Ann().PointLabels.back(), "6");
    EXPECT_EQ(c.Ann().Values.size(), 6u);
}

TEST(ProgressCharts, RestartAtTheFirstGenerationHasNoZeroPoints) {
    Charts c;
    c.Show({Row("010.00", "001.00", "005.00", "0.50")});
    c.Update(1, -1);
    EXPECT_EQ(c.Ann().PointLabels, (Labels{"1"}));
    EXPECT_EQ(c.Ann().Values, (Values{{10.0, 10.0}}));
}

TEST(ProgressCharts, ANewRunStartsAgainFromNoPoints) {
    Charts c;
    c.Show({Row("010.00", "001.00", "005.00", "0.50")});
    c.Update(1);
    c.Update(2);
    c.Update(3);
    c.Show({Row("002.00", "001.00", "005.00", "0.50")});
    c.Update(1);
    EXPECT_EQ(c.Ann().PointLabels, (Labels{"1"}));
    EXPECT_EQ(c.Ann().Values, (Values{{2.0, 2.0}}));
}

TEST(ProgressCharts, LabelsHaveNoLeadingBlank) {
    Charts c;
    c.Show({Row("010.00", "001.00", "005.00", "0.50")});
    for (Long g = 1; g <= 12; ++g) c.Update(g);
    EXPECT_EQ(c.Ann().PointLabels.at(9), "10");
    EXPECT_EQ(c.Ann().PointLabels.at(11), "12");
}

TEST(ProgressCharts, TheRobustnessNumberEndsAtTheBlankBeforeTheTypeCode) {
    // Six characters from column 38: the four-character number, a blank and the type
    // code's first letter, which ends the number.
    for (const std::string code : {"Rank ", "R&SL ", "SL&SQ", "S/L E", "GAM  ", "ALPHA"}) {
        Charts c;
        c.Show({Row("010.00", "001.00", "005.00", "1.25", code)});
        c.Update(1);
        EXPECT_EQ(c.charts[ChartRobust].Values, (Values{{1.25, 1.25}})) << code;
    }
}

TEST(ProgressCharts, AnEmptyOrShortBestListReadsZero) {
    Charts c;
    c.Update(1);
    EXPECT_EQ(c.Ann().Values, (Values{{0.0, 0.0}}));
    c.Show({Row("010.00", "001.00", "005.00", "0.50"), "042.00 017"});
    c.Update(2);
    EXPECT_EQ(c.Ann().Values.back(), (std::array<double, 2>{10.0, 17.0}));
    EXPECT_EQ(c.charts[ChartUpi].Values.back(), (std::array<double, 2>{1.0, 0.0}));
}

TEST(ProgressCharts, BestListNumberReadsSixCharactersLeniently) {
    ListBox l{nullptr, "l"};
    l.AddItem("1234567890");
    l.AddItem("abc");
    EXPECT_EQ(BestListNumber(l, 0, 1), 123456.0);
    EXPECT_EQ(BestListNumber(l, 0, 8), 890.0);
    EXPECT_EQ(BestListNumber(l, 0, 11), 0.0);
    EXPECT_EQ(BestListNumber(l, 1, 1), 0.0);
    EXPECT_EQ(BestListNumber(l, 2, 1), 0.0);
    EXPECT_EQ(BestListNumber(l, -1, 1), 0.0);
    EXPECT_EQ(BestListNumber(l, 0, 0), 0.0);
}

TEST(ProgressCharts, AGenerationBeforeTheFirstAddsNoPoint) {
    Charts c;
    c.Show({Row("010.00", "001.00", "005.00", "0.50")});
    c.Update(0, -1);
    EXPECT_TRUE(c.Ann().Values.empty());
    EXPECT_EQ(c.Ann().SeriesLabels, (Labels{"1st", "10th"}));
    c.Update(-3);
    EXPECT_TRUE(c.Ann().Values.empty());
}

TEST(ProgressCharts, AChartNotStartedWithTheRunShowsTheMissingGenerationsAtZero) {
    Charts c;
    c.Show({Row("010.00", "001.00", "005.00", "0.50")});
    c.Update(3);
    EXPECT_EQ(c.Ann().PointLabels, (Labels{"1", "2", "3"}));
    EXPECT_EQ(c.Ann().Values, (Values{{0, 0}, {0, 0}, {10.0, 10.0}}));
    EXPECT_EQ(c.Ann().SeriesLabels, (Labels{"1st", "10th"}));
}

TEST(ProgressCharts, AGenerationPastTheChartsReachAddsNoPoint) {
    Charts c;
    c.Show({Row("010.00", "001.00", "005.00", "0.50")});
    c.Update(2000000000, -1);
    EXPECT_EQ(c.Ann().Values.size(), std::size_t(MaxChartPoints));
    EXPECT_EQ(c.Ann().PointLabels.back(), std::to_string(MaxChartPoints));
}

TEST(ProgressCharts, TheGenerationsEndReadsTheRunsGenerationRestartFlagAndBestList) {
    test::RunWorld world;
    UniformRandom random;
    OptimizerContext ctx = world.Context(random);
    OptimizerState& s = world.state;
    s.frmResults.lstBest.AddItem(Row("020.00", "001.50", "007.25", "0.75"));
    s.frmResults.lstBest.AddItem(Row("012.00", "000.80", "009.00", "0.40"));
    s.Generation = 3;
    s.RestartFlag = -1;
    UpdateGenerationCharts(ctx);
    EXPECT_EQ(s.Charts[ChartAnn].PointLabels, (Labels{"1", "2", "3"}));
    EXPECT_EQ(s.Charts[ChartAnn].Values, (Values{{0, 0}, {0, 0}, {20.0, 12.0}}));
    EXPECT_EQ(s.Charts[ChartUpi].Values.back(), (std::array<double, 2>{1.5, 0.8}));
    EXPECT_EQ(s.Charts[ChartMdd].Values.back(), (std::array<double, 2>{7.25, 9.0}));
    EXPECT_EQ(s.Charts[ChartRobust].Values.back(), (std::array<double, 2>{0.75, 0.4}));
    s.RestartFlag = 0;
    s.Generation = 4;
    UpdateGenerationCharts(ctx);
    EXPECT_EQ(s.Charts[ChartRobust].PointLabels, (Labels{"1", "2", "3", "4"}));
}

} // namespace
} // namespace kv
