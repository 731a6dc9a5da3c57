// Sorting the summary file: the seventeen sort keys, the record count a file's length
// gives, the quicksort over the records held in memory, and the rewrite of the file in the
// chosen order (always as current 119-byte records).
#pragma once

#include "platform/runtime/file_bytes.h"
#include "platform/runtime/types.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

/// Number of sort keys (one per summary field).
constexpr int SummarySortFieldCount = 17;

/// The key list of the sort screen, in field order ("Test Case" ... "Alpha").
extern const std::array<const char*, SummarySortFieldCount> SummarySortKeyCaptions;

/// Field number of "MDD Date", the one key read as a widened date.
constexpr int SummarySortDateField = 6;

/// Most records a summary file may hold to be sorted.
constexpr int MaxSortedSummaryRecords = 32766;

/// The key of a field's text: the whole text read as a leading number; for the date field,
/// "mm/dd/yy" widened to yyyymmdd (years above 80 are 19xx, the others 20xx) first.
double SummarySortKey(std::string_view fieldText, int field);

/// The records a file of `length` bytes is sorted as: length / 119 for current records,
/// else length / 114 rounded halves to even; error 6 when it does not fit 16 bits.
Integer SummarySortCount(std::uintmax_t length);

/// One record of the work storage: its seventeen field texts and its key.
struct SummarySortEntry {
    std::array<std::string, SummarySortFieldCount> Fields; ///< texts as stored, blanks kept
    double Key = 0;                                        ///< key of the sort's field
};

/// The work storage: records at positions 1..count (position 0 unused).
struct SummarySortWork {
    std::vector<SummarySortEntry> Records; ///< position 0 unused
};

/// Puts the first record of lo..hi (the pivot) at its final place and returns it; records
/// with the pivot's key stay on the side they were found.
Integer PartitionSummary(SummarySortWork& work, Integer lo, Integer hi);

/// Sorts positions lo..hi ascending by key, nesting into the smaller part.
void QuickSortSummary(SummarySortWork& work, Integer lo, Integer hi);

/// Reads up to `count` whole records of the summary file at `path` (legacy records
/// converted), sorts them by `field` and writes them back as current records, last to first
/// when `descending`. The file is replaced only once the sorted records are written in full
/// (through `writer`, WriteFileBytes by default); a failure, or a read-only file, leaves it
/// as it was and is raised as a run-time error.
void SortSummaryFile(Integer count, bool descending, Integer field, const std::string& path,
                     const FileWriter& writer = {});

} // namespace kv
