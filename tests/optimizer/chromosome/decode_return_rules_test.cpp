// Rate-of-return rules, BOSS stop, strategy adjustment, BOOM, BAT and RSI stop, decoded
// from chromosomes laid out by hand; every expected value is worked out from the gene's
// boxes as min + (max - min) x code / 2^bits, times the factor, rounded and clamped.
#include "decode_later_test_support.h"

#include "optimizer/chromosome/decode_return_rules.h"
#include "optimizer/chromosome/decode_steps.h"
#include "optimizer/chromosome/gene_table.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using Days = StopDayBoxes;

// With chkBuy ticked, gene 30 sets the on flag, and because it holds 1 the rule also adds one to
// the count. The percentage field is a Single and keeps its fraction, while the days field is an
// Integer.
TEST(DecodeReturnRules, RorBuyFilterScalesItsGenesAndCounts) {
    DecodeBench b;
    b.o5.chkBuy.SetValue(1);
    // 31: 0 + 20 x 7/8 = 17.5 kept as a Single; 32: code 0 is the min box's 5.
    b.Lay({{30, "1"}, {31, "111"}, {32, "000"}});
    // Factor 1 leaves each scaled value as the boxes and the code give it, so rounding is the only
    // further step.
    DecodeReturnRulesAndStrategyOptions(b.ctx, 1.0f);
    EXPECT_EQ(b.record.MinRorBuyFilterOn, 1);
    EXPECT_EQ(b.record.BuyAnnPct, 17.5f);
    EXPECT_EQ(b.record.MinRorBuyDays, 5);
    EXPECT_EQ(b.rules, 1);
}

// An unticked option clears its flag but leaves its percentage and days as they were. The record
// is therefore seeded with odd values such as 77, which could not come from a fresh decode by
// chance.
TEST(DecodeReturnRules, UncheckedRorBuyOnlySwitchesOff) {
    DecodeBench b;
    b.record.MinRorBuyFilterOn = 1;
    b.record.BuyAnnPct = 3.5f;
    b.record.MinRorBuyDays = 77;
    // No gene is laid out here, and asking for one that has no place raises an error. Passing
    // therefore also shows that the unticked box keeps the decoder away from genes 30 to 32.
    b.Lay({});
    DecodeReturnRulesAndStrategyOptions(b.ctx, 1.0f);
    EXPECT_EQ(b.record.MinRorBuyFilterOn, 0);
    EXPECT_EQ(b.record.BuyAnnPct, 3.5f);
    EXPECT_EQ(b.record.MinRorBuyDays, 77);
    EXPECT_EQ(b.rules, 0);
}

// The second range follows its own box, chkSell2, together with the rule's on gene. Gene 53 takes
// up a place in the layout, but its 0 has no effect, so range two still comes out on.
TEST(DecodeReturnRules, RorSellStopFillsBothRangesAndNeverReadsItsSet2Gene) {
    DecodeBench b;
    b.o2.chkSell.SetValue(1);
    b.o2.chkSell2.SetValue(1);
    // 34: 15 x 4/8 = 7.5; 35: 5 + 35 x 2/8 = 13.75 -> 14; 61: 10 + 40 x 32/64 = 30;
    // 54: 15 x 1/8 = 1.875; 55: 5 + 35 x 7/8 = 35.625 -> 36. Gene 53 holds "0" unread.
    b.Lay(
        {{33, "1"}, {34, "100"}, {35, "010"}, {61, "100000"}, {53, "0"}, {54, "001"}, {55, "111"}});
    DecodeReturnRulesAndStrategyOptions(b.ctx, 1.0f);
    EXPECT_EQ(b.record.MinRorSellStopOn, 1);
    EXPECT_EQ(b.record.SellAnnPct, 7.5f);
    EXPECT_EQ(b.record.MinRorSellDays, 14);
    // The four numbers are the first and last day of range one, then of range two. Gene 61 gives
    // the last day 30, range two starts the day after, and 9999 is its fixed end.
    EXPECT_EQ(b.record.MinRorSellStopDays, (Days{1, 30, 31, 9999}));
    EXPECT_EQ(b.record.MinRorSellStopRange2On, 1);
    EXPECT_EQ(b.record.SellAnnPct2, 1.875f);
    EXPECT_EQ(b.record.MinRorSellDays2, 36);
    // Two ranges still make one rule, so the count rises by one and not by two.
    EXPECT_EQ(b.rules, 1);
}

