// The whole decode over a gene table built from the option screens: the rule count
// starts afresh, the chromosome is joined from its bits and each gene is read where the
// layout put it, the shared first bit included.
#include "decode_test_support.h"

#include "marketdata/family_file.h"
#include "optimizer/chromosome/decode_chromosome.h"
#include "optimizer/chromosome/gene_table.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

struct DecodeChromosomeTest : ::testing::Test {
    DecodeWorld w;
    FamilyFileBuffers buffers;

    DecodeChromosomeTest() {
        // Every optional group off: only genes 5-9 and 14-16, 38 characters.
        for (auto* c : {&w.o4.optEXmmkt, &w.o4.optAdjust, &w.o4.OptBO, &w.o2.OptAdj0, &w.o2.optAdj1,
                        &w.o5.optAdj2, &w.o5.optAdj3, &w.o4.optLogTL, &w.o4.optRATS, &w.o4.optBat,
                        &w.o4.optBRATS})
            (*c)[DecodeNo].SetValue(true);
        w.o4.txtSignal.SetText("");
    }

    void Build() { BuildGeneTable({w.o1, w.o2, w.o4, w.o5}, buffers, w.chrom); }
};

TEST_F(DecodeChromosomeTest, ReadsEachGeneWhereTheLayoutPutIt) {
    Build();
    ASSERT_EQ(w.chrom.ChromLen, 38);
    // 5: 011, 6: 00000, 7: 100000, 8: 000001, 9: 00000, 14: 11111, 15: 10000, 16: 111
    const std::string bits = "011"
                             "00000"
                             "100000"
                             "000001"
                             "00000"
                             "11111"
                             "10000"
                             "111";
    w.chrom.GeneBits.LoadFrom(bits);
    w.chrom.Chromosome = "stale";
    w.StopRuleCount = 9;
    DecodeChromosomeToStrategy(w.ctx, 1.0f);
    EXPECT_EQ(w.chrom.Chromosome, bits);
    EXPECT_EQ(w.StopRuleCount, 0);
    const StrategyRecord& r = w.record;
    EXPECT_EQ(r.MoneyMarketMinHoldDays, 16); // 5 + 30 x 3/8 = 16.25
    EXPECT_EQ(r.Strategy, 0);
    EXPECT_EQ(r.BuyRangeMin, 52);     // 10 + 85 x 32/64 = 52.5
    EXPECT_EQ(r.SellRangeMin, 11);    // 10 + 85 / 64 = 11.33
    EXPECT_EQ(r.UserMinHoldDays, 44); // 15 + 30 x 31/32 = 44.06
    EXPECT_EQ(r.TopHoldPct, 25);
    EXPECT_EQ(r.NumFundsHeld, 3);
    EXPECT_EQ(r.TrailingStopOn, 0);
    EXPECT_EQ(r.CorrelationLimitOn, 0);
    EXPECT_EQ(r.TradingDaysDaily, -1);
}

TEST_F(DecodeChromosomeTest, SharedFirstBitAndTheRobustnessFactors) {
    w.o2.chKLoss.SetValue(1);
    w.o2.chkLoss2.SetValue(1);
    Build();
    // Genes 17 at 39, 18 at 40..43, 56 at 44..48; gene 40 shares 48, gene 41 at 49..52.
    ASSERT_EQ(w.chrom.ChromLen, 52);
    const std::string bits = std::string(38, '0') + "1" + "1000" + "10100" + "0100";
    w.chrom.GeneBits.LoadFrom(bits);
    DecodeChromosomeToStrategy(w.ctx, 1.0f);
    const StrategyRecord& r = w.record;
    EXPECT_EQ(r.TrailingStopOn, 1);
    EXPECT_EQ(r.CutLossPct, 12);
    EXPECT_EQ(r.TrailingStopDays, (StopDayBoxes{1, 35, 36, 9999}));
    EXPECT_EQ(r.TrailingStopRange2On, 1);
    EXPECT_EQ(r.CutLossPct2, 9);
    EXPECT_EQ(w.StopRuleCount, 1);

    DecodeChromosomeToStrategy(w.ctx, 1.1f);
    EXPECT_EQ(r.CutLossPct, 14); // 12.5 x 1.1 = 13.75
    EXPECT_EQ(r.TrailingStopDays, (StopDayBoxes{1, 39, 40, 9999}));
    // The factor is a Single: 35 x 1.1000000238 = 38.5000008 rounds up.
    EXPECT_EQ(r.CutLossPct2, 10); // 9.625
    EXPECT_EQ(w.StopRuleCount, 1);

    DecodeChromosomeToStrategy(w.ctx, 0.9f);
    EXPECT_EQ(r.CutLossPct, 11); // 11.25
    EXPECT_EQ(r.TrailingStopDays, (StopDayBoxes{1, 31, 32, 9999}));
    // 35 x 0.8999999762 = 31.4999992 rounds down.
    EXPECT_EQ(r.CutLossPct2, 8); // 7.875
}

TEST_F(DecodeChromosomeTest, FieldsNoStretchWritesKeepTheirValues) {
    Build();
    w.chrom.GeneBits.LoadFrom(std::string(38, '0'));
    w.record.CutLossPct = 17;
    w.record.TrailingStopDays = {3, 4, 5, 6};
    w.record.PopTrend = 2.5f;
    w.record.MaxCorrelation = 0.5f;
    DecodeChromosomeToStrategy(w.ctx, 1.0f);
    EXPECT_EQ(w.record.CutLossPct, 17);
    EXPECT_EQ(w.record.TrailingStopDays, (StopDayBoxes{3, 4, 5, 6}));
    EXPECT_EQ(w.record.PopTrend, 2.5f);
    EXPECT_EQ(w.record.MaxCorrelation, 0.5f);
}

} // namespace
} // namespace kv::test
