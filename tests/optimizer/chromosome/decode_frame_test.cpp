// Strategy and portfolio genes and the fixed fields of a decoded strategy, with values
// worked out by hand from the scaling rule: code / 2^bits of the range, halves to even.
#include "decode_test_support.h"

#include "optimizer/chromosome/decode_frame.h"
#include "optimizer/chromosome/gene_numbers.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// Checks the part of the decode that fills strategy type, periods, portfolio settings and fixed
// fields of the record, together with its small helpers for codes and paths. Tests of the whole
// stretch call FrameLayout on a DecodeWorld, then set gene codes and screen boxes, run
// DecodeStrategyAndPortfolioGenes and read the record. The strategy gene steers the rest: it
// selects the row of period boxes and decides whether the anchor period and the short-below-long
// rule apply. Settings that cannot be decoded end in a ChromosomeDecodeError that names the gene
// or the control, and fields decoded before it keep their new values.
struct CodeCase {
    int code;
    Integer strategy;
    std::array<Integer, 6> flags; // buy L N Q, sell L N Q
    Integer pop;
};

// The strategy 3 cases follow 7 + 3 x buy + sell, with L, N, Q as 0, 1, 2: code 11 = 7 + 3 + 1
// sets N on both sides, code 13 = 7 + 6 + 0 sets buy Q and sell L. Code 23 gives strategy 0 just
// as code 0 does, and PopOn is what tells the two apart.
TEST(DecodeFrame, StrategyCodesSetTypeSlopesAndPop) {
    const std::vector<CodeCase> cases{
        {0, 0, {0, 0, 0, 0, 0, 0}, 0},    {1, 1, {0, 0, 0, -1, 0, 0}, 0},
        {3, 1, {0, 0, 0, 0, 0, -1}, 0},   {5, 2, {0, -1, 0, 0, 0, 0}, 0},
        {9, 3, {-1, 0, 0, 0, 0, -1}, 0},  {11, 3, {0, -1, 0, 0, -1, 0}, 0},
        {13, 3, {0, 0, -1, -1, 0, 0}, 0}, {16, 4, {0, 0, 0, 0, 0, 0}, 0},
        {20, 8, {0, 0, 0, 0, 0, 0}, 0},   {23, 0, {0, 0, 0, 0, 0, 0}, 1},
        {24, 11, {0, 0, 0, 0, 0, 0}, 0},  {25, 5, {0, 0, 0, 0, 0, 0}, 1},
        {27, 7, {0, 0, 0, 0, 0, 0}, 1},   {28, 12, {0, 0, 0, 0, 0, 0}, 0},
    };
    for (const CodeCase& c : cases) {
        StrategyRecord r;
        // Stale values from an earlier decode: 9 is the result of no case here, and the set flags
        // must be cleared before the new ones are written, or code 0 would keep them.
        r.Strategy = 9;
        r.PopOn = 1;
        r.BuySlopeLinear = r.SellSlopeQuadratic = r.SellSlopeLinear = -1;
        ApplyStrategyCode(r, c.code);
        EXPECT_EQ(r.Strategy, c.strategy) << c.code;
        const std::array<Integer, 6> flags{r.BuySlopeLinear,     r.BuySlopeNonLinear,
                                           r.BuySlopeQuadratic,  r.SellSlopeLinear,
                                           r.SellSlopeNonLinear, r.SellSlopeQuadratic};
        EXPECT_EQ(flags, c.flags) << c.code;
        EXPECT_EQ(r.PopOn, c.pop) << c.code;
    }
}

// Codes 29 to 31 fit in a five-bit gene but name no strategy. The type keeps its previous value, 6
// here, while PopOn and the slope flags are cleared all the same.
TEST(DecodeFrame, UnknownCodesOnlyResetTheFlags) {
    for (int code : {29, 30, 31}) {
        StrategyRecord r;
        r.Strategy = 6;
        r.PopOn = 1;
        r.BuySlopeQuadratic = -1;
        ApplyStrategyCode(r, code);
        EXPECT_EQ(r.Strategy, 6);
        EXPECT_EQ(r.PopOn, 0);
        EXPECT_EQ(r.BuySlopeQuadratic, 0);
    }
}

