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
    v.BetaCorrPeriod = Val(frmTab.txtStratPeriod.Text());
    v.BetaWithCorrelation = frmTab.optMinBetaCorr[0].Value();
    v.SellEqualsBuy = frmTab.chkBuysel.Value() == 1;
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
