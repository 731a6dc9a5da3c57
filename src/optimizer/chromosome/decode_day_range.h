// The rule by which the decoder fills a sell stop with two day ranges: range 1 from the
// Stop Begin Day to the decoded last day N, range 2 from N + 1 to 9999, the second
// range's parameters only when the stop is on and its set-2 box is ticked.
#pragma once

#include "optimizer/chromosome/decode_context.h"
#include "platform/runtime/types.h"
#include "strategy/strategy_record.h"

#include <functional>

namespace kv {

/// Last day of a range 2 that runs on for as long as a fund is held.
inline constexpr Integer OpenEndedStopDay = 9999;

/// The Stop Begin Day: the leading number of frmOpt2.txtStopBegDay (0 when the text does
/// not begin with one), halves to even; error 6 beyond an Integer.
Integer StopBeginDay(const FrmOpt2Values& frmOpt2);

/// One two-range sell stop as the decoder sees it.
struct DayRangeStop {
    bool enabled;               ///< set-1 box ticked (and any condition of the stop)
    bool set2Checked;           ///< set-2 box ticked
    int onGene;                 ///< gene of the on flag
    Integer& onFlag;            ///< record's on flag
    Integer& range2Flag;        ///< record's second-range flag
    StopDayBoxes& days;         ///< record's four day fields
    int daysGene;               ///< gene of the last day N of range 1
    const TakenBox& daysMinBox; ///< "Day Range" minimum
    const TakenBox& daysMaxBox; ///< "Day Range" maximum
    std::function<void()> set1; ///< decodes the set-1 parameter genes in the stop's order
    std::function<void()> set2; ///< decodes the set-2 parameter genes in the stop's order
};

/// Fills the stop by the day-range rule with the decode's `factor`; adds 1 to
/// StopRuleCount when the stop comes out on. A disabled stop only gets both flags 0.
void DecodeDayRangeStop(DecodeContext& ctx, const DayRangeStop& stop, Single factor);

} // namespace kv
