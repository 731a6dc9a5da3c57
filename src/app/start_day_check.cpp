#include "app/start_day_check.h"

#include "app/run_input_check.h"

#include "forms/frm_tab/frm_tab.h"
#include "marketdata/fund_prices.h"
#include "marketdata/market_data.h"
#include "platform/runtime/date_serial.h"
#include "platform/runtime/number_text.h"
#include "strategy/loaded_value_bounds.h"
#include "strategy/min_start_day.h"
#include "strategy/run_parameter_rules.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kv {

namespace {

const char* const Again = ", then press execute again";
constexpr double MostDay = 32767; // the largest day number a look-back term holds

std::string Number(double v) {
    return std::to_string(static_cast<long long>(v));
}

// A value offered: whole as a whole number, else in the digits it reads back as.
std::string ReadableNumber(double v) {
    if (v == std::floor(v)) return Number(v);
    return TrimBlanks(Str(std::floor(v * 1e4) / 1e4));
}

std::string DateOf(const MarketData& md, long day) {
    if (day < 1 || day >= static_cast<long>(md.DateTable.size()))
        return "day " + std::to_string(day);
    return FormatDate(md.DateTable[static_cast<std::size_t>(day)], "mm/dd/yyyy");
}

// The box whose look-back reaches furthest, as the person finds it: ", for the 181 of
// \"Period\" of \"Dynamic\" on the Stop Loss tab"; "" when no box gives it.
std::string LongestLookBack(const FrmTab& tab) {
    const LookBackReach reach = RunLookBackReach(tab);
    if (!reach.longest) return {};
    return ", for the " + TrimBlanks(reach.longest->Text()) + " of " +
           StrategyBoxTitle(tab, reach.longest->Key());
}

// A sell box greyed while the sell rank follows the buy rank, whose look-back a run still
// counts: the switch lets the person type in it.
std::string WhileGreyed(const FrmTab& tab, const TextBox& box) {
    if (box.Enabled() || !Ticked(tab.chkBuysel) ||
        (&box != &tab.txtSelmax && &box != &tab.txtSelmin))
        return {};
    return ", unticking \"" + tab.chkBuysel.Caption() +
           "\" on the Strategy tab to type it and ticking it again";
}

} // namespace