// Six bits hold codes 0 to 63, and the range is divided by 64, so the top code gives 394 and not
// the max box's 400. The second range has no on gene in this layout; it follows chkAMA2 once gene
// 62 has switched the stop on.
TEST(DecodeReturnRules, BossStopTopCodeStaysBelowItsMax) {
    DecodeBench b;
    b.o2.chkAMA.SetValue(1);
    b.o2.chkAMA2.SetValue(1);
    // The strategy has to be one that BossStopSuitsStrategy accepts, otherwise the stop is forced
    // off whatever the box and gene 62 say.
    b.record.Strategy = 0;
    // 63: 10 + 390 x 63/64 = 393.90625 -> 394; 64 and 65 at code 0 give their min 10.
    b.Lay({{62, "1"}, {63, "111111"}, {64, "00000"}, {65, "000000"}});
    DecodeReturnRulesAndStrategyOptions(b.ctx, 1.0f);
    EXPECT_EQ(b.record.BossStopOn, 1);
    EXPECT_EQ(b.record.AmaPeriod, 394);
    EXPECT_EQ(b.record.BossStopDays, (Days{1, 10, 11, 9999}));
    EXPECT_EQ(b.record.BossStopRange2On, 1);
    EXPECT_EQ(b.record.AmaPeriod2, 10);
    EXPECT_EQ(b.rules, 1);
}

// For strategies 4, 6 and 7 the strategy outranks both the ticked box and gene 62, which holds 1.
// Both flags are cleared and nothing is counted, but the period and the days keep their old
// values.
TEST(DecodeReturnRules, BossStopIsOffForStrategiesThatCannotUseIt) {
    for (Integer strategy : {4, 6, 7}) {
        DecodeBench b;
        b.o2.chkAMA.SetValue(1);
        b.record.Strategy = strategy;
        b.record.BossStopOn = 1;
        b.record.BossStopRange2On = 1;
        b.record.AmaPeriod = 123;
        // The days 5, 6, 7, 8 cannot come from a decode, which would end in 9999, so finding them
        // afterwards proves that the field was not written.
        b.record.BossStopDays = {5, 6, 7, 8};
        b.Lay({{62, "1"}, {63, "111111"}, {64, "00000"}});
        DecodeReturnRulesAndStrategyOptions(b.ctx, 1.0f);
        EXPECT_EQ(b.record.BossStopOn, 0) << strategy;
        EXPECT_EQ(b.record.BossStopRange2On, 0) << strategy;
        EXPECT_EQ(b.record.AmaPeriod, 123) << strategy;
        EXPECT_EQ(b.record.BossStopDays, (Days{5, 6, 7, 8})) << strategy;
        EXPECT_EQ(b.rules, 0) << strategy;
    }
}

// This checks the three predicates over every strategy number from 0 to 12. BOSS is a list of
// exclusions, while BOOM and BAT are lists of what is accepted; strategy 3 is the only number that
// suits all three.
TEST(DecodeReturnRules, StrategyConditionsOfBossBoomAndBat) {
    for (Integer s = 0; s <= 12; ++s) {
        EXPECT_EQ(BossStopSuitsStrategy(s), s != 4 && s != 6 && s != 7) << s;
        EXPECT_EQ(BoomSuitsStrategy(s), s == 0 || s == 3 || s == 7 || s == 10 || s == 12) << s;
        EXPECT_EQ(BatSuitsStrategy(s), s == 3) << s;
    }
}

