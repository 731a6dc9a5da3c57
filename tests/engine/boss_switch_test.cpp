#include "engine/boss_switch.h"
#include "engine/sell_stops.h"
#include "indicators/ranking_dispatch.h"
#include "indicators/strategy_type.h"
#include "platform/runtime/runtime_error.h"
#include "sell_stops_bench.h"
#include "strategy/loaded_value_bounds.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::SellStopsBench;

constexpr int D = SellStopsBench::Day;

TEST(BossAdvantage, EachStrategyMeasuresTheLeadInItsOwnUnits) {
    // Scores 1.125 and 1.0625 over a buy period of 16: the gain per day differs by
    // 0.0625 / 16 = 0.00390625; the plain lead is 0.0625.
    struct Case {
        StrategyType type;
        bool boom;
        Single expected;
    };
    const Case cases[] = {
        {StrategyType::RankRank, false, 98.4375f},         // 0.00390625 x 25200
        {StrategyType::RankRank, true, 1575.0f},           // 0.0625 x 25200
        {StrategyType::RankSlope, false, 98.4375f},        //
        {StrategyType::SlopeRank, false, 984.375f},        // 0.00390625 x 252000
        {StrategyType::SlopeSlope, true, 984.375f},        // BOOM does not matter here
        {StrategyType::GainProduct, false, 98.4375f},      //
        {StrategyType::UlcerPerformance, false, 98.4375f}, //
        {StrategyType::EmaRatio, true, 1575.0f},           //
        {StrategyType::GeneralAnchoredMomentum, false, 98.4375f},
        {StrategyType::MostAnchoredMomentum, true, 1575.0f},
        {StrategyType::AlphaMeasure, false, 62.5f},    // 0.0625 x 1000
        {StrategyType::SharpeRatio, false, 0.984375f}, // 0.00390625 x 252
        {StrategyType::SharpeRatio, true, 15.75f},     // 0.0625 x 252
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BossAdvantage(StrategyIndexOf(c.type), c.boom, 1.125f, 1.0625f, 16), c.expected)
            << static_cast<int>(c.type) << (c.boom ? " BOOM" : "");
    }
    EXPECT_EQ(BossAdvantage(0, false, 1.0625f, 1.0625f, 16), 0.0f);
    EXPECT_LT(BossAdvantage(0, false, 1.0f, 1.0625f, 16), 0.0f);
}

TEST(BossAdvantage, StrategiesWithoutTheSwitchHaveNoAdvantage) {
    EXPECT_FALSE(StrategyHasBoss(StrategyIndexOf(StrategyType::PairwiseStrength)));
    EXPECT_FALSE(StrategyHasBoss(StrategyIndexOf(StrategyType::RankProduct)));
    EXPECT_TRUE(StrategyHasBoss(StrategyIndexOf(StrategyType::SharpeRatio)));
    EXPECT_THROW(BossAdvantage(StrategyIndexOf(StrategyType::PairwiseStrength), false, 1, 1, 5),
                 RuntimeError);
}

TEST(BossAdvantage, AnAdvantageEqualToTheValueEndsTheScan) {
    EXPECT_TRUE(BossValueEndsScan(100.0f, 100.0f));
    EXPECT_TRUE(BossValueEndsScan(100.0f, 99.5f));
    EXPECT_FALSE(BossValueEndsScan(100.0f, 100.5f));
}

// Day 30, buy period 5, RankRank: scores are price(30) / price(25).
//   BBB 8 -> 9     1.125    advantage over AAA (1.125 - 1.0625) / 5 x 25200 = 315
//   CCC 8 -> 8.75  1.09375  advantage 157.5
//   AAA 8 -> 8.5   1.0625   held by slot 1
//   MMF flat       1        advantage -315
// Over a sell period of 10 (from day 20) BBB has 2.0 and every other fund 1.0.
struct BossBench : SellStopsBench {
    explicit BossBench(Integer slots = 1) : SellStopsBench(slots) {
        Price(1, 20, 8.5f);
        Price(1, 25, 8.0f);
        Price(1, D, 8.5f);
        Price(2, 20, 4.5f);
        Price(2, 25, 8.0f);
        Price(2, D, 9.0f);
        Price(3, 20, 8.75f);
        Price(3, 25, 8.0f);
        Price(3, D, 8.75f);
        f.sim.SlotPeakPrice[1] = 8.5f;
        Tick(StopSlot::BossStop);
        Tick(StopSlot::ParabolicBuyFilter); // a buy filter every fund passes (SAR 0)
        Value("100");
    }
    void Value(const char* text, int box = 0) { f.frmTab.txtAmaPeriod[box].SetText(text); }
    void FailsFilter(int fund) { f.tables.BuySarTable(fund, D) = 100.0f; }
    // The rank orders and sorted scores as everything after the day loop reads them.
    const RankingState& Settled() {
        run->rankings.Settle();
        return f.ranking;
    }
    bool Fires() {
        CheckStops();
        if (f.sim.SwitchFlag == 1) {
            EXPECT_EQ(f.sim.CurrentSellReason, 'B');
            EXPECT_EQ(f.sim.StopSwitch, -1);
        }
        return f.sim.SwitchFlag == 1;
    }
};