std::string LookBackTooLong(const FrmTab& tab, const MarketData& md) {
    LookBackReach reach = RunLookBackReach(tab);
    const long last = md.NumDays;
    // The run's days end on the end date where it comes before the data's last day.
    const long latest = LatestStartDay(tab, last);
    // An "Adjust " factor lengthens the periods it scales; a period whose own look-back leaves
    // no start date either is the box to change first, the factor then fitting it.
    if (reach.longest && !reach.factor &&
        (reach.longest == &tab.txtAdjustPct || reach.longest == &tab.txtAdjustPct2)) {
        const LookBackReach::Term* own = nullptr;
        for (const LookBackReach::Term& term : reach.terms)
            if (!term.factor && term.box != &tab.txtAdjustPct && term.box != &tab.txtAdjustPct2 &&
                WholeTerm(term.days) > latest && (!own || term.days > own->days))
                own = &term;
        if (own) {
            reach.longest = own->box;
            reach.days = own->days;
            reach.slope = 1;
        }
    }
    const std::string ends = latest + MinimumRunDays - 1 < last
                                 ? "the end date " + DateOf(md, latest + MinimumRunDays - 1)
                                 : "the data ends on " + DateOf(md, last);
    if (!reach.longest)
        return "The strategy, its stops and buy filters look back further than " + ends +
               " allows.  Please shorten the look-back periods";
    const TextBox& box = *reach.longest;
    const double latestStart = static_cast<double>(latest);
    // A factor that leaves no period of its box a start date is the box to change: it is
    // named first.
    if (reach.factor)
        if (const RunParameterRule* rule = FindRunParameterRule(box.Key())) {
            const double lowest = UsableRange(*rule, RunParameterContextFor(tab, *rule)).lowest;
            if (std::isfinite(lowest) &&
                WholeTerm(RunLookBackReachWith(tab, box, lowest).days) > latestStart) {
                std::string text =
                    StrategyBoxTitle(tab, reach.factor->Key()) + " holds " +
                    TrimBlanks(reach.factor->Text()) + " and " + StrategyBoxTitle(tab, box.Key()) +
                    " holds " + TrimBlanks(box.Text()) +
                    ", which together make a look-back that leaves no start date with " +
                    std::to_string(MinimumRunDays) + " market days to test before " + ends +
                    ", whatever the period.  Please type ";
                // The largest factor whose look-back with the period as it stands leaves one.
                const RunParameterRule* factorRule = FindRunParameterRule(reach.factor->Key());
                const double factorMost =
                    factorRule ? LookBackMost(tab, *reach.factor,
                                              UsableRange(*factorRule,
                                                          RunParameterContextFor(tab, *factorRule)),
                                              last)
                               : NAN;
                if (std::isfinite(factorMost) &&
                    WholeTerm(RunLookBackReachWith(tab, *reach.factor, factorMost)
                                  .DaysOf(*reach.factor)) <= latestStart) {
                    // Other look-backs too long for any start date are named with it.
                    const TextBox* low = LowestAbove(tab, *reach.factor, factorMost);
                    std::vector<const TextBox*> named = {reach.factor, &box};
                    if (low) named.push_back(low);
                    const std::string others =
                        OtherLookBacksToChange(tab, named, {factorMost}, last);
                    // A maximum cannot be shorter than its minimum: the minimum changes first.
                    if (low)
                        return StrategyBoxTitle(tab, low->Key()) + " holds " +
                               TrimBlanks(low->Text()) + ", and " +
                               StrategyBoxTitle(tab, reach.factor->Key()) + ", which holds " +
                               TrimBlanks(reach.factor->Text()) + ", cannot be less; with " +
                               StrategyBoxTitle(tab, box.Key()) + ", which holds " +
                               TrimBlanks(box.Text()) +
                               ", it makes a look-back that leaves no start date with " +
                               std::to_string(MinimumRunDays) + " market days to test before " +
                               ends + ", whatever that factor.  Please type " +
                               ReadableNumber(factorMost) + " or less there, then in " +
                               StrategyBoxTitle(tab, reach.factor->Key()) + WhileGreyed(tab, *low) +
                               others;
                    return text + ReadableNumber(factorMost) + " or less there" +
                           WhileGreyed(tab, *reach.factor) + others;
                }
                return text + "a smaller number in the first";
            }
        }
    std::string text = StrategyBoxTitle(tab, box.Key()) + " holds " + TrimBlanks(box.Text());
    if (reach.factor)
        text += " and " + StrategyBoxTitle(tab, reach.factor->Key()) + " holds " +
                TrimBlanks(reach.factor->Text()) + ", which together make";
    else
        text += ",";
    text += " a look-back that leaves no start date with " + std::to_string(MinimumRunDays) +
            " market days to test before " + ends + ".  Please type ";
    // The value whose look-back lets the latest start that still leaves those days.
    const double value = Val(box.Text());
    // A term held at the largest day number no longer grows with the value: count from the
    // one day every look-back adds.
    double most = reach.slope <= 0 ? -1
                  : reach.days >= MostDay
                      ? std::floor((latestStart - 1) / reach.slope)
                      : std::floor(value - (reach.days - latestStart) / reach.slope);
    // Where the box's rule knows its values, the largest whose look-back leaves those days,
    // counted as the run counts them (a Kase period looks back 2 days past itself).
    // It is found with the other look-backs too long to leave a start date shortened, as the
    // message asks them to be: it fits once they are.
    std::vector<const TextBox*> named = {&box};
    if (reach.factor) named.push_back(reach.factor);
    if (const RunParameterRule* rule = FindRunParameterRule(box.Key())) {
        const double found =
            LookBackMost(tab, box, UsableRange(*rule, RunParameterContextFor(tab, *rule)), last);
        if (std::isfinite(found)) {
            TriedValues asked;
            if (WholeTerm(RunLookBackReachWith(tab, box, found).DaysOf(box)) > latestStart)
                OtherLookBacksToChange(tab, named, {found}, last, &asked);
            asked.emplace_back(&box, found);
            if (WholeTerm(RunLookBackReachWith(tab, asked).DaysOf(box)) <= latestStart)
                most = found;
        }
    }
    // A factor's values that fit may all lie below 1.
    const RunParameterRule* boxRule = FindRunParameterRule(box.Key());
    const bool fraction =
        boxRule && boxRule->range.kind == RunNumberKind::Real && most > 0 &&
        most >= UsableRange(*boxRule, RunParameterContextFor(tab, *boxRule)).lowest;
    // Other boxes whose own look-backs leave no start date either: each is named with the
    // most it may hold, so the values offered run once all are typed.
    const std::string others =
        OtherLookBacksToChange(tab, named, {most >= 1 || fraction ? most : Val(box.Text())}, last);
    const std::string where = reach.factor ? " in the first" : " there";
    // Under general anchored momentum no Buy max fits while the smoothing period's half, which
    // Buy min and so Buy max are held to, is that long itself: the period changes first, then
    // the two, each as long as the half at most.
    const double both = std::floor((latestStart - 1) / 2);
    if (!reach.factor && most < 1 && &box == &tab.txtBuymax &&
        tab.cboStrategy.ListIndex() == GeneralAnchoredMomentumIndex) {
        if (both >= 1 && AnchorHalf(Val(tab.txtSMAPeriod.Text())) > both) {
            double period = 2 * both + 1;
            while (period > 1 && AnchorHalf(period) > both) --period;
            return StrategyBoxTitle(tab, tab.txtSMAPeriod.Key()) + " holds " +
                   TrimBlanks(tab.txtSMAPeriod.Text()) + ", which holds " +
                   StrategyBoxTitle(tab, tab.txtBuymin.Key()) + " at " +
                   TrimBlanks(tab.txtBuymin.Text()) + " or more, half of it, and " +
                   StrategyBoxTitle(tab, box.Key()) +
                   " with it: a look-back that leaves no start date " + "with " +
                   std::to_string(MinimumRunDays) + " market days to test before " + ends +
                   ".  Please type " + Number(period) + " or less there, then " + Number(both) +
                   " or less in " + StrategyBoxTitle(tab, tab.txtBuymin.Key()) + " and " +
                   StrategyBoxTitle(tab, box.Key());
        }
    }
    // A maximum cannot be shorter than its minimum: a minimum past the value that works is
    // the box to change first.
    if (const RunParameterRule* rule = FindRunParameterRule(box.Key());
        most >= 1 && rule && !rule->below.empty()) {
        const auto* low = dynamic_cast<const TextBox*>(tab.Find(rule->below));
        if (low && Val(low->Text()) > most && !reach.factor && low == &tab.txtBuymin &&
            tab.cboStrategy.ListIndex() == GeneralAnchoredMomentumIndex &&
            AnchorHalf(Val(tab.txtSMAPeriod.Text())) > most) {
            // Leaving Buy min raises it to half the smoothing period: that period changes first,
            // to one whose half a Buy max as long as it leaves the days.
            const double half = std::min(most, both);
            double period = 2 * half + 1;
            while (period > 1 && AnchorHalf(period) > half) --period;
            return StrategyBoxTitle(tab, tab.txtSMAPeriod.Key()) + " holds " +
                   TrimBlanks(tab.txtSMAPeriod.Text()) + ", which holds " +
                   StrategyBoxTitle(tab, low->Key()) + " at " + TrimBlanks(low->Text()) +
                   " or more, half of it: a look-back that leaves no start date with " +
                   std::to_string(MinimumRunDays) + " market days to test before " + ends +
                   ".  Please type " + Number(period) + " or less there, then " + Number(half) +
                   " or less in " + StrategyBoxTitle(tab, low->Key()) + " and " +
                   StrategyBoxTitle(tab, box.Key());
        }
        if (low && Val(low->Text()) > most)
            return StrategyBoxTitle(tab, low->Key()) + " holds " + TrimBlanks(low->Text()) +
                   ", and " + StrategyBoxTitle(tab, box.Key()) + ", which holds " +
                   TrimBlanks(box.Text()) +
                   ", cannot be less: a look-back that leaves no "
                   "start date with " +
                   std::to_string(MinimumRunDays) + " market days to test before " + ends +
                   ".  Please type " + ReadableNumber(most) + " or less there, then in " +
                   StrategyBoxTitle(tab, box.Key()) + WhileGreyed(tab, *low) + others;
    }
    if (most >= 1 || fraction)
        return text + ReadableNumber(most) + " or less" + where + WhileGreyed(tab, box) + others;
    return text + (reach.factor ? "smaller numbers there" : "a shorter period there") + others;
}