// Genes 37 to 39 and 66 to 69 in their layout order, with gene 37 as given.
std::vector<std::pair<int, std::string>> AdjustGenes(const std::string& on) {
    // 38: .25 + 1.75 x 1/16 = 0.359375; 39: code 0 = 25; 67: .25 + 1.75 x 15/16 = 1.890625;
    // 68: 25 + 175 x 31/32 = 194.53125 -> 195; 66: .25 + 1.75 x 8/16 = 1.125;
    // 69: 25 + 175 x 16/32 = 112.5 -> 112 (half to even).
    return {{37, on},      {38, "0001"}, {39, "00000"}, {67, "1111"},
            {68, "11111"}, {66, "1000"}, {69, "10000"}};
}

// Under Optimize, gene 37 decides only the flag and the count. The symbols, factors and days are
// written even when it holds 0, so an adjustment that is off still replaces the old values in the
// record.
TEST(DecodeReturnRules, OptimizedAdjustmentOffStillWritesItsSymbolsAndGenes) {
    DecodeBench b;
    DecodeBench::Select(b.o4.optAdjust, Optimize);
    // The symbol fields hold exactly five characters: ABC is padded with two spaces, ABCDEF loses
    // its last letter, and SP-CP fits as it is.
    b.o4.txtAdjIndex.SetText("ABC");
    b.o4.txtAdjIndex2.SetText("ABCDEF");
    b.o4.txtAdjIndex3.SetText("SP-CP");
    b.Lay(AdjustGenes("0"));
    DecodeReturnRulesAndStrategyOptions(b.ctx, 1.0f);
    EXPECT_EQ(b.record.AdjustByIndexOn, 0);
    EXPECT_EQ(b.rules, 0);
    EXPECT_EQ(b.record.AdjustIndex, "ABC  ");
    EXPECT_EQ(b.record.AdjustPct, 0.359375f);
    EXPECT_EQ(b.record.AdjustDays, 25);
    EXPECT_EQ(b.record.AdjustSymbol2, "ABCDE");
    EXPECT_EQ(b.record.AdjustFactor2, 1.890625f);
    EXPECT_EQ(b.record.AdjustDays2, 195);
    EXPECT_EQ(b.record.AdjustSymbol3, "SP-CP");
    EXPECT_EQ(b.record.AdjustFactor3, 1.125f);
    EXPECT_EQ(b.record.AdjustDays3, 112);
}

// Under Yes the adjustment is on and counted even though gene 37 holds 0. The gene still has its
// place in the layout, and the values after it are decoded as usual.
TEST(DecodeReturnRules, AdjustmentUnderYesIsOnWhateverItsGeneSays) {
    DecodeBench b;
    DecodeBench::Select(b.o4.optAdjust, Yes);
    b.Lay(AdjustGenes("0"));
    DecodeReturnRulesAndStrategyOptions(b.ctx, 1.0f);
    EXPECT_EQ(b.record.AdjustByIndexOn, 1);
    EXPECT_EQ(b.record.AdjustIndex, "SP-CP");
    EXPECT_EQ(b.record.AdjustDays3, 112);
    EXPECT_EQ(b.rules, 1);
}

// Under No the flag is cleared and the rest is kept. With an empty layout, a read of any
// adjustment gene would end in an error instead of reaching the checks.
TEST(DecodeReturnRules, AdjustmentUnderNoKeepsItsSymbolsFactorsAndDays) {
    DecodeBench b;
    b.record.AdjustByIndexOn = 1;
    b.record.AdjustIndex = "OLD  ";
    b.record.AdjustPct = 9.5f;
    b.record.AdjustDays3 = 44;
    b.Lay({});
    DecodeReturnRulesAndStrategyOptions(b.ctx, 1.0f);
    EXPECT_EQ(b.record.AdjustByIndexOn, 0);
    EXPECT_EQ(b.record.AdjustIndex, "OLD  ");
    EXPECT_EQ(b.record.AdjustPct, 9.5f);
    EXPECT_EQ(b.record.AdjustDays3, 44);
}

