/*
 * Reads the whole strategy screen into the values one run works with. Each Take function fills one
 * group of settings, and number boxes go through a Taker, which converts the text, puts 0 for what
 * it cannot convert and keeps the first problem a run would meet. The same pass also answers
 * whether another text in one box would change any number taken, by converting both texts wherever
 * that box is read. Nothing on the screen is altered.
 */
#include "ui/strategy_screen/run_values/run_set_up_screen.h"

#include "forms/frm_tab/frm_tab.h"
#include "marketdata/fund_prices.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"
#include "strategy/loaded_value_bounds.h"
#include "strategy/run_parameter_rules.h"

#include <optional>

namespace kv {

namespace {

// Only the value 1 counts as ticked; any other state reads as off.
bool On(const CheckBox& box) {
    return box.Value() == 1;
}

// The third button is not tested: 2 is the answer whenever neither of the first two is chosen.
Integer SlopeType(const ControlArray<OptionButton>& opt) {
    if (opt[0].Value()) return 0;
    if (opt[1].Value()) return 1;
    return 2;
}

// Leading reads the number a text begins with, so "12 days" gives 12. Strict takes the text as a
// whole and refuses what is not a number. A box can be read both ways by different groups.
constexpr RunTextReading Leading = RunTextReading::Leading;
constexpr RunTextReading Strict = RunTextReading::Strict;

// Converts the boxes as the run reads them. A box the set-up reads and the run cannot
// convert is refused, the first one named; one the set-up does not read gives 0.
class Taker {
public:
    // Holds the screen by reference, so a Taker must not outlive it. One Taker serves a whole
    // pass, as the first problem and the comparison are gathered over all reads.
    explicit Taker(const FrmTab& t) : t_(t) {}

    /// A whole number, rounded half to even into the 16-bit range.
    Integer Whole(const TextBox& box, RunTextReading reading) {
        // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. A value such as 40000 does
        // not fit 16 bits and is refused.
        return Take(box, reading, RunNumberKind::Whole, [](double v) { return CInt(v); });
    }
    /// A single-precision number.
    Single Real(const TextBox& box, RunTextReading reading) {
        return Take(box, reading, RunNumberKind::Real, [](double v) { return StoreSingle(v); });
    }
    /// The number as read, for a run that computes with it before it stores it.
    double Number(const TextBox& box, RunTextReading reading) {
        return Take(box, reading, RunNumberKind::Real, [](double v) { return v; });
    }
    /// The number as read, which the run rounds to a whole number as it is.
    double WholeNumber(const TextBox& box, RunTextReading reading) {
        return Take(box, reading, RunNumberKind::Whole, [](double v) {
            // Called only for the error it raises when the value does not fit; its result is
            // dropped, so 20.5 passes the check and is returned as 20.5.
            CInt(v);
            return v;
        });
    }
    template <class Boxes, class T, std::size_t N>
    void Wholes(const Boxes& boxes, std::array<T, N>& out, RunTextReading reading) {
        // The size of the target array decides how many boxes are read, counting from 0, so the
        // control array needs at least that many.
        for (std::size_t i = 0; i < N; ++i) out[i] = Whole(boxes[static_cast<int>(i)], reading);
    }
    template <class Boxes, class T, std::size_t N>
    void Reals(const Boxes& boxes, std::array<T, N>& out, RunTextReading reading) {
        for (std::size_t i = 0; i < N; ++i) out[i] = Real(boxes[static_cast<int>(i)], reading);
    }
    template <class Boxes, std::size_t N>
    void Numbers(const Boxes& boxes, std::array<double, N>& out, RunTextReading reading,
                 bool whole = false) {
        // `whole` adds only the 16-bit range check; the stored values keep their fractions either
        // way.
        for (std::size_t i = 0; i < N; ++i) {
            const TextBox& box = boxes[static_cast<int>(i)];
            out[i] = whole ? WholeNumber(box, reading) : Number(box, reading);
        }
    }

