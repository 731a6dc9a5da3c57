/*
 * Checks how an equity curve is compared with an index: correlation, beta and alpha, and the
 * loading of the index prices behind them. Day-to-day price ratios are taken over sliding windows,
 * and the largest correlation and the largest beta among the windows are reported. Alpha is the
 * equity's annual return less the index's annual return times a beta from the whole period. The
 * loading tests replace the price source with a lambda that fills the market's IssueBuffer and
 * returns the first day with a price, and read messages from a fake user interface.
 */
#include "indicators/beta_corr_alpha.h"

#include "indicator_test_market.h"
#include "platform/ui/fake_user_interface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kv {
namespace {

using test::DaysOf;
using test::ErrorNumberOf;

// Index 95 on the base day, 100 on the first return's day and 121 on the last: over two
// years its annual return is (sqrt(1.21) - 1) x 100 = 10.
const std::vector<Single> kIndex = {95, 100, 104, 110, 108, 115, 121};

TEST(CalcBetaCorrAlpha, AnEquityThatTracksTheIndex) {
    const DayArray index = DaysOf(kIndex);
    const DayArray curve = DaysOf(kIndex);
    // With a correlation of 1, multiplying by it changes nothing, so both settings of the flag
    // must give the same beta. Alpha is 15 - 10 x 1 = 5.
    for (bool withCorrelation : {true, false}) {
        const BetaCorrAlphaResult r =
            CalcBetaCorrAlpha(curve, 15.0f, 1, 7, index, 2.0f, 3, withCorrelation);
        EXPECT_NEAR(r.Correlation, 1.0, 1e-6);
        EXPECT_NEAR(r.Beta, 1.0, 1e-6);
        EXPECT_NEAR(r.Alpha, 5.0, 1e-5);
    }
}

// Equity ratios 2, 1, 2 against index ratios 1, 2, 1: correlation -1, both deviations
// sqrt(2 / 6). A window of 10 is longer than the test case, so the whole period counts.
TEST(CalcBetaCorrAlpha, AShortTestCaseUsesTheWholePeriodAndTheOptionPair) {
    const DayArray curve = DaysOf({1, 2, 2, 4});
    const DayArray index = DaysOf({1, 1, 2, 2});
    // The last argument decides whether the reported beta is the deviation ratio times the
    // correlation (-1 here) or the bare ratio (1).
    const BetaCorrAlphaResult with = CalcBetaCorrAlpha(curve, 5.0f, 1, 4, index, 1.0f, 10, true);
    const BetaCorrAlphaResult without =
        CalcBetaCorrAlpha(curve, 5.0f, 1, 4, index, 1.0f, 10, false);
    EXPECT_NEAR(with.Correlation, -1.0, 1e-6);
    EXPECT_NEAR(with.Beta, -1.0, 1e-6);
    EXPECT_NEAR(without.Beta, 1.0, 1e-6);
    // The index doubles from day 2 to day 4 in one year: 100 %; alpha = 5 - 100 x (-1).
    EXPECT_NEAR(with.Alpha, 105.0, 1e-4);
    // Alpha does not follow the flag: its own beta includes the correlation either way, so it
    // stays at 105 even where the reported beta is +1.
    EXPECT_NEAR(without.Alpha, 105.0, 1e-4);
}

TEST(CalcBetaCorrAlpha, AFlatEquityHasBetaZeroAndCorrelationOne) {
    const DayArray index = DaysOf(kIndex);
    const DayArray curve = DaysOf({1, 1, 1, 1, 1, 1, 1});
    const BetaCorrAlphaResult r = CalcBetaCorrAlpha(curve, 3.0f, 1, 7, index, 2.0f, 3, true);
    // A flat curve has no deviation to divide by, so the correlation is reported as 1 instead of
    // failing. Beta is then 1 x 0 = 0, and alpha keeps the full annual return of 3.
    EXPECT_EQ(r.Correlation, 1.0f);
    EXPECT_EQ(r.Beta, 0.0f);
    EXPECT_EQ(r.Alpha, 3.0f);
}

TEST(CalcBetaCorrAlpha, AFlatIndexFloorsItsDeviation) {
    const DayArray index = DaysOf({5, 5, 5, 5, 5});
    const DayArray curve = DaysOf({1, 2, 2, 4, 4});
    // The four returns fill the window of 4 exactly. The index's deviation is 0, and without the
    // floor beta would divide by it; with 0.01 beta comes to about 57.7.
    const BetaCorrAlphaResult r = CalcBetaCorrAlpha(curve, 3.0f, 1, 5, index, 1.0f, 4, false);
    EXPECT_EQ(r.Correlation, 1.0f);
    // Ratios 2, 1, 2, 1: deviation sqrt((4 x 10 - 36) / 12) = sqrt(1/3), over the 0.01 floor.
    EXPECT_NEAR(r.Beta, std::sqrt(1.0 / 3.0) / 0.01, 1e-3);
}

TEST(CalcBetaCorrAlpha, TheBestTrackingWindowGivesTheCorrelation) {
    // Days 2..4 move with the index, days 5..7 against it.
    const DayArray index = DaysOf({100, 110, 99, 104, 110, 99, 104});
    const DayArray curve = DaysOf({100, 110, 99, 104, 98, 109, 104});
    const BetaCorrAlphaResult r = CalcBetaCorrAlpha(curve, 0.0f, 1, 7, index, 1.0f, 3, true);
    // The window of days 2 to 4 alone reaches 1. Using the last window or the whole period would
    // give a lower value, because the later days move in opposite directions.
    EXPECT_NEAR(r.Correlation, 1.0, 1e-6);
}

TEST(CalcBetaCorrAlpha, DaysBeforeTheFirstValuedDayAreSkipped) {
    // Equity 0 until day 3: the returns start on day 4, the index annual from day 4 too.
    const DayArray index = DaysOf({1, 1, 50, 100, 104, 110, 121});
    const DayArray curve = DaysOf({0, 0, 50, 100, 104, 110, 121});
    // A ratio on day 3 would divide by the equity's 0 of day 2. Starting the index's annual return
    // on day 2 as well would take 1 to 121 over two years, 1000 %, instead of 100 to 121, 10 %.
    const BetaCorrAlphaResult r = CalcBetaCorrAlpha(curve, 15.0f, 1, 7, index, 2.0f, 2, true);
    EXPECT_NEAR(r.Correlation, 1.0, 1e-6);
    EXPECT_NEAR(r.Beta, 1.0, 1e-6);
    EXPECT_NEAR(r.Alpha, 5.0, 1e-5);
}

TEST(CalcBetaCorrAlpha, APeriodBelowTwoFails) {
    const DayArray index = DaysOf(kIndex);
    const DayArray curve = DaysOf(kIndex);
    // For periods 1 and 0 alike n x (n - 1) is 0, so the deviation has no divisor. Both must raise
    // the overflow error in particular.
    EXPECT_EQ(ErrorNumberOf([&] { CalcBetaCorrAlpha(curve, 1.0f, 1, 7, index, 2.0f, 1, true); }),
              err::Overflow);
    EXPECT_EQ(ErrorNumberOf([&] { CalcBetaCorrAlpha(curve, 1.0f, 1, 7, index, 2.0f, 0, true); }),
              err::Overflow);
}

TEST(CalcBetaCorrAlpha, ATestCaseWithOneReturnReportsInsteadOfFailing) {
    const DayArray index = DaysOf({100, 110, 120});
    const DayArray curve = DaysOf({1, 2, 2});
    BetaCorrAlphaResult r;
    // The window of 50 shrinks to the single return of day 2. Unlike a requested period of 1, this
    // must not raise an error: it reports correlation 1, beta 0 and an alpha equal to the annual
    // return passed in.
    EXPECT_EQ(
        ErrorNumberOf([&] { r = CalcBetaCorrAlpha(curve, 7.0f, 1, 2, index, 1.0f, 50, true); }), 0);
    EXPECT_EQ(r.Correlation, 1.0f);
    EXPECT_EQ(r.Beta, 0.0f);
    EXPECT_EQ(r.Alpha, 7.0f);
}

TEST(CalcBetaCorrAlpha, WritesTheRunsThreeResults) {
    const DayArray index = DaysOf(kIndex);
    Single alpha = 0, beta = 0, correlation = 0;
    // This overload takes a fractional period and writes through its last three arguments, in the
    // order alpha, beta, correlation. The equity is the index itself, so the expected values match
    // those of the first test.
    CalcBetaCorrAlpha(DaysOf(kIndex), 15.0f, 1, 7, index, 2.0f, 3.4, true, alpha, beta,
                      correlation);
    EXPECT_NEAR(alpha, 5.0, 1e-5);
    EXPECT_NEAR(beta, 1.0, 1e-6);
    EXPECT_NEAR(correlation, 1.0, 1e-6);
}

TEST(LoadBetaCorrIndex, FillsTheSeriesFromItsStartDay) {
    MarketData md;
    md.NumDays = 6;
    FakeUserInterface ui;
    std::string asked;
    // The prices travel through IssueBuffer, while the return value says from which day they
    // count.
    const IndexSeriesFetch fetch = [&](MarketData& m, const std::string& symbol) -> Integer {
        asked = symbol;
        for (int d = 0; d <= 6; ++d) m.IssueBuffer[d] = static_cast<Single>(10 * d);
        return 3;
    };
    DayArray prices;
    LoadBetaCorrIndex(md, "  sp-cp ", 4, fetch, ui, prices);
    EXPECT_EQ(asked, "SP-CP");
    // The symbol was trimmed and put in upper case before the fetch. Days 1 and 2 come before the
    // returned day 3 and hold -1, although the buffer has 10 and 20 there. Day 3 is not later than
    // the start day 4, so no message appears.
    EXPECT_EQ(prices, (DayArray{0, -1, -1, 30, 40, 50, 60}));
    EXPECT_TRUE(ui.MessageTexts().empty());
}

TEST(LoadBetaCorrIndex, TellsWhenTheStartDayHasNoIndexPrice) {
    MarketData md;
    md.NumDays = 6;
    FakeUserInterface ui;
    // The answer is queued first because the message comes up during the load.
    ui.QueueMessageAnswer(MessageAnswer::Ok);
    const IndexSeriesFetch fetch = [](MarketData& m, const std::string&) -> Integer {
        for (int d = 0; d <= 6; ++d) m.IssueBuffer[d] = 5.0f;
        return 4;
    };
    DayArray prices;
    LoadBetaCorrIndex(md, "SP-CP", 2, fetch, ui, prices);
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_EQ(ui.MessageTexts()[0], "Pick new index for alpha or change start date to later value");
    // The message does not stop the load: the series is still filled from day 4, and the start day
    // 2 holds -1.
    EXPECT_EQ(prices[2], -1.0f);
    EXPECT_EQ(prices[4], 5.0f);
}

// The largest correlation and beta over every window, and alpha from the whole period,
// worked out window by window straight from the definitions.
TEST(CalcBetaCorrAlpha, MatchesEveryWindowWorkedOutDirectly) {
    const int days = 200;
    const int window = 30;
    const std::vector<Single> indexPrices = test::RandomWalk(days, 12, 1, 0.02);
    std::vector<Single> equity = test::RandomWalk(days, 13, 1, 0.02);
    for (int d = 1; d <= days; ++d) {
        // Half the index's move plus noise of its own.
        equity[d - 1] = static_cast<Single>(0.5 * indexPrices[d - 1] + 0.5 * equity[d - 1]);
    }
    const DayArray index = DaysOf(indexPrices);
    const DayArray curve = DaysOf(equity);
    auto ratios = [](const std::vector<Single>& v, int first, int last) {
        return test::RatiosOf(v, first, last);
    };
    // Turns ratios into returns, 1.02 into 0.02. Shifting by a constant changes neither
    // correlation nor deviation, so the deviations below take the ratios as they are.
    auto minusOne = [](std::vector<double> r) {
        for (double& x : r) x -= 1.0;
        return r;
    };
    // Both starting values lie below what the windows can be expected to give, so the first window
    // replaces them. The two maxima are kept apart because they may come from different windows.
    double bestCorrelation = -2.0;
    double bestBeta = -1e9;
    // The first return is on day 2, so the first full window of 30 ends on day 31 and covers days
    // 2 to 31.
    for (int t = 1 + window; t <= days; ++t) {
        const auto s = ratios(equity, t - window + 1, t);
        const auto x = ratios(indexPrices, t - window + 1, t);
        const double c = test::DirectCorrelation(minusOne(s), minusOne(x));
        bestCorrelation = std::max(bestCorrelation, c);
        bestBeta = std::max(bestBeta, c * test::DirectDeviation(s) / test::DirectDeviation(x));
    }
    const auto s = ratios(equity, 2, days);
    const auto x = ratios(indexPrices, 2, days);
    const double wholeBeta = test::DirectCorrelation(minusOne(s), minusOne(x)) *
                             test::DirectDeviation(s) / test::DirectDeviation(x);
    const double years = 0.75;
    // Element 1 is day 2, the day of the first return, not the base day. Over 0.75 years the
    // growth is raised to the power 4/3.
    const double indexAnnual =
        (std::pow(static_cast<double>(indexPrices[days - 1]) / indexPrices[1], 1.0 / years) - 1) *
        100;
    const BetaCorrAlphaResult r =
        CalcBetaCorrAlpha(curve, 12.0f, 1, days, index, static_cast<Single>(years), window, true);
    EXPECT_NEAR(r.Correlation, bestCorrelation, 1e-5);
    EXPECT_NEAR(r.Beta, bestBeta, 1e-5);
    EXPECT_NEAR(r.Alpha, 12.0 - indexAnnual * wholeBeta, 1e-3);
}

} // namespace
} // namespace kv
