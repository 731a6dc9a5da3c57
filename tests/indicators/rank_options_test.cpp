#include "indicators/rank_adjust.h"
#include "indicators/ranking_options.h"
#include "platform/runtime/runtime_error.h"
#include "rank_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace kv {
namespace {

int ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.Number();
    }
    return 0;
}

TEST(ScreenNumber, StrictTextIsReadOnceAndItsValueKept) {
    ScreenNumber box(ScreenNumber::Reading::Strict, " 2.5 ");
    EXPECT_EQ(box.Value(), 2.5);
    EXPECT_EQ(box.Value(), 2.5);
}

TEST(ScreenNumber, BadStrictTextFailsOnEveryReadButNotBefore) {
    RankingOptions options;
    options.txtBOmin = "abc"; // copying the text reads nothing
    EXPECT_EQ(ErrorOf([&] { BoomMinimum(options); }), err::TypeMismatch);
    EXPECT_EQ(ErrorOf([&] { BoomMinimum(options); }), err::TypeMismatch);
    options.txtBOmin = "3";
    EXPECT_EQ(BoomMinimum(options), 3);
}

TEST(ScreenNumber, LeadingNumberReadsThePrefixAndZeroForNone) {
    ScreenNumber box(ScreenNumber::Reading::LeadingNumber, ".5x");
    EXPECT_EQ(box.Value(), 0.5);
    box = "none";
    EXPECT_EQ(box.Value(), 0.0);
    EXPECT_EQ(box.HowRead(), ScreenNumber::Reading::LeadingNumber);
}

TEST(ScreenNumber, MinimumsRoundHalfToEvenAndOverflowIsError6) {
    RankingOptions options;
    options.txtBatmin = "2.5";
    EXPECT_EQ(BatMinimum(options), 2);
    options.txtBatmin = "3.5";
    EXPECT_EQ(BatMinimum(options), 4);
    options.txtBatmin = "40000";
    EXPECT_EQ(ErrorOf([&] { BatMinimum(options); }), err::Overflow);
}

TEST(RankingOptions, DesignTextsAreTheScreensDefaults) {
    RankingOptions options;
    EXPECT_EQ(options.txtTrend.Text(), "1");
    EXPECT_EQ(options.txtBOmin.Text(), "1");
    EXPECT_EQ(options.txtBatmin.Text(), "1");
    EXPECT_EQ(options.txtAdjustPct.Text(), ".5");
    EXPECT_EQ(options.txtAdjustPct2.Text(), ".5");
    EXPECT_EQ(options.txtSMAPeriod.Text(), "3");
}

// The adjust index below its EMA on every day for set 1 (or set 2).
test::RankMarket AdjustedMarket(bool below1, bool below2) {
    test::RankMarket m({{1, 1, 1}});
    for (int d = 0; d <= 3; ++d) {
        m.tables.AdjustIndexPrices1[d] = below1 ? 9.0f : 11.0f;
        m.tables.AdjustIndexEMA1[d] = 10.0f;
        m.tables.AdjustIndexPrices2[d] = below2 ? 9.0f : 11.0f;
        m.tables.AdjustIndexEMA2[d] = 10.0f;
    }
    m.run.AdjustOn = 1;
    return m;
}

struct AdjustCase {
    const char* factor;
    Integer period;
    Integer adjusted;
};

class PeriodAdjustment : public ::testing::TestWithParam<AdjustCase> {};

TEST_P(PeriodAdjustment, ScalesThePeriodRoundingHalfToEven) {
    test::RankMarket m = AdjustedMarket(true, true);
    m.options.txtAdjustPct = GetParam().factor;
    m.options.txtAdjustPct2 = GetParam().factor;
    RankingContext& ctx = m.Context();
    EXPECT_EQ(AdjustByIndex(ctx, RankSide::Buy, 3, GetParam().period), GetParam().adjusted);
    EXPECT_EQ(AdjustByIndex(ctx, RankSide::Sell, 3, GetParam().period), GetParam().adjusted);
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, PeriodAdjustment,
                         ::testing::Values(AdjustCase{".5", 25, 12}, AdjustCase{".5", 27, 14},
                                           AdjustCase{"1.5", 10, 15}, AdjustCase{"x", 10, 0}));

TEST(PeriodAdjustment, EachSideFollowsItsOwnIndex) {
    test::RankMarket m = AdjustedMarket(true, false);
    RankingContext& ctx = m.Context();
    EXPECT_EQ(AdjustByIndex(ctx, RankSide::Buy, 3, 20), 10);
    EXPECT_EQ(AdjustByIndex(ctx, RankSide::Sell, 3, 20), 20);
    EXPECT_EQ(ScaledPeriod(ctx, AdjustSet::Second, 3, 20), 20);
}

TEST(PeriodAdjustment, FactorIsNotReadWhenTheIndexIsAboveItsEma) {
    test::RankMarket m = AdjustedMarket(false, false);
    m.options.txtAdjustPct = "1e999"; // a read would overflow
    RankingContext& ctx = m.Context();
    EXPECT_EQ(AdjustByIndex(ctx, RankSide::Buy, 3, 20), 20);
    m.run.AdjustOn = 0;
    EXPECT_EQ(AdjustByIndex(ctx, RankSide::Buy, 3, 20), 20);
}

} // namespace
} // namespace kv