TEST(BossSwitch, ACandidateMustBeatTheHeldFundByMoreThanTheValue) {
    BossBench equal;
    equal.Value("315");
    EXPECT_FALSE(equal.Fires());
    EXPECT_EQ(equal.f.sim.BuyRankingDone, 1);
    EXPECT_EQ(equal.Settled().BuyRankOrder[1], 2);

    BossBench below;
    below.Value("314.9");
    EXPECT_TRUE(below.Fires());
}

TEST(BossSwitch, TheScanEndsAtTheFirstCandidateThatDoesNotClearTheValue) {
    // BBB fails the filter; CCC's 157.5 does not clear 200, so the scan ends there.
    BossBench b;
    b.Value("200");
    b.FailsFilter(2);
    EXPECT_FALSE(b.Fires());

    // With 150 CCC clears the value and passes the filter.
    BossBench c;
    c.Value("150");
    c.FailsFilter(2);
    EXPECT_TRUE(c.Fires());
}

TEST(BossSwitch, ABestCandidateHeldByAnotherSlotIsPassedOver) {
    for (const char* value : {"200", "150"}) {
        BossBench b(2);
        b.f.sim.Holdings[2] = 2;
        b.f.sim.FundHeld[2] = 1;
        b.Value(value);
        EXPECT_EQ(b.Fires(), std::string(value) == "150") << value;
    }
}

TEST(BossSwitch, ANegativeValueReachesFundsBelowTheHeldOneButNotTheHeldFundItself) {
    // -200: BBB and CCC fail the filter, AAA is held, MMF (-315) does not clear -200.
    BossBench b;
    b.Value("-200");
    b.FailsFilter(2);
    b.FailsFilter(3);
    EXPECT_FALSE(b.Fires());
    // -400: MMF clears it and is taken.
    BossBench m;
    m.Value("-400");
    m.FailsFilter(2);
    m.FailsFilter(3);
    EXPECT_TRUE(m.Fires());
}

TEST(BossSwitch, TheMoneyMarketFundIsACandidateEvenWhenAnotherSlotHoldsIt) {
    BossBench b(2);
    b.f.sim.Holdings[2] = 4;
    b.f.sim.FundHeld[4] = 1;
    b.Value("-400");
    b.FailsFilter(2);
    b.FailsFilter(3);
    EXPECT_TRUE(b.Fires());
}

TEST(BossSwitch, BoomTickedComparesThePlainScores) {
    // (1.125 - 1.0625) x 25200 = 1575.
    for (const char* value : {"1575", "1574"}) {
        BossBench b;
        b.f.frmTab.chkBO.SetValue(1);
        b.Value(value);
        EXPECT_EQ(b.Fires(), std::string(value) == "1574") << value;
    }
}

TEST(BossSwitch, TheSecondWindowHasItsOwnValue) {
    BossBench b;
    b.Tick(StopSlot::BossStop, true);
    b.Value("1000", 0);
    b.Value("300", 1);
    b.f.sim.DaysHeld = 31;
    EXPECT_TRUE(b.Fires());

    BossBench first;
    first.Tick(StopSlot::BossStop, true);
    first.Value("1000", 0);
    first.Value("300", 1);
    first.f.sim.DaysHeld = 30;
    EXPECT_FALSE(first.Fires());
}

TEST(BossSwitch, FirstWindowClearInsideItSwitchesNothingButStillRanks) {
    BossBench b;
    b.f.frmTab.chkStopLoss[SlotIndexOf(StopSlot::BossStop)].SetValue(0);
    b.f.frmTab.chkStopLoss2[SlotIndexOf(StopSlot::BossStop)].SetValue(1);
    b.f.params.StopDays[SlotIndexOf(StopSlot::BossStop)] = {1, 40, 5, 60};
    b.Value("0", 1);
    EXPECT_FALSE(b.Fires());
    EXPECT_EQ(b.f.sim.BuyRankingDone, 1);
    EXPECT_EQ(b.Settled().BuyRankOrder[1], 2);
    EXPECT_EQ(b.Settled().RankScores[4], 1.125f);
}

