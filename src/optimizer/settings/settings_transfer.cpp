/*
 * Carries the options between the screens' controls and the fields of an `OptimizerSettings`
 * record, driven by one ordered table that pairs a control with its field. Storing walks the table
 * and reads controls into the record; giving back walks the same table and writes the record into
 * controls, also running the steps that fill defaults and show dates. The order of entries matters
 * mainly on giving back, because setting a control can change others and a later entry then has
 * the last word. `AdjustMode` and the run's counters have no plain entry, so the store writes them
 * by hand after its walk. The remaining functions use the same table to find the boxes of a kind,
 * to tell what a load would show for a value or a long text, and to check a loaded record.
 */
#include "optimizer/settings/settings_transfer.h"

#include "marketdata/day_index.h"
#include "optimizer/settings/box_number.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/frm_opt5.h"
#include "optimizer/settings/option_screens.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"

#include <cfloat>
#include <functional>
#include <vector>

namespace kv {

namespace {

// How a control and its field are carried.
enum class Kind {
    Int,  ///< text box <-> 16-bit word
    Sng,  ///< text box <-> single
    Chk,  ///< check box <-> its value
    Opt,  ///< one option button <-> its word (-1 selected, 0 not)
    Path, ///< text box <-> file path; given back without the blanks that pad its field
    Name, ///< text box <-> text field; a field that trims to nothing gives an empty box
    Text, ///< text box <-> text field, given back whole
    // A store skips these entries, so a field that is reached only through a step must be written
    // separately, as `AdjustMode` is.
    Step, ///< a step of the load only (a default, dates shown again)
};

using ControlOf = std::function<Control&(OptionScreens&)>;
using Load = std::function<void(OptimizerSettings&, OptionScreens&)>;

// One line of the table. Which accessor is filled depends on `kind`, and the others stay empty;
// calling an empty std::function throws, so code must look at `kind` (or at `defaultText`) before
// it uses an accessor.
struct Binding {
    Kind kind;
    ControlOf control;
    // Filled for whole numbers, check boxes, option buttons and default steps, which test the
    // stored word rather than the box.
    std::function<Integer&(OptimizerSettings&)> word;
    std::function<Single&(OptimizerSettings&)> single;
    std::function<std::string&(OptimizerSettings&)> text;
    // Filled for `Kind::Step` alone. A default step fills `control`, `word` and `defaultText` as
    // well, so that its rule can be looked up without running it.
    Load step;
    const char* defaultText = nullptr; ///< a default step: what the box is set to
    bool defaultAtMost0 = false;       ///< ... when its word is at most 0, else when it is 0
};

// clang-format off
#define O1(x) [](OptionScreens& s) -> Control& { return s.frmOpt().x; }
#define O2(x) [](OptionScreens& s) -> Control& { return s.frmOpt2().x; }
#define O3(x) [](OptionScreens& s) -> Control& { return s.frmOpt3().x; }
#define O4(x) [](OptionScreens& s) -> Control& { return s.frmOpt4().x; }
#define O5(x) [](OptionScreens& s) -> Control& { return s.frmOpt5().x; }
#define O1I(x) [i](OptionScreens& s) -> Control& { return s.frmOpt().x; }
#define O2I(x) [i](OptionScreens& s) -> Control& { return s.frmOpt2().x; }
#define O3I(x) [i](OptionScreens& s) -> Control& { return s.frmOpt3().x; }
#define O4I(x) [i](OptionScreens& s) -> Control& { return s.frmOpt4().x; }
#define O5I(x) [i](OptionScreens& s) -> Control& { return s.frmOpt5().x; }
// The accessor returns a reference to the field itself, so the same entry serves to read and to
// write. Its type comes from the field, so binding a single-precision field as a whole number does
// not compile.
#define F(x) [](OptimizerSettings& r) -> auto& { return r.x; }
#define FI(x) [i](OptimizerSettings& r) -> auto& { return r.x; }
// clang-format on

// --- giving values back ----------------------------------------------------------------

TextBox& Box(Control& c) {
    // The cast is to a reference, so an entry that names a control of another type throws
    // std::bad_cast the first time it is used.
    return dynamic_cast<TextBox&>(c);
}

// A name or path field: a text that is empty or starts below a blank gives an empty box;
// otherwise the whole field, or for a path the path without the blanks that pad it to its
// field (no file name ends in them).
std::string NameBoxText(const std::string& field, bool path) {
    // Leading blanks are passed over only to find the first real character. With "  AB  " `first`
    // is 2, so a path comes back as "AB", while a name comes back as the whole field with its
    // blanks.
    const auto first = field.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    // A first character below 32, such as the zero byte of a field never filled, counts as no
    // text. Without the cast, a character above 127 could be negative where char is signed and
    // would wrongly count as one of these.
    if (static_cast<unsigned char>(field[first]) < 32) return {};
    return path ? field.substr(first, field.find_last_not_of(' ') - first + 1) : field;
}

void SetWordBox(OptionScreens& s, const ControlOf& c, Integer value) {
    Box(c(s)).SetText(std::to_string(value));
}

// Whether a load sets the box of a default step to its default for the word `value`.
bool TakesDefault(const Binding& b, Integer value) {
    // A stored -3 takes the default where `defaultAtMost0` is set and stays -3 where it is not; a
    // stored 0 takes it in both cases. Entries without a default text answer false.
    return b.defaultText && (b.defaultAtMost0 ? value <= 0 : value == 0);
}

// A two-button choice with neither button selected gets its first.
Load FirstIfNone(std::function<ControlArray<OptionButton>&(OptionScreens&)> group) {
    // `group` is captured by value because the step outlives this call. It must stand after the
    // group's own entries in the table, since it judges the buttons as those entries have left
    // them.
    return [group](OptimizerSettings&, OptionScreens& s) {
        ControlArray<OptionButton>& g = group(s);
        if (!g[0].Value() && !g[1].Value()) g[0].SetValue(true);
    };
}

// --- storing ---------------------------------------------------------------------------

// A box's text as a 16-bit word: its leading number rounded half to even, held to range.
Integer WordOf(const TextBox& box) {
    double v = BoxNumber(box);
    // Only NaN differs from itself; it is stored as 0, since neither range test below would catch
    // it.
    if (v != v) v = 0;
    // The limits are tested before rounding, so `CInt` only gets numbers that fit. 32767.4 still
    // rounds to 32767, but 32767.5 would go to the even 32768 and is held here; 40000 is held
    // likewise. Inside the range, 2.5 becomes 2 and 3.5 becomes 4.
    if (v >= 32767.5) return 32767;
    if (v <= -32768.5) return -32768;
    return CInt(v);
}

// A box's leading number as a single. NaN becomes 0 and anything beyond the largest finite single,
// infinity included, is held to that limit before the value is narrowed, so the record never
// receives an infinity.
Single SingleOf(const TextBox& box) {
    double v = BoxNumber(box);
    if (v != v) v = 0;
    if (v > FLT_MAX) v = FLT_MAX;
    if (v < -FLT_MAX) v = -FLT_MAX;
    return SignlessZero(StoreSingle(v));
}

// --- the table, in the order a load writes the controls ----------------------------------

std::vector<Binding> BuildBindings() {
    // Builds the entries in load order. Moving a line changes what a load leaves on the screens
    // wherever one control's change affects another, and a step must stay below the entries whose
    // boxes it uses.
    std::vector<Binding> t;
    // The one-letter helpers differ in the kind they set and in the slot that takes the field's
    // accessor: word, single or text. The braces fill `Binding` by position, so reordering its
    // members means changing all of these.
    auto I = [&](ControlOf c, auto f) { t.push_back({Kind::Int, c, f, {}, {}, {}}); };
    auto S = [&](ControlOf c, auto f) { t.push_back({Kind::Sng, c, {}, f, {}, {}}); };
    auto C = [&](ControlOf c, auto f) { t.push_back({Kind::Chk, c, f, {}, {}, {}}); };
    auto P = [&](ControlOf c, auto f) { t.push_back({Kind::Path, c, {}, {}, f, {}}); };
    auto N = [&](ControlOf c, auto f) { t.push_back({Kind::Name, c, {}, {}, f, {}}); };
    auto T = [&](ControlOf c, auto f) { t.push_back({Kind::Text, c, {}, {}, f, {}}); };
    auto Step = [&](Load l) { t.push_back({Kind::Step, {}, {}, {}, {}, std::move(l)}); };
    // A box set again when its field is at or below zero (or exactly zero).
    auto Default = [&](ControlOf c, std::function<Integer&(OptimizerSettings&)> f, const char* text,
                       bool atMost0) {
        // `kind` is Step, not Int, so a store does not write the field a second time and
        // `WordBoxes` does not list the box twice.
        Binding b{Kind::Step, c, f, {}, {}, {}, text, atMost0};
        // The lambda copies `b` before its own `step` is assigned, so the copy has an empty step
        // and the entry does not contain itself. It needs only the control, the word and the
        // default rule.
        b.step = [b](OptimizerSettings& r, OptionScreens& s) {
            if (TakesDefault(b, b.word(r))) Box(b.control(s)).SetText(b.defaultText);
        };
        // Must follow the plain entry of the same box, which would otherwise write the stored 0
        // over the default.
        t.push_back(std::move(b));
    };
    // A choice: one word per button, buttons in index order.
    auto Group = [&](auto group, auto field, int count) {
        // Makes one entry per button, pairing button `i` with element `i` of the field's array, so
        // `count` must not exceed the length of either.
        for (int i = 0; i < count; ++i)
            t.push_back({Kind::Opt,
                         [group, i](OptionScreens& s) -> Control& { return group(s)[i]; },
                         [field, i](OptimizerSettings& r) -> Integer& { return field(r)[i]; },
                         {},
                         {},
                         {}});
    };
// `GR` names a whole group of buttons and `FA` a whole array field; `Group` does the indexing.
// Both are undefined again at the end of the function.
#define GR(form, x) [](OptionScreens& s) -> ControlArray<OptionButton>& { return s.form().x; }
#define FA(x)                                                                                      \
    [](OptimizerSettings & r) -> auto& {                                                           \
        return r.x;                                                                                \
    }

    // FrmOpt: universe and in-sample days, shown again as dates.
    P(O1(txtFamily), F(FamilyFilePath));
    N(O1(txtMMKT), F(MoneyMarket));
    C(O1(chkOptFamily), F(OptimizeFamily));
    I(O1(txtNumFunds), F(MinFamilySize));
    I(O1(txtbegdate2), F(InSampleBeginDay));
    I(O1(txtenddate2), F(InSampleEndDay));
    // Uses the two day boxes filled just above, so it cannot move before them.
    Step([](OptimizerSettings&, OptionScreens& s) {
        FrmOpt& f = s.frmOpt();
        StepDayIndex(s.Market(), f.txtBegDate, f.txtbegdate2, 0);
        StepDayIndex(s.Market(), f.txtEndDate, f.txtenddate2, 0);
    });
    C(O1(chkBuySell), F(BuyRankEqualsSellRank));
    // Before the rows, so that its copy to every row is overwritten by the stored rows.
    C(O1(chkAllStrat), F(AllStrategies));
    // In a row the switch comes before the four limits, so the row ends with the stored limits
    // whatever ticking the switch does to them. The counter must keep the name `i`, which the
    // macros capture.
    for (int i = 0; i < OptStrategyRows; ++i) {
        C(O1I(chkStrategy[i]), FI(UseStrategy[i]));
        I(O1I(txtBuymin[i]), FI(BuyMin[i]));
        I(O1I(txtBuyMax[i]), FI(BuyMax[i]));
        I(O1I(txtSellMin[i]), FI(SellMin[i]));
        I(O1I(txtSellMax[i]), FI(SellMax[i]));
    }
    // After the rows, so that the stored slope types win over those a row's click sets.
    C(O1(chkSlope1L), F(SlopeLinear[1]));
    // The slope arrays are used from 1 to 4, matching the number in the control's name; element 0
    // has no entry, so neither a load nor a store touches it here.
    C(O1(chkSlope2L), F(SlopeLinear[2]));
    C(O1(chkSlope3L), F(SlopeLinear[3]));
    C(O1(chkSlope4L), F(SlopeLinear[4]));
    C(O1(chkSlope1N), F(SlopeNonLinear[1]));
    C(O1(chkSlope2N), F(SlopeNonLinear[2]));
    C(O1(chkSlope3N), F(SlopeNonLinear[3]));
    C(O1(chkSlope4N), F(SlopeNonLinear[4]));
    C(O1(chkSlope1Q), F(SlopeQuadratic[1]));
    C(O1(chkSlope2Q), F(SlopeQuadratic[2]));
    C(O1(chkSlope3Q), F(SlopeQuadratic[3]));
    C(O1(chkSlope4Q), F(SlopeQuadratic[4]));
    I(O1(txtSMAMin), F(GamSmaMin));
    I(O1(txtSMAMax), F(GamSmaMax));
    I(O1(txtemamin), F(MamEmaMin));
    I(O1(txtemamax), F(MamEmaMax));

    // FrmOpt4.
    C(O4(chkCorr), F(UseCorr));
    S(O4(txtMaxcorrmin), F(MaxCorrMin));
    S(O4(txtMaxcorrmax), F(MaxCorrMax));
    I(O4(txtpercorrmin), F(PerCorrMin));
    I(O4(txtpercorrmax), F(PerCorrMax));
    Group(GR(frmOpt4, optEXmmkt), FA(ExcludeMmkt), 3);
    I(O4(txtMMKTHoldmin), F(MmktHoldMin));
    I(O4(txtMMKTholdMax), F(MmktHoldMax));
    C(O4(chkDraven), F(UseDravenhold));
    C(O4(chkPOP), F(UsePop));
    S(O4(txtpopmin), F(PopMin));
    S(O4(txtpopmax), F(PopMax));
    // One code for the group: 2 "Yes", 0 "No", 1 "Optimize"; any other code is "Yes".
    Step([](OptimizerSettings& r, OptionScreens& s) {
        // The inverse of the choice at the end of `StoreOptimizerParams`: code 0 selects button 1,
        // code 1 button 2, the rest button 0. A stored 7 therefore selects button 0 and is stored
        // as 2 the next time. Change both places together.
        const int button = r.AdjustMode == 0 ? 1 : r.AdjustMode == 1 ? 2 : 0;
        s.frmOpt4().optAdjust[button].SetValue(true);
    });
    // As a `Text` entry, the field goes back to the box with the blanks that pad it, unlike the
    // path in `txtSignal` below.
    T(O4(txtAdjIndex), F(AdjustIndex1));
    S(O4(txtAdjPctmin), F(AdjustPctMin1));
    S(O4(txtadjpctmax), F(AdjustPctMax1));
    I(O4(txtAdjEmamin), F(AdjustEmaMin1));
    I(O4(txtadjemamax), F(AdjustEmaMax1));
    T(O4(txtAdjIndex2), F(AdjustIndex2));
    S(O4(txtAdjPctmin2), F(AdjustPctMin2));
    S(O4(txtAdjPctmax2), F(AdjustPctMax2));
    I(O4(txtAdjemamin2), F(AdjustEmaMin2));
    I(O4(txtAdjemamax2), F(AdjustEmaMax2));
    T(O4(txtAdjIndex3), F(AdjustIndex3));
    S(O4(txtAdjPctmin3), F(AdjustPctMin3));
    S(O4(txtAdjPctMax3), F(AdjustPctMax3));
    I(O4(txtAdjemamin3), F(AdjustEmaMin3));
    I(O4(txtAdjemamax3), F(AdjustEmaMax3));
    P(O4(txtSignal), F(SignalFilePath));
    I(O4(txtRiskMin), F(RiskMin));
    I(O4(txtRiskMax), F(RiskMax));
    I(O4(txtMinhold), F(StrfMinHold));
    S(O4(txtShortLoss), F(ShortLoss));
    I(O4(txtDelay), F(Delay));
    I(O4(txtUminholdmin), F(UserMinHoldMin));
    I(O4(txtUminholdmax), F(UserMinHoldMax));
    I(O4(TxtNumFundsMin), F(NumFundsMin));
    I(O4(txtNumFundsMax), F(NumFundsMax));
    I(O4(txttoppctmin), F(TopPctMin));
    I(O4(txttoppctmax), F(TopPctMax));
    C(O4(chkToppct), F(UseTopPctModel));
    Group(GR(frmOpt4, OptBO), FA(BoOption), 3);
    I(O4(txtBOperiodmin), F(BoPeriodMin));
    I(O4(txtboperiodmax), F(BoPeriodMax));
    I(O4(txtBOstddevmin), F(BoStdDevMin));
    I(O4(txtbostddevmax), F(BoStdDevMax));
    I(O4(txtBOminmin), F(BoMinMin));
    I(O4(txtBOminmax), F(BoMinMax));

    // Sell stops and buy filters, first sets in record order.
    C(O2(chKLoss), F(UseLoss));
    C(O2(chkParabolic), F(UseParabolic));
    C(O2(chkKasedev), F(UseKaseDev));
    C(O2(chkDynamic), F(UseDynamic));
    C(O2(chkEMA), F(UseEma));
    // This switch and its four limits further down belong to frmOpt5 although their neighbours are
    // on frmOpt2, because the entries follow the record's order here and not the screens'.
    C(O5(chkBuy), F(UseRorBuy));
    C(O2(chkSell), F(UseRorSell));
    C(O2(chkAMA), F(UseAma));
    I(O2(txtlossmin), F(LossMin));
    S(O2(txtparastartmin), F(ParaStartMin));
    S(O2(txtparaaccmin), F(ParaAccMin));
    I(O2(txtkaseperiodmin), F(KasePeriodMin));
    I(O2(txtkasestddevmin), F(KaseStdDevMin));
    I(O2(txtdynnommin), F(DynNomMin));
    I(O2(txtdynperiodmin), F(DynPeriodMin));
    I(O2(txtemamin), F(EmaMin));
    I(O5(txtbuyannmin), F(BuyAnnMin));
    I(O5(txtbuydaysmin), F(BuyDaysMin));
    I(O2(txtsellannmin), F(SellAnnMin));
    I(O2(txtselldaysmin), F(SellDaysMin));
    I(O2(txtAMAMin), F(AmaMin));
    I(O2(txtlossmax), F(LossMax));
    S(O2(txtparastartmax), F(ParaStartMax));
    S(O2(txtparaaccmax), F(ParaAccMax));
    I(O2(txtkaseperiodmax), F(KasePeriodMax));
    I(O2(txtKasestddevmax), F(KaseStdDevMax));
    I(O2(txtdynnommax), F(DynNomMax));
    I(O2(txtdynperiodmax), F(DynPeriodMax));
    I(O2(txtemamax), F(EmaMax));
    I(O5(txtbuyannmax), F(BuyAnnMax));
    I(O5(txtbuydaysmax), F(BuyDaysMax));
    I(O2(txtsellannmax), F(SellAnnMax));
    I(O2(txtselldaysmax), F(SellDaysMax));
    I(O2(txtAMAMax), F(AmaMax));
    I(O2(txtLossdaysmin), F(LossDaysMin));
    I(O2(txtParaDaysmin), F(ParaDaysMin));
    I(O2(txtKaseDaysmin), F(KaseDaysMin));
    I(O2(txtDynDaysmin), F(DynDaysMin));
    I(O2(txtEMADaysmin), F(EmaDaysMin));
    I(O2(txtRSellDaysMin), F(RSellDaysMin));
    I(O2(txtAMADaysMin), F(AmaDaysMin));
    I(O2(txtLossDaysMax), F(LossDaysMax));
    I(O2(txtParaDaysmax), F(ParaDaysMax));
    I(O2(txtKaseDaysMax), F(KaseDaysMax));
    I(O2(txtDynDaysmax), F(DynDaysMax));
    I(O2(TxtEMADaysMax), F(EmaDaysMax));
    I(O2(txtRSellDaysMax), F(RSellDaysMax));
    I(O2(txtAMADaysMax), F(AmaDaysMax));
    // Second sets.
    C(O2(chkLoss2), F(UseLoss2));
    C(O2(chkParabolic2), F(UseParabolic2));
    C(O2(chkKaseDev2), F(UseKaseDev2));
    C(O2(chkDynamic2), F(UseDynamic2));
    C(O2(chkEMA2), F(UseEma2));
    C(O2(chkSell2), F(UseRorSell2));
    C(O2(chkAMA2), F(UseAma2));
    I(O2(txtLossmin2), F(LossMin2));
    S(O2(txtParastartmin2), F(ParaStartMin2));
    S(O2(txtParaAccmin2), F(ParaAccMin2));
    I(O2(txtKasePeriodMin2), F(KasePeriodMin2));
    I(O2(txtKaseStdDevMin2), F(KaseStdDevMin2));
    I(O2(txtDynNomMin2), F(DynNomMin2));
    I(O2(txtDynPeriodMin2), F(DynPeriodMin2));
    I(O2(txtEMAMin2), F(EmaMin2));
    I(O2(txtSellAnnMin2), F(SellAnnMin2));
    I(O2(txtSellDaysMin2), F(SellDaysMin2));
    I(O2(txtAMAMin2), F(AmaMin2));
    I(O2(txtlossmax2), F(LossMax2));
    S(O2(txtParaStartMax2), F(ParaStartMax2));
    S(O2(txtParaAccMax2), F(ParaAccMax2));
    I(O2(txtKasePeriodMax2), F(KasePeriodMax2));
    I(O2(txtKaseStdDevMax2), F(KaseStdDevMax2));
    I(O2(txtDynNomMax2), F(DynNomMax2));
    I(O2(txtDynPeriodMax2), F(DynPeriodMax2));
    I(O2(txtEMAMax2), F(EmaMax2));
    I(O2(txtSellAnnMax2), F(SellAnnMax2));
    I(O2(txtSellDaysMax2), F(SellDaysMax2));
    I(O2(txtAMAMax2), F(AmaMax2));
    // RSI sets and days.
    C(O2(chkRSI), F(UseRsi));
    I(O2(txtRSIPeriodMin), F(RsiPeriodMin));
    I(O2(txtRSITriggerMin), F(RsiTriggerMin));
    I(O2(txtRSIPeriodMax), F(RsiPeriodMax));
    I(O2(txtRSITriggerMax), F(RsiTriggerMax));
    C(O2(chkRSI2), F(UseRsi2));
    I(O2(txtRSIPeriodMin2), F(RsiPeriodMin2));
    I(O2(txtRSITriggerMin2), F(RsiTriggerMin2));
    I(O2(txtRSIPeriodMax2), F(RsiPeriodMax2));
    I(O2(txtRSITriggerMax2), F(RsiTriggerMax2));
    I(O2(txtRSIDaysMin), F(RsiDaysMin));
    I(O2(txtRSIDaysMax), F(RsiDaysMax));
    // Buy filters of frmOpt5.
    C(O5(chkEMABuy), F(UseEmaBuy));
    I(O5(txtEMABuyPeriodMin), F(EmaBuyPeriodMin));
    I(O5(txtEMABuyPeriodMax), F(EmaBuyPeriodMax));
    // The entry above has already put the stored number in the box; for a stored 0 or -5 this
    // replaces it with 100, and for 30 it leaves 30.
    Default(O5(txtEMABuyPeriodMax), F(EmaBuyPeriodMax), "100", true);
    C(O5(chkParaBuy), F(UseParaBuy));
    S(O5(txtParaBuyStartMin), F(ParaBuyStartMin));
    S(O5(txtParaBuyAccMin), F(ParaBuyAccMin));
    S(O5(txtParaBuyStartMax), F(ParaBuyStartMax));
    S(O5(txtParaBuyAccMax), F(ParaBuyAccMax));
    C(O5(chkRSIBuy), F(UseRsiBuy));
    I(O5(txtRSIBuyPeriodMin), F(RsiBuyPeriodMin));
    I(O5(txtRSIBuyTriggerMin), F(RsiBuyTriggerMin));
    I(O5(txtRSIBuyPeriodMax), F(RsiBuyPeriodMax));
    I(O5(txtRSIBuyTriggerMax), F(RsiBuyTriggerMax));
    C(O5(chkCorrBuy), F(UseCorrBuy));
    I(O5(txtCorrBuyPeriodMin), F(CorrBuyPeriodMin));
    S(O5(txtCorrBuyMin), F(CorrBuyMin));
    I(O5(txtCorrBuyPeriodMax), F(CorrBuyPeriodMax));
    S(O5(txtCorrBuyMax), F(CorrBuyMax));
    C(O5(chkBetaBuy), F(UseBetaBuy));
    I(O5(txtBetaBuyPeriodMin), F(BetaBuyPeriodMin));
    S(O5(txtBetaBuyMin), F(BetaBuyMin));
    I(O5(txtBetaBuyPeriodMax), F(BetaBuyPeriodMax));
    S(O5(txtBetaBuyMax), F(BetaBuyMax));

    // FrmOpt3: fitness and population.
    C(O3(chkMinBeta), F(UseMinBeta));
    S(O3(txtMinBeta), F(MinBeta));
    C(O3(chkMinCorr), F(UseMinCorr));
    S(O3(txtMinCorr), F(MinCorr));
    T(O3(txtStratIndex), F(StratIndex));
    I(O3(txtStratPeriod), F(StratPeriod));
    // Only an exact 0 is replaced here, so a negative period comes back as it was stored.
    Default(O3(txtStratPeriod), F(StratPeriod), "50", false);
    C(O5(chkCorrForce), F(CorrForce));
    C(O5(chkBetaForce), F(BetaForce));
    Group(GR(frmOpt3, optOptCrit), FA(OptCrit), 3);
    for (int i = 0; i < 3; ++i) S(O3I(txtOptCrit[i]), FI(OptCritLimit[i]));
    Group(GR(frmOpt3, optFirstPop), FA(FirstPopMode), 2);
    for (int i = 0; i < 2; ++i) I(O3I(txtFirstPop[i]), FI(FirstPop[i]));
    I(O3(txtMutPct), F(MutPct));
    Group(GR(frmOpt3, OptPopSize), FA(PopSizeMode), 2);
    for (int i = 0; i < 2; ++i) I(O3I(txtPopSize[i]), FI(PopSize[i]));
    I(O3(txtSelPct), F(SelPct));
    I(O3(txtRobust), F(RobustPct));
    C(O3(chkPenStop), F(UsePenStop));
    S(O3(txtPenStop), F(PenStopFactor));
    C(O3(chkMinSY), F(UseMinSY));
    I(O3(txtMinSY), F(MinSY));
    C(O3(chkMaxRobust), F(UseMaxRobust));
    S(O3(txtMaxRobust), F(MaxRobust));
    T(O1(txtAlphaIndex), F(AlphaIndex));
    Group(GR(frmOpt5, optBetaBuyCorr), FA(BetaBuyCorr), 2);
    // When both words of the group are 0, the two entries above leave neither button selected, and
    // this selects button 0. The next store then writes -1 for it.
    Step(FirstIfNone(GR(frmOpt5, optBetaBuyCorr)));
    Group(GR(frmOpt3, optMinBetaCorr), FA(MinBetaCorr), 2);
    Step(FirstIfNone(GR(frmOpt3, optMinBetaCorr)));
    C(O1(chkEMAForce), F(EmaForce));

    // Adjust groups and boxes (frmOpt2 elements 0 and 1, then frmOpt5's), crossovers,
    // trend lines, stop begin day, generations, robustness type, saved strategies.
    Group(GR(frmOpt2, OptAdj0), FA(Adj0Option), 3);
    Group(GR(frmOpt2, optAdj1), FA(Adj1Option), 3);
    Group(GR(frmOpt5, optAdj2), FA(Adj2Option), 3);
    Group(GR(frmOpt5, optAdj3), FA(Adj3Option), 3);
    for (int i = 0; i < 2; ++i) T(O2I(txtAdjIndex[i]), FI(AdjIndex[i]));
    // The four elements of the field are split over two screens: frmOpt2 shows 0 and 1, frmOpt5
    // shows 2 and 3. Box 1 of frmOpt5 is therefore element 3, and the pairs of loops below follow
    // the same shift.
    for (int i = 0; i < 2; ++i) T(O5I(txtAdjIndex[i]), FI(AdjIndex[i + 2]));
    for (int i = 0; i < 2; ++i) S(O2I(txtAdjFacMin[i]), FI(AdjFacMin[i]));
    for (int i = 0; i < 2; ++i) S(O5I(txtAdjFacMin[i]), FI(AdjFacMin[i + 2]));
    for (int i = 0; i < 2; ++i) S(O2I(txtAdjFacMax[i]), FI(AdjFacMax[i]));
    for (int i = 0; i < 2; ++i) S(O5I(txtAdjFacMax[i]), FI(AdjFacMax[i + 2]));
    for (int i = 0; i < 2; ++i) I(O2I(txtAdjDaysMin[i]), FI(AdjDaysMin[i]));
    for (int i = 0; i < 2; ++i) I(O5I(txtAdjDaysMin[i]), FI(AdjDaysMin[i + 2]));
    for (int i = 0; i < 2; ++i) I(O2I(txtAdjDaysMax[i]), FI(AdjDaysMax[i]));
    for (int i = 0; i < 2; ++i) I(O5I(txtAdjDaysMax[i]), FI(AdjDaysMax[i + 2]));
    C(O2(chkEMACross), F(UseEmaCross));
    I(O2(txtShortEMACrossMin), F(ShortEmaCrossMin));
    I(O2(txtShortEMACrossMax), F(ShortEmaCrossMax));
    I(O2(txtLongEMACrossMin), F(LongEmaCrossMin));
    I(O2(txtLongEMACrossMax), F(LongEmaCrossMax));
    C(O2(chkEMACross2), F(UseEmaCross2));
    I(O2(txtShortEMACrossMin2), F(ShortEmaCrossMin2));
    I(O2(txtShortEMACrossMax2), F(ShortEmaCrossMax2));
    I(O2(txtLongEMACrossMin2), F(LongEmaCrossMin2));
    I(O2(txtLongEMACrossMax2), F(LongEmaCrossMax2));
    I(O2(txtEMACrossDaysMin), F(EmaCrossDaysMin));
    I(O2(txtEMACrossDaysMax), F(EmaCrossDaysMax));
    C(O5(chkEMACrossBuy), F(UseEmaCrossBuy));
    I(O5(txtShortEMACrossBuyMin), F(ShortEmaCrossBuyMin));
    I(O5(txtShortEMACrossBuyMax), F(ShortEmaCrossBuyMax));
    I(O5(txtLongEMACrossBuyMin), F(LongEmaCrossBuyMin));
    I(O5(txtLongEMACrossBuyMax), F(LongEmaCrossBuyMax));
    C(O5(chkTLBuy), F(UseTlBuy));
    I(O5(txtTLBuySizeMin), F(TlBuySizeMin));
    I(O5(TxtTLBuySizeMax), F(TlBuySizeMax));
    Default(O5(TxtTLBuySizeMax), F(TlBuySizeMax), "10", true);
    C(O2(chkTL), F(UseTl));
    I(O2(txtTLSizeMin), F(TlSizeMin));
    I(O2(txtTLSizeMax), F(TlSizeMax));
    Default(O2(txtTLSizeMax), F(TlSizeMax), "10", true);
    I(O2(txtTLDaysMin), F(TlDaysMin));
    I(O2(txtTLDaysMax), F(TlDaysMax));
    C(O2(chkTL2), F(UseTl2));
    I(O2(txtTLSizeMin2), F(TlSizeMin2));
    I(O2(txtTLSizeMax2), F(TlSizeMax2));
    Default(O2(txtTLSizeMax2), F(TlSizeMax2), "10", true);
    Group(GR(frmOpt4, optLogTL), FA(LogTlOption), 3);
    I(O2(txtStopBegDay), F(StopBegDay));
    Default(O2(txtStopBegDay), F(StopBegDay), "1", true);
    I(O3(txtMaxGens), F(MaxGens));
    // A stored limit of 0 or less comes back as 99 generations.
    Default(O3(txtMaxGens), F(MaxGens), "99", true);
    Group(GR(frmOpt3, optRobtype), FA(RobType), 2);
    // The path first, so that ticking the box does not ask for a file when one is stored.
    P(O3(txtSaveStrat), F(SaveStratFile));
    // The stored switch is set last, so it also wins over any change that filling the path box may
    // make to it.
    C(O3(chkSaveStrat), F(SaveStrat));

    // FrmOpt: out-of-sample days, shown again as dates.
    I(O1(txtOSbegdate2), F(OsBeginDay));
    // The beginning day defaults only on an exact 0, to day 85.
    Default(O1(txtOSbegdate2), F(OsBeginDay), "85", false);
    I(O1(txtOSenddate2), F(OsEndDay));
    // The end day's default is the number of days in the market data, which the static table
    // cannot hold as a fixed text; it is therefore read when the step runs.
    Step([](OptimizerSettings& r, OptionScreens& s) {
        if (r.OsEndDay == 0) s.frmOpt().txtOSenddate2.SetText(std::to_string(s.Market().NumDays));
    });
    // Stands after both defaults, so that the dates are worked out from the days the boxes finally
    // hold.
    Step([](OptimizerSettings&, OptionScreens& s) {
        FrmOpt& f = s.frmOpt();
        StepDayIndex(s.Market(), f.txtOSbegdate, f.txtOSbegdate2, 0);
        StepDayIndex(s.Market(), f.txtOSenddate, f.txtOSenddate2, 0);
    });

    // Systems (name and weight before the switch), RAT and BAT, mating and diversity.
    T(O3(txtSys1Name), F(Sys1Name));
    I(O3(txtSys1Weight), F(Sys1Weight));
    C(O3(chkSys1), F(UseSys1));
    // Looks at the box and not at the record, after the name, weight and switch have been set.
    // Only a box with no characters at all gets the default name; blanks count as text.
    Step([](OptimizerSettings&, OptionScreens& s) {
        if (s.frmOpt3().txtSys1Name.Text().empty()) s.frmOpt3().txtSys1Name.SetText("SP-CP");
    });
    T(O3(txtSys2Name), F(Sys2Name));
    I(O3(txtSys2Weight), F(Sys2Weight));
    C(O3(chkSys2), F(UseSys2));
    Step([](OptimizerSettings&, OptionScreens& s) {
        if (s.frmOpt3().txtSys2Name.Text().empty()) s.frmOpt3().txtSys2Name.SetText("SP-CP");
    });
    Group(GR(frmOpt4, optRATS), FA(RatsOption), 3);
    Group(GR(frmOpt4, optBRATS), FA(BratsOption), 3);
    Group(GR(frmOpt4, optBat), FA(BatOption), 3);
    I(O4(txtBatPeriodMin), F(BatPeriodMin));
    I(O4(txtBatPeriodMax), F(BatPeriodMax));
    I(O4(txtBatstddevmin), F(BatStdDevMin));
    I(O4(txtBatstddevmax), F(BatStdDevMax));
    I(O4(txtBatminmin), F(BatMinMin));
    I(O4(txtBatminMax), F(BatMinMax));
    C(O3(chkrandomMate), F(RandomMate));
    C(O3(chkMinDiversity), F(UseMinDiversity));
    I(O3(txtMinDiversity), F(MinDiversity));
    // As with the other defaults that pass false, a negative number is kept and only 0 becomes 20.
    Default(O3(txtMinDiversity), F(MinDiversity), "20", false);
#undef GR
#undef FA
    return t;
}

const std::vector<Binding>& Bindings() {
    // Built once, on first use, and then shared by all callers. The accessors hold no screen or
    // record but receive them on each call, so one table serves whatever pair is passed in.
    static const std::vector<Binding> table = BuildBindings();
    return table;
}

} // namespace

// The pointers refer to the forms' own boxes and are valid only as long as those forms exist; the
// caller does not own them. They come in table order.
std::vector<const TextBox*> WordBoxes(OptionScreens& screens) {
    std::vector<const TextBox*> boxes;
    for (const Binding& b : Bindings())
        if (b.kind == Kind::Int) boxes.push_back(&Box(b.control(screens)));
    return boxes;
}

std::vector<const TextBox*> SingleBoxes(OptionScreens& screens) {
    std::vector<const TextBox*> boxes;
    for (const Binding& b : Bindings())
        if (b.kind == Kind::Sng) boxes.push_back(&Box(b.control(screens)));
    return boxes;
}

// The text a load would leave in `box` for the stored word `value`. For 0, `txtMaxGens` gives "99"
// and `txtMutPct`, which has no default step, gives "0"; for -4, `txtStratPeriod` gives "-4",
// since its default replaces only 0.
std::string ReopenedWordText(OptionScreens& screens, const TextBox& box, Integer value) {
    // `TakesDefault` has to be asked before `control` is called: the steps that are not defaults
    // have an empty `control`, and calling it would throw. The box is recognised by its address.
    for (const Binding& b : Bindings())
        if (b.kind == Kind::Step && TakesDefault(b, value) && &Box(b.control(screens)) == &box)
            return b.defaultText;
    return std::to_string(value);
}

bool BeyondWord(const TextBox& box) {
    // Halves go to even as a run rounds them: -32768.5 is -32768, 32767.5 is 32768.
    const double v = RoundHalfEven(BoxNumber(box));
    // Written as a negated range test so that NaN, for which both comparisons are false, counts as
    // beyond the range. `WordOf` would store such a box as 0 and an oversized one at the limit, so
    // this is how a caller learns of it beforehand.
    return !(v >= -32768 && v <= 32767);
}

// Overwrites the bound fields of the caller's record in place and leaves the rest of it as it was.
// Numbers outside a field's range are held to the limit without a message, so a caller that wants
// to refuse them must ask first, for instance with `BeyondWord`.
void StoreOptimizerParams(OptimizerSettings& OptSettings, OptionScreens& screens,
                          const OptimizerRunCounters& run) {
    // Done before the first box is read; `TextsCutByStoring` starts the same way, so that both
    // look at the same texts.
    screens.TakeKeylessTexts();
    OptimizerSettings& r = OptSettings;
    for (const Binding& b : Bindings()) {
        switch (b.kind) {
        case Kind::Int:
            b.word(r) = WordOf(Box(b.control(screens)));
            break;
        case Kind::Sng:
            b.single(r) = SingleOf(Box(b.control(screens)));
            break;
        case Kind::Chk:
            b.word(r) = static_cast<Integer>(dynamic_cast<CheckBox&>(b.control(screens)).Value());
            break;
        case Kind::Opt:
            // Writes -1 or 0, while a load takes any word other than 0 as selected.
            b.word(r) = dynamic_cast<OptionButton&>(b.control(screens)).Value() ? -1 : 0;
            break;
        case Kind::Path:
        case Kind::Name:
        case Kind::Text:
            // The record keeps the text cut or blank-padded to its field.
            b.text(r) = Box(b.control(screens)).Text();
            break;
        case Kind::Step:
            break;
        }
    }
    const FrmOpt4& f4 = screens.frmOpt4();
    // Button 0 is code 2, button 2 is code 1, and button 1 or no selection at all is code 0.
    r.AdjustMode = f4.optAdjust[0].Value() ? 2 : f4.optAdjust[2].Value() ? 1 : 0;

    double generations = 0;
    try {
        // The box shows the generation in progress, so one less is done: "12" is stored as 11.
        generations = Val(run.currGenText) - 1;
    } catch (const RuntimeError&) {
        generations = 32767; // a number too large for any box
    }
    // The same limits as in `WordOf`, again tested before `CInt`; the 32767 set for an unreadably
    // large text passes through unchanged.
    r.GenerationsDone = generations >= 32767.5    ? Integer(32767)
                        : generations <= -32768.5 ? Integer(-32768)
                                                  : CInt(generations);
    r.ResultsLast = run.RankedRowsLast;
    r.BestLast = run.BestRowsLast;
    r.ResultsCount = run.resultsListCount;
    r.SavedChromLen = run.ChromLen;
    // An index rather than a count: 10 lines give 9, and an empty list gives -1.
    r.OsLast = static_cast<Integer>(run.osLineCount - 1);
}

// Finds the texts that would lose characters by sending them through the file's own encoding and
// back. It works on a scratch record, so the caller's settings stay as they are.
std::vector<CutOptionText> TextsCutByStoring(OptionScreens& screens) {
    screens.TakeKeylessTexts();
    OptimizerSettings r;
    for (const Binding& b : Bindings())
        if (b.kind == Kind::Path || b.kind == Kind::Name || b.kind == Kind::Text)
            b.text(r) = Box(b.control(screens)).Text();
    // Read back as a load reads the file: a text field holds its width, to a zero byte.
    OptimizerSettings back = DecodeOptimizerSettings(EncodeOptimizerSettings(r));
    std::vector<CutOptionText> cut;
    for (const Binding& b : Bindings()) {
        if (b.kind != Kind::Path && b.kind != Kind::Name && b.kind != Kind::Text) continue;
        const TextBox& box = Box(b.control(screens));
        const std::string& held = b.text(back);
        // Comparing lengths is enough, because a text that fits comes back padded to its field.
        // With a field 8 wide, a text of 5 comes back as 8 and is passed over, while one of 10
        // comes back as 8 and is listed.
        if (box.Text().size() <= held.size()) continue;
        // The kept text goes through the same trimming as in `GiveBackOptimizerParams`, so the
        // caller can show exactly what a load would put in the box.
        cut.push_back(
            {&box, b.kind == Kind::Text ? held : NameBoxText(held, b.kind == Kind::Path)});
    }
    return cut;
}

// Writes the record to the controls strictly in table order. Nothing is checked or undone on the
// way: if a control throws, the screens keep what was set up to then, so `SettingsProblem` belongs
// before this call.
void GiveBackOptimizerParams(const OptimizerSettings& settings, OptionScreens& screens) {
    // A copy, because the accessors take a record that can be changed and the caller's is const.
    OptimizerSettings r = settings;
    for (const Binding& b : Bindings()) {
        switch (b.kind) {
        case Kind::Int:
            SetWordBox(screens, b.control, b.word(r));
            break;
        case Kind::Sng:
            Box(b.control(screens)).SetText(GeneralTextSingleExact(b.single(r)));
            break;
        case Kind::Chk:
            dynamic_cast<CheckBox&>(b.control(screens)).SetValue(b.word(r));
            break;
        case Kind::Opt:
            dynamic_cast<OptionButton&>(b.control(screens)).SetValue(b.word(r) != 0);
            break;
        case Kind::Path:
        case Kind::Name:
            Box(b.control(screens)).SetText(NameBoxText(b.text(r), b.kind == Kind::Path));
            break;
        case Kind::Text:
            Box(b.control(screens)).SetText(b.text(r));
            break;
        case Kind::Step:
            // By now the earlier entries are on the screens. Default steps judge the stored word
            // in `r`, so a box that was changed meanwhile by another control does not affect the
            // decision.
            b.step(r, screens);
            break;
        }
    }
}

// Returns the first problem in table order, or an empty text when there is none. Only check boxes
// are tested, since a load accepts any 16-bit word for a number box or an option button.
std::string SettingsProblem(const OptimizerSettings& settings) {
    OptimizerSettings r = settings;
    for (const Binding& b : Bindings())
        if (b.kind == Kind::Chk) {
            const Integer w = b.word(r);
            // The -1 that marks a selected option button is out of range for a check box, so a -1
            // or a 3 found here is reported, while 0, 1 and 2 pass.
            if (w < 0 || w > 2) return "a check box holds " + std::to_string(w);
        }
    return {};
}

} // namespace kv
