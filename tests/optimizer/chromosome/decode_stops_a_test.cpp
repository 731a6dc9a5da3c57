// The trailing-loss, parabolic, Kase Dev, dynamic and EMA stops by the day-range rule,
// the money-market hold, the correlation limit and POP, worked out by hand.
#include "decode_test_support.h"

#include "optimizer/chromosome/decode_stops_a.h"
#include "optimizer/chromosome/gene_numbers.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// Gene 5 is always laid out; the stops' genes follow in their own groups' order.
const std::vector<std::pair<int, int>> LossGenes{{5, 3},  {17, 1}, {18, 4},
                                                 {56, 5}, {40, 1}, {41, 4}};

// The order is the first and last day of range one, then the first and last day of range two.
StopDayBoxes Days(Integer a, Integer b, Integer c, Integer d) {
    return {a, b, c, d};
}

// The percentage is 5 + 15 x 8/16 = 12.5, which rounds to 12; the last day is 10 + 40 x 20/32 =
// 35; the second percentage is 5 + 15 x 4/16 = 8.75, which rounds to 9. Gene 40 is never set, yet
// range two is on, because its box and gene 17 decide that.
TEST(DecodeStops, TrailingLossWorkedExample) {
    DecodeWorld w;
    w.Layout(LossGenes);
    w.o2.chKLoss.SetValue(1);
    w.o2.chkLoss2.SetValue(1);
    w.SetGene(gene::LossOn, "1");
    w.SetGene(gene::LossPct, "1000");
    w.SetGene(gene::LossDays, "10100");
    w.SetGene(gene::LossPct2, "0100");
    // Starting from 3 shows that the decoder adds to the running count and does not reset it.
    w.StopRuleCount = 3;
    DecodeStopsAndHoldOptions(w.ctx, 1.0f);
    EXPECT_EQ(w.record.TrailingStopOn, 1);
    EXPECT_EQ(w.record.CutLossPct, 12);
    EXPECT_EQ(w.record.TrailingStopDays, Days(1, 35, 36, 9999));
    EXPECT_EQ(w.record.TrailingStopRange2On, 1);
    EXPECT_EQ(w.record.CutLossPct2, 9);
    EXPECT_EQ(w.StopRuleCount, 4);
}

// The on gene governs the flag, the count and set two, but not set one or the days, which are
// written in any case. Set two keeps its 77 although its gene is at the top code.
TEST(DecodeStops, StopSwitchedOffByItsGeneStillWritesSetOneAndDays) {
    DecodeWorld w;
    w.Layout(LossGenes);
    w.o2.chKLoss.SetValue(1);
    w.o2.chkLoss2.SetValue(1);
    w.SetGene(gene::LossOn, "0");
    w.SetCode(gene::LossPct, 0);
    w.SetCode(gene::LossDays, 0);
    w.SetCode(gene::LossPct2, 15);
    w.record.TrailingStopRange2On = 1;
    w.record.CutLossPct2 = 77;
    DecodeStopsAndHoldOptions(w.ctx, 1.0f);
    EXPECT_EQ(w.record.TrailingStopOn, 0);
    EXPECT_EQ(w.record.CutLossPct, 5);
    EXPECT_EQ(w.record.TrailingStopDays, Days(1, 10, 11, 9999));
    EXPECT_EQ(w.record.TrailingStopRange2On, 0);
    EXPECT_EQ(w.record.CutLossPct2, 77);
    EXPECT_EQ(w.StopRuleCount, 0);
}

// Set two depends on the set-one box: with chKLoss unticked, ticking chkLoss2 has no effect. Both
// flags are cleared, and the percentages and days keep their seeded values.
TEST(DecodeStops, UncheckedSetOneBoxReadsNoGeneOfTheStop) {
    DecodeWorld w;
    // Only the set-2 genes are in the table: reading a set-1 gene would fail.
    w.Layout({{5, 3}, {40, 1}, {41, 4}});
    w.o2.chkLoss2.SetValue(1);
    w.SetCode(gene::LossPct2, 15);
    w.record.TrailingStopOn = 1;
    w.record.TrailingStopRange2On = 1;
    w.record.CutLossPct = 7;
    w.record.CutLossPct2 = 8;
    w.record.TrailingStopDays = Days(2, 3, 4, 5);
    DecodeStopsAndHoldOptions(w.ctx, 1.0f);
    EXPECT_EQ(w.record.TrailingStopOn, 0);
    EXPECT_EQ(w.record.TrailingStopRange2On, 0);
    EXPECT_EQ(w.record.CutLossPct, 7);
    EXPECT_EQ(w.record.CutLossPct2, 8);
    EXPECT_EQ(w.record.TrailingStopDays, Days(2, 3, 4, 5));
}

