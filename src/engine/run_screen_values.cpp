#include "engine/run_screen_values.h"

#include "platform/runtime/number_text.h"
#include "ui/strategy_screen/form/frm_tab.h"

namespace kv {

RunScreenValues TakeRunScreenValues(const FrmTab& frmTab, const RunParameters& p) {
    RunScreenValues v;
    TakeBuyFilterSettings(frmTab, p, v.Filters);
    v.TopAdjustFactor = Val(frmTab.txtAdjustpct3.Text());
    v.AdjustTopPct = frmTab.chkAdjust.Value() == 1;
    v.Dravenhold = frmTab.chkUseDravenhold.Value() == 1;
    v.UseSignalFile = frmTab.chkUseSigFile.Value() == 1;
    v.MergeSystems = frmTab.chkSys1.Value() == 1 || frmTab.chkSys2.Value() == 1;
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
