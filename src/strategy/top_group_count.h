// The Top % group as a run sizes it each day: the Top % of the funds it ranks, times the
// "Adjust Top % Pct" factor while the third index is below its EMA, held as a whole number.
// Every door that lets a Top % or its factor reach a run asks here, and so does the run.
#pragma once

#include "platform/runtime/types.h"

namespace kv {

struct RunValueRange;

/// The funds a run ranks of `loaded` (its money-market fund among them): all of them, or all
/// but the money-market fund when it is excluded from the ranking; -1 while unknown.
int RankedFunds(int loaded, bool excludeMoneyMarket);

/// The group's count, CInt(fraction x factor x funds + 0.1); error 6 past an Integer.
Integer TopGroupCount(Single topHoldFraction, double factor, Integer funds);

/// Whether a run holds the group of Top % `topPct` (as the run reads the box) times `factor`
/// of `funds` ranked funds.
bool TopGroupHolds(double topPct, double factor, int funds);

/// Sets `range` to the Top % values whose group of `funds` ranked funds a run holds; while
/// the funds are not known (or none are ranked) it is left as it is.
void HoldTopPct(RunValueRange& range, int funds);

/// Narrows `range` to the factors whose group of the Top % `topPct` of `funds` ranked funds
/// a run holds.
void HoldTopFactor(RunValueRange& range, double topPct, int funds);

} // namespace kv