    const FrmTab& Tab() const { return t_; }
    // Empty as long as no box the run reads has been refused; afterwards it holds the message for
    // the first one.
    std::string problem;

    /// Another text of one box, to tell whether each value taken of the box would be the
    /// same had the box held it.
    struct OtherText {
        // Compared by address, so it has to point to the control on the screen itself and not to a
        // copy.
        const TextBox* box = nullptr;
        std::string text;
        bool same = true;
    };
    // Set only for a comparison pass; an ordinary pass leaves it empty and skips the second
    // conversion.
    std::optional<OtherText> other;

private:
    template <class Convert>
    static auto Converted(const std::string& text, RunTextReading reading, Convert convert)
        -> std::optional<decltype(convert(0.0))> {
        // Turns a conversion error into an empty result, so that one bad box does not stop the
        // pass and the remaining boxes are still read.
        try {
            return convert(reading == Strict ? StrictNumber(text) : Val(text));
        } catch (const RuntimeError&) {
            return std::nullopt;
        }
    }
    template <class Convert>
    auto Take(const TextBox& box, RunTextReading reading, RunNumberKind kind, Convert convert)
        -> decltype(convert(0.0)) {
        // The comparison comes before the refusal and uses converted values, not texts. Read as a
        // whole number, "20" and "20.4" are the same; read as a plain number they differ. Two
        // texts that both fail to convert also count as the same.
        const auto value = Converted(box.Text(), reading, convert);
        if (other && other->box == &box && value != Converted(other->text, reading, convert))
            other->same = false;
        if (value) return *value;
        Refuse(box, kind);
        // The zero only fills the place; whether the run may start is told by `problem`.
        return 0;
    }
    void Refuse(const TextBox& box, RunNumberKind kind);

