#include "results/fund_rank_report.h"

#include "platform/ui/user_interface.h"
#include "results/report_page_layout.h"

#include <algorithm>

namespace kv {

namespace {

// The line counter after the heading, and the count past which a page is full.
constexpr int HeadingLines = 9;
constexpr int PageLimit = 60;

} // namespace

std::string FundRankPrintRow(const std::string& left, const std::string& right) {
    const auto end = left.find_last_not_of(' ');
    int n = end == std::string::npos ? 0 : static_cast<int>(end) + 1;
    if (n > 12) n -= 3;
    return left + std::string(static_cast<std::size_t>(std::max(0, 25 - n)), ' ') + right;
}

void PrintFundRank(Printer& printer, const std::string& endDate,
                   const std::vector<std::string>& left, const std::vector<std::string>& right) {
    // Only the printer set-up is shared with the reports: the rank list keeps its own page
    // rule and heading.
    ReportPageLayout layout(printer);
    layout.SetUpPrinter();
    layout.EndOpenDocument();
    for (const std::string& line :
         {std::string(" "), std::string("Last Test Case Buy and Sell Ending Rank"),
          std::string(" "), "          Ending date: " + endDate, std::string(" "), std::string(" "),
          std::string("   Buy Rank                   Sell Rank"), std::string(" ")})
        layout.PrintLine(line);
    int counter = HeadingLines;
    // A full page is closed when the next row comes, so the last row never leaves an
    // empty page behind it.
    bool pageFull = false;
    for (std::size_t r = 0; r < left.size(); ++r) {
        if (pageFull) {
            printer.NewPage();
            pageFull = false;
        }
        layout.PrintLine(FundRankPrintRow(left[r], r < right.size() ? right[r] : std::string()));
        if (++counter > PageLimit) {
            pageFull = true;
            counter = 0;
        }
    }
    layout.End(false);
}

} // namespace kv
