// The printed fund-rank list: a heading with the run's end date, then the two rank lists
// side by side, 52 rows on the first page and 61 on every later one.
#pragma once

#include <string>
#include <vector>

namespace kv {

class Printer;

/// Rows of the first page, under its eight heading lines.
constexpr int FundRankFirstPageRows = 52;
/// Rows of every later page (no heading).
constexpr int FundRankPageRows = 61;

/// One printed row: the left item, blanks up to the right item's column, the right item.
/// With five-character symbols the right item starts in column 29.
std::string FundRankPrintRow(const std::string& left, const std::string& right);

/// Prints the heading and the rows of `left` beside those of `right`, then ends the
/// document. The font is "courier new" 10, a failure to set it ignored; other printer
/// failures are raised.
void PrintFundRank(Printer& printer, const std::string& endDate,
                   const std::vector<std::string>& left, const std::vector<std::string>& right);

} // namespace kv