// The cases also reach both limits: code 63 gives 93.67, so 94, but times 1.1 it is 103.04 and is
// held to 95; code 0 times 0.9 gives 9 and is raised to 10.
TEST(DecodeFrame, BuyPeriodScalesOverTheStrategysRow) {
    struct Case {
        int code;
        Single factor;
        Integer expected;
    };
    // Row 0, "10" .. "95": 10 + 85 x code / 64, times the factor, clamped to 10 .. 95.
    const std::vector<Case> cases{{0, 1.0f, 10}, {63, 1.0f, 94}, {63, 1.1f, 95},
                                  {0, 0.9f, 10}, {32, 1.0f, 52}, {16, 1.0f, 31}};
    // 32: 10 + 42.5 = 52.5 -> 52; 16: 10 + 21.25 = 31.25 -> 31.
    for (const Case& c : cases) {
        DecodeWorld w;
        w.FrameLayout();
        w.SetCode(gene::StrategyCode, 0);
        w.SetCode(gene::BuyParm, c.code);
        DecodeStrategyAndPortfolioGenes(w.ctx, c.factor);
        EXPECT_EQ(w.record.BuyRangeMin, c.expected) << c.code << " x " << c.factor;
        // The one decoded period goes into both ends of the range and into the TS1 pair, so each
        // range holds a single value, and its step is 1.
        EXPECT_EQ(w.record.BuyRangeMax, c.expected);
        EXPECT_EQ(w.record.MinTS1, c.expected);
        EXPECT_EQ(w.record.MaxTS1, c.expected);
        EXPECT_EQ(w.record.BuyDelta, 1);
        EXPECT_EQ(w.record.DeltaTS1, 1);
    }
}

// The period genes can be scaled only once the strategy is known, because the type is the index
// into the box arrays: code 17 gives strategy 5, so element 5 is read. The ranges of 64 and 128
// make each code step exactly 1 and 2.
TEST(DecodeFrame, PeriodBoxesComeFromTheDecodedStrategysRow) {
    DecodeWorld w;
    w.FrameLayout();
    w.SetCode(gene::StrategyCode, 17); // strategy 5
    w.o1.txtBuymin[5].SetText("20");
    w.o1.txtBuyMax[5].SetText("84");
    w.o1.txtSellMin[5].SetText("100");
    w.o1.txtSellMax[5].SetText("228");
    w.SetCode(gene::BuyParm, 32); // 20 + 64 x 1/2
    w.SetCode(gene::SellParm, 3); // 100 + 128 x 3/64
    DecodeStrategyAndPortfolioGenes(w.ctx, 1.0f);
    EXPECT_EQ(w.record.Strategy, 5);
    EXPECT_EQ(w.record.BuyRangeMin, 52);
    EXPECT_EQ(w.record.SellRangeMin, 106);
    EXPECT_EQ(w.record.SellRangeMax, 106);
    EXPECT_EQ(w.record.MinTS2, 106);
    EXPECT_EQ(w.record.MaxTS2, 106);
    EXPECT_EQ(w.record.SellDelta, 1);
    EXPECT_EQ(w.record.DeltaTS2, 1);
}

// The expected values fit 1 + 2 x code / 8 with halves to even: code 2 gives 1.5 -> 2 and code 6
// gives 2.5 -> 2. Had the factor been applied, code 0 times 1.5 would give 2 instead of 1.
TEST(DecodeFrame, NumberOfFundsIgnoresTheFactorAndClamps) {
    const std::array<Integer, 8> expected{1, 1, 2, 2, 2, 2, 2, 3};
    for (int code = 0; code < 8; ++code) {
        for (Single factor : {1.0f, 1.5f, 0.5f}) {
            DecodeWorld w;
            w.FrameLayout();
            w.SetCode(gene::NumFunds, code);
            DecodeStrategyAndPortfolioGenes(w.ctx, factor);
            EXPECT_EQ(w.record.NumFundsHeld, expected[std::size_t(code)]) << code;
        }
    }
}

