// The run's parameters read from the screen's values and the run-level values its set-up
// computes.
#pragma once

#include "engine/parameter_values.h"
#include "engine/run_output_choices.h"
#include "platform/runtime/types.h"

#include <array>
#include <string>

namespace kv {

/// The two day windows of one sell-stop slot: a holding's days held are compared with them.
struct StopDayRange {
    Integer FirstFrom = 0;  ///< box 0: first window from (chkStopLoss)
    Integer FirstTo = 0;    ///< box 1: first window to
    Integer SecondFrom = 0; ///< box 2: second window from (chkStopLoss2)
    Integer SecondTo = 0;   ///< box 3: second window to
};

/// The sell-stop slots that carry day windows, in the order their boxes are read.
constexpr std::array<int, 10> SellStopSlots{0, 1, 2, 3, 4, 6, 7, 8, 14, 17};

/// Look-backs gathered by the indicator preparation; the test-case loop sizes the Top %
/// group from them. All 0 before the preparation.
struct LookbackComponents {
    Integer KaseLookback = 0;    ///< Kase Dev stop period
    Integer DynamicLookback = 0; ///< dynamic stop period
    Integer EmaLookback = 0;     ///< largest period of the enabled EMA-type tables
    Integer CorrLookback = 0;    ///< period of the "Correlation" limit
    Integer RorBuyLookback = 0;  ///< market days of the min-ROR buy filter
    Integer RorSellLookback = 0; ///< market days of the min-ROR sell stop
};

/// The per-run copies of the strategy parameters, taken from the screen at every run.
struct RunParameters {
    /// Day windows per slot 0..17; only the ten sell-stop slots are filled.
    std::array<StopDayRange, StopSlotCount> StopDays{};
    Single RorBuyAnnPct = 0;        ///< min-ROR buy filter, annual percent (txtBuyAnn(0))
    Integer RorBuyDays = 0;         ///< min-ROR buy filter, market days (txtBuyDays(0))
    Integer BuySlopeType = 0;       ///< 0 linear, 1 non-linear, 2 quadratic
    Integer SellSlopeType = 0;      ///< 0 linear, 1 non-linear, 2 quadratic
    Integer StrategyIndex = 0;      ///< cboStrategy's list index (StrategyType)
    Integer MakeDetailFile = 0;     ///< 1: write the detail file
    Integer MakeFnu = 0;            ///< 1: write the FNU file
    Integer BalanceFunds = 0;       ///< 1: "Balance Multiple Funds" (off with market risk)
    Integer BuyPeriodMax = 0;       ///< buy period range: last
    Integer BuyPeriodMin = 0;       ///< buy period range: first
    Integer BuyPeriodStep = 0;      ///< buy period range: step
    Integer TrailingLossPct = 0;    ///< trailing stop loss %, first window
    Integer TrailingLossPct2 = 0;   ///< trailing stop loss %, second window
    Single DynamicNominalPct = 0;   ///< dynamic stop nominal %, first window
    Single DynamicNominalPct2 = 0;  ///< dynamic stop nominal %, second window
    Integer EndDayCopy = 0;         ///< TxtDayend2 as read; becomes EndDay
    Integer StartDayCopy = 0;       ///< txtDayone2 as read; becomes StartDay
    Integer DelayDays = 0;          ///< days between signal and trade (0 or 1)
    Integer NumHoldingSlots = 0;    ///< number of funds held at once
    Integer StrfMinHoldDays = 0;    ///< STRF minimum hold
    Integer UserMinHold = 0;        ///< user minimum hold
    Integer MoneyMarketMinHold = 0; ///< money-market minimum hold
    Integer SellPeriodMax = 0;      ///< sell period range: last
    Integer SellPeriodMin = 0;      ///< sell period range: first
    Integer SellPeriodStep = 0;     ///< sell period range: step
    Single StrfLossPct = 0;         ///< "Short loss" percent
    Single TopHoldFraction = 0;     ///< "Top %" / 100
    Integer MinTS1 = 0;             ///< pairwise range 1: first
    Integer MaxTS1 = 0;             ///< pairwise range 1: last
    Integer DeltaTS1 = 0;           ///< pairwise range 1: step
    Integer MinTS2 = 0;             ///< pairwise range 2: first
    Integer MaxTS2 = 0;             ///< pairwise range 2: last
    Integer DeltaTS2 = 0;           ///< pairwise range 2: step
    Integer ExcludeMoneyMarket = 0; ///< 1: the money-market fund is not ranked
    Integer MarketRisk = 0;         ///< market risk percent, 0 to 100
    Integer AdjustOn = 0;           ///< 1: "Adjust " by index
    Single RorSellAnnPct = 0;       ///< min-ROR sell stop, annual percent, first window
    Integer RorSellDays = 0;        ///< min-ROR sell stop, market days, first window
    Single RorSellAnnPct2 = 0;      ///< min-ROR sell stop, annual percent, second window
    Integer RorSellDays2 = 0;       ///< min-ROR sell stop, market days, second window
    // BoomPeriod and BatPeriod live in IndicatorTables, where the rankings read them.

    // Run-level values of the set-up.
    Integer EndDay = 0;           ///< last simulated day
    Integer StartDay = 0;         ///< first simulated day
    Single Years = 0;             ///< (date of EndDay - date of StartDay) / 365
    Long TestCaseCount = 0;       ///< test cases of the run: the meter's divisor
    Integer TestCaseNumber = 0;   ///< counted up by each test case
    Long TestCasesDone = 0;       ///< the meter's numerator
    LookbackComponents Lookbacks; ///< gathered by the indicator preparation
    RunOutputChoices Output;      ///< the files to write and the systems to merge
};

} // namespace kv

namespace kv {

/// The day windows of the ten sell-stop slots, box by box (leading number).
void ReadStopDays(RunParameters& p, const ParameterValues& boxes);

/// The strategy fields down to AdjustOn in table order; balancing is
/// off for the run when market risk is 1 or more. A bad strict text raises error 13, a
/// value outside its type error 6.
void ReadScreenParameters(RunParameters& p, const ParameterValues& boxes);

/// The min-ROR sell stop's percentages and days (strict).
void ReadRorSellParameters(RunParameters& p, const ParameterValues& boxes);

/// Why the parameters cannot run ("" when they can): a period step below 1 (the loops
/// would never end), no fund to hold, a delay outside 0..1 or a market risk outside 0..100.
std::string ParameterProblem(const RunParameters& p);

/// For the pairwise strategy: its two ranges replace the period ranges.
void ApplyPairwiseRanges(RunParameters& p);

/// Test cases the period loops run; the pairwise ranges stand for the periods of the
/// pairwise strategy.
long long LoopTestCaseCount(const RunParameters& p, bool sellEqualsBuy);

/// Why the run cannot number its test cases ("" when it can): more test cases than the
/// 16-bit test-case number holds.
std::string TestCaseCountProblem(const RunParameters& p, bool sellEqualsBuy);

/// The number of test cases of the period ranges (buy periods alone when the sell
/// period follows the buy period).
Long CountTestCases(const RunParameters& p, bool sellEqualsBuy);

} // namespace kv
