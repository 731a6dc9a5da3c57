/*
 * Rewrites the summary file in the order of one chosen field. The file is read whole, each record
 * is split into its field texts plus one numeric key, and a quicksort moves those entries about in
 * memory. The entries are then joined into records again, encoded and handed over as one
 * replacement file. Sorting is always ascending; a descending order comes only from walking the
 * sorted entries backwards when writing.
 */
#include "results/summary_sort.h"

#include "platform/runtime/file_bytes.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"
#include "results/summary_record.h"

namespace kv {

// The position in this list is the field number used for the key, so the order must stay that of
// the record's field texts.
const std::array<const char*, SummarySortFieldCount> SummarySortKeyCaptions{"Test Case",
                                                                            "Buy",
                                                                            "Sell",
                                                                            "S/Y",
                                                                            "Avg Annual %",
                                                                            "Max Draw Down %",
                                                                            "MDD Date",
                                                                            "Ulcer Index",
                                                                            "Ulcer Perf Index",
                                                                            "% Winners",
                                                                            "% Avg Gain Per Buy",
                                                                            "% Avg Gain Winners",
                                                                            "% Avg Loss Losers",
                                                                            "Avg STRF",
                                                                            "Beta",
                                                                            "Correlation",
                                                                            "Alpha"};

namespace {

// Characters first..first+count-1 (from 1) of a text; what lies beyond it is empty.
std::string_view Mid(std::string_view text, std::size_t first, std::size_t count) {
    // Text shorter than the wanted position gives an empty view; without this check substr would
    // throw for a start beyond the end.
    if (first - 1 >= text.size()) return {};
    return text.substr(first - 1, count);
}

SummarySortEntry EntryOf(const SummaryRecord& record, int field) {
    SummarySortEntry entry;
    entry.Fields = record.Fields();
    // The key is worked out once here, so the sort compares plain numbers and never parses text
    // again.
    entry.Key = SummarySortKey(entry.Fields[static_cast<std::size_t>(field)], field);
    return entry;
}

SummaryRecord RecordOf(const SummarySortEntry& entry) {
    SummaryRecord r;
    // The field texts don't include the separators, so a rebuilt record needs them filled in
    // afresh.
    FillSummarySeparators(r);
    const auto& f = entry.Fields;
    r.TestCaseNo = f[0];
    r.BuyPeriod = f[1];
    r.SellPeriod = f[2];
    r.SwitchesPerYear = f[3];
    r.AnnualPct = f[4];
    r.MaxDrawDownPct = f[5];
    r.MaxDrawDownDate = f[6];
    r.UlcerIndex = f[7];
    r.UlcerPerfIndex = f[8];
    r.WinnersPct = f[9];
    r.AvgGainPerBuyPct = f[10];
    r.AvgGainWinnersPct = f[11];
    r.AvgLossLosersPct = f[12];
    r.StrfPerYear = f[13];
    r.Beta = f[14];
    r.Correlation = f[15];
    r.Alpha = f[16];
    return r;
}

} // namespace

double SummarySortKey(std::string_view text, int field) {
    if (field != SummarySortDateField) return Val(text);
    const std::string_view year = Mid(text, 7, 2);
    // The years are compared as two-character text: "03/15/99" gives 19990315, while "03/15/80"
    // gives 20800315. With the year in front, numeric order is date order. An empty text still
    // gets the "20" and sorts as 20.
    std::string key = year > std::string_view("80") ? "19" : "20";
    key += year;
    key += Mid(text, 1, 2);
    key += Mid(text, 4, 2);
    return Val(key);
}

Integer SummarySortCount(std::uintmax_t length) {
    if (!IsLegacySummaryLength(length))
        return ToInteger(static_cast<std::int64_t>(length / SummaryRecordSize));
    // Rounding can count a partial record: a quotient of 3.5 gives 4, though only three whole
    // records exist. SortSummaryFile therefore stops at the file's end as well as at the count.
    return CInt(static_cast<double>(length) / LegacySummaryRecordSize);
}

Integer PartitionSummary(SummarySortWork& work, Integer lo, Integer hi) {
    auto& r = work.Records;
    auto at = [&r](int i) -> SummarySortEntry& { return r[static_cast<std::size_t>(i)]; };
    int l = lo;
    int h = hi;
    // Taking the pivot out leaves a hole at l. Each move below fills the hole and opens another at
    // the opposite end, so no swaps are needed. Keys 5, 3, 8, 1 become 1, 3, 5, 8, and position 3
    // is returned.
    SummarySortEntry pivot = std::move(at(l));
    const double p = pivot.Key;
    while (l < h) {
        while (at(h).Key >= p && l < h) --h;
        if (l < h) {
            at(l) = std::move(at(h));
            ++l;
            while (at(l).Key <= p && l < h) ++l;
            if (l < h) {
                at(h) = std::move(at(l));
                --h;
            }
        }
    }
    // Here l equals h and marks the hole, with no larger key before it and no smaller one after
    // it.
    at(l) = std::move(pivot);
    return static_cast<Integer>(l);
}

void QuickSortSummary(SummarySortWork& work, Integer lo, Integer hi) {
    while (lo < hi) {
        const Integer m = PartitionSummary(work, lo, hi);
        // Recursing into the smaller part and looping on the larger keeps the nesting to about 15
        // levels for 32766 records, even when the file is already sorted. Equal keys may change
        // their order: with 5, 5, 3 the first 5 ends up last.
        if (m - lo < hi - m) {
            QuickSortSummary(work, lo, static_cast<Integer>(m - 1));
            lo = static_cast<Integer>(m + 1);
        } else {
            QuickSortSummary(work, static_cast<Integer>(m + 1), hi);
            hi = static_cast<Integer>(m - 1);
        }
    }
}

void SortSummaryFile(Integer count, bool descending, Integer field, const std::string& path,
                     const FileWriter& writer) {
    // Checked before the file is read, since the field number later indexes the array of texts
    // directly.
    if (field < 0 || field >= SummarySortFieldCount) RaiseError(err::SubscriptOutOfRange);
    // Positions run to count + 1, which must still be a 16-bit number.
    if (count > MaxSortedSummaryRecords) RaiseError(err::Overflow);
    const Bytes file = ReadFileBytes(path);
    const bool legacy = IsLegacySummaryLength(file.size());
    const std::size_t size = legacy ? LegacySummaryRecordSize : SummaryRecordSize;

    // Only whole records are held: a damaged file's cut tail is not written back, nor are
    // positions that no whole record fills.
    SummarySortWork work;
    // The placeholder at position 0 makes the vector's size the position of the next record, hence
    // the "<=" against count below.
    work.Records.resize(1);
    // Records past count are not held and so are missing from the rewritten file. Testing count >
    // 0 first keeps a negative count from being cast to a huge size.
    for (std::size_t at = 0; count > 0 && at + size <= file.size() &&
                             work.Records.size() <= static_cast<std::size_t>(count);
         at += size) {
        const SummaryRecord record =
            legacy ? DecodeLegacySummaryRecord(file, at) : DecodeSummaryRecord(file, at);
        work.Records.push_back(EntryOf(record, field));
    }
    const auto held = static_cast<Integer>(work.Records.size() - 1);
    QuickSortSummary(work, 1, held);

    Bytes out;
    out.reserve(static_cast<std::size_t>(held) * SummaryRecordSize);
    for (int i = 1; i <= held; ++i) {
        // With three records held, descending writes positions 3, 2, 1, so records with equal keys
        // also come out in reverse.
        const int position = descending ? held - i + 1 : i;
        const Bytes b =
            EncodeSummaryRecord(RecordOf(work.Records[static_cast<std::size_t>(position)]));
        out.insert(out.end(), b.begin(), b.end());
    }
    // The old file is replaced only by a whole new one: a full disk or a read-only file
    // leaves it as it was.
    ReplaceFileSafely(path, out, writer);
}

} // namespace kv
