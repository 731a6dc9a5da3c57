// Stop and filter adjustments, EMA crossover and trendline rules, option flags and the
// copied fields, decoded from chromosomes laid out by hand; and the rule count of a whole
// decode with every rule switched on.
#include "decode_later_test_support.h"

#include "optimizer/chromosome/decode_adjust_rules.h"
#include "optimizer/chromosome/decode_chromosome.h"
#include "optimizer/chromosome/decode_steps.h"
#include "optimizer/chromosome/gene_table.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using Days = StopDayBoxes;
constexpr int TrailingLoss = adjust_element::TrailingLoss;

// The trailing-loss adjustment's genes: 95 gives .25 + 1.75 x 1/16 = .359375, 96 gives 25.
void LayTrailingLossAdjustment(DecodeBench& b, const std::string& on) {
    // Only the on gene varies between callers, so any difference in the decoded record comes from
    // that gene, the selected choice or the state of the stop.
    b.Lay({{94, on}, {95, "0001"}, {96, "00000"}});
}

TEST(DecodeAdjustRules, YesOnTheTrailingLossAdjustmentNeedsTheStopOn) {
    DecodeBench b;
    DecodeBench::Select(b.o2.OptAdj0, Yes);
    // The record is filled with old values first, so the checks can tell a field that was written
    // from one that was left alone. With the stop off only the on flag is cleared; symbol, factor
    // and days keep what they held.
    b.record.TrailingStopOn = 0;
    b.record.AdjOn[TrailingLoss] = 1;
    b.record.AdjSymbol[TrailingLoss] = "OLD  ";
    b.record.AdjFactor[TrailingLoss] = 3.5f;
    b.record.AdjDays[TrailingLoss] = 77;
    LayTrailingLossAdjustment(b, "1");
    DecodeAdjustmentsCrossoverTrendlineAndFlags(b.ctx, 1.0f);
    EXPECT_EQ(b.record.AdjOn[TrailingLoss], 0);
    EXPECT_EQ(b.record.AdjSymbol[TrailingLoss], "OLD  ");
    EXPECT_EQ(b.record.AdjFactor[TrailingLoss], 3.5f);
    EXPECT_EQ(b.record.AdjDays[TrailingLoss], 77);
    EXPECT_EQ(b.rules, 0);
}

TEST(DecodeAdjustRules, YesWithTheStopOnIgnoresTheOnGeneAndCounts) {
    DecodeBench b;
    DecodeBench::Select(b.o2.OptAdj0, Yes);
    b.record.TrailingStopOn = 1;
    // The on gene is "0", yet the adjustment comes on: under Yes the gene has no say, and the stop
    // being on decides. Factor and days are still read from their genes.
    LayTrailingLossAdjustment(b, "0");
    DecodeAdjustmentsCrossoverTrendlineAndFlags(b.ctx, 1.0f);
    EXPECT_EQ(b.record.AdjOn[TrailingLoss], 1);
    EXPECT_EQ(b.record.AdjSymbol[TrailingLoss], "SP-CP");
    EXPECT_EQ(b.record.AdjFactor[TrailingLoss], 0.359375f);
    EXPECT_EQ(b.record.AdjDays[TrailingLoss], 25);
    EXPECT_EQ(b.rules, 1);
}

TEST(DecodeAdjustRules, OptimizedAdjustmentOffStillWritesIndexFactorAndDays) {
    DecodeBench b;
    DecodeBench::Select(b.o2.OptAdj0, Optimize);
    // Seven characters in the box, but the record's symbol holds five, so "ABCDE" is expected.
    b.o2.txtAdjIndex[0].SetText("ABCDEFG");
    b.record.TrailingStopOn = 1;
    LayTrailingLossAdjustment(b, "0");
    DecodeAdjustmentsCrossoverTrendlineAndFlags(b.ctx, 1.0f);
    EXPECT_EQ(b.record.AdjOn[TrailingLoss], 0);
    EXPECT_EQ(b.record.AdjSymbol[TrailingLoss], "ABCDE");
    EXPECT_EQ(b.record.AdjFactor[TrailingLoss], 0.359375f);
    EXPECT_EQ(b.record.AdjDays[TrailingLoss], 25);
    // An adjustment that its gene turns off adds nothing to the rule count, even though its
    // symbol, factor and days were written.
    EXPECT_EQ(b.rules, 0);
}

