/*
 * Turns the data service's issues into list lines of symbol and name. The walk reuses one symbol
 * and one name buffer, drops symbols that are too long or whose price file has a problem, and
 * passes the remaining lines to the caller's callback in the service's order.
 */
#include "marketdata/issue_lines.h"

#include "marketdata/fast_track_error.h"
#include "marketdata/fund_prices.h"
#include "platform/dataservice/data_service_api.h"

#include <algorithm>

namespace kv {

std::string IssueLine(const std::string& symbolBuffer, const std::string& nameBuffer) {
    std::string line = symbolBuffer;
    // Pads only, never cuts: "ABC" becomes "ABC" and three blanks, so the name starts at the
    // seventh character or later.
    if (line.size() < 6) line.resize(6, ' ');
    return line + nameBuffer.substr(0, 40);
}

std::string SymbolTooLongText(const std::string& symbol) {
    return "the fund " + symbol + ": its symbol is longer than the " +
           std::to_string(FundSymbolLength) +
           " characters a fund's symbol may have; rename its price file to use it";
}

void WalkIssueLines(MarketData& market, DataServiceApi& service, UserInterface& ui,
                    const std::function<void(const std::string&)>& add,
                    std::vector<std::string>* notListed) {
    std::string symbol(std::size_t(std::max<Long>(service.FTgetSymSize(), 0)), ' ');
    std::string name(std::size_t(std::max<Long>(service.FTgetNameSize(), 0)), ' ');
    const Long walk = service.FTgetIssueIter();
    if (walk < 0) { // no walk: the list would stay empty without a word
        ShowFastTrackError(ui, walk, "Unable to list the funds", false);
        return;
    }
    while (service.FTissueNext(walk, symbol) != 0) {
        const std::string trimmed = TrimBlanks(symbol);
        // Length is checked first, so a symbol that is too long never reaches the price file
        // check.
        if (trimmed.size() > FundSymbolLength) {
            if (notListed) notListed->push_back(SymbolTooLongText(trimmed));
            continue;
        }
        // A price file the service refuses loads no run: named with why, not offered.
        if (std::string problem = PriceFileProblemText(service, trimmed); !problem.empty()) {
            if (notListed) notListed->push_back("the fund " + trimmed + ": " + problem);
            continue;
        }
        // The look-up and the line take the untrimmed buffer, whose blanks keep the name in its
        // column; the checks above use the trimmed copy.
        market.FTStatus = service.FTgetIssueName(symbol, name);
        ShowFastTrackError(ui, market.FTStatus, "Unable to get name for " + TrimBlanks(symbol),
                           false);
        add(IssueLine(symbol, name));
    }
    service.FTcloseIssueIter(walk);
}

} // namespace kv
