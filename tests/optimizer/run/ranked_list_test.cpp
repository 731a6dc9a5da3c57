#include "listing_test_support.h"
#include "optimizer/run/ranked_list.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::Listing;
using test::Texts;

TEST(RankedList, ShownBestFirstUnderEachCriterion) {
    for (auto c : {FitnessCriterion::AnnualPct, FitnessCriterion::Upi}) {
        Listing l;
        l.annualReturns = std::vector<Single>(10, 12.0f);
        for (Single f : {10.0f, 30.0f, 20.0f}) l.List(c, f);
        EXPECT_EQ(Listing::Fitnesses(l.lstResults), (Texts{"030.00", "020.00", "010.00"}));
        EXPECT_EQ(Listing::Fitnesses(l.lstResult2), (Texts{"010.00", "020.00", "030.00"}));
        EXPECT_EQ(l.accepted, 3);
    }
    Listing l;
    l.annualReturns = std::vector<Single>(2, 12.0f);
    for (Single f : {10.0f, 30.0f, 20.0f}) l.List(FitnessCriterion::Mdd, f);
    EXPECT_EQ(Listing::Fitnesses(l.lstResults), (Texts{"010.00", "020.00", "030.00"}));
    EXPECT_EQ(Listing::Fitnesses(l.lstBest), (Texts{"010.00", "020.00", "030.00"}));
    // Under MDD an empty best list admits nothing; 30 does not beat the shown last row 10,
    // and 20 beats the shown last row 30.
    EXPECT_EQ(l.topPctModes, (std::vector<Integer>{3}));
}

} // namespace
} // namespace kv
