#include "strategy/run_parameter_rules.h"

#include "forms/frm_tab/frm_tab.h"
#include "forms/frm_tab/frm_tab_design.h"
#include "indicators/adjusted_period.h"
#include "indicators/band_minimum_reads.h"
#include "indicators/pop_weight.h"
#include "marketdata/fund_prices.h"
#include "marketdata/trendline_room.h"
#include "platform/dataservice/price_csv.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"
#include "strategy/family_fund_count.h"
#include "strategy/loaded_value_bounds.h"
#include "strategy/min_start_day.h"
#include "strategy/screen_values.h"
#include "strategy/test_case_count.h"
#include "strategy/top_group_count.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>

namespace kv {

namespace {

constexpr double MostWhole = 32767;   // the largest number a run's 16-bit counters hold
constexpr double LeastWhole = -32768; // the smallest
constexpr double MostEma = MostWhole - 1;
constexpr double MostSingle = FLT_MAX; // the largest a single-precision number holds
constexpr double NoLimit = std::numeric_limits<double>::infinity();

using Reads = std::function<bool(const FrmTab&)>;

// When the run reads a box, beside the rule itself; kept apart from the public rule.
struct RuleEntry {
    RunParameterRule rule;
    Reads reads;
    Reads uses; ///< when its value counts, for a range that holds only then
};

std::string Element(const std::string& name, int e) {
    return name + "(" + std::to_string(e) + ")";
}

int Strategy(const FrmTab& t) {
    return t.cboStrategy.ListIndex();
}
bool Pairwise(const FrmTab& t) {
    return Strategy(t) == PairwiseStrengthIndex;
}
bool SlotOn(const FrmTab& t, int slot, int range) {
    return range == 0 ? Ticked(t.chkStopLoss[slot]) : SecondRangeTicked(t, slot);
}

Reads Always() {
    return [](const FrmTab&) { return true; };
}
Reads Slot(int slot, int range) {
    return [slot, range](const FrmTab& t) { return SlotOn(t, slot, range); };
}
Reads Tick(const CheckBox FrmTab::*box) {
    return [box](const FrmTab& t) { return Ticked(t.*box); };
}

class RuleTable {
public:
    RuleTable() { Build(); }
    const std::vector<RunParameterRule>& Rules() const { return rules_; }
    const RuleEntry* Find(std::string_view key) const {
        const auto at = index_.find(std::string(key));
        return at == index_.end() ? nullptr : &entries_[at->second];
    }

private:
    void Add(std::string key, RunTextReading reading, RunValueRange range, std::string why,
             Reads reads, RunRangeDepends depends = RunRangeDepends::Nothing,
             std::string below = {}) {
        index_[key] = entries_.size();
        entries_.push_back(
            {{std::move(key), reading, range, depends, std::move(why), std::move(below)},
             std::move(reads),
             {}});
        rules_.push_back(entries_.back().rule);
    }
    void Build();
    // The last rule's value counts only when `uses` says so.
    void Used(Reads uses) { entries_.back().uses = std::move(uses); }

