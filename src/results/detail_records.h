// The detail file's records: a closed trade or next-buy notice (tag "1") and one fund's
// statistics over a test case (tag "2"), 94 bytes each.
#pragma once

#include "platform/runtime/fixed_record.h"
#include "platform/runtime/types.h"
#include "results/record_number.h"

#include <optional>
#include <string>

namespace kv {

/// Bytes of a detail record.
constexpr int DetailRecordSize = 94;

/// The values of one closed trade, in the precision the run computed them.
struct DetailTradeValues {
    RecordNumber TestCaseNo;      ///< test case number (the field keeps 3 characters)
    RecordNumber BuyPeriod;       ///< buy look-back period
    RecordNumber SellPeriod;      ///< sell look-back period
    RecordNumber SlotNo;          ///< holding slot, from 1
    Long BuySignalDate = 0;       ///< day serial of the slot's buy
    Long SellSignalDate = 0;      ///< day serial of the sale
    RecordNumber DaysHeld;        ///< days held
    char TradeMark = ' ';         ///< "*" for a switch decided on the last day
    std::string FundSymbol;       ///< symbol of the fund sold
    char SellReason = ' ';        ///< one-letter sell reason
    RecordNumber TradeGainPct;    ///< gain of the trade, percent
    RecordNumber SlotPctOfEquity; ///< the slot's share of the equity, percent
    /// The cash's share of the equity, percent; empty when the equity is 0 (text "0").
    std::optional<RecordNumber> CashPctOfEquity;
    RecordNumber CombinedReturnPct; ///< return of the test case so far, percent
};

/// The statistics of one fund over a test case.
struct DetailFundValues {
    std::string FundSymbol;     ///< symbol of the fund
    RecordNumber TradeCount;    ///< closed trades
    RecordNumber WinnersPct;    ///< winners, percent of TradeCount
    RecordNumber SumOfGainsPct; ///< sum of the trade gains, percent
    RecordNumber MaxGainPct;    ///< best trade
    RecordNumber MinGainPct;    ///< worst trade
    RecordNumber AvgGainPct;    ///< SumOfGainsPct / TradeCount
    RecordNumber AnnualGainPct; ///< annualised gain
};

/// A closed trade, or a next-buy notice (blank TestCaseNo), as stored. Separators and the
/// line end start as zero bytes; the run fills them once (FillDetailSeparators).
struct DetailTradeRecord {
    std::string RecordTag;                      ///< "1"
    std::string Tab1 = std::string(1, '\0');    ///< TAB
    std::string TestCaseNo;                     ///< 3, "###0"
    std::string Tab2 = std::string(1, '\0');    ///< TAB
    std::string BuyPeriod;                      ///< 4, "###0"
    std::string Tab3 = std::string(1, '\0');    ///< TAB
    std::string SellPeriod;                     ///< 4, "###0"
    std::string Tab4 = std::string(1, '\0');    ///< TAB
    std::string SlotNo;                         ///< 4, "###0"
    std::string Tab5 = std::string(1, '\0');    ///< TAB
    std::string BuySignalDate;                  ///< 8, "mm/dd/yy"
    std::string Tab6 = std::string(1, '\0');    ///< TAB
    std::string SellSignalDate;                 ///< 8, "mm/dd/yy"
    std::string Tab7 = std::string(1, '\0');    ///< TAB
    std::string DaysHeld;                       ///< 5, "####0"
    std::string Tab8 = std::string(1, '\0');    ///< TAB
    std::string TradeMark;                      ///< 1, "*" or blank
    std::string Tab9 = std::string(1, '\0');    ///< TAB
    std::string FundSymbol;                     ///< 5
    std::string Tab10 = std::string(1, '\0');   ///< TAB
    std::string SellReason;                     ///< 1
    std::string Tab11 = std::string(1, '\0');   ///< TAB
    std::string TradeGainPct;                   ///< 8, "###0.000"
    std::string Tab12 = std::string(1, '\0');   ///< TAB
    std::string SlotPctOfEquity;                ///< 8, "###0.000"
    std::string Tab13 = std::string(1, '\0');   ///< TAB
    std::string CashPctOfEquity;                ///< 8, "###0.000" or "0"
    std::string Tab14 = std::string(1, '\0');   ///< TAB
    std::string CombinedReturnPct;              ///< 8, "###0.000"
    std::string LineEnd = std::string(4, '\0'); ///< CR LF and two blanks

    /// The file layout, declared once.
    static const RecordLayout<DetailTradeRecord>& Layout();
    /// True for a next-buy notice: its TestCaseNo is blank.
    bool IsNextBuyNotice() const;
};

/// One fund's statistics as stored. The separators after AvgGainPct and AnnualGainPct and
/// FundReserved are never written by the run and stay zero bytes.
struct DetailFundRecord {
    std::string RecordTag;                            ///< "2"
    std::string Tab1 = std::string(1, '\0');          ///< TAB
    std::string FundSymbol;                           ///< 5
    std::string Tab2 = std::string(2, '\0');          ///< TAB and a blank
    std::string TradeCount;                           ///< 5, "####0"
    std::string Tab3 = std::string(1, '\0');          ///< TAB
    std::string WinnersPct;                           ///< 5, "##0.0"
    std::string Tab4 = std::string(1, '\0');          ///< TAB
    std::string SumOfGainsPct;                        ///< 8, "###0.000"
    std::string Tab5 = std::string(1, '\0');          ///< TAB
    std::string MaxGainPct;                           ///< 8, "###0.000"
    std::string Tab6 = std::string(1, '\0');          ///< TAB
    std::string MinGainPct;                           ///< 8, "###0.000"
    std::string Tab7 = std::string(1, '\0');          ///< TAB
    std::string AvgGainPct;                           ///< 8, "###0.000"
    std::string Tab8 = std::string(1, '\0');          ///< left as zero bytes by the run
    std::string AnnualGainPct;                        ///< 8, "###0.000"
    std::string Tab9 = std::string(1, '\0');          ///< left as zero bytes by the run
    std::string FundReserved = std::string(24, '\0'); ///< 24 zero bytes
    std::string LineEnd = std::string(4, '\0');       ///< CR LF and two blanks

    /// The file layout, declared once.
    static const RecordLayout<DetailFundRecord>& Layout();
};

/// Fills the trade record's fourteen separators with TAB and the line end; in the fund
/// record the separators after RecordTag, TradeCount, WinnersPct, SumOfGainsPct, MaxGainPct
/// and MinGainPct with TAB, the one after FundSymbol with TAB and a blank, and the line end.
void FillDetailSeparators(DetailTradeRecord& trade, DetailFundRecord& fund);

/// Formats a closed trade into the record (tag "1"); separators untouched.
void FillDetailTradeRecord(DetailTradeRecord& record, const DetailTradeValues& values);

/// Turns the record into the next-buy notice of `symbol`: tag "1", the symbol, every other
/// value field blank; separators untouched.
void FillNextBuyNotice(DetailTradeRecord& record, const std::string& symbol);

/// Formats one fund's statistics into the record (tag "2"); separators untouched.
void FillDetailFundRecord(DetailFundRecord& record, const DetailFundValues& values);

/// The record's 94 bytes.
Bytes EncodeDetailTradeRecord(const DetailTradeRecord& record);
/// The record's 94 bytes.
Bytes EncodeDetailFundRecord(const DetailFundRecord& record);

} // namespace kv
