/*
 * Turns the values taken from the strategy screen into RunParameters, checks them and counts the
 * test cases they make. The Read functions fill separate groups of fields; ParameterProblem and
 * TestCaseCountProblem then return a message, or an empty string when the run may go on. For the
 * pairwise strategy ApplyPairwiseRanges must come before CountTestCases, which reads only the buy
 * and sell period fields, while LoopTestCaseCount picks the ranges by strategy itself.
 */
#include "engine/run_parameters.h"

#include "engine/taken_numbers.h"

#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"

namespace kv {

namespace {

// R(x): nearest whole number, halves to even, as a Long.
Long Rounded(double x) {
    return CLng(x);
}

} // namespace

void ReadStopDays(RunParameters& p, const ParameterValues& b) {
    // Slots outside SellStopSlots keep the days they had in `p`.
    for (int slot : SellStopSlots) {
        const auto& boxes = b.StopDays[static_cast<std::size_t>(slot)];
        StopDayRange& r = p.StopDays[static_cast<std::size_t>(slot)];
        r.FirstFrom = Whole(boxes[0]);
        r.FirstTo = Whole(boxes[1]);
        r.SecondFrom = Whole(boxes[2]);
        r.SecondTo = Whole(boxes[3]);
    }
}

// SellEqualsBuy is not stored in `p`: the counting functions take it as an argument. The
// rate-of-return sell fields are left to ReadRorSellParameters.
void ReadScreenParameters(RunParameters& p, const ParameterValues& b) {
    p.RorBuyAnnPct = Real(b.RorBuyAnnPct);
    p.RorBuyDays = Whole(b.RorBuyDays);
    p.BuySlopeType = b.BuySlopeType;
    p.SellSlopeType = b.SellSlopeType;
    p.StrategyIndex = b.StrategyIndex;
    p.MakeDetailFile = b.MakeDetailFile;
    p.MakeFnu = b.MakeFnu;
    p.BalanceFunds = b.BalanceFunds;
    p.BuyPeriodMax = Whole(b.BuyPeriodMax);
    p.BuyPeriodMin = Whole(b.BuyPeriodMin);
    p.BuyPeriodStep = Whole(b.BuyPeriodStep);
    p.TrailingLossPct = Whole(b.TrailingLossPct);
    p.TrailingLossPct2 = Whole(b.TrailingLossPct2);
    p.DynamicNominalPct = Real(b.DynamicNominalPct);
    p.DynamicNominalPct2 = Real(b.DynamicNominalPct2);
    p.EndDayCopy = Whole(b.EndDay);
    p.StartDayCopy = Whole(b.StartDay);
    p.DelayDays = Whole(b.DelayDays);
    p.NumHoldingSlots = Whole(b.NumHoldingSlots);
    p.StrfMinHoldDays = Whole(b.StrfMinHoldDays);
    p.UserMinHold = Whole(b.UserMinHold);
    p.MoneyMarketMinHold = Whole(b.MoneyMarketMinHold);
    p.SellPeriodMax = Whole(b.SellPeriodMax);
    p.SellPeriodMin = Whole(b.SellPeriodMin);
    p.SellPeriodStep = Whole(b.SellPeriodStep);
    p.StrfLossPct = Real(b.StrfLossPct);
    // The screen holds a percentage and the run a fraction: 25 becomes 0.25, stored in single
    // precision.
    p.TopHoldFraction = StoreSingle(b.TopHoldPct / 100.0);
    p.MinTS1 = Whole(b.MinTS1);
    p.MaxTS1 = Whole(b.MaxTS1);
    p.DeltaTS1 = Whole(b.DeltaTS1);
    p.MinTS2 = Whole(b.MinTS2);
    p.MaxTS2 = Whole(b.MaxTS2);
    p.DeltaTS2 = Whole(b.DeltaTS2);
    p.ExcludeMoneyMarket = b.ExcludeMoneyMarket;
    p.MarketRisk = Whole(b.MarketRisk);
    p.AdjustOn = b.AdjustOn;
    // Balancing and a market risk exclude each other: only the value 1 balances.
    if (p.BalanceFunds == 1 && p.MarketRisk >= 1) p.BalanceFunds = 0;
}

void ReadRorSellParameters(RunParameters& p, const ParameterValues& b) {
    p.RorSellAnnPct = Real(b.RorSellAnnPct);
    p.RorSellDays = Whole(b.RorSellDays);
    p.RorSellAnnPct2 = Real(b.RorSellAnnPct2);
    p.RorSellDays2 = Whole(b.RorSellDays2);
}

// Reports the first problem found. Only the steps of the chosen strategy are tested, because the
// other pair goes unused; a step below 1 would spoil the division in CountTestCases.
std::string ParameterProblem(const RunParameters& p) {
    const std::string again = ".  Please correct it, then press execute again";
    constexpr Integer Pairwise = 4;
    if (p.StrategyIndex == Pairwise) {
        if (p.DeltaTS1 < 1) return "The first pairwise step must be 1 or more" + again;
        if (p.DeltaTS2 < 1) return "The second pairwise step must be 1 or more" + again;
    } else {
        if (p.BuyPeriodStep < 1) return "The buy period step must be 1 or more" + again;
        if (p.SellPeriodStep < 1) return "The sell period step must be 1 or more" + again;
    }
    if (p.NumHoldingSlots < 1) return "# funds must be 1 or more" + again;
    if (p.DelayDays < 0 || p.DelayDays > 1) return "Delay must be 0 or 1" + again;
    if (p.MarketRisk < 0 || p.MarketRisk > 100)
        return "Market Risk must be between 0 and 100" + again;
    return {};
}

long long LoopTestCaseCount(const RunParameters& p, bool sellEqualsBuy) {
    constexpr Integer Pairwise = 4;
    // Counts both ends of the range: 10 to 22 by 5 gives 12 / 5 + 1 = 3 cases (10, 15, 20). An
    // inverted range or a step below 1 gives 0, which also keeps the division from a zero step.
    const auto cases = [](long long min, long long max, long long step) {
        return max < min || step < 1 ? 0LL : (max - min) / step + 1;
    };
    const bool pairwise = p.StrategyIndex == Pairwise;
    const long long buy = pairwise ? cases(p.MinTS1, p.MaxTS1, p.DeltaTS1)
                                   : cases(p.BuyPeriodMin, p.BuyPeriodMax, p.BuyPeriodStep);
    if (sellEqualsBuy) return buy;
    return buy * (pairwise ? cases(p.MinTS2, p.MaxTS2, p.DeltaTS2)
                           : cases(p.SellPeriodMin, p.SellPeriodMax, p.SellPeriodStep));
}

std::string TestCaseCountProblem(const RunParameters& p, bool sellEqualsBuy) {
    constexpr long long MostTestCases = 32767;
    // The count is made in long long so that one far over the limit can still be compared and
    // printed. Ranges of 1 to 200 by 1 on both sides give 40000, shown as 40,000; exactly 32767
    // passes.
    const long long count = LoopTestCaseCount(p, sellEqualsBuy);
    if (count <= MostTestCases) return {};
    const auto grouped = [](long long n) {
        std::string digits = std::to_string(n);
        // Commas go in from the right, so the positions still to come do not shift: 1234567
        // becomes 1234,567 and then 1,234,567. Stopping at 0 avoids a leading comma.
        for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
            digits.insert(static_cast<std::size_t>(at), ",");
        return digits;
    };
    return "These buy and sell periods make " + grouped(count) +
           " test cases; a run holds at most " + grouped(MostTestCases) +
           ".  Please narrow the period ranges or raise their steps, then press execute again";
}

// Overwrites the screen's buy and sell periods: the first pairwise range takes the buy side's
// place, the second the sell side's.
void ApplyPairwiseRanges(RunParameters& p) {
    p.BuyPeriodMin = p.MinTS1;
    p.BuyPeriodMax = p.MaxTS1;
    p.BuyPeriodStep = p.DeltaTS1;
    p.SellPeriodMin = p.MinTS2;
    p.SellPeriodMax = p.MaxTS2;
    p.SellPeriodStep = p.DeltaTS2;
}

Long CountTestCases(const RunParameters& p, bool sellEqualsBuy) {
    // Adding 0.49 lifts a fraction to the next whole case but leaves a whole quotient alone: 10 to
    // 20 by 5 gives 2.2 + 0.49, rounded to 3, and 1 to 3 by 1 gives 3.49, also 3, where 3.5 would
    // round to 4. TestCasesDone uses the same formula for its sell cases, so the two must change
    // together.
    const double buy = (static_cast<double>(p.BuyPeriodMax) - p.BuyPeriodMin + 1) /
                           static_cast<double>(p.BuyPeriodStep) +
                       0.49;
    const Long buyCases = Rounded(buy);
    if (sellEqualsBuy) return buyCases;
    const double sell = (static_cast<double>(p.SellPeriodMax) - p.SellPeriodMin + 1) /
                            static_cast<double>(p.SellPeriodStep) +
                        0.49;
    return LngMul(buyCases, Rounded(sell));
}

} // namespace kv
