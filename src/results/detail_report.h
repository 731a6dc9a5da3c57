// The printed detail report: the detail file of the last run, one line per trade and
// next-buy notice and one per fund, under column headings that follow the record kind and
// head every page, on numbered pages.
#pragma once

#include <string>

namespace kv {

struct DetailFundRecord;
struct DetailTradeRecord;
struct ReportContext;

/// The two heading lines over trade records.
extern const char* const DetailTradeHeadings[2];
/// The two heading lines over fund records.
extern const char* const DetailFundHeadings[2];

/// The 82-character line of a closed trade.
std::string DetailTradeLine(const DetailTradeRecord& record);
/// The line of a next-buy notice: 13 blanks, "Fund to buy tomorrow: " and the symbol.
std::string NextBuyLine(const DetailTradeRecord& record);
/// The 80-character line of a fund's statistics.
std::string DetailFundLine(const DetailFundRecord& record);

/// File > Print > Detail: prints the file named in txtPrintdetail with the print meter and
/// cancel box; Cancel discards the whole document. A file that cannot be read is reported
/// and nothing is printed; a printer failure is reported and the document discarded.
void PrintDetailReport(ReportContext& ctx);

} // namespace kv
