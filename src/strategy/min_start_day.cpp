#include "strategy/min_start_day.h"

#include "forms/frm_tab/frm_tab.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "strategy/screen_values.h"

#include <algorithm>
#include <initializer_list>

namespace kv {

namespace {

// Terms of one slot's ranges: element k of `boxes` counts while range k is ticked.
double RangeTerms(const FrmTab& t, int slot, const ControlArray<TextBox>& boxes, double extra) {
    double m = 0;
    if (Ticked(t.chkStopLoss[slot])) m = std::max(m, BoxValue(boxes[0]) + extra);
    if (SecondRangeTicked(t, slot)) m = std::max(m, BoxValue(boxes[1]) + extra);
    return m;
}

double ShortListTerms(const FrmTab& t) {
    double m = 0;
    m = std::max(m, RangeTerms(t, 2, t.txtDevperiod, 2));
    m = std::max(m, RangeTerms(t, 3, t.txtDynPeriod, 1));
    m = std::max(m, RangeTerms(t, 4, t.txtAvgPeriod, 1));
    m = std::max(m, RangeTerms(t, 6, t.txtSellDays, 1));
    if (Ticked(t.chkStopLoss[5])) m = std::max(m, BoxValue(t.txtBuyDays[0]) + 1);
    if (Ticked(t.chkCorr)) m = std::max(m, BoxValue(t.txtCorrPeriod) + 1);
    return m;
}

double OtherTerms(const FrmTab& t) {
    double m = 0;
    m = std::max(m, RangeTerms(t, 8, t.txtRSIPeriod, 1));
    m = std::max(m, RangeTerms(t, 8, t.txtRSITrigger, 1));
    m = std::max(m, RangeTerms(t, 14, t.txtLongPeriod, 1));
    auto single = [&](int slot, std::initializer_list<const TextBox*> boxes) {
        if (!Ticked(t.chkStopLoss[slot])) return;
        for (const TextBox* b : boxes) m = std::max(m, BoxValue(*b) + 1);
    };
    single(9, {&t.txtEMABuyPeriod});
    single(11, {&t.txtRSIBuyPeriod, &t.txtRSIBuyTrigger});
    single(12, {&t.txtCorrBuyPeriod});
    single(13, {&t.txtBetaBuyPeriod});
    single(15, {&t.txtLongPeriod[2]});
    return m;
}

// The period an EMA box gives the run: one below 1 stands for the usual 50 days.
double EmaPeriod(const TextBox& box) {
    const double v = BoxValue(box);
    return v < 1 ? 50 : v;
}

// The EMA stop and EMA buy filter, their periods lengthened by a ticked adjustment.
double AdjustedEmaTerms(const FrmTab& t) {
    double m = 0;
    const double stop = EmaLookbackFactor(Ticked(t.chkAdj[1]), t.txtAdjFac[1].Text());
    if (Ticked(t.chkStopLoss[4])) m = std::max(m, EmaPeriod(t.txtAvgPeriod[0]) * stop + 1);
    if (SecondRangeTicked(t, 4)) m = std::max(m, EmaPeriod(t.txtAvgPeriod[1]) * stop + 1);
    const double filter = EmaLookbackFactor(Ticked(t.chkAdj[2]), t.txtAdjFac[2].Text());
    if (Ticked(t.chkStopLoss[9])) m = std::max(m, EmaPeriod(t.txtEMABuyPeriod) * filter + 1);
    return m;
}

// The BOOM band reaches its period back from a ranking day for the gain, linear-slope,
// ulcer, Sharpe and most-anchored rankings, once the BOOM minimum is below the period
// ranked; BAT does the same for linear slopes on both sides, and lengthens a short period
// to 7 days.
double AnchorBandTerms(const FrmTab& t, double longest) {
    const int strategy = t.cboStrategy.ListIndex();
    const bool linear = t.optBuySlope[0].Value() || t.optSellSlope[0].Value();
    double m = 0;
    if (Ticked(t.chkBO) && WholeTerm(BoxValue(t.txtBOmin)) < longest) {
        const bool boom = strategy == 0 || strategy == 1 || strategy == 2 ||
                          (strategy == 3 && linear) || strategy == 6 || strategy == 7 ||
                          strategy == MostAnchoredMomentumIndex || strategy == 12;
        if (boom) m = std::max(m, BoxValue(t.txtBOperiod) + 1);
    }
    if (Ticked(t.chkBat) && strategy == 3 && linear &&
        2.0 * WholeTerm(BoxValue(t.txtBatmin)) + 1 < longest) {
        m = std::max({m, BoxValue(t.txtBatPeriod) + 1, 8.0});
    }
    return m;
}

// An adjust index below its average scales the periods a ranking reads by the "Adjust "
// factors: the buy periods by the first and the sell periods by the second; the gain
// product the other way round; the rank product scales each period once more in its gain
// rankings, so by the factor twice.
double AdjustedPeriodTerms(const FrmTab& t, double buyMax, double sellMax) {
    if (!Ticked(t.chkAdjust)) return 0;
    const double f1 = BoxValue(t.txtAdjustPct);
    const double f2 = BoxValue(t.txtAdjustPct2);
    auto scaled = [](double f, double period) {
        return static_cast<double>(WholeTerm(f * period));
    };
    switch (t.cboStrategy.ListIndex()) {
    case 5:
        return std::max(scaled(f1, sellMax), scaled(f2, buyMax)) + 1;
    case 6:
        return std::max(scaled(f1, scaled(f1, buyMax)), scaled(f2, scaled(f2, sellMax))) + 1;
    default:
        return std::max(scaled(f1, buyMax), scaled(f2, sellMax)) + 1;
    }
}

} // namespace

Integer WholeTerm(double term) {
    const double whole = RoundHalfEven(term);
    if (whole > 32767) return 32767;
    if (whole < -32768) return -32768;
    return static_cast<Integer>(whole);
}

Integer AnchorHalf(double smaPeriod) {
    return WholeTerm((smaPeriod - 1) / 2);
}

Integer AnchorHalfUp(double smaPeriod) {
    return WholeTerm((smaPeriod - 1) / 2 + 0.01);
}

Integer StrategyStartTerm(const FrmTab& t, MinimumStartScope scope) {
    const double b = BoxValue(t.txtBuymax);
    const double sm = BoxValue(t.txtSelmax);
    const double smStar = Ticked(t.chkBuysel) ? b : sm;
    const Integer base = WholeTerm(std::max(b, smStar) + 1);
    if (scope == MinimumStartScope::StrategyOnly) return base;

    switch (t.cboStrategy.ListIndex()) {
    case PairwiseStrengthIndex:
        return WholeTerm(std::max(BoxValue(t.txtMaxTS1), BoxValue(t.txtMaxTS2)) + 1);
    case GeneralAnchoredMomentumIndex: {
        const Integer h = AnchorHalf(BoxValue(t.txtSMAPeriod));
        return std::max(base, WholeTerm(b + h + 1));
    }
    case MostAnchoredMomentumIndex:
        // The sell maximum counts here even while it follows the buy maximum.
        return std::max({base, WholeTerm(2 * b + 1), WholeTerm(2 * sm + 1)});
    case AlphaMeasureIndex:
        return WholeTerm(std::max(b, smStar) + 3);
    default:
        return base;
    }
}

Integer StopFilterStartTerm(const FrmTab& t, MinimumStartScope scope) {
    if (scope == MinimumStartScope::StrategyOnly) return 0;
    double m = ShortListTerms(t);
    if (scope == MinimumStartScope::Full) m = std::max(m, OtherTerms(t));
    return WholeTerm(m);
}

Integer ComputeMinimumStartDay(const FrmTab& t, MinimumStartScope scope) {
    return std::max(StrategyStartTerm(t, scope), StopFilterStartTerm(t, scope));
}

Integer RunMinimumStartDay(const FrmTab& t) {
    const double b = BoxValue(t.txtBuymax);
    const double sm = Ticked(t.chkBuysel) ? b : BoxValue(t.txtSelmax);
    const double extra = std::max(
        {AdjustedEmaTerms(t), AnchorBandTerms(t, std::max(b, sm)), AdjustedPeriodTerms(t, b, sm)});
    return std::max(ComputeMinimumStartDay(t, MinimumStartScope::Full), WholeTerm(extra));
}

double EmaLookbackFactor(bool adjustTicked, const std::string& factorText) {
    // A factor of 1 or less never shortens the look-back.
    const double f = Val(factorText);
    return adjustTicked && f > 1 ? f : 1.0;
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