// Under Yes, BOOM is on although gene 70 holds 0. A half goes to the even neighbour, so 22.5 falls
// to 22 while 27.5 rises to 28. The rule count stays at 0 because BOOM does not take part in it.
TEST(DecodeReturnRules, BoomPeriodsRoundHalfToEvenAndBoomIsNeverCounted) {
    // 20 + 20 x code/8: 20, 22.5, 25, 27.5, 30, 32.5, 35, 37.5.
    const Integer expected[8] = {20, 22, 25, 28, 30, 32, 35, 38};
    // Each string is the index written as three bits, highest bit first, so codes[code] and
    // expected[code] belong together.
    const char* codes[8] = {"000", "001", "010", "011", "100", "101", "110", "111"};
    for (int code = 0; code < 8; ++code) {
        DecodeBench b;
        DecodeBench::Select(b.o4.OptBO, Yes);
        b.record.Strategy = 3;
        b.Lay({{70, "0"}, {71, codes[code]}, {72, "000"}, {73, "00000"}});
        DecodeReturnRulesAndStrategyOptions(b.ctx, 1.0f);
        EXPECT_EQ(b.record.BoomOn, 1);
        EXPECT_EQ(b.record.BoomPeriodDays, expected[code]) << code;
        // Genes 72 and 73 are at code 0, so both fields take their min box, which is 1.
        EXPECT_EQ(b.record.BoomStdDev, 1);
        EXPECT_EQ(b.record.BoomMin, 1);
        EXPECT_EQ(b.rules, 0);
    }
}

// Strategy 1 is not on the BOOM list, and that outranks both the Yes choice and gene 70. The flag
// is cleared, and the period stays at 99 although gene 71 would have given 38.
TEST(DecodeReturnRules, BoomUnderYesNeedsAStrategyThatUsesIt) {
    DecodeBench b;
    DecodeBench::Select(b.o4.OptBO, Yes);
    b.record.Strategy = 1;
    b.record.BoomOn = 1;
    b.record.BoomPeriodDays = 99;
    b.Lay({{70, "1"}, {71, "111"}, {72, "111"}, {73, "11111"}});
    DecodeReturnRulesAndStrategyOptions(b.ctx, 1.0f);
    EXPECT_EQ(b.record.BoomOn, 0);
    EXPECT_EQ(b.record.BoomPeriodDays, 99);
}

// Under Optimize, gene 70 sets the flag, but as with the adjustment, the period, deviation and
// minimum are written even when the flag comes out 0.
TEST(DecodeReturnRules, OptimizedBoomTakesItsGene) {
    DecodeBench b;
    DecodeBench::Select(b.o4.OptBO, Optimize);
    b.record.Strategy = 10;
    b.Lay({{70, "0"}, {71, "111"}, {72, "111"}, {73, "11111"}});
    DecodeReturnRulesAndStrategyOptions(b.ctx, 1.0f);
    EXPECT_EQ(b.record.BoomOn, 0);
    EXPECT_EQ(b.record.BoomPeriodDays, 38);
    EXPECT_EQ(b.record.BoomStdDev, 7); // 1 + 7 x 7/8 = 7.125
    EXPECT_EQ(b.record.BoomMin, 29);   // 1 + 29 x 31/32 = 29.09375
}

// Yes overrides gene 123, which holds 0, just as it does for BOOM. Unlike BOOM, an active BAT does
// add one to the rule count.
TEST(DecodeReturnRules, BatGoesWithSlopeSlopeOnlyAndCounts) {
    DecodeBench b;
    DecodeBench::Select(b.o4.optBat, Yes);
    b.record.Strategy = 3;
    // 124: 20 + 20 x 7/8 = 37.5 -> 38; 125: 1 + 7 x 4/8 = 4.5 -> 4; 126: 29.09375 -> 29.
    b.Lay({{123, "0"}, {124, "111"}, {125, "100"}, {126, "11111"}});
    DecodeReturnRulesAndStrategyOptions(b.ctx, 1.0f);
    EXPECT_EQ(b.record.BatAnchorOn, 1);
    EXPECT_EQ(b.record.BatAnchorPeriod, 38);
    EXPECT_EQ(b.record.BatAnchorStdDev, 4);
    EXPECT_EQ(b.record.BatAnchorMin, 29);
    EXPECT_EQ(b.rules, 1);

    // Strategy 0 suits BOOM but not BAT, so a fresh bench shows that BAT has its own condition:
    // the flag is cleared and nothing is counted, although gene 123 holds 1.
    DecodeBench c;
    DecodeBench::Select(c.o4.optBat, Yes);
    c.record.Strategy = 0;
    c.record.BatAnchorOn = 1;
    c.Lay({{123, "1"}, {124, "111"}, {125, "100"}, {126, "11111"}});
    DecodeReturnRulesAndStrategyOptions(c.ctx, 1.0f);
    EXPECT_EQ(c.record.BatAnchorOn, 0);
    EXPECT_EQ(c.rules, 0);
}