TEST(DecodeFrame, MarketRiskOnlyWithASignalFile) {
    struct Case {
        std::string signal;
        int code;
        Single factor;
        Integer use;
        Integer risk;
    };
    const std::vector<Case> cases{
        {"/data/buy.sig", 2, 1.0f, 1, 12},  // 12.5 -> 12
        {"/data/buy.sig", 15, 1.0f, 1, 94}, // 93.75 -> 94
        {"/data/buy.sig", 2, 1.1f, 1, 12},  // no factor
        {"", 15, 1.0f, 0, 0},
        {" ", 15, 1.0f, 0, 0},
    };
    for (const Case& c : cases) {
        DecodeWorld w;
        // Gene 13 has bits only with a named file: reading it otherwise would fail.
        if (c.use)
            w.FrameLayout({{gene::Risk, 4}});
        else
            w.FrameLayout();
        if (c.use) w.SetCode(gene::Risk, c.code);
        w.o4.txtSignal.SetText(c.signal);
        // Must be overwritten in every case: without a signal file the risk becomes 0 and does not
        // keep its old value.
        w.record.MarketRiskPct = 55;
        DecodeStrategyAndPortfolioGenes(w.ctx, c.factor);
        EXPECT_EQ(w.record.UseSignalFile, c.use) << c.signal;
        EXPECT_EQ(w.record.MarketRiskPct, c.risk) << c.signal;
        // The path is stored at a fixed width of 40, padded with blanks, so an unused path is 40
        // blanks and not an empty string.
        EXPECT_EQ(w.record.SignalPath,
                  c.use ? c.signal + std::string(40 - c.signal.size(), ' ') : std::string(40, ' '));
    }
}

// The code is always eight characters: shorter names are padded, longer ones cut. Either kind of
// slash ends the folder part, and a path without an extension gives blanks. With the flag set the
// path is ignored and the code is kvpro.
TEST(DecodeFrame, FamilyCodeIsTheFileNameWithoutExtension) {
    EXPECT_EQ(FamilyCodeFromPath("/data/FTDEF/GROWTH.FAM", false), "GROWTH  ");
    EXPECT_EQ(FamilyCodeFromPath("C:\\FT\\USERDEF\\GROWTH.FAM", false), "GROWTH  ");
    EXPECT_EQ(FamilyCodeFromPath("/data/FTDEF/ABCDEFGHIJ.FAM", false), "ABCDEFGH");
    EXPECT_EQ(FamilyCodeFromPath("GROWTH.FAM", false), "GROWTH  ");
    EXPECT_EQ(FamilyCodeFromPath("/data/FTDEF/GROWTH", false), "        ");
    EXPECT_EQ(FamilyCodeFromPath("", false), "        ");
    EXPECT_EQ(FamilyCodeFromPath("/data/FTDEF/GROWTH.FAM", true), "kvpro   ");
    EXPECT_EQ(FamilyCodeFromPath("", true), "kvpro   ");
}

// The test is a string comparison, not a check for visible text: a tab sorts before a blank and
// names no file, while two blanks sort after one and do.
TEST(DecodeFrame, SignalFileTestIsASortAfterOneBlank) {
    EXPECT_FALSE(NamesSignalFile(""));
    EXPECT_FALSE(NamesSignalFile(" "));
    EXPECT_FALSE(NamesSignalFile("\t"));
    EXPECT_TRUE(NamesSignalFile("  "));
    EXPECT_TRUE(NamesSignalFile("a"));
}

TEST(DecodeFrame, SummaryPathIsTheProgramFoldersKvproSum) {
    // Fifteen characters of path and 25 blanks make up the field width of 40.
    EXPECT_EQ(DecodedSummaryPath("/prog"), "/prog/kvpro.sum" + std::string(25, ' '));
    const std::string longFolder = "/a/very/long/program/folder/name/for/kelvidore";
    // Too long whole, it is stored by its name inside the folder, never cut.
    EXPECT_EQ(DecodedSummaryPath(longFolder), "kvpro.sum" + std::string(31, ' '));
}

