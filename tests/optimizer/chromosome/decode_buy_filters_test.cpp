// The five buy filters and the beta filter's correlation choice, decoded from chromosomes
// laid out by hand; expected values worked out from the boxes' design texts.
#include "decode_later_test_support.h"

#include "optimizer/chromosome/decode_buy_filters.h"
#include "optimizer/chromosome/decode_steps.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// Checks how DecodeBuyFilters turns hand-laid gene bits and option boxes into the buy-filter
// fields of a strategy record. A test ticks boxes on a DecodeBench, lays genes with Lay, runs the
// decode with a factor and compares the record and the rule counter. Lay has to come before the
// decode, since it builds the gene table and the bits the decode reads. An EMA period is min +
// (max - min) x code / 2^bits, times the factor, rounded and held between its two boxes.
TEST(DecodeBuyFilters, EmaFilterOffStillTakesItsPeriod) {
    DecodeBench b;
    b.o5.chkEMABuy.SetValue(1);
    b.Lay({{80, "0"}, {81, "11111"}}); // 25 + 125 x 31/32 = 146.09375
    DecodeBuyFilters(b.ctx, 1.0f);
    EXPECT_EQ(b.record.EmaBuyFilterOn, 0);
    EXPECT_EQ(b.record.EmaBuyFilterPeriod, 146);
    // A filter its gene switches off adds nothing to the rule count, although its period was
    // stored.
    EXPECT_EQ(b.rules, 0);
}

struct PeriodCase {
    const char* code;
    Single factor;
    Integer want;
};

TEST(DecodeBuyFilters, EmaPeriodFromMinToTheMaxBoxUnderFactor) {
    const PeriodCase cases[] = {
        {"00000", 1.0f, 25},  // the min box
        {"11111", 1.1f, 150}, // 146.09375 x 1.1 = 160.7 -> 161, held to 150
        {"10000", 0.9f, 79},  // 87.5 x 0.9 = 78.75
    };
    for (const PeriodCase& c : cases) {
        // A new bench starts rules at 0, so the count of 1 below belongs to this case alone.
        DecodeBench b;
        b.o5.chkEMABuy.SetValue(1);
        b.Lay({{80, "1"}, {81, c.code}});
        DecodeBuyFilters(b.ctx, c.factor);
        EXPECT_EQ(b.record.EmaBuyFilterPeriod, c.want) << c.code;
        EXPECT_EQ(b.rules, 1);
    }
}

TEST(DecodeBuyFilters, ParabolicFilterTakesTheFixedMaximum) {
    DecodeBench b;
    b.o5.chkParaBuy.SetValue(1);
    // A stale value that the decode must replace: the maximum has no gene and comes out as 0.2
    // even with the filter off.
    b.record.ParaBuyMax = 0.5f;
    // 83: .01 + .02 x 16/32 = .02; 84: code 0 = .0001.
    b.Lay({{82, "0"}, {83, "10000"}, {84, "00000"}});
    DecodeBuyFilters(b.ctx, 1.0f);
    EXPECT_EQ(b.record.ParabolicBuyFilterOn, 0);
    EXPECT_EQ(b.record.ParaBuyFilterStart, 0.02f);
    EXPECT_EQ(b.record.ParaBuyMax, 0.2f);
    EXPECT_EQ(b.record.ParaBuyFilterAcc, 0.0001f);
    EXPECT_EQ(b.rules, 0);
}

// Both numbers are ties, chosen to pin rounding to the even neighbour: 15.5 goes up to 16 while
// 52.5 goes down to 52. Rounding halves up would give 53 for the trigger.
TEST(DecodeBuyFilters, RsiFilterPeriodAndTrigger) {
    DecodeBench b;
    b.o5.chkRSIBuy.SetValue(1);
    // 86: 6 + 19 x 4/8 = 15.5 -> 16; 87: 30 + 30 x 12/16 = 52.5 -> 52.
    b.Lay({{85, "1"}, {86, "100"}, {87, "1100"}});
    DecodeBuyFilters(b.ctx, 1.0f);
    EXPECT_EQ(b.record.RsiBuyFilterOn, 1);
    EXPECT_EQ(b.record.RsiBuyFilterPeriod, 16);
    EXPECT_EQ(b.record.RsiBuyFilterTrigger, 52);
    EXPECT_EQ(b.rules, 1);
}

// The force box outranks gene 88, which says off here, and a forced filter counts as a rule like
// one its gene switched on.
TEST(DecodeBuyFilters, ForcedCorrelationFilterIsOnWhateverItsGene) {
    DecodeBench b;
    b.o5.chkCorrForce.SetValue(1);
    // 89: 25 + 75 x 3/8 = 53.125 -> 53; 90: .45 + .54 x 8/16 = .72.
    b.Lay({{88, "0"}, {89, "011"}, {90, "1000"}});
    DecodeBuyFilters(b.ctx, 1.0f);
    EXPECT_EQ(b.record.CorrelationBuyFilterOn, 1);
    EXPECT_EQ(b.record.CorrBuyFilterPeriod, 53);
    EXPECT_EQ(b.record.CorrBuy, 0.72f);
    EXPECT_EQ(b.rules, 1);
}

// Correlation filter on gene 88 and the beta filter: 89 gives 53, 92 gives
// 25 + 75 x 7/8 = 90.625 -> 91, 93 gives .5 + 1.5 x 4/16 = .875.
void LayCorrelationAndBeta(DecodeBench& b, const std::string& corrOn, const std::string& betaOn) {
    // The on/off arguments must be one character each; the six genes then fill positions 1 to 16
    // without a gap.
    b.Lay({{88, corrOn}, {89, "011"}, {90, "1000"}, {91, betaOn}, {92, "111"}, {93, "0100"}});
}

