#include "optimizer/run/run_start_checks.h"

#include "marketdata/day_index.h"
#include "marketdata/fund_prices.h"
#include "optimizer/chromosome/chromosome.h"
#include "optimizer/chromosome/chromosome_operators.h"
#include "optimizer/chromosome/decode_frame.h"
#include "optimizer/chromosome/gene_numbers.h"
#include "optimizer/chromosome/gene_table.h"
#include "optimizer/run/optimizer_context.h"
#include "optimizer/settings/box_number.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/frm_opt5.h"
#include "optimizer/settings/held_text.h"
#include "optimizer/settings/lookback_guard.h"
#include "optimizer/settings/opt_screen_design.h"
#include "optimizer/settings/opt_screen_rules.h"
#include "optimizer/settings/option_box_limits.h"
#include "optimizer/settings/option_control_titles.h"
#include "optimizer/settings/option_screens.h"
#include "optimizer/settings/strategy_row_reach.h"
#include "platform/dataservice/data_service_api.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/user_interface.h"
#include "strategy/min_start_day.h"
#include "strategy/run_parameter_rules.h"
#include "strategy/top_group_count.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <tuple>

namespace kv {

namespace {

// The date of a day index as the option screen shows it; the bare number past the data.
std::string DateOf(const MarketData& market, double index) {
    if (index >= 1 && index <= market.NumDays) return DayIndexDateText(market, Integer(index));
    return "day " + BoxNumberText(index);
}

// A day of the range the data does not reach: no evaluation can run on it. The same words
// for a day past the market's last and one past what a day number holds.
std::optional<std::string> DayOutsideData(const MarketData& market, const std::string& name,
                                          const char* which, double day) {
    const bool countable = day > -32768.5 && day < 32767.5;
    const double rounded = countable ? RoundHalfEven(day) : day;
    if (countable && (market.NumDays < 1 || (rounded >= 1 && rounded <= market.NumDays)))
        return std::nullopt;
    std::string text = "The " + name + " " + which +
                       " date on the Optimize Parameters screen is day " + BoxNumberText(rounded) +
                       ", which the data does not reach: ";
    if (market.NumDays >= 1)
        text += "its market days run from " + DateOf(market, 1) + " (day 1) to " +
                DateOf(market, market.NumDays) + " (day " + std::to_string(market.NumDays) + ")";
    else
        text += "a run counts days from -32768 to 32767";
    return text + ".  Please choose " + name +
           " dates between the first and the last market day, then start the optimizer again.";
}

// The begin day a run starts from: the day as set, or past the longest look-back when that
// reaches further back, as the look-back guard moves it once Start takes the screens.
double LookedBackBegin(double day, const LookbackReach& lookback) {
    return lookback.days > 0 && day - 1 < lookback.days ? double(lookback.days) + 1 : day;
}

// The box of the option screens `box` is, with the values its limit lets a run use; none
// for a box no limit holds.
std::optional<std::pair<TextBox*, OptionBoxRange>> LimitedBox(OptionScreens& screens,
                                                              const TextBox& box) {
    for (const OptionBoxLimit& limit : OptionBoxLimits()) {
        Form& form = OptionScreenForm(screens, limit.screen);
        for (const std::string& key : limit.keys)
            if (form.Find(key) == &box)
                return std::pair{dynamic_cast<TextBox*>(form.Find(key)),
                                 UsableOptionRange(screens, limit)};
    }
    return std::nullopt;
}

// The least value of `r` a person can type.
double LeastOf(const OptionBoxRange& r) {
    if (!r.aboveLowest) return r.whole ? std::ceil(r.lowest) : r.lowest;
    return r.whole ? std::floor(r.lowest) + 1
                   : double(std::nextafter(float(r.lowest), std::numeric_limits<float>::max()));
}

LookbackReach ScreensLookback(OptionScreens& screens) {
    return LongestLookback(screens.frmOpt(), screens.frmOpt2(), screens.frmOpt4(),
                           screens.frmOpt5());
}

// The box of the longest look-back with the most it may hold for its own look-back to leave
// `days`: "40 or less in <box>". Its most is measured with the other boxes too long at their
// least, each value held in its box without its change handlers and put back; a look-back
// another box still gives is that box's, and Start names it next. "" when the look-backs
// leave the days.
std::string LookBackToShorten(OptionScreens& screens, double days) {
    const LookbackReach now = ScreensLookback(screens);
    if (now.days <= days || !now.box) return {};
    const std::string where = " in " + OptionBoxName(screens, *now.box);
    const auto limited = LimitedBox(screens, *now.box);
    if (!limited) return "a shorter look-back" + where;
    auto [box, r] = *limited;
    const double least = LeastOf(r);
    double high = r.whole ? std::floor(std::min(r.highest, 1e9)) : std::min(r.highest, 1e9);
    if (!(least <= high)) return "a shorter look-back" + where;
    // The other boxes too long with this one at its least stand at theirs while it is
    // measured.
    std::vector<std::unique_ptr<HeldText>> others;
    for (int k = 0; k < 8; ++k) {
        const HeldText held(*box, BoxNumberText(least));
        const LookbackReach other = ScreensLookback(screens);
        if (other.days <= days || !other.box || other.box == box) break;
        const auto o = LimitedBox(screens, *other.box);
        if (!o) break;
        others.push_back(std::make_unique<HeldText>(*o->first, BoxNumberText(LeastOf(o->second))));
    }
    const auto fits = [&](double v) {
        const HeldText held(*box, BoxNumberText(v));
        return ScreensLookback(screens).days <= days;
    };
    std::optional<double> most;
    double low = least;
    if (fits(low)) {
        const double step = r.whole ? 1 : 1e-6 * std::max(1.0, std::fabs(low));
        while (high - low > step) {
            const double mid = r.whole ? std::floor((low + high) / 2) : (low + high) / 2;
            (fits(mid) ? low : high) = mid;
        }
        most = fits(high) ? high : low;
    }
    while (!others.empty()) others.pop_back();
    if (!most) return "a shorter look-back" + where;
    return BoxNumberText(r.whole ? *most : std::floor(*most * 1e4) / 1e4) + " or less" + where;
}

// "a shorter look-back in <box>" with the most the longest may hold for the look-backs to
// leave a begin day `days` days or fewer past the first.
std::string ShorterLookBack(OptionScreens& screens, const LookbackReach& lookback, double days) {
    if (!lookback.box) return "a shorter look-back";
    const std::string text = LookBackToShorten(screens, days);
    return text.empty() ? "a shorter look-back in " + OptionBoxName(screens, *lookback.box) : text;
}

// A begin day after its end day, or too close to it: no evaluation of that range can run,
// as Execute refuses a run of fewer market days than yearly figures need. Dates are quoted as
// the person set them; a begin day the look-backs move names the box that moves it.
// `beginDate` and `endDate` are the boxes the person types the dates in.
std::optional<std::string> RangeRefusal(OptionScreens& screens, const std::string& name,
                                        const TextBox& begin, const TextBox& end,
                                        const TextBox& beginDate, const TextBox& endDate,
                                        const LookbackReach& lookback) {
    const MarketData& market = screens.Market();
    const double set = BoxNumber(begin);
    const double e = BoxNumber(end);
    // An end day the data does not reach; a begin day past it is told as a begin after its
    // end, one before the data as outside it.
    if (std::optional<std::string> refusal = DayOutsideData(market, name, "end", e)) return refusal;
    if (!(set > -32768.5 && set < 32767.5)) return DayOutsideData(market, name, "begin", set);
    const double b = LookedBackBegin(set, lookback);
    const bool moved = b != set;
    const std::string from = lookback.box ? " (" + OptionBoxName(screens, *lookback.box) + ")" : "";
    const std::string reach = "The options look back " + std::to_string(lookback.days) + " days" +
                              from + ", so the begin date cannot be earlier";
    // "The In Sample begin date 04/20/2007", and where the look-backs move it.
    const std::string begins =
        "The " + name + " begin date " + DateOf(market, set) +
        (moved ? " on the Optimize Parameters screen would move to " + DateOf(market, b) + ","
               : "");
    if (b > e) {
        // The end date that leaves the run its market days from the begin day it would have.
        const double firstEnd = b + MinimumRunDays - 1;
        const std::string laterEnd =
            firstEnd <= market.NumDays
                ? DateOf(market, firstEnd) + " or later in " + OptionBoxName(screens, endDate)
                : "";
        // A begin date the look-backs hold where it is, the guard's move on leaving a box
        // among them, is theirs to explain; one the person set after the end date is the dates'.
        if (set > e && !(lookback.days > 0 && set <= lookback.days + 1)) {
            const double latestBegin = e - MinimumRunDays + 1;
            const bool beginFits = latestBegin >= 1 && latestBegin - 1 >= lookback.days;
            std::string text = "The " + name + " begin date " + DateOf(market, set) +
                               " on the Optimize Parameters screen is after its end date " +
                               DateOf(market, e) + ".  Please type ";
            if (beginFits)
                text += DateOf(market, latestBegin) + " or earlier in " +
                        OptionBoxName(screens, beginDate) + (laterEnd.empty() ? "" : ", or ");
            if (!laterEnd.empty()) text += laterEnd;
            if (!beginFits && laterEnd.empty())
                text += ShorterLookBack(screens, lookback, e - MinimumRunDays) + ", then dates " +
                        std::to_string(MinimumRunDays) + " market days apart or more";
            return text + ", then start the optimizer again.";
        }
        // The look-backs put the begin day past the end day.
        std::string text = begins + (moved ? "" : " on the Optimize Parameters screen is") +
                           " after its end date " + DateOf(market, e) + ". " + reach +
                           ".  Please type ";
        if (!laterEnd.empty()) text += laterEnd + ", or ";
        text += ShorterLookBack(screens, lookback, e - MinimumRunDays);
        // A begin date set too close to the end date moves too.
        if (set > e - MinimumRunDays + 1)
            text += ", then dates " + std::to_string(MinimumRunDays) + " market days apart or more";
        return text + ", then start the optimizer again.";
    }
    if (std::optional<std::string> refusal = DayOutsideData(market, name, "begin", b))
        return refusal;
    const double days = e - b + 1;
    if (days >= MinimumRunDays) return std::nullopt;
    std::string text = begins + (moved ? " and with" : " and") + " its end date " +
                       DateOf(market, e) +
                       (moved ? " would leave " : " on the Optimize Parameters screen leave ") +
                       BoxNumberText(days) + (days == 1 ? " market day" : " market days") +
                       " to test; figures per year (annual %, S/Y, UPI) from fewer than " +
                       std::to_string(MinimumRunDays) +
                       " market days mean nothing, and Execute refuses such a run.  ";
    if (lookback.days > 0 && b <= lookback.days + 1) text += reach + ".  ";
    const double later = b + MinimumRunDays - 1;
    if (later <= market.NumDays)
        text += "Please type " + DateOf(market, later) + " or later in " +
                OptionBoxName(screens, endDate);
    else if (const double latestBegin = e - MinimumRunDays + 1;
             latestBegin >= 1 && latestBegin - 1 >= lookback.days)
        text += "Please type " + DateOf(market, latestBegin) + " or earlier in " +
                OptionBoxName(screens, beginDate);
    else
        text += "Please type " + ShorterLookBack(screens, lookback, e - MinimumRunDays) +
                ", then dates " + std::to_string(MinimumRunDays) + " market days apart or more";
    if (moved && lookback.box && later <= market.NumDays) {
        text += ", or type " + ShorterLookBack(screens, lookback, e - MinimumRunDays);
        if (set > e - MinimumRunDays + 1)
            text += ", then dates " + std::to_string(MinimumRunDays) + " market days apart or more";
    }
    return text + ", then start the optimizer again.";
}

// Every individual starts on the begin day the guard gives and needs its run's market days
// before the end day: when even the one that reaches least back of every ticked row cannot
// start early enough, in sample or out of sample, no evaluation can run. Each row's
// least-reaching individual has its shortest periods and, while "Adjust :" is on "Yes", its
// lowest factors, counted as Execute's check counts the strategy it decodes to.
std::optional<std::string> LeastReachRefusal(OptionScreens& screens,
                                             const LookbackReach& lookback) {
    const FrmOpt& o1 = screens.frmOpt();
    const FrmOpt4& o4 = screens.frmOpt4();
    std::optional<RowReach> least;
    for (int row = 0; row <= o1.chkStrategy.UBound(); ++row) {
        if (o1.chkStrategy[row].Value() != 1) continue;
        const RowReach r = StrategyRowReach(o1, &o4, row, RowExtreme::Least);
        if (!least || r.day < least->day) least = r;
    }
    if (!least || !least->box) return std::nullopt;
    const MarketData& market = screens.Market();
    for (const auto& [name, beginBox, endBox, beginDate, endDate] :
         {std::tuple{"In Sample", &o1.txtbegdate2, &o1.txtenddate2, &o1.txtBegDate, &o1.txtEndDate},
          std::tuple{"Out of Sample", &o1.txtOSbegdate2, &o1.txtOSenddate2, &o1.txtOSbegdate,
                     &o1.txtOSenddate}}) {
        const double set = BoxNumber(*beginBox);
        const double begin = LookedBackBegin(set, lookback);
        const double end = BoxNumber(*endBox);
        // The latest day a run can start on and still test its market days. Dates that leave
        // no such day themselves are theirs to tell; a begin day where the guard put it, past
        // the look-backs or on the last market day, is the look-backs'.
        const double latest = end - MinimumRunDays + 1;
        const bool guardPutIt =
            lookback.days > 0 && (set == lookback.days + 1 ||
                                  (set == market.NumDays && lookback.days + 1 > market.NumDays));
        const bool datesFit = end >= 1 && end <= market.NumDays && (set <= latest || guardPutIt);
        if (least->day <= begin && (least->day <= latest || !datesFit)) continue;
        const double days = WholeTerm(least->day) - 1;
        const std::string box = OptionBoxName(screens, *least->box);
        std::string text = "Even the strategy that looks back least, with " + box + " holding " +
                           TrimBlanks(least->box->Text()) + ", looks back " + BoxNumberText(days) +
                           " days" +
                           (least->box == &o4.txtAdjPctmin || least->box == &o4.txtAdjPctmin2
                                ? " as its ranking scales its periods"
                                : "");
        if (least->day > begin)
            text += ", so no evaluation can start on the " + std::string(name) + " begin date " +
                    DateOf(market, begin) + " on the Optimize Parameters screen";
        else
            text += ", so no evaluation can start early enough to test " +
                    std::to_string(MinimumRunDays) + " market days up to the " + name +
                    " end date " + DateOf(market, end) + " on the Optimize Parameters screen";
        text += ".  Please type a smaller number in " + box;
        if (least->day > begin && days + MinimumRunDays <= end && days + 1 <= market.NumDays)
            text += ", or " + DateOf(market, days + 1) + " or later in " +
                    OptionBoxName(screens, *beginDate);
        else if (const double laterEnd = WholeTerm(least->day) + MinimumRunDays - 1;
                 least->day <= begin && laterEnd <= market.NumDays)
            text += ", or " + DateOf(market, laterEnd) + " or later in " +
                    OptionBoxName(screens, *endDate);
        return text + ", then start the optimizer again.";
    }
    return std::nullopt;
}

constexpr int AlphaStrategy = 11;
constexpr int EmaRatioStrategy = 8;
// The most individuals a population holds: an even count in 16 bits.
constexpr int MostIndividuals = 32766;

// An index box every evaluation fetches: empty, unknown, or with no price on a begin day
// of the run, each evaluation would end in error numbers.
std::optional<std::string> IndexProblem(OptionScreens& screens, const TextBox& box,
                                        const std::string& where, const FrmOpt& o1, bool betaCorr,
                                        const LookbackReach& lookback) {
    const std::string symbol = SymbolOf(box);
    DataServiceApi& service = screens.Service();
    std::string problem;
    if (symbol.empty()) {
        problem = "The " + where + " is empty.";
    } else if (!SymbolKnown(service, box)) {
        problem = "Unable to get prices for " + symbol +
                  ": no issue of the data has that "
                  "symbol, so every evaluation would fail.";
    } else if (betaCorr) {
        const Long first = service.FTgetStartDateBySym(symbol);
        for (const TextBox* begin : {&o1.txtbegdate2, &o1.txtOSbegdate2}) {
            const double day = LookedBackBegin(BoxNumber(*begin), lookback);
            if (day >= 1 && first > day) {
                problem = "The Beta/Corr Index " + symbol + " has prices from " +
                          DateOf(screens.Market(), double(first)) + " on, after the begin date " +
                          DateOf(screens.Market(), day) + ", so every evaluation would fail.";
                break;
            }
        }
    }
    if (problem.empty()) return std::nullopt;
    return problem +
           "  Please type the symbol of an index in the data with prices from "
           "the begin dates on in the " +
           where + ", then start the optimizer again.";
}

// The individuals a population box gives: twice the rounded half of its count, or of the
// multiplier times the genes.
double Individuals(const TextBox& box, bool timesGenes, Integer chromLen) {
    const double v = BoxNumber(box);
    return 2 * RoundHalfEven(timesGenes ? v * chromLen / 2 : v / 2);
}

// A population a run can breed: two individuals or more, in a 16-bit count.
bool Breeds(double individuals) {
    return individuals >= 2 && individuals <= MostIndividuals;
}

// A "Times # Genes" box whose multiplier gives fewer individuals than two or more than a
// 16-bit count holds. Its offer starts from the values its own limit holds; Start's whole
// check, this rule with it, narrows that to the multipliers that give a population the run
// can breed, as it narrows the limit's own refusal of the box.
std::optional<OptionRefusal> TimesGenesRefusal(OptionScreens& screens, const TextBox& box,
                                               const std::string& caption, Integer chromLen) {
    const double individuals = Individuals(box, true, chromLen);
    if (Breeds(individuals)) return std::nullopt;
    OptionRefusal r;
    r.box = &box;
    for (const OptionBoxLimit& limit : OptionBoxLimits())
        for (const std::string& key : limit.keys)
            if (OptionScreenForm(screens, limit.screen).Find(key) == &box)
                r.offer = UsableOptionRange(screens, limit);
    if (!r.offer) r.offer = OptionBoxRange{0, MostIndividuals, false, false};
    r.say = [&box, caption, individuals, chromLen](const OptionBoxRange& offer) {
        return "The " + caption + " on the Genetic Algorithm Parameters screen is " +
               BoxNumberText(BoxNumber(box)) + ", which gives " + BoxNumberText(individuals) +
               " individuals for the " + std::to_string(chromLen) +
               " genes of this run, but a run breeds from 2 to " + std::to_string(MostIndividuals) +
               ", so it can use only values from " + BoxNumberText(offer.lowest) + " to " +
               BoxNumberText(offer.highest) +
               " there.  Please change it, then start the optimizer again.";
    };
    r.text = r.say(*r.offer);
    return r;
}

// A population of fewer than two, or more than a 16-bit count holds, cannot breed; the
// survivors of the smaller population must leave at least one to breed from.
std::vector<OptionRefusal> PopulationRefusals(OptionScreens& screens, Integer chromLen) {
    const FrmOpt3& o3 = screens.frmOpt3();
    const bool timesGenes = o3.OptPopSize[0].Value();
    const double size = Individuals(o3.txtPopSize[timesGenes ? 0 : 1], timesGenes, chromLen);
    // Each multiplier is judged on its own: one refused hides nothing of the other's.
    std::vector<OptionRefusal> multipliers;
    if (timesGenes)
        if (std::optional<OptionRefusal> r = TimesGenesRefusal(
                screens, o3.txtPopSize[0], "Population Size (Times # Genes)", chromLen))
            multipliers.push_back(*r);
    if (o3.optFirstPop[0].Value())
        if (std::optional<OptionRefusal> r = TimesGenesRefusal(
                screens, o3.txtFirstPop[0], "First Population Size (Times # Genes)", chromLen))
            multipliers.push_back(*r);
    if (!multipliers.empty()) return multipliers;
    const std::string screen = " on the Genetic Algorithm Parameters screen";
    OptionRefusal r;
    const bool firstTimesGenes = o3.optFirstPop[0].Value();
    const double first =
        Individuals(o3.txtFirstPop[firstTimesGenes ? 0 : 1], firstTimesGenes, chromLen);
    const double fewest = std::min(size, first);
    const double selected = BoxNumber(o3.txtSelPct);
    if (fewest >= 2 && RoundHalfEven((1 - selected / 100) * fewest) < 1) {
        // The survivors of `fewest` individuals: at least one while (1 - s/100) n > 1/2.
        r.box = &o3.txtSelPct;
        double most = std::ceil(100 * (1 - 0.5 / fewest)) - 1;
        // As the run counts them, in doubles: the next whole percentage may still leave one.
        if (most + 1 < 100 && RoundHalfEven((1 - (most + 1) / 100) * fewest) >= 1) ++most;
        r.offer = OptionBoxRange{0, most, false, false};
        r.say = [selected, fewest, screen](const OptionBoxRange& offer) {
            return "The Survivor Selection Percentage" + screen + " is " + BoxNumberText(selected) +
                   ", which leaves no survivor of a population of " + BoxNumberText(fewest) +
                   " to breed from: values from " + BoxNumberText(offer.lowest) + " to " +
                   BoxNumberText(offer.highest) +
                   " work there.  Please change it, then start the optimizer again.";
        };
        r.text = r.say(*r.offer);
        return {r};
    }
    return {};
}

// The Top % group is the Top % of the funds times the adjust factor while the index is
// below its EMA, and it holds at most every fund: when the lowest of both passes that, no
// decoded strategy can run.
std::optional<std::string> TopAdjustRefusal(OptionScreens& screens) {
    const FrmOpt4& o4 = screens.frmOpt4();
    if (o4.optAdjust[1].Value() || o4.chkToppct.Value() == 1) return std::nullopt;
    const double top = RoundHalfEven(BoxNumber(o4.txttoppctmin));
    const double factor = BoxNumber(o4.txtAdjPctmin3);
    const std::string again = ".  Please change it or the lowest Top %, then start the optimizer "
                              "again.";
    if (top > 0 && top * factor > 100)
        return "The lowest Adjust Top % Pct on the Options screen is " + BoxNumberText(factor) +
               ", but times the lowest Top %, " + BoxNumberText(top) +
               ", it would hold more than all the funds: values up to " +
               BoxNumberText(LowestTopFactorMost(screens).value_or(0)) + " work there" + again;
    // Every individual draws its Top % and factor from their ranges: when even the ones
    // nearest 0, of the fewest funds, make a group no run holds, none runs.
    const auto nearestZero = [](double a, double b) {
        const double low = std::min(a, b), high = std::max(a, b);
        return low <= 0 && high >= 0 ? 0.0 : std::fabs(low) < std::fabs(high) ? low : high;
    };
    const double least = nearestZero(top, RoundHalfEven(BoxNumber(o4.txttoppctmax)));
    const double leastFactor = nearestZero(factor, BoxNumber(o4.txtAdjPctMax3));
    if (!o4.optAdjust[0].Value()) return std::nullopt;
    const std::string head =
        "The lowest Adjust Top % Pct on the Options screen is " + BoxNumberText(factor) + ", but ";
    if (least > 0 && least * std::fabs(leastFactor) > 100) {
        const double most = std::floor(100 / least * 1000) / 1000;
        return head + "each factor of its range times the lowest Top %, " + BoxNumberText(least) +
               ", would hold more than all the funds: values from " + BoxNumberText(-most) +
               " to " + BoxNumberText(most) + " work there" + again;
    }
    const int funds = FewestRankedFunds(screens);
    if (TopGroupHolds(least, leastFactor, funds)) return std::nullopt;
    RunValueRange works{-std::numeric_limits<double>::infinity(),
                        std::numeric_limits<double>::infinity(), RunNumberKind::Real};
    HoldTopFactor(works, least, funds);
    return head + "times the Top % of " + BoxNumberText(least) + " it makes a group of the " +
           std::to_string(funds) + " funds ranked larger than a run counts: " + works.Words() +
           " works there" + again;
}

// Nothing ticked on the Optimize Parameters screen can be drawn: the first individual
// would be drawn again for ever.
std::optional<std::string> NoStrategyRefusal(OptionScreens& screens) {
    if (AnyStrategyAdmitted({screens.frmOpt(), screens.frmOpt4()})) return std::nullopt;
    // The first row ranks on both sides: ticked alone, it needs no slope type.
    return "No strategy can be drawn: no strategy is ticked on the Optimize Parameters screen, "
           "or a slope strategy is ticked without any of its slope types.  Please tick a "
           "strategy there, such as " +
           OptionControlTitle(1, ElementKey("chkStrategy", 0)) +
           ", and for a slope strategy at least one of its slope types, then start the "
           "optimizer again.";
}

// "Force Short < Long" where every sell period of the EMA ratio is longer than every buy
// period, as decoded or as a robustness move scales the ranges: no individual of that
// strategy could be decoded, or moved.
std::optional<std::string> ForceShortBelowLongRefusal(OptionScreens& screens,
                                                      const GeneTable& table) {
    const FrmOpt& o1 = screens.frmOpt();
    const double r = BoxNumber(screens.frmOpt3().txtRobust);
    const std::string head =
        "\"Force Short < Long\" on the Optimize Parameters screen keeps each sell period of "
        "\"Short EMA / Long EMA\" at or below its buy period, but every sell period of its "
        "ranges is longer than every buy period";
    const std::string again = ", then start the optimizer again.";
    for (const Single factor :
         {1.0f, static_cast<Single>(1 + r / 100), static_cast<Single>(1 - r / 100)}) {
        const std::optional<EmaRatioReach> reach = EmaRatioPeriodReach(table, o1, factor);
        if (reach && reach->lowestSell <= reach->highestBuy) continue;
        const std::string moved =
            factor == 1.0f ? ""
                           : " once a robustness test moves them by the Robust Factor, " +
                                 BoxNumberText(r) + "%, of the Genetic Algorithm Parameters screen";
        const int t = EmaRatioStrategy;
        if (!reach)
            return head + moved + ".  Please widen its ranges in " +
                   OptionBoxName(screens, o1.txtSellMin[t]) + " or " +
                   OptionBoxName(screens, o1.txtBuyMax[t]) + ", or untick \"Force Short < Long\"" +
                   again;
        const std::string buy = std::to_string(reach->highestBuy);
        const std::string sell = std::to_string(reach->lowestSell);
        if (factor != 1.0f)
            return head + moved + ": the shortest sell period is then " + sell +
                   ", the longest buy period " + buy + ".  Please widen its ranges in " +
                   OptionBoxName(screens, o1.txtSellMin[t]) + " or " +
                   OptionBoxName(screens, o1.txtBuyMax[t]) +
                   ", lower the Robust Factor, or untick \"Force Short < Long\"" + again;
        return head + ": the shortest sell period is " + sell + ", the longest buy period " + buy +
               ".  Please type " + buy + " or less in " + OptionBoxName(screens, o1.txtSellMin[t]) +
               ", or " + sell + " or more in " + OptionBoxName(screens, o1.txtBuyMax[t]) +
               ", or untick \"Force Short < Long\"" + again;
    }
    return std::nullopt;
}

// The money-market fund every evaluation loads: empty, or a symbol no issue of the data has,
// and every evaluation would stop for it.
std::optional<std::string> MoneyMarketRefusal(OptionScreens& screens) {
    const TextBox& box = screens.frmOpt().txtMMKT;
    const std::string where = "the MMKT box of the Optimize Parameters screen";
    const std::string symbol = SymbolOf(box);
    std::string problem;
    if (symbol.empty())
        problem = "The MMKT box of the Optimize Parameters screen is empty, so every evaluation "
                  "would stop for want of a money market fund.";
    else if (!SymbolKnown(screens.Service(), box))
        problem = "The money market fund " + symbol + " in " + where +
                  " is not in the data: no issue has that symbol, so every evaluation would stop "
                  "for want of its prices.";
    else
        return std::nullopt;
    return problem + "  Please type the symbol of a money market fund in the data in " + where +
           ", then start the optimizer again.";
}

} // namespace

std::string RunErrorMessage(const RuntimeError& e) {
    std::string text =
        "An error has occurred" + std::to_string(e.Number()) + "  " + e.Description();
    if (const auto* d = dynamic_cast<const ChromosomeDecodeError*>(&e); d && !d->Control().empty())
        text += " (" + WithOptionControlTitles(d->Control()) + ")";
    return text;
}

std::string GenerationsFullMessage(Long generation) {
    return "The optimizer stopped at the end of generation " + std::to_string(generation) +
           ": a run keeps the ten best strategies of every generation for its restart file "
           "and its best-results files, and it can keep them for " +
           std::to_string(MaxKeptGenerations) +
           " generations.  Its lists are as that generation left them.  Please set Maximum "
           "Generations on the Genetic Algorithm Parameters screen to " +
           std::to_string(MaxKeptGenerations) +
           " or fewer, or save a restart file and start a new run from its best strategies.";
}

std::optional<Integer> FirstPopulationSize(OptionScreens& screens, Integer chromLen,
                                           UserInterface& ui) {
    const FrmOpt3& o3 = screens.frmOpt3();
    const bool timesGenes = o3.optFirstPop[0].Value();
    const TextBox& box = o3.txtFirstPop[timesGenes ? 0 : 1];
    const std::string text = box.Text();
    try {
        const double value = StrictNumber(text);
        const double a = timesGenes ? value * chromLen / 2 : value / 2;
        return IntMul(2, CInt(a));
    } catch (const RuntimeError& e) {
        // Not a number: refused as Start refuses it, with the values that work.
        if (e.Number() == err::TypeMismatch)
            if (std::optional<std::string> refusal = OptionBoxRefusal(screens)) {
                ui.MsgBox(*refusal);
                return std::nullopt;
            }
        // At most 32766 individuals: twice a half that rounds to 16383 or less.
        const double most = timesGenes ? std::floor(32766.0 / chromLen * 1000) / 1000 : 32766;
        std::string name = OptionBoxName(screens, box); // "the First Population Size ..."
        if (!name.empty()) name[0] = 'T';
        ui.MsgBox(name + " is \"" + TrimBlanks(text) + "\", but a run can use only values up to " +
                  BoxNumberText(most) +
                  " there: it must give at most 32766 individuals.  Please change it, then "
                  "start the optimizer again.");
        return std::nullopt;
    }
}

std::optional<std::string> IndexRefusal(OptionScreens& screens) {
    const FrmOpt& o1 = screens.frmOpt();
    const LookbackReach lookback =
        LongestLookback(o1, screens.frmOpt2(), screens.frmOpt4(), screens.frmOpt5());
    if (o1.chkStrategy[AlphaStrategy].Value() == 1)
        if (std::optional<std::string> problem = IndexProblem(
                screens, o1.txtAlphaIndex, "Alpha Index box of the Optimize Parameters screen", o1,
                false, lookback))
            return problem;
    const FrmOpt3& o3 = screens.frmOpt3();
    // A merged system ticked is fetched by every evaluation, from its begin day on.
    if (o3.chkSys1.Value() == 1)
        if (std::optional<std::string> problem =
                IndexProblem(screens, o3.txtSys1Name,
                             "first merged system's box of the Genetic Algorithm Parameters screen",
                             o1, true, lookback))
            return problem;
    if (o3.chkSys2.Value() == 1)
        if (std::optional<std::string> problem = IndexProblem(
                screens, o3.txtSys2Name,
                "second merged system's box of the Genetic Algorithm Parameters screen", o1, true,
                lookback))
            return problem;
    return IndexProblem(screens, o3.txtStratIndex,
                        "Beta/Corr Index box of the Genetic Algorithm Parameters screen", o1, true,
                        lookback);
}

namespace {

void Append(std::vector<OptionRefusal>& all, std::vector<OptionRefusal> more) {
    for (OptionRefusal& r : more) all.push_back(std::move(r));
}

void Append(std::vector<OptionRefusal>& all, std::optional<std::string> text,
            const TextBox* box = nullptr) {
    if (text) all.push_back(OptionRefusal{box, *text, std::nullopt, nullptr, nullptr});
}

} // namespace

std::vector<OptionRefusal> LayoutRefusals(OptionScreens& screens, const GeneTable& table,
                                          Integer chromLen) {
    std::vector<OptionRefusal> all;
    Append(all, NoStrategyRefusal(screens));
    // An optimized family is drawn from the funds its family file listed when the layout
    // was built.
    std::optional<double> familyFunds;
    if (table.IsPresent(gene::FamilyMembers)) familyFunds = table[gene::FamilyMembers].BitCount;
    Append(all, OptionBoxRefusals(screens, familyFunds, true));
    Append(all, PopulationRefusals(screens, chromLen));
    Append(all, TopAdjustRefusal(screens), &screens.frmOpt4().txtAdjPctmin3);
    return all;
}

std::vector<OptionRefusal> StartRefusals(OptionScreens& s, const GeneTable& table,
                                         Integer chromLen) {
    // A number the run cannot use is named before the look-backs it would stretch.
    std::vector<OptionRefusal> all = LayoutRefusals(s, table, chromLen);
    const FrmOpt& o1 = s.frmOpt();
    const LookbackReach lookback = LongestLookback(o1, s.frmOpt2(), s.frmOpt4(), s.frmOpt5());
    // Look-backs no individual can fit before its dates are named by the box that shortens
    // them all, before the dates they move.
    Append(all, LeastReachRefusal(s, lookback));
    // A range the look-backs move is brought about by the box that reaches furthest back.
    for (const auto& [name, begin, end, beginDate, endDate] :
         {std::tuple{"In Sample", &o1.txtbegdate2, &o1.txtenddate2, &o1.txtBegDate, &o1.txtEndDate},
          std::tuple{"Out of Sample", &o1.txtOSbegdate2, &o1.txtOSenddate2, &o1.txtOSbegdate,
                     &o1.txtOSenddate}}) {
        const std::optional<std::string> refusal =
            RangeRefusal(s, name, *begin, *end, *beginDate, *endDate, lookback);
        if (!refusal) continue;
        const double set = BoxNumber(*begin);
        all.push_back(
            OptionRefusal{begin, *refusal, std::nullopt, nullptr,
                          LookedBackBegin(set, lookback) != set ? lookback.box : nullptr});
    }
    Append(all, IndexRefusal(s));
    Append(all, MoneyMarketRefusal(s));
    // The ranges of "Short EMA / Long EMA" it names bring it about.
    if (ForceShortBelowLongApplies(o1))
        if (std::optional<std::string> refusal = ForceShortBelowLongRefusal(s, table))
            all.push_back(OptionRefusal{&o1.txtBuyMax[EmaRatioStrategy], *refusal, std::nullopt,
                                        nullptr, &o1.txtSellMin[EmaRatioStrategy]});
    return all;
}

std::optional<std::string> FirstOfferedRefusal(OptionScreens& screens,
                                               const std::vector<OptionRefusal>& refusals,
                                               const GeneTable& table, Integer chromLen) {
    if (refusals.empty()) return std::nullopt;
    // The genes a candidate lays out, its ranges included, as Start would build them.
    const Integer members =
        table.IsPresent(gene::FamilyMembers) ? table[gene::FamilyMembers].BitCount : 0;
    return OfferedRefusal(screens, refusals.front(), [&] {
        try {
            Integer length = 0;
            const GeneTable laid =
                GeneLayout(GeneTableScreens{screens.frmOpt(), screens.frmOpt2(), screens.frmOpt4(),
                                            screens.frmOpt5()},
                           members, length);
            return StartRefusals(screens, laid, length);
        } catch (const RuntimeError&) {
            return StartRefusals(screens, table, chromLen);
        }
    });
}

std::optional<std::string> LayoutRefusal(OptionScreens& screens, const GeneTable& table,
                                         Integer chromLen) {
    return FirstOfferedRefusal(screens, LayoutRefusals(screens, table, chromLen), table, chromLen);
}

std::optional<std::string> StartRefusal(OptionScreens& s, const GeneTable& table,
                                        Integer chromLen) {
    return FirstOfferedRefusal(s, StartRefusals(s, table, chromLen), table, chromLen);
}

bool RunCanStart(OptimizerContext& ctx, const GeneTable& table, Integer chromLen) {
    const std::optional<std::string> refusal = StartRefusal(ctx.screens, table, chromLen);
    if (refusal) ctx.ui.MsgBox(*refusal);
    return !refusal;
}

} // namespace kv