    std::vector<RuleEntry> entries_;
    std::vector<RunParameterRule> rules_;
    std::map<std::string, std::size_t> index_;
};

const RunTextReading Leading = RunTextReading::Leading;
const RunTextReading Strict = RunTextReading::Strict;

RunValueRange Whole(double lowest, double highest, bool above = false) {
    return {lowest, highest, RunNumberKind::Whole, above};
}
RunValueRange Real(double lowest, double highest, bool above = false) {
    return {lowest, highest, RunNumberKind::Real, above};
}
const RunValueRange Counter = Whole(LeastWhole, MostWhole);
const RunValueRange Singles = Real(-MostSingle, MostSingle);
const RunValueRange Ema = Whole(0, MostEma);
// A number the run multiplies with prices, their spreads or volatilities: the product must
// stay a single-precision number.
constexpr double MostScale = 1e30;
const RunValueRange Scale = Real(-MostScale, MostScale);
// A band's width multiplies the spread of a fund's prices, up to the dearest price a file
// may give: the band, and a price plus or minus it, must stay a single-precision number.
constexpr double MostWidth = 1e27;
static_assert(MostWidth * 1.5 * MaxUsablePrice + 3 * MaxUsablePrice < MostSingle);
const RunValueRange Width = Real(-MostWidth, MostWidth);
constexpr int AlphaStrategy = 11;
constexpr int SharpeStrategy = 12;

void RuleTable::Build() {
    const char* days = "a run counts days up to 32767";
    const char* single = "a run holds it as a number of single precision";
    const char* scale = "a run multiplies it with prices and their spreads, and the product must "
                        "stay a number it holds";
    const char* ema = "an EMA needs a period from 0 to 32766 days";
    const char* lookBack = "it looks back 1 day or more from each day, and a run counts days up to "
                           "32767";
    // The parabolic line moves each day by its factor times its distance from the extreme
    // price: a factor below 0 moves it away, further every day, past any number a run holds.
    const char* parabolic = "the parabolic line moves toward the extreme price by a factor of 0 "
                            "or more, and away from it, without end, by one below 0";
    const RunValueRange Parabolic = Real(0, MostScale);
    const char* correlation = "a correlation is measured over periods of 2 days or more";
    const char* period = "a ranking needs periods of 1 day or more, the alpha and Sharpe ratio "
                         "rankings 2, as they divide by the period less 1";

    // The Strategy tab's periods and their steps, read by every run.
    const auto ranked = RunRangeDepends::RankedPeriod;
    // The loop steps past its last period, which must stay a counter's too.
    const RunValueRange periods = Whole(1, MostWhole - 1);
    const auto step = RunRangeDepends::RankedStep;
    const char* steps = "the periods step on by 1 day or more, and the step past the last period "
                        "must stay a day a run counts";
    Add("txtBuymin", Leading, periods, period, Always(), ranked);
    Add("txtBuymax", Leading, periods, period, Always(), ranked, "txtBuymin");
    Add("txtBuyDelta", Leading, Whole(1, MostWhole), steps, Always(), step);
    Add("txtSelmin", Leading, periods, period, Always(), ranked);
    Add("txtSelmax", Leading, periods, period, Always(), ranked, "txtSelmin");
    Add("txtSelDelta", Leading, Whole(1, MostWhole), steps, Always(), step);
    Add("txtMinTS1", Leading, periods, period, Always(), ranked);
    Add("txtMaxTS1", Leading, periods, period, Always(), ranked, "txtMinTS1");
    Add("txtDeltaTS1", Leading, Whole(1, MostWhole), steps, Always(), step);
    Add("txtMinTS2", Leading, periods, period, Always(), ranked);
    Add("txtMaxTS2", Leading, periods, period, Always(), ranked, "txtMinTS2");
    Add("txtDeltaTS2", Leading, Whole(1, MostWhole), steps, Always(), step);

    // Far more funds than the program lists overflow a run's yearly counts of switches.
    Add("txtMany", Leading, Whole(1, 999), "a run holds from 1 to 999 funds at once", Always());
    // While the funds are not counted, the count of one fund bounds it.
    Add("txtTopholdpcent", Leading, Real(-MostWhole * 100, MostWhole * 100),
        "the Top % of the funds is a count of funds a run holds as a whole number up to 32767",
        Always(), RunRangeDepends::FundCount);
    Add("txtDelay", Leading, Whole(0, 1), "a run trades on the signal's day or the next", Always());
    Add("txtMarketRisk", Leading, Whole(0, 100), "the market risk is a percentage from 0 to 100",
        Always());
    Add("txtMinhold", Leading, Counter, days, Always());
    Add("txtUMinHold", Leading, Counter, days, Always());
    Add("txtMmktminhold", Leading, Counter, days, Always());
    Add("txtStratPeriod", Leading, Whole(2, MostWhole),
        "the beta and correlation of each test case are measured over periods of 2 days or more",
        Always());
    Add("txtShortsaleloss", Leading, Real(0, 100),
        "a short loss is the share of the sale it takes, and no sale loses more than all it held",
        Always());

    // BOOM, BAT, POP and the anchored momentum's smoothing.
    Add("txtBOperiod", Strict, Whole(2, MostWhole),
        "the BOOM bands need a period of 2 days or more", Tick(&FrmTab::chkBO));
    Add("txtBOstddev", Strict, Width, scale, Tick(&FrmTab::chkBO));
    // The minimums are read exactly when the rankings read them.
    Add("txtBOmin", Strict, Counter, days,
        [](const FrmTab& t) { return BoomMinimumRead(Ticked(t.chkBO)); });
    Add("txtBatPeriod", Strict, Whole(2, MostWhole - 1),
        "the BAT bands average over the period and a day more, from 2 to 32766 days",
        Tick(&FrmTab::chkBat));
    Add("txtBatstddev", Strict, Width, scale, Tick(&FrmTab::chkBat));
    Add("txtBatmin", Strict, Whole(LeastWhole, 16383),
        "the BAT band reaches back twice its minimum and a day more, and a run counts days up to "
        "32767",
        [](const FrmTab& t) { return BatMinimumRead(Ticked(t.chkBat), Strategy(t)); });
    // Every ranking by gain weighs the funds by POP, one side's as both sides': the same
    // weights, so one range wherever they are read.
    RunValueRange pop = Real(LeastPopValue(), 100);
    pop.single = true;
    Add("txtTrend", Leading, pop,
        "POP weighs each fund by 1 up to the POP value, and a smaller value rounds the weight of "
        "the fund of the largest draw-down to 0, a score divided by nothing",
        [](const FrmTab& t) {
            const int s = Strategy(t);
            return Ticked(t.chkTrend) && (s == 0 || s == 1 || s == 2 || s == 5 || s == 6);
        });
    Add("txtSMAPeriod", Strict, Whole(1, MostEma),
        "the smoothing needs a period from 1 to 32766 days", [](const FrmTab& t) {
            const int s = Strategy(t);
            return s == GeneralAnchoredMomentumIndex || s == MostAnchoredMomentumIndex;
        });
    Add(
        "txtTradingDays", Strict, {1, MostWhole, RunNumberKind::Exact, false},
        "User Defined trading days step from the start day to its end",
        [](const FrmTab& t) { return t.optTradingDays[2].Value(); }, RunRangeDepends::StartDay);

    // The "Adjust " index sets.
    const char* factor = "the factor scales the periods ranked by, which must stay periods the "
                         "ranking can use and a run counts";
    const Reads scaled = [](const FrmTab& t) {
        return Ticked(t.chkAdjust) && RankingScalesPeriods(Strategy(t));
    };
    Add("txtAdjustPct", Leading, Real(0, NoLimit), factor, scaled,
        RunRangeDepends::AdjustedPeriods);
    Add("txtAdjustPct2", Leading, Real(0, NoLimit), factor, scaled,
        RunRangeDepends::AdjustedPeriods);
    Add("txtAdjustpct3", Leading, Real(-NoLimit, NoLimit),
        "the Top % times this factor is the share of the funds the Top % group holds, and it "
        "holds at most all of them",
        Tick(&FrmTab::chkAdjust), RunRangeDepends::TopPct);
    for (const char* key : {"txtAdjustDays", "txtAdjustdays2", "txtAdjustdays3"})
        Add(key, Strict, Ema, ema, Tick(&FrmTab::chkAdjust));

    // The day ranges of the sell stops, read by every run whatever is ticked: a range's
    // from day must not pass its to day.
    for (const SlotDesign& s : FrmTabSlots()) {
        if (s.dayBoxes.empty()) continue;
        for (int k = 0; k < 4; ++k)
            Add(Element(s.dayBoxes, k), Leading, Counter, days, Always(), RunRangeDepends::Nothing,
                k % 2 == 1 ? Element(s.dayBoxes, k - 1) : "");
    }

    // The stops, each of its day ranges on its own, and the buy filters.
    for (int e = 0; e < 2; ++e) {
        Add(Element("txtcutlosspcent", e), Leading, Counter,
            "a run holds the loss as a whole percentage up to 32767", Slot(0, e));
        Add(Element("txtPBstart", e), Strict, Parabolic, parabolic, Slot(1, e));
        Add(Element("txtPBMax", e), Strict, Parabolic, parabolic, Slot(1, e));
        Add(Element("txtPBacc", e), Strict, Parabolic, parabolic, Slot(1, e));
        Add(Element("txtDevperiod", e), Strict, Whole(2, MostWhole),
            "the Kase bands measure the spread over 2 days or more", Slot(2, e));
        Add(Element("txtStdDev", e), Strict, Width, scale, Slot(2, e));
        Add(Element("txtDynamic", e), Leading, Scale, scale, Always(), RunRangeDepends::WhileUsed);
        Used(Slot(3, e));
        Add(Element("txtDynPeriod", e), Strict, Whole(2, 181),
            "the dynamic stop's volatility divides by the period times the period less 1, which "
            "must be above 0 and at most 32767",
            Slot(3, e));
        Add(Element("txtAvgPeriod", e), Strict, Ema, ema, Slot(4, e));
        Add(Element("txtSellAnn", e), Strict, Singles, single, Always());
        Add(Element("txtSellDays", e), Strict, Whole(1, MostWhole), lookBack, Always(),
            RunRangeDepends::WhileUsed);
        Used(Slot(6, e));
        Add(Element("txtAmaPeriod", e), Strict, Scale, scale, Slot(7, e));
        Add(Element("txtRSIPeriod", e), Strict, Whole(1, MostWhole), lookBack, Slot(8, e));
        Add(Element("txtRSITrigger", e), Leading, Singles, single, Slot(8, e));
        Add(Element("txtShortPeriod", e), Strict, Ema, ema, Slot(14, e));
        Add(Element("txtLongPeriod", e), Strict, Ema, ema, Slot(14, e));
        Add(Element("txtTLSize", e), Leading, Whole(0, MostWhole),
            "a trendline's pivots are found over 0 to 32767 days on each side", Slot(17, e),
            RunRangeDepends::TrendlineRoom);
    }
    Add("txtBuyAnn(0)", Strict, Singles, single, Always());
    Add("txtBuyDays(0)", Strict, Whole(1, MostWhole), lookBack, Always(),
        RunRangeDepends::WhileUsed);
    Used(Slot(5, 0));
    Add("txtEMABuyPeriod", Strict, Ema, ema, Slot(9, 0));
    Add("txtParaBuyStart", Strict, Parabolic, parabolic, Slot(10, 0));
    Add("txtParaBuyMax", Strict, Parabolic, parabolic, Slot(10, 0));
    Add("txtParaBuyAcc", Strict, Parabolic, parabolic, Slot(10, 0));
    Add("txtRSIBuyPeriod", Strict, Whole(1, MostWhole), lookBack, Slot(11, 0));
    Add("txtRSIBuyTrigger", Leading, Singles, single, Slot(11, 0));
    Add("txtCorrBuyPeriod", Strict, Whole(2, MostWhole), correlation, Slot(12, 0));
    Add("txtCorrBuy", Leading, Singles, single, Slot(12, 0));
    // The correlation filter's period serves the beta filter too while it is ticked.
    Add("txtBetaBuyPeriod", Strict, Whole(2, MostWhole),
        "a beta is measured over periods of 2 days or more",
        [](const FrmTab& t) { return SlotOn(t, 13, 0) && !SlotOn(t, 12, 0); });
    Add("txtBetaBuy", Leading, Scale, scale, Slot(13, 0));
    Add("txtShortPeriod(2)", Strict, Ema, ema, Slot(15, 0));
    Add("txtLongPeriod(2)", Strict, Ema, ema, Slot(15, 0));
    Add("txtTLBuySize", Leading, Whole(0, MostWhole),
        "a trendline's pivots are found over 0 to 32767 days on each side", Slot(16, 0),
        RunRangeDepends::TrendlineRoom);

    // The adjustments of the trailing loss, EMA stop, EMA filter and beta filter: the factor
    // and the days of the index's average.
    const int adjustedSlot[4] = {0, 4, 9, 13};
    for (int k = 0; k < 4; ++k) {
        const int slot = adjustedSlot[k];
        const Reads reads = [k, slot](const FrmTab& t) {
            return Ticked(t.chkAdj[k]) && Ticked(t.chkStopLoss[slot]);
        };
        if (k == 1 || k == 2)
            Add(Element("txtAdjFac", k), Strict, Real(0, NoLimit),
                "the factor scales the EMA's period, which must stay from 0 to 32766 days", reads,
                RunRangeDepends::ScaledPeriod);
        else if (k == 3)
            Add(Element("txtAdjFac", k), Strict, Scale,
                "a run multiplies the beta limit by it, and the product must stay a number it "
                "holds",
                reads, RunRangeDepends::ScaledLimit);
        else
            Add(Element("txtAdjFac", k), Strict, Scale, scale, reads);
        Add(Element("txtAdjDays", k), Strict, Ema, ema, reads);
    }

    // The correlation limit and the merged systems' weights.
    Add("txtCorrPeriod", Strict, Whole(2, MostWhole), correlation, Tick(&FrmTab::chkCorr));
    Add("txtMaxCorr", Leading, Singles, single, Tick(&FrmTab::chkCorr));
}

const RuleTable& Table() {
    static const RuleTable table;
    return table;
}

// The shortest text that reads back as `v`.
std::string ShortestText(double v) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    return std::string(text, end);
}

// Sets the lowest factor of `r`: below it the ranking of `strategy`, scaling `period` as it
// does, measures fewer than `need` days. The scaled period only grows with the factor, so
// halving finds the edge; the end given is the one of fewer digits, the last factor that
// fails or the first that works.
void SetLeastFactor(RunValueRange& r, int strategy, Integer period, Integer need) {
    const auto fits = [&](double factor) {
        try {
            return AdjustedPeriodLength(strategy, factor, period) >= need;
        } catch (const RuntimeError&) {
            return true; // past a 16-bit period: long enough, refused by the highest end
        }
    };
    double fails = 0, works = need + 1.0;
    if (fits(fails)) return;
    for (;;) {
        const double mid = fails + (works - fails) / 2;
        if (mid <= fails || mid >= works) break;
        (fits(mid) ? works : fails) = mid;
    }
    const bool above = ShortestText(fails).size() <= ShortestText(works).size();
    r.lowest = above ? fails : works;
    r.aboveLowest = above;
}

std::string Number(double v) {
    if (v == std::floor(v) && std::fabs(v) < 1e9) return std::to_string(static_cast<long long>(v));
    return TrimBlanks(Str(v));
}

} // namespace

