/*
 * Lists individuals one after another and checks which rows the results list and the best list
 * then hold, and in what order. It also separates entering the best list from being admitted: an
 * admitted individual updates the Top % model, seen in topPctModes, and may be run again with
 * moved factors, seen in factors. The return values for those runs come from annualReturns, so a
 * test fills it before listing.
 */
#include "listing_test_support.h"
#include "optimizer/run/best_list.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::Listing;
using test::Texts;

TEST(BestList, EqualLeadingColumnsReachTheBestListOnce) {
    Listing l;
    l.annualReturns = {13, 11};
    l.List(FitnessCriterion::AnnualPct, 25, 12, "0000");
    l.List(FitnessCriterion::AnnualPct, 25, 12, "1111");
    EXPECT_EQ(l.lstResults.ListCount(), 2);
    EXPECT_EQ(l.lstBest.ListCount(), 1);
    EXPECT_EQ(RowChromosome(l.lstBest.List(0)), "0000");
    EXPECT_EQ(l.topPctModes, (std::vector<Integer>{3}));
    EXPECT_EQ(l.factors.size(), 2u);
}

// Rising fitnesses 11 to 20 each beat the last row and fill the list. Then 5 changes neither list
// nor model, and 30 pushes out 11, leaving 12 last.
TEST(BestList, KeepsTheTenBestAndDropsAWorseNewcomer) {
    Listing l;
    l.annualReturns = std::vector<Single>(40, 12.0f);
    for (int f = 11; f <= 20; ++f) l.List(FitnessCriterion::AnnualPct, Single(f));
    const Texts before = Listing::Fitnesses(l.lstBest);
    ASSERT_EQ(before.size(), 10u);
    const auto modes = l.topPctModes.size();
    l.List(FitnessCriterion::AnnualPct, 5);
    EXPECT_EQ(Listing::Fitnesses(l.lstBest), before);
    EXPECT_EQ(l.topPctModes.size(), modes);
    l.List(FitnessCriterion::AnnualPct, 30);
    EXPECT_EQ(l.lstBest.List(0).substr(0, 6), "030.00");
    EXPECT_EQ(l.lstBest.List(9).substr(0, 6), "012.00");
}

// Lower is better here, so 11 stands first and the late 30 is the row dropped.
TEST(BestList, UnderMddTheHighestRowGoesBeyondTen) {
    Listing l;
    l.annualReturns = std::vector<Single>(40, 12.0f);
    for (int f = 20; f >= 11; --f) l.List(FitnessCriterion::Mdd, Single(f));
    l.List(FitnessCriterion::Mdd, 30);
    EXPECT_EQ(l.lstBest.ListCount(), 10);
    EXPECT_EQ(l.lstBest.List(0).substr(0, 6), "011.00");
    EXPECT_EQ(l.lstBest.List(9).substr(0, 6), "020.00");
}

TEST(BestList, AdmissionDecidesOnlyTheModelAndTheRobustnessTest) {
    Listing l;
    l.annualReturns = std::vector<Single>(8, 12.0f);
    for (Single f : {50.0f, 40.0f, 30.0f, 20.0f}) l.List(FitnessCriterion::AnnualPct, f);
    ASSERT_EQ(l.topPctModes.size(), 1u); // only the first beat the list's last row
    l.annualReturns = {14, 11};
    l.List(FitnessCriterion::AnnualPct, 15, 20);
    EXPECT_EQ(l.topPctModes.size(), 1u);
    EXPECT_EQ(l.lstBest.ListCount(), 5);
    EXPECT_EQ(l.lstBest.List(4).substr(0, 6), "015.00");
    EXPECT_EQ(l.lstBest.List(4).substr(37, 4), "0.00");
    // "Lowest" is the default: 20 with moved runs 22 and 14 gives 0.7.
    l.annualReturns = {22, 14};
    // 25 beats the last row, 15, so it is admitted although it lands fourth.
    l.List(FitnessCriterion::AnnualPct, 25, 20);
    EXPECT_EQ(l.topPctModes.size(), 2u);
    EXPECT_EQ(Listing::Fitnesses(l.lstBest),
              (Texts{"050.00", "040.00", "030.00", "025.00", "020.00", "015.00"}));
    EXPECT_EQ(l.lstBest.List(3).substr(37, 4), "0.70");
    EXPECT_FLOAT_EQ(l.factors.back(), 0.9f);
    EXPECT_FLOAT_EQ(l.factors[l.factors.size() - 2], 1.1f);
    // The ranked row keeps the fitness step's robustness.
    EXPECT_EQ(l.lstResults.List(3).substr(37, 4), "0.00");
}

TEST(BestList, NoTestWhenRobustnessIsPartOfTheFitness) {
    Listing l;
    l.frmOpt3.chkMaxRobust.SetValue(1);
    l.List(FitnessCriterion::AnnualPct, 25);
    EXPECT_EQ(l.topPctModes.size(), 1u);
    EXPECT_TRUE(l.factors.empty());
}

// A first fitness of 50 is admitted to an empty list, but 0 is not, though its row is still added.
TEST(BestList, FirstIndividualWithZeroFitnessEntersWithoutAdmission) {
    Listing l;
    l.List(FitnessCriterion::AnnualPct, 0);
    EXPECT_EQ(l.lstBest.ListCount(), 1);
    EXPECT_TRUE(l.topPctModes.empty());
}

// With true the three returns are averaged: (20 + 22 + 14) / 3 / 20 = 0.9333. With false the
// lowest counts: 14 / 20 = 0.7. Negative results become 0.
TEST(BestList, RobustnessFormulas) {
    EXPECT_NEAR(BestRobustness(20, 22, 14, true), 0.93333f, 1e-5);
    EXPECT_FLOAT_EQ(BestRobustness(20, 22, 14, false), 0.7f);
    EXPECT_FLOAT_EQ(BestRobustness(20, 22, -4, false), 0.0f);
    EXPECT_FLOAT_EQ(BestRobustness(20, -30, -40, true), 0.0f);
}

} // namespace
} // namespace kv