// The real table builder is used here instead of a hand layout, because the test depends on genes
// 77 and 78 sharing one character. A change to that character alters both the last day of range
// one and the period of set two.
TEST(DecodeReturnRules, RsiStopWithTheSharedFirstBitOfItsSecondSet) {
    DecodeBench b;
    b.o2.chkRSI.SetValue(1);
    b.o2.chkRSI2.SetValue(1);
    // The boxes must be ticked before this call, since the table gives places only to genes whose
    // options are on at that moment.
    BuildGeneTable({b.o1, b.o2, b.o4, b.o5}, b.buffers, b.state);
    // Groups 3 and 7 fill 1..38; gene 74 at 39, 75 at 40, 76 at 43, 77 at 47..51; gene 78
    // starts on 51, the last character of gene 77; 79 at 54..57.
    ASSERT_EQ(b.state.ChromLen, 57);
    ASSERT_EQ(b.state.GeneTable[78].FirstBit, 51);
    // The pieces are genes 74, 75 and 76, the first four bits of 77, the shared bit, the last two
    // bits of 78, and gene 79. Gene 77 therefore reads 10001, code 17, and gene 78 reads 110, code
    // 6.
    const std::string chromosome =
        std::string(38, '0') + "1" + "100" + "1111" + "1000" + "1" + "10" + "0100";
    ASSERT_EQ(chromosome.size(), 57u);
    // The state holds the chromosome both as gene bits and as text, so both are filled from the
    // same string to keep them in agreement.
    b.state.GeneBits.LoadFrom(chromosome);
    b.state.Chromosome = chromosome;
    DecodeReturnRulesAndStrategyOptions(b.ctx, 1.0f);
    EXPECT_EQ(b.record.RsiStopOn, 1);
    EXPECT_EQ(b.record.RsiStopPeriod, 16);                    // 6 + 19 x 4/8 = 15.5
    EXPECT_EQ(b.record.RsiStopTrigger, 58);                   // 30 + 30 x 15/16 = 58.125
    EXPECT_EQ(b.record.RsiStopDays, (Days{1, 31, 32, 9999})); // 10 + 40 x 17/32 = 31.25
    EXPECT_EQ(b.record.RsiStopRange2On, 1);
    EXPECT_EQ(b.record.RsiStopPeriod2, 20);  // "110": 6 + 19 x 6/8 = 20.25
    EXPECT_EQ(b.record.RsiStopTrigger2, 38); // 30 + 30 x 4/16 = 37.5
    EXPECT_EQ(b.rules, 1);
}

// One row of the factor test: the robustness factor, the bits for genes 75, 76 and 77, and the
// values expected after rounding and clamping.
struct FactorCase {
    Single factor;
    const char* period;
    const char* trigger;
    const char* days;
    Integer wantPeriod;
    Integer wantTrigger;
    Days wantDays;
};

