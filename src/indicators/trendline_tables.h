// The trendline tables of the trendline stop and buy filter, and the step that builds them
// whenever the market data are loaded.
#pragma once

#include "indicators/trendline_array.h"
#include "marketdata/market_data.h"
#include "platform/runtime/types.h"

namespace kv {

/// The trendline tables, indexed (fund 0..NumLoadedFunds, size 0..largest size, day
/// 0..NumDays). Each is sized (zero-filled) only when it is built and otherwise keeps what
/// the last build left.
struct TrendlineTables {
    TrendlineArray TrendlineTable;    ///< lines drawn on the price
    TrendlineArray LogTrendlineTable; ///< lines drawn on ln price (-50 where there is none)
};

/// The table the trendline rules read: LogTrendlineTable when useLogTrendline is nonzero,
/// TrendlineTable otherwise.
inline const TrendlineArray& ActiveTrendlineTable(const TrendlineTables& tables,
                                                  Integer useLogTrendline) {
    return useLogTrendline != 0 ? tables.LogTrendlineTable : tables.TrendlineTable;
}

/// One trendline rule of the strategy screen as the engine reads it.
struct TrendlineRuleSize {
    bool Checked = false; ///< the rule's check box is ticked
    double Value = 0;     ///< the size text's leading number (0 when there is none)
    Integer Size = 0;     ///< the size text converted to a whole number, halves to even
};

/// The strategy screen's three trendline rules.
struct TrendlineScreenSizes {
    TrendlineRuleSize BuyFilter; ///< chkStopLoss(16) with txtTLBuySize
    TrendlineRuleSize Stop;      ///< chkStopLoss(17) with txtTLSize(0)
    TrendlineRuleSize Stop2;     ///< chkStopLoss2(17) with txtTLSize(1)
};

/// One trendline range of the optimizer's option screens.
struct TrendlineSizeRange {
    bool Checked = false; ///< the range's check box is ticked
    Integer Min = 0;      ///< smallest size, rounded half to even
    Integer Max = 10;     ///< largest size, rounded half to even
};

/// Which table optimizer evaluations build (frmOpt4.optLogTL).
enum class TrendlineLogChoice : Integer {
    Yes = 0,     ///< only the log table
    No = 1,      ///< only the price table
    Optimize = 2 ///< both, the price table first
};

/// The optimizer's trendline settings as the engine reads them.
struct TrendlineOptimizerSizes {
    TrendlineSizeRange BuyFilter; ///< frmOpt5.chkTLBuy with txtTLBuySizeMin..TxtTLBuySizeMax
    TrendlineSizeRange Stop;      ///< frmOpt2.chkTL with txtTLSizeMin..txtTLSizeMax
    TrendlineSizeRange Stop2;     ///< frmOpt2.chkTL2 with txtTLSizeMin2..txtTLSizeMax2
    Integer LogChoice = 0;        ///< selected optLogTL index; neither 0 nor 1 means Optimize
};

/// Builds the trendline tables for the sizes in use. Sets endDay to NumDays. On a run the
/// user started (normalRun -1) it builds the table that useLogTrendline names (nonzero =
/// log) for each checked screen rule; on optimizer evaluations every size from the smallest
/// minimum (0 unless one is negative) to the largest maximum of the checked ranges, into
/// the table(s) that the log choice names, setting useLogTrendline itself (-1 when the log
/// table is built last). Does nothing more when no rule is checked.
void PrecomputeTrendlines(const MarketData& market, Integer normalRun,
                          const TrendlineScreenSizes& screen,
                          const TrendlineOptimizerSizes& optimizer, Integer& useLogTrendline,
                          Integer& endDay, TrendlineTables& tables);

} // namespace kv
