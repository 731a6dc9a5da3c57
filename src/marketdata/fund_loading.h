// Loading a run's funds into the price table: the members of the selected families, or
// the selected lines of a fund list (the money-market fund last).
#pragma once

#include "marketdata/market_context.h"

#include <string>
#include <vector>

namespace kv {

/// The message shown when a selected family's file is in none of the family folders.
inline constexpr const char* FamilyNotFoundText =
    "Family not found.  Please check to make sure your family name is 8 characters or less";

/// The name of the family file a family line of lstNames loads: its first 8 characters,
/// trimmed, and ".FAM" (looked for as FindFamilyToLoad does).
std::string FamilyFileOfLine(const std::string& line);

/// The funds a load of the families of `lines` adds, counted from their files as the load
/// counts them (a member listed twice twice); -1 when a family's file cannot be found or read
/// whole, which the load itself reports.
int FamilyFundsToLoad(const std::filesystem::path& dataDirectory,
                      const std::vector<std::string>& lines);

/// Adds the fund of each selected list line to the price table (its first 5 characters as
/// the symbol); MoneyMarketTitle becomes each line's first 40 characters.
void LoadSelectedListFunds(MarketContext& context, const std::vector<std::string>& lines);

/// Adds the members of every family whose lstNames line is selected (`lines`), family by
/// family. A family found in no family folder sets FamilyNotFound and stops the load; any
/// other failure, a file that holds fewer members than its header counts included, is
/// reported as "Error selected families: N text" and stops it. Families loaded before stay
/// loaded.
void LoadSelectedFamilies(MarketContext& context, const std::vector<std::string>& lines);

} // namespace kv