// The factor is applied before rounding, and the clamps come after it, so no factor can push a
// value outside its boxes. The start of range two is taken from the clamped last day: 54 becomes
// 50, and range two starts on 51.
TEST(DecodeReturnRules, RobustnessFactorsAreClampedToTheBoxes) {
    const FactorCase cases[] = {
        // 6 x 1.1 = 6.6 -> 7; (30 + 30 x 15/16) x 1.1 = 63.94 -> 64 -> 60;
        // (10 + 40 x 31/32) x 1.1 = 53.63 -> 54 -> 50.
        {1.1f, "000", "1111", "11111", 7, 60, {1, 50, 51, 9999}},
        // 6 x 0.9 = 5.4 -> 5 -> 6; 30 x 0.9 = 27 -> 30; 10 x 0.9 = 9 -> 10.
        {0.9f, "000", "0000", "00000", 6, 30, {1, 10, 11, 9999}},
        // Code 0 with factor 1 gives the min boxes.
        {1.0f, "000", "0000", "10000", 6, 30, {1, 30, 31, 9999}},
    };
    for (const FactorCase& c : cases) {
        DecodeBench b;
        b.o2.chkRSI.SetValue(1);
        b.Lay({{74, "1"}, {75, c.period}, {76, c.trigger}, {77, c.days}});
        DecodeReturnRulesAndStrategyOptions(b.ctx, c.factor);
        EXPECT_EQ(b.record.RsiStopPeriod, c.wantPeriod) << c.factor;
        EXPECT_EQ(b.record.RsiStopTrigger, c.wantTrigger) << c.factor;
        EXPECT_EQ(b.record.RsiStopDays, c.wantDays) << c.factor;
    }
}

// This box is read leniently: leading digits count, trailing text is ignored, and text without a
// leading number gives 0. Fractions round half to even, so 2.5 gives 2 and 3.5 gives 4. The min
// and max boxes are stricter and raise an error on such text.
TEST(DecodeReturnRules, StopBeginDayIsTheLeadingNumberOfItsBox) {
    const std::pair<const char*, Integer> cases[] = {{"7", 7},   {"", 0},    {"abc", 0},
                                                     {"2.5", 2}, {"3.5", 4}, {"12 days", 12}};
    for (const auto& [text, want] : cases) {
        DecodeBench b;
        b.o2.chkRSI.SetValue(1);
        b.o2.txtStopBegDay.SetText(text);
        // Gene 77 at code 16 of 32 gives 10 + 40 x 16/32 = 30, so only the first of the four days
        // changes from case to case.
        b.Lay({{74, "1"}, {75, "000"}, {76, "0000"}, {77, "10000"}});
        DecodeReturnRulesAndStrategyOptions(b.ctx, 1.0f);
        EXPECT_EQ(b.record.RsiStopDays, (Days{want, 30, 31, 9999})) << text;
    }
}

// With gene 74 at 0, set one and the days are still decoded, but set two is skipped and only its
// flag is cleared. Genes 78 and 79 are laid out with all ones, so a wrong read would replace 111
// and 222.
TEST(DecodeReturnRules, RsiStopSwitchedOffKeepsItsSecondSet) {
    DecodeBench b;
    b.o2.chkRSI.SetValue(1);
    b.o2.chkRSI2.SetValue(1);
    b.record.RsiStopRange2On = 1;
    b.record.RsiStopPeriod2 = 111;
    b.record.RsiStopTrigger2 = 222;
    b.Lay({{74, "0"}, {75, "100"}, {76, "0000"}, {77, "10000"}, {78, "111"}, {79, "1111"}});
    DecodeReturnRulesAndStrategyOptions(b.ctx, 1.0f);
    EXPECT_EQ(b.record.RsiStopOn, 0);
    EXPECT_EQ(b.record.RsiStopRange2On, 0);
    EXPECT_EQ(b.record.RsiStopPeriod, 16);
    EXPECT_EQ(b.record.RsiStopTrigger, 30);
    EXPECT_EQ(b.record.RsiStopDays, (Days{1, 30, 31, 9999}));
    EXPECT_EQ(b.record.RsiStopPeriod2, 111);
    EXPECT_EQ(b.record.RsiStopTrigger2, 222);
    EXPECT_EQ(b.rules, 0);
}

