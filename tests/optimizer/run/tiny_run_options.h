// The option screens of a tiny optimizer run over a small market, shared by the whole-run
// tests: RankRank alone, two generations of four.
#pragma once

#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/option_screens.h"

#include <filesystem>
#include <string>

namespace kv {

/// The option screens set for a tiny run: RankRank periods 10..30, in-sample days 60..220,
/// out-of-sample from day 220 to `outOfSampleEnd`, first population and population 4, two
/// generations.
inline void SetTinyRun(OptionScreens& screens, const std::filesystem::path& family,
                       const std::string& outOfSampleEnd) {
    FrmOpt& o1 = screens.frmOpt();
    o1.txtFamily.SetText(family.string());
    o1.txtMMKT.SetText("MMKT");
    o1.chkOptFamily.SetValue(0);
    o1.chkStrategy.ForEach([](int i, CheckBox& c) { c.SetValue(i == 0 ? 1 : 0); });
    o1.txtBuymin[0].SetText("10");
    o1.txtBuyMax[0].SetText("30");
    o1.txtSellMin[0].SetText("10");
    o1.txtSellMax[0].SetText("30");
    o1.chkBuySell.SetValue(1);
    o1.txtAlphaIndex.SetText("SP-CP");
    o1.txtbegdate2.SetText("60");
    o1.txtenddate2.SetText("220");
    o1.txtOSbegdate2.SetText("220");
    o1.txtOSenddate2.SetText(outOfSampleEnd);

    FrmOpt3& o3 = screens.frmOpt3();
    o3.optFirstPop[1].SetValue(true);
    o3.txtFirstPop[1].SetText("4");
    o3.OptPopSize[1].SetValue(true);
    o3.txtPopSize[1].SetText("4");
    o3.txtMaxGens.SetText("2");
    o3.optOptCrit[0].SetValue(true);
    o3.txtStratIndex.SetText("SP-CP");
    o3.chkSys1.SetValue(0);
    o3.chkSys2.SetValue(0);

    FrmOpt4& o4 = screens.frmOpt4();
    o4.OptBO[1].SetValue(true);  // BOOM "No"
    o4.optBat[1].SetValue(true); // BAT "No"
    o4.txttoppctmin.SetText("20");
    o4.txttoppctmax.SetText("50");
    o4.txtSignal.SetText("");
}

} // namespace kv