bool RankingScalesPeriods(int s) {
    return AdjustScalings(s) > 0;
}

double ReadableBound(double bound, double other) {
    // A whole end of more digits than a message gives would read past the end.
    const bool wholeReadable = bound == std::floor(bound) && std::fabs(bound) < 1e15;
    if (!std::isfinite(bound) || wholeReadable || std::isnan(other) || bound == other) return bound;
    const bool up = other > bound;
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(bound))));
    for (int digits = 4; digits <= 15; ++digits) {
        const double scale = std::pow(10.0, digits - 1 - magnitude);
        const double r = (up ? std::ceil(bound * scale) : std::floor(bound * scale)) / scale;
        if (up ? (r >= bound && r <= other) : (r <= bound && r >= other)) return r;
    }
    return bound;
}

bool RunValueRange::Holds(double value) const {
    if (kind == RunNumberKind::Exact && value != std::floor(value)) return false;
    // A run keeps such a number as a Single: a text past the largest that it keeps as that
    // largest ("3.4028235E+38", as a file's largest shows) is that largest.
    if (kind == RunNumberKind::Real) value = SingleRangeValue(value);
    if (single) value = static_cast<Single>(value);
    const bool aboveLow = aboveLowest ? value > lowest : value >= lowest;
    return aboveLow && value <= highest;
}

std::string RunValueRange::Words() const {
    const char* kindWords = kind == RunNumberKind::Real ? "a number" : "a whole number";
    const bool noLow = lowest == -NoLimit || (kind != RunNumberKind::Real && lowest <= LeastWhole);
    const bool noHigh = highest == NoLimit;
    const auto Number = [this](double end) {
        return kv::Number(ReadableBound(end, end == lowest ? highest : lowest));
    };
    if (aboveLowest && noHigh) return std::string(kindWords) + " above " + Number(lowest);
    if (aboveLowest)
        return std::string(kindWords) + " above " + Number(lowest) + " and up to " +
               Number(highest);
    if (noLow && noHigh) return kindWords;
    if (noLow) return std::string(kindWords) + " up to " + Number(highest);
    if (noHigh) return std::string(kindWords) + " of " + Number(lowest) + " or more";
    return std::string(kindWords) + " from " + Number(lowest) + " to " + Number(highest);
}

std::string UnreadableNumberProblem(const std::string& title, std::string_view text,
                                    RunNumberKind kind) {
    return title + " holds " + TrimBlanks(std::string(text)) +
           ", but a run cannot read it as a number it holds.  Please type " +
           (kind == RunNumberKind::Real ? Singles : Counter).Words() + " there";
}

const std::vector<RunParameterRule>& RunParameterRules() {
    return Table().Rules();
}

const RunParameterRule* FindRunParameterRule(std::string_view key) {
    const RuleEntry* e = Table().Find(key);
    return e ? &e->rule : nullptr;
}

double RunReadingOf(std::string_view key, std::string_view text) {
    const RunParameterRule* rule = FindRunParameterRule(key);
    return rule && rule->reading == RunTextReading::Strict ? StrictNumber(text) : Val(text);
}