TEST(DecodeAdjustRules, BuyFilterRowsFillTheElementsTheOtherWayRound) {
    DecodeBench b;
    DecodeBench::Select(b.o2.optAdj1, Optimize);
    // On this screen optAdj2 and row 0 of the boxes serve the beta filter, while optAdj3 and row 1
    // serve the EMA filter. Genes 100 to 102 belong to the first and 103 to 105 to the second.
    DecodeBench::Select(b.o5.optAdj2, Yes);
    DecodeBench::Select(b.o5.optAdj3, Yes);
    b.record.EmaAvgStopOn = 1;
    b.record.BetaBuyFilterOn = 1;
    b.record.EmaBuyFilterOn = 1;
    b.o2.txtAdjIndex[1].SetText("EMAST");
    b.o5.txtAdjIndex[0].SetText("BETA");
    b.o5.txtAdjIndex[1].SetText("EMAB");
    // The two rows get different minimums, 10 and 30, so that a mix-up of the rows would show in
    // the decoded days.
    b.o5.txtAdjDaysMin[0].SetText("10");
    b.o5.txtAdjDaysMin[1].SetText("30");
    b.o5.txtAdjFacMin[1].SetText("1");
    b.o5.txtAdjFacMax[1].SetText("3");
    // 104: 1 + 2 x 4/16 = 1.5; the days genes at code 0 give their min boxes.
    b.Lay({{97, "1"},
           {98, "0000"},
           {99, "11111"},
           {100, "0"},
           {101, "0000"},
           {102, "00000"},
           {103, "0"},
           {104, "0100"},
           {105, "00000"}});
    DecodeAdjustmentsCrossoverTrendlineAndFlags(b.ctx, 1.0f);
    const StrategyRecord& r = b.record;
    EXPECT_EQ(r.AdjOn[adjust_element::EmaStop], 1);
    EXPECT_EQ(r.AdjSymbol[adjust_element::EmaStop], "EMAST");
    EXPECT_EQ(r.AdjFactor[adjust_element::EmaStop], 0.25f);
    EXPECT_EQ(r.AdjDays[adjust_element::EmaStop], 195); // 25 + 175 x 31/32 = 194.53
    EXPECT_EQ(r.AdjOn[adjust_element::BetaBuyFilter], 1);
    EXPECT_EQ(r.AdjSymbol[adjust_element::BetaBuyFilter], "BETA ");
    EXPECT_EQ(r.AdjDays[adjust_element::BetaBuyFilter], 10);
    EXPECT_EQ(r.AdjOn[adjust_element::EmaBuyFilter], 1);
    EXPECT_EQ(r.AdjSymbol[adjust_element::EmaBuyFilter], "EMAB ");
    EXPECT_EQ(r.AdjFactor[adjust_element::EmaBuyFilter], 1.5f);
    EXPECT_EQ(r.AdjDays[adjust_element::EmaBuyFilter], 30);
    // One rule for each of the three adjustments. The two buy filters count although their on
    // genes, 100 and 103, are "0", because their choices are Yes.
    EXPECT_EQ(b.rules, 3);
}

// The factor multiplies each decoded number before it is rounded, and the limit is applied last.
// Gene 110 shows the order: 24.25 x 1.1 = 26.675 rounds to 27 and is then held to 25, the top of
// its range.
TEST(DecodeAdjustRules, EmaCrossoverStopUnderARobustnessFactor) {
    DecodeBench b;
    b.o2.chkEMACross.SetValue(1);
    b.o2.chkEMACross2.SetValue(1);
    // x 1.1: 107 1.1 -> 1; 108 27.5 -> 28; 109 (10 + 40 x 31/32) x 1.1 = 53.625 -> 54 -> 50;
    // 110 (1 + 24 x 31/32) x 1.1 = 26.675 -> 27 -> 25; 111 28.
    b.Lay({{106, "1"},
           {107, "00000"},
           {108, "00000"},
           {109, "11111"},
           {110, "11111"},
           {111, "00000"}});
    DecodeAdjustmentsCrossoverTrendlineAndFlags(b.ctx, 1.1f);
    const StrategyRecord& r = b.record;
    EXPECT_EQ(r.EmaCrossoverStopOn[0], 1);
    EXPECT_EQ(r.ShortEmaPeriod[0], 1);
    EXPECT_EQ(r.LongEmaPeriod[0], 28);
    // Gene 109 gives the last day of the first set, 50, and the second set takes over on the next
    // day, 51, and runs to 9999.
    EXPECT_EQ(r.EmaCrossoverStopDays, (Days{1, 50, 51, 9999}));
    EXPECT_EQ(r.EmaCrossoverStopOn[1], 1);
    EXPECT_EQ(r.ShortEmaPeriod[1], 25);
    EXPECT_EQ(r.LongEmaPeriod[1], 28);
    // The second set belongs to the same stop, so both sets together count as one rule.
    EXPECT_EQ(b.rules, 1);
}

