// Copying the option screens into the settings record and back: every control lands at
// the offset the file table gives it, a fresh program stores the screens' defaults, and a
// record given back takes its defaults and runs the screens' handlers in the fixed order.
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/frm_opt5.h"
#include "optimizer/settings/settings_transfer.h"
#include "option_screens_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kv {
namespace {

using test::ScreensWorld;

// One control of the file table: offset, kind, screen and control (a group by its name).
struct TableControl {
    // Byte position in the encoded record. Fields are packed without alignment: the five-character
    // text at 762 puts the check box after it at the odd offset 767.
    int offset;
    // How the field is stored: TXT and a width for blank-padded text, CHK and I16 for a 16-bit
    // word, F32 for a four-byte Single, OPT2 and OPT3 for one word per button in a row, and CODE
    // for a button group kept as a single word.
    const char* kind;
    const char* form;
    // A member of a control array carries its index, as in txtBuymin(3). An option group is given
    // by its bare name, and the test appends the index of the button it wants.
    const char* key;
};

// Taken from the parameter file's field table, control by control.
const TableControl kControls[] = {
    {0, "TXT60", "frmOpt", "txtFamily"},
    {60, "TXT8", "frmOpt", "txtMMKT"},
    {68, "CHK", "frmOpt", "chkOptFamily"},
    {70, "I16", "frmOpt", "txtNumFunds"},
    {74, "I16", "frmOpt", "txtbegdate2"},
    {76, "I16", "frmOpt", "txtenddate2"},
    {78, "CHK", "frmOpt", "chkBuySell"},
    {80, "CHK", "frmOpt", "chkAllStrat"},
    {82, "CHK", "frmOpt", "chkStrategy(0)"},
    {84, "CHK", "frmOpt", "chkStrategy(1)"},
    {86, "CHK", "frmOpt", "chkStrategy(2)"},
    {88, "CHK", "frmOpt", "chkStrategy(3)"},
    {90, "CHK", "frmOpt", "chkStrategy(4)"},
    {92, "CHK", "frmOpt", "chkStrategy(5)"},
    {94, "CHK", "frmOpt", "chkStrategy(6)"},
    {96, "CHK", "frmOpt", "chkStrategy(7)"},
    {98, "CHK", "frmOpt", "chkStrategy(8)"},
    {100, "CHK", "frmOpt", "chkStrategy(9)"},
    {102, "CHK", "frmOpt", "chkStrategy(10)"},
    {104, "CHK", "frmOpt", "chkStrategy(11)"},
    {106, "CHK", "frmOpt", "chkStrategy(12)"},
    {108, "I16", "frmOpt", "txtBuymin(0)"},
    {110, "I16", "frmOpt", "txtBuymin(1)"},
    {112, "I16", "frmOpt", "txtBuymin(2)"},
    {114, "I16", "frmOpt", "txtBuymin(3)"},
    {116, "I16", "frmOpt", "txtBuymin(4)"},
    {118, "I16", "frmOpt", "txtBuymin(5)"},
    {120, "I16", "frmOpt", "txtBuymin(6)"},
    {122, "I16", "frmOpt", "txtBuymin(7)"},
    {124, "I16", "frmOpt", "txtBuymin(8)"},
    {126, "I16", "frmOpt", "txtBuymin(9)"},
    {128, "I16", "frmOpt", "txtBuymin(10)"},
    {130, "I16", "frmOpt", "txtBuymin(11)"},
    {132, "I16", "frmOpt", "txtBuymin(12)"},
    {134, "I16", "frmOpt", "txtBuyMax(0)"},
    {136, "I16", "frmOpt", "txtBuyMax(1)"},
    {138, "I16", "frmOpt", "txtBuyMax(2)"},
    {140, "I16", "frmOpt", "txtBuyMax(3)"},
    {142, "I16", "frmOpt", "txtBuyMax(4)"},
    {144, "I16", "frmOpt", "txtBuyMax(5)"},
    {146, "I16", "frmOpt", "txtBuyMax(6)"},
    {148, "I16", "frmOpt", "txtBuyMax(7)"},
    {150, "I16", "frmOpt", "txtBuyMax(8)"},
    {152, "I16", "frmOpt", "txtBuyMax(9)"},
    {154, "I16", "frmOpt", "txtBuyMax(10)"},
    {156, "I16", "frmOpt", "txtBuyMax(11)"},
    {158, "I16", "frmOpt", "txtBuyMax(12)"},
    {160, "I16", "frmOpt", "txtSellMin(0)"},
    {162, "I16", "frmOpt", "txtSellMin(1)"},
    {164, "I16", "frmOpt", "txtSellMin(2)"},
    {166, "I16", "frmOpt", "txtSellMin(3)"},
    {168, "I16", "frmOpt", "txtSellMin(4)"},
    {170, "I16", "frmOpt", "txtSellMin(5)"},
    {172, "I16", "frmOpt", "txtSellMin(6)"},
    {174, "I16", "frmOpt", "txtSellMin(7)"},
    {176, "I16", "frmOpt", "txtSellMin(8)"},
    {178, "I16", "frmOpt", "txtSellMin(9)"},
    {180, "I16", "frmOpt", "txtSellMin(10)"},
    {182, "I16", "frmOpt", "txtSellMin(11)"},
    {184, "I16", "frmOpt", "txtSellMin(12)"},
    {186, "I16", "frmOpt", "txtSellMax(0)"},
    {188, "I16", "frmOpt", "txtSellMax(1)"},
    {190, "I16", "frmOpt", "txtSellMax(2)"},
    {192, "I16", "frmOpt", "txtSellMax(3)"},
    {194, "I16", "frmOpt", "txtSellMax(4)"},
    {196, "I16", "frmOpt", "txtSellMax(5)"},
    {198, "I16", "frmOpt", "txtSellMax(6)"},
    {200, "I16", "frmOpt", "txtSellMax(7)"},
    {202, "I16", "frmOpt", "txtSellMax(8)"},
    {204, "I16", "frmOpt", "txtSellMax(9)"},
    {206, "I16", "frmOpt", "txtSellMax(10)"},
    {208, "I16", "frmOpt", "txtSellMax(11)"},
    {210, "I16", "frmOpt", "txtSellMax(12)"},
    {214, "CHK", "frmOpt", "chkSlope1L"},
    {216, "CHK", "frmOpt", "chkSlope2L"},
    {218, "CHK", "frmOpt", "chkSlope3L"},
    {220, "CHK", "frmOpt", "chkSlope4L"},
    {224, "CHK", "frmOpt", "chkSlope1N"},
    {226, "CHK", "frmOpt", "chkSlope2N"},
    {228, "CHK", "frmOpt", "chkSlope3N"},
    {230, "CHK", "frmOpt", "chkSlope4N"},
    {234, "CHK", "frmOpt", "chkSlope1Q"},
    {236, "CHK", "frmOpt", "chkSlope2Q"},
    {238, "CHK", "frmOpt", "chkSlope3Q"},
    {240, "CHK", "frmOpt", "chkSlope4Q"},
    {242, "I16", "frmOpt", "txtSMAMin"},
    {244, "I16", "frmOpt", "txtSMAMax"},
    {246, "I16", "frmOpt", "txtemamin"},
    {248, "I16", "frmOpt", "txtemamax"},
    {250, "CHK", "frmOpt4", "chkCorr"},
    {252, "F32", "frmOpt4", "txtMaxcorrmin"},
    {256, "F32", "frmOpt4", "txtMaxcorrmax"},
    {260, "I16", "frmOpt4", "txtpercorrmin"},
    {262, "I16", "frmOpt4", "txtpercorrmax"},
    {264, "OPT3", "frmOpt4", "optEXmmkt"},
    {270, "I16", "frmOpt4", "txtMMKTHoldmin"},
    {272, "I16", "frmOpt4", "txtMMKTholdMax"},
    {274, "CHK", "frmOpt4", "chkDraven"},
    {276, "CHK", "frmOpt4", "chkPOP"},
    {278, "F32", "frmOpt4", "txtpopmin"},
    {282, "F32", "frmOpt4", "txtpopmax"},
    {286, "CODE", "frmOpt4", "optAdjust"},
    {288, "TXT8", "frmOpt4", "txtAdjIndex"},
    {296, "F32", "frmOpt4", "txtAdjPctmin"},
    {300, "F32", "frmOpt4", "txtadjpctmax"},
    {304, "I16", "frmOpt4", "txtAdjEmamin"},
    {306, "I16", "frmOpt4", "txtadjemamax"},
    {308, "TXT8", "frmOpt4", "txtAdjIndex2"},
    {316, "F32", "frmOpt4", "txtAdjPctmin2"},
    {320, "F32", "frmOpt4", "txtAdjPctmax2"},
    {324, "I16", "frmOpt4", "txtAdjemamin2"},
    {326, "I16", "frmOpt4", "txtAdjemamax2"},
    {328, "TXT8", "frmOpt4", "txtAdjIndex3"},
    {336, "F32", "frmOpt4", "txtAdjPctmin3"},
    {340, "F32", "frmOpt4", "txtAdjPctMax3"},
    {344, "I16", "frmOpt4", "txtAdjemamin3"},
    {346, "I16", "frmOpt4", "txtAdjemamax3"},
    {348, "TXT60", "frmOpt4", "txtSignal"},
    {408, "I16", "frmOpt4", "txtRiskMin"},
    {410, "I16", "frmOpt4", "txtRiskMax"},
    {412, "I16", "frmOpt4", "txtMinhold"},
    {414, "F32", "frmOpt4", "txtShortLoss"},
    {418, "I16", "frmOpt4", "txtDelay"},
    {420, "I16", "frmOpt4", "txtUminholdmin"},
    {422, "I16", "frmOpt4", "txtUminholdmax"},
    {424, "I16", "frmOpt4", "TxtNumFundsMin"},
    {426, "I16", "frmOpt4", "txtNumFundsMax"},
    {428, "I16", "frmOpt4", "txttoppctmin"},
    {430, "I16", "frmOpt4", "txttoppctmax"},
    {432, "CHK", "frmOpt4", "chkToppct"},
    {434, "CHK", "frmOpt2", "chKLoss"},
    {436, "CHK", "frmOpt2", "chkParabolic"},
    {438, "CHK", "frmOpt2", "chkKasedev"},
    {440, "CHK", "frmOpt2", "chkDynamic"},
    {442, "CHK", "frmOpt2", "chkEMA"},
    {444, "CHK", "frmOpt5", "chkBuy"},
    {446, "CHK", "frmOpt2", "chkSell"},
    {448, "CHK", "frmOpt2", "chkAMA"},
    {450, "I16", "frmOpt2", "txtlossmin"},
    {452, "F32", "frmOpt2", "txtparastartmin"},
    {456, "F32", "frmOpt2", "txtparaaccmin"},
    {460, "I16", "frmOpt2", "txtkaseperiodmin"},
    {462, "I16", "frmOpt2", "txtkasestddevmin"},
    {464, "I16", "frmOpt2", "txtdynnommin"},
    {466, "I16", "frmOpt2", "txtdynperiodmin"},
    {468, "I16", "frmOpt2", "txtemamin"},
    {470, "I16", "frmOpt5", "txtbuyannmin"},
    {472, "I16", "frmOpt5", "txtbuydaysmin"},
    {474, "I16", "frmOpt2", "txtsellannmin"},
    {476, "I16", "frmOpt2", "txtselldaysmin"},
    {478, "I16", "frmOpt2", "txtAMAMin"},
    {480, "I16", "frmOpt2", "txtlossmax"},
    {482, "F32", "frmOpt2", "txtparastartmax"},
    {486, "F32", "frmOpt2", "txtparaaccmax"},
    {490, "I16", "frmOpt2", "txtkaseperiodmax"},
    {492, "I16", "frmOpt2", "txtKasestddevmax"},
    {494, "I16", "frmOpt2", "txtdynnommax"},
    {496, "I16", "frmOpt2", "txtdynperiodmax"},
    {498, "I16", "frmOpt2", "txtemamax"},
    {500, "I16", "frmOpt5", "txtbuyannmax"},
    {502, "I16", "frmOpt5", "txtbuydaysmax"},
    {504, "I16", "frmOpt2", "txtsellannmax"},
    {506, "I16", "frmOpt2", "txtselldaysmax"},
    {508, "I16", "frmOpt2", "txtAMAMax"},
    {510, "I16", "frmOpt2", "txtLossdaysmin"},
    {512, "I16", "frmOpt2", "txtParaDaysmin"},
    {514, "I16", "frmOpt2", "txtKaseDaysmin"},
    {516, "I16", "frmOpt2", "txtDynDaysmin"},
    {518, "I16", "frmOpt2", "txtEMADaysmin"},
    {520, "I16", "frmOpt2", "txtRSellDaysMin"},
    {522, "I16", "frmOpt2", "txtAMADaysMin"},
    {524, "I16", "frmOpt2", "txtLossDaysMax"},
    {526, "I16", "frmOpt2", "txtParaDaysmax"},
    {528, "I16", "frmOpt2", "txtKaseDaysMax"},
    {530, "I16", "frmOpt2", "txtDynDaysmax"},
    {532, "I16", "frmOpt2", "TxtEMADaysMax"},
    {534, "I16", "frmOpt2", "txtRSellDaysMax"},
    {536, "I16", "frmOpt2", "txtAMADaysMax"},
    {538, "CHK", "frmOpt2", "chkLoss2"},
    {540, "CHK", "frmOpt2", "chkParabolic2"},
    {542, "CHK", "frmOpt2", "chkKaseDev2"},
    {544, "CHK", "frmOpt2", "chkDynamic2"},
    {546, "CHK", "frmOpt2", "chkEMA2"},
    {548, "CHK", "frmOpt2", "chkSell2"},
    {550, "CHK", "frmOpt2", "chkAMA2"},
    {552, "I16", "frmOpt2", "txtLossmin2"},
    {554, "F32", "frmOpt2", "txtParastartmin2"},
    {558, "F32", "frmOpt2", "txtParaAccmin2"},
    {562, "I16", "frmOpt2", "txtKasePeriodMin2"},
    {564, "I16", "frmOpt2", "txtKaseStdDevMin2"},
    {566, "I16", "frmOpt2", "txtDynNomMin2"},
    {568, "I16", "frmOpt2", "txtDynPeriodMin2"},
    {570, "I16", "frmOpt2", "txtEMAMin2"},
    {572, "I16", "frmOpt2", "txtSellAnnMin2"},
    {574, "I16", "frmOpt2", "txtSellDaysMin2"},
    {576, "I16", "frmOpt2", "txtAMAMin2"},
    {578, "I16", "frmOpt2", "txtlossmax2"},
    {580, "F32", "frmOpt2", "txtParaStartMax2"},
    {584, "F32", "frmOpt2", "txtParaAccMax2"},
    {588, "I16", "frmOpt2", "txtKasePeriodMax2"},
    {590, "I16", "frmOpt2", "txtKaseStdDevMax2"},
    {592, "I16", "frmOpt2", "txtDynNomMax2"},
    {594, "I16", "frmOpt2", "txtDynPeriodMax2"},
    {596, "I16", "frmOpt2", "txtEMAMax2"},
    {598, "I16", "frmOpt2", "txtSellAnnMax2"},
    {600, "I16", "frmOpt2", "txtSellDaysMax2"},
    {602, "I16", "frmOpt2", "txtAMAMax2"},
    {604, "OPT3", "frmOpt3", "optOptCrit"},
    {610, "F32", "frmOpt3", "txtOptCrit(0)"},
    {614, "F32", "frmOpt3", "txtOptCrit(1)"},
    {618, "F32", "frmOpt3", "txtOptCrit(2)"},
    {622, "OPT2", "frmOpt3", "optFirstPop"},
    {626, "I16", "frmOpt3", "txtFirstPop(0)"},
    {628, "I16", "frmOpt3", "txtFirstPop(1)"},
    {630, "I16", "frmOpt3", "txtMutPct"},
    {632, "OPT2", "frmOpt3", "OptPopSize"},
    {636, "I16", "frmOpt3", "txtPopSize(0)"},
    {638, "I16", "frmOpt3", "txtPopSize(1)"},
    {640, "I16", "frmOpt3", "txtSelPct"},
    {642, "I16", "frmOpt3", "txtRobust"},
    {644, "CHK", "frmOpt3", "chkPenStop"},
    {646, "F32", "frmOpt3", "txtPenStop"},
    {650, "CHK", "frmOpt3", "chkMinSY"},
    {652, "I16", "frmOpt3", "txtMinSY"},
    {654, "CHK", "frmOpt3", "chkMaxRobust"},
    {656, "F32", "frmOpt3", "txtMaxRobust"},
    {660, "OPT2", "frmOpt3", "optRobtype"},
    {664, "CHK", "frmOpt3", "chkSaveStrat"},
    {666, "TXT60", "frmOpt3", "txtSaveStrat"},
    {736, "I16", "frmOpt3", "txtMaxGens"},
    {738, "OPT3", "frmOpt4", "OptBO"},
    {744, "I16", "frmOpt4", "txtBOperiodmin"},
    {746, "I16", "frmOpt4", "txtboperiodmax"},
    {748, "I16", "frmOpt4", "txtBOstddevmin"},
    {750, "I16", "frmOpt4", "txtbostddevmax"},
    {752, "I16", "frmOpt", "txtOSbegdate2"},
    {754, "I16", "frmOpt", "txtOSenddate2"},
    {758, "I16", "frmOpt4", "txtBOminmin"},
    {760, "I16", "frmOpt4", "txtBOminmax"},
    {762, "TXT5", "frmOpt", "txtAlphaIndex"},
    {767, "CHK", "frmOpt2", "chkRSI"},
    {769, "I16", "frmOpt2", "txtRSIPeriodMin"},
    {771, "I16", "frmOpt2", "txtRSITriggerMin"},
    {773, "I16", "frmOpt2", "txtRSIPeriodMax"},
    {775, "I16", "frmOpt2", "txtRSITriggerMax"},
    {777, "CHK", "frmOpt2", "chkRSI2"},
    {779, "I16", "frmOpt2", "txtRSIPeriodMin2"},
    {781, "I16", "frmOpt2", "txtRSITriggerMin2"},
    {783, "I16", "frmOpt2", "txtRSIPeriodMax2"},
    {785, "I16", "frmOpt2", "txtRSITriggerMax2"},
    {787, "I16", "frmOpt2", "txtRSIDaysMin"},
    {789, "I16", "frmOpt2", "txtRSIDaysMax"},
    {791, "CHK", "frmOpt5", "chkEMABuy"},
    {793, "I16", "frmOpt5", "txtEMABuyPeriodMin"},
    {795, "I16", "frmOpt5", "txtEMABuyPeriodMax"},
    {797, "CHK", "frmOpt5", "chkParaBuy"},
    {799, "F32", "frmOpt5", "txtParaBuyStartMin"},
    {803, "F32", "frmOpt5", "txtParaBuyAccMin"},
    {807, "F32", "frmOpt5", "txtParaBuyStartMax"},
    {811, "F32", "frmOpt5", "txtParaBuyAccMax"},
    {815, "CHK", "frmOpt5", "chkRSIBuy"},
    {817, "I16", "frmOpt5", "txtRSIBuyPeriodMin"},
    {819, "I16", "frmOpt5", "txtRSIBuyTriggerMin"},
    {821, "I16", "frmOpt5", "txtRSIBuyPeriodMax"},
    {823, "I16", "frmOpt5", "txtRSIBuyTriggerMax"},
    {825, "CHK", "frmOpt5", "chkCorrBuy"},
    {827, "I16", "frmOpt5", "txtCorrBuyPeriodMin"},
    {829, "F32", "frmOpt5", "txtCorrBuyMin"},
    {833, "I16", "frmOpt5", "txtCorrBuyPeriodMax"},
    {835, "F32", "frmOpt5", "txtCorrBuyMax"},
    {839, "CHK", "frmOpt5", "chkBetaBuy"},
    {841, "I16", "frmOpt5", "txtBetaBuyPeriodMin"},
    {843, "F32", "frmOpt5", "txtBetaBuyMin"},
    {847, "I16", "frmOpt5", "txtBetaBuyPeriodMax"},
    {849, "F32", "frmOpt5", "txtBetaBuyMax"},
    {853, "CHK", "frmOpt3", "chkMinBeta"},
    {855, "CHK", "frmOpt3", "chkMinCorr"},
    {857, "TXT5", "frmOpt3", "txtStratIndex"},
    {862, "F32", "frmOpt3", "txtMinBeta"},
    {866, "I16", "frmOpt3", "txtStratPeriod"},
    {868, "CHK", "frmOpt5", "chkCorrForce"},
    {870, "CHK", "frmOpt5", "chkBetaForce"},
    {872, "F32", "frmOpt3", "txtMinCorr"},
    {876, "OPT2", "frmOpt5", "optBetaBuyCorr"},
    {880, "OPT2", "frmOpt3", "optMinBetaCorr"},
    {884, "CHK", "frmOpt", "chkEMAForce"},
    {886, "OPT3", "frmOpt2", "OptAdj0"},
    {892, "OPT3", "frmOpt2", "optAdj1"},
    {898, "OPT3", "frmOpt5", "optAdj2"},
    {904, "OPT3", "frmOpt5", "optAdj3"},
    {910, "TXT5", "frmOpt2", "txtAdjIndex(0)"},
    {915, "TXT5", "frmOpt2", "txtAdjIndex(1)"},
    {920, "TXT5", "frmOpt5", "txtAdjIndex(0)"},
    {925, "TXT5", "frmOpt5", "txtAdjIndex(1)"},
    {930, "F32", "frmOpt2", "txtAdjFacMin(0)"},
    {934, "F32", "frmOpt2", "txtAdjFacMin(1)"},
    {938, "F32", "frmOpt5", "txtAdjFacMin(0)"},
    {942, "F32", "frmOpt5", "txtAdjFacMin(1)"},
    {946, "F32", "frmOpt2", "txtAdjFacMax(0)"},
    {950, "F32", "frmOpt2", "txtAdjFacMax(1)"},
    {954, "F32", "frmOpt5", "txtAdjFacMax(0)"},
    {958, "F32", "frmOpt5", "txtAdjFacMax(1)"},
    {962, "I16", "frmOpt2", "txtAdjDaysMin(0)"},
    {964, "I16", "frmOpt2", "txtAdjDaysMin(1)"},
    {966, "I16", "frmOpt5", "txtAdjDaysMin(0)"},
    {968, "I16", "frmOpt5", "txtAdjDaysMin(1)"},
    {970, "I16", "frmOpt2", "txtAdjDaysMax(0)"},
    {972, "I16", "frmOpt2", "txtAdjDaysMax(1)"},
    {974, "I16", "frmOpt5", "txtAdjDaysMax(0)"},
    {976, "I16", "frmOpt5", "txtAdjDaysMax(1)"},
    {978, "CHK", "frmOpt2", "chkEMACross"},
    {980, "I16", "frmOpt2", "txtShortEMACrossMin"},
    {982, "I16", "frmOpt2", "txtShortEMACrossMax"},
    {984, "I16", "frmOpt2", "txtLongEMACrossMin"},
    {986, "I16", "frmOpt2", "txtLongEMACrossMax"},
    {988, "CHK", "frmOpt2", "chkEMACross2"},
    {990, "I16", "frmOpt2", "txtShortEMACrossMin2"},
    {992, "I16", "frmOpt2", "txtShortEMACrossMax2"},
    {994, "I16", "frmOpt2", "txtLongEMACrossMin2"},
    {996, "I16", "frmOpt2", "txtLongEMACrossMax2"},
    {998, "I16", "frmOpt2", "txtEMACrossDaysMin"},
    {1000, "I16", "frmOpt2", "txtEMACrossDaysMax"},
    {1002, "CHK", "frmOpt5", "chkEMACrossBuy"},
    {1004, "I16", "frmOpt5", "txtShortEMACrossBuyMin"},
    {1006, "I16", "frmOpt5", "txtShortEMACrossBuyMax"},
    {1008, "I16", "frmOpt5", "txtLongEMACrossBuyMin"},
    {1010, "I16", "frmOpt5", "txtLongEMACrossBuyMax"},
    {1012, "CHK", "frmOpt5", "chkTLBuy"},
    {1014, "I16", "frmOpt5", "txtTLBuySizeMin"},
    {1016, "I16", "frmOpt5", "TxtTLBuySizeMax"},
    {1018, "CHK", "frmOpt2", "chkTL"},
    {1020, "I16", "frmOpt2", "txtTLSizeMin"},
    {1022, "I16", "frmOpt2", "txtTLSizeMax"},
    {1024, "I16", "frmOpt2", "txtTLDaysMin"},
    {1026, "I16", "frmOpt2", "txtTLDaysMax"},
    {1028, "CHK", "frmOpt2", "chkTL2"},
    {1030, "I16", "frmOpt2", "txtTLSizeMin2"},
    {1032, "I16", "frmOpt2", "txtTLSizeMax2"},
    {1034, "OPT3", "frmOpt4", "optLogTL"},
    {1040, "I16", "frmOpt2", "txtStopBegDay"},
    {1042, "CHK", "frmOpt3", "chkSys1"},
    {1044, "TXT5", "frmOpt3", "txtSys1Name"},
    {1049, "I16", "frmOpt3", "txtSys1Weight"},
    {1051, "CHK", "frmOpt3", "chkSys2"},
    {1053, "TXT5", "frmOpt3", "txtSys2Name"},
    {1058, "I16", "frmOpt3", "txtSys2Weight"},
    {1060, "OPT3", "frmOpt4", "optRATS"},
    {1066, "OPT3", "frmOpt4", "optBat"},
    {1072, "I16", "frmOpt4", "txtBatPeriodMin"},
    {1074, "I16", "frmOpt4", "txtBatPeriodMax"},
    {1076, "I16", "frmOpt4", "txtBatstddevmin"},
    {1078, "I16", "frmOpt4", "txtBatstddevmax"},
    {1080, "I16", "frmOpt4", "txtBatminmin"},
    {1082, "I16", "frmOpt4", "txtBatminMax"},
    {1084, "OPT3", "frmOpt4", "optBRATS"},
    {1090, "CHK", "frmOpt3", "chkrandomMate"},
    {1092, "CHK", "frmOpt3", "chkMinDiversity"},
    {1094, "I16", "frmOpt3", "txtMinDiversity"},
};

// Asking for a screen also creates and loads it if it is not open yet. A name that matches none of
// the first four gives the fifth screen, so a misspelt form shows up later as a missing control.
Form& FormOf(OptionScreens& s, const std::string& name) {
    if (name == "frmOpt") return s.frmOpt();
    if (name == "frmOpt2") return s.frmOpt2();
    if (name == "frmOpt3") return s.frmOpt3();
    if (name == "frmOpt4") return s.frmOpt4();
    return s.frmOpt5();
}

// Finds a control by its table key and returns it as the expected type. An absent control throws
// an error with its full name, and one of another type throws std::bad_cast, so a wrong table row
// cannot pass unnoticed.
template <class T> T& Get(OptionScreens& s, const char* form, const std::string& key) {
    Control* c = FormOf(s, form).Find(key);
    if (!c) throw std::runtime_error(std::string(form) + "." + key + " missing");
    return dynamic_cast<T&>(*c);
}

// Joins two bytes, low one first. The cast to the 16-bit type restores the sign: FF FF reads as
// -1, the value of a selected option button. Going byte by byte also works at odd offsets.
Integer WordAt(const Bytes& b, int offset) {
    return static_cast<Integer>(b[offset] | (b[offset + 1] << 8));
}

Single SingleAt(const Bytes& b, int offset) {
    Single v;
    // Copied and not read through a pointer cast, because Single fields can lie at offsets such as
    // 803 that are not aligned for the type.
    std::memcpy(&v, b.data() + offset, 4);
    return v;
}

std::string TextAt(const Bytes& b, int offset, int width) {
    // Trailing blanks are kept, since the padding is part of what the tests compare.
    return std::string(b.begin() + offset, b.begin() + offset + width);
}

int TextWidth(const std::string& kind) {
    // Drops the three letters and reads the rest, so TXT60 gives 60. Call it for text kinds only:
    // stoi throws when no number follows.
    return std::stoi(kind.substr(3));
}

// The four day index boxes. Look-back checks on other controls can move the begin days, so the
// test below writes these boxes after all the other numbers.
bool IsDayBox(const std::string& key) {
    return key == "txtbegdate2" || key == "txtenddate2" || key == "txtOSbegdate2" ||
           key == "txtOSenddate2";
}

std::string TextFor(int k, const std::string& key) {
    // The two system names are checked against the known symbols when their boxes are ticked, so
    // they must be ones the scripted service serves. The other texts carry the row number, which
    // exposes two fields that were swapped.
    if (key == "txtSys1Name") return "VFINX";
    if (key == "txtSys2Name") return "FMMKT";
    return "T" + std::to_string(k);
}

// Gives the controls recognisable values, stores the screens once, and then looks for each value
// at its table offset in the encoded bytes. Numbers and texts are derived from the row index k, so
// a value at the wrong offset also tells which control it came from.
TEST(StoreOptimizerParams, EveryControlLandsAtItsOffset) {
    ScreensWorld w;
    // Ticking boxes and writing numbers runs the screens' checks, which may show messages; the
    // default answer keeps them from waiting for a scripted one.
    w.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    OptionScreens& s = w.screens;
    const int n = static_cast<int>(std::size(kControls));
    // Texts first (a ticked "Save Strategies" then finds its path), then ticks and choices,
    // then numbers, the day boxes last so that no guard moves them afterwards.
    for (int k = 0; k < n; ++k) {
        const TableControl& c = kControls[k];
        // rfind with position 0 can match only at the start, so this is a plain starts-with test.
        if (std::string(c.kind).rfind("TXT", 0) == 0)
            Get<TextBox>(s, c.form, c.key).SetText(TextFor(k, c.key));
    }
    for (int k = 0; k < n; ++k) {
        const TableControl& c = kControls[k];
        const std::string kind = c.kind;
        if (kind == "CHK") Get<CheckBox>(s, c.form, c.key).SetValue(1);
        if (kind == "OPT3" || kind == "OPT2") {
            const int count = kind == "OPT3" ? 3 : 2;
            // The button varies with the row: k = 7 picks button 1 of three, k = 8 picks button 2.
            // A store that always wrote the same button would fail for some group.
            Get<OptionButton>(s, c.form, std::string(c.key) + "(" + std::to_string(k % count) + ")")
                .SetValue(true);
        }
        // Button 2 is chosen here, yet the word expected below is 1: the stored code is not the
        // button's index.
        if (kind == "CODE") Get<OptionButton>(s, c.form, "optAdjust(2)").SetValue(true);
    }
    for (int pass = 0; pass < 2; ++pass)
        for (int k = 0; k < n; ++k) {
            const TableControl& c = kControls[k];
            const std::string kind = c.kind;
            // Pass 0 takes the rows that are not day boxes, pass 1 the day boxes alone.
            if (IsDayBox(c.key) != (pass == 1)) continue;
            // Starting at 200 keeps the values clear of small numbers such as 0 and 1, and a
            // different number per row shows up exchanged fields.
            if (kind == "I16") Get<TextBox>(s, c.form, c.key).SetText(std::to_string(200 + k));
            // A quarter has an exact binary form, so the stored Single can later be compared for
            // equality without a tolerance.
            if (kind == "F32") Get<TextBox>(s, c.form, c.key).SetText(std::to_string(k) + ".25");
        }

    OptimizerSettings r;
    // The empty braces leave the run's counters at their defaults; this test looks at control
    // fields only.
    StoreOptimizerParams(r, s, {});
    const Bytes b = EncodeOptimizerSettings(r);
    for (int k = 0; k < n; ++k) {
        const TableControl& c = kControls[k];
        const std::string kind = c.kind;
        // Adds the control's name and offset to each failure in this pass, since the bare numbers
        // would not tell which of the many rows is wrong.
        SCOPED_TRACE(std::string(c.form) + "." + c.key + " at " + std::to_string(c.offset));
        if (kind == "CHK") {
            // A ticked box is stored as 1, whereas a selected option button is stored as -1. The
            // two conventions must not be mixed.
            EXPECT_EQ(WordAt(b, c.offset), 1);
        } else if (kind == "I16") {
            EXPECT_EQ(WordAt(b, c.offset), 200 + k);
        } else if (kind == "F32") {
            EXPECT_EQ(SingleAt(b, c.offset), Single(k + 0.25));
        } else if (kind == "CODE") {
            EXPECT_EQ(WordAt(b, c.offset), 1); // "Optimize"
        }
        if (kind == "OPT3" || kind == "OPT2") {
            const int count = kind == "OPT3" ? 3 : 2;
            // A group takes one word per button in index order. The chosen one holds -1 and the
            // others must be 0, so a leftover selection is caught as well.
            for (int i = 0; i < count; ++i)
                EXPECT_EQ(WordAt(b, c.offset + 2 * i), i == k % count ? -1 : 0) << i;
        }
        if (kind.rfind("TXT", 0) == 0) {
            const int width = TextWidth(kind);
            std::string expected = TextFor(k, c.key);
            // The expected text is filled with blanks to the field's width; a field filled with
            // zero bytes would not match.
            expected.resize(static_cast<std::size_t>(width), ' ');
            EXPECT_EQ(TextAt(b, c.offset, width), expected);
        }
    }
}

TEST(StoreOptimizerParams, FreshScreensStoreTheirDefaults) {
    // The calendar length matters: the end days checked below are the last day of this calendar,
    // 600.
    ScreensWorld w(600);
    OptimizerSettings r;
    // These are the counters of a run that has just begun: generation 1 in progress, no lists,
    // chromosome length 0.
    StoreOptimizerParams(r, w.screens, {"1", -1, -1, 0, 0, 0});
    const Bytes b = EncodeOptimizerSettings(r);
    EXPECT_EQ(b.size(), 1096u);
    // Every screen was opened to be read.
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(w.screens.IsLoaded(n)) << n;

    // An empty text box becomes a field full of blanks, not zero bytes.
    EXPECT_EQ(TextAt(b, 0, 60), std::string(60, ' '));
    EXPECT_EQ(TextAt(b, 60, 8), std::string(8, ' '));
    EXPECT_EQ(WordAt(b, 70), 15);
    EXPECT_EQ(WordAt(b, 74), 51);  // in-sample begin
    EXPECT_EQ(WordAt(b, 76), 600); // in-sample end: the last day
    // Thirteen strategy rows, each array packed as words: the switches start at 82 and take 26
    // bytes, so the buy minimums start at 108 and the buy maximums at 134.
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(WordAt(b, 82 + 2 * i), 0);
        EXPECT_EQ(WordAt(b, 108 + 2 * i), 10);
        EXPECT_EQ(WordAt(b, 134 + 2 * i), 95);
    }
    // Compared with a float literal because the field is a Single. The double 0.8 is a different
    // number and would not be equal.
    EXPECT_EQ(SingleAt(b, 252), 0.8f);
    EXPECT_EQ(WordAt(b, 260), 50);
    // A group in which no button is selected is a valid state and is stored as three zeros.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(WordAt(b, 264 + 2 * i), 0); // no exclusion chosen
    EXPECT_EQ(SingleAt(b, 278), 1.2f);
    // The code 0 stands for the middle button of optAdjust, not for button 0; the test of the
    // adjust codes further down shows the whole mapping.
    EXPECT_EQ(WordAt(b, 286), 0); // "No"
    EXPECT_EQ(TextAt(b, 288, 8), "SP-CP   ");
    EXPECT_EQ(SingleAt(b, 296), 0.25f);
    EXPECT_EQ(SingleAt(b, 300), 2.0f);
    EXPECT_EQ(WordAt(b, 306), 200);
    EXPECT_EQ(SingleAt(b, 414), 0.75f);
    EXPECT_EQ(SingleAt(b, 456), 0.0001f);
    EXPECT_EQ(WordAt(b, 508), 400);
    EXPECT_EQ(WordAt(b, 604), -1); // "Annual %"
    EXPECT_EQ(WordAt(b, 606), 0);
    // The second of these two words is the selected one, so the pair reads 0, -1.
    EXPECT_EQ(WordAt(b, 622), 0);
    EXPECT_EQ(WordAt(b, 624), -1); // "Population #"
    EXPECT_EQ(WordAt(b, 626), 4);
    EXPECT_EQ(WordAt(b, 628), 100);
    EXPECT_EQ(WordAt(b, 644), 1); // penalize stops
    EXPECT_EQ(SingleAt(b, 646), 0.99f);
    EXPECT_EQ(WordAt(b, 662), -1); // "Lowest"
    // The record counts completed generations, one less than the number in progress: 1 - 1 = 0.
    EXPECT_EQ(WordAt(b, 726), 0);  // generation 1 in progress: none done
    EXPECT_EQ(WordAt(b, 736), 20);
    EXPECT_EQ(WordAt(b, 742), -1); // BOOM "Optimize"
    EXPECT_EQ(WordAt(b, 752), 85); // out-of-sample begin
    EXPECT_EQ(WordAt(b, 754), 600);
    // With no out-of-sample lines the last index is 0 - 1 = -1.
    EXPECT_EQ(WordAt(b, 756), -1); // no out-of-sample line
    EXPECT_EQ(TextAt(b, 762, 5), "SP-CP");
    EXPECT_EQ(WordAt(b, 795), 150);
    EXPECT_EQ(WordAt(b, 876), -1); // "With Correlation"
    EXPECT_EQ(WordAt(b, 880), -1); // "w/Corr"
    // Four groups of three words, six bytes apart from 886 on. Adding 2 reaches the second button,
    // so g = 3 reads offset 906.
    for (int g = 0; g < 4; ++g) EXPECT_EQ(WordAt(b, 886 + 6 * g + 2), -1) << g; // "No"
    // Index names of five characters leave no room for padding here, unlike the eight-wide field
    // at 288.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(TextAt(b, 910 + 5 * i, 5), "SP-CP");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(WordAt(b, 1034 + 2 * i), 0); // no log trend line
    EXPECT_EQ(WordAt(b, 1040), 1);
    EXPECT_EQ(WordAt(b, 1049), 30);
    EXPECT_EQ(WordAt(b, 1070), -1); // BAT "Optimize"
    for (int i = 0; i < 3; ++i) EXPECT_EQ(WordAt(b, 1060 + 2 * i), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(WordAt(b, 1084 + 2 * i), 0);
    EXPECT_EQ(WordAt(b, 1094), 20);
}

// Shows how the run's counters enter the record. Generation 8 in progress gives 7 completed, and 7
// out-of-sample lines give last index 6; the other four values are taken over as they are.
TEST(StoreOptimizerParams, CountersComeFromTheRun) {
    ScreensWorld w;
    OptimizerSettings r;
    // Set before the store so that the test can tell fields left untouched from fields reset to
    // zero.
    r.Reserved = 77;
    r.SlopeLinear[0] = 5;
    StoreOptimizerParams(r, w.screens, {"8", 49, 9, 50, 120, 7});
    EXPECT_EQ(r.GenerationsDone, 7);
    EXPECT_EQ(r.ResultsLast, 49);
    EXPECT_EQ(r.BestLast, 9);
    EXPECT_EQ(r.ResultsCount, 50);
    EXPECT_EQ(r.SavedChromLen, 120);
    EXPECT_EQ(r.OsLast, 6);
    // No control holds these: they keep what the record held.
    EXPECT_EQ(r.Reserved, 77);
    EXPECT_EQ(r.SlopeLinear[0], 5);
}

TEST(StoreOptimizerParams, TextsAreCutAndNumbersRoundedHalfToEven) {
    ScreensWorld w;
    // 75 characters against a field of 60: the store keeps the first 60 and must not run over into
    // the risk field at 408.
    const std::string longPath = "/" + std::string(74, 'p');
    w.screens.frmOpt4().txtSignal.SetText(longPath);
    // The pair 95.5 and 94.5 tells the rounding rule apart from rounding halves up: the even
    // neighbours are 96 and 94, where rounding up would give 96 and 95.
    w.screens.frmOpt().txtBuyMax[0].SetText("95.5");
    w.screens.frmOpt().txtBuyMax[1].SetText("94.5");
    // Text is read as far as it forms a number, so 12abc counts as 12 and abc as 0. Nothing is
    // thrown for text that is not a number.
    w.screens.frmOpt().txtBuyMax[2].SetText("12abc");
    w.screens.frmOpt().txtBuyMax[3].SetText("abc");
    // Values outside the 16-bit range stop at its ends. Wrapping round would instead turn 99999
    // into an unrelated number.
    w.screens.frmOpt().txtBuyMax[4].SetText("99999");
    w.screens.frmOpt().txtBuyMax[5].SetText("-40000");
    OptimizerSettings r;
    StoreOptimizerParams(r, w.screens, {});
    const Bytes b = EncodeOptimizerSettings(r);
    EXPECT_EQ(TextAt(b, 348, 60), longPath.substr(0, 60));
    EXPECT_EQ(WordAt(b, 134), 96);
    EXPECT_EQ(WordAt(b, 136), 94);
    EXPECT_EQ(WordAt(b, 138), 12);
    EXPECT_EQ(WordAt(b, 140), 0);
    EXPECT_EQ(WordAt(b, 142), 32767);
    EXPECT_EQ(WordAt(b, 144), -32768);
}

// --- giving a record back ---------------------------------------------------------------

// The record a fresh program stores: the screens' defaults.
OptimizerSettings DefaultRecord() {
    // Uses a world of its own, so the caller's screens stay unopened and unchanged. Its calendar
    // has the default 600 days, hence end days of 600 in the record.
    ScreensWorld w;
    OptimizerSettings r;
    StoreOptimizerParams(r, w.screens, {"1", -1, -1, 0, 0, 0});
    return r;
}

TEST(GiveBackOptimizerParams, TextComesBackWithItsBlanks) {
    // The trip through bytes gives the texts the form they have when read from a file, each filled
    // with blanks to its field's width.
    OptimizerSettings r = DecodeOptimizerSettings(EncodeOptimizerSettings(DefaultRecord()));
    r.MoneyMarket = "FMMKT   ";
    ScreensWorld w;
    GiveBackOptimizerParams(r, w.screens);
    EXPECT_EQ(w.screens.frmOpt4().txtAdjIndex.Text(), "SP-CP   ");
    EXPECT_EQ(w.screens.frmOpt().txtMMKT.Text(), "FMMKT   ");
    // A field of blanks only must not give a path of sixty blanks, which would look like a file
    // name to code that tests for an empty box.
    EXPECT_EQ(w.screens.frmOpt().txtFamily.Text(), ""); // sixty blanks give an empty box
    // The Single nearest to 1.2 is shown in its short form, without the further digits that a
    // conversion to double would reveal, and whole numbers get no decimal point.
    EXPECT_EQ(w.screens.frmOpt4().txtpopmin.Text(), "1.2");
    EXPECT_EQ(w.screens.frmOpt4().txtadjpctmax.Text(), "2");
    EXPECT_EQ(w.screens.frmOpt4().txtAdjPctmin.Text(), "0.25");
}

// Fields that hold zero, a negative number or nothing take a replacement while the record is given
// back. The replacement is not always the value of a fresh screen, so do not derive one from the
// other.
TEST(GiveBackOptimizerParams, ZeroFieldsTakeTheirDefaults) {
    OptimizerSettings r = DefaultRecord();
    r.OsBeginDay = 0;
    r.OsEndDay = 0;
    r.MaxGens = 0;
    r.EmaBuyPeriodMax = 0;
    r.MinDiversity = 0;
    r.StratPeriod = 0;
    // Negative values count as absent too, here and for the second trend line size below.
    r.StopBegDay = -3;
    r.TlBuySizeMax = 0;
    r.TlSizeMax = 0;
    r.TlSizeMax2 = -1;
    r.Sys1Name.clear();
    r.Sys2Name.clear();
    r.Sys1Weight = 0;
    r.BetaBuyCorr = {0, 0};
    r.MinBetaCorr = {0, 0};
    r.ExcludeMmkt = {0, 0, 0};
    // A path whose first character is a control character is taken as no path at all, and the box
    // stays empty.
    r.SignalFilePath = std::string("\x01") + "junk";
    ScreensWorld w(600);
    GiveBackOptimizerParams(r, w.screens);
    FrmOpt& f = w.screens.frmOpt();
    // The begin day falls back to 85 and the end day to the calendar's last day. The date boxes
    // beside them must follow, so index and date still agree.
    EXPECT_EQ(f.txtOSbegdate2.Text(), "85");
    EXPECT_EQ(f.txtOSbegdate.Text(), DayIndexDateText(w.market, 85));
    EXPECT_EQ(f.txtOSenddate2.Text(), "600");
    EXPECT_EQ(f.txtOSenddate.Text(), DayIndexDateText(w.market, 600));
    // 99 here, although a fresh screen starts with 20.
    EXPECT_EQ(w.screens.frmOpt3().txtMaxGens.Text(), "99");
    // 100 here, although a fresh screen starts with 150.
    EXPECT_EQ(w.screens.frmOpt5().txtEMABuyPeriodMax.Text(), "100");
    EXPECT_EQ(w.screens.frmOpt3().txtMinDiversity.Text(), "20");
    EXPECT_EQ(w.screens.frmOpt3().txtStratPeriod.Text(), "50");
    EXPECT_EQ(w.screens.frmOpt2().txtStopBegDay.Text(), "1");
    EXPECT_EQ(w.screens.frmOpt5().TxtTLBuySizeMax.Text(), "10");
    EXPECT_EQ(w.screens.frmOpt2().txtTLSizeMax.Text(), "10");
    EXPECT_EQ(w.screens.frmOpt2().txtTLSizeMax2.Text(), "10");
    EXPECT_EQ(w.screens.frmOpt3().txtSys1Name.Text(), "SP-CP");
    EXPECT_EQ(w.screens.frmOpt3().txtSys2Name.Text(), "SP-CP");
    // A weight of zero is a legitimate value and stays, in contrast to the empty name next to it.
    // A fresh screen would show 30.
    EXPECT_EQ(w.screens.frmOpt3().txtSys1Weight.Text(), "0");
    // A two-button group with nothing stored falls back to its first button, so one of the two is
    // always chosen afterwards.
    EXPECT_TRUE(w.screens.frmOpt5().optBetaBuyCorr[0].Value());
    EXPECT_TRUE(w.screens.frmOpt3().optMinBetaCorr[0].Value());
    // The three-button exclusion group is treated differently: no selection is a valid choice
    // there and must not be replaced.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(w.screens.frmOpt4().optEXmmkt[i].Value()) << i;
    EXPECT_EQ(w.screens.frmOpt4().txtSignal.Text(), "");
}

// Valid day indexes run from 1 to the number of days. An in-sample day of 0 becomes 1, and 700 in
// a calendar of 600 days becomes 600. An out-of-sample day of 0 is not clamped to 1 but takes its
// default, as the test above shows.
TEST(GiveBackOptimizerParams, DayIndexesAreClampedAndShown) {
    OptimizerSettings r = DefaultRecord();
    r.InSampleBeginDay = 0;
    r.InSampleEndDay = 0;
    r.OsBeginDay = 700;
    ScreensWorld w(600);
    GiveBackOptimizerParams(r, w.screens);
    FrmOpt& f = w.screens.frmOpt();
    EXPECT_EQ(f.txtbegdate2.Text(), "1");
    EXPECT_EQ(f.txtenddate2.Text(), "1");
    // Day 1 is the first business day of the test calendar, Monday 5 January 1998, shown month
    // first.
    EXPECT_EQ(f.txtBegDate.Text(), "01/05/1998");
    EXPECT_EQ(f.txtOSbegdate2.Text(), "600");
    EXPECT_EQ(f.txtOSbegdate.Text(), DayIndexDateText(w.market, 600));
}

TEST(GiveBackOptimizerParams, AdjustCodeSelectsItsButton) {
    struct Case {
        Integer code;
        int button;
    };
    // Code 0 selects button 1 and code 1 selects button 2. Any other value, including the unknown
    // 7 and -1, ends at button 0, so the group is never left without a selection.
    for (Case c : {Case{0, 1}, Case{1, 2}, Case{2, 0}, Case{7, 0}, Case{-1, 0}}) {
        OptimizerSettings r = DefaultRecord();
        r.AdjustMode = c.code;
        ScreensWorld w;
        GiveBackOptimizerParams(r, w.screens);
        // Checks all three buttons, since selecting the right one is not enough if another stays
        // on.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(w.screens.frmOpt4().optAdjust[i].Value(), i == c.button)
                << "code " << c.code << " button " << i;
    }
}

// Ticking the box for all strategies runs a handler that changes the rows, and ticking a row
// changes its slope boxes. Each stored detail must therefore be written after the control that
// would overwrite it.
TEST(GiveBackOptimizerParams, StoredRowsWinOverTheAllStrategiesBox) {
    OptimizerSettings r = DefaultRecord();
    r.AllStrategies = 1;
    r.UseStrategy.fill(1);
    // The one row that contradicts the all-strategies box: it stays clear only if the rows are
    // written after that box.
    r.UseStrategy[4] = 0;
    r.UseStrategy[1] = 1;
    // Linear is on and the other two are off for row 1, a mix that the row's own click would not
    // leave behind.
    r.SlopeLinear[1] = 1;
    r.SlopeNonLinear[1] = 0;
    r.SlopeQuadratic[1] = 0;
    ScreensWorld w;
    w.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    GiveBackOptimizerParams(r, w.screens);
    FrmOpt& f = w.screens.frmOpt();
    EXPECT_EQ(f.chkAllStrat.Value(), 1);
    EXPECT_EQ(f.chkStrategy[4].Value(), 0);
    EXPECT_EQ(f.chkStrategy[5].Value(), 1);
    // The row's click ticked all three slope boxes; the stored ones win.
    EXPECT_EQ(f.chkSlope1L.Value(), 1);
    EXPECT_EQ(f.chkSlope1N.Value(), 0);
    EXPECT_EQ(f.chkSlope1Q.Value(), 0);
}

// Ticking the save box while its path is empty asks the person for a file. Writing the path first
// avoids a dialog in the middle of a load.
TEST(GiveBackOptimizerParams, StoredPathIsWrittenBeforeItsBoxIsTicked) {
    OptimizerSettings r = DefaultRecord();
    r.SaveStrat = 1;
    r.SaveStratFile = "/tmp/best.prn";
    ScreensWorld w;
    GiveBackOptimizerParams(r, w.screens); // no dialog is answered: none may be shown
    EXPECT_EQ(w.screens.frmOpt3().chkSaveStrat.Value(), 1);
    EXPECT_EQ(w.screens.frmOpt3().txtSaveStrat.Text(), "/tmp/best.prn");
    // Looks at the recorded calls as well as the values: a dialog that was shown and cancelled
    // might otherwise go unnoticed.
    EXPECT_TRUE(w.ui.CallsOf(UiCallKind::SaveFile).empty());
}

TEST(GiveBackOptimizerParams, GivesBackWhatWasStored) {
    // A program whose screens hold other values than their designs...
    ScreensWorld a(600);
    a.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    FrmOpt& f = a.screens.frmOpt();
    f.txtFamily.SetText("/data/ft/userdef/Growth.fam");
    f.txtMMKT.SetText("FMMKT");
    f.chkStrategy[2].SetValue(1);
    // Must follow the tick of strategy row 2, because that tick sets the row's slope boxes and
    // would undo this.
    f.chkSlope2N.SetValue(0);
    f.txtSellMax[7].SetText("120");
    // Written after the strategy tick, whose look-back check could otherwise move the begin day
    // away from the value meant here.
    f.txtbegdate2.SetText("300");
    f.txtOSbegdate2.SetText("310");
    a.screens.frmOpt2().chkDynamic.SetValue(1);
    a.screens.frmOpt2().txtparaaccmax.SetText(".0042");
    a.screens.frmOpt2().optAdj1[2].SetValue(true);
    a.screens.frmOpt3().optOptCrit[1].SetValue(true);
    a.screens.frmOpt3().txtOptCrit[1].SetText("0.5");
    a.screens.frmOpt3().txtSys2Name.SetText("VFINX");
    a.screens.frmOpt4().optAdjust[2].SetValue(true);
    a.screens.frmOpt4().chkToppct.SetValue(1);
    a.screens.frmOpt4().optLogTL[0].SetValue(true);
    a.screens.frmOpt5().txtAdjDaysMax[1].SetText("150");
    a.screens.frmOpt5().optBetaBuyCorr[1].SetValue(true);
    OptimizerSettings stored;
    StoreOptimizerParams(stored, a.screens, {"3", 4, 5, 6, 70, 2});
    // The first program's bytes are the reference. They also serve as the second program's input,
    // as if they had been read from a file.
    const Bytes first = EncodeOptimizerSettings(stored);

    // ...stores them, another program takes them back and stores the same bytes.
    ScreensWorld b(600);
    b.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    // The second world must have the same number of days as the first, since day indexes are
    // clamped to the calendar.
    GiveBackOptimizerParams(DecodeOptimizerSettings(first), b.screens);
    OptimizerSettings again;
    // The same counters are passed as in the first store, so any difference in the bytes can come
    // only from the screens.
    StoreOptimizerParams(again, b.screens, {"3", 4, 5, 6, 70, 2});
    EXPECT_EQ(EncodeOptimizerSettings(again), first);
    // A path comes back without the blanks that pad its field.
    EXPECT_EQ(b.screens.frmOpt().txtFamily.Text(), "/data/ft/userdef/Growth.fam");
    // Typed as .0042, stored as a Single and shown again with its leading zero. The text may
    // change its form while the stored bytes stay the same.
    EXPECT_EQ(b.screens.frmOpt2().txtparaaccmax.Text(), "0.0042");
}

// Giving a record back is not a silent copy: the controls' handlers run, may move other values and
// may show messages. The test fixes two such effects that a change in the writing order would
// alter.
TEST(GiveBackOptimizerParams, HandlersRunAsTheControlsAreWritten) {
    OptimizerSettings r = DefaultRecord();
    r.UseStrategy[0] = 1; // its row's look-back of 95 days moves the begin day to 96
    r.InSampleBeginDay = 51;
    r.UseSys1 = 1; // ticked with no name: the switch's check complains, then the default
    r.Sys1Name.clear();
    ScreensWorld w(600);
    w.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    GiveBackOptimizerParams(r, w.screens);
    // 95 days of look-back need 95 days before the first one used, so the stored 51 becomes 95 + 1
    // = 96, and the date box follows it.
    EXPECT_EQ(w.screens.frmOpt().txtbegdate2.Text(), "96");
    EXPECT_EQ(w.screens.frmOpt().txtBegDate.Text(), DayIndexDateText(w.market, 96));
    // Exactly one message shows the order: the switch is ticked while the name is still empty, and
    // the default name is filled in afterwards. The tick itself remains.
    EXPECT_EQ(w.ui.MessageTexts(), std::vector<std::string>{"System 1 Name is not valid"});
    EXPECT_EQ(w.screens.frmOpt3().txtSys1Name.Text(), "SP-CP");
    EXPECT_EQ(w.screens.frmOpt3().chkSys1.Value(), 1);
}

// An empty text means that no problem was found. The accepted words are 0, 1 and 2; the tests step
// just outside on both sides, with 3 and -1.
TEST(SettingsProblem, CheckBoxWordsMustBeClearTickedOrGrey) {
    OptimizerSettings r = DefaultRecord();
    EXPECT_EQ(SettingsProblem(r), "");
    r.UseTl2 = 2;
    EXPECT_EQ(SettingsProblem(r), "");
    r.UseTl2 = 3;
    EXPECT_EQ(SettingsProblem(r), "a check box holds 3");
    // Put back to a valid value first, so that the next message can only be about the other field.
    r.UseTl2 = 0;
    // -1 is how a selected option button is stored, but in a check box field it is refused.
    r.OptimizeFamily = -1;
    EXPECT_EQ(SettingsProblem(r), "a check box holds -1");
}

} // namespace
} // namespace kv
