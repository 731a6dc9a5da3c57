#include "ui/strategy_screen/run_values/run_set_up_screen.h"

#include "forms/frm_tab/frm_tab.h"

namespace kv {

namespace {

bool On(const CheckBox& box) {
    return box.Value() == 1;
}

Integer SlopeType(const ControlArray<OptionButton>& opt) {
    if (opt[0].Value()) return 0;
    if (opt[1].Value()) return 1;
    return 2;
}

// Copies each box's text into the matching number.
template <class Boxes, std::size_t N>
void CopyTexts(const Boxes& boxes, std::array<StrictNumberBox, N>& numbers) {
    for (std::size_t i = 0; i < N; ++i) numbers[i] = boxes[static_cast<int>(i)].Text();
}

FundSelection TakeFunds(const FrmTab& t) {
    FundSelection f;
    f.Families = t.optSelect[0].Value();
    f.Names = t.lstNames.SelectedLines();
    f.MoneyMarket = t.lstIndex.SelectedLines();
    return f;
}

SignalChoices TakeSignalChoices(const FrmTab& t) {
    SignalChoices c;
    c.UseSignalFile = On(t.chkUseSigFile);
    c.SignalFile = t.txtSigfile.Text();
    c.UseTradeSignalFile = On(t.chkUseTradeSig);
    c.TradeSignalFile = t.txtUseTradesig.Text();
    if (t.optTradingDays[0].Value())
        c.Days = TradingDays::Daily;
    else if (t.optTradingDays[1].Value())
        c.Days = TradingDays::Weekly;
    else if (t.optTradingDays[2].Value())
        c.Days = TradingDays::UserDefined;
    c.StartDayText = t.txtDayone2.Text();
    c.TradingDaysText = t.txtTradingDays.Text();
    return c;
}

RunOutputChoices TakeRunOutputChoices(const FrmTab& t) {
    RunOutputChoices c;
    c.MakeSignalFile = On(t.chkMakeSig);
    c.SignalFile = t.txtMakeSig.Text();
    c.SignalDescription = t.txtMakeSigDesc.Text();
    c.FnuFile = t.txtFnufile.Text();
    c.FnuSymbol = t.txtFnuSymbol.Text();
    c.FnuTitle = t.txtFnutitle.Text();
    c.DetailFile = t.txtPrintdetail.Text();
    c.SummaryFile = t.txtSummaryFile.Text();
    c.BetaCorrIndex = t.txtStratIndex.Text();
    c.AlphaIndex = t.txtAlphaIndex.Text();
    c.SellEqualsBuy = On(t.chkBuysel);
    c.System1 = On(t.chkSys1);
    c.System2 = On(t.chkSys2);
    c.System1Symbol = t.txtSys1Name.Text();
    c.System2Symbol = t.txtSys2Name.Text();
    return c;
}

ParameterBoxes TakeParameterBoxes(const FrmTab& t) {
    ParameterBoxes b;
    for (int slot = 0; slot < StopSlotCount; ++slot) {
        const ControlArray<TextBox>* boxes = DayBoundBoxes(t, slot);
        if (!boxes) continue;
        auto& days = b.StopDays[static_cast<std::size_t>(slot)];
        for (int k = 0; k < 4; ++k) days[static_cast<std::size_t>(k)] = (*boxes)[k].Text();
    }
    b.RorBuyAnnPct = t.txtBuyAnn[0].Text();
    b.RorBuyDays = t.txtBuyDays[0].Text();
    b.BuySlopeType = SlopeType(t.optBuySlope);
    b.SellSlopeType = SlopeType(t.optSellSlope);
    b.StrategyIndex = static_cast<Integer>(t.cboStrategy.ListIndex());
    b.MakeDetailFile = static_cast<Integer>(t.chkPrintDetail.Value());
    b.MakeFnu = static_cast<Integer>(t.chkMakeFNU.Value());
    b.BalanceFunds = static_cast<Integer>(t.chkBalanceFunds.Value());
    b.SellEqualsBuy = static_cast<Integer>(t.chkBuysel.Value());
    b.BuyPeriodMax = t.txtBuyMax.Text();
    b.BuyPeriodMin = t.txtBuymin.Text();
    b.BuyPeriodStep = t.txtBuyDelta.Text();
    b.TrailingLossPct = t.txtcutlosspcent[0].Text();
    b.TrailingLossPct2 = t.txtcutlosspcent[1].Text();
    b.DynamicNominalPct = t.txtDynamic[0].Text();
    b.DynamicNominalPct2 = t.txtDynamic[1].Text();
    b.EndDay = t.TxtDayend2.Text();
    b.StartDay = t.txtDayone2.Text();
    b.DelayDays = t.txtDelay.Text();
    b.NumHoldingSlots = t.txtMany.Text();
    b.StrfMinHoldDays = t.txtMinhold.Text();
    b.UserMinHold = t.txtUMinHold.Text();
    b.MoneyMarketMinHold = t.txtMmktminhold.Text();
    b.SellPeriodMax = t.txtSelmax.Text();
    b.SellPeriodMin = t.txtSelmin.Text();
    b.SellPeriodStep = t.txtSelDelta.Text();
    b.StrfLossPct = t.txtShortsaleloss.Text();
    b.TopHoldPct = t.txtTopholdpcent.Text();
    b.MinTS1 = t.txtMinTS1.Text();
    b.MaxTS1 = t.txtMaxTS1.Text();
    b.DeltaTS1 = t.txtDeltaTS1.Text();
    b.MinTS2 = t.txtMinTS2.Text();
    b.MaxTS2 = t.txtMaxTS2.Text();
    b.DeltaTS2 = t.txtDeltaTS2.Text();
    b.ExcludeMoneyMarket = static_cast<Integer>(t.chkExclude.Value());
    b.MarketRisk = t.txtMarketRisk.Text();
    b.AdjustOn = static_cast<Integer>(t.chkAdjust.Value());
    b.RorSellAnnPct = t.txtSellAnn[0].Text();
    b.RorSellDays = t.txtSellDays[0].Text();
    b.RorSellAnnPct2 = t.txtSellAnn[1].Text();
    b.RorSellDays2 = t.txtSellDays[1].Text();
    return b;
}

IndicatorBoxes TakeIndicatorBoxes(const FrmTab& t) {
    IndicatorBoxes b;
    b.BetaBuyWithCorrelation = t.optBetaBuyCorr[0].Value();
    b.Bat = On(t.chkBat);
    b.CorrelationLimit = On(t.chkCorr);
    CopyTexts(t.txtPBstart, b.PBstart);
    CopyTexts(t.txtPBMax, b.PBMax);
    CopyTexts(t.txtPBacc, b.PBacc);
    CopyTexts(t.txtStdDev, b.StdDev);
    CopyTexts(t.txtDevperiod, b.DevPeriod);
    CopyTexts(t.txtDynPeriod, b.DynPeriod);
    CopyTexts(t.txtAvgPeriod, b.AvgPeriod);
    CopyTexts(t.txtAdjFac, b.AdjFac);
    CopyTexts(t.txtAdjDays, b.AdjDays);
    for (int k = 0; k < 4; ++k) b.AdjIndex[static_cast<std::size_t>(k)] = t.txtAdjIndex[k].Text();
    CopyTexts(t.txtRSIPeriod, b.RSIPeriod);
    b.EMABuyPeriod = t.txtEMABuyPeriod.Text();
    b.ParaBuyStart = t.txtParaBuyStart.Text();
    b.ParaBuyMax = t.txtParaBuyMax.Text();
    b.ParaBuyAcc = t.txtParaBuyAcc.Text();
    b.RSIBuyPeriod = t.txtRSIBuyPeriod.Text();
    b.CorrBuyPeriod = t.txtCorrBuyPeriod.Text();
    b.BetaBuyPeriod = t.txtBetaBuyPeriod.Text();
    CopyTexts(t.txtShortPeriod, b.ShortPeriod);
    CopyTexts(t.txtLongPeriod, b.LongPeriod);
    b.CorrPeriod = t.txtCorrPeriod.Text();
    b.RorBuyDays = t.txtBuyDays[0].Text();
    CopyTexts(t.txtSellDays, b.RorSellDays);
    b.BOperiod = t.txtBOperiod.Text();
    b.BOstddev = t.txtBOstddev.Text();
    b.BatPeriod = t.txtBatPeriod.Text();
    b.Batstddev = t.txtBatstddev.Text();
    b.AdjustIndex = {t.txtAdjustIndex.Text(), t.txtAdjustIndex2.Text(), t.txtAdjustIndex3.Text()};
    b.AdjustDays[0] = t.txtAdjustDays.Text();
    b.AdjustDays[1] = t.txtAdjustdays2.Text();
    b.AdjustDays[2] = t.txtAdjustdays3.Text();
    b.SMAPeriod = t.txtSMAPeriod.Text();
    return b;
}

RankingOptions TakeRankingOptions(const FrmTab& t) {
    RankingOptions o;
    o.chkTrend = static_cast<Integer>(t.chkTrend.Value());
    o.txtTrend = t.txtTrend.Text();
    o.txtBOmin = t.txtBOmin.Text();
    o.txtBatmin = t.txtBatmin.Text();
    o.chkBO = static_cast<Integer>(t.chkBO.Value());
    o.chkBat = static_cast<Integer>(t.chkBat.Value());
    o.chkRATS = static_cast<Integer>(t.chkRATS.Value());
    o.chkBRats = static_cast<Integer>(t.chkBRats.Value());
    o.txtAdjustPct = t.txtAdjustPct.Text();
    o.txtAdjustPct2 = t.txtAdjustPct2.Text();
    o.txtSMAPeriod = t.txtSMAPeriod.Text();
    return o;
}

// The buy filters' texts and the ticks the test cases read; which stops act from day 1 is
// settled by the run from its stops' day windows.
RunScreenValues TakeTestCaseValues(const FrmTab& t) {
    RunScreenValues v;
    BuyFilterSettings& s = v.Filters;
    s.CorrelationLimit = On(t.chkCorr);
    s.DynPeriod[0] = t.txtDynPeriod[0].Text();
    s.DynPeriod[1] = t.txtDynPeriod[1].Text();
    s.RsiTrigger = t.txtRSITrigger[0].Text();
    s.RsiBuyTrigger = t.txtRSIBuyTrigger.Text();
    s.CorrBuy = t.txtCorrBuy.Text();
    s.BetaBuyLimit = t.txtBetaBuy.Text();
    s.BetaAdjFactor = t.txtAdjFac[3].Text();
    s.TLBuySize = t.txtTLBuySize.Text();
    s.TLStopSize = t.txtTLSize[0].Text();
    s.CorrPeriod = t.txtCorrPeriod.Text();
    s.MaxCorr = t.txtMaxCorr.Text();
    v.TopAdjustBox = t.txtAdjustpct3.Text();
    v.AdjustTopPct = On(t.chkAdjust);
    v.Dravenhold = On(t.chkUseDravenhold);
    v.UseSignalFile = On(t.chkUseSigFile);
    v.System1 = On(t.chkSys1);
    v.System2 = On(t.chkSys2);
    v.MergeSystems = v.System1 || v.System2;
    v.System1Weight = t.txtSys1Weight.Text();
    v.System2Weight = t.txtSys2Weight.Text();
    v.BetaCorrPeriod = t.txtStratPeriod.Text();
    v.BetaWithCorrelation = t.optMinBetaCorr[0].Value();
    v.SellEqualsBuy = On(t.chkBuysel);
    t.chkStopLoss.ForEach(
        [&](int i, const CheckBox& c) { v.StopFirst[static_cast<std::size_t>(i)] = On(c); });
    t.chkStopLoss2.ForEach(
        [&](int i, const CheckBox& c) { v.StopSecond[static_cast<std::size_t>(i)] = On(c); });
    t.chkAdj.ForEach(
        [&](int k, const CheckBox& c) { v.Adjust[static_cast<std::size_t>(k)] = On(c); });
    v.TrailingAdjustFactor = t.txtAdjFac[0].Text();
    for (int r = 0; r <= 1; ++r) {
        const auto i = static_cast<std::size_t>(r);
        v.RsiTrigger[i] = t.txtRSITrigger[r].Text();
        v.TrendlineStopSize[i] = t.txtTLSize[r].Text();
        v.BossValue[i] = t.txtAmaPeriod[r].Text();
    }
    v.Boom = On(t.chkBO);
    v.MakeSignalFile = On(t.chkMakeSig);
    return v;
}

TrendlineRuleBox TakeTrendlineRule(const CheckBox& box, const TextBox& size) {
    TrendlineRuleBox r;
    r.Checked = On(box);
    r.Size = size.Text();
    return r;
}

} // namespace

RunSetUpValues TakeRunSetUpValues(const FrmTab& t) {
    RunSetUpValues v;
    v.Funds = TakeFunds(t);
    v.LogTrendline = On(t.chkLogTL);
    v.TrendlineBuy = TakeTrendlineRule(t.chkStopLoss[16], t.txtTLBuySize);
    v.TrendlineStop = TakeTrendlineRule(t.chkStopLoss[17], t.txtTLSize[0]);
    v.TrendlineStop2 = TakeTrendlineRule(t.chkStopLoss2[17], t.txtTLSize[1]);
    v.ShortTrading = On(t.chkShorttrading);
    v.Signals = TakeSignalChoices(t);
    v.Output = TakeRunOutputChoices(t);
    v.Parameters = TakeParameterBoxes(t);
    v.Indicators = TakeIndicatorBoxes(t);
    v.Ranking = TakeRankingOptions(t);
    v.TestCases = TakeTestCaseValues(t);
    return v;
}

} // namespace kv
