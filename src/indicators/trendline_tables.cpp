/*
 * Chooses which trendline sizes are needed, sizes the matching table and has CalcTrendlineSizes
 * fill it. PrecomputeTrendlines picks one of two paths: a screen run builds just the checked sizes
 * in one table, while an optimizer run builds a continuous span of sizes in one or both tables.
 * Sizing always precedes filling, because the fill writes into existing rows.
 */
#include "indicators/trendline_tables.h"

#include "indicators/trendline_calc.h"
#include "platform/runtime/integer_math.h"

#include <algorithm>
#include <vector>

namespace kv {

namespace {

void BuildScreenTables(const MarketData& market, const TrendlineScreenSizes& screen,
                       Integer useLogTrendline, Integer endDay, TrendlineTables& tables) {
    const TrendlineRuleSize* rules[] = {&screen.BuyFilter, &screen.Stop, &screen.Stop2};
    Integer maxSize = 0;
    std::vector<Integer> sizes;
    for (const TrendlineRuleSize* rule : rules) {
        if (!rule->Checked) continue;
        // The table's bound comes from Value but the rows written come from Size; a Size above the
        // bound has no row, and writing it raises error 9.
        if (rule->Value > maxSize) maxSize = CInt(rule->Value);
        // A size two rules share is the same row: build it once.
        if (std::find(sizes.begin(), sizes.end(), rule->Size) == sizes.end())
            sizes.push_back(rule->Size);
    }
    // With nothing checked, neither table is resized, so earlier contents remain.
    if (sizes.empty()) return;
    TrendlineArray& table = useLogTrendline != 0 ? tables.LogTrendlineTable : tables.TrendlineTable;
    table.Size(market.NumLoadedFunds, maxSize, market.NumDays);
    CalcTrendlineSizes(market, useLogTrendline, sizes, market.NumLoadedFunds, endDay, table);
}

void BuildOptimizerTables(const MarketData& market, const TrendlineOptimizerSizes& optimizer,
                          Integer& useLogTrendline, Integer endDay, TrendlineTables& tables) {
    const TrendlineSizeRange* ranges[] = {&optimizer.BuyFilter, &optimizer.Stop, &optimizer.Stop2};
    bool any = false;
    // Both limits start at 0 and only widen, so a single checked range of 3 to 7 builds sizes 0 to
    // 7.
    Integer lo = 0;
    Integer hi = 0;
    for (const TrendlineSizeRange* range : ranges) {
        if (!range->Checked) continue;
        any = true;
        lo = std::min(lo, range->Min);
        hi = std::max(hi, range->Max);
    }
    if (!any) return;
    std::vector<Integer> sizes;
    for (int size = lo; size <= hi; ++size) sizes.push_back(static_cast<Integer>(size));

    auto build = [&](TrendlineArray& table, Integer logMode) {
        table.Size(market.NumLoadedFunds, hi, market.NumDays);
        // The caller's flag follows the table being built, so after several builds it names the
        // last one.
        useLogTrendline = logMode;
        CalcTrendlineSizes(market, logMode, sizes, market.NumLoadedFunds, endDay, table);
    };
    if (optimizer.LogChoice == static_cast<Integer>(TrendlineLogChoice::Yes)) {
        build(tables.LogTrendlineTable, -1);
    } else if (optimizer.LogChoice == static_cast<Integer>(TrendlineLogChoice::No)) {
        build(tables.TrendlineTable, 0);
    } else {
        // The price table goes first so that the flag ends at -1 and the rules read the log table
        // afterwards.
        build(tables.TrendlineTable, 0);
        build(tables.LogTrendlineTable, -1);
    }
}

} // namespace

void PrecomputeTrendlines(const MarketData& market, Integer normalRun,
                          const TrendlineScreenSizes& screen,
                          const TrendlineOptimizerSizes& optimizer, Integer& useLogTrendline,
                          Integer& endDay, TrendlineTables& tables) {
    // Set before either path runs, so the caller gets the last day even when no rule is checked.
    endDay = market.NumDays;
    // Any value other than -1 takes the optimizer path.
    if (normalRun == -1)
        BuildScreenTables(market, screen, useLogTrendline, endDay, tables);
    else
        BuildOptimizerTables(market, optimizer, useLogTrendline, endDay, tables);
}

} // namespace kv
