/*
 * Writes and reads the text line of one ranked fund. FundRankLine sets out place, symbol, mark and
 * percent suffix in that order, and RankLineSymbol cuts the symbol out again, so a change to the
 * layout in one must be matched in the other.
 */
#include "results/fund_rank.h"

#include "marketdata/market_data.h"
#include "platform/runtime/number_text.h"

#include <algorithm>

namespace kv {

namespace {

std::string_view TrimBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

} // namespace

std::string FundRankLine(int place, std::string_view symbol, std::string_view mark,
                         std::string_view topPercent) {
    std::string line = ColumnText(FormatMask(Long{place}, "###0"), 4);
    line += ". ";
    line += FieldText(symbol, 5);
    line += "  ";
    line += mark;
    line += topPercent;
    return line;
}

std::string TopPercentSuffix(Single topHoldFraction) {
    return " " + FormatMask(static_cast<double>(topHoldFraction) * 100.0, "##0") + "%";
}

// A number outside the loaded funds or past the end of PriceTable gives false, not an error.
bool RunWentWithout(const MarketData& market, Integer fund) {
    return fund >= 1 && fund <= market.NumLoadedFunds &&
           std::size_t(fund) < market.PriceTable.size() &&
           market.PriceTable[std::size_t(fund)].NoPrices;
}

std::string RankLineSymbol(std::string_view line) {
    // The symbol follows the place's ". ": a place past 9999 keeps all its digits and moves
    // the symbol on.
    const auto dot = line.find(". ");
    // Place 12 fills the four-wide column, so the symbol starts at 6; place 10000 puts the dot at
    // 5 and the symbol at 7.
    const std::size_t at = dot == std::string_view::npos ? 6 : std::max<std::size_t>(dot + 2, 6);
    if (line.size() <= at) return {};
    return std::string(TrimBlanks(line.substr(at, 5)));
}

} // namespace kv
