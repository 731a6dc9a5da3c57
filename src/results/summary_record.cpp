/*
 * Turns the statistics of one test case into fixed-width text and file bytes, and file bytes back
 * into text. One layout drives both encoding and decoding, so a written record reads back at the
 * same offsets. A writer fills the separators, formats the values and then encodes. A reader lets
 * the file length choose between the two record sizes and decodes in steps of that size. Older
 * records pass through the same layout and then have their tail replaced, so callers receive one
 * form of record.
 */
#include "results/summary_record.h"

#include "platform/runtime/number_text.h"

namespace kv {

namespace {

const std::string Nul1(1, '\0');
const std::string Tab = "\t";
const std::string LineEndText = "\r\n  ";

} // namespace

// The order and widths here are the file format: the value fields take 99 bytes, the sixteen
// separators 16 and the line end 4, which makes 119. A changed width must be matched by
// SummaryRecordSize and by the width given in FillSummaryRecord, and it shifts the fields after it
// in existing files.
const RecordLayout<SummaryRecord>& SummaryRecord::Layout() {
    using R = SummaryRecord;
    // Built at the first call and shared by later ones, which is why a reference can be returned.
    static const auto layout = RecordLayout<R>()
                                   .Text("TestCaseNo", &R::TestCaseNo, 4)
                                   .Text("Tab1", &R::Tab1, 1)
                                   .Text("BuyPeriod", &R::BuyPeriod, 4)
                                   .Text("Tab2", &R::Tab2, 1)
                                   .Text("SellPeriod", &R::SellPeriod, 4)
                                   .Text("Tab3", &R::Tab3, 1)
                                   .Text("SwitchesPerYear", &R::SwitchesPerYear, 4)
                                   .Text("Tab4", &R::Tab4, 1)
                                   .Text("AnnualPct", &R::AnnualPct, 8)
                                   .Text("Tab5", &R::Tab5, 1)
                                   .Text("MaxDrawDownPct", &R::MaxDrawDownPct, 8)
                                   .Text("Tab6", &R::Tab6, 1)
                                   .Text("MaxDrawDownDate", &R::MaxDrawDownDate, 8)
                                   .Text("Tab7", &R::Tab7, 1)
                                   .Text("UlcerIndex", &R::UlcerIndex, 4)
                                   .Text("Tab8", &R::Tab8, 1)
                                   .Text("UlcerPerfIndex", &R::UlcerPerfIndex, 4)
                                   .Text("Tab9", &R::Tab9, 1)
                                   .Text("WinnersPct", &R::WinnersPct, 5)
                                   .Text("Tab10", &R::Tab10, 1)
                                   .Text("AvgGainPerBuyPct", &R::AvgGainPerBuyPct, 8)
                                   .Text("Tab11", &R::Tab11, 1)
                                   .Text("AvgGainWinnersPct", &R::AvgGainWinnersPct, 8)
                                   .Text("Tab12", &R::Tab12, 1)
                                   .Text("AvgLossLosersPct", &R::AvgLossLosersPct, 8)
                                   .Text("Tab13", &R::Tab13, 1)
                                   .Text("StrfPerYear", &R::StrfPerYear, 4)
                                   .Text("Tab14", &R::Tab14, 1)
                                   .Text("Beta", &R::Beta, 6)
                                   .Text("Tab15", &R::Tab15, 1)
                                   .Text("Correlation", &R::Correlation, 6)
                                   .Text("Tab16", &R::Tab16, 1)
                                   .Text("Alpha", &R::Alpha, 6)
                                   .Text("LineEnd", &R::LineEnd, 4);
    return layout;
}

// Returns copies without separators or line end. The order is that of the grid columns, and
// AddSummaryRow relies on the test-case number being at index 0.
std::array<std::string, 17> SummaryRecord::Fields() const {
    return {TestCaseNo,
            BuyPeriod,
            SellPeriod,
            SwitchesPerYear,
            AnnualPct,
            MaxDrawDownPct,
            MaxDrawDownDate,
            UlcerIndex,
            UlcerPerfIndex,
            WinnersPct,
            AvgGainPerBuyPct,
            AvgGainWinnersPct,
            AvgLossLosersPct,
            StrfPerYear,
            Beta,
            Correlation,
            Alpha};
}

// Must run before a freshly constructed record is encoded, since FillSummaryRecord leaves the
// separators alone and their initial zero bytes would go into the file. Once filled they stay, so
// a record reused for the next test case needs no second call.
void FillSummarySeparators(SummaryRecord& r) {
    for (std::string* sep :
         {&r.Tab1, &r.Tab2, &r.Tab3, &r.Tab4, &r.Tab5, &r.Tab6, &r.Tab7, &r.Tab8, &r.Tab9, &r.Tab10,
          &r.Tab11, &r.Tab12, &r.Tab13, &r.Tab14, &r.Tab15, &r.Tab16})
        *sep = Tab;
    r.LineEnd = LineEndText;
}

// Replaces the 17 texts and leaves separators and line end as they are. The last argument of each
// call is the field's width in Layout and has to stay equal to it.
void FillSummaryRecord(SummaryRecord& r, const SummaryStatistics& v) {
    r.TestCaseNo = RecordField(v.TestCaseNo, "###0", 4);
    r.BuyPeriod = RecordField(v.BuyPeriod, "###0", 4);
    r.SellPeriod = RecordField(v.SellPeriod, "###0", 4);
    r.SwitchesPerYear = RecordField(v.SwitchesPerYear, "#0.0", 4);
    r.AnnualPct = RecordField(v.AnnualPct, "###0.000", 8);
    r.MaxDrawDownPct = RecordField(v.MaxDrawDownPct, "###0.000", 8);
    // A test case that never fell below its peak has no draw-down date.
    r.MaxDrawDownDate = FieldText(v.MaxDrawDownDate != 0 ? RecordDate(v.MaxDrawDownDate) : "", 8);
    r.UlcerIndex = RecordField(v.UlcerIndex, "#0.0", 4);
    r.UlcerPerfIndex = RecordField(v.UlcerPerfIndex, "#0.0", 4);
    r.WinnersPct = RecordField(v.WinnersPct, "##0.0", 5);
    r.AvgGainPerBuyPct = RecordField(v.AvgGainPerBuyPct, "###0.000", 8);
    r.AvgGainWinnersPct = RecordField(v.AvgGainWinnersPct, "###0.000", 8);
    r.AvgLossLosersPct = RecordField(v.AvgLossLosersPct, "###0.000", 8);
    r.StrfPerYear = RecordField(v.StrfPerYear, "#0.0", 4);
    r.Beta = RecordField(v.Beta, "##0.00", 6);
    r.Correlation = RecordField(v.Correlation, "##0.00", 6);
    r.Alpha = RecordField(v.Alpha, "##0.00", 6);
    // The texts carry at most three decimals, so the unrounded numbers are kept beside them.
    // Values and HasValues change together, which lets a reader of the flag trust that the numbers
    // belong to the texts.
    r.Values = v;
    r.HasValues = true;
}

// Separators and line end are written as they stand in the record; Values and HasValues are not in
// the layout and do not reach the file.
Bytes EncodeSummaryRecord(const SummaryRecord& record) {
    return SummaryRecord::Layout().Encode(record);
}

// Starts from a new record, so HasValues stays false and the statistics exist as text alone.
SummaryRecord DecodeSummaryRecord(std::span<const std::uint8_t> bytes, std::size_t offset) {
    SummaryRecord record;
    SummaryRecord::Layout().Decode(bytes, record, offset);
    return record;
}

SummaryRecord DecodeLegacySummaryRecord(std::span<const std::uint8_t> bytes, std::size_t offset) {
    // The older layout matches the current one up to AvgLossLosersPct and its TAB (90
    // bytes); the statistics it lacks read as zero.
    SummaryRecord record;
    // The first 77 value bytes and 13 TABs, 90 bytes together, lie at the same offsets in both
    // layouts. Whatever lands in the fields behind them does not belong there and is replaced
    // below.
    SummaryRecord::Layout().Decode(bytes, record, offset);
    // Also restores Tab14 to Tab16 and the line end, which lie behind the shared 90 bytes.
    FillSummarySeparators(record);
    // The four texts fill their widths of 4, 6, 6 and 6 characters exactly, so the converted
    // record has the shape of a current one.
    record.StrfPerYear = " 0.0";
    record.Beta = "0.00  ";
    record.Correlation = "  0.00";
    record.Alpha = "  0.00";
    return record;
}

// The length alone decides; the content is not looked at. 238 bytes are two current records
// (remainder 0), while 228 bytes leave remainder 109 and are taken as two older ones. An empty
// file has remainder 0 and counts as current.
bool IsLegacySummaryLength(std::uintmax_t length) {
    return length % SummaryRecordSize != 0;
}

std::vector<SummaryRecord> ReadSummaryRecords(std::span<const std::uint8_t> file) {
    const bool legacy = IsLegacySummaryLength(file.size());
    const std::size_t size = legacy ? LegacySummaryRecordSize : SummaryRecordSize;
    std::vector<SummaryRecord> records;
    // The bound admits whole records only. With 300 bytes the remainder by 119 is 62, so the step
    // is 114: records start at 0 and 114, and the last 72 bytes are left out. An empty file gives
    // an empty list.
    for (std::size_t at = 0; at + size <= file.size(); at += size)
        records.push_back(legacy ? DecodeLegacySummaryRecord(file, at)
                                 : DecodeSummaryRecord(file, at));
    return records;
}

} // namespace kv
