// Walking every issue of the data service into list lines.
#pragma once

#include "marketdata/market_data.h"

#include <functional>
#include <string>
#include <vector>

namespace kv {

class DataServiceApi;
class UserInterface;

/// The list line of an issue: the symbol buffer as the service wrote it (blank-padded to
/// 6 characters when shorter), then the first 40 characters of the name buffer.
std::string IssueLine(const std::string& symbolBuffer, const std::string& nameBuffer);

/// Walks every issue and hands its line to `add`. A failed name look-up is reported
/// ("Unable to get name for SYMBOL") and the line is still given. An issue whose symbol is
/// longer than FundSymbolLength is no fund a run can load (its line's first characters would
/// name another), nor is one whose price file the service refuses (a day-first file, one
/// priced only after today): it gets no line, and is named in `notListed` when given.
void WalkIssueLines(MarketData& market, DataServiceApi& service, UserInterface& ui,
                    const std::function<void(const std::string&)>& add,
                    std::vector<std::string>* notListed = nullptr);

/// Why an issue with this symbol is not listed ("the fund USDCHF: its symbol is longer than
/// the 5 characters a fund's symbol may have").
std::string SymbolTooLongText(const std::string& symbol);

} // namespace kv
