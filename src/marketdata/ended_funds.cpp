/*
 * Picks out loaded funds whose last own price falls before a run's end and words the message about
 * them. FundsTold keeps pairs of topic and trimmed symbol; FundsEndingBefore only consults it, and
 * a fund counts as told once First is called for it.
 */
#include "marketdata/ended_funds.h"

#include "marketdata/market_data.h"
#include "platform/dataservice/data_service_api.h"
#include "platform/runtime/date_serial.h"

namespace kv {

namespace {

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    // Text of spaces alone gives an empty symbol, which FundsEndingBefore skips.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

bool FundsTold::Has(About about, const std::string& symbol) const {
    return told_.count({about, Trimmed(symbol)}) != 0;
}

bool FundsTold::First(About about, const std::string& symbol) {
    // The insert reports whether the pair was new, so testing and noting are a single step.
    return told_.insert({about, Trimmed(symbol)}).second;
}

std::vector<EndedFund> FundsEndingBefore(const MarketData& md, const DataServiceApi& service,
                                         Integer endDay, const FundsTold& told) {
    std::vector<EndedFund> ended;
    for (Integer f = 1; f <= md.NumLoadedFunds; ++f) {
        const auto at = static_cast<std::size_t>(f);
        if (at >= md.PriceTable.size()) break;
        const std::string symbol = Trimmed(md.PriceTable[at].Symbol);
        if (symbol.empty() || told.Has(FundsTold::About::EndsEarly, symbol)) continue;
        const Long last = service.LastPriceDayBySym(symbol);
        // With endDay 500, a last price on day 499 is listed and one on day 500 is not. The table
        // size is tested because the day indexes DateTable next.
        if (last < 1 || last >= endDay || static_cast<std::size_t>(last) >= md.DateTable.size())
            continue;
        ended.push_back({symbol, md.DateTable[static_cast<std::size_t>(last)]});
    }
    return ended;
}

std::string EndedFundsText(const std::vector<EndedFund>& funds) {
    std::string text = "The prices of these funds end before the run's last day:";
    for (const EndedFund& f : funds)
        text += "\n" + f.Symbol + "  last price " + FormatDate(f.LastDate, "mm/dd/yyyy");
    text += "\n\nEach is carried at its last price to the end of the run, so it looks riskless "
            "to the UPI and Sharpe rankings. Choose an end date on or before these dates, or "
            "leave these funds out.";
    return text;
}

} // namespace kv