TEST(DecodeAdjustRules, SecondCrossoverSetAloneReadsNothing) {
    DecodeBench b;
    b.o2.chkEMACross2.SetValue(1);
    // Both flags start at 1 to show that they are cleared: without the first check box the second
    // set cannot be on either. Its period stays 17, although gene 110 holds all ones.
    b.record.EmaCrossoverStopOn = {1, 1};
    b.record.ShortEmaPeriod[1] = 17;
    b.Lay({{110, "11111"}, {111, "11111"}});
    DecodeAdjustmentsCrossoverTrendlineAndFlags(b.ctx, 1.0f);
    EXPECT_EQ(b.record.EmaCrossoverStopOn[0], 0);
    EXPECT_EQ(b.record.EmaCrossoverStopOn[1], 0);
    EXPECT_EQ(b.record.ShortEmaPeriod[1], 17);
    EXPECT_EQ(b.rules, 0);
}

TEST(DecodeAdjustRules, CrossoverBuyFilterAndTrendlineRules) {
    DecodeBench b;
    b.o5.chkEMACrossBuy.SetValue(1);
    b.o5.chkTLBuy.SetValue(1);
    b.o2.chkTL.SetValue(1);
    b.o2.chkTL2.SetValue(1);
    // This box supplies the first day of the trendline stop, the 3 at the head of the expected
    // days. Gene 119 then ends the first set at 10, and the second starts at 11.
    b.o2.txtStopBegDay.SetText("3");
    // 113: 1 + 24 x 16/32 = 13; 114: 194.53 -> 195; 116: 10 x 5/8 = 6.25 -> 6;
    // 118: 10 x 4/8 = 5; 119: code 0 = 10; 120: 10 x 7/8 = 8.75 -> 9.
    b.Lay({{112, "1"},
           {113, "10000"},
           {114, "11111"},
           {115, "1"},
           {116, "101"},
           {117, "1"},
           {118, "100"},
           {119, "00000"},
           {120, "111"}});
    DecodeAdjustmentsCrossoverTrendlineAndFlags(b.ctx, 1.0f);
    const StrategyRecord& r = b.record;
    EXPECT_EQ(r.EmaCrossoverBuyFilterOn, 1);
    EXPECT_EQ(r.ShortEmaPeriod[2], 13);
    EXPECT_EQ(r.LongEmaPeriod[2], 195);
    EXPECT_EQ(r.TrendlineBuyFilterOn, 1);
    EXPECT_EQ(r.TrendlineBuySize, 6);
    EXPECT_EQ(r.TrendlineStopOn[0], 1);
    EXPECT_EQ(r.TrendlineSize, 5);
    EXPECT_EQ(r.TrendlineStopDays, (Days{3, 10, 11, 9999}));
    EXPECT_EQ(r.TrendlineStopOn[1], 1);
    EXPECT_EQ(r.TrendlineSize2, 9);
    // The crossover buy filter, the trendline buy filter and the trendline stop count one each;
    // the second trendline set adds nothing.
    EXPECT_EQ(b.rules, 3);
}

TEST(DecodeAdjustRules, UncheckedCrossoverAndTrendlineRulesGoOff) {
    DecodeBench b;
    StrategyRecord& r = b.record;
    // The flags start on and no genes are laid, so the unchecked boxes alone must turn them off.
    // The size of 4 set below stays, since switching a rule off does not clear its numbers.
    r.EmaCrossoverBuyFilterOn = r.TrendlineBuyFilterOn = 1;
    r.TrendlineStopOn = {1, 1};
    r.TrendlineBuySize = 4;
    b.Lay({});
    DecodeAdjustmentsCrossoverTrendlineAndFlags(b.ctx, 1.0f);
    EXPECT_EQ(r.EmaCrossoverBuyFilterOn + r.TrendlineBuyFilterOn, 0);
    EXPECT_EQ(r.TrendlineStopOn, (std::array<Integer, 2>{0, 0}));
    EXPECT_EQ(r.TrendlineBuySize, 4);
}

// One selection of a three-way choice, the text laid for the on/off gene, and the flag value
// expected in the record.
struct FlagCase {
    int choice; // -1: no button selected
    const char* gene;
    Integer want;
};

