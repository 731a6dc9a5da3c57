// The values an optimizer run works with: the five option screens as the run's check took
// them, each box's text converted once there. Decoding, the robustness moves, fitness and
// breeding read these and never a control, so a person's typing cannot reach a run that has
// not taken it. A box whose text does not read as a number keeps the error it gave, raised
// only where the run reads that number.
#pragma once

#include "platform/runtime/runtime_error.h"

#include <array>
#include <memory>
#include <string>

namespace kv {

class TextBox;
class CheckBox;
class OptionButton;
template <class T> class ControlArray;
class FrmOpt;
class FrmOpt2;
class FrmOpt3;
class FrmOpt4;
class FrmOpt5;
class OptionScreens;

/// A box as taken: its text, and that text read as the run reads numbers.
struct TakenBox {
    TakenBox() = default;
    /// Takes `box` as it stands.
    TakenBox(const TextBox& box); // NOLINT: a box stands for its value wherever one is read
    /// Takes a text that no box holds.
    TakenBox(const std::string& text); // NOLINT: a text stands for its value too
    TakenBox(const char* text) : TakenBox(std::string(text)) {} // NOLINT: as above

    std::string name;      ///< "frmOpt2.txtlossmin": how an error names the box
    std::string text;      ///< the text, for the boxes that hold symbols, paths and days
    double number = 0;     ///< the text read strictly (StrictNumber)
    int error = 0;         ///< the error the strict reading raised; 0 when it read
    std::string errorText; ///< that error's description
    double leading = 0;    ///< the text's leading number, 0 when none (Val)
    int leadingError = 0;  ///< the error Val raised (an exponent past a double); 0 when none
    double lenient = 0;    ///< the leading number, a huge one held to the largest double

