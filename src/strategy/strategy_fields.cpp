/*
 * Builds one table that ties the fields of a strategy record to their place in the file layout,
 * their member in StrategyRecord and the control that shows them. A declaration first extends
 * layout_; Push then reads the offset, type and width back from it and adds a row to fields_ and a
 * name to byName_. BuildTable makes the declarations in file order and checks the total size, and
 * StrategyFields hands out the one finished table. Find and At look up rows by name, while
 * TakeScreenSnapshot walks them in order.
 */
#include "strategy/strategy_fields.h"

#include <stdexcept>

namespace kv {

// The -1 passed as element says that the row is not part of an array. Returning the table lets
// BuildTable write one long chain, whose calls run in the order written and so fix the order of
// the rows.
StrategyFieldTable& StrategyFieldTable::Int(const std::string& name, Integer R::*m, FieldCode code,
                                            const std::string& control) {
    // The layout must grow before Push is called, because size() - 1 then means the entry just
    // made. The other way round, the second field would take the first one's offset and type, and
    // the first would ask for 0 - 1, which wraps to a huge index that at() rejects by throwing.
    layout_.Int(name, m);
    // The lambda keeps the member pointer and no record, so one row serves whichever record it is
    // given later. It returns an address inside that record, usable only while the record lives.
    Push(layout_.Fields().size() - 1, name, -1, code, control,
         [m](R& r) -> FieldRef { return &(r.*m); });
    return *this;
}

// Works as Int does, with a pointer to a Single as the result of ref. Turning an Int row into a
// Sng row widens the field from two bytes to four and moves every later field in the file.
StrategyFieldTable& StrategyFieldTable::Sng(const std::string& name, Single R::*m, FieldCode code,
                                            const std::string& control) {
    layout_.Sng(name, m);
    Push(layout_.Fields().size() - 1, name, -1, code, control,
         [m](R& r) -> FieldRef { return &(r.*m); });
    return *this;
}

// The width has to be given because a std::string member has no fixed length, while the field in
// the file has. It goes to the layout alone and Push reads it back from there, so row and layout
// agree.
StrategyFieldTable& StrategyFieldTable::Text(const std::string& name, std::string R::*m, int width,
                                             FieldCode code, const std::string& control) {
    layout_.Text(name, m, width);
    Push(layout_.Fields().size() - 1, name, -1, code, control,
         [m](R& r) -> FieldRef { return &(r.*m); });
    return *this;
}

// Adds the row for the layout entry at `index`, which must exist already. The row can be found
// under the layout entry's name; `field` is kept beside it as the name given in the declaration.
void StrategyFieldTable::Push(std::size_t index, const std::string& field, int element,
                              FieldCode code, const std::string& control,
                              std::function<FieldRef(R&)> ref) {
    const FieldInfo& info = layout_.Fields().at(index);
    // The values are matched to StrategyField's members by position, so a new member in the middle
    // needs its value at the same place here. Offset, type and width come from the layout so that
    // they have a single source.
    fields_.push_back(StrategyField{info.name, field, element, info.offset, info.type, info.width,
                                    code, control, std::move(ref)});
    // A position, unlike a pointer, stays right while fields_ grows and when the finished table
    // leaves BuildTable. This has to follow the push_back: the first row is then entered as 0, the
    // second as 1.
    byName_.emplace(info.name, fields_.size() - 1);
}

// Gives null for an unknown name, so the caller must check. The pointer leads into fields_ and
// should not be kept while rows are still being added; once the table from StrategyFields is
// built, it is const and its rows stay put.
const StrategyField* StrategyFieldTable::Find(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &fields_[it->second];
}

// For names that must exist: an unknown one throws with the name in the message, so callers need
// no null check.
const StrategyField& StrategyFieldTable::At(std::string_view name) const {
    if (const auto* f = Find(name)) return *f;
    throw std::logic_error("no strategy field " + std::string(name));
}

// Spells the keys of a control array, numbered from 0: "txtSL0day" with 4 gives txtSL0day(0) to
// txtSL0day(3). A count of 0 or less gives an empty list. EmaCrossoverStopOn and TrendlineStopOn
// write their two keys out because these belong to two control arrays, chkStopLoss and
// chkStopLoss2.
std::vector<std::string> ControlKeys(const std::string& name, int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back(name + "(" + std::to_string(i) + ")");
    return keys;
}

namespace {

// The order of the rows is the file format, since a field's offset follows from the sizes declared
// before it. Integers take two bytes, Singles four and texts their width, without padding:
// SummaryPath comes after 22 integers and one Single, so it starts at 22 * 2 + 4 = 48. Counted the
// same way, the fields up to MinRorSellDays fill the 414 bytes noted further down. Inserting,
// removing or resizing a row shifts all later ones, and existing files would be misread.
StrategyFieldTable BuildTable() {
    using Rec = StrategyRecord;
    using enum FieldCode;
    // The number in chkStopLoss(n) is a slot that recurs in chkStopLoss2(n), the switch of its
    // second day range, and in its day boxes: slot 14 also has chkStopLoss2(14) and txtSL14day(0)
    // to (3). Some slots, such as 5 and 9, have no second switch. Rows do not follow slot numbers:
    // the days of slot 7 stand before those of slot 6, and sorting them would exchange their
    // places in the file.
    StrategyFieldTable t;
    // Code and control must suit each other: TakeScreenSnapshot reads the control of each T row as
    // a TextBox, so a T row naming another kind throws std::logic_error. Spare1 to Spare3 and the
    // three Gen fields name no control but still take up their two bytes, so dropping one would
    // move what follows. Where a setting has two day ranges, the box numbered (0) belongs to the
    // first and (1) to the second, as with PBAcc and PBAcc2.
    t.Int("Strategy", &Rec::Strategy, L, "cboStrategy")
        .Int("UseFamilies", &Rec::UseFamilies, O, "optSelect(0)")
        .Int("SellEqualsBuy", &Rec::SellEqualsBuy, C, "chkBuysel")
        .Int("BuyRangeMin", &Rec::BuyRangeMin, N, "txtBuymin")
        .Int("BuyRangeMax", &Rec::BuyRangeMax, N, "txtBuyMax")
        .Int("BuyDelta", &Rec::BuyDelta, N, "txtBuyDelta")
        .Int("NumFundsHeld", &Rec::NumFundsHeld, N, "txtMany")
        .Int("StrfHoldDays", &Rec::StrfHoldDays, N, "txtMinhold")
        .Int("SellRangeMin", &Rec::SellRangeMin, N, "txtSelmin")
        .Int("SellRangeMax", &Rec::SellRangeMax, N, "txtSelmax")
        .Int("SellDelta", &Rec::SellDelta, N, "txtSelDelta")
        .Sng("StrfLossPctX100", &Rec::StrfLossPctX100, P, "txtShortsaleloss")
        .Int("TopHoldPct", &Rec::TopHoldPct, N, "txtTopholdpcent")
        .Int("CutLossPct", &Rec::CutLossPct, N, "txtcutlosspcent(0)")
        .Int("StartDayIndex", &Rec::StartDayIndex, N, "txtDayone2")
        .Int("EndDayIndex", &Rec::EndDayIndex, N, "TxtDayend2")
        .Int("TradeDelay", &Rec::TradeDelay, N, "txtDelay")
        .Int("MinTS1", &Rec::MinTS1, N, "txtMinTS1")
        .Int("MaxTS1", &Rec::MaxTS1, N, "txtMaxTS1")
        .Int("DeltaTS1", &Rec::DeltaTS1, N, "txtDeltaTS1")
        .Int("MinTS2", &Rec::MinTS2, N, "txtMinTS2")
        .Int("MaxTS2", &Rec::MaxTS2, N, "txtMaxTS2")
        .Int("DeltaTS2", &Rec::DeltaTS2, N, "txtDeltaTS2")
        .Text("SummaryPath", &Rec::SummaryPath, 40, T, "txtSummaryFile")
        .Int("CreateDetailFile", &Rec::CreateDetailFile, C, "chkPrintDetail")
        .Text("DetailPath", &Rec::DetailPath, 40, T, "txtPrintdetail")
        .Int("UseSignalFile", &Rec::UseSignalFile, C, "chkUseSigFile")
        .Text("SignalPath", &Rec::SignalPath, 40, T, "txtSigfile")
        .Int("MakeFnuFile", &Rec::MakeFnuFile, C, "chkMakeFNU")
        .Text("FnuPath", &Rec::FnuPath, 40, T, "txtFnufile")
        .Text("FnuTitle", &Rec::FnuTitle, 40, T, "txtFnutitle")
        .Text("FnuSymbol", &Rec::FnuSymbol, 5, T, "txtFnuSymbol")
        .Int("BalanceMultipleFunds", &Rec::BalanceMultipleFunds, C, "chkBalanceFunds")
        .Int("BuySlopeLinear", &Rec::BuySlopeLinear, O, "optBuySlope(0)")
        .Int("BuySlopeNonLinear", &Rec::BuySlopeNonLinear, O, "optBuySlope(1)")
        .Int("BuySlopeQuadratic", &Rec::BuySlopeQuadratic, O, "optBuySlope(2)")
        .Int("SellSlopeLinear", &Rec::SellSlopeLinear, O, "optSellSlope(0)")
        .Int("SellSlopeNonLinear", &Rec::SellSlopeNonLinear, O, "optSellSlope(1)")
        .Int("SellSlopeQuadratic", &Rec::SellSlopeQuadratic, O, "optSellSlope(2)")
        .Text("FamilyCode", &Rec::FamilyCode, 8, S, "lstNames")
        .Text("MoneyMarketSymbol", &Rec::MoneyMarketSymbol, 5, S, "lstIndex")
        .Int("MarketRiskPct", &Rec::MarketRiskPct, N, "txtMarketRisk")
        .Int("ExcludeMoneyMarketOn", &Rec::ExcludeMoneyMarketOn, C, "chkExclude")
        .Int("UseTradeSignal", &Rec::UseTradeSignal, C, "chkUseTradeSig")
        .Text("TradeSignalPath", &Rec::TradeSignalPath, 40, T, "txtUseTradesig")
        .Int("DravenholdRuleOn", &Rec::DravenholdRuleOn, C, "chkUseDravenhold")
        .Int("TrailingStopOn", &Rec::TrailingStopOn, C, "chkStopLoss(0)")
        .Int("ParabolicStopOn", &Rec::ParabolicStopOn, C, "chkStopLoss(1)")
        .Sng("PBAcc", &Rec::PBAcc, R, "txtPBacc(0)")
        .Int("UserMinHoldDays", &Rec::UserMinHoldDays, N, "txtUMinHold")
        .Int("TradingDaysDaily", &Rec::TradingDaysDaily, O, "optTradingDays(0)")
        .Int("TradingDaysWeekly", &Rec::TradingDaysWeekly, O, "optTradingDays(1)")
        .Int("TradingDaysUser", &Rec::TradingDaysUser, O, "optTradingDays(2)")
        .Int("TradingDays", &Rec::TradingDays, N, "txtTradingDays")
        .Int("KaseDevStopOn", &Rec::KaseDevStopOn, C, "chkStopLoss(2)")
        .Int("DevPeriod", &Rec::DevPeriod, N, "txtDevperiod(0)")
        .Sng("StdDev", &Rec::StdDev, R, "txtStdDev(0)")
        .Sng("PBStart", &Rec::PBStart, R, "txtPBstart(0)")
        .Sng("PBMax", &Rec::PBMax, R, "txtPBMax(0)")
        .Int("MoneyMarketMinHoldDays", &Rec::MoneyMarketMinHoldDays, N, "txtMmktminhold")
        .Int("CorrelationLimitOn", &Rec::CorrelationLimitOn, C, "chkCorr")
        .Sng("MaxCorrelation", &Rec::MaxCorrelation, R, "txtMaxCorr")
        .Int("CorrPeriod", &Rec::CorrPeriod, N, "txtCorrPeriod")
        .Int("PopOn", &Rec::PopOn, C, "chkTrend")
        .Sng("PopTrend", &Rec::PopTrend, R, "txtTrend")
        .Int("ShortTrading", &Rec::ShortTrading, C, "chkShorttrading")
        .Int("DynamicStopOn", &Rec::DynamicStopOn, C, "chkStopLoss(3)")
        .Sng("DynamicPct", &Rec::DynamicPct, R, "txtDynamic(0)")
        .Int("DynamicPeriod", &Rec::DynamicPeriod, N, "txtDynPeriod(0)")
        .Int("EmaAvgStopOn", &Rec::EmaAvgStopOn, C, "chkStopLoss(4)")
        .Int("AvgPeriod", &Rec::AvgPeriod, N, "txtAvgPeriod(0)")
        .Int("MinRorBuyFilterOn", &Rec::MinRorBuyFilterOn, C, "chkStopLoss(5)")
        .Sng("BuyAnnPct", &Rec::BuyAnnPct, R, "txtBuyAnn(0)")
        .Int("MinRorBuyDays", &Rec::MinRorBuyDays, N, "txtBuyDays(0)")
        .Int("MinRorSellStopOn", &Rec::MinRorSellStopOn, C, "chkStopLoss(6)")
        .Sng("SellAnnPct", &Rec::SellAnnPct, R, "txtSellAnn(0)")
        .Int("MinRorSellDays", &Rec::MinRorSellDays, N, "txtSellDays(0)")
        // Second day ranges: files of 414 bytes or less end before this point.
        .Int("TrailingStopRange2On", &Rec::TrailingStopRange2On, C, "chkStopLoss2(0)")
        .Int("CutLossPct2", &Rec::CutLossPct2, N, "txtcutlosspcent(1)")
        .Int("ParabolicStopRange2On", &Rec::ParabolicStopRange2On, C, "chkStopLoss2(1)")
        .Sng("PBStart2", &Rec::PBStart2, R, "txtPBstart(1)")
        .Sng("PBMax2", &Rec::PBMax2, R, "txtPBMax(1)")
        .Sng("PBAcc2", &Rec::PBAcc2, R, "txtPBacc(1)")
        .Int("KaseDevStopRange2On", &Rec::KaseDevStopRange2On, C, "chkStopLoss2(2)")
        .Int("DevPeriod2", &Rec::DevPeriod2, N, "txtDevperiod(1)")
        .Sng("StdDev2", &Rec::StdDev2, R, "txtStdDev(1)")
        .Int("DynamicStopRange2On", &Rec::DynamicStopRange2On, C, "chkStopLoss2(3)")
        .Sng("DynamicPct2", &Rec::DynamicPct2, R, "txtDynamic(1)")
        .Int("DynamicPeriod2", &Rec::DynamicPeriod2, N, "txtDynPeriod(1)")
        .Int("EmaStopRange2On", &Rec::EmaStopRange2On, C, "chkStopLoss2(4)")
        .Int("AvgPeriod2", &Rec::AvgPeriod2, N, "txtAvgPeriod(1)")
        .Int("SmaPeriod", &Rec::SmaPeriod, N, "txtSMAPeriod")
        .Int("AmaPeriod", &Rec::AmaPeriod, N, "txtAmaPeriod(0)")
        .Int("AmaPeriod2", &Rec::AmaPeriod2, N, "txtAmaPeriod(1)")
        .Int("Spare1", &Rec::Spare1, Spare)
        .Int("MinRorSellStopRange2On", &Rec::MinRorSellStopRange2On, C, "chkStopLoss2(6)")
        .Sng("SellAnnPct2", &Rec::SellAnnPct2, R, "txtSellAnn(1)")
        .Int("MinRorSellDays2", &Rec::MinRorSellDays2, N, "txtSellDays(1)")
        .IntArray("TrailingStopDays", &Rec::TrailingStopDays, N, ControlKeys("txtSL0day", 4))
        .IntArray("ParabolicStopDays", &Rec::ParabolicStopDays, N, ControlKeys("txtSL1day", 4))
        .IntArray("KaseDevStopDays", &Rec::KaseDevStopDays, N, ControlKeys("txtSL2day", 4))
        .IntArray("DynamicStopDays", &Rec::DynamicStopDays, N, ControlKeys("txtSL3day", 4))
        .IntArray("EmaAvgStopDays", &Rec::EmaAvgStopDays, N, ControlKeys("txtSL4day", 4))
        .IntArray("BossStopDays", &Rec::BossStopDays, N, ControlKeys("txtsl7day", 4))
        .IntArray("MinRorSellStopDays", &Rec::MinRorSellStopDays, N, ControlKeys("txtSL6day", 4))
        .Int("Spare2", &Rec::Spare2, Spare)
        .Int("Spare3", &Rec::Spare3, Spare)
        .Int("AdjustByIndexOn", &Rec::AdjustByIndexOn, C, "chkAdjust")
        .Text("AdjustIndex", &Rec::AdjustIndex, 5, T, "txtAdjustIndex")
        .Sng("AdjustPct", &Rec::AdjustPct, R, "txtAdjustPct")
        .Int("AdjustDays", &Rec::AdjustDays, N, "txtAdjustDays")
        .Int("BossStopOn", &Rec::BossStopOn, C, "chkStopLoss(7)")
        .Int("BossStopRange2On", &Rec::BossStopRange2On, C, "chkStopLoss2(7)")
        .Sng("AdjustFactor3", &Rec::AdjustFactor3, R, "txtAdjustpct3")
        .Text("AdjustSymbol2", &Rec::AdjustSymbol2, 5, T, "txtAdjustIndex2")
        .Sng("AdjustFactor2", &Rec::AdjustFactor2, R, "txtAdjustPct2")
        .Int("AdjustDays2", &Rec::AdjustDays2, N, "txtAdjustdays2")
        .Text("AdjustSymbol3", &Rec::AdjustSymbol3, 5, T, "txtAdjustIndex3")
        .Int("AdjustDays3", &Rec::AdjustDays3, N, "txtAdjustdays3")
        .Int("BoomOn", &Rec::BoomOn, C, "chkBO")
        .Int("BoomPeriodDays", &Rec::BoomPeriodDays, N, "txtBOperiod")
        .Int("BoomStdDev", &Rec::BoomStdDev, N, "txtBOstddev")
        .Int("BoomMin", &Rec::BoomMin, N, "txtBOmin")
        .Text("AlphaIndexSymbol", &Rec::AlphaIndexSymbol, 5, T, "txtAlphaIndex")
        .Int("RsiStopOn", &Rec::RsiStopOn, C, "chkStopLoss(8)")
        .Int("RsiStopPeriod", &Rec::RsiStopPeriod, N, "txtRSIPeriod(0)")
        .Int("RsiStopTrigger", &Rec::RsiStopTrigger, N, "txtRSITrigger(0)")
        .Int("RsiStopRange2On", &Rec::RsiStopRange2On, C, "chkStopLoss2(8)")
        .Int("RsiStopPeriod2", &Rec::RsiStopPeriod2, N, "txtRSIPeriod(1)")
        .Int("RsiStopTrigger2", &Rec::RsiStopTrigger2, N, "txtRSITrigger(1)")
        .IntArray("RsiStopDays", &Rec::RsiStopDays, N, ControlKeys("txtSL8day", 4))
        .Int("EmaBuyFilterOn", &Rec::EmaBuyFilterOn, C, "chkStopLoss(9)")
        .Int("EmaBuyFilterPeriod", &Rec::EmaBuyFilterPeriod, N, "txtEMABuyPeriod")
        .Int("ParabolicBuyFilterOn", &Rec::ParabolicBuyFilterOn, C, "chkStopLoss(10)")
        .Sng("ParaBuyFilterStart", &Rec::ParaBuyFilterStart, R, "txtParaBuyStart")
        .Sng("ParaBuyMax", &Rec::ParaBuyMax, R, "txtParaBuyMax")
        .Sng("ParaBuyFilterAcc", &Rec::ParaBuyFilterAcc, R, "txtParaBuyAcc")
        .Int("RsiBuyFilterOn", &Rec::RsiBuyFilterOn, C, "chkStopLoss(11)")
        .Int("RsiBuyFilterPeriod", &Rec::RsiBuyFilterPeriod, N, "txtRSIBuyPeriod")
        .Int("RsiBuyFilterTrigger", &Rec::RsiBuyFilterTrigger, N, "txtRSIBuyTrigger")
        .Text("BetaCorrSymbol", &Rec::BetaCorrSymbol, 5, T, "txtStratIndex")
        .Int("CorrelationBuyFilterOn", &Rec::CorrelationBuyFilterOn, C, "chkStopLoss(12)")
        .Int("CorrBuyFilterPeriod", &Rec::CorrBuyFilterPeriod, N, "txtCorrBuyPeriod")
        .Sng("CorrBuy", &Rec::CorrBuy, R, "txtCorrBuy")
        .Int("BetaBuyFilterOn", &Rec::BetaBuyFilterOn, C, "chkStopLoss(13)")
        .Int("BetaBuyFilterPeriod", &Rec::BetaBuyFilterPeriod, N, "txtBetaBuyPeriod")
        .Sng("BetaBuy", &Rec::BetaBuy, R, "txtBetaBuy")
        .Int("BetaCorrPeriod", &Rec::BetaCorrPeriod, N, "txtStratPeriod")
        .Int("BetaBuyWithCorr", &Rec::BetaBuyWithCorr, O, "optBetaBuyCorr(0)")
        .Int("BetaBuyWithoutCorr", &Rec::BetaBuyWithoutCorr, O, "optBetaBuyCorr(1)")
        .Int("MinBetaWithCorr", &Rec::MinBetaWithCorr, O, "optMinBetaCorr(0)")
        .Int("MinBetaWithoutCorr", &Rec::MinBetaWithoutCorr, O, "optMinBetaCorr(1)")
        .IntArray("AdjOn", &Rec::AdjOn, C, ControlKeys("chkAdj", 4))
        .TextArray("AdjSymbol", &Rec::AdjSymbol, 5, T, ControlKeys("txtAdjIndex", 4))
        .SngArray("AdjFactor", &Rec::AdjFactor, R, ControlKeys("txtAdjFac", 4))
        .IntArray("AdjDays", &Rec::AdjDays, N, ControlKeys("txtAdjDays", 4))
        .IntArray("EmaCrossoverStopOn", &Rec::EmaCrossoverStopOn, C,
                  {"chkStopLoss(14)", "chkStopLoss2(14)"})
        .IntArray("ShortEmaPeriod", &Rec::ShortEmaPeriod, N, ControlKeys("txtShortPeriod", 3))
        .IntArray("LongEmaPeriod", &Rec::LongEmaPeriod, N, ControlKeys("txtLongPeriod", 3))
        .Int("EmaCrossoverBuyFilterOn", &Rec::EmaCrossoverBuyFilterOn, C, "chkStopLoss(15)")
        .IntArray("EmaCrossoverStopDays", &Rec::EmaCrossoverStopDays, N,
                  ControlKeys("txtSL14day", 4))
        .Text("MakeSignalDesc", &Rec::MakeSignalDesc, 40, T, "txtMakeSigDesc")
        .Text("MakeSignalPath", &Rec::MakeSignalPath, 40, T, "txtMakeSig")
        .Int("MakeSignalFile", &Rec::MakeSignalFile, C, "chkMakeSig")
        .Int("TrendlineBuyFilterOn", &Rec::TrendlineBuyFilterOn, C, "chkStopLoss(16)")
        .Int("TrendlineBuySize", &Rec::TrendlineBuySize, N, "txtTLBuySize")
        .IntArray("TrendlineStopOn", &Rec::TrendlineStopOn, C,
                  {"chkStopLoss(17)", "chkStopLoss2(17)"})
        .Int("TrendlineSize", &Rec::TrendlineSize, N, "txtTLSize(0)")
        .IntArray("TrendlineStopDays", &Rec::TrendlineStopDays, N, ControlKeys("txtSL17day", 4))
        .Int("TrendlineSize2", &Rec::TrendlineSize2, N, "txtTLSize(1)")
        .Int("LogTrendlineOn", &Rec::LogTrendlineOn, C, "chkLogTL")
        .Int("GenFnuRequested", &Rec::GenFnuRequested, Z)
        .Int("GenResultIndex", &Rec::GenResultIndex, Z)
        .Int("GenDetailRequested", &Rec::GenDetailRequested, Z)
        .Int("CombineSys1On", &Rec::CombineSys1On, C, "chkSys1")
        .Text("Sys1Symbol", &Rec::Sys1Symbol, 5, T, "txtSys1Name")
        .Int("Sys1WeightPct", &Rec::Sys1WeightPct, N, "txtSys1Weight")
        .Int("CombineSys2On", &Rec::CombineSys2On, C, "chkSys2")
        .Text("Sys2Symbol", &Rec::Sys2Symbol, 5, T, "txtSys2Name")
        .Int("Sys2WeightPct", &Rec::Sys2WeightPct, N, "txtSys2Weight")
        .Int("RatExceptBat", &Rec::RatExceptBat, C, "chkRATS")
        .Int("BatAnchorOn", &Rec::BatAnchorOn, C, "chkBat")
        .Int("BatAnchorPeriod", &Rec::BatAnchorPeriod, N, "txtBatPeriod")
        .Int("BatAnchorStdDev", &Rec::BatAnchorStdDev, N, "txtBatstddev")
        .Int("BatAnchorMin", &Rec::BatAnchorMin, N, "txtBatmin")
        .Int("RatWithBat", &Rec::RatWithBat, C, "chkBRats");
    // Catches a row that is missing, doubled or of the wrong width, since each changes the total:
    // a path of 40 characters declared as 4 would leave it 36 bytes short. Mistakes that keep the
    // total pass unseen, such as two integers swapped or a row tied to the wrong member of the
    // same type.
    if (t.Layout().Size() != StrategyRecordSize)
        throw std::logic_error("strategy layout is " + std::to_string(t.Layout().Size()) +
                               " bytes");
    return t;
}

} // namespace

// The table is built on the first call, so it is ready even for code that runs during static
// initialisation. Threads arriving meanwhile wait for it. If BuildTable throws, the table counts
// as not built and the next call tries again.
const StrategyFieldTable& StrategyFields() {
    static const StrategyFieldTable table = BuildTable();
    return table;
}

} // namespace kv