std::string StartDateMovedByBox(const FrmTab& tab, const MarketData& md) {
    const long start = static_cast<long>(Val(tab.txtDayone2.Text()));
    const long earliest = std::max<long>(RunMinimumStartDay(tab), 1);
    if (start <= earliest || tab.startDayMovedBy.empty() || tab.startDayMovedTo != start) return {};
    // Only the box whose rule put the date there, while the person can still change it.
    const auto* box = dynamic_cast<const TextBox*>(tab.Find(tab.startDayMovedBy));
    if (!box || !box->Enabled()) return {};
    return "  The start date " + DateOf(md, start) + " was put there on leaving " +
           StrategyBoxTitle(tab, box->Key()) + ", which holds " + TrimBlanks(box->Text()) +
           ", for its look-back; the run itself can start on " + DateOf(md, earliest) + ".";
}

std::string DatesThatRun(const FrmTab& tab, const MarketData& md, long start, long end) {
    std::string text;
    const long last = md.NumDays;
    const long earliest = std::max<long>(RunMinimumStartDay(tab), 1);
    const long later = start + MinimumRunDays - 1; // the first end date the start allows
    const long earlier = end - MinimumRunDays + 1; // the last start date the end allows
    const bool startCanMove = earlier >= earliest;
    if (later <= last) {
        text +=
            "Please move the end date on the Strategy tab to " + DateOf(md, later) + " or later";
        if (startCanMove) text += ", or the start date to " + DateOf(md, earlier) + " or earlier";
    } else if (startCanMove) {
        // No end date in the data is late enough: only the start can move.
        text += "Please move the start date on the Strategy tab to " + DateOf(md, earlier) +
                " or earlier";
    } else if (last - MinimumRunDays + 1 >= earliest) {
        text += "Please move the end date on the Strategy tab to " + DateOf(md, last) +
                " and the start date to " + DateOf(md, last - MinimumRunDays + 1) + " or earlier";
    } else {
        // No start the look-backs allow leaves enough days before the data ends.
        text += LookBackTooLong(tab, md);
    }
    return text;
}

