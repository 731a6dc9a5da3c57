// The summary record: one test case as 17 tab-separated fixed-width text fields and a
// four-byte line end, 119 bytes; and the older 114-byte layout that readers convert.
#pragma once

#include "platform/runtime/fixed_record.h"
#include "platform/runtime/types.h"
#include "results/record_number.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace kv {

/// Bytes of a summary record in the file.
constexpr int SummaryRecordSize = 119;
/// Bytes of a summary record of the older layout.
constexpr int LegacySummaryRecordSize = 114;

/// The statistics of one test case, in the precision the run computed them.
struct SummaryStatistics {
    RecordNumber TestCaseNo;        ///< number of the test case within the run, from 1
    RecordNumber BuyPeriod;         ///< buy look-back period
    RecordNumber SellPeriod;        ///< sell look-back period
    RecordNumber SwitchesPerYear;   ///< switches per year, a whole number
    RecordNumber AnnualPct;         ///< average annual return, percent
    RecordNumber MaxDrawDownPct;    ///< maximum draw-down, percent
    Long MaxDrawDownDate = 0;       ///< day serial of the deepest draw-down, 0 for none
    RecordNumber UlcerIndex;        ///< Ulcer index
    RecordNumber UlcerPerfIndex;    ///< Ulcer performance index
    RecordNumber WinnersPct;        ///< winning trades, percent of closed trades
    RecordNumber AvgGainPerBuyPct;  ///< average gain per closed trade, percent
    RecordNumber AvgGainWinnersPct; ///< average gain of the winners (0 without one)
    RecordNumber AvgLossLosersPct;  ///< average loss of the losers (0 without one)
    RecordNumber StrfPerYear;       ///< STRF sells per year
    RecordNumber Beta;              ///< beta against the Beta/Corr index
    RecordNumber Correlation;       ///< correlation with the Beta/Corr index
    RecordNumber Alpha;             ///< alpha against the Beta/Corr index
};

/// The summary record as it stands in the file. Separators and the line end start as
/// zero bytes; the run fills them once (FillSummarySeparators).
struct SummaryRecord {
    std::string TestCaseNo;                     ///< 4, "###0"
    std::string Tab1 = std::string(1, '\0');    ///< TAB
    std::string BuyPeriod;                      ///< 4, "###0"
    std::string Tab2 = std::string(1, '\0');    ///< TAB
    std::string SellPeriod;                     ///< 4, "###0"
    std::string Tab3 = std::string(1, '\0');    ///< TAB
    std::string SwitchesPerYear;                ///< 4, "#0.0"
    std::string Tab4 = std::string(1, '\0');    ///< TAB
    std::string AnnualPct;                      ///< 8, "###0.000"
    std::string Tab5 = std::string(1, '\0');    ///< TAB
    std::string MaxDrawDownPct;                 ///< 8, "###0.000"
    std::string Tab6 = std::string(1, '\0');    ///< TAB
    std::string MaxDrawDownDate;                ///< 8, "mm/dd/yy"; blank without a draw-down
    std::string Tab7 = std::string(1, '\0');    ///< TAB
    std::string UlcerIndex;                     ///< 4, "#0.0"
    std::string Tab8 = std::string(1, '\0');    ///< TAB
    std::string UlcerPerfIndex;                 ///< 4, "#0.0"
    std::string Tab9 = std::string(1, '\0');    ///< TAB
    std::string WinnersPct;                     ///< 5, "##0.0"
    std::string Tab10 = std::string(1, '\0');   ///< TAB
    std::string AvgGainPerBuyPct;               ///< 8, "###0.000"
    std::string Tab11 = std::string(1, '\0');   ///< TAB
    std::string AvgGainWinnersPct;              ///< 8, "###0.000"
    std::string Tab12 = std::string(1, '\0');   ///< TAB
    std::string AvgLossLosersPct;               ///< 8, "###0.000"
    std::string Tab13 = std::string(1, '\0');   ///< TAB
    std::string StrfPerYear;                    ///< 4, "#0.0"
    std::string Tab14 = std::string(1, '\0');   ///< TAB
    std::string Beta;                           ///< 6, "##0.00"
    std::string Tab15 = std::string(1, '\0');   ///< TAB
    std::string Correlation;                    ///< 6, "##0.00"
    std::string Tab16 = std::string(1, '\0');   ///< TAB
    std::string Alpha;                          ///< 6, "##0.00"
    std::string LineEnd = std::string(4, '\0'); ///< CR LF and two blanks

    /// The numbers the text fields were last formatted from (not part of the file). After
    /// a run it holds the last test case's statistics; a record read from a file has none.
    SummaryStatistics Values;
    /// True when Values holds the numbers behind the current texts.
    bool HasValues = false;

    /// The file layout, declared once.
    static const RecordLayout<SummaryRecord>& Layout();
    /// The 17 value fields in order (text as stored, blanks kept).
    std::array<std::string, 17> Fields() const;
};

/// Sets the sixteen separators to TAB and the line end to CR LF and two blanks.
void FillSummarySeparators(SummaryRecord& record);

/// Formats every value field from `values` (each held in its width as RecordField says) and
/// keeps the values.
void FillSummaryRecord(SummaryRecord& record, const SummaryStatistics& values);

/// The record's 119 bytes.
Bytes EncodeSummaryRecord(const SummaryRecord& record);

/// A summary record from 119 bytes at `offset` of `bytes`.
SummaryRecord DecodeSummaryRecord(std::span<const std::uint8_t> bytes, std::size_t offset = 0);

/// A record of the older 114-byte layout at `offset`, converted: fields 1 to 13 as stored,
/// StrfPerYear " 0.0", Beta "0.00  ", Correlation and Alpha "  0.00", the separators and
/// line end of a summary record.
SummaryRecord DecodeLegacySummaryRecord(std::span<const std::uint8_t> bytes,
                                        std::size_t offset = 0);

/// True when a summary file of `length` bytes holds records of the older layout (its length
/// is not a whole multiple of 119).
bool IsLegacySummaryLength(std::uintmax_t length);

/// Every whole record of a summary file's bytes, legacy records converted; a cut last
/// record is not read.
std::vector<SummaryRecord> ReadSummaryRecords(std::span<const std::uint8_t> file);

} // namespace kv