std::optional<double> ReadAsRun(const RunParameterRule& rule, std::string_view text) {
    try {
        const double v = rule.reading == RunTextReading::Strict ? StrictNumber(text) : Val(text);
        if (!std::isfinite(v)) return std::nullopt;
        if (rule.range.kind == RunNumberKind::Exact && v != std::floor(v)) return std::nullopt;
        return rule.range.kind == RunNumberKind::Whole ? RoundHalfEven(v) : v;
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

RunValueRange UsableRange(const RunParameterRule& rule, const RunParameterContext& c) {
    RunValueRange r = rule.range;
    switch (rule.depends) {
    case RunRangeDepends::Nothing:
        break;
    case RunRangeDepends::TopPct:
        // The factor times the Top % is the share of the funds the group holds, at most all
        // of them; a negative Top % makes no group, but its count, factor and all, is held as
        // the run holds it.
        if (c.topPct > 0) {
            r.highest = 100 / c.topPct;
            r.lowest = -r.highest;
        }
        HoldTopFactor(r, c.topPct, RankedFunds(c.funds, c.excludeMoneyMarket));
        break;
    case RunRangeDepends::StartDay:
        r.highest = std::max(1.0, MostWhole - std::floor(std::max(1.0, c.startDay)));
        break;
    case RunRangeDepends::TrendlineRoom:
        if (c.trendlineRoom >= 0) r.highest = std::min<double>(r.highest, c.trendlineRoom);
        break;
    case RunRangeDepends::RankedPeriod: {
        // A first period the strategy does not rank by is only counted.
        const bool pairwiseBox = rule.key.find("TS") != std::string::npos;
        const bool sellBox =
            rule.key.find("txtSel") == 0 || rule.key.find("TS2") != std::string::npos;
        const bool ranked =
            pairwiseBox == c.pairwise && !(sellBox && !c.pairwise && c.sellEqualsBuy);
        if (!ranked) r = Counter;
        // Their measures divide by the period less 1.
        else if (c.strategy == AlphaStrategy || c.strategy == SharpeStrategy)
            r.lowest = 2;
        break;
    }
    case RunRangeDepends::RankedStep: {
        // Each range is stepped while the strategy ranks by it: under sell = buy each buy
        // period is a sell range of its own, stepped by the sell step.
        // Each loop steps past its own longest period only.
        const bool pairwiseBox = rule.key.find("TS") != std::string::npos;
        const bool sellBox =
            rule.key.find("txtSel") == 0 || rule.key.find("TS2") != std::string::npos;
        const double longest = sellBox ? c.longestSell : c.longestBuy;
        if (pairwiseBox != c.pairwise)
            r = Counter;
        else if (longest >= 1)
            r.highest = std::max(1.0, MostWhole - longest);
        break;
    }
    case RunRangeDepends::WhileUsed:
        // Unused, it need only be a number its reading holds.
        if (!c.used) r = r.kind == RunNumberKind::Real ? Singles : Counter;
        break;
    case RunRangeDepends::FundCount:
        // The group is a count of the funds ranked, held as the run holds it.
        HoldTopPct(r, RankedFunds(c.funds, c.excludeMoneyMarket));
        break;
    case RunRangeDepends::AdjustedPeriods: {
        // The factor scales every period ranked by; the scaled ones must stay periods the
        // ranking can use and a 16-bit counter holds. "Long Rank * Short Rank" scales twice.
        const Integer need = std::max(LeastAdjustedPeriod(c.strategy, true, false),
                                      Integer(c.boomBelowZero ? 1 : 0));
        if (c.shortestPeriod > 0 && need > 0 && AdjustScalings(c.strategy) > 0)
            SetLeastFactor(r, c.strategy,
                           static_cast<Integer>(std::min(c.shortestPeriod, MostWhole)), need);
        if (c.longestPeriod > 0) {
            const double once = (MostWhole - 0.5) / c.longestPeriod;
            r.highest = AdjustScalings(c.strategy) == 2 ? std::min(once, std::sqrt(once)) : once;
        }
        break;
    }
    case RunRangeDepends::ScaledPeriod:
        if (c.scaledPeriod > 0) r.highest = (MostEma + 0.5) / c.scaledPeriod;
        // A period below 0 (a fraction the check takes as 0) scaled past half a day rounds
        // to a period below 0, whose EMA divides by 0 or grows without end.
        if (c.scaledNegative < 0) {
            // A period so near 0 that no factor scales it past half a day leaves every factor.
            double most = std::min(0.5 / -c.scaledNegative, std::numeric_limits<double>::max());
            while (most > 0 && CInt(c.scaledNegative * most) != 0) most = std::nextafter(most, 0.0);
            r.highest = std::min(r.highest, most);
        }
        break;
    case RunRangeDepends::ScaledLimit:
        // The limit times the factor is kept as a Single.
        if (c.scaledLimit != 0) {
            const double limit = std::fabs(c.scaledLimit);
            double most = MostSingle / limit;
            while (most > 0 && !std::isfinite(static_cast<Single>(limit * most)))
                most = std::nextafter(most, 0.0);
            r.highest = std::min(r.highest, most);
            r.lowest = -r.highest;
        }
        break;
    }
    return r;
}

bool RunCanUse(const RunParameterRule& rule, std::string_view text,
               const RunParameterContext& context) {
    const std::optional<double> v = ReadAsRun(rule, text);
    return v && UsableRange(rule, context).Holds(*v);
}

std::string NearestUsableText(const RunParameterRule& rule, std::string_view text,
                              const RunParameterContext& context) {
    if (RunCanUse(rule, text, context)) return std::string(text);
    const RunValueRange r = UsableRange(rule, context);
    std::optional<double> v = ReadAsRun(rule, text);
    if (!v && rule.range.kind == RunNumberKind::Exact) {
        try {
            v = RoundHalfEven(Val(text));
        } catch (const RuntimeError&) {
        }
    }
    const ControlDesign* design = FindFrmTabDesign(rule.key);
    const bool designWorks = design && RunCanUse(rule, design->value, context);
    if (!v || !std::isfinite(*v)) {
        if (designWorks) return design->value;
        v = r.lowest;
    }
    double nearest = *v;
    if (nearest > r.highest) nearest = ReadableBound(r.highest, r.lowest);
    if (nearest < r.lowest || (r.aboveLowest && nearest <= r.lowest)) {
        if (!r.aboveLowest)
            nearest = ReadableBound(r.lowest, r.highest);
        else if (r.kind != RunNumberKind::Real)
            nearest = r.lowest + 1;
        else if (designWorks)
            return design->value;
        else
            nearest = std::min(r.highest, r.lowest + 1);
    }
    return GeneralText(nearest);
}

int ScreenFundCount(const FrmTab& t) {
    const int moneyMarket = static_cast<int>(t.lstIndex.SelectedLines().size());
    if (t.optSelect[0].Value()) {
        const int members = CountFamilyFunds(t.lstNames.SelectedLines());
        return members < 0 ? -1 : members + moneyMarket;
    }
    return static_cast<int>(t.lstNames.SelectedLines().size()) + moneyMarket;
}

int TrendlineRoomFor(int funds, int marketDays) {
    if (marketDays <= 0) return -1;
    if (funds < 0) return marketDays;
    return std::max(0, UsableTrendlineSize(funds, marketDays));
}

int ScreenTrendlineRoom(const FrmTab& t, int marketDays) {
    return TrendlineRoomFor(ScreenFundCount(t), marketDays);
}

void SetAdjustedPeriods(RunParameterContext& c, bool buyFactor, const RankedPeriodRanges& p,
                        bool boomMinBelowZero) {
    // Each factor scales one side's periods only: the buy factor the buy side's, the sell
    // factor the sell side's, the gain product the other way round. The sell side ranks by
    // the buy periods under sell = buy.
    const bool sellOwn = !c.sellEqualsBuy || c.pairwise;
    const bool sellPeriods = buyFactor == (c.strategy == GainProductIndex);
    const bool buyPeriods = !sellPeriods || !sellOwn;
    c.shortestPeriod = buyPeriods ? p.buyLeast : p.sellLeast;
    c.longestPeriod = buyPeriods ? p.buyMost : p.sellMost;
    c.boomBelowZero = SideRanksByGain(c.strategy, buyFactor) && boomMinBelowZero;
}

RunParameterContext RunParameterContextOf(const FrmTab& t, int trendlineRoom) {
    RunParameterContext c;
    // A box too large to read leaves its dependants unbounded; it is refused itself.
    const auto value = [](const TextBox& box) {
        try {
            return Val(box.Text());
        } catch (const RuntimeError&) {
            return 0.0;
        }
    };
    c.topPct = value(t.txtTopholdpcent);
    c.startDay = value(t.txtDayone2);
    c.trendlineRoom = trendlineRoom;
    c.pairwise = Pairwise(t);
    c.sellEqualsBuy = Ticked(t.chkBuysel);
    c.strategy = Strategy(t);
    // A family's funds are counted from its files by the rules that count them.
    c.funds = t.optSelect[0].Value() ? -1 : ScreenFundCount(t);
    c.excludeMoneyMarket = t.chkExclude.Value() == 1;
    // The periods ranked by: both ranges, the sell range only while it is not the buy's.
    const auto whole = [](const TextBox& box) { return RoundHalfEven(Val(box.Text())); };
    const bool sellOwn = !c.sellEqualsBuy || c.pairwise;
    const TextBox& buyMin = c.pairwise ? t.txtMinTS1 : t.txtBuymin;
    const TextBox& buyMax = c.pairwise ? t.txtMaxTS1 : t.txtBuymax;
    const TextBox& sellMin = c.pairwise ? t.txtMinTS2 : t.txtSelmin;
    const TextBox& sellMax = c.pairwise ? t.txtMaxTS2 : t.txtSelmax;
    try {
        c.shortestPeriod = sellOwn ? std::min(whole(buyMin), whole(sellMin)) : whole(buyMin);
        c.longestPeriod = sellOwn ? std::max(whole(buyMax), whole(sellMax)) : whole(buyMax);
        c.longestBuy = whole(buyMax);
        // Under sell = buy the sell loop runs each buy period, whatever the strategy.
        c.longestSell = c.sellEqualsBuy ? c.longestBuy : whole(sellMax);
    } catch (const RuntimeError&) {
        // A period too large to read is refused by its own box.
    }
    return c;
}

namespace {

bool IsAdjustFactor(std::string_view key) {
    return key == "txtAdjustPct" || key == "txtAdjustPct2";
}

// The periods the factor of `factorKey` scales, with `value` in `tried` when given.
void SetFactorPeriods(RunParameterContext& c, const FrmTab& t, const std::string& factorKey,
                      const TriedValues& tried = {}) {
    const RuleEntry* minimum = Table().Find("txtBOmin");
    const auto text = [&](const TextBox& box) {
        const double* v = TriedValueOf(tried, box);
        return v ? *v : Val(box.Text());
    };
    std::optional<double> boMin;
    if (minimum) {
        if (const double* v = TriedValueOf(tried, t.txtBOmin))
            boMin = *v;
        else
            boMin = ReadAsRun(minimum->rule, t.txtBOmin.Text());
    }
    const bool pairwise = c.pairwise;
    try {
        const auto whole = [&](const TextBox& box) { return RoundHalfEven(text(box)); };
        const RankedPeriodRanges periods{whole(pairwise ? t.txtMinTS1 : t.txtBuymin),
                                         whole(pairwise ? t.txtMaxTS1 : t.txtBuymax),
                                         whole(pairwise ? t.txtMinTS2 : t.txtSelmin),
                                         whole(pairwise ? t.txtMaxTS2 : t.txtSelmax)};
        SetAdjustedPeriods(c, factorKey == "txtAdjustPct", periods,
                           Ticked(t.chkBO) && boMin && *boMin < 0);
    } catch (const RuntimeError&) {
        // A period too large to read is refused by its own box.
    }
}

} // namespace

RunParameterContext RunParameterContextFor(const FrmTab& t, const RunParameterRule& rule,
                                           int trendlineRoom) {
    RunParameterContext c = RunParameterContextOf(t, trendlineRoom);
    if (rule.depends == RunRangeDepends::FundCount || rule.depends == RunRangeDepends::TopPct)
        c.funds = ScreenFundCount(t);
    if (const RuleEntry* e = Table().Find(rule.key); e && e->uses) c.used = e->uses(t);
    // The EMA stop's factor scales each period of its ranges switched on, the EMA filter's
    // its one period.
    const auto period = [](const TextBox& box) {
        try {
            return StrictNumber(box.Text());
        } catch (const RuntimeError&) {
            return 0.0;
        }
    };
    const auto scales = [&c](double p) {
        c.scaledPeriod = std::max(c.scaledPeriod, p);
        c.scaledNegative = std::min(c.scaledNegative, p);
    };
    if (rule.key == "txtAdjFac(1)") {
        for (int e = 0; e < 2; ++e)
            if (SlotOn(t, 4, e)) scales(period(t.txtAvgPeriod[e]));
    } else if (rule.key == "txtAdjFac(2)") {
        scales(period(t.txtEMABuyPeriod));
    } else if (rule.key == "txtAdjFac(3)") {
        try {
            c.scaledLimit = Val(t.txtBetaBuy.Text());
        } catch (const RuntimeError&) {
            // A limit too large to read is refused by its own box.
        }
    } else if (IsAdjustFactor(rule.key)) {
        SetFactorPeriods(c, t, rule.key);
    }
    // A loop's box is held to the test cases a run numbers; the box a refusal of too many
    // names is refused for them.
    if (const auto* box = dynamic_cast<const TextBox*>(t.Find(rule.key)))
        if (const std::optional<RunValueRange> count = TestCaseCountRange(t, *box)) {
            c.countLeast = count->lowest;
            c.countMost = count->highest;
            if (box == TestCaseCountBox(t)) c.refusedFor = TestCaseCountWhy(t);
        }
    return c;
}

bool RunCanUseBox(const FrmTab& frmTab, const TextBox& box, int trendlineRoom) {
    const RunParameterRule* rule = FindRunParameterRule(box.Key());
    if (!rule ||
        !RunCanUse(*rule, box.Text(), RunParameterContextFor(frmTab, *rule, trendlineRoom)))
        return false;
    // A pair whose highest ends below its lowest runs no value between them.
    const auto value = [&frmTab](const std::string& key) -> std::optional<double> {
        const auto* b = dynamic_cast<const TextBox*>(frmTab.Find(key));
        const RunParameterRule* r = FindRunParameterRule(key);
        return b && r ? ReadAsRun(*r, b->Text()) : std::nullopt;
    };
    const std::optional<double> own = ReadAsRun(*rule, box.Text());
    if (!rule->below.empty())
        if (const auto low = value(rule->below); low && *low > *own) return false;
    for (const RunParameterRule& high : RunParameterRules())
        if (high.below == rule->key)
            if (const auto top = value(high.key); top && *top < *own) return false;
    return true;
}

void KeepBoxToRun(const FrmTab& frmTab, TextBox& box, int trendlineRoom) {
    const RunParameterRule* rule = FindRunParameterRule(box.Key());
    if (!rule) return;
    const std::string nearest =
        NearestUsableText(*rule, box.Text(), RunParameterContextFor(frmTab, *rule, trendlineRoom));
    if (nearest != box.Text()) box.SetText(nearest);
}

bool RunReadsParameter(const FrmTab& frmTab, const RunParameterRule& rule) {
    const RuleEntry* e = Table().Find(rule.key);
    return e && e->reads(frmTab);
}

namespace {

// The values a refusal offers: those a run can use that a run of this market can start with
// and that keep its test cases within what it numbers, where any value does.
RunValueRange OfferedRange(const RunParameterRule& rule, const RunParameterContext& context) {
    RunValueRange range = UsableRange(rule, context);
    if (context.lookBackMost < range.highest) range.highest = context.lookBackMost;
    const double lowest = std::max(range.lowest, context.countLeast);
    const double highest = std::min(range.highest, context.countMost);
    if (lowest <= highest && (lowest > range.lowest || highest < range.highest)) {
        if (lowest > range.lowest) range.aboveLowest = false;
        range.lowest = lowest;
        range.highest = highest;
    }
    return range;
}

} // namespace

std::string RunParameterProblem(const RunParameterRule& rule, std::string_view text,
                                const RunParameterContext& context, const std::string& title) {
    const std::optional<double> v = ReadAsRun(rule, text);
    const bool ownRangeHolds = v && UsableRange(rule, context).Holds(*v);
    if (ownRangeHolds && context.refusedFor.empty()) return {};
    const RunValueRange range = OfferedRange(rule, context);
    std::string why = ownRangeHolds ? context.refusedFor : rule.why;
    if (rule.depends == RunRangeDepends::TrendlineRoom && v && *v > range.highest &&
        range.highest < MostWhole)
        why = "the trendlines of the chosen funds over the market's days are kept for sizes up "
              "to " +
              Number(range.highest);
    if (!v && rule.reading == RunTextReading::Strict) {
        try {
            StrictNumber(text);
        } catch (const RuntimeError&) {
            why = "a run reads the whole box as one number";
        }
    }
    return title + " holds " + TrimBlanks(std::string(text)) + ", but " + why + ".  Please type " +
           range.Words() + " there";
}

namespace {

// The largest value of `box` whose look-backs leave a start date before `latest`, with
// `others` tried in their boxes; NoLimit when any value does, or none.
double LookBackMostOf(const FrmTab& t, const TextBox& box, const RunValueRange& r, long latest,
                      TriedValues others = {}, bool othersShortened = true);

// The least value of `r` a person can type: a whole range's first whole number in it.
double LeastOf(const RunValueRange& r) {
    if (r.kind == RunNumberKind::Real) return r.lowest;
    return std::ceil(r.aboveLowest ? std::floor(r.lowest) + 1 : r.lowest);
}

// The least value a run can use in `box`; none when its rule knows none.
std::optional<double> LeastUsable(const FrmTab& t, const TextBox& box) {
    const RunParameterRule* rule = FindRunParameterRule(box.Key());
    if (!rule) return std::nullopt;
    const double lowest = LeastOf(UsableRange(*rule, RunParameterContextFor(t, *rule)));
    if (!std::isfinite(lowest) || std::fabs(lowest) > MostWhole) return std::nullopt;
    return lowest;
}

// `tried` with every other box whose look-back leaves no start date at its least: the others
// are theirs to shorten, and a look-back two boxes share (Buy max and Sell max) is then this
// box's own.
TriedValues OthersShortened(const FrmTab& t, const TextBox& box, TriedValues tried, long latest,
                            double probeValue) {
    const std::optional<double> least = LeastUsable(t, box);
    for (int pass = 0; pass < 8; ++pass) {
        TriedValues probe = tried;
        probe.emplace_back(&box, least.value_or(probeValue));
        LookBackReach reach;
        try {
            reach = RunLookBackReachWith(t, probe);
        } catch (const RuntimeError&) {
            break; // a box too large to read is refused by its own check
        }
        bool changed = false;
        for (const LookBackReach::Term& term : reach.terms) {
            if (WholeTerm(term.days) <= latest || term.box == &box ||
                TriedValueOf(tried, *term.box))
                continue;
            // Shortened as far as its own look-back needs, or to its least where none fits.
            std::optional<double> v;
            if (const RunParameterRule* rule = FindRunParameterRule(term.box->Key())) {
                const double most = LookBackMostOf(
                    t, *term.box, UsableRange(*rule, RunParameterContextFor(t, *rule)), latest,
                    probe, false);
                if (std::isfinite(most)) v = most;
            }
            if (!v) v = LeastUsable(t, *term.box);
            if (v) {
                tried.emplace_back(term.box, *v);
                changed = true;
            }
        }
        if (!changed) break;
    }
    return tried;
}

double LookBackMostOf(const FrmTab& t, const TextBox& box, const RunValueRange& r, long latest,
                      TriedValues others, bool othersShortened) {
    if (othersShortened)
        others = OthersShortened(t, box, std::move(others), latest,
                                 std::isfinite(r.lowest) ? r.lowest : 1);
    constexpr double none = NoLimit;
    // A value fits while the look-backs it gives or lengthens leave the days: a longer one of
    // another box is that box's to shorten, and its own refusal names it.
    // Under general anchored momentum the smoothing period holds Buy min, and so Buy max, at
    // its half at least: the period fits while a Buy max of its half does, and a longer Buy
    // max is then refused by name.
    // Most anchored momentum's smoothing period holds them so too, and its Buy max looks back
    // twice its length and a day.
    const bool anchored = &box == &t.txtSMAPeriod && Strategy(t) == GeneralAnchoredMomentumIndex;
    const bool mostAnchored = &box == &t.txtSMAPeriod && Strategy(t) == MostAnchoredMomentumIndex;
    const auto fits = [&](double x) {
        if (anchored) return WholeTerm(AnchorHalfUp(x) + AnchorHalf(x) + 1.0) <= latest;
        if (mostAnchored) return DoubledPeriodTerm(AnchorHalfUp(x)) <= latest;
        TriedValues tried = others;
        tried.emplace_back(&box, x);
        return WholeTerm(RunLookBackReachWith(t, tried).DaysOf(box)) <= latest;
    };
    // A look-back term stops growing at the largest day a run counts.
    double high = std::min(r.highest, 1e9);
    double low = LeastOf(r);
    if (r.kind != RunNumberKind::Real) high = std::floor(high);
    if (!std::isfinite(low) || low > high || !fits(low)) return none;
    if (fits(high)) {
        // Held at that day: a value past it reaches further again, so the offer stops there.
        if (high < r.highest && std::isfinite(r.highest) && !fits(r.highest)) return high;
        return none;
    }
    if (r.kind != RunNumberKind::Real) {
        while (high - low > 1) {
            const double mid = std::floor((low + high) / 2);
            (fits(mid) ? low : high) = mid;
        }
        return low;
    }
    for (int i = 0; i < 80 && high - low > 1e-9 * std::max(1.0, std::fabs(low)); ++i) {
        const double mid = (low + high) / 2;
        (fits(mid) ? low : high) = mid;
    }
    return low;
}

} // namespace

long LatestStartDay(const FrmTab& t, long marketDays) {
    long last = marketDays;
    // The run's days end on the end date as the person set it, where it lies in the data.
    try {
        const double end = Val(t.TxtDayend2.Text());
        if (end >= 1 && end < last) last = static_cast<long>(end);
    } catch (const RuntimeError&) {
        // An end date too large to read is refused by the dates' own check.
    }
    return last - MinimumRunDays + 1;
}

double LookBackMost(const FrmTab& t, const TextBox& box, const RunValueRange& r, long marketDays) {
    try {
        return LookBackMostOf(t, box, r, LatestStartDay(t, marketDays));
    } catch (const RuntimeError&) {
        // Another box's look-back too large to read is refused by that box: no limit here.
        return NoLimit;
    }
}

const TextBox* LowestAbove(const FrmTab& t, const TextBox& box, double most) {
    const RunParameterRule* rule = FindRunParameterRule(box.Key());
    if (!rule || rule->below.empty() || !std::isfinite(most)) return nullptr;
    const auto* low = dynamic_cast<const TextBox*>(t.Find(rule->below));
    const RunParameterRule* lowRule = FindRunParameterRule(rule->below);
    if (!low || !lowRule) return nullptr;
    const std::optional<double> v = ReadAsRun(*lowRule, low->Text());
    return v && *v > most ? low : nullptr;
}

namespace {
RunValueRange FactorRange(const FrmTab& t, const RunParameterRule& rule, int trendlineRoom,
                          TriedValues tried, const TriedValues& periods);

// The factor whose scaling of `period`, at the period's least, still leaves no start date
// before `latest`; null when none does or it is tried or named already.
const TextBox* ScalingFactorTooLong(const FrmTab& t, const TextBox& period,
                                    const TriedValues& tried,
                                    const std::vector<const TextBox*>& named, long latest) {
    const std::optional<double> least = LeastUsable(t, period);
    if (!least) return nullptr;
    TriedValues probe = tried;
    probe.emplace_back(&period, *least);
    LookBackReach reach;
    try {
        reach = RunLookBackReachWith(t, probe);
    } catch (const RuntimeError&) {
        return nullptr; // a box too large to read is refused by its own check
    }
    for (const LookBackReach::Term& term : reach.terms)
        if (term.factor == &period && term.box != &period && WholeTerm(term.days) > latest &&
            IsAdjustFactor(term.box->Key()) && !TriedValueOf(tried, *term.box) &&
            std::find(named.begin(), named.end(), term.box) == named.end())
            return term.box;
    return nullptr;
}
} // namespace

std::string OtherLookBacksToChange(const FrmTab& t, const std::vector<const TextBox*>& named,
                                   const std::vector<double>& values, long marketDays,
                                   TriedValues* asked) {
    const long latest = LatestStartDay(t, marketDays);
    // The value offered for each other box, as it is named.
    TriedValues offered;
    std::string text;
    for (double value : values) {
        if (named.empty() || !std::isfinite(value)) continue;
        const TextBox& box = *named.front();
        TriedValues tried{{&box, value}};
        // A box shortened may hand the longest look-back to another (Buy max and Sell max
        // share one): follow them until the look-backs leave a start date.
        for (std::size_t step = 0; step < 64; ++step) {
            LookBackReach reach;
            try {
                reach = RunLookBackReachWith(t, tried);
            } catch (const RuntimeError&) {
                break; // a box too large to read is refused by its own check
            }
            // A period's own look-back before a factor's that scales it: the factor then fits
            // the shortened period.
            const LookBackReach::Term* over = nullptr;
            for (const LookBackReach::Term& term : reach.terms) {
                if (WholeTerm(term.days) <= latest || term.factor == &box) continue;
                if (TriedValueOf(tried, *term.box)) continue;
                if (std::find(named.begin(), named.end(), term.box) != named.end()) continue;
                if (over && IsAdjustFactor(term.box->Key())) continue;
                over = &term;
                if (!IsAdjustFactor(term.box->Key())) break;
            }
            if (!over) break;
            const TextBox* otherBox = over->box;
            if (const double* v = TriedValueOf(offered, *otherBox)) {
                tried.emplace_back(otherBox, *v);
                continue;
            }
            // The most `b` may hold with the values tried, and whether even its least leaves
            // no start date.
            const auto mostOf = [&](const TextBox& b, bool& none) {
                none = false;
                const RunParameterRule* rule = FindRunParameterRule(b.Key());
                if (!rule) return NoLimit;
                try {
                    // A factor's range follows the periods tried with it.
                    const RunValueRange range =
                        IsAdjustFactor(b.Key())
                            ? FactorRange(t, *rule, -1, tried, {})
                            : UsableRange(*rule, RunParameterContextFor(t, *rule));
                    const double most = LookBackMostOf(t, b, range, latest, tried);
                    const double lowest = LeastOf(range);
                    TriedValues least = tried;
                    least.emplace_back(&b, lowest);
                    none = std::isfinite(lowest) &&
                           WholeTerm(RunLookBackReachWith(t, least).DaysOf(b)) > latest;
                    return std::isfinite(most) ? most : lowest;
                } catch (const RuntimeError&) {
                    none = false;
                    return NoLimit;
                }
            };
            bool none = false;
            double most = mostOf(*otherBox, none);
            // A period no value of which leaves a start date under a factor that scales it:
            // the factor is the box to change first, and the period then follows it.
            if (none)
                if (const TextBox* scaling =
                        ScalingFactorTooLong(t, *otherBox, tried, named, latest)) {
                    otherBox = scaling;
                    most = mostOf(*otherBox, none);
                    none = false;
                }
            const TextBox& other = *otherBox;
            const std::string title = StrategyBoxTitle(t, other.Key());
            const std::string holds = ", which holds " + TrimBlanks(other.Text());
            // Then no value of the others helps: that one box is all there is to say.
            if (none)
                return ", and no value in " + title + holds + " leaves a start date with " +
                       std::to_string(MinimumRunDays) + " market days to test before the end date";
            const double kept = std::isfinite(most) ? std::floor(most * 1e4) / 1e4 : 1.0;
            const std::string offer =
                std::isfinite(most) ? Number(kept) + " or less" : std::string("a shorter period");
            // Leaving a highest below its lowest puts the lowest back in it: the lowest first.
            if (const TextBox* low = LowestAbove(t, other, kept)) {
                text += ", and " + offer + " in " + StrategyBoxTitle(t, low->Key()) +
                        ", which holds " + TrimBlanks(low->Text()) + ", then in " + title + holds;
                offered.emplace_back(low, kept);
                tried.emplace_back(low, kept);
            } else
                text += ", and " + offer + " in " + title + holds;
            offered.emplace_back(&other, kept);
            tried.emplace_back(&other, kept);
        }
    }
    if (asked) *asked = offered;
    return text;
}

namespace {

// The values both ranges hold; `a` when they share none.
RunValueRange Narrowed(RunValueRange a, const RunValueRange& b) {
    RunValueRange both = a;
    if (b.lowest > both.lowest || (b.lowest == both.lowest && b.aboveLowest)) {
        both.lowest = b.lowest;
        both.aboveLowest = b.aboveLowest;
    }
    both.highest = std::min(both.highest, b.highest);
    const bool empty =
        both.lowest > both.highest || (both.lowest == both.highest && both.aboveLowest);
    return empty ? a : both;
}

// The values `rule`'s factor can use with the periods as they stand and, where other boxes
// are asked to change, as they will be once they are: typed before or after them, it runs.
RunValueRange FactorRange(const FrmTab& t, const RunParameterRule& rule, int trendlineRoom,
                          TriedValues tried, const TriedValues& periods) {
    RunParameterContext now = RunParameterContextFor(t, rule, trendlineRoom);
    SetFactorPeriods(now, t, rule.key, tried);
    const RunValueRange r = UsableRange(rule, now);
    if (periods.empty()) return r;
    tried.insert(tried.end(), periods.begin(), periods.end());
    RunParameterContext then = RunParameterContextFor(t, rule, trendlineRoom);
    SetFactorPeriods(then, t, rule.key, tried);
    return Narrowed(r, UsableRange(rule, then));
}

} // namespace

std::string FactorsToChange(const FrmTab& t, const TextBox& box, const std::vector<double>& values,
                            int trendlineRoom, long marketDays, std::vector<const TextBox*>* named,
                            const TriedValues& periods, const TextBox* alike) {
    std::string text;
    for (const char* key : {"txtAdjustPct", "txtAdjustPct2"}) {
        const RunParameterRule* rule = FindRunParameterRule(key);
        const auto* factor = dynamic_cast<const TextBox*>(t.Find(key));
        if (!rule || !factor || factor == &box || !RunReadsParameter(t, *rule)) continue;
        // A factor the look-backs already asked for, before the periods it scales.
        if (TriedValueOf(periods, *factor)) continue;
        const std::optional<double> held = ReadAsRun(*rule, factor->Text());
        if (!held) continue; // refused by its own box, whatever this one holds
        // The values the factor takes with each offered value here: where one of them leaves
        // the factor's value unusable, the factor must change too, to one that works with both.
        std::optional<RunValueRange> needed;
        for (double value : values) {
            if (!std::isfinite(value)) continue;
            TriedValues tried{{&box, value}};
            if (alike) tried.emplace_back(alike, value);
            const RunValueRange r = FactorRange(t, *rule, trendlineRoom, tried, periods);
            if (r.Holds(*held)) continue;
            if (!needed) {
                needed = r;
                continue;
            }
            if (r.lowest > needed->lowest || (r.lowest == needed->lowest && r.aboveLowest))
                needed->lowest = r.lowest, needed->aboveLowest = r.aboveLowest;
            needed->highest = std::min(needed->highest, r.highest);
        }
        if (!needed) continue;
        // The values offered are those a run of this market can start with.
        if (marketDays >= 0)
            needed->highest =
                std::min(needed->highest, LookBackMost(t, *factor, *needed, marketDays));
        text += ", and " + needed->Words() + " in " + StrategyBoxTitle(t, key) + ", which holds " +
                TrimBlanks(factor->Text());
        if (named) named->push_back(factor);
    }
    return text;
}

std::string BoxParameterProblem(const FrmTab& t, const RunParameterRule& rule, int trendlineRoom,
                                long marketDays) {
    const auto* box = dynamic_cast<const TextBox*>(t.Find(rule.key));
    if (!box) return {};
    RunParameterContext context = RunParameterContextFor(t, rule, trendlineRoom);
    std::string problem =
        RunParameterProblem(rule, box->Text(), context, StrategyBoxTitle(t, rule.key));
    if (problem.empty() || marketDays < 0) return problem;
    const RunValueRange range = UsableRange(rule, context);
    context.lookBackMost = LookBackMost(t, *box, range, marketDays);
    // A lowest past its highest makes the highest follow it: offered no more than the
    // highest holds, nor than the highest's own look-back leaves, it asks nothing of the
    // highest.
    for (const RunParameterRule& high : RunParameterRules()) {
        if (high.below != rule.key) continue;
        const auto* top = dynamic_cast<const TextBox*>(t.Find(high.key));
        std::optional<double> v = top ? ReadAsRun(high, top->Text()) : std::nullopt;
        if (!v) continue;
        const RunValueRange highs =
            UsableRange(high, RunParameterContextFor(t, high, trendlineRoom));
        v = std::min(*v, LookBackMost(t, *top, highs, marketDays));
        if (*v >= range.lowest && *v < context.lookBackMost) context.lookBackMost = *v;
    }
    std::string offer =
        RunParameterProblem(rule, box->Text(), context, StrategyBoxTitle(t, rule.key));
    // Other look-backs that leave no start date with a value offered here are named too.
    RunValueRange offered = OfferedRange(rule, context);
    // A highest's lowest: above the values offered, leaving the highest would put it back
    // there, so it is lowered first, to the same value; below what it can run, it follows the
    // highest.
    const TextBox* alike = nullptr;
    if (!rule.below.empty())
        if (const RunParameterRule* lowRule = FindRunParameterRule(rule.below))
            if (const auto* low = dynamic_cast<const TextBox*>(t.Find(rule.below))) {
                const std::string lowTitle =
                    StrategyBoxTitle(t, low->Key()) + ", which holds " + TrimBlanks(low->Text());
                const std::optional<double> v = ReadAsRun(*lowRule, low->Text());
                if (LowestAbove(t, *box, LeastOf(offered))) {
                    offer += ", after typing the same or less in " + lowTitle;
                    alike = low;
                } else if (v && *v < UsableRange(*lowRule,
                                                 RunParameterContextFor(t, *lowRule, trendlineRoom))
                                         .lowest)
                    offer += ", then the same in " + lowTitle;
            }
    // The periods other boxes are asked for: a factor is offered what runs with them as
    // they stand and once they are typed.
    TriedValues periods;
    OtherLookBacksToChange(t, {box}, {offered.lowest, offered.highest}, marketDays, &periods);
    if (!periods.empty() && (rule.key == "txtAdjustPct" || rule.key == "txtAdjustPct2")) {
        RunValueRange both = Narrowed(offered, FactorRange(t, rule, trendlineRoom, {}, periods));
        // Its look-back, too, counted with the periods asked for.
        try {
            const double most =
                LookBackMostOf(t, *box, both, LatestStartDay(t, marketDays), periods);
            if (std::isfinite(most) && most >= both.lowest)
                both.highest = std::min(both.highest, most);
        } catch (const RuntimeError&) {
            // A box too large to read is refused by its own check.
        }
        const auto please = offer.find(".  Please type ");
        if (please != std::string::npos &&
            (both.lowest != offered.lowest || both.highest != offered.highest ||
             both.aboveLowest != offered.aboveLowest)) {
            const auto there = offer.find(" there", please);
            offered = both;
            offer = offer.substr(0, please) + ".  Please type " + both.Words() +
                    (there == std::string::npos ? std::string(" there") : offer.substr(there));
        }
    }
    // A factor named for the values offered here is offered once: what it takes there
    // already leaves the look-backs their start date.
    std::vector<const TextBox*> named = {box};
    const std::string factors = FactorsToChange(t, *box, {offered.lowest, offered.highest},
                                                trendlineRoom, marketDays, &named, periods, alike);
    return offer + OtherLookBacksToChange(t, named, {offered.lowest, offered.highest}, marketDays) +
           factors;
}

std::string ScreenParameterProblem(const FrmTab& t, int trendlineRoom, bool numbersOnly,
                                   long marketDays) {
    // A box whose own rule moves others comes first: the smoothing period raises Buy min to
    // its half, so a period past what a run counts is named before the Buy min it moved.
    std::vector<const RunParameterRule*> order;
    for (const RunParameterRule& rule : RunParameterRules())
        if (rule.key == "txtSMAPeriod") order.push_back(&rule);
    for (const RunParameterRule& rule : RunParameterRules())
        if (rule.key != "txtSMAPeriod") order.push_back(&rule);
    const auto problemOf = [&](const RunParameterRule& rule) -> std::string {
        if (!RunReadsParameter(t, rule)) return {};
        const auto* box = dynamic_cast<const TextBox*>(t.Find(rule.key));
        if (!box) return {};
        if (numbersOnly) {
            try {
                StrictNumber(box->Text());
            } catch (const RuntimeError&) {
                return {};
            }
        }
        return BoxParameterProblem(t, rule, trendlineRoom, marketDays);
    };
    for (const RunParameterRule* ruleAt : order) {
        std::string p = problemOf(*ruleAt);
        if (p.empty()) continue;
        // A lowest is held at most to its highest by its own box, a highest at least to its
        // lowest: of a pair refused both, a lowest too low waits for its highest to rise.
        const auto* box = dynamic_cast<const TextBox*>(t.Find(ruleAt->key));
        const std::optional<double> v = box ? ReadAsRun(*ruleAt, box->Text()) : std::nullopt;
        const bool tooLow =
            v &&
            *v < UsableRange(*ruleAt, RunParameterContextFor(t, *ruleAt, trendlineRoom)).lowest;
        if (tooLow)
            for (const RunParameterRule& high : RunParameterRules())
                if (high.below == ruleAt->key)
                    if (std::string q = problemOf(high); !q.empty()) return q;
        return p;
    }
    return {};
}

namespace {

// A hold box the run reads as 0 days: the text's number rounded as the run rounds it.
bool HoldOfNoDays(const TextBox& box) {
    try {
        const double v = Val(box.Text());
        return v >= -0.5 && v <= 0.5;
    } catch (const RuntimeError&) {
        return false; // too large for a number: the run's own reading says so
    }
}

} // namespace

// The correction spreads a linear slope's distance from its last price over the hold of the
// fund: the money market's own, the User Min Hold for every other fund.
std::string RatHoldProblem(const FrmTab& tab) {
    constexpr int rankSlope = 1;  // buy using rank, sell using slope
    constexpr int slopeRank = 2;  // buy using slope, sell using rank
    constexpr int slopeSlope = 3; // slope on both sides, the only one with BAT
    const int strategy = tab.cboStrategy.ListIndex();
    const bool buyLinear =
        (strategy == slopeRank || strategy == slopeSlope) && tab.optBuySlope[0].Value();
    const bool sellLinear =
        (strategy == rankSlope || strategy == slopeSlope) && tab.optSellSlope[0].Value();
    if (!buyLinear && !sellLinear) return {};
    const char* rat = nullptr;
    if (tab.chkRATS.Value() == 1) {
        rat = "RAT except BAT";
    } else if (tab.chkBRats.Value() == 1 && tab.chkBat.Value() == 1 && strategy == slopeSlope) {
        rat = "RAT with BAT";
    }
    if (!rat) return {};
    struct Hold {
        const char* where;
        const TextBox& box;
    };
    for (const Hold& hold :
         {Hold{"the User Min Hold box on the Strategy tab", tab.txtUMinHold},
          Hold{"the Money Market Min Hold box on the Funds/Index tab", tab.txtMmktminhold}}) {
        if (!HoldOfNoDays(hold.box)) continue;
        return std::string(rat) + " spreads each linear slope's distance from the last price " +
               "over the minimum hold, but " + hold.where + " holds " +
               TrimBlanks(hold.box.Text()) + " days.  Please type a hold of 1 day or more there, " +
               "or untick " + rat + " on the Strategy tab, then press execute again";
    }
    return {};
}

} // namespace kv