// The top code stops short of the max box with five bits (48.75) and with six (49.375), and both
// round to 49. A factor of 1.1 would give 54, which is clamped to 50, and range two then starts on
// 51.
TEST(DecodeStops, DayRangeEnds) {
    struct Case {
        int gene; // 56: 5 bits, 58: 6 bits
        int code;
        Single factor;
        StopDayBoxes days;
    };
    const std::vector<Case> cases{
        {56, 0, 1.0f, Days(1, 10, 11, 9999)},  {56, 31, 1.0f, Days(1, 49, 50, 9999)},
        {58, 63, 1.0f, Days(1, 49, 50, 9999)}, {56, 31, 1.1f, Days(1, 50, 51, 9999)},
        {58, 0, 0.9f, Days(1, 10, 11, 9999)},
    };
    // Only the day gene is set, so the stop's own on gene stays at 0; the days are written all the
    // same.
    for (const Case& c : cases) {
        DecodeWorld w;
        if (c.gene == 56) {
            w.Layout(LossGenes);
            w.o2.chKLoss.SetValue(1);
        } else {
            w.Layout({{5, 3}, {22, 1}, {23, 3}, {24, 3}, {58, 6}});
            w.o2.chkKasedev.SetValue(1);
        }
        w.SetCode(c.gene, c.code);
        DecodeStopsAndHoldOptions(w.ctx, c.factor);
        EXPECT_EQ(c.gene == 56 ? w.record.TrailingStopDays : w.record.KaseDevStopDays, c.days)
            << c.gene << ":" << c.code << " x " << c.factor;
    }
}

// Text without a leading number gives 0 and not an error, and fractions round half to even. The
// begin day is not compared with the last day, so 60 stays in front of a range that ends on 10.
TEST(DecodeStops, StopBeginDayIsTheBoxsLeadingNumber) {
    struct Case {
        std::string text;
        Integer day;
    };
    for (const Case& c : std::vector<Case>{
             {"1", 1}, {"", 0}, {"abc", 0}, {"2.5", 2}, {"3.5", 4}, {"7 days", 7}, {"60", 60}}) {
        DecodeWorld w;
        w.Layout(LossGenes);
        w.o2.chKLoss.SetValue(1);
        w.o2.txtStopBegDay.SetText(c.text);
        DecodeStopsAndHoldOptions(w.ctx, 1.0f);
        // A begin day past N is written as it is.
        EXPECT_EQ(w.record.TrailingStopDays, Days(c.day, 10, 11, 9999)) << c.text;
    }
}

// The lenient reading has a limit: a number above 32767 does not fit an Integer and ends the
// decode with error 6, naming the box.
TEST(DecodeStops, StopBeginDayBeyondAnIntegerIsAnError) {
    DecodeWorld w;
    w.Layout(LossGenes);
    w.o2.chKLoss.SetValue(1);
    w.o2.txtStopBegDay.SetText("40000");
    try {
        DecodeStopsAndHoldOptions(w.ctx, 1.0f);
        FAIL() << "no error";
    } catch (const ChromosomeDecodeError& e) {
        EXPECT_EQ(e.Number(), 6);
        EXPECT_EQ(e.Control(), "frmOpt2.txtStopBegDay");
    }
}

// Gene 56 is at code 0, so the last day is the min box's 32767, which still fits. Range two would
// start one day later, and 32768 does not fit. The last day is already in the record when the
// error is raised.
TEST(DecodeStops, LastDayThatLeavesNoRoomForRangeTwoIsAnError) {
    DecodeWorld w;
    w.Layout(LossGenes);
    w.o2.chKLoss.SetValue(1);
    w.o2.txtLossdaysmin.SetText("32767");
    w.o2.txtLossDaysMax.SetText("40000");
    EXPECT_THROW(DecodeStopsAndHoldOptions(w.ctx, 1.0f), ChromosomeDecodeError);
    EXPECT_EQ(w.record.TrailingStopDays[1], 32767);
}