// Both period genes are redrawn together, six draws each, until the sell period is no longer above
// the buy period; here 11 against 42 ends it after one round. A draw of 0.5 or more gives a 1, so
// the last draw sits right on the limit.
TEST(DecodeFrame, ForceShortBelowLongRedrawsBothPeriods) {
    DecodeWorld w;
    w.FrameLayout();
    w.o1.chkEMAForce.SetValue(1);
    w.SetCode(gene::StrategyCode, 20); // Short EMA / Long EMA
    w.o1.txtBuymin[8].SetText("10");
    w.o1.txtBuyMax[8].SetText("74"); // period = 10 + code
    w.o1.txtSellMin[8].SetText("10");
    w.o1.txtSellMax[8].SetText("74");
    w.SetCode(gene::BuyParm, 20);  // 30
    w.SetCode(gene::SellParm, 30); // 40 > 30: redraw
    // Gene 7 becomes 100000 (42), gene 8 000001 (11).
    w.Draws({0.6f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.5f});
    w.o4.txtMinhold.SetText("33");
    DecodeStrategyAndPortfolioGenes(w.ctx, 1.0f);
    EXPECT_EQ(w.record.BuyRangeMin, 42);
    EXPECT_EQ(w.record.SellRangeMin, 11);
    EXPECT_EQ(w.record.MaxTS2, 11);
    EXPECT_EQ(w.record.StrfHoldDays, 33);
    // All twelve draws are used, so neither gene was drawn a second time.
    EXPECT_EQ(w.random.Remaining(), 0u);
    // The redraw has to reach the joined string and the bit array alike, or later readers would
    // see different genes. Positions 9 to 20 count from 1 in GeneBits and from 0 in substr, hence
    // the 8.
    EXPECT_EQ(w.chrom.Chromosome.substr(8, 12), "100000000001");
    EXPECT_EQ(w.chrom.GeneBits(9), '1');
    EXPECT_EQ(w.chrom.GeneBits(20), '1');
}

TEST(DecodeFrame, ForceShortBelowLongAcceptsEqualPeriodsAndOtherStrategies) {
    for (int code : {20, 0, 17}) {
        DecodeWorld w;
        w.FrameLayout();
        w.o1.chkEMAForce.SetValue(1);
        w.SetCode(gene::StrategyCode, code);
        w.SetCode(gene::BuyParm, 20);
        // Only the first case has equal periods. The others set a sell code of 40 against a buy
        // code of 20, which would force a redraw if the rule covered their strategies.
        w.SetCode(gene::SellParm, code == 20 ? 20 : 40);
        DecodeStrategyAndPortfolioGenes(w.ctx, 1.0f); // no draws scripted: none taken
        EXPECT_EQ(w.random.Used(), 0u) << code;
    }
}

// The smallest sell period, 80, lies above the largest buy period, 50, so no redraw could ever
// satisfy the rule. The boxes are compared before the first draw, and the error names the sell
// minimum.
TEST(DecodeFrame, ForceShortBelowLongThatCanNeverHoldIsReported) {
    DecodeWorld w;
    w.FrameLayout();
    w.o1.chkEMAForce.SetValue(1);
    w.SetCode(gene::StrategyCode, 20);
    w.o1.txtBuymin[8].SetText("10");
    w.o1.txtBuyMax[8].SetText("50");
    w.o1.txtSellMin[8].SetText("80");
    w.o1.txtSellMax[8].SetText("90");
    try {
        DecodeStrategyAndPortfolioGenes(w.ctx, 1.0f);
        FAIL() << "no error";
    } catch (const ChromosomeDecodeError& e) {
        EXPECT_EQ(e.Gene(), gene::SellParm);
        EXPECT_NE(e.Control().find("frmOpt.txtSellMin(8)"), std::string::npos);
    }
    EXPECT_EQ(w.random.Used(), 0u);
    EXPECT_EQ(w.record.SellRangeMin, 80); // decoded before the refusal
}

TEST(DecodeFrame, ExcludeMoneyMarketFollowsItsChoice) {
    struct Case {
        int choice; // -1: none selected
        const char* bit;
        Integer expected;
    };
    // The gene counts only under the optimize choice: "Yes" gives 1 against a 0 bit, "No" gives 0
    // against a 1 bit, and with no button selected the result is 0 whatever the bit.
    for (const Case& c : std::vector<Case>{{DecodeYes, "0", 1},
                                           {DecodeNo, "1", 0},
                                           {DecodeOptimize, "1", 1},
                                           {DecodeOptimize, "0", 0},
                                           {-1, "1", 0}}) {
        DecodeWorld w;
        w.FrameLayout({{gene::ExcludeMmktOn, 1}});
        w.SetGene(gene::ExcludeMmktOn, c.bit);
        if (c.choice >= 0) w.o4.optEXmmkt[c.choice].SetValue(true);
        w.record.ExcludeMoneyMarketOn = -1;
        DecodeStrategyAndPortfolioGenes(w.ctx, 1.0f);
        EXPECT_EQ(w.record.ExcludeMoneyMarketOn, c.expected) << c.choice << c.bit;
    }
}

