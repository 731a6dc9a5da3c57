// The merged systems: a test case's equity curve blended, rebalanced every day, with up to
// two other series of the data service ("Combine System With"), its statistics measured
// again on the blend and the FNU file written with the blended curve.
#pragma once

#include "indicators/indicator_table.h"
#include "platform/runtime/types.h"

#include <string>

namespace kv {

struct EngineContext;
struct RunScreenValues;

/// The blend's shares: each system's "Weight%" / 100 (a system whose box is clear has
/// none) and what is left for the strategy, all held as Singles.
struct MergeWeights {
    bool System1 = false; ///< chkSys1 ticked
    bool System2 = false; ///< chkSys2 ticked
    Single W1 = 0;        ///< system 1's share
    Single W2 = 0;        ///< system 2's share
    Single Ws = 1;        ///< the strategy's share: 1 - (W2 + W1)
};

/// The shares for the ticked systems from the two weight texts' numbers (percent).
MergeWeights TakeMergeWeights(bool system1, bool system2, double weight1Pct, double weight2Pct);

/// Blends `equity` with the systems' series over days first..last into `blend` (sized to
/// last). The blend starts at 1.0 on the first day from `first` on whose curve value is not
/// 0 (days before the first trade-signal day are never valued and hold 0) and follows each
/// day's weighted returns from there; earlier days hold 0. A share that reaches 0 is wiped
/// out and moves nothing from then on; a blend below 0 is worn to 0, and a blend at 0 stays
/// there. Returns that start day, or 0 when no day of the curve has a value.
Integer BlendMergedCurve(const DayArray& equity, const DayArray& series1, const DayArray& series2,
                         const MergeWeights& weights, Integer first, Integer last, DayArray& blend);

/// A curve's statistics as a test case reports them.
struct CurveStatistics {
    Single AnnualPct = 0;        ///< (last value ^ (1 / years) - 1) x 100, from a start of 1.0
    Single UlcerIndex = 0;       ///< root of the mean squared percent draw-down
    Single UlcerPerfIndex = 0;   ///< (annual - 5.4) / Ulcer index (/ 0.001 when it is 0)
    Single MinEquityRatio = 999; ///< lowest value / running peak (1.0: never below its peak)
    Long MinRatioDate = 0;       ///< date of the first day that reached that ratio (0: none)
    Single PeakEquity = -999;    ///< the running peak at the end
};

/// Measures the curve over days from..last (from = the blend's start), the Ulcer index's
/// divisor counting every day of first..last.
CurveStatistics MeasureBlendedCurve(const DayArray& curve, const std::vector<Long>& dates,
                                    Integer first, Integer from, Integer last, Single years);

/// Whether a merge series can be blended: its fetch reported no data-service error and it
/// has a value on the start day.
bool MergeSeriesUsable(Long fetchStatus, const DayArray& series, Integer startDay);

/// Loads system `name` (trimmed, upper case) into `series` (days 0..NumDays, -1 up to its
/// first day) through the index-series loader, which reports its own failures. Sets ok to 0,
/// after telling the person, when the series has no value on the start day or its fetch
/// failed; otherwise leaves ok as it is.
void LoadMergeSeries(EngineContext& ctx, const std::string& name, DayArray& series, Integer& ok);

/// Sizes both merge series and loads the ticked systems, system 2 only when system 1 could
/// be used. False when the test cases must not run.
bool LoadMergeSystems(EngineContext& ctx);

/// At the end of a test case with chkSys1 or chkSys2 ticked: replaces EquityCurve and the
/// test case's annual %, Ulcer index, UPI, lowest equity ratio and its date by the blend's,
/// leaves PeakEquity at the blend's peak, and rewrites the FNU file with the blended curve
/// when one is made. A curve without any valued day is left as it is.
void MergeSystemsAndCalcStats(EngineContext& ctx, const RunScreenValues& screen);

} // namespace kv