TEST(DecodeStops, FactorIsClampedToTheBoxes) {
    DecodeWorld w;
    w.Layout(LossGenes);
    w.o2.chKLoss.SetValue(1);
    w.SetCode(gene::LossPct, 15); // (5 + 15 x 15/16) x 1.1 = 20.97 -> 21 -> 20
    DecodeStopsAndHoldOptions(w.ctx, 1.1f);
    EXPECT_EQ(w.record.CutLossPct, 20);
}

// No box is ticked here, because the hold has no switch: gene 5 is decoded on every call. That is
// why each layout in this file contains it.
TEST(DecodeStops, MoneyMarketHold) {
    struct Case {
        int code;
        Single factor;
        Integer expected;
    };
    // 5 + 30 x code/8: 31.25 x 1.2 = 37.5 -> 38 -> 35.
    for (const Case& c :
         std::vector<Case>{{7, 1.2f, 35}, {7, 1.0f, 31}, {4, 1.0f, 20}, {1, 1.0f, 9}}) {
        DecodeWorld w;
        w.Layout({{5, 3}});
        w.SetCode(gene::MmktHold, c.code);
        DecodeStopsAndHoldOptions(w.ctx, c.factor);
        EXPECT_EQ(w.record.MoneyMarketMinHoldDays, c.expected) << c.code << " x " << c.factor;
    }
}

// The correlation limit takes only a tenth of the factor's distance from 1, so 1.1 acts as 1.01;
// the full factor would give 1.0725. The period takes the whole factor: 60 x 1.1 = 66. With its
// gene at 0, the limit is off but both values are still written.
TEST(DecodeStops, CorrelationLimitWithItsDampedFactor) {
    DecodeWorld w;
    w.Layout({{1, 1}, {2, 3}, {3, 4}, {5, 3}});
    w.o4.chkCorr.SetValue(1);
    w.SetGene(gene::CorrOn, "0");
    w.SetCode(gene::MaxCorr, 7);
    w.SetCode(gene::PerCorr, 8); // 50 + 20 x 8/16 = 60
    DecodeStopsAndHoldOptions(w.ctx, 1.0f);
    EXPECT_EQ(w.record.CorrelationLimitOn, 0);
    EXPECT_EQ(w.record.MaxCorrelation, 0.975f);
    EXPECT_EQ(w.record.CorrPeriod, 60);
    EXPECT_EQ(w.StopRuleCount, 0); // never counted

    // The same world is decoded again with only the on gene and the factor changed, so the new
    // values come from those two alone.
    w.SetGene(gene::CorrOn, "1");
    DecodeStopsAndHoldOptions(w.ctx, 1.1f); // 0.975 x 1.01
    EXPECT_EQ(w.record.CorrelationLimitOn, 1);
    EXPECT_EQ(w.record.MaxCorrelation, 0.98475f);
    EXPECT_EQ(w.record.CorrPeriod, 66);
    EXPECT_EQ(w.StopRuleCount, 0);
}

// The unticked correlation box clears only its flag, and an unticked POP box leaves PopTrend
// alone. ShortTrading is seeded with 1 and comes back as 0, so it does not survive the call.
TEST(DecodeStops, CorrelationAndPopUncheckedKeepTheirValues) {
    DecodeWorld w;
    w.Layout({{5, 3}});
    w.record.CorrelationLimitOn = 1;
    w.record.MaxCorrelation = 0.5f;
    w.record.CorrPeriod = 44;
    w.record.PopTrend = 3.25f;
    w.record.ShortTrading = 1;
    DecodeStopsAndHoldOptions(w.ctx, 1.0f);
    EXPECT_EQ(w.record.CorrelationLimitOn, 0);
    EXPECT_EQ(w.record.MaxCorrelation, 0.5f);
    EXPECT_EQ(w.record.CorrPeriod, 44);
    EXPECT_EQ(w.record.PopTrend, 3.25f);
    EXPECT_EQ(w.record.ShortTrading, 0);
}

// The trend value is a Single, so 2.6 is kept unrounded. With factor 1.2 the product passes the
// max box and is cut to 4.
TEST(DecodeStops, PopValue) {
    DecodeWorld w;
    w.Layout({{5, 3}, {10, 3}});
    w.o4.chkPOP.SetValue(1);
    w.SetCode(gene::Pop, 4); // 1.2 + 2.8 x 4/8
    DecodeStopsAndHoldOptions(w.ctx, 1.0f);
    EXPECT_EQ(w.record.PopTrend, 2.6f);
    w.SetCode(gene::Pop, 7); // (1.2 + 2.45) x 1.2 = 4.38 -> 4
    DecodeStopsAndHoldOptions(w.ctx, 1.2f);
    EXPECT_EQ(w.record.PopTrend, 4.0f);
}

