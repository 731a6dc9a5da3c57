/*
 * Turns the values of a run into the fixed-width text records of the detail file and declares
 * where each field lies in them. The layouts serve both directions: the encoders here write with
 * them, and the grid load and the report decode with them. A record object can be filled again and
 * again: FillDetailSeparators sets the separators once, the other Fill functions replace the value
 * fields, and an encoder turns the result into bytes. A field's width stands both in its layout
 * and in its Fill functions, so they must change together.
 */
#include "results/detail_records.h"

#include "platform/runtime/number_text.h"

#include <string_view>

namespace kv {

namespace {

const std::string Tab = "\t";
// Four characters, the width both layouts give LineEnd.
const std::string LineEndText = "\r\n  ";
const char* const Amount = "###0.000";

std::string Blank(int width) {
    return std::string(static_cast<std::size_t>(width), ' ');
}

} // namespace

const RecordLayout<DetailTradeRecord>& DetailTradeRecord::Layout() {
    using R = DetailTradeRecord;
    // Built on the first call and then shared, so the returned reference stays valid. The order of
    // the calls is the order of the bytes: the tag is byte 0, TestCaseNo bytes 2 to 4 and
    // FundSymbol bytes 47 to 51. The widths must add up to DetailRecordSize, here 76 for tag and
    // values, 14 for separators and 4 for the line end, because readers step through the file by
    // that size.
    static const auto layout = RecordLayout<R>()
                                   .Text("RecordTag", &R::RecordTag, 1)
                                   .Text("Tab1", &R::Tab1, 1)
                                   .Text("TestCaseNo", &R::TestCaseNo, 3)
                                   .Text("Tab2", &R::Tab2, 1)
                                   .Text("BuyPeriod", &R::BuyPeriod, 4)
                                   .Text("Tab3", &R::Tab3, 1)
                                   .Text("SellPeriod", &R::SellPeriod, 4)
                                   .Text("Tab4", &R::Tab4, 1)
                                   .Text("SlotNo", &R::SlotNo, 4)
                                   .Text("Tab5", &R::Tab5, 1)
                                   .Text("BuySignalDate", &R::BuySignalDate, 8)
                                   .Text("Tab6", &R::Tab6, 1)
                                   .Text("SellSignalDate", &R::SellSignalDate, 8)
                                   .Text("Tab7", &R::Tab7, 1)
                                   .Text("DaysHeld", &R::DaysHeld, 5)
                                   .Text("Tab8", &R::Tab8, 1)
                                   .Text("TradeMark", &R::TradeMark, 1)
                                   .Text("Tab9", &R::Tab9, 1)
                                   .Text("FundSymbol", &R::FundSymbol, 5)
                                   .Text("Tab10", &R::Tab10, 1)
                                   .Text("SellReason", &R::SellReason, 1)
                                   .Text("Tab11", &R::Tab11, 1)
                                   .Text("TradeGainPct", &R::TradeGainPct, 8)
                                   .Text("Tab12", &R::Tab12, 1)
                                   .Text("SlotPctOfEquity", &R::SlotPctOfEquity, 8)
                                   .Text("Tab13", &R::Tab13, 1)
                                   .Text("CashPctOfEquity", &R::CashPctOfEquity, 8)
                                   .Text("Tab14", &R::Tab14, 1)
                                   .Text("CombinedReturnPct", &R::CombinedReturnPct, 8)
                                   .Text("LineEnd", &R::LineEnd, 4);
    return layout;
}

// An empty field counts as blank too: "   " and "" give true, "  7" gives false. A zero byte is
// not a blank and gives false.
bool DetailTradeRecord::IsNextBuyNotice() const {
    return TestCaseNo.find_first_not_of(' ') == std::string::npos;
}

const RecordLayout<DetailFundRecord>& DetailFundRecord::Layout() {
    using R = DetailFundRecord;
    // FundReserved brings this record to the size of a trade record: the fields before it take 66
    // bytes, then come its 24 and the 4 of the line end.
    static const auto layout = RecordLayout<R>()
                                   .Text("RecordTag", &R::RecordTag, 1)
                                   .Text("Tab1", &R::Tab1, 1)
                                   .Text("FundSymbol", &R::FundSymbol, 5)
                                   .Text("Tab2", &R::Tab2, 2)
                                   .Text("TradeCount", &R::TradeCount, 5)
                                   .Text("Tab3", &R::Tab3, 1)
                                   .Text("WinnersPct", &R::WinnersPct, 5)
                                   .Text("Tab4", &R::Tab4, 1)
                                   .Text("SumOfGainsPct", &R::SumOfGainsPct, 8)
                                   .Text("Tab5", &R::Tab5, 1)
                                   .Text("MaxGainPct", &R::MaxGainPct, 8)
                                   .Text("Tab6", &R::Tab6, 1)
                                   .Text("MinGainPct", &R::MinGainPct, 8)
                                   .Text("Tab7", &R::Tab7, 1)
                                   .Text("AvgGainPct", &R::AvgGainPct, 8)
                                   .Text("Tab8", &R::Tab8, 1)
                                   .Text("AnnualGainPct", &R::AnnualGainPct, 8)
                                   .Text("Tab9", &R::Tab9, 1)
                                   .Text("FundReserved", &R::FundReserved, 24)
                                   .Text("LineEnd", &R::LineEnd, 4);
    return layout;
}

// Has to run before the first record is encoded, or the separators go to the file as zero bytes.
// One call lasts as long as the same two objects are refilled, since the Fill functions below
// leave separators alone.
void FillDetailSeparators(DetailTradeRecord& t, DetailFundRecord& f) {
    for (std::string* sep : {&t.Tab1, &t.Tab2, &t.Tab3, &t.Tab4, &t.Tab5, &t.Tab6, &t.Tab7, &t.Tab8,
                             &t.Tab9, &t.Tab10, &t.Tab11, &t.Tab12, &t.Tab13, &t.Tab14})
        *sep = Tab;
    t.LineEnd = LineEndText;
    // The fund record's separators after AvgGainPct and AnnualGainPct stay as they are.
    for (std::string* sep : {&f.Tab1, &f.Tab3, &f.Tab4, &f.Tab5, &f.Tab6, &f.Tab7}) *sep = Tab;
    f.Tab2 = "\t ";
    f.LineEnd = LineEndText;
}

// Sets every field of the record except the separators and the line end, so nothing of the trade
// before it remains.
void FillDetailTradeRecord(DetailTradeRecord& r, const DetailTradeValues& v) {
    r.RecordTag = "1";
    r.TestCaseNo = RecordField(v.TestCaseNo, "###0", 3);
    r.BuyPeriod = RecordField(v.BuyPeriod, "###0", 4);
    r.SellPeriod = RecordField(v.SellPeriod, "###0", 4);
    r.SlotNo = RecordField(v.SlotNo, "###0", 4);
    r.BuySignalDate = FieldText(RecordDate(v.BuySignalDate), 8);
    r.SellSignalDate = FieldText(RecordDate(v.SellSignalDate), 8);
    r.DaysHeld = RecordField(v.DaysHeld, "####0", 5);
    r.TradeMark = std::string(1, v.TradeMark);
    r.FundSymbol = FieldText(v.FundSymbol, 5);
    r.SellReason = std::string(1, v.SellReason);
    r.TradeGainPct = RecordField(v.TradeGainPct, Amount, 8);
    r.SlotPctOfEquity = RecordField(v.SlotPctOfEquity, Amount, 8);
    // Without a value the text is a plain "0", with no decimals, unlike a computed share of zero,
    // which goes through the Amount pattern.
    r.CashPctOfEquity =
        v.CashPctOfEquity ? RecordField(*v.CashPctOfEquity, Amount, 8) : FieldText("0", 8);
    r.CombinedReturnPct = RecordField(v.CombinedReturnPct, Amount, 8);
}

// Blanks each value field one by one, because a reused record still holds the last trade. The
// blank TestCaseNo is what IsNextBuyNotice and the report go by, as the tag is the same as a
// trade's.
void FillNextBuyNotice(DetailTradeRecord& r, const std::string& symbol) {
    r.RecordTag = "1";
    r.TestCaseNo = Blank(3);
    r.BuyPeriod = Blank(4);
    r.SellPeriod = Blank(4);
    r.SlotNo = Blank(4);
    r.BuySignalDate = Blank(8);
    r.SellSignalDate = Blank(8);
    r.DaysHeld = Blank(5);
    r.TradeMark = Blank(1);
    r.FundSymbol = FieldText(symbol, 5);
    r.SellReason = Blank(1);
    r.TradeGainPct = Blank(8);
    r.SlotPctOfEquity = Blank(8);
    r.CashPctOfEquity = Blank(8);
    r.CombinedReturnPct = Blank(8);
}

// The readers test the tag for "1" and take anything else as a fund record, so this tag must
// differ from a trade's. FundReserved is left as it is.
void FillDetailFundRecord(DetailFundRecord& r, const DetailFundValues& v) {
    r.RecordTag = "2";
    r.FundSymbol = FieldText(v.FundSymbol, 5);
    r.TradeCount = RecordField(v.TradeCount, "####0", 5);
    r.WinnersPct = RecordField(v.WinnersPct, "##0.0", 5);
    // These five fields share one pattern and one width; WinnersPct above has a single decimal,
    // and "100.0" just fills its 5 characters.
    r.SumOfGainsPct = RecordField(v.SumOfGainsPct, Amount, 8);
    r.MaxGainPct = RecordField(v.MaxGainPct, Amount, 8);
    r.MinGainPct = RecordField(v.MinGainPct, Amount, 8);
    r.AvgGainPct = RecordField(v.AvgGainPct, Amount, 8);
    r.AnnualGainPct = RecordField(v.AnnualGainPct, Amount, 8);
}

// Separators are written as the record holds them, so this relies on FillDetailSeparators having
// run.
Bytes EncodeDetailTradeRecord(const DetailTradeRecord& record) {
    return DetailTradeRecord::Layout().Encode(record);
}

Bytes EncodeDetailFundRecord(const DetailFundRecord& record) {
    return DetailFundRecord::Layout().Encode(record);
}

} // namespace kv