    const FrmTab& t_;
};

// A box the rules do not know is read by every run.
void Taker::Refuse(const TextBox& box, RunNumberKind kind) {
    // The first refusal wins, so the order in which boxes are read decides which one the person is
    // told about.
    if (!problem.empty()) return;
    const std::string key = box.Key();
    const RunParameterRule* rule = FindRunParameterRule(key);
    // A box that has a rule but is not read under the present choices may hold anything; it gives
    // 0 without a message.
    if (rule && !RunReadsParameter(t_, *rule)) return;
    const std::string title = StrategyBoxTitle(t_, key);
    if (rule)
        problem = RunParameterProblem(*rule, box.Text(), RunParameterContextFor(t_, *rule), title);
    // The rule's own message is preferred. The general one serves boxes without a rule and texts
    // in which the rule finds nothing wrong.
    if (problem.empty()) problem = UnreadableNumberProblem(title, box.Text(), kind);
    problem += ", then press execute again";
}

// Copies the state of the lists without checking it, so an empty selection is passed on as it is.
FundSelection TakeFunds(const FrmTab& t) {
    FundSelection f;
    f.Families = t.optSelect[0].Value();
    f.Names = t.lstNames.SelectedLines();
    f.MoneyMarket = t.lstIndex.SelectedLines();
    return f;
}

// File names are copied even when their option is off; the flags beside them tell whether they
// apply.
SignalChoices TakeSignalChoices(Taker& take) {
    const FrmTab& t = take.Tab();
    SignalChoices c;
    c.UseSignalFile = On(t.chkUseSigFile);
    c.SignalFile = t.txtSigfile.Text();
    c.UseTradeSignalFile = On(t.chkUseTradeSig);
    c.TradeSignalFile = t.txtUseTradesig.Text();
    // If no button is chosen, `Days` keeps the default of SignalChoices.
    if (t.optTradingDays[0].Value())
        c.Days = TradingDays::Daily;
    else if (t.optTradingDays[1].Value())
        c.Days = TradingDays::Weekly;
    else if (t.optTradingDays[2].Value())
        c.Days = TradingDays::UserDefined;
    // The start day is taken here as a plain number and in TakeParameterValues with the 16-bit
    // check, so 40000 passes this read and is refused at the later one.
    c.StartDay = take.Number(t.txtDayone2, Leading);
    c.TradingDaysInterval = take.Number(t.txtTradingDays, Strict);
    return c;
}

// Takes no Taker because everything here is a text or a tick, so nothing can be refused.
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

// Mixes two kinds of whole numbers: fields taken with Whole are rounded at once, those taken with
// WholeNumber keep their fraction for the run to round.
ParameterValues TakeParameterValues(Taker& take) {
    const FrmTab& t = take.Tab();
    ParameterValues b;
    for (int slot = 0; slot < StopSlotCount; ++slot) {
        const ControlArray<TextBox>* boxes = DayBoundBoxes(t, slot);
        // Slots without day boxes give null, and their entry keeps its initial value.
        if (boxes) take.Wholes(*boxes, b.StopDays[static_cast<std::size_t>(slot)], Leading);
    }
    b.RorBuyAnnPct = take.Real(t.txtBuyAnn[0], Strict);
    b.RorBuyDays = take.Whole(t.txtBuyDays[0], Strict);
    b.BuySlopeType = SlopeType(t.optBuySlope);
    b.SellSlopeType = SlopeType(t.optSellSlope);
    b.StrategyIndex = static_cast<Integer>(t.cboStrategy.ListIndex());
    b.MakeDetailFile = static_cast<Integer>(t.chkPrintDetail.Value());
    b.MakeFnu = static_cast<Integer>(t.chkMakeFNU.Value());
    b.BalanceFunds = static_cast<Integer>(t.chkBalanceFunds.Value());
    b.SellEqualsBuy = static_cast<Integer>(t.chkBuysel.Value());
    // The maximum keeps its fraction while the minimum and step are rounded: 20.5 stays 20.5 here
    // but would become 20 as a minimum.
    b.BuyPeriodMax = take.WholeNumber(t.txtBuyMax, Leading);
    b.BuyPeriodMin = take.Whole(t.txtBuymin, Leading);
    b.BuyPeriodStep = take.Whole(t.txtBuyDelta, Leading);
    b.TrailingLossPct = take.Whole(t.txtcutlosspcent[0], Leading);
    b.TrailingLossPct2 = take.Whole(t.txtcutlosspcent[1], Leading);
    b.DynamicNominalPct = take.Real(t.txtDynamic[0], Leading);
    b.DynamicNominalPct2 = take.Real(t.txtDynamic[1], Leading);
    // Both ends of the date range are range-checked but left unrounded.
    b.EndDay = take.WholeNumber(t.TxtDayend2, Leading);
    b.StartDay = take.WholeNumber(t.txtDayone2, Leading);
    b.DelayDays = take.Whole(t.txtDelay, Leading);
    b.NumHoldingSlots = take.Whole(t.txtMany, Leading);
    b.StrfMinHoldDays = take.Whole(t.txtMinhold, Leading);
    b.UserMinHold = take.Whole(t.txtUMinHold, Leading);
    b.MoneyMarketMinHold = take.Whole(t.txtMmktminhold, Leading);
    b.SellPeriodMax = take.WholeNumber(t.txtSelmax, Leading);
    b.SellPeriodMin = take.Whole(t.txtSelmin, Leading);
    b.SellPeriodStep = take.Whole(t.txtSelDelta, Leading);
    b.StrfLossPct = take.Real(t.txtShortsaleloss, Leading);
    b.TopHoldPct = take.Number(t.txtTopholdpcent, Leading);
    b.MinTS1 = take.Whole(t.txtMinTS1, Leading);
    b.MaxTS1 = take.Whole(t.txtMaxTS1, Leading);
    b.DeltaTS1 = take.Whole(t.txtDeltaTS1, Leading);
    b.MinTS2 = take.Whole(t.txtMinTS2, Leading);
    b.MaxTS2 = take.Whole(t.txtMaxTS2, Leading);
    b.DeltaTS2 = take.Whole(t.txtDeltaTS2, Leading);
    b.ExcludeMoneyMarket = static_cast<Integer>(t.chkExclude.Value());
    b.MarketRisk = take.Whole(t.txtMarketRisk, Leading);
    b.AdjustOn = static_cast<Integer>(t.chkAdjust.Value());
    b.RorSellAnnPct = take.Real(t.txtSellAnn[0], Strict);
    b.RorSellDays = take.Whole(t.txtSellDays[0], Strict);
    b.RorSellAnnPct2 = take.Real(t.txtSellAnn[1], Strict);
    b.RorSellDays2 = take.Whole(t.txtSellDays[1], Strict);
    return b;
}

// Almost all numbers here are read strictly, so a text with trailing words is refused where a
// Leading read of the same box would accept it.
IndicatorValues TakeIndicatorValues(Taker& take) {
    const FrmTab& t = take.Tab();
    IndicatorValues b;
    b.BetaBuyWithCorrelation = t.optBetaBuyCorr[0].Value();
    b.Bat = On(t.chkBat);
    b.CorrelationLimit = On(t.chkCorr);
    take.Reals(t.txtPBstart, b.PBstart, Strict);
    take.Reals(t.txtPBMax, b.PBMax, Strict);
    take.Reals(t.txtPBacc, b.PBacc, Strict);
    take.Reals(t.txtStdDev, b.StdDev, Strict);
    take.Wholes(t.txtDevperiod, b.DevPeriod, Strict);
    take.Wholes(t.txtDynPeriod, b.DynPeriod, Strict);
    // The last argument asks for the range check; the averages still keep their fractions, unlike
    // the other periods.
    take.Numbers(t.txtAvgPeriod, b.AvgPeriod, Strict, true);
    take.Numbers(t.txtAdjFac, b.AdjFac, Strict);
    take.Wholes(t.txtAdjDays, b.AdjDays, Strict);
    // These are symbols, copied as typed with no conversion or lookup.
    for (int k = 0; k < 4; ++k) b.AdjIndex[static_cast<std::size_t>(k)] = t.txtAdjIndex[k].Text();
    take.Wholes(t.txtRSIPeriod, b.RSIPeriod, Strict);
    b.EMABuyPeriod = take.WholeNumber(t.txtEMABuyPeriod, Strict);
    b.ParaBuyStart = take.Real(t.txtParaBuyStart, Strict);
    b.ParaBuyMax = take.Real(t.txtParaBuyMax, Strict);
    b.ParaBuyAcc = take.Real(t.txtParaBuyAcc, Strict);
    b.RSIBuyPeriod = take.Whole(t.txtRSIBuyPeriod, Strict);
    b.CorrBuyPeriod = take.Whole(t.txtCorrBuyPeriod, Strict);
    b.BetaBuyPeriod = take.Whole(t.txtBetaBuyPeriod, Strict);
    take.Wholes(t.txtShortPeriod, b.ShortPeriod, Strict);
    take.Wholes(t.txtLongPeriod, b.LongPeriod, Strict);
    b.CorrPeriod = take.Whole(t.txtCorrPeriod, Strict);
    b.RorBuyDays = take.Whole(t.txtBuyDays[0], Strict);
    take.Wholes(t.txtSellDays, b.RorSellDays, Strict);
    b.BOperiod = take.Whole(t.txtBOperiod, Strict);
    b.BOstddev = take.Real(t.txtBOstddev, Strict);
    b.BatPeriod = take.Whole(t.txtBatPeriod, Strict);
    b.Batstddev = take.Real(t.txtBatstddev, Strict);
    b.AdjustIndex = {t.txtAdjustIndex.Text(), t.txtAdjustIndex2.Text(), t.txtAdjustIndex3.Text()};
    b.AdjustDays[0] = take.Whole(t.txtAdjustDays, Strict);
    b.AdjustDays[1] = take.Whole(t.txtAdjustdays2, Strict);
    b.AdjustDays[2] = take.Whole(t.txtAdjustdays3, Strict);
    b.SMAPeriod = take.Whole(t.txtSMAPeriod, Strict);
    return b;
}

RankingOptions TakeRankingOptions(Taker& take) {
    const FrmTab& t = take.Tab();
    RankingOptions o;
    o.chkTrend = static_cast<Integer>(t.chkTrend.Value());
    o.txtTrend = take.Real(t.txtTrend, Leading);
    o.txtBOmin = take.Whole(t.txtBOmin, Strict);
    o.txtBatmin = take.Whole(t.txtBatmin, Strict);
    o.chkBO = static_cast<Integer>(t.chkBO.Value());
    o.chkBat = static_cast<Integer>(t.chkBat.Value());
    o.chkRATS = static_cast<Integer>(t.chkRATS.Value());
    o.chkBRats = static_cast<Integer>(t.chkBRats.Value());
    o.txtAdjustPct = take.Number(t.txtAdjustPct, Leading);
    o.txtAdjustPct2 = take.Number(t.txtAdjustPct2, Leading);
    // The same box was read strictly for the indicators. For "20x" that read gives 0 and may set
    // the problem, while this one still gives 20.
    o.txtSMAPeriod = take.Whole(t.txtSMAPeriod, Leading);
    return o;
}

// The buy filters' values and the ticks the test cases read; which stops act from day 1 is
// settled by the run from its stops' day windows.
RunScreenValues TakeTestCaseValues(Taker& take) {
    const FrmTab& t = take.Tab();
    RunScreenValues v;
    BuyFilterSettings& s = v.Filters;
    s.CorrelationLimit = On(t.chkCorr);
    take.Wholes(t.txtDynPeriod, s.DynPeriod, Strict);
    s.RsiTrigger = take.Real(t.txtRSITrigger[0], Leading);
    s.RsiBuyTrigger = take.Real(t.txtRSIBuyTrigger, Leading);
    s.CorrBuy = take.Real(t.txtCorrBuy, Leading);
    s.BetaBuyLimit = take.Number(t.txtBetaBuy, Leading);
    // The fourth factor is also part of the array the indicators take strictly; this read accepts
    // trailing text.
    s.BetaAdjFactor = take.Number(t.txtAdjFac[3], Leading);
    s.TLBuySize = take.Whole(t.txtTLBuySize, Leading);
    // Rounded here, whereas TakeTrendlineRule keeps the same box's number unrounded.
    s.TLStopSize = take.Whole(t.txtTLSize[0], Leading);
    // Measured over the whole days its look-back counts, as a strategy file keeps it.
    s.CorrPeriod = take.Whole(t.txtCorrPeriod, Strict);
    s.MaxCorr = take.Real(t.txtMaxCorr, Leading);
    v.TopAdjustFactor = take.Number(t.txtAdjustpct3, Leading);
    v.AdjustTopPct = On(t.chkAdjust);
    v.Dravenhold = On(t.chkUseDravenhold);
    v.UseSignalFile = On(t.chkUseSigFile);
    v.System1 = On(t.chkSys1);
    v.System2 = On(t.chkSys2);
    // One ticked system is enough to merge.
    v.MergeSystems = v.System1 || v.System2;
    v.System1Weight = take.Number(t.txtSys1Weight, Leading);
    v.System2Weight = take.Number(t.txtSys2Weight, Leading);
    v.BetaCorrPeriod = take.Number(t.txtStratPeriod, Leading);
    v.BetaWithCorrelation = t.optMinBetaCorr[0].Value();
    v.SellEqualsBuy = On(t.chkBuysel);
    // The index of each control is used directly as the array position, so the arrays have to be
    // as large as the highest control index requires.
    t.chkStopLoss.ForEach(
        [&](int i, const CheckBox& c) { v.StopFirst[static_cast<std::size_t>(i)] = On(c); });
    t.chkStopLoss2.ForEach(
        [&](int i, const CheckBox& c) { v.StopSecond[static_cast<std::size_t>(i)] = On(c); });
    t.chkAdj.ForEach(
        [&](int k, const CheckBox& c) { v.Adjust[static_cast<std::size_t>(k)] = On(c); });
    v.TrailingAdjustFactor = take.Number(t.txtAdjFac[0], Leading);
    // Takes every trigger box, so the first one ends up both here and in the filter settings
    // above.
    take.Reals(t.txtRSITrigger, v.RsiTrigger, Leading);
    take.Wholes(t.txtTLSize, v.TrendlineStopSize, Leading);
    take.Reals(t.txtAmaPeriod, v.BossValue, Strict);
    v.Boom = On(t.chkBO);
    v.MakeSignalFile = On(t.chkMakeSig);
    return v;
}

// The size is read even when the rule is not ticked, and an unreadable one is then judged by the
// parameter rules like any other box.
TrendlineRuleValue TakeTrendlineRule(Taker& take, const CheckBox& box, const TextBox& size) {
    TrendlineRuleValue r;
    r.Checked = On(box);
    r.Size = take.WholeNumber(size, Leading);
    return r;
}

// Every value of one Execute, each box read through `take`.
RunSetUpValues TakeWith(Taker& take) {
    const FrmTab& t = take.Tab();
    RunSetUpValues v;
    v.Funds = TakeFunds(t);
    v.LogTrendline = On(t.chkLogTL);
    // The trendline sizes are the first numbers read, then signals, parameters, indicators,
    // ranking and test cases. Moving a group changes which of several bad boxes is named.
    v.TrendlineBuy = TakeTrendlineRule(take, t.chkStopLoss[16], t.txtTLBuySize);
    v.TrendlineStop = TakeTrendlineRule(take, t.chkStopLoss[17], t.txtTLSize[0]);
    v.TrendlineStop2 = TakeTrendlineRule(take, t.chkStopLoss2[17], t.txtTLSize[1]);
    v.ShortTrading = On(t.chkShorttrading);
    v.Signals = TakeSignalChoices(take);
    v.Output = TakeRunOutputChoices(t);
    v.Parameters = TakeParameterValues(take);
    v.Indicators = TakeIndicatorValues(take);
    v.Ranking = TakeRankingOptions(take);
    v.TestCases = TakeTestCaseValues(take);
    return v;
}

} // namespace

// Returns a full set of values even after a refusal, with 0 for each box that could not be
// converted. The caller should pass `problem` and start the run only if it comes back empty; with
// a null pointer the refusals go unreported.
RunSetUpValues TakeRunSetUpValues(const FrmTab& t, std::string* problem) {
    Taker take(t);
    RunSetUpValues v = TakeWith(take);
    // Written on every call, so an old message is replaced by an empty text when all is well.
    if (problem) *problem = std::move(take.problem);
    return v;
}

// Runs a full pass because one box can be read several times and in different ways; a single read
// that differs makes the answer false. Only numbers are compared, so the answer is true for a box
// that is merely copied as text, such as a file name.
bool RunTakesSameValues(const FrmTab& t, const TextBox& box, const std::string& text) {
    Taker take(t);
    take.other = Taker::OtherText{&box, text};
    // The values themselves are dropped; only the `same` mark gathered on the way matters.
    TakeWith(take);
    return take.other->same;
}

SameRunValues SameRunValuesOf(const FrmTab& t) {
    // Keeps a reference to the screen, which must outlive the returned function. Each call reads
    // the boxes as they are at that moment.
    return [&t](const TextBox& box, const std::string& text) {
        return RunTakesSameValues(t, box, text);
    };
}

} // namespace kv
