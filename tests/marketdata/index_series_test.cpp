// The Alpha strategy's index with the first run day it allows, and an index with its exponential
// moving average.
#include "marketdata/calendar.h"
#include "marketdata/index_series.h"

#include "market_fixture.h"

#include "platform/dataservice/scripted_data_service.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::FixturePrice;

class AlphaIndex : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.AddIssue({"IDX300", "Late Index", 3, 300});
        screen_ = std::make_unique<test::Screen>(folder_.Open());
        LoadCalendar(screen_->market, screen_->context.service, screen_->ui);
    }

    test::FixtureFolder folder_{420};
    std::unique_ptr<test::Screen> screen_;
};

TEST_F(AlphaIndex, SeriesIsMinusOneUntilItsFirstDay) {
    std::vector<Single> target;
    LoadAlphaIndex(screen_->context, " idx300 ", AlphaLookBacks{50, 80, true}, target);
    ASSERT_EQ(target.size(), 421u);
    for (int d = 1; d <= 299; ++d) ASSERT_EQ(target[d], -1.0f) << d;
    for (int d = 300; d <= 420; ++d) ASSERT_EQ(target[d], FixturePrice(3, d)) << d;
    EXPECT_TRUE(screen_->market.IssueBuffer.empty()); // released
    EXPECT_TRUE(screen_->ui.Calls().empty());
}

TEST_F(AlphaIndex, FirstRunDayIsBehindTheLongerLookBack) {
    struct Case {
        double buyMax, sellMax;
        bool sellRankedOwn;
        Integer firstDay;
    };
    const std::vector<Case> cases = {
        {50, 80, true, 382},  // 300 + 80 + 2
        {50, 80, false, 352}, // sell rank = buy rank: 300 + 50 + 2
        {90, 80, true, 392},  // buy max is the longer
        {80, 80, true, 382},  // equal: the sell period's
    };
    for (const auto& c : cases) {
        std::vector<Single> target;
        EXPECT_EQ(LoadAlphaIndex(screen_->context, "IDX300",
                                 AlphaLookBacks{c.buyMax, c.sellMax, c.sellRankedOwn}, target),
                  c.firstDay)
            << c.buyMax << " " << c.sellMax << " " << c.sellRankedOwn;
    }
}

class IndexEma : public ::testing::Test {
protected:
    void SetUp() override {
        for (int d = 1; d <= 8; ++d) service_.calendar.push_back(test::FixtureDay(d));
        LoadCalendar(screen_.market, service_, screen_.ui);
    }
    ScriptedDataService service_;
    test::Screen screen_{service_};
};

TEST_F(IndexEma, AverageStartsWithTheFirstPrice) {
    service_.issues.push_back({"EMA1", "", 1, {0, 10, 11, 12, 13, 14, 15, 16, 17}});
    std::vector<Single> averages(9, 77.0f), prices(9, 0.0f);
    LoadIndexEMA(screen_.context, "ema1", 9, 2, averages, prices);
    EXPECT_EQ(averages[1], 10.0f);
    EXPECT_EQ(averages[2], 10.2f);                                   // k = 0.2: 0.8 x 10 + 0.2 x 11
    for (int d = 3; d <= 8; ++d) EXPECT_EQ(averages[d], 77.0f) << d; // after the last day
    EXPECT_EQ(prices[8], 17.0f);
}

TEST_F(IndexEma, SeriesStartingOnDayFive) {
    service_.issues.push_back({"EMA5", "", 5, {0, 0, 0, 0, 0, 20, 25, 30, 35}});
    std::vector<Single> averages(9, 77.0f), prices(9, 0.0f);
    LoadIndexEMA(screen_.context, "EMA5", 3, 8, averages, prices); // k = 0.5
    for (int d = 1; d <= 4; ++d) {
        EXPECT_EQ(prices[d], -1.0f) << d;
        EXPECT_EQ(averages[d], -0.5f) << d;
    }
    EXPECT_EQ(averages[5], 20.0f);
    EXPECT_EQ(averages[6], 22.5f);
    EXPECT_EQ(averages[7], 26.25f);
    EXPECT_EQ(averages[8], 30.625f);
}

TEST_F(IndexEma, NoPriceAtAllLeavesEveryAverageNotStarted) {
    service_.issues.push_back({"NEG", "", 1, std::vector<Single>(9, -1.0f)});
    std::vector<Single> averages(9, 77.0f), prices(9, 0.0f);
    LoadIndexEMA(screen_.context, "NEG", 5, 8, averages, prices);
    for (int d = 1; d <= 8; ++d) EXPECT_EQ(averages[d], -0.5f) << d;
}

TEST_F(IndexEma, UnknownIndexIsReportedAndTakenFromDayOne) {
    screen_.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    std::vector<Single> averages(9, 77.0f), prices(9, 5.0f);
    LoadIndexEMA(screen_.context, " nope", 9, 8, averages, prices);
    EXPECT_EQ(screen_.ui.MessageTexts(),
              (std::vector<std::string>{"Unable to get prices for NOPE\rno such issue\r(error -5)",
                                        "Unable to get start date for NOPE\rusing 1"}));
    EXPECT_EQ(screen_.market.FTStatus, -5);
    for (int d = 1; d <= 8; ++d) EXPECT_EQ(prices[d], 0.0f) << d; // what the service gave
    EXPECT_EQ(averages[1], 0.0f);
}

} // namespace
} // namespace kv
