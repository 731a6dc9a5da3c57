#include "strategy/min_start_day.h"

#include "strategy/run_parameter_rules.h"

#include "forms/frm_tab/frm_tab.h"
#include "indicators/adjusted_period.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"
#include "strategy/screen_values.h"

#include <algorithm>
#include <initializer_list>

namespace kv {

namespace {

// The value of each box as the look-backs read it: the screen's, or one tried in the box.
struct BoxReader {
    TriedValues tried;
    double operator()(const TextBox& box) const {
        const double* value = TriedValueOf(tried, box);
        return value ? *value : BoxValue(box);
    }
    // The factor of an adjusted EMA look-back, as EmaLookbackFactor reads it.
    double Factor(bool ticked, const TextBox& box) const {
        const double* value = TriedValueOf(tried, box);
        if (!value) return EmaLookbackFactor(ticked, box.Text());
        return ticked && *value > 1 ? *value : 1.0;
    }
};

// The look-back of a period the run takes as whole days (rounded half to even as it reads
// the box): those days and `past`, however the box writes them.
double WholeDaysReach(double period, double past) {
    return WholeTerm(period) + past;
}

// Terms of one slot's ranges of whole-day periods: element k of `boxes` counts while range k
// is ticked.
void RangeTerms(LookBackReach& m, const FrmTab& t, const BoxReader& v, int slot,
                const ControlArray<TextBox>& boxes, double extra,
                double (*reach)(double, double) = WholeDaysReach) {
    if (Ticked(t.chkStopLoss[slot])) m.Take(reach(v(boxes[0]), extra), boxes[0]);
    if (SecondRangeTicked(t, slot)) m.Take(reach(v(boxes[1]), extra), boxes[1]);
}

void ShortListTerms(LookBackReach& m, const FrmTab& t, const BoxReader& v) {
    RangeTerms(m, t, v, 2, t.txtDevperiod, 2);
    RangeTerms(m, t, v, 3, t.txtDynPeriod, 1);
    RangeTerms(m, t, v, 4, t.txtAvgPeriod, 1, PeriodReach);
    RangeTerms(m, t, v, 6, t.txtSellDays, 1);
    if (Ticked(t.chkStopLoss[5])) m.Take(WholeDaysReach(v(t.txtBuyDays[0]), 1), t.txtBuyDays[0]);
    if (Ticked(t.chkCorr)) m.Take(WholeDaysReach(v(t.txtCorrPeriod), 1), t.txtCorrPeriod);
}

void OtherTerms(LookBackReach& m, const FrmTab& t, const BoxReader& v) {
    RangeTerms(m, t, v, 8, t.txtRSIPeriod, 1);
    RangeTerms(m, t, v, 8, t.txtRSITrigger, 1, PeriodReach);
    RangeTerms(m, t, v, 14, t.txtLongPeriod, 1);
    auto single = [&](int slot, std::initializer_list<const TextBox*> boxes,
                      double (*reach)(double, double) = WholeDaysReach) {
        if (!Ticked(t.chkStopLoss[slot])) return;
        for (const TextBox* b : boxes) m.Take(reach(v(*b), 1), *b);
    };
    single(9, {&t.txtEMABuyPeriod}, PeriodReach);
    single(11, {&t.txtRSIBuyPeriod});
    single(11, {&t.txtRSIBuyTrigger}, PeriodReach);
    single(12, {&t.txtCorrBuyPeriod});
    // The beta filter measures over the correlation filter's period while that one is on.
    if (!Ticked(t.chkStopLoss[12])) single(13, {&t.txtBetaBuyPeriod});
    single(15, {&t.txtLongPeriod[2]});
}

// The period an EMA box gives the run: one below 1 stands for the usual 50 days.
double EmaPeriod(const TextBox& box, const BoxReader& v) {
    const double p = v(box);
    return p < 1 ? 50 : p;
}

// The EMA stop and EMA buy filter, their periods lengthened by a ticked adjustment.
void AdjustedEmaTerms(LookBackReach& m, const FrmTab& t, const BoxReader& v) {
    const double stop = v.Factor(Ticked(t.chkAdj[1]), t.txtAdjFac[1]);
    const TextBox* stopFactor = stop > 1 ? &t.txtAdjFac[1] : nullptr;
    if (Ticked(t.chkStopLoss[4]))
        m.Take(PeriodReach(EmaPeriod(t.txtAvgPeriod[0], v) * stop, 1), t.txtAvgPeriod[0], stop,
               stopFactor);
    if (SecondRangeTicked(t, 4))
        m.Take(PeriodReach(EmaPeriod(t.txtAvgPeriod[1], v) * stop, 1), t.txtAvgPeriod[1], stop,
               stopFactor);
    const double filter = v.Factor(Ticked(t.chkAdj[2]), t.txtAdjFac[2]);
    const TextBox* filterFactor = filter > 1 ? &t.txtAdjFac[2] : nullptr;
    if (Ticked(t.chkStopLoss[9]))
        m.Take(PeriodReach(EmaPeriod(t.txtEMABuyPeriod, v) * filter, 1), t.txtEMABuyPeriod, filter,
               filterFactor);
}

// Terms of one ranking, kept in the order they are taken.
struct RankingTerms {
    std::vector<RankingTerm>& out;
    void Take(double days, RankingBox box, double slope = 1, RankingBox factor = RankingBox::None) {
        out.push_back({days, box, slope, factor});
    }
};

// The BOOM band reaches its period back from a ranking day for the gain, linear-slope,
// ulcer, Sharpe and most-anchored rankings, once the BOOM minimum is below the period
// ranked; most anchored momentum takes its band's gain from a day twice the period ranked
// back. BAT does the same for linear slopes on both sides, and lengthens a short period to 7
// days.
void AnchorBandTerms(RankingTerms m, const RankingReachValues& v) {
    const int strategy = v.strategy;
    const double b = v.buy;
    const double sm = v.sellIsBuy ? b : v.sell;
    const double longest = std::max(b, sm);
    const RankingBox longestBox = b >= sm ? RankingBox::Buy : RankingBox::Sell;
    // The bands open on a day whose period ranked, as the "Adjust " factors scale it, passes
    // their minimum.
    double longestRanked = longest;
    if (v.adjust && RankingScalesPeriods(strategy)) {
        const AdjustedRankingPeriods p = AdjustedRankingPeriodsOf(strategy, v.f1, v.f2, b, sm);
        longestRanked = std::max({longestRanked, p.buy, p.sell});
    }
    if (v.boom && WholeTerm(v.boomMin) < longestRanked) {
        const bool boom = strategy == 0 || strategy == 1 || strategy == 2 ||
                          (strategy == 3 && v.linear) || strategy == 6 || strategy == 7 ||
                          strategy == MostAnchoredMomentumIndex || strategy == 12;
        if (boom) m.Take(PeriodReach(v.boomPeriod, 1), RankingBox::BoomPeriod);
        // Its gain reaches from the day twice the longest period and a day back.
        if (strategy == MostAnchoredMomentumIndex)
            m.Take(std::max(2 * longest, 2.0 * WholeTerm(longest)) + 2, longestBox, 2);
    }
    if (v.bat && strategy == 3 && v.linear && 2.0 * WholeTerm(v.batMin) + 1 < longestRanked) {
        m.Take(PeriodReach(v.batPeriod, 1), RankingBox::BatPeriod);
        m.Take(8.0, RankingBox::BatPeriod, 0);
    }
}

// An adjust index below its average scales the periods a ranking reads by the "Adjust "
// factors, as AdjustedRankingPeriodsOf tells.
void AdjustedPeriodTerms(RankingTerms m, const RankingReachValues& v) {
    const int strategy = v.strategy;
    if (!v.adjust || !RankingScalesPeriods(strategy)) return;
    const double buyMax = v.buy;
    const double sellMax = v.sellIsBuy ? v.buy : v.sell;
    const AdjustedRankingPeriods p =
        AdjustedRankingPeriodsOf(strategy, v.f1, v.f2, buyMax, sellMax);
    if (p.crossed) {
        // Under sell = buy the sell side ranks by the buy periods: Buy max is the box to change.
        m.Take(p.sell + 1, RankingBox::Factor1, sellMax,
               v.sellIsBuy ? RankingBox::Buy : RankingBox::Sell);
        m.Take(p.buy + 1, RankingBox::Factor2, buyMax, RankingBox::Buy);
    } else if (AdjustScalings(strategy) > 1) {
        m.Take(p.buy + 1, RankingBox::Factor1);
        m.Take(p.sell + 1, RankingBox::Factor2);
    } else {
        m.Take(p.buy + 1, RankingBox::Factor1, buyMax);
        m.Take(p.sell + 1, RankingBox::Factor2, sellMax);
    }
}

// The strategy's own term.
void OwnTerms(RankingTerms m, const RankingReachValues& v, MinimumStartScope scope) {
    const double b = v.buy;
    const double sm = v.sell;
    const double smStar = v.sellIsBuy ? b : sm;
    const RankingBox longer = (v.sellIsBuy || b >= sm) ? RankingBox::Buy : RankingBox::Sell;
    auto base = [&] { m.Take(WholeTerm(PeriodReach(std::max(b, smStar), 1)), longer); };
    if (scope == MinimumStartScope::StrategyOnly) return base();
    switch (v.strategy) {
    case PairwiseStrengthIndex:
        m.Take(WholeTerm(PeriodReach(std::max(v.ts1, v.ts2), 1)),
               v.ts1 >= v.ts2 ? RankingBox::PairBuy : RankingBox::PairSell);
        return;
    case GeneralAnchoredMomentumIndex: {
        base();
        // The term grows day for day with Buy max and by half a day with the smoothing
        // period: the longer share names the box to shorten.
        const double half = AnchorHalf(v.sma);
        const double term = WholeTerm(PeriodReach(b, half + 1));
        if (b >= half)
            m.Take(term, RankingBox::Buy);
        else
            m.Take(term, RankingBox::Sma, 0.5);
        return;
    }
    case MostAnchoredMomentumIndex:
        // The sell maximum counts here even while it follows the buy maximum.
        base();
        m.Take(DoubledPeriodTerm(b), RankingBox::Buy, 2);
        m.Take(DoubledPeriodTerm(sm), RankingBox::Sell, 2);
        return;
    case AlphaMeasureIndex:
        m.Take(WholeTerm(PeriodReach(std::max(b, smStar), 3)), longer);
        return;
    default:
        base();
    }
}

RankingReachValues ValuesOf(const FrmTab& t, const BoxReader& v) {
    RankingReachValues r;
    r.strategy = t.cboStrategy.ListIndex();
    r.buy = v(t.txtBuymax);
    r.sell = v(t.txtSelmax);
    r.sellIsBuy = Ticked(t.chkBuysel);
    if (r.strategy == PairwiseStrengthIndex) {
        r.ts1 = v(t.txtMaxTS1);
        r.ts2 = v(t.txtMaxTS2);
    }
    if (r.strategy == GeneralAnchoredMomentumIndex) r.sma = v(t.txtSMAPeriod);
    r.linear = t.optBuySlope[0].Value() || t.optSellSlope[0].Value();
    r.adjust = Ticked(t.chkAdjust) && RankingScalesPeriods(r.strategy);
    if (r.adjust) {
        r.f1 = v(t.txtAdjustPct);
        r.f2 = v(t.txtAdjustPct2);
    }
    r.boom = Ticked(t.chkBO);
    if (r.boom) {
        r.boomMin = v(t.txtBOmin);
        r.boomPeriod = v(t.txtBOperiod);
    }
    r.bat = Ticked(t.chkBat);
    if (r.bat) {
        r.batMin = v(t.txtBatmin);
        r.batPeriod = v(t.txtBatPeriod);
    }
    return r;
}

const TextBox& ScreenBox(const FrmTab& t, RankingBox box) {
    switch (box) {
    case RankingBox::Sell:
        return t.txtSelmax;
    case RankingBox::PairBuy:
        return t.txtMaxTS1;
    case RankingBox::PairSell:
        return t.txtMaxTS2;
    case RankingBox::Sma:
        return t.txtSMAPeriod;
    case RankingBox::BoomPeriod:
        return t.txtBOperiod;
    case RankingBox::BatPeriod:
        return t.txtBatPeriod;
    case RankingBox::Factor1:
        return t.txtAdjustPct;
    case RankingBox::Factor2:
        return t.txtAdjustPct2;
    default:
        return t.txtBuymax;
    }
}

// Takes the ranking's terms into the screen's look-backs, by the boxes that give them.
void TakeRankingTerms(LookBackReach& m, const FrmTab& t, const std::vector<RankingTerm>& terms) {
    for (const RankingTerm& term : terms)
        m.Take(term.days, ScreenBox(t, term.box), term.slope,
               term.factor == RankingBox::None ? nullptr : &ScreenBox(t, term.factor));
}

// The strategy's own term, by the boxes that give it.
void StrategyTerms(LookBackReach& m, const FrmTab& t, const BoxReader& v, MinimumStartScope scope) {
    TakeRankingTerms(m, t, RankingReachOf(ValuesOf(t, v), scope).own);
}

void StopFilterTerms(LookBackReach& m, const FrmTab& t, const BoxReader& v,
                     MinimumStartScope scope) {
    if (scope == MinimumStartScope::StrategyOnly) return;
    ShortListTerms(m, t, v);
    if (scope == MinimumStartScope::Full) OtherTerms(m, t, v);
}

} // namespace

Integer WholeTerm(double term) {
    const double whole = RoundHalfEven(term);
    if (whole > 32767) return 32767;
    if (whole < -32768) return -32768;
    return static_cast<Integer>(whole);
}

double PeriodReach(double period, double past) {
    // A period of x.5 days rounds to the even neighbour: a day further than x.5 + past once
    // past is odd.
    return std::max(period + past, WholeTerm(period) + past);
}

Integer DoubledPeriodTerm(double period) {
    // The run doubles the period it has rounded: a fraction it rounds up reaches a day further.
    return std::max(WholeTerm(2 * period + 1), WholeTerm(2.0 * WholeTerm(period) + 1));
}

Integer AnchorHalf(double smaPeriod) {
    return WholeTerm((smaPeriod - 1) / 2);
}

Integer AnchorHalfUp(double smaPeriod) {
    return WholeTerm((smaPeriod - 1) / 2 + 0.01);
}

AdjustedRankingPeriods AdjustedRankingPeriodsOf(int strategy, double f1, double f2, double buy,
                                                double sell) {
    // The run scales the period its loop reached, the maximum as it rounds it, and rounds again
    // after each scaling.
    auto scaled = [](double f, double period) {
        return static_cast<double>(
            std::max(WholeTerm(f * period), WholeTerm(f * WholeTerm(period))));
    };
    AdjustedRankingPeriods p{buy, sell, strategy == GainProductIndex};
    const double buyFactor = p.crossed ? f2 : f1;
    const double sellFactor = p.crossed ? f1 : f2;
    for (int k = 0; k < AdjustScalings(strategy); ++k) {
        p.buy = scaled(buyFactor, p.buy);
        p.sell = scaled(sellFactor, p.sell);
    }
    return p;
}

void LookBackReach::Take(double term, const TextBox& box, double perUnit,
                         const TextBox* lengthenedBy) {
    terms.push_back({term, &box, lengthenedBy});
    if (term <= days) return;
    days = term;
    longest = &box;
    slope = perUnit;
    factor = lengthenedBy;
}

double LookBackReach::DaysOf(const TextBox& box) const {
    double most = -1e300;
    for (const Term& t : terms)
        if (t.box == &box || t.factor == &box) most = std::max(most, t.days);
    return most;
}

Integer StrategyStartTerm(const FrmTab& t, MinimumStartScope scope) {
    LookBackReach m;
    StrategyTerms(m, t, BoxReader{}, scope);
    return WholeTerm(m.days);
}

Integer StopFilterStartTerm(const FrmTab& t, MinimumStartScope scope) {
    LookBackReach m;
    m.days = 0;
    StopFilterTerms(m, t, BoxReader{}, scope);
    return WholeTerm(m.days);
}

Integer ComputeMinimumStartDay(const FrmTab& t, MinimumStartScope scope) {
    return std::max(StrategyStartTerm(t, scope), StopFilterStartTerm(t, scope));
}

namespace {

LookBackReach ReachOf(const FrmTab& t, const BoxReader& v) {
    LookBackReach m;
    m.days = 0;
    const RankingReachTerms ranking = RankingReachOf(ValuesOf(t, v));
    TakeRankingTerms(m, t, ranking.own);
    StopFilterTerms(m, t, v, MinimumStartScope::Full);
    AdjustedEmaTerms(m, t, v);
    TakeRankingTerms(m, t, ranking.further);
    // The dynamic stop's buy filter reaches a day past its period, whatever the strategy.
    RangeTerms(m, t, v, 3, t.txtDynPeriod, 2);
    return m;
}

} // namespace

RankingReachTerms RankingReachOf(const RankingReachValues& v, MinimumStartScope scope) {
    RankingReachTerms terms;
    OwnTerms({terms.own}, v, scope);
    AnchorBandTerms({terms.further}, v);
    AdjustedPeriodTerms({terms.further}, v);
    return terms;
}

RankingReach RankingReachDays(const RankingReachValues& v) {
    const RankingReachTerms terms = RankingReachOf(v);
    // The first term to reach furthest names the value, as the screen's look-backs do.
    RankingReach r;
    for (const auto* list : {&terms.own, &terms.further})
        for (const RankingTerm& term : *list)
            if (term.days > r.days) r = {term.days, term.box};
    return r;
}

RankingReachValues RankingValuesOf(const FrmTab& t) {
    return ValuesOf(t, BoxReader{});
}

LookBackReach RunLookBackReach(const FrmTab& t) {
    return ReachOf(t, BoxReader{});
}

Integer RunMinimumStartDay(const FrmTab& t) {
    return WholeTerm(RunLookBackReach(t).days);
}

LookBackReach RunLookBackReachWith(const FrmTab& t, const TextBox& box, double value) {
    return ReachOf(t, BoxReader{{{&box, value}}});
}

const double* TriedValueOf(const TriedValues& values, const TextBox& box) {
    for (const auto& [b, value] : values)
        if (b == &box) return &value;
    return nullptr;
}

LookBackReach RunLookBackReachWith(const FrmTab& t, const TriedValues& values) {
    return ReachOf(t, BoxReader{values});
}

double EmaLookbackFactor(bool adjustTicked, const std::string& factorText) {
    // A factor of 1 or less never shortens the look-back; one the adjustment does not read
    // is not read here either, and one too large to read is refused by its own check.
    if (!adjustTicked) return 1.0;
    try {
        const double f = Val(factorText);
        return f > 1 ? f : 1.0;
    } catch (const RuntimeError&) {
        return 1.0;
    }
}

bool IsSlopeStrategy(int strategy) {
    return strategy >= 1 && strategy <= 3;
}

bool UsesQuadraticSlope(int strategy, bool buyQuadratic, bool sellQuadratic) {
    const bool buySlope = strategy == 2 || strategy == 3;
    const bool sellSlope = strategy == 1 || strategy == 3;
    return (buySlope && buyQuadratic) || (sellSlope && sellQuadratic);
}

std::vector<SlopeMinimumStep> SlopeMinimumSteps(int side, int strategy, bool quadratic,
                                                double minimum) {
    std::vector<SlopeMinimumStep> steps;
    const bool slope = IsSlopeStrategy(strategy);
    auto floor = [&](bool applies, double least, const char* message) {
        if (applies && minimum < least) {
            steps.push_back({message, static_cast<int>(least)});
            minimum = least;
        }
    };
    if (side == 1) {
        floor(slope, 2, "Buy min can not be less than two when using Linear or Non-Linear slope");
        floor(quadratic, 3, "Buy min can not be less than three when using Quadratic slope");
    } else {
        floor(quadratic, 3, "Sell min can not be less than three when using Quadratic slope");
        floor(slope, 2, "Sell min can not be less than two when using Linear or Non-Linear slope");
    }
    return steps;
}

} // namespace kv
