/*
 * Checks the fixed-width line that sums up how a list of best rows did out of sample. Some tests
 * add figures to OutOfSampleTotals by hand and format them with BuildOsLine. The others fill a
 * list box and let TestRowsOutOfSample walk it, calling a lambda with each row's chromosome in
 * place of a real run. Expected values are cut out by column, so a change to a field's width moves
 * the offsets used throughout.
 */
#include "optimizer/run/out_of_sample.h"

#include "optimizer/run/result_lines.h"
#include "platform/controls/list_box.h"

#include <gtest/gtest.h>

#include <optional>

namespace kv {
namespace {

EvaluationStatistics Stats(Single ann, Single upi = 1, Single mdd = 10, Single sy = 4,
                           Single beta = 0.5f, Single corr = 0.8f, Single alpha = 1.5f) {
    EvaluationStatistics s;
    s.Ann = ann;
    s.Upi = upi;
    s.Mdd = mdd;
    s.Sy = sy;
    s.Beta = beta;
    s.Corr = corr;
    s.Alpha = alpha;
    return s;
}

// The same return fills both fitness and annualPct, so an in-sample average comes out the same
// whichever of the two columns it is read from.
std::string Row(Single inSampleAnn, const std::string& chromosome) {
    ListingValues v;
    v.fitness = inSampleAnn;
    v.annualPct = inSampleAnn;
    v.typeCode = "Rank ";
    v.chromosome = chromosome;
    return BuildResultLine(v, 0);
}

TEST(OutOfSample, LineOfTwoRowsFieldByField) {
    OutOfSampleTotals t;
    t.Add(12.34f, Stats(5, 1, 10, 4, 0.5f, 0.8f, 1.5f));
    t.Add(20, Stats(12, 2, 6, 6, -0.9f, -0.4f, -3.5f));
    // Averages of the two rows come first, such as (12.34 + 20) / 2 = 16.17. The 4.95 is the
    // spread of returns 5 and 12 about 8.5, dividing by n - 1: sqrt(24.5 / 1).
    const std::string expected = std::string("03") + "  16.17" + "   8.50" + "   1.50" + "   8.00" +
                                 "   5.0" + " -0.20" + "  0.20" + "   -1.0" + "   4.95" +
                                 "  12.00(2)" + "   5.00(1)";
    const std::string line = BuildOsLine("3", t);
    EXPECT_EQ(line, expected + std::string(20, ' '));
    EXPECT_EQ(expected.size(), 82u);
}

TEST(OutOfSample, ThreeDigitGenerationAndRowTen) {
    OutOfSampleTotals t;
    for (int i = 0; i < 9; ++i) t.Add(10, Stats(10));
    t.Add(10, Stats(50));
    const std::string line = BuildOsLine("120", t);
    EXPECT_EQ(line.substr(0, 3), "120");
    // The usual 82 columns grow by one for the third generation digit and by one for the two-digit
    // row number.
    EXPECT_EQ(line.size(), 84u + 20u);
    EXPECT_EQ(line.substr(63, 11), "  50.00(10)");
    // Nine rows tie at 10, and the first of them is named.
    EXPECT_EQ(line.substr(74, 10), "  10.00(1)");
}

TEST(OutOfSample, HighestAndLowestKeepTheirEarliestRows) {
    ListBox lstBest(nullptr, "lstBest");
    const std::vector<Single> returns = {5, 12, 12, -3, 6, 7, 8, 9, 10, 11};
    for (std::size_t i = 0; i < returns.size(); ++i)
        lstBest.AddItem(Row(20, std::string(1, char('0' + i)) + "01"));
    // The size of this list also picks the return for the current call, so the rows must be run
    // once each and in list order.
    std::vector<std::string> seen;
    const auto line = TestRowsOutOfSample(lstBest, "7", [&](const std::string& chromosome) {
        seen.push_back(chromosome);
        return std::optional(Stats(returns[seen.size() - 1]));
    });
    ASSERT_TRUE(line);
    EXPECT_EQ(seen.front(), "001");
    EXPECT_EQ(seen.back(), "901");
    EXPECT_NE(line->find("  12.00(2)"), std::string::npos);
    EXPECT_NE(line->find("  -3.00(4)"), std::string::npos);
    EXPECT_EQ(line->substr(0, 9), "07  20.00"); // the in-sample average from columns 8 to 13
}

TEST(OutOfSample, EqualReturnsHaveNoSpread) {
    OutOfSampleTotals t;
    for (int i = 0; i < 4; ++i) t.Add(10, Stats(7.25f));
    EXPECT_EQ(BuildOsLine("2", t).substr(55, 7), "   0.00");
}

TEST(OutOfSample, AnEmptyBestListAddsNoLineAndOneRowHasNoSpread) {
    ListBox lstBest(nullptr, "lstBest");
    auto run = [](const std::string&) { return std::optional(Stats(4)); };
    EXPECT_FALSE(TestRowsOutOfSample(lstBest, "1", run));
    // One row leaves n - 1 at zero, so the spread has to be a plain 0.00 and not the result of a
    // division.
    lstBest.AddItem(Row(8, "1"));
    const auto line = TestRowsOutOfSample(lstBest, "1", run);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->substr(55, 7), "   0.00");
}

TEST(OutOfSample, ARowWhoseRunFailedCountsInNoAverageAndTheRowsKeepTheirNumbers) {
    ListBox lstBest(nullptr, "lstBest");
    const std::vector<std::optional<Single>> returns = {5, std::nullopt, 12, -3};
    for (std::size_t i = 0; i < returns.size(); ++i)
        lstBest.AddItem(Row(20, std::string(1, char('0' + i)) + "01"));
    std::size_t next = 0;
    const auto line = TestRowsOutOfSample(lstBest, "2", [&](const std::string&) {
        const auto r = returns[next++];
        return r ? std::optional(Stats(*r)) : std::nullopt;
    });
    ASSERT_TRUE(line);
    // (5 + 12 - 3) / 3 rows = 4.67; the highest is row 3 and the lowest row 4 of the list.
    EXPECT_EQ(line->substr(0, 16), "02  20.00   4.67");
    EXPECT_NE(line->find("  12.00(3)"), std::string::npos);
    EXPECT_NE(line->find("  -3.00(4)"), std::string::npos);

    // No row ran: no line at all.
    const auto none = TestRowsOutOfSample(
        lstBest, "3", [](const std::string&) { return std::optional<EvaluationStatistics>(); });
    EXPECT_FALSE(none);
}

TEST(OutOfSample, NegativeAveragesUseTheirSections) {
    OutOfSampleTotals t;
    t.Add(1, Stats(1, 1, 1, 1, -1.25f, -0.5f, -12.25f));
    const std::string line = BuildOsLine("5", t);
    EXPECT_EQ(line.substr(2 + 28 + 6, 6), " -1.25");
    EXPECT_EQ(line.substr(2 + 28 + 12, 6), " -0.50");
    // 12.25 is exact in binary, so this pins halves as rounding away from zero: -12.3, not -12.2.
    EXPECT_EQ(line.substr(2 + 28 + 18, 7), "  -12.3");
}

} // namespace
} // namespace kv