// PBMax is not taken from a gene: it is 0.2 for both sets whenever that set is written. Set one is
// written even with the stop off, so its seeded 0.5 is replaced, while set two waits until the on
// gene holds 1.
TEST(DecodeStops, ParabolicMaximumIsFixed) {
    DecodeWorld w;
    w.Layout({{5, 3}, {19, 1}, {20, 5}, {21, 5}, {57, 5}, {42, 1}, {43, 5}, {44, 5}});
    w.o2.chkParabolic.SetValue(1);
    w.o2.chkParabolic2.SetValue(1);
    w.SetGene(gene::ParabolicOn, "0");
    w.SetCode(gene::ParaStart, 16); // .01 + .02 x 16/32 = .02
    w.SetCode(gene::ParaAcc, 0);
    w.SetCode(gene::ParaStart2, 31);
    w.record.PBMax = 0.5f;
    w.record.PBMax2 = 0.5f;
    w.record.PBStart2 = 0.07f;
    DecodeStopsAndHoldOptions(w.ctx, 1.0f);
    EXPECT_EQ(w.record.PBMax, 0.2f);
    EXPECT_EQ(w.record.PBStart, 0.02f);
    EXPECT_EQ(w.record.PBAcc, 0.0001f);
    EXPECT_EQ(w.record.PBMax2, 0.5f); // the stop is off: set 2 untouched
    EXPECT_EQ(w.record.PBStart2, 0.07f);

    w.SetGene(gene::ParabolicOn, "1");
    DecodeStopsAndHoldOptions(w.ctx, 1.0f);
    EXPECT_EQ(w.record.ParabolicStopOn, 1);
    EXPECT_EQ(w.record.ParabolicStopRange2On, 1);
    EXPECT_EQ(w.record.PBMax2, 0.2f);
    // The sum is worked out in double and narrowed once at the end, as it has no exact binary
    // form. ParaAcc2 is never set, so it stays at code 0 and gives its min box.
    EXPECT_EQ(w.record.PBStart2, static_cast<Single>(0.01 + 0.02 * 31 / 32));
    EXPECT_EQ(w.record.PBAcc2, 0.0001f);
}

