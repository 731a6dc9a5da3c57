// The printed summary report: a heading block, then one line of statistics per test case
// of the summary file, in file order.
#pragma once

#include <string>

namespace kv {

struct ReportContext;
struct SummaryRecord;

/// The three column-heading lines, printed once on the first page.
extern const char* const SummaryReportHeadings[3];

/// The 80-character line of one test case (beta, correlation and alpha are not printed).
std::string SummaryReportLine(const SummaryRecord& record);

/// File > Print > Summary: prints the file named in txtSummaryFile with the print meter
/// and cancel box; Cancel discards the whole document. A file of the older 114-byte layout
/// prints 0.0 as its STRF column. A file that cannot be read, or a printer failure, is
/// reported and the document discarded.
void PrintSummaryReport(ReportContext& ctx);

} // namespace kv
