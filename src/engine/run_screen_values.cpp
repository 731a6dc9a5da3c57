#include "engine/run_screen_values.h"

#include "engine/run_parameters.h"

#include "platform/runtime/number_text.h"
#include "ui/strategy_screen/form/frm_tab.h"

namespace kv {

void TakeBuyFilterSettings(const FrmTab& frmTab, const RunParameters& params,
                           BuyFilterSettings& s) {
    const auto ticked = [&](int slot) { return Ticked(frmTab.chkStopLoss[slot]); };
    const auto fromDayOne = [&](int slot) {
        return ticked(slot) && params.StopDays[static_cast<std::size_t>(slot)].FirstFrom == 1;
    };
    s.ParabolicStop = fromDayOne(1);
    s.DynamicStop = fromDayOne(3);
    s.EmaStop = fromDayOne(4);
    s.MinRorBuy = ticked(5);
    s.MinRorSell = fromDayOne(6);
    s.RsiStop = fromDayOne(8);
    s.EmaBuy = ticked(9);
    s.ParabolicBuy = ticked(10);
    s.RsiBuy = ticked(11);
    s.CorrelationBuy = ticked(12);
    s.BetaBuy = ticked(13);
    s.EmaCrossoverStop = fromDayOne(14);
    s.EmaCrossoverBuy = ticked(15);
    s.TrendlineBuy = ticked(16);
    s.TrendlineStop = fromDayOne(17);
    s.AnyActive = s.ParabolicStop || s.DynamicStop || s.EmaStop || s.MinRorBuy || s.MinRorSell ||
                  s.RsiStop || s.EmaBuy || s.ParabolicBuy || s.RsiBuy || s.CorrelationBuy ||
                  s.BetaBuy || s.EmaCrossoverStop || s.EmaCrossoverBuy || s.TrendlineBuy ||
                  s.TrendlineStop;
    s.DynFirstTicked = ticked(3);
    s.DynSecondTicked = Ticked(frmTab.chkStopLoss2[3]);
    s.AdjEmaStop = Ticked(frmTab.chkAdj[1]);
    s.AdjEmaBuy = Ticked(frmTab.chkAdj[2]);
    s.AdjBeta = Ticked(frmTab.chkAdj[3]);
    s.CorrelationLimit = Ticked(frmTab.chkCorr);
    s.DynPeriod[0] = frmTab.txtDynPeriod[0].Text();
    s.DynPeriod[1] = frmTab.txtDynPeriod[1].Text();
    s.RsiTrigger = frmTab.txtRSITrigger[0].Text();
    s.RsiBuyTrigger = frmTab.txtRSIBuyTrigger.Text();
    s.CorrBuy = frmTab.txtCorrBuy.Text();
    s.BetaBuyLimit = frmTab.txtBetaBuy.Text();
    s.BetaAdjFactor = frmTab.txtAdjFac[3].Text();
    s.TLBuySize = frmTab.txtTLBuySize.Text();
    s.TLStopSize = frmTab.txtTLSize[0].Text();
    s.CorrPeriod = frmTab.txtCorrPeriod.Text();
    s.MaxCorr = frmTab.txtMaxCorr.Text();
}

RunScreenValues TakeRunScreenValues(const FrmTab& frmTab, const RunParameters& p) {
    RunScreenValues v;
    TakeBuyFilterSettings(frmTab, p, v.Filters);
    v.TopAdjustFactor = Val(frmTab.txtAdjustpct3.Text());
    v.AdjustTopPct = frmTab.chkAdjust.Value() == 1;
    v.Dravenhold = frmTab.chkUseDravenhold.Value() == 1;
    v.UseSignalFile = frmTab.chkUseSigFile.Value() == 1;
    v.System1 = frmTab.chkSys1.Value() == 1;
    v.System2 = frmTab.chkSys2.Value() == 1;
    v.MergeSystems = v.System1 || v.System2;
    v.System1Weight = frmTab.txtSys1Weight.Text();
    v.System2Weight = frmTab.txtSys2Weight.Text();
    v.BetaCorrPeriod = frmTab.txtStratPeriod.Text();
    v.BetaWithCorrelation = frmTab.optMinBetaCorr[0].Value();
    v.SellEqualsBuy = frmTab.chkBuysel.Value() == 1;
    frmTab.chkStopLoss.ForEach([&](int i, const CheckBox& c) {
        v.StopFirst[static_cast<std::size_t>(i)] = c.Value() == 1;
    });
    frmTab.chkStopLoss2.ForEach([&](int i, const CheckBox& c) {
        v.StopSecond[static_cast<std::size_t>(i)] = c.Value() == 1;
    });
    frmTab.chkAdj.ForEach(
        [&](int k, const CheckBox& c) { v.Adjust[static_cast<std::size_t>(k)] = c.Value() == 1; });
    v.TrailingAdjustFactor = frmTab.txtAdjFac[0].Text();
    for (int r = 0; r <= 1; ++r) {
        const auto i = static_cast<std::size_t>(r);
        v.RsiTrigger[i] = frmTab.txtRSITrigger[r].Text();
        v.TrendlineStopSize[i] = frmTab.txtTLSize[r].Text();
        v.BossValue[i] = frmTab.txtAmaPeriod[r].Text();
    }
    v.Boom = frmTab.chkBO.Value() == 1;
    v.MakeSignalFile = frmTab.chkMakeSig.Value() == 1;
    return v;
}

void TakeRankingOptions(const FrmTab& frmTab, RankingOptions& o) {
    o.chkTrend = static_cast<Integer>(frmTab.chkTrend.Value());
    o.txtTrend = frmTab.txtTrend.Text();
    o.txtBOmin = frmTab.txtBOmin.Text();
    o.txtBatmin = frmTab.txtBatmin.Text();
    o.chkBO = static_cast<Integer>(frmTab.chkBO.Value());
    o.chkBat = static_cast<Integer>(frmTab.chkBat.Value());
    o.chkRATS = static_cast<Integer>(frmTab.chkRATS.Value());
    o.chkBRats = static_cast<Integer>(frmTab.chkBRats.Value());
    o.txtAdjustPct = frmTab.txtAdjustPct.Text();
    o.txtAdjustPct2 = frmTab.txtAdjustPct2.Text();
    o.txtSMAPeriod = frmTab.txtSMAPeriod.Text();
}

} // namespace kv
