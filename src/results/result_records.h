// The program's current result records: the run fills and writes them, the loaders and
// printouts read file records into them, the optimizer reads the summary's statistics.
#pragma once

#include "results/detail_records.h"
#include "results/summary_record.h"

namespace kv {

/// One current instance of each result record, living as long as the program.
struct ResultRecords {
    SummaryRecord Summary;   ///< the current summary record
    DetailTradeRecord Trade; ///< the current trade record / next-buy notice
    DetailFundRecord Fund;   ///< the current fund record
};

} // namespace kv