// Yes and No override the gene, which is why they are paired with the opposite bit. With no button
// selected the flag goes off as under No, and only Optimize follows the gene.
TEST(DecodeAdjustRules, OptionFlagsAreOneNeverMinusOne) {
    const FlagCase cases[] = {
        {Yes, "0", 1}, {No, "1", 0}, {-1, "1", 0}, {Optimize, "1", 1}, {Optimize, "0", 0}};
    for (const FlagCase& c : cases) {
        DecodeBench b;
        for (auto* choice : {&b.o4.optLogTL, &b.o4.optRATS, &b.o4.optBRATS}) {
            // All three buttons are cleared first, so a selection already present on the screen
            // cannot stand in for the -1 case.
            for (int i = 0; i < 3; ++i) (*choice)[i].SetValue(false);
            if (c.choice >= 0) DecodeBench::Select(*choice, c.choice);
        }
        b.Lay({{121, c.gene}, {122, c.gene}, {127, c.gene}});
        DecodeAdjustmentsCrossoverTrendlineAndFlags(b.ctx, 1.0f);
        EXPECT_EQ(b.record.LogTrendlineOn, c.want) << c.choice;
        EXPECT_EQ(b.record.RatExceptBat, c.want) << c.choice;
        EXPECT_EQ(b.record.RatWithBat, c.want) << c.choice;
        // The two RAT flags add one rule each when on, which makes 2 x 1 = 2, or 0 when off.
        EXPECT_EQ(b.rules, 2 * c.want) << c.choice; // the log flag is not counted
    }
}

// The two request flags given to the context, then the flags and result number expected in the
// record.
struct RequestCase {
    Integer fnu;
    Integer detail;
    Integer wantFnu;
    Integer wantDetail;
    Integer wantIndex;
};

TEST(DecodeAdjustRules, BestResultRequestsCarryTheResultNumber) {
    const RequestCase cases[] = {
        {0, 0, 0, 0, 0}, {1, 0, 1, 0, 7}, {0, 1, 0, 1, 7}, {1, 1, 1, 1, 7}};
    for (const RequestCase& c : cases) {
        DecodeBench b;
        b.ctx.CreateGenFNU = c.fnu;
        b.ctx.CreateGenDetail = c.detail;
        b.ctx.GenBestIndex = 7;
        // The old value 99 shows that the index is written in every case: it becomes 7 when at
        // least one request is set and 0 when neither is, so it never keeps its former value.
        b.record.GenResultIndex = 99;
        b.Lay({});
        DecodeAdjustmentsCrossoverTrendlineAndFlags(b.ctx, 1.0f);
        EXPECT_EQ(b.record.GenFnuRequested, c.wantFnu);
        EXPECT_EQ(b.record.GenDetailRequested, c.wantDetail);
        EXPECT_EQ(b.record.GenResultIndex, c.wantIndex);
    }
}

// Symbols are cut or padded with blanks to five characters, so an empty box gives five blanks.
// Weights round a half to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
TEST(DecodeAdjustRules, SystemsIndexAndSignalFieldsAreCopiedOrFixed) {
    DecodeBench b;
    b.o3.txtSys1Name.SetText("ABCDEFG");
    b.o3.txtSys1Weight.SetText("2.5");
    b.o3.chkSys1.SetValue(1);
    b.o3.txtSys2Name.SetText("");
    b.o3.txtSys2Weight.SetText("3.5");
    b.o3.chkSys2.SetValue(0);
    b.o3.txtStratIndex.SetText("QQQ");
    b.o3.txtStratPeriod.SetText("50");
    // These start with other values to prove that the decode overwrites them: the flag goes to 0,
    // and path and description become 40 blanks each.
    b.record.MakeSignalFile = 1;
    b.record.MakeSignalPath = "x";
    b.Lay({});
    DecodeAdjustmentsCrossoverTrendlineAndFlags(b.ctx, 1.0f);
    const StrategyRecord& r = b.record;
    EXPECT_EQ(r.Sys1Symbol, "ABCDE");
    EXPECT_EQ(r.Sys1WeightPct, 2);
    EXPECT_EQ(r.CombineSys1On, 1);
    EXPECT_EQ(r.Sys2Symbol, "     ");
    EXPECT_EQ(r.Sys2WeightPct, 4);
    EXPECT_EQ(r.CombineSys2On, 0);
    EXPECT_EQ(r.BetaCorrSymbol, "QQQ  ");
    EXPECT_EQ(r.BetaCorrPeriod, 50);
    EXPECT_EQ(r.MakeSignalFile, 0);
    EXPECT_EQ(r.MakeSignalPath, std::string(40, ' '));
    EXPECT_EQ(r.MakeSignalDesc, std::string(40, ' '));
}