TEST(DecodeFrame, DravenholdGeneReadOnlyWhenTicked) {
    DecodeWorld w;
    w.FrameLayout({{gene::DravenholdOn, 1}});
    w.SetGene(gene::DravenholdOn, "1");
    w.record.DravenholdRuleOn = 1;
    // With the box unticked the field is set to 0, neither taking the gene's 1 nor keeping the old
    // 1.
    w.o4.chkDraven.SetValue(0);
    DecodeStrategyAndPortfolioGenes(w.ctx, 1.0f);
    EXPECT_EQ(w.record.DravenholdRuleOn, 0);
    w.o4.chkDraven.SetValue(1);
    DecodeStrategyAndPortfolioGenes(w.ctx, 1.0f);
    EXPECT_EQ(w.record.DravenholdRuleOn, 1);
}

TEST(DecodeFrame, TopPctByGeneOrByTheModel) {
    DecodeWorld w;
    w.FrameLayout();
    w.SetCode(gene::TopPct, 31); // 50 x 31/32 = 48.4375
    DecodeStrategyAndPortfolioGenes(w.ctx, 1.0f);
    EXPECT_EQ(w.record.TopHoldPct, 48);
    DecodeStrategyAndPortfolioGenes(w.ctx, 1.1f); // 53.28 -> 53, clamped
    EXPECT_EQ(w.record.TopHoldPct, 50);

    // The model sets it; gene 15 is not read (here it has no bits at all).
    w.chrom.GeneTable[gene::TopPct] = {};
    w.o4.chkToppct.SetValue(1);
    std::vector<Integer> modes;
    // The decode takes no return value from the model; the callback itself writes TopHoldPct into
    // the record. It must run exactly once, with mode 2.
    w.ctx.RunTopPctModel = [&](Integer mode) {
        modes.push_back(mode);
        w.record.TopHoldPct = 17;
    };
    DecodeStrategyAndPortfolioGenes(w.ctx, 1.0f);
    EXPECT_EQ(modes, std::vector<Integer>{2});
    EXPECT_EQ(w.record.TopHoldPct, 17);

    // The box is still ticked, so a context without a model is an error; the 17 left by the last
    // run must not pass for a result.
    w.ctx.RunTopPctModel = nullptr;
    EXPECT_THROW(DecodeStrategyAndPortfolioGenes(w.ctx, 1.0f), ChromosomeDecodeError);
}

// Codes 21 and 22 each scale gene 16/32 over their own pair of boxes, and the tie at 5.5 goes to
// the even 6. For the other strategies the field is left alone, so the 77 stays.
TEST(DecodeFrame, AnchorPeriodOnlyForGamAndMam) {
    struct Case {
        int code;
        Integer expected;
    };
    // GAM "1" .. "10": 1 + 9 x 16/32 = 5.5 -> 6; MAM "2" .. "34": 2 + 16 = 18.
    for (const Case& c : std::vector<Case>{{21, 6}, {22, 18}, {0, 77}, {20, 77}}) {
        DecodeWorld w;
        w.FrameLayout();
        w.o1.txtEMAMin.SetText("2");
        w.o1.txtEMAMax.SetText("34");
        w.SetCode(gene::StrategyCode, c.code);
        w.SetCode(gene::AnchorPeriod, 16);
        w.record.SmaPeriod = 77;
        DecodeStrategyAndPortfolioGenes(w.ctx, 1.0f);
        EXPECT_EQ(w.record.SmaPeriod, c.expected) << c.code;
    }
}

