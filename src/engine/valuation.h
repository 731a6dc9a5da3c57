// The valuation of every simulated day (equity, peak, draw-down, Ulcer sum, equity curve)
// and the statistics of a test case with its fund records and summary values.
#pragma once

#include "platform/runtime/types.h"
#include "results/detail_records.h"
#include "results/summary_record.h"

namespace kv {

class AlikeStretches;
struct MarketData;
struct RunParameters;
struct SimulationState;

/// One day of a curve's draw-down record: raises `peak` to `value`, and (unless the peak is
/// 0) adds the day's squared percent draw-down to `squareSum` and returns true when value /
/// peak, as a Single, is a new low, which `minRatio` then holds.
bool RecordDrawDown(Single value, Single& peak, Single& minRatio, double& squareSum);

/// The Ulcer index: the root of the mean squared percent draw-down over `days` days.
Single UlcerIndexOf(double squareSum, double days);

/// The yearly return in percent of `growth` over `years`, held at the largest Single past
/// it.
Single AnnualPctOf(double growth, double years);
/// The Ulcer performance index: (annual % - 5.4) / Ulcer index, over 0.001 when it is 0.
Single UlcerPerfIndexOf(Single annualPct, Single ulcerIndex);

/// Values st.CurrentDay: sets Equity, PrevCashValue, PeakEquity, MinEquityRatio (with its
/// date), DrawDownSquareSum and EquityCurve(CurrentDay). Returns 0, or the fund of a slot
/// that has no price on its buy price day (the test case is then abandoned, nothing set).
/// `alike` (when given) names stretches of slots known to hold the same.
Integer ValueDay(SimulationState& st, const RunParameters& params, const MarketData& md,
                 Integer useTradeSignal, const AlikeStretches* alike = nullptr);

/// The statistics after the last day: SwitchCount less the first purchases, annual return,
/// switches per year, Ulcer index, Ulcer performance index and short-term sells per year.
/// A run of zero years gives 0 for the three yearly figures.
void ComputeCaseStatistics(SimulationState& st, const RunParameters& params);

/// The summary values of the test case (beta, correlation and alpha as they stand).
SummaryStatistics CaseSummaryValues(const SimulationState& st, const RunParameters& params);

/// The fund record of fund f, which has at least one recorded trade.
DetailFundValues FundRecordValues(const SimulationState& st, const MarketData& md, Integer f);

} // namespace kv
