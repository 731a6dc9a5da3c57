// The lines of the batch results file: each strategy's heading, and its summary, detail
// and rank sections built from what the strategy's run left on the strategy screen's grids
// and in the final rankings.
#pragma once

#include "platform/ui/unattended_run.h"
#include "results/fund_rank.h"

#include <string>
#include <vector>

namespace kv {

class Grid;
struct MarketData;

/// The line between the sections, written whatever the flags.
inline constexpr const char* BatchSpacerLine = "    ";
/// First line of the summary section.
inline constexpr const char* BatchSummaryBanner = "*******  SUMMARY  *******    ";
/// First line of the detail section.
inline constexpr const char* BatchDetailBanner = "*******  DETAIL  *******    ";
/// First line of the rank section.
inline constexpr const char* BatchRankBanner = "*******  RANK  *******    ";
/// Second line of the rank section.
inline constexpr const char* BatchRankHeading = "   Buy Rank              Sell Rank";
/// First line of the messages section.
inline constexpr const char* BatchMessagesBanner = "*******  MESSAGES  *******    ";
/// The line that ends the lines of a strategy file the batch could not run.
inline constexpr const char* BatchNotRunLine = "This strategy file was not run.";
/// Detail rows written at most, last row first.
constexpr int BatchDetailRows = 10;

/// "******* " + the trimmed strategy file path + " ******* ".
std::string BatchEntryHeading(const std::string& strategyPath);

/// The messages section: what the strategy file's load and run said while nobody watched.
/// Each box's text follows "Message: " (an input box's "Question: ", a file dialog's "File
/// dialog: "), one line per line of the text, then "Answered: " and the answer given in the
/// person's place when the box offered a choice. No notes: no lines.
std::vector<std::string> BatchMessagesSection(const std::vector<UnattendedNote>& notes);

/// The two heading lines of the summary section (154 characters each).
const std::vector<std::string>& BatchSummaryHeadings();
/// The two heading lines of the detail section (144 characters each).
const std::vector<std::string>& BatchDetailHeadings();

/// True when the summary grid holds a test case (a run got as far as its first).
bool SummaryGridHasTestCase(const Grid& grdSummary);

/// The summary section: the banner, the headings and row 3 (the first test case) of the
/// summary grid, cells 0 to 13 joined by tabs. A grid without that row yields no row line.
std::vector<std::string> BatchSummarySection(const Grid& grdSummary);

/// The detail section: the banner and, when the strategy makes a detail file, the headings
/// and up to ten rows of the (loaded) detail grid, last row first, never row 2: a next-buy
/// notice row as cells 0 to 6, any other row as cells 0 to 12, joined by tabs.
std::vector<std::string> BatchDetailSection(const Grid& grdDetail, bool detailFileMade);

/// One rank line: the left half (rank, symbol, mark), then seven blanks and the right half;
/// on the Top % cutoff line a blank and the Top % ("##0") follow each half, the gap
/// between them being four blanks.
std::string BatchRankLine(int rank, const std::string& leftSymbol, const std::string& leftMark,
                          const std::string& rightSymbol, const std::string& rightMark,
                          const std::string& topPercent);

/// The rank section: the banner, the heading and one line per loaded fund. The left
/// ("Buy Rank") half lists SellRankOrder, the right ("Sell Rank") half BuyRankOrder, each
/// with "***" for a fund in a holding slot; with the pairwise strategy (`pairwise`) the
/// right half repeats the left. Lines stop where the run left no ranking.
std::vector<std::string> BatchRankSection(const FundRankSource& source, const MarketData& market,
                                          bool pairwise);

} // namespace kv