TEST(DecodeFrame, FixedAndCopiedFields) {
    DecodeWorld w;
    w.FrameLayout();
    w.SetCode(gene::UMinHold, 8); // 15 + 30 x 8/32 = 22.5 -> 22
    w.o1.chkBuySell.SetValue(1);
    // Six characters for a five-character field: the symbol is cut to VFINX.
    w.o1.txtAlphaIndex.SetText("VFINXX");
    w.o1.txtFamily.SetText("/data/FTDEF/GROWTH.FAM");
    w.o4.txtDelay.SetText("0");
    // These five start out opposite to what the decode fixes, so the checks fail if one of them is
    // merely left untouched.
    w.record.UseFamilies = 0;
    w.record.CreateDetailFile = 1;
    w.record.MakeFnuFile = 1;
    w.record.UseTradeSignal = 1;
    w.record.TradingDaysWeekly = -1;
    DecodeStrategyAndPortfolioGenes(w.ctx, 1.0f);
    const StrategyRecord& r = w.record;
    EXPECT_EQ(r.UseFamilies, -1);
    EXPECT_EQ(r.AlphaIndexSymbol, "VFINX");
    EXPECT_EQ(r.SellEqualsBuy, 1);
    EXPECT_EQ(r.StrfHoldDays, 30);
    EXPECT_EQ(r.StrfLossPctX100, 75.0f);
    EXPECT_EQ(r.StartDayIndex, 100);
    EXPECT_EQ(r.EndDayIndex, 900);
    EXPECT_EQ(r.TradeDelay, 0);
    EXPECT_EQ(r.SummaryPath, "/prog/kvpro.sum" + std::string(25, ' '));
    EXPECT_EQ(r.CreateDetailFile, 0);
    EXPECT_EQ(r.DetailPath, std::string(40, ' '));
    EXPECT_EQ(r.MakeFnuFile, 0);
    EXPECT_EQ(r.FnuPath, std::string(40, ' '));
    EXPECT_EQ(r.FnuTitle, std::string(40, ' '));
    EXPECT_EQ(r.FnuSymbol, std::string(5, ' '));
    EXPECT_EQ(r.FamilyCode, "GROWTH  ");
    EXPECT_EQ(r.MoneyMarketSymbol, "FMMKT");
    EXPECT_EQ(r.BalanceMultipleFunds, 1);
    EXPECT_EQ(r.UseTradeSignal, 0);
    EXPECT_EQ(r.TradeSignalPath, std::string(40, ' '));
    EXPECT_EQ(r.UserMinHoldDays, 22);
    EXPECT_EQ(r.TradingDaysDaily, -1);
    EXPECT_EQ(r.TradingDaysWeekly, 0);
    EXPECT_EQ(r.TradingDaysUser, 0);
    EXPECT_EQ(r.TradingDays, 30);
}

// Code 0 times 1.1 gives 44, above both boxes, and still ends at 40: the value is first held to
// the max box, 20, and then raised to the min box. The other order would give 20.
TEST(DecodeFrame, MinBoxAboveMaxBoxGivesTheMinimum) {
    for (int code : {0, 17, 31}) {
        for (Single factor : {0.9f, 1.0f, 1.1f}) {
            DecodeWorld w;
            w.FrameLayout();
            w.o4.txtUminholdmin.SetText("40");
            w.o4.txtUminholdmax.SetText("20");
            w.SetCode(gene::UMinHold, code);
            DecodeStrategyAndPortfolioGenes(w.ctx, factor);
            EXPECT_EQ(w.record.UserMinHoldDays, 40) << code << " x " << factor;
        }
    }
}

TEST(DecodeFrame, ABoxThatIsNotANumberIsNamed) {
    DecodeWorld w;
    w.FrameLayout();
    // A box of the sell period, which is decoded after the buy period; the error must point at
    // this control and its row.
    w.o1.txtSellMax[0].SetText("9x5");
    w.SetCode(gene::BuyParm, 63);
    try {
        DecodeStrategyAndPortfolioGenes(w.ctx, 1.0f);
        FAIL() << "no error";
    } catch (const ChromosomeDecodeError& e) {
        EXPECT_EQ(e.Number(), 13);
        EXPECT_EQ(e.Control(), "frmOpt.txtSellMax(0)");
    }
    // The record is not rolled back when a box fails, so after an error it holds a mix of new and
    // old fields.
    EXPECT_EQ(w.record.BuyRangeMin, 94); // decoded before the failing gene
}

// A gene without bits is not read as code 0. The gene table has to be built from the same box
// settings the decode sees, and a box ticked in between is reported with its gene number.
TEST(DecodeFrame, AGeneTheTableGaveNoBitsIsAnError) {
    DecodeWorld w;
    w.FrameLayout();
    w.o4.chkDraven.SetValue(1); // ticked after the table was built
    try {
        DecodeStrategyAndPortfolioGenes(w.ctx, 1.0f);
        FAIL() << "no error";
    } catch (const ChromosomeDecodeError& e) {
        EXPECT_EQ(e.Gene(), gene::DravenholdOn);
    }
}

} // namespace
} // namespace kv::test