TEST(BossSwitch, PairwiseStrengthAndRankProductNeitherRankNorSwitch) {
    for (const StrategyType type : {StrategyType::PairwiseStrength, StrategyType::RankProduct}) {
        BossBench b;
        b.f.params.StrategyIndex = StrategyIndexOf(type);
        b.Value("-1000");
        EXPECT_FALSE(b.Fires());
        EXPECT_EQ(b.f.sim.BuyRankingDone, 0);
        EXPECT_EQ(b.f.ranking.BuyRankOrder[1], 0);
    }
}

TEST(BossSwitch, AValueThatIsNotANumberIsRefusedWhenTaken) {
    BossBench b;
    b.Value("lots");
    std::string problem;
    b.f.frmTab.chkStopLoss[7].SetValue(0);
    TakeRunSetUpValues(b.f.frmTab, &problem);
    EXPECT_EQ(problem, ""); // BOSS is not ticked
    b.f.frmTab.chkStopLoss[7].SetValue(1);
    TakeRunSetUpValues(b.f.frmTab, &problem);
    EXPECT_NE(problem.find(StrategyBoxTitle("txtAmaPeriod(0)") + " holds lots"), std::string::npos)
        << problem;
}

TEST(BossSwitch, APriceStopThatFiresLeavesTheBossStepUnexamined) {
    BossBench b;
    b.Value("0");
    b.f.tables.StopSarTable(1, D) = 8.5f;
    b.Tick(StopSlot::ParabolicStop);
    b.CheckStops();
    EXPECT_EQ(b.f.sim.CurrentSellReason, 'P');
    EXPECT_EQ(b.f.sim.BuyRankingDone, 0);
}

TEST(BossSwitch, WithoutAnyFilterBoxACandidateThatClearsTheValueSwitches) {
    BossBench b;
    b.f.frmTab.chkStopLoss[SlotIndexOf(StopSlot::ParabolicBuyFilter)].SetValue(0);
    b.Value("300");
    EXPECT_TRUE(b.Fires());
    BossBench none;
    none.f.frmTab.chkStopLoss[SlotIndexOf(StopSlot::ParabolicBuyFilter)].SetValue(0);
    none.Value("315");
    EXPECT_FALSE(none.Fires());
}

// Two slots: the day's buy ranking was made for slot 1 (its purchase or its own BOSS step),
// then slot 2's ranking switch ranked the sell side, which sorts its own scores into
// RankScores while BuyRankOrder keeps the buy-side order.
TEST(BossSwitch, ReadsBuySideScoresAfterASellSideRankingOfTheSameDay) {
    BossBench b(2);
    SimulationState& st = b.f.sim;
    st.Holdings[1] = 4;
    st.FundHeld[4] = 1;
    st.Holdings[2] = 1;
    st.FundHeld[1] = 1;
    st.SlotIndex = 2;
    st.SlotPeakPrice[2] = 8.5f;
    st.CurrentSellPeriod = 10;
    b.Value("400");

    RankStrategySide(*b.f.rankingContext, RankSide::Buy, b.run->Call());
    st.BuyRankingDone = 1;
    RankStrategySide(*b.f.rankingContext, RankSide::Sell, b.run->Call());
    st.SellRankingDone = 1;

    // What the scan would read in that order: AAA at buy position 3 pairs with the sorted
    // sell score at 2 (1.0), BBB at position 1 with the best sell score (2.0): a lead of
    // (2 - 1) / 5 x 25200 = 5040, far above the value of 400, so BBB would replace AAA.
    const std::vector<Single>& stale = b.f.ranking.RankScores;
    ASSERT_EQ(b.f.ranking.BuyRankOrder[1], 2);
    ASSERT_EQ(b.f.ranking.BuyRankOrder[3], 1);
    EXPECT_EQ(BossAdvantage(0, false, stale[4], stale[2], 5), 5040.0f);

    // The buy side's own lead is 315: no switch.
    EXPECT_FALSE(b.Fires());
    EXPECT_EQ(b.f.ranking.RankScores[4], 1.125f);
    EXPECT_EQ(b.f.ranking.RankScores[2], 1.0625f);

    // The scores and funds are left as a fresh buy-side ranking leaves them.
    const RankingState restored = b.f.ranking;
    RankStrategySide(*b.f.rankingContext, RankSide::Buy, b.run->Call());
    EXPECT_EQ(restored.RankScores, b.f.ranking.RankScores);
    EXPECT_EQ(restored.RankFunds, b.f.ranking.RankFunds);
    EXPECT_EQ(restored.BuyRankOrder, b.f.ranking.BuyRankOrder);
}

} // namespace
} // namespace kv
