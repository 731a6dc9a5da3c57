// The demo data folder: invented funds with realistic daily prices, indexes, a money-market
// fund, a symbol index and family files, the same bytes on every run for the same options.
#pragma once

#include "platform/runtime/types.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace kv {

/// What the generator makes.
struct DemoDataOptions {
    int fundCount = 80;            ///< funds in the families (indexes and cash come on top)
    int dayCount = 5217;           ///< trading days: every weekday, no holidays (to 2024)
    int firstYear = 2005;          ///< the first trading day is the first weekday of this
    int firstMonth = 1;            ///< year and month
    std::uint64_t seed = 20050103; ///< the draws' seed
    /// The last date the prices may reach, as a day serial: a price after today is not kept
    /// by the reader. 0: the computer's date.
    Long today = 0;
};

/// The file whose presence marks a folder as the generator's own (it may be replaced).
constexpr const char* DemoDataMarker = ".kv-demo-data";

/// Symbol of the broad market index that the program's defaults name.
constexpr const char* DemoMarketIndex = "SP-CP";
/// Symbol of the demo money-market fund.
constexpr const char* DemoMoneyMarket = "RSVXX";

/// Writes the demo data folder: issues/<SYMBOL>.csv, symbols.csv, FTDEF/, RE4VAR/SFTDEF/ and
/// USERDEF/ family files. A folder that exists must be empty or an earlier demo folder (which
/// is replaced). std::runtime_error with the reason on failure, and for days that would run
/// past today (naming the most days the first month allows).
void GenerateDemoData(const std::filesystem::path& folder, const DemoDataOptions& options);

} // namespace kv
