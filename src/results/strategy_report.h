// The printed strategy report: the settings standing on the strategy screen at the moment
// of printing, with the family and money-market texts of the last market-data load.
#pragma once

#include <string>
#include <vector>

namespace kv {

class FrmTab;
class UserInterface;
struct MarketData;

/// One printed line of the strategy report: one item, or two printed one after the other.
struct StrategyReportLine {
    std::string First;  ///< the line's text (or its first item)
    std::string Second; ///< the second item of the trendline lines, else empty
};

/// The description of a strategy list index; "" outside 0 to 12.
std::string StrategyDescription(int listIndex);

/// The report's lines, read from the screen's controls as they stand (33 to 46 lines).
std::vector<StrategyReportLine> StrategyReportLines(const FrmTab& frmTab, const MarketData& market);

/// File > Print > Strategy: prints the report on the current printer in courier new 10
/// and ends the document. A printer failure is reported and the document discarded.
void PrintStrategyReport(const FrmTab& frmTab, const MarketData& market, UserInterface& ui);

} // namespace kv