TEST(DecodeBuyFilters, BetaFilterWorksOverTheCorrelationPeriodWhenThatFilterIsOn) {
    DecodeBench b;
    b.o5.chkCorrBuy.SetValue(1);
    b.o5.chkBetaBuy.SetValue(1);
    LayCorrelationAndBeta(b, "1", "1");
    DecodeBuyFilters(b.ctx, 1.0f);
    EXPECT_EQ(b.record.BetaBuyFilterOn, 1);
    // Gene 92 alone would give 91; with both filters on, the period of gene 89 replaces it.
    EXPECT_EQ(b.record.BetaBuyFilterPeriod, 53);
    EXPECT_EQ(b.record.BetaBuy, 0.875f);
    EXPECT_EQ(b.rules, 2);
}

TEST(DecodeBuyFilters, BetaFilterKeepsItsOwnPeriodWhenCorrelationIsOff) {
    DecodeBench b;
    b.o5.chkCorrBuy.SetValue(1);
    b.o5.chkBetaForce.SetValue(1);
    LayCorrelationAndBeta(b, "0", "0"); // beta forced on all the same
    DecodeBuyFilters(b.ctx, 1.0f);
    EXPECT_EQ(b.record.CorrelationBuyFilterOn, 0);
    // The correlation period is stored although that filter is off, but it must not leak into the
    // beta period, which stays at the 91 of gene 92.
    EXPECT_EQ(b.record.CorrBuyFilterPeriod, 53);
    EXPECT_EQ(b.record.BetaBuyFilterOn, 1);
    EXPECT_EQ(b.record.BetaBuyFilterPeriod, 91);
    EXPECT_EQ(b.rules, 1);
}

TEST(DecodeBuyFilters, NoFilterAdmittedOnlySwitchesThemOff) {
    DecodeBench b;
    StrategyRecord& r = b.record;
    // Every field checked below, apart from the correlation choice, starts with a value of its
    // own, so a switch left on or a number overwritten by mistake shows up.
    r.EmaBuyFilterOn = r.ParabolicBuyFilterOn = r.RsiBuyFilterOn = 1;
    r.CorrelationBuyFilterOn = r.BetaBuyFilterOn = 1;
    r.EmaBuyFilterPeriod = 11;
    r.ParaBuyMax = 0.5f;
    r.RsiBuyFilterTrigger = 22;
    r.CorrBuy = 0.5f;
    r.BetaBuyFilterPeriod = 33;
    // The correlation choice is copied from the option pair even when no filter is admitted:
    // element 1 gives 0 and -1, the selected side being -1.
    DecodeBench::Select(b.o5.optBetaBuyCorr, 1);
    b.Lay({});
    DecodeBuyFilters(b.ctx, 1.0f);
    EXPECT_EQ(r.EmaBuyFilterOn + r.ParabolicBuyFilterOn + r.RsiBuyFilterOn, 0);
    EXPECT_EQ(r.CorrelationBuyFilterOn + r.BetaBuyFilterOn, 0);
    EXPECT_EQ(r.EmaBuyFilterPeriod, 11);
    EXPECT_EQ(r.ParaBuyMax, 0.5f);
    EXPECT_EQ(r.RsiBuyFilterTrigger, 22);
    EXPECT_EQ(r.CorrBuy, 0.5f);
    EXPECT_EQ(r.BetaBuyFilterPeriod, 33);
    EXPECT_EQ(r.BetaBuyWithCorr, 0);
    EXPECT_EQ(r.BetaBuyWithoutCorr, -1);
    EXPECT_EQ(b.rules, 0);
}

TEST(DecodeBuyFilters, CorrelationChoiceAtItsDesignValue) {
    DecodeBench b;
    b.Lay({});
    DecodeBuyFilters(b.ctx, 1.0f);
    EXPECT_EQ(b.record.BetaBuyWithCorr, -1);
    EXPECT_EQ(b.record.BetaBuyWithoutCorr, 0);
}

TEST(DecodeBuyFilters, AllFiveOnCountFive) {
    DecodeBench b;
    for (CheckBox* box :
         {&b.o5.chkEMABuy, &b.o5.chkParaBuy, &b.o5.chkRSIBuy, &b.o5.chkCorrBuy, &b.o5.chkBetaBuy})
        box->SetValue(1);
    b.Lay({{80, "1"},
           {81, "00000"},
           {82, "1"},
           {83, "00000"},
           {84, "00000"},
           {85, "1"},
           {86, "000"},
           {87, "0000"},
           {88, "1"},
           {89, "000"},
           {90, "0000"},
           {91, "1"},
           {92, "000"},
           {93, "0000"}});
    DecodeBuyFilters(b.ctx, 1.0f);
    EXPECT_EQ(b.rules, 5);
}

// Code 31 alone gives 100 - 50 x 31/32 = 51.5625, times 1.1 = 56.7. The expected 100 shows that
// the min box has the last word when the boxes are crossed.
TEST(DecodeBuyFilters, MinBoxAboveMaxBoxEndsAtTheMin) {
    DecodeBench b;
    b.o5.chkEMABuy.SetValue(1);
    b.o5.txtEMABuyPeriodMin.SetText("100");
    b.o5.txtEMABuyPeriodMax.SetText("50");
    b.Lay({{80, "1"}, {81, "11111"}});
    DecodeBuyFilters(b.ctx, 1.1f);
    EXPECT_EQ(b.record.EmaBuyFilterPeriod, 100);
}

} // namespace
} // namespace kv::test