    const std::string& Text() const { return text; }
    /// The strict number; raises the error the text gave when it did not read.
    double Number() const {
        if (error != 0) throw RuntimeError(error, errorText);
        return number;
    }
    /// The leading number, as Val reads it (and raising what Val raises).
    double Leading() const {
        if (leadingError != 0) throw RuntimeError(leadingError);
        return leading;
    }
    /// The leading number as the screens' own rules read it: never an error.
    double Lenient() const { return lenient; }
    bool operator==(const TakenBox&) const = default;
};

/// A check box as taken: 0 unticked, 1 ticked, 2 greyed.
struct TakenSwitch {
    TakenSwitch() = default;
    TakenSwitch(const CheckBox& box); // NOLINT: as TakenBox
    int value = 0;
    int Value() const { return value; }
    bool operator==(const TakenSwitch&) const = default;
};

/// An option button as taken.
struct TakenChoice {
    TakenChoice() = default;
    TakenChoice(const OptionButton& button); // NOLINT: as TakenBox
    bool value = false;
    bool Value() const { return value; }
    bool operator==(const TakenChoice&) const = default;
};

/// True when the switch is ticked.
inline bool Ticked(const TakenSwitch& s) {
    return s.Value() == 1;
}

/// A control array as taken, indexed from 0 as the screens' arrays are.
template <class T, int N> struct TakenRow {
    std::array<T, N> items{};
    const T& operator[](int i) const {
        if (i < 0 || i >= N)
            throw RuntimeError(340,
                               "Control array element '" + std::to_string(i) + "' doesn't exist");
        return items[std::size_t(i)];
    }
    static constexpr int LBound() { return 0; }
    static constexpr int UBound() { return N - 1; }
    bool operator==(const TakenRow&) const = default;
};

/// A three-way choice ("Yes", "No", "Optimize") as taken.
using TakenThreeWay = TakenRow<TakenChoice, 3>;

// clang-format off
#define KV_FRMOPT_VALUES(ONE, ROW) \
    ONE(TakenBox, txtFamily) \
    ONE(TakenBox, txtMMKT) \
    ONE(TakenSwitch, chkOptFamily) \
    ONE(TakenBox, txtNumFunds) \
    ONE(TakenBox, txtBegDate) \
    ONE(TakenBox, txtbegdate2) \
    ONE(TakenBox, txtEndDate) \
    ONE(TakenBox, txtenddate2) \
    ONE(TakenBox, txtOSbegdate) \
    ONE(TakenBox, txtOSbegdate2) \
    ONE(TakenBox, txtOSenddate) \
    ONE(TakenBox, txtOSenddate2) \
    ONE(TakenSwitch, chkAllStrat) \
    ONE(TakenSwitch, chkBuySell) \
    ROW(TakenSwitch, chkStrategy, 13) \
    ROW(TakenBox, txtBuymin, 13) \
    ROW(TakenBox, txtBuyMax, 13) \
    ROW(TakenBox, txtSellMin, 13) \
    ROW(TakenBox, txtSellMax, 13) \
    ONE(TakenSwitch, chkSlope1L) \
    ONE(TakenSwitch, chkSlope1N) \
    ONE(TakenSwitch, chkSlope1Q) \
    ONE(TakenSwitch, chkSlope2L) \
    ONE(TakenSwitch, chkSlope2N) \
    ONE(TakenSwitch, chkSlope2Q) \
    ONE(TakenSwitch, chkSlope3L) \
    ONE(TakenSwitch, chkSlope3N) \
    ONE(TakenSwitch, chkSlope3Q) \
    ONE(TakenSwitch, chkSlope4L) \
    ONE(TakenSwitch, chkSlope4N) \
    ONE(TakenSwitch, chkSlope4Q) \
    ONE(TakenSwitch, chkEMAForce) \
    ONE(TakenBox, txtSMAMin) \
    ONE(TakenBox, txtSMAMax) \
    ONE(TakenBox, txtemamin) \
    ONE(TakenBox, txtemamax) \
    ONE(TakenBox, txtAlphaIndex)
// clang-format on

// clang-format off
#define KV_FRMOPT2_VALUES(ONE, ROW) \
    ONE(TakenSwitch, chKLoss) \
    ONE(TakenBox, txtlossmin) \
    ONE(TakenBox, txtlossmax) \
    ONE(TakenBox, txtLossdaysmin) \
    ONE(TakenBox, txtLossDaysMax) \
    ONE(TakenSwitch, chkLoss2) \
    ONE(TakenBox, txtLossmin2) \
    ONE(TakenBox, txtlossmax2) \
    ONE(TakenSwitch, chkParabolic) \
    ONE(TakenBox, txtparastartmin) \
    ONE(TakenBox, txtparastartmax) \
    ONE(TakenBox, txtparaaccmin) \
    ONE(TakenBox, txtparaaccmax) \
    ONE(TakenBox, txtparamaxmin) \
    ONE(TakenBox, txtparamaxmax) \
    ONE(TakenBox, txtParaDaysmin) \
    ONE(TakenBox, txtParaDaysmax) \
    ONE(TakenSwitch, chkParabolic2) \
    ONE(TakenBox, txtParastartmin2) \
    ONE(TakenBox, txtParaStartMax2) \
    ONE(TakenBox, txtParaAccmin2) \
    ONE(TakenBox, txtParaAccMax2) \
    ONE(TakenBox, txtParaMaxMin2) \
    ONE(TakenBox, txtParaMaxMax2) \
    ONE(TakenSwitch, chkKasedev) \
    ONE(TakenBox, txtkaseperiodmin) \
    ONE(TakenBox, txtkaseperiodmax) \
    ONE(TakenBox, txtkasestddevmin) \
    ONE(TakenBox, txtKasestddevmax) \
    ONE(TakenBox, txtKaseDaysmin) \
    ONE(TakenBox, txtKaseDaysMax) \
    ONE(TakenSwitch, chkKaseDev2) \
    ONE(TakenBox, txtKasePeriodMin2) \
    ONE(TakenBox, txtKasePeriodMax2) \
    ONE(TakenBox, txtKaseStdDevMin2) \
    ONE(TakenBox, txtKaseStdDevMax2) \
    ONE(TakenSwitch, chkDynamic) \
    ONE(TakenBox, txtdynnommin) \
    ONE(TakenBox, txtdynnommax) \
    ONE(TakenBox, txtdynperiodmin) \
    ONE(TakenBox, txtdynperiodmax) \
    ONE(TakenBox, txtDynDaysmin) \
    ONE(TakenBox, txtDynDaysmax) \
    ONE(TakenSwitch, chkDynamic2) \
    ONE(TakenBox, txtDynNomMin2) \
    ONE(TakenBox, txtDynNomMax2) \
    ONE(TakenBox, txtDynPeriodMin2) \
    ONE(TakenBox, txtDynPeriodMax2) \
    ONE(TakenSwitch, chkEMA) \
    ONE(TakenBox, txtemamin) \
    ONE(TakenBox, txtemamax) \
    ONE(TakenBox, txtEMADaysmin) \
    ONE(TakenBox, TxtEMADaysMax) \
    ONE(TakenSwitch, chkEMA2) \
    ONE(TakenBox, txtEMAMin2) \
    ONE(TakenBox, txtEMAMax2) \
    ONE(TakenSwitch, chkSell) \
    ONE(TakenBox, txtsellannmin) \
    ONE(TakenBox, txtsellannmax) \
    ONE(TakenBox, txtselldaysmin) \
    ONE(TakenBox, txtselldaysmax) \
    ONE(TakenBox, txtRSellDaysMin) \
    ONE(TakenBox, txtRSellDaysMax) \
    ONE(TakenSwitch, chkSell2) \
    ONE(TakenBox, txtSellAnnMin2) \
    ONE(TakenBox, txtSellAnnMax2) \
    ONE(TakenBox, txtSellDaysMin2) \
    ONE(TakenBox, txtSellDaysMax2) \
    ONE(TakenSwitch, chkAMA) \
    ONE(TakenBox, txtAMAMin) \
    ONE(TakenBox, txtAMAMax) \
    ONE(TakenBox, txtAMADaysMin) \
    ONE(TakenBox, txtAMADaysMax) \
    ONE(TakenSwitch, chkAMA2) \
    ONE(TakenBox, txtAMAMin2) \
    ONE(TakenBox, txtAMAMax2) \
    ONE(TakenSwitch, chkRSI) \
    ONE(TakenBox, txtRSIPeriodMin) \
    ONE(TakenBox, txtRSIPeriodMax) \
    ONE(TakenBox, txtRSITriggerMin) \
    ONE(TakenBox, txtRSITriggerMax) \
    ONE(TakenBox, txtRSIDaysMin) \
    ONE(TakenBox, txtRSIDaysMax) \
    ONE(TakenSwitch, chkRSI2) \
    ONE(TakenBox, txtRSIPeriodMin2) \
    ONE(TakenBox, txtRSIPeriodMax2) \
    ONE(TakenBox, txtRSITriggerMin2) \
    ONE(TakenBox, txtRSITriggerMax2) \
    ONE(TakenSwitch, chkEMACross) \
    ONE(TakenBox, txtShortEMACrossMin) \
    ONE(TakenBox, txtShortEMACrossMax) \
    ONE(TakenBox, txtLongEMACrossMin) \
    ONE(TakenBox, txtLongEMACrossMax) \
    ONE(TakenBox, txtEMACrossDaysMin) \
    ONE(TakenBox, txtEMACrossDaysMax) \
    ONE(TakenSwitch, chkEMACross2) \
    ONE(TakenBox, txtShortEMACrossMin2) \
    ONE(TakenBox, txtShortEMACrossMax2) \
    ONE(TakenBox, txtLongEMACrossMin2) \
    ONE(TakenBox, txtLongEMACrossMax2) \
    ONE(TakenSwitch, chkTL) \
    ONE(TakenBox, txtTLSizeMin) \
    ONE(TakenBox, txtTLSizeMax) \
    ONE(TakenBox, txtTLDaysMin) \
    ONE(TakenBox, txtTLDaysMax) \
    ONE(TakenSwitch, chkTL2) \
    ONE(TakenBox, txtTLSizeMin2) \
    ONE(TakenBox, txtTLSizeMax2) \
    ROW(TakenChoice, OptAdj0, 3) \
    ROW(TakenChoice, optAdj1, 3) \
    ROW(TakenBox, txtAdjIndex, 2) \
    ROW(TakenBox, txtAdjFacMin, 2) \
    ROW(TakenBox, txtAdjFacMax, 2) \
    ROW(TakenBox, txtAdjDaysMin, 2) \
    ROW(TakenBox, txtAdjDaysMax, 2) \
    ONE(TakenBox, txtStopBegDay)
// clang-format on

// clang-format off
#define KV_FRMOPT3_VALUES(ONE, ROW) \
    ROW(TakenChoice, optFirstPop, 2) \
    ROW(TakenBox, txtFirstPop, 2) \
    ROW(TakenChoice, OptPopSize, 2) \
    ROW(TakenBox, txtPopSize, 2) \
    ONE(TakenBox, txtMutPct) \
    ONE(TakenSwitch, chkrandomMate) \
    ONE(TakenBox, txtSelPct) \
    ONE(TakenBox, txtMaxGens) \
    ONE(TakenSwitch, chkMinDiversity) \
    ONE(TakenBox, txtMinDiversity) \
    ROW(TakenChoice, optOptCrit, 3) \
    ROW(TakenBox, txtOptCrit, 3) \
    ONE(TakenSwitch, chkPenStop) \
    ONE(TakenBox, txtPenStop) \
    ONE(TakenSwitch, chkMinSY) \
    ONE(TakenBox, txtMinSY) \
    ONE(TakenSwitch, chkMinBeta) \
    ONE(TakenBox, txtMinBeta) \
    ROW(TakenChoice, optMinBetaCorr, 2) \
    ONE(TakenSwitch, chkMinCorr) \
    ONE(TakenBox, txtMinCorr) \
    ONE(TakenBox, txtStratIndex) \
    ONE(TakenBox, txtStratPeriod) \
    ONE(TakenBox, txtRobust) \
    ONE(TakenSwitch, chkMaxRobust) \
    ONE(TakenBox, txtMaxRobust) \
    ROW(TakenChoice, optRobtype, 2) \
    ONE(TakenSwitch, chkSaveStrat) \
    ONE(TakenBox, txtSaveStrat) \
    ONE(TakenSwitch, chkSys1) \
    ONE(TakenBox, txtSys1Name) \
    ONE(TakenBox, txtSys1Weight) \
    ONE(TakenSwitch, chkSys2) \
    ONE(TakenBox, txtSys2Name) \
    ONE(TakenBox, txtSys2Weight)
// clang-format on

// clang-format off
#define KV_FRMOPT4_VALUES(ONE, ROW) \
    ONE(TakenSwitch, chkCorr) \
    ONE(TakenBox, txtMaxcorrmin) \
    ONE(TakenBox, txtMaxcorrmax) \
    ONE(TakenBox, txtpercorrmin) \
    ONE(TakenBox, txtpercorrmax) \
    ROW(TakenChoice, optEXmmkt, 3) \
    ONE(TakenBox, txtMMKTHoldmin) \
    ONE(TakenBox, txtMMKTholdMax) \
    ONE(TakenSwitch, chkPOP) \
    ONE(TakenBox, txtpopmin) \
    ONE(TakenBox, txtpopmax) \
    ONE(TakenSwitch, chkDraven) \
    ONE(TakenSwitch, chkToppct) \
    ROW(TakenChoice, OptBO, 3) \
    ONE(TakenBox, txtBOperiodmin) \
    ONE(TakenBox, txtboperiodmax) \
    ONE(TakenBox, txtBOstddevmin) \
    ONE(TakenBox, txtbostddevmax) \
    ONE(TakenBox, txtBOminmin) \
    ONE(TakenBox, txtBOminmax) \
    ROW(TakenChoice, optBat, 3) \
    ONE(TakenBox, txtBatPeriodMin) \
    ONE(TakenBox, txtBatPeriodMax) \
    ONE(TakenBox, txtBatstddevmin) \
    ONE(TakenBox, txtBatstddevmax) \
    ONE(TakenBox, txtBatminmin) \
    ONE(TakenBox, txtBatminMax) \
    ROW(TakenChoice, optLogTL, 3) \
    ROW(TakenChoice, optRATS, 3) \
    ROW(TakenChoice, optBRATS, 3) \
    ROW(TakenChoice, optAdjust, 3) \
    ONE(TakenBox, txtAdjIndex) \
    ONE(TakenBox, txtAdjPctmin) \
    ONE(TakenBox, txtadjpctmax) \
    ONE(TakenBox, txtAdjEmamin) \
    ONE(TakenBox, txtadjemamax) \
    ONE(TakenBox, txtAdjIndex2) \
    ONE(TakenBox, txtAdjPctmin2) \
    ONE(TakenBox, txtAdjPctmax2) \
    ONE(TakenBox, txtAdjemamin2) \
    ONE(TakenBox, txtAdjemamax2) \
    ONE(TakenBox, txtAdjIndex3) \
    ONE(TakenBox, txtAdjPctmin3) \
    ONE(TakenBox, txtAdjPctMax3) \
    ONE(TakenBox, txtAdjemamin3) \
    ONE(TakenBox, txtAdjemamax3) \
    ONE(TakenBox, txtSignal) \
    ONE(TakenBox, txtRiskMin) \
    ONE(TakenBox, txtRiskMax) \
    ONE(TakenBox, txtShortLoss) \
    ONE(TakenBox, txtDelay) \
    ONE(TakenBox, TxtNumFundsMin) \
    ONE(TakenBox, txtNumFundsMax) \
    ONE(TakenBox, txttoppctmin) \
    ONE(TakenBox, txttoppctmax) \
    ONE(TakenBox, txtMinhold) \
    ONE(TakenBox, txtUminholdmin) \
    ONE(TakenBox, txtUminholdmax)
// clang-format on

// clang-format off
#define KV_FRMOPT5_VALUES(ONE, ROW) \
    ONE(TakenSwitch, chkParaBuy) \
    ONE(TakenBox, txtParaBuyStartMin) \
    ONE(TakenBox, txtParaBuyStartMax) \
    ONE(TakenBox, txtParaBuyAccMin) \
    ONE(TakenBox, txtParaBuyAccMax) \
    ONE(TakenSwitch, chkBetaBuy) \
    ONE(TakenSwitch, chkBetaForce) \
    ONE(TakenBox, txtBetaBuyPeriodMin) \
    ONE(TakenBox, txtBetaBuyPeriodMax) \
    ONE(TakenBox, txtBetaBuyMin) \
    ONE(TakenBox, txtBetaBuyMax) \
    ROW(TakenChoice, optBetaBuyCorr, 2) \
    ONE(TakenSwitch, chkCorrBuy) \
    ONE(TakenSwitch, chkCorrForce) \
    ONE(TakenBox, txtCorrBuyPeriodMin) \
    ONE(TakenBox, txtCorrBuyPeriodMax) \
    ONE(TakenBox, txtCorrBuyMin) \
    ONE(TakenBox, txtCorrBuyMax) \
    ONE(TakenSwitch, chkEMABuy) \
    ONE(TakenBox, txtEMABuyPeriodMin) \
    ONE(TakenBox, txtEMABuyPeriodMax) \
    ONE(TakenSwitch, chkBuy) \
    ONE(TakenBox, txtbuyannmin) \
    ONE(TakenBox, txtbuyannmax) \
    ONE(TakenBox, txtbuydaysmin) \
    ONE(TakenBox, txtbuydaysmax) \
    ONE(TakenSwitch, chkRSIBuy) \
    ONE(TakenBox, txtRSIBuyPeriodMin) \
    ONE(TakenBox, txtRSIBuyPeriodMax) \
    ONE(TakenBox, txtRSIBuyTriggerMin) \
    ONE(TakenBox, txtRSIBuyTriggerMax) \
    ONE(TakenSwitch, chkTLBuy) \
    ONE(TakenBox, txtTLBuySizeMin) \
    ONE(TakenBox, TxtTLBuySizeMax) \
    ONE(TakenSwitch, chkEMACrossBuy) \
    ONE(TakenBox, txtShortEMACrossBuyMin) \
    ONE(TakenBox, txtShortEMACrossBuyMax) \
    ONE(TakenBox, txtLongEMACrossBuyMin) \
    ONE(TakenBox, txtLongEMACrossBuyMax) \
    ROW(TakenChoice, optAdj2, 3) \
    ROW(TakenChoice, optAdj3, 3) \
    ROW(TakenBox, txtAdjIndex, 2) \
    ROW(TakenBox, txtAdjFacMin, 2) \
    ROW(TakenBox, txtAdjFacMax, 2) \
    ROW(TakenBox, txtAdjDaysMin, 2) \
    ROW(TakenBox, txtAdjDaysMax, 2)
// clang-format on

#define KV_VALUE_FIELD(Type, name) Type name;
#define KV_VALUE_ROW(Type, name, n) TakenRow<Type, n> name;
// A screen's values: its list's fields, taken from the screen as it stands.
#define KV_SCREEN_VALUES(Values, Screen, LIST)                                                     \
    struct Values {                                                                                \
        Values() = default;                                                                        \
        Values(const Screen& screen); /* NOLINT: a screen stands for its values */                 \
        LIST(KV_VALUE_FIELD, KV_VALUE_ROW)                                                         \
        bool operator==(const Values&) const = default;                                            \
    }

/// frmOpt as taken: universe, days, strategy rows.
KV_SCREEN_VALUES(FrmOptValues, FrmOpt, KV_FRMOPT_VALUES);
/// frmOpt2 as taken: sell stops and their adjust rows.
KV_SCREEN_VALUES(FrmOpt2Values, FrmOpt2, KV_FRMOPT2_VALUES);
/// frmOpt3 as taken: genetic algorithm, fitness, robustness, merged systems.
KV_SCREEN_VALUES(FrmOpt3Values, FrmOpt3, KV_FRMOPT3_VALUES);
/// frmOpt4 as taken: options, three-way choices, portfolio ranges.
KV_SCREEN_VALUES(FrmOpt4Values, FrmOpt4, KV_FRMOPT4_VALUES);
/// frmOpt5 as taken: buy filters and their adjust rows.
KV_SCREEN_VALUES(FrmOpt5Values, FrmOpt5, KV_FRMOPT5_VALUES);

#undef KV_SCREEN_VALUES
#undef KV_VALUE_FIELD
#undef KV_VALUE_ROW

/// One screen's values as a reader sees them: those a run took, or a screen taken afresh
/// at each read (a reader outside any run).
template <class Values, class Screen> class ScreenValues {
public:
    ScreenValues(const Values& values) : values_(&values) {} // NOLINT: a run's values
    ScreenValues(const Screen& screen)                       // NOLINT: a screen as it stands
        : screen_(&screen), taken_(std::make_shared<Values>()) {}
    const Values& operator*() const { return values_ ? *values_ : (*taken_ = Values(*screen_)); }
    const Values* operator->() const { return &**this; }

private:
    const Values* values_ = nullptr;
    const Screen* screen_ = nullptr;
    std::shared_ptr<Values> taken_;
};

/// The five option screens as a run took them.
struct OptimizerRunValues {
    FrmOptValues frmOpt;
    FrmOpt2Values frmOpt2;
    FrmOpt3Values frmOpt3;
    FrmOpt4Values frmOpt4;
    FrmOpt5Values frmOpt5;
    bool operator==(const OptimizerRunValues&) const = default;
};

/// Takes the five screens as they stand.
OptimizerRunValues TakeRunValues(OptionScreens& screens);

} // namespace kv