TEST(DecodeAdjustRules, SystemWeightThatIsNotANumberNamesItsBox) {
    DecodeBench b;
    b.o3.txtSys1Weight.SetText("abc");
    b.Lay({});
    try {
        DecodeAdjustmentsCrossoverTrendlineAndFlags(b.ctx, 1.0f);
        // Reached only if the decode accepts the text. The handler below then checks both the
        // error number and that the error carries the name of the box at fault.
        FAIL() << "no error";
    } catch (const ChromosomeDecodeError& e) {
        EXPECT_EQ(e.Number(), 13);
        EXPECT_NE(e.Control().find("txtSys1Weight"), std::string::npos) << e.Control();
    }
}

// Every option of the screens on, every on/off gene "1", the strategy code 7 (slope/slope,
// which BOSS, BOOM and BAT all accept): a whole decode counts all 26 rules.
TEST(DecodeAdjustRules, WholeDecodeWithEveryRuleOnCountsTwentySix) {
    DecodeBench b;
    // The family box and the two force boxes are missing from this list and are not set here.
    for (CheckBox* box :
         {&b.o4.chkCorr,      &b.o4.chkPOP,      &b.o4.chkDraven,    &b.o2.chKLoss,
          &b.o2.chkParabolic, &b.o2.chkKasedev,  &b.o2.chkDynamic,   &b.o2.chkEMA,
          &b.o5.chkBuy,       &b.o2.chkSell,     &b.o2.chkLoss2,     &b.o2.chkParabolic2,
          &b.o2.chkKaseDev2,  &b.o2.chkDynamic2, &b.o2.chkEMA2,      &b.o2.chkSell2,
          &b.o2.chkAMA,       &b.o2.chkAMA2,     &b.o2.chkRSI,       &b.o2.chkRSI2,
          &b.o5.chkEMABuy,    &b.o5.chkParaBuy,  &b.o5.chkRSIBuy,    &b.o5.chkCorrBuy,
          &b.o5.chkBetaBuy,   &b.o2.chkEMACross, &b.o2.chkEMACross2, &b.o5.chkEMACrossBuy,
          &b.o5.chkTLBuy,     &b.o2.chkTL,       &b.o2.chkTL2})
        box->SetValue(1);
    // Optimize, not Yes, so that each of these choices gets its on/off decision from the
    // chromosome's ones.
    for (auto* choice : {&b.o4.optEXmmkt, &b.o4.optAdjust, &b.o4.OptBO, &b.o2.OptAdj0,
                         &b.o2.optAdj1, &b.o5.optAdj2, &b.o5.optAdj3, &b.o4.optLogTL, &b.o4.optRATS,
                         &b.o4.optBat, &b.o4.optBRATS})
        DecodeBench::Select(*choice, Optimize);
    b.o4.txtSignal.SetText("signal.sig");
    b.o1.txtbegdate2.SetText("1");
    b.o1.txtenddate2.SetText("100");
    // The table depends on which boxes and choices are on, so it is built only after all of them
    // are set. The chromosome length and the first bits used below come from it.
    BuildGeneTable({b.o1, b.o2, b.o4, b.o5}, b.buffers, b.state);
    // This check stops the test when it fails, because the chromosome text below is sized from
    // this length.
    ASSERT_EQ(b.state.ChromLen, 403);
    std::string chromosome(std::size_t(b.state.ChromLen), '1');
    // FirstBit counts from 1 and string positions from 0, hence the - 1. The five ones there would
    // read as 31; "00111" makes the strategy code 4 + 2 + 1 = 7.
    chromosome.replace(std::size_t(b.state.GeneTable[6].FirstBit - 1), 5, "00111");
    // The text goes into the bit array, one character per element; the test does not set the
    // Chromosome string itself.
    b.state.GeneBits.LoadFrom(chromosome);
    DecodeChromosomeToStrategy(b.ctx, 1.0f);
    // The record does not hold the gene's code as such: code 7 is expected back as Strategy 3.
    EXPECT_EQ(b.record.Strategy, 3);
    EXPECT_EQ(b.record.BatAnchorOn, 1);
    EXPECT_EQ(b.record.BoomOn, 1);
    EXPECT_EQ(b.record.RatWithBat, 1);
    EXPECT_EQ(b.record.TrendlineStopOn[1], 1);
    EXPECT_EQ(b.rules, 26);
}

} // namespace
} // namespace kv::test