// Each stop counts once, whether or not its second range is on. Three stops have their set-two box
// ticked and two do not, so both outcomes are checked in one decode.
TEST(DecodeStops, AllFiveStopsOnCountFive) {
    DecodeWorld w;
    w.Layout({{5, 3},  {17, 1}, {18, 4}, {56, 5}, {19, 1}, {20, 5}, {21, 5}, {57, 5}, {22, 1},
              {23, 3}, {24, 3}, {58, 6}, {25, 1}, {26, 4}, {27, 3}, {59, 6}, {28, 1}, {29, 5},
              {60, 6}, {45, 1}, {46, 3}, {47, 3}, {48, 1}, {49, 4}, {50, 3}, {51, 1}, {52, 5}});
    for (CheckBox* b : {&w.o2.chKLoss, &w.o2.chkParabolic, &w.o2.chkKasedev, &w.o2.chkDynamic,
                        &w.o2.chkEMA, &w.o2.chkKaseDev2, &w.o2.chkDynamic2, &w.o2.chkEMA2})
        b->SetValue(1);
    // These are the set-one on genes only. Genes 45, 48 and 51 are laid out and left at 0, and the
    // second ranges of the Kase Dev, dynamic and EMA stops are still on.
    for (int g : {17, 19, 22, 25, 28}) w.SetGene(g, "1");
    w.SetCode(gene::KasePeriod, 4);     // 20 + 20 x 4/8 = 30
    w.SetCode(gene::KaseStdDev, 2);     // 1 + 6 x 2/8 = 2.5
    w.SetCode(gene::KasePeriod2, 1);    // 22.5 -> 22
    w.SetCode(gene::KaseStdDev2, 7);    // 6.25
    w.SetCode(gene::DynNom, 8);         // 12.5
    w.SetCode(gene::DynPeriod, 3);      // 27.5 -> 28
    w.SetCode(gene::DynNom2, 1);        // 5.9375
    w.SetCode(gene::DynPeriod2, 5);     // 32.5 -> 32
    w.SetCode(gene::EmaStopPeriod, 16); // 25 + 175 x 16/32 = 112.5 -> 112
    w.SetCode(gene::EmaStopDays, 32);   // 10 + 40 x 32/64 = 30
    w.SetCode(gene::EmaStopPeriod2, 1); // 30.46875 -> 30
    DecodeStopsAndHoldOptions(w.ctx, 1.0f);
    const StrategyRecord& r = w.record;
    EXPECT_EQ(w.StopRuleCount, 5);
    EXPECT_EQ(r.TrailingStopOn, 1);
    EXPECT_EQ(r.ParabolicStopOn, 1);
    EXPECT_EQ(r.KaseDevStopOn, 1);
    EXPECT_EQ(r.DynamicStopOn, 1);
    EXPECT_EQ(r.EmaAvgStopOn, 1);
    EXPECT_EQ(r.DevPeriod, 30);
    EXPECT_EQ(r.StdDev, 2.5f);
    EXPECT_EQ(r.KaseDevStopRange2On, 1);
    EXPECT_EQ(r.DevPeriod2, 22);
    EXPECT_EQ(r.StdDev2, 6.25f);
    EXPECT_EQ(r.DynamicPct, 12.5f);
    EXPECT_EQ(r.DynamicPeriod, 28);
    EXPECT_EQ(r.DynamicStopRange2On, 1);
    EXPECT_EQ(r.DynamicPct2, 5.9375f);
    EXPECT_EQ(r.DynamicPeriod2, 32);
    EXPECT_EQ(r.AvgPeriod, 112);
    EXPECT_EQ(r.EmaAvgStopDays, Days(1, 30, 31, 9999));
    EXPECT_EQ(r.EmaStopRange2On, 1);
    EXPECT_EQ(r.AvgPeriod2, 30);
    EXPECT_EQ(r.TrailingStopRange2On, 0); // its set-2 box is not ticked
    EXPECT_EQ(r.ParabolicStopRange2On, 0);
}

// The max clamp comes before the min clamp. Code 15 gives 20.625 x 1.1 = 22.69, which rounds to
// 23, is cut to 20 and is then raised to 30; the other codes end the same way.
TEST(DecodeStops, MinBoxAboveMaxBoxGivesTheMinimum) {
    for (int code : {0, 9, 15}) {
        DecodeWorld w;
        w.Layout(LossGenes);
        w.o2.chKLoss.SetValue(1);
        w.o2.txtlossmin.SetText("30");
        w.o2.txtlossmax.SetText("20");
        w.SetCode(gene::LossPct, code);
        DecodeStopsAndHoldOptions(w.ctx, 1.1f);
        EXPECT_EQ(w.record.CutLossPct, 30) << code;
    }
}

// The decoder writes as it goes and undoes nothing on an error. The on flag is stored before the
// percentage's boxes are read, so the record is left partly updated.
TEST(DecodeStops, ABoxThatIsNotANumberEndsTheDecodeThere) {
    DecodeWorld w;
    w.Layout(LossGenes);
    w.o2.chKLoss.SetValue(1);
    w.SetGene(gene::LossOn, "1");
    w.o2.txtlossmax.SetText("twenty");
    try {
        DecodeStopsAndHoldOptions(w.ctx, 1.0f);
        FAIL() << "no error";
    } catch (const ChromosomeDecodeError& e) {
        EXPECT_EQ(e.Number(), 13);
        EXPECT_EQ(e.Control(), "frmOpt2.txtlossmax");
    }
    EXPECT_EQ(w.record.TrailingStopOn, 1); // written before the failing gene
}

// The layout has no place for the EMA genes, so the first one the stop reads, its on gene, is
// reported by number.
TEST(DecodeStops, ABoxTickedAfterTheTableWasBuiltIsAnError) {
    DecodeWorld w;
    w.Layout({{5, 3}});
    w.o2.chkEMA.SetValue(1);
    try {
        DecodeStopsAndHoldOptions(w.ctx, 1.0f);
        FAIL() << "no error";
    } catch (const ChromosomeDecodeError& e) {
        EXPECT_EQ(e.Gene(), gene::EmaStopOn);
    }
}

} // namespace
} // namespace kv::test
