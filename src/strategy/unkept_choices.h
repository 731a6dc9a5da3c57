// The choices of the strategy screen a strategy file cannot keep: it names one family and one
// money market, and no fund, and an opened file ends on the data's last day. A save names what
// a run uses beyond them before it writes, as it names the numbers it changes.
#pragma once

#include "strategy/strategy_record.h"

#include <string>
#include <vector>

namespace kv {

class FrmTab;
struct MarketData;

/// A line for each list of `frmTab` whose chosen lines a run uses and whose lines `collected`,
/// once opened, would not choose the same ("Families: the run uses 3 (AGG, BAL, GRO); the
/// file keeps AGG alone"), in the screen's order: the families or funds, then the money
/// market; then the end date, when the run ends before the last day of `market`, on which an
/// opened file ends.
std::vector<std::string> ChoicesNotKept(const FrmTab& frmTab, const StrategyRecord& collected,
                                        const MarketData& market);

} // namespace kv