// The max clamp runs first and the min clamp last, so the min box wins when the two are crossed.
// Code 000 with factor 1.1 goes 20, 22, 10, 20; code 111 with factor 0.9 goes 11.25, 10.125, 10,
// 20.
TEST(DecodeReturnRules, MinBoxAboveMaxBoxWinsForEveryCodeAndFactor) {
    const char* codes[] = {"000", "011", "111"};
    for (Single factor : {0.9f, 1.0f, 1.1f}) {
        for (const char* code : codes) {
            DecodeBench b;
            b.o2.chkRSI.SetValue(1);
            b.o2.txtRSIPeriodMin.SetText("20");
            b.o2.txtRSIPeriodMax.SetText("10");
            b.Lay({{74, "1"}, {75, code}, {76, "0000"}, {77, "00000"}});
            DecodeReturnRulesAndStrategyOptions(b.ctx, factor);
            EXPECT_EQ(b.record.RsiStopPeriod, 20) << code << " " << factor;
        }
    }
}

// The six are the buy filter, the sell stop, BOSS, the adjustment, BAT and RSI. BOOM is on as
// well, yet the count stays at six.
TEST(DecodeReturnRules, AllSixCountedRulesOnCountSixWithBoomOnToo) {
    DecodeBench b;
    b.o5.chkBuy.SetValue(1);
    b.o2.chkSell.SetValue(1);
    b.o2.chkAMA.SetValue(1);
    b.o2.chkRSI.SetValue(1);
    DecodeBench::Select(b.o4.optAdjust, Optimize);
    DecodeBench::Select(b.o4.OptBO, Optimize);
    DecodeBench::Select(b.o4.optBat, Optimize);
    // Strategy 3 is the one number that BOSS, BOOM and BAT all accept, so no rule is forced off
    // here.
    b.record.Strategy = 3;
    b.Lay({{30, "1"},      {31, "000"},  {32, "000"},    {33, "1"},     {34, "000"},   {35, "000"},
           {61, "000000"}, {62, "1"},    {63, "000000"}, {64, "00000"}, {37, "1"},     {38, "0000"},
           {39, "00000"},  {67, "0000"}, {68, "00000"},  {66, "0000"},  {69, "00000"}, {70, "1"},
           {71, "000"},    {72, "000"},  {73, "00000"},  {123, "1"},    {124, "000"},  {125, "000"},
           {126, "00000"}, {74, "1"},    {75, "000"},    {76, "0000"},  {77, "00000"}});
    DecodeReturnRulesAndStrategyOptions(b.ctx, 1.0f);
    EXPECT_EQ(b.record.BoomOn, 1);
    EXPECT_EQ(b.rules, 6);
}

// A decode that fails is not rolled back. The flag is written from gene 30 before the bad min box
// is read for gene 31, so the record is left partly updated, and the error names the box.
TEST(DecodeReturnRules, BadBoxEndsTheDecodeNamingItAndKeepsWhatCameBefore) {
    DecodeBench b;
    b.o5.chkBuy.SetValue(1);
    b.o5.txtbuyannmin.SetText("abc");
    b.Lay({{30, "1"}, {31, "111"}, {32, "000"}});
    try {
        DecodeReturnRulesAndStrategyOptions(b.ctx, 1.0f);
        FAIL() << "no error";
    } catch (const ChromosomeDecodeError& e) {
        // Number 13 is what a min or max box raises when its text is not a number.
        EXPECT_EQ(e.Number(), 13);
        EXPECT_NE(e.Control().find("txtbuyannmin"), std::string::npos) << e.Control();
    }
    EXPECT_EQ(b.record.MinRorBuyFilterOn, 1);
}

// The layout has no place for gene 74, the first gene the RSI stop reads. The decoder reports that
// gene by number instead of reading some other gene's bits.
TEST(DecodeReturnRules, OptionTickedAfterTheLayoutNamesItsMissingGene) {
    DecodeBench b;
    b.o2.chkRSI.SetValue(1);
    b.Lay({});
    try {
        DecodeReturnRulesAndStrategyOptions(b.ctx, 1.0f);
        FAIL() << "no error";
    } catch (const ChromosomeDecodeError& e) {
        EXPECT_EQ(e.Gene(), 74);
    }
}

} // namespace
} // namespace kv::test
