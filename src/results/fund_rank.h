// The lines of the fund-rank lists: a fund's place, its symbol, the held mark and, at the
// Top % cutoff, the Top % itself.
#pragma once

#include "platform/runtime/types.h"

#include <string>
#include <string_view>
#include <vector>

namespace kv {

/// What the last run left for the fund-rank window, read only. Arrays are indexed from 1.
struct FundRankSource {
    const std::vector<Integer>& SellRankOrder; ///< funds best first, ranked with the sell period
    const std::vector<Integer>& BuyRankOrder;  ///< funds best first, ranked with the buy period
    const std::vector<Integer>& Holdings;      ///< fund per holding slot, 0 = none
    const Integer& NumHoldingSlots;            ///< holding slots of the run
    const Integer& TopCount;                   ///< place of the Top % cutoff
    const Single& TopHoldFraction;             ///< the run's Top % / 100
};

struct MarketData;

/// True for a loaded fund the run went without: its prices could not be fetched (its price
/// file was refused). The rank lists show only the funds the run used.
bool RunWentWithout(const MarketData& market, Integer fund);

/// The held mark: "***" for a held fund, else one blank.
inline constexpr const char* HeldMark = "***";

/// A rank line: place right-aligned in 4 ("###0"), ". ", the 5-character symbol, two
/// blanks and the mark; `topPercent` (e.g. " 30%") follows on the cutoff line.
std::string FundRankLine(int place, std::string_view symbol, std::string_view mark,
                         std::string_view topPercent = {});

/// The Top % suffix: a blank, Top % with the mask "##0", and "%".
std::string TopPercentSuffix(Single topHoldFraction);

/// The symbol of a rank line: the five characters after the place's ". " (characters 7 to
/// 11 for a place of up to four digits) without surrounding blanks.
std::string RankLineSymbol(std::string_view line);

} // namespace kv