std::string StartDayProblem(const FrmTab& tab, const MarketData& md) {
    const long start = static_cast<long>(Val(tab.txtDayone2.Text()));
    const long end = static_cast<long>(Val(tab.TxtDayend2.Text()));
    const long last = md.NumDays;
    const long minimum = RunMinimumStartDay(tab);
    if (end < 1 || end > last)
        return "The end date " + DateOf(md, end) + " lies outside the data, which runs from " +
               DateOf(md, 1) + " to " + DateOf(md, last) + ".  Please choose an end date in it" +
               Again;
    if (minimum > end) {
        // No start before the end date: the look-backs that fit before it, as a refusal of a
        // box offers them, or a later end while the data reaches it.
        std::string text = LookBackTooLong(tab, md);
        // A start date a box's look-back put past the end stays there: it moves back by hand.
        if (const long latestStart = end - MinimumRunDays + 1;
            start > latestStart && latestStart >= 1)
            text += ", then a start date on " + DateOf(md, latestStart) + " or earlier";
        if (minimum + MinimumRunDays - 1 <= last)
            text += ", or move the end date to " + DateOf(md, minimum + MinimumRunDays - 1) +
                    " or later";
        return text + Again;
    }
    if (start > end)
        return "The start date " + DateOf(md, start) + " is after the end date " + DateOf(md, end) +
               "." + StartDateMovedByBox(tab, md) + "  " + DatesThatRun(tab, md, start, end) +
               Again;
    if (start < minimum) {
        std::string text = "The start date " + DateOf(md, start) + " leaves " +
                           std::to_string(start < 1 ? 0 : start - 1) +
                           " market days before it, but the look-back periods of the strategy, "
                           "its stops and buy filters need " +
                           std::to_string(minimum - 1) + LongestLookBack(tab) +
                           ".  The earliest start date is " + DateOf(md, minimum);
        // The screen keeps a start only before the end date, and the run needs its market days
        // between them: an end date too close to the earliest start moves first.
        const long firstEnd = minimum + MinimumRunDays - 1;
        if (end >= firstEnd) return text + ".  Please move the start date" + Again;
        if (firstEnd <= last)
            return text + ".  Please move the end date to " + DateOf(md, firstEnd) +
                   " or later, then the start date" + Again;
        return text + ", which leaves fewer than " + std::to_string(MinimumRunDays) +
               " market days before the data ends on " + DateOf(md, last) + ".  " +
               LookBackTooLong(tab, md) + Again;
    }
    return {};
}

} // namespace kv
