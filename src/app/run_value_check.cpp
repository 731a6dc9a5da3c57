#include "app/run_value_check.h"

#include "forms/frm_tab/control_titles.h"
#include "forms/frm_tab/frm_tab.h"
#include "marketdata/fund_prices.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"
#include "strategy/screen_values.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace kv {

namespace {

const char* const Again = ", then press execute again";
constexpr double MostWhole = 32767;   // the largest number a run's 16-bit counters hold
constexpr double LeastWhole = -32768; // the smallest
constexpr double NoLimit = std::numeric_limits<double>::infinity();

constexpr int SlopeSlopeStrategy = 3;
constexpr int PairwiseStrategy = 4;
constexpr int GeneralAnchoredStrategy = 9;
constexpr int MostAnchoredStrategy = 10;

// How the run reads a box: rounded to a whole number, as it stands, or only as a whole
// number.
enum class Reading { Whole, Real, Exact };

// The numbers a box may hold for the run to use it, and why.
struct Limit {
    const TextBox& box;
    double lowest;
    double highest;
    const char* why;
    Reading reading = Reading::Whole;
    bool aboveLowest = false; ///< the lowest itself does not work
};

std::string Number(double v) {
    if (v == std::floor(v) && std::fabs(v) < 1e9) return std::to_string(static_cast<long long>(v));
    return TrimBlanks(Str(v));
}

std::string Range(const Limit& l) {
    const char* kind = l.reading == Reading::Real ? "a number" : "a whole number";
    if (l.aboveLowest)
        return std::string(kind) + " above " + Number(l.lowest) + " and up to " + Number(l.highest);
    if (l.lowest == LeastWhole || l.lowest == -NoLimit)
        return std::string(kind) + " up to " + Number(l.highest);
    if (l.highest == NoLimit) return std::string(kind) + " of " + Number(l.lowest) + " or more";
    return std::string(kind) + " from " + Number(l.lowest) + " to " + Number(l.highest);
}

std::string Holds(const TextBox& box) {
    return FrmTabControlTitle(box.Key()) + " holds " + TrimBlanks(box.Text());
}

// The value the run takes from the box; none when the text is too large for a number.
std::optional<double> RunReading(const Limit& l) {
    try {
        const double v = Val(l.box.Text());
        if (l.reading == Reading::Exact && v != std::floor(v)) return std::nullopt;
        return l.reading == Reading::Whole ? RoundHalfEven(v) : v;
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

std::string LimitProblem(const Limit& l) {
    const std::optional<double> v = RunReading(l);
    const bool fits = v && (l.aboveLowest ? *v > l.lowest : *v >= l.lowest) && *v <= l.highest;
    if (fits) return {};
    return Holds(l.box) + ", but " + l.why + ".  Please type " + Range(l) + " there" + Again;
}

bool SlotOn(const FrmTab& t, int slot, int range) {
    return range == 0 ? Ticked(t.chkStopLoss[slot]) : SecondRangeTicked(t, slot);
}

// The limits of every box the run reads with the screen's switches as they stand.
std::vector<Limit> ActiveLimits(const FrmTab& t) {
    const int strategy = t.cboStrategy.ListIndex();
    std::vector<Limit> v;
    const char* days = "a run counts days up to 32767";
    v.push_back({t.txtStratPeriod, 2, MostWhole,
                 "the beta and correlation of each test case are measured over periods of 2 "
                 "days or more"});
    for (const TextBox* hold : {&t.txtMinhold, &t.txtUMinHold, &t.txtMmktminhold})
        v.push_back({*hold, LeastWhole, MostWhole, days});
    v.push_back({t.txtShortsaleloss, 0, 100,
                 "a short loss is the share of the sale it takes, and no sale loses more than "
                 "all it held",
                 Reading::Real});
    for (int e = 0; e < 2; ++e)
        if (SlotOn(t, 0, e))
            v.push_back({t.txtcutlosspcent[e], LeastWhole, MostWhole,
                         "a run holds the loss as a whole percentage up to 32767"});

    if (Ticked(t.chkBO)) {
        v.push_back(
            {t.txtBOperiod, 2, MostWhole, "the BOOM bands need a period of 2 days or more"});
        v.push_back({t.txtBOmin, LeastWhole, MostWhole, days});
    }
    if (Ticked(t.chkBat) && strategy == SlopeSlopeStrategy) {
        v.push_back(
            {t.txtBatPeriod, 2, MostWhole, "the BAT bands need a period of 2 days or more"});
        v.push_back({t.txtBatmin, LeastWhole, 16383,
                     "the BAT band reaches back twice its minimum and a day more, and a run "
                     "counts days up to 32767"});
    }
    if (Ticked(t.chkTrend) && (strategy == 0 || strategy == 5 || strategy == 6))
        v.push_back({t.txtTrend, 0, 100,
                     "POP weighs each fund by 1 up to the POP value, and a value of 0 or less "
                     "gives some fund no weight to divide by",
                     Reading::Real, true});

    const char* ema = "an EMA needs a period from 0 to 32766 days";
    // The first periods of the test cases: a period below 1 day reaches past the ranking day.
    const char* period = "a ranking needs periods of 1 day or more";
    if (strategy == PairwiseStrategy) {
        v.push_back({t.txtMinTS1, 1, MostWhole, period});
        v.push_back({t.txtMinTS2, 1, MostWhole, period});
    } else {
        v.push_back({t.txtBuymin, 1, MostWhole, period});
        if (!Ticked(t.chkBuysel)) v.push_back({t.txtSelmin, 1, MostWhole, period});
    }
    if (strategy == GeneralAnchoredStrategy || strategy == MostAnchoredStrategy)
        v.push_back({t.txtSMAPeriod, 0, MostWhole - 1,
                     "the smoothing needs a period from 0 to "
                     "32766 days"});
    if (t.optTradingDays[2].Value()) {
        // The user's trading days step on from the start day inside the day range.
        const double start = std::max(1.0, Val(t.txtDayone2.Text()));
        v.push_back({t.txtTradingDays, 1, std::max(1.0, MostWhole - std::floor(start)),
                     "User Defined trading days step from the start day to its end",
                     Reading::Exact});
    }
    if (Ticked(t.chkAdjust)) {
        const char* factor = "a factor below 0 would scale the periods below 0 days";
        v.push_back({t.txtAdjustPct, 0, NoLimit, factor, Reading::Real});
        v.push_back({t.txtAdjustPct2, 0, NoLimit, factor, Reading::Real});
        for (const TextBox* b : {&t.txtAdjustDays, &t.txtAdjustdays2, &t.txtAdjustdays3})
            v.push_back({*b, 0, MostWhole - 1, ema});
        // The factor scales the Top % group, which holds at most every fund.
        const double top = Val(t.txtTopholdpcent.Text());
        if (top > 0)
            v.push_back({t.txtAdjustpct3, -NoLimit, 100 / top,
                         "the Top % times this factor is the share of the funds the Top % group "
                         "holds, and it holds at most all of them",
                         Reading::Real});
    }

    for (int e = 0; e < 2; ++e) {
        if (SlotOn(t, 3, e))
            v.push_back({t.txtDynPeriod[e], 2, 181,
                         "the dynamic stop's volatility divides by the period times the period "
                         "less 1, which must be above 0 and at most 32767"});
        if (SlotOn(t, 4, e)) v.push_back({t.txtAvgPeriod[e], 0, MostWhole - 1, ema});
        if (SlotOn(t, 14, e)) {
            v.push_back({t.txtShortPeriod[e], 0, MostWhole - 1, ema});
            v.push_back({t.txtLongPeriod[e], 0, MostWhole - 1, ema});
        }
        if (SlotOn(t, 17, e))
            v.push_back({t.txtTLSize[e], 0, MostWhole,
                         "a trendline's pivots are found over 0 to 32767 days on each side"});
    }
    if (Ticked(t.chkStopLoss[9])) v.push_back({t.txtEMABuyPeriod, 0, MostWhole - 1, ema});
    if (Ticked(t.chkStopLoss[15])) {
        v.push_back({t.txtShortPeriod[2], 0, MostWhole - 1, ema});
        v.push_back({t.txtLongPeriod[2], 0, MostWhole - 1, ema});
    }
    if (Ticked(t.chkStopLoss[16]))
        v.push_back({t.txtTLBuySize, 0, MostWhole,
                     "a trendline's pivots are found over 0 to 32767 days on each side"});
    // The correlation filter's period serves the beta filter too while it is ticked.
    if (Ticked(t.chkStopLoss[13]) && !Ticked(t.chkStopLoss[12]))
        v.push_back({t.txtBetaBuyPeriod, 2, MostWhole,
                     "a beta is measured over periods of 2 days or more"});
    // The adjustments of the trailing loss, EMA stop, EMA filter and beta filter.
    const int adjustedSlot[4] = {0, 4, 9, 13};
    for (int k = 0; k < 4; ++k)
        if (Ticked(t.chkAdj[k]) && Ticked(t.chkStopLoss[adjustedSlot[k]]))
            v.push_back({t.txtAdjDays[k], 0, MostWhole - 1, ema});
    return v;
}

// One range of test-case periods: its minimum, maximum and step boxes.
struct PeriodRange {
    const TextBox& min;
    const TextBox& max;
    const TextBox& step;
};

std::optional<long> Whole(const TextBox& box) {
    try {
        // Far past any day number either way: held as such without overflowing.
        return static_cast<long>(std::clamp(RoundHalfEven(Val(box.Text())), -1e9, 1e9));
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

// A maximum below its minimum runs no test case.
std::string OrderProblem(const PeriodRange& r) {
    const auto min = Whole(r.min), max = Whole(r.max);
    if (!min || !max || *max >= *min) return {};
    return Holds(r.max) + ", below the " + TrimBlanks(r.min.Text()) + " of " +
           FrmTabControlTitle(r.min.Key()) + ", so no test case would run.  Please type a " +
           "whole number of " + std::to_string(*min) + " or more there" + Again;
}

// The loop steps past its last period: that step must stay in the 16-bit range too. A step
// that cannot be smaller leaves the maximum to move.
std::string StepProblem(const PeriodRange& r, long last) {
    const auto step = Whole(r.step);
    const long most = static_cast<long>(MostWhole);
    if (!step || *step < 1 || last + *step <= most) return {};
    const std::string past = ", but the periods step past their last, " + std::to_string(last) +
                             ", to a period above 32767, more than a run counts.  Please type " +
                             "a whole number ";
    if (last < most)
        return Holds(r.step) + past + "from 1 to " + std::to_string(most - last) + " there" + Again;
    return Holds(r.max) + past + "up to " + std::to_string(most - *step) + " there" + Again;
}

// The last period of a range, or none while the range runs no test case.
std::optional<long> LastPeriod(const PeriodRange& r) {
    const auto min = Whole(r.min), max = Whole(r.max), step = Whole(r.step);
    if (!min || !max || !step || *step < 1 || *max < *min) return std::nullopt;
    return *min + (*max - *min) / *step * *step;
}

std::string RangeProblem(const FrmTab& t) {
    const bool pairwise = t.cboStrategy.ListIndex() == PairwiseStrategy;
    const PeriodRange buy = pairwise ? PeriodRange{t.txtMinTS1, t.txtMaxTS1, t.txtDeltaTS1}
                                     : PeriodRange{t.txtBuymin, t.txtBuymax, t.txtBuyDelta};
    const PeriodRange sell = pairwise ? PeriodRange{t.txtMinTS2, t.txtMaxTS2, t.txtDeltaTS2}
                                      : PeriodRange{t.txtSelmin, t.txtSelmax, t.txtSelDelta};
    const bool sellEqualsBuy = Ticked(t.chkBuysel);
    if (std::string p = OrderProblem(buy); !p.empty()) return p;
    if (!sellEqualsBuy)
        if (std::string p = OrderProblem(sell); !p.empty()) return p;
    const auto lastBuy = LastPeriod(buy);
    if (!lastBuy) return {};
    if (std::string p = StepProblem(buy, *lastBuy); !p.empty()) return p;
    // With sell = buy each buy period is a sell range of its own, stepped by the sell step.
    const auto lastSell = sellEqualsBuy ? lastBuy : LastPeriod(sell);
    if (lastSell)
        if (std::string p = StepProblem(
                sellEqualsBuy ? PeriodRange{buy.min, buy.max, sell.step} : sell, *lastSell);
            !p.empty())
            return p;
    return {};
}

} // namespace

std::string RunValueProblem(const FrmTab& tab) {
    for (const Limit& l : ActiveLimits(tab))
        if (std::string p = LimitProblem(l); !p.empty()) return p;
    return RangeProblem(tab);
}

} // namespace kv
